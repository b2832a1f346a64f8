/*
 * Drives the main window through two clock corrections, one confirmed with Return and one dropped
 * with Escape. Each test plays a few ticks, then calls Adjust, which triggers the menu entry and
 * hands the open dialog to the test's lambda. Afterwards the tests compare the visible faces, the
 * window title and the raw values in g_clocks, which count tenths of a second.
 */
#include "tests/ui/WindowFixture.h"

#include <QMenu>

using namespace std::chrono_literals;

namespace {

// Matches the label exactly, ampersand and dots included, among the menu's own entries; submenus
// are not searched. Gives null when the menu or the entry is absent.
QAction* MenuAction(QWidget& window, const QString& text)
{
    auto* menu = window.findChild<QMenu*>(QStringLiteral("systemMenu"));
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Dialog fields are found by object name: id 7 looks up "id7".
QLineEdit* Field(QWidget& modal, int id)
{
    return modal.findChild<QLineEdit*>(QStringLiteral("id%1").arg(id));
}

} // namespace

// The correction asked for from the window menu of a game in play.
class CAdjustClocksWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    // Qt Test runs init before each test slot and cleanup after it, so the tests share m_window
    // but each opens it anew.
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void RunningGamePausesAndTakesTheCorrection();
    void CancelLeavesThePausedGame();

private:
    // Opens the dialog from the window menu; `answer` gets it and ends it.
    void Adjust(std::function<void(QWidget&)> answer)
    {
        // The answer has to be in place before the entry is triggered, because the callers read
        // its results as soon as Adjust returns.
        CWindowFixture::AnswerModal([answer](QWidget& modal) {
            QCOMPARE(modal.windowTitle(), QStringLiteral("Adjust Clocks"));
            answer(modal);
        });
        QAction* entry = MenuAction(*m_window.Window(), QStringLiteral("A&djust clocks..."));
        QVERIFY(entry);
        entry->trigger();
        // Offscreen, no window manager hands the activation back to the window when a dialog closes.
        m_window.Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.Window()));
    }
    // One string per player, status then time, such as "stopped 1:00", with player 1 first.
    QStringList Faces() const
    {
        QStringList faces;
        for (int player = 1; player <= 2; ++player) {
            const PlayerControls& controls = ControlsOf(player);
            faces << m_window.Text(controls.statusLabel) + " " + m_window.Text(controls.clockDisplay);
        }
        return faces;
    }

    CWindowFixture m_window;
};

void CAdjustClocksWindowTest::RunningGamePausesAndTakesTheCorrection()
{
    m_window.Click(IDC_RUN);
    m_window.Tick(1, 1500ms);
    m_window.Focus(IDC_RUN);
    m_window.Key(Qt::Key_Space);
    m_window.Tick(2, 2000ms);
    QString titleInDialog;
    Adjust([&](QWidget& modal) {
        titleInDialog = m_window.Window()->windowTitle();
        // 1.5 seconds off 3000 tenths leaves 2985, shown as 4:58 because the fraction is dropped;
        // player 2's 2980 reads the same.
        QCOMPARE(Field(modal, IDC_ADJ_TIME1)->text(), QStringLiteral("4:58"));
        QCOMPARE(Field(modal, IDC_ADJ_TIME1 + 1)->text(), QStringLiteral("4:58"));
        auto* time = Field(modal, IDC_ADJ_TIME1);
        time->setFocus();
        // Selecting all first makes the typed time replace the old text.
        QTest::keyClick(time, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(time, QStringLiteral("1:00"));
        QTest::keyClick(time, Qt::Key_Return);
    });
    QCOMPARE(titleInDialog, QStringLiteral("Zanvik - PAUSED"));
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - PAUSED"));
    QCOMPARE(Faces(), (QStringList{"stopped 1:00", "ready 4:58"}));
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{});
    // F8 leaves the correction and the pass before it.
    m_window.Key(Qt::Key_F8);
    QCOMPARE(Faces(), (QStringList{"stopped 1:00", "ready 4:58"}));
    QCOMPARE(g_clocks[2].time, 2980);
    // The game resumes with the player on move.
    QCOMPARE(QApplication::focusWidget(), m_window.Control(IDC_RUN));
    m_window.Key(Qt::Key_Space);
    QCOMPARE(Faces(), (QStringList{"waiting 1:00", "running 4:58"}));
}

void CAdjustClocksWindowTest::CancelLeavesThePausedGame()
{
    m_window.Click(IDC_RUN);
    m_window.Tick(1, 1500ms);
    m_window.Click(IDC_RUN);
    const QStringList before = Faces();
    Adjust([](QWidget& modal) {
        auto* time = Field(modal, IDC_ADJ_TIME1);
        time->setFocus();
        QTest::keyClick(time, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(time, QStringLiteral("9:00"));
        QTest::keyClick(time, Qt::Key_Escape);
    });
    QCOMPARE(Faces(), before);
    // The face would still read 4:58 if the half second were lost, so the raw value is compared
    // too.
    QCOMPARE(g_clocks[1].time, 2985);
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - PAUSED"));
}

// Q_OBJECT is used in a source file, so its moc file must be included below the class.
QTEST_MAIN(CAdjustClocksWindowTest)
#include "AdjustClocksWindowTest.moc"
