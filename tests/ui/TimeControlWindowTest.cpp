/*
 * Plays games under chosen time controls in a main window on fake time, and compares what the
 * players' faces, the title and the armed timers show. A typical test picks a preset through the
 * dialog, starts with Run, lets timers expire, passes with Space and takes passes back with F8 or
 * the menu. One fixture member carries the window through these steps and is opened and closed
 * around each test. Time here moves only when a timer is delivered, so the expected digits can be
 * exact.
 */
#include "tests/support/PresetIndex.h"
#include "tests/ui/WindowFixture.h"

#include "dialogs/TimeControlDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

using namespace std::chrono_literals;

namespace {

// Matches the whole text, ampersand of the shortcut letter included, so "Undo switch" would not
// find "&Undo switch". Gives null when the menu or the entry is missing.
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

} // namespace

// A chosen time control played in the main window, and switches taken back.
class CTimeControlWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    // Rows of a test with data get a window and a clock table of their own too, so one mode's game
    // can't colour the next.
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void WindowMenuOffersTheNewEntries();
    void PlainControlsShowNoNotes();
    void PresetPlaysAFewMoves();
    void EachModePlaysAMove_data();
    void EachModePlaysAMove();
    void UndoRestoresTheFaces();
    void ValuesOfThePlayersOwnAreDescribed();
    void CancelLeavesTheRunningGame();
    void TypingIntoTimeReturnsToThePlainControls();
    void MoveNumbersWithThePlainControls();

private:
    // Chooses a preset in the Time Control dialog, opened from the window menu, and OKs it.
    void ChoosePreset(const std::string& name)
    {
        const int index = PresetIndex(name);
        QVERIFY(index >= 0);
        // The answer has to be queued before the entry is triggered: it waits on a zero timer that
        // fires in the dialog's own event loop, while trigger() is still busy with the dialog.
        CWindowFixture::AnswerModal([index](QWidget& modal) {
            QCOMPARE(modal.windowTitle(), QStringLiteral("Time Control"));
            auto* list = modal.findChild<QComboBox*>(QStringLiteral("id%1").arg(IDC_TC_PRESET));
            QVERIFY(list);
            // Home first, so that the count of Down keys starts from the top whatever the dialog
            // had selected: index 3 is Home and three times Down.
            QTest::keyClick(list, Qt::Key_Home);
            for (int step = 0; step < index; ++step)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::mouseClick(modal.findChild<QWidget*>(QStringLiteral("id%1").arg(IDOK)), Qt::LeftButton);
        });
        QAction* entry = MenuAction(*m_window.Window(), QStringLiteral("&Time control..."));
        QVERIFY(entry);
        entry->trigger();
        ActivateWindow();
    }
    // Offscreen, no window manager hands the activation back to the window when a dialog closes.
    void ActivateWindow()
    {
        m_window.Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.Window()));
    }
    QString Note(int player) const
    {
        // A hidden note counts as empty even if its label still holds text, so the faces tell what
        // a player can see.
        QWidget* note = m_window.Control(NoteOf(player));
        return note && note->isVisible() ? m_window.Text(NoteOf(player)) : QString();
    }
    // The face of each of the two players: its status word, digits and note.
    QStringList Faces() const
    {
        QStringList faces;
        for (int player = 1; player <= 2; ++player) {
            const PlayerControls& controls = ControlsOf(player);
            // The parts are joined by single spaces, so a face without a note ends in a space, as
            // in "ready 3:00 ".
            faces << m_window.Text(controls.statusLabel) + " " + m_window.Text(controls.clockDisplay) + " " + Note(player);
        }
        return faces;
    }
    // Each round needs exactly one armed timer and moves the time by that timer's own interval, so
    // a count stands for display changes and not for seconds.
    void RunTimers(int count)
    {
        for (int fire = 0; fire < count; ++fire)
            m_window.RunArmedTimer();
    }

    CWindowFixture m_window;
};

void CTimeControlWindowTest::WindowMenuOffersTheNewEntries()
{
    auto* menu = m_window.Window()->findChild<QMenu*>(QStringLiteral("systemMenu"));
    QVERIFY(menu);
    QStringList tail;
    for (QAction* action : menu->actions())
        tail << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Only the last seven entries are compared; what stands above them in the menu is free to
    // differ.
    tail = tail.mid(tail.size() - 7);
    QCOMPARE(tail, (QStringList{"-", "&Time control...", "A&djust clocks...", "&Game record...", "&Undo switch", "-", "A&bout..."}));
    // The action carries its command id as data, so a right text on a wrong command fails here.
    QCOMPARE(MenuAction(*m_window.Window(), "&Time control...")->data().toULongLong(), qulonglong(IDM_TIMECONTROL));
    QCOMPARE(MenuAction(*m_window.Window(), "A&djust clocks...")->data().toULongLong(), qulonglong(IDM_ADJUSTCLOCKS));
    QCOMPARE(MenuAction(*m_window.Window(), "&Game record...")->data().toULongLong(), qulonglong(IDM_GAMERECORD));
    QCOMPARE(MenuAction(*m_window.Window(), "&Undo switch")->data().toULongLong(), qulonglong(IDM_UNDOSWITCH));
}

void CTimeControlWindowTest::PlainControlsShowNoNotes()
{
    m_window.Click(IDC_RUN);
    m_window.RunArmedTimer();
    // Keys go to whatever has the focus. With Run focused, Space passes the move and is not typed
    // into a field.
    m_window.Focus(IDC_RUN);
    m_window.Key(Qt::Key_Space);
    // Goes through the notes of all possible players, not just the two in play. Visibility and
    // text are checked apart, since Note() would hide leftover text in an invisible label.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        QVERIFY(m_window.Control(NoteOf(player)));
        QVERIFY(!m_window.Control(NoteOf(player))->isVisible());
        QCOMPARE(m_window.Text(NoteOf(player)), QString());
    }
}

void CTimeControlWindowTest::PresetPlaysAFewMoves()
{
    // Taken before the preset is chosen, to be compared at the end, once notes have come and gone
    // beside the digits.
    const QFont digits = m_window.Control(IDC_DISPLAY1)->font();
    ChoosePreset("US simple delay G/5 d5");
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY - US simple delay G/5 d5"));
    QCOMPARE(Faces(), (QStringList{"ready 5:00 move 1", "stopped 5:00 move 1"}));
    QVERIFY(!m_window.Control(NoteOf(3))->isVisible());

    m_window.Click(IDC_RUN);
    QCOMPARE(Faces(), (QStringList{"running 5:00 move 1   delay 5", "waiting 5:00 move 1"}));
    // Each second of the delay, then the time counts.
    for (int second = 4; second >= 1; --second) {
        QCOMPARE(m_window.RunArmedTimer(), 1000ms);
        QCOMPARE(Note(1), QStringLiteral("move 1   delay %1").arg(second));
    }
    // The fifth second ends the delay: its note goes, yet the clock still has its full 5:00.
    QCOMPARE(m_window.RunArmedTimer(), 1000ms);
    QCOMPARE(Faces(), (QStringList{"running 5:00 move 1", "waiting 5:00 move 1"}));
    // From here the time counts, and the next change is only 100 ms away: 5:00.0 less 0.1 s is
    // 4:59.9, shown without its fraction as 4:59.
    QCOMPARE(m_window.RunArmedTimer(), 100ms);
    QCOMPARE(m_window.Text(IDC_DISPLAY1), QStringLiteral("4:59"));

    m_window.Focus(IDC_RUN);
    m_window.Key(Qt::Key_Space);
    QCOMPARE(Faces(), (QStringList{"waiting 4:59 move 2", "running 5:00 move 1   delay 5"}));
    // These two seconds come out of player 2's delay of five, which is why that clock still stands
    // at 5:00 after the pass below.
    RunTimers(2);
    m_window.Key(Qt::Key_Escape); // the left switch does nothing: player 2 is on move
    m_window.Key(Qt::Key_Space);
    QCOMPARE(Faces(), (QStringList{"running 4:59 move 2   delay 5", "waiting 5:00 move 2"}));
    // The notes leave the digits and their size as they were.
    QCOMPARE(m_window.Control(IDC_DISPLAY1)->font(), digits);
    QVERIFY(m_window.Window()->grab().save(QStringLiteral("/tmp/window-timecontrol.png")));
}

// The expected faces follow from 2.1 s of play, with fractions dropped. Blitz 3+2: 3:00 less 2.1 s
// plus 2 s is 2:59.9, shown as 2:59. The other player's clock stays at its start, except in the
// hourglass.
void CTimeControlWindowTest::EachModePlaysAMove_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("faces");
    // Player 1 runs 2.1 s (three changes of its text) and passes.
    QTest::newRow("increment") << "Blitz 3+2" << QStringList{"waiting 2:59 move 2", "running 3:00 move 1"};
    // The 30 s are added on passing: 1:30:00 less 2.1 s plus 30 s is 1:30:27.9.
    QTest::newRow("stages") << "Classical FIDE: 40 moves in 90 min, then 30 min; 30 s a move"
                            << QStringList{"waiting 1:30:27 move 2", "running 1:30:00 move 1"};
    // Main time is left, so nothing is given back (29:57.9) and neither player has lost a period.
    QTest::newRow("byo-yomi") << "Go byo-yomi: 30 min + 5 x 30 s"
                              << QStringList{"waiting 29:57 move 2   5 periods", "running 30:00 move 1   5 periods"};
    QTest::newRow("Canadian") << "Go Canadian: 10 min + 20 moves in 5 min"
                              << QStringList{"waiting 9:57 move 2", "running 10:00 move 1"};
    // What one player uses the other gains: 1:00 less 2.1 s is 57.9 s, and 1:00 plus 2.1 s is
    // 1:02.1.
    QTest::newRow("hourglass") << "Bullet hourglass 1 min" << QStringList{"waiting 0:57 move 2", "running 1:02 move 1"};
}

void CTimeControlWindowTest::EachModePlaysAMove()
{
    QFETCH(QString, preset);
    QFETCH(QStringList, faces);
    ChoosePreset(preset.toStdString());
    m_window.Click(IDC_RUN);
    RunTimers(3);
    // No time passes between this snapshot and the undo, so the two can be compared as they are,
    // the hourglass gain of the other player included.
    const QStringList beforePass = Faces();
    m_window.Focus(IDC_RUN);
    m_window.Key(Qt::Key_Space);
    QCOMPARE(Faces(), faces);
    m_window.Key(Qt::Key_F8);
    QCOMPARE(Faces(), beforePass);
}

void CTimeControlWindowTest::UndoRestoresTheFaces()
{
    ChoosePreset("US simple delay G/5 d5");
    m_window.Click(IDC_RUN);
    // Five seconds of delay and then 0.1 s of time, which leaves 4:59.9 and no delay in the note.
    RunTimers(6);
    const QStringList beforeFirst = Faces();
    m_window.Focus(IDC_RUN);
    m_window.Key(Qt::Key_Space);
    RunTimers(2);
    const QStringList beforeSecond = Faces();
    m_window.Key(Qt::Key_Space);
    QCOMPARE(beforeSecond, (QStringList{"waiting 4:59 move 2", "running 5:00 move 1   delay 3"}));

    // F8 in a name field takes the pass back and types nothing.
    m_window.Focus(IDC_NAME1);
    m_window.Key(Qt::Key_F8);
    QCOMPARE(m_window.Text(IDC_NAME1), QStringLiteral("PLAYER ONE"));
    QCOMPARE(Faces(), beforeSecond);
    // The undo must also move the timer back: player 2 is on move again, so only that clock may be
    // armed.
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{2});

    // The second undo goes through the menu, so both ways to the command are used. It brings back
    // player 1's used-up delay as well: the face shows no new "delay 5".
    MenuAction(*m_window.Window(), "&Undo switch")->trigger();
    QCOMPARE(Faces(), (QStringList{"running 4:59 move 1", "waiting 5:00 move 1"}));
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{1});
    QCOMPARE(beforeFirst, Faces());

    // Nothing before the game's first pass.
    m_window.Key(Qt::Key_F8);
    QCOMPARE(Faces(), beforeFirst);
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - RUNNING - US simple delay G/5 d5"));
}

void CTimeControlWindowTest::ValuesOfThePlayersOwnAreDescribed()
{
    const auto field = [](QWidget& modal, int id) { return modal.findChild<QWidget*>(QStringLiteral("id%1").arg(id)); };
    // Holding the helper by reference is fine here, because the answer runs inside trigger()
    // below, before this method returns.
    CWindowFixture::AnswerModal([&field](QWidget& modal) {
        auto* list = modal.findChild<QComboBox*>(QStringLiteral("id%1").arg(IDC_TC_PRESET));
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < PresetIndex("Blitz 3+0"); ++step)
            QTest::keyClick(list, Qt::Key_Down);
        QWidget* seconds = field(modal, IDC_TC_SECONDS1);
        QVERIFY(seconds);
        seconds->setFocus();
        // Selects the old value so that the typed 4 replaces it and is not added to it.
        QTest::keyClick(seconds, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(seconds, QStringLiteral("4"));
        QTest::mouseClick(field(modal, IDOK), Qt::LeftButton);
    });
    MenuAction(*m_window.Window(), "&Time control...")->trigger();
    ActivateWindow();
    QCOMPARE(m_window.Text(IDC_DISPLAY1), QStringLiteral("3:00"));
    // One changed value is enough to lose the preset's name: the title describes the values
    // instead.
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY - Custom: 3 min + 4 s"));
    m_window.Click(IDC_RUN);
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - RUNNING - Custom: 3 min + 4 s"));
}

void CTimeControlWindowTest::CancelLeavesTheRunningGame()
{
    m_window.Click(IDC_RUN);
    m_window.RunArmedTimer();
    const QStringList before = Faces();
    CWindowFixture::AnswerModal([](QWidget& modal) {
        QCOMPARE(modal.windowTitle(), QStringLiteral("Time Control"));
        auto* list = modal.findChild<QComboBox*>(QStringLiteral("id%1").arg(IDC_TC_PRESET));
        // Moves the selection away first, so that Cancel has a change to throw away.
        QTest::keyClick(list, Qt::Key_End);
        QTest::mouseClick(modal.findChild<QWidget*>(QStringLiteral("id%1").arg(IDCANCEL)), Qt::LeftButton);
    });
    // Sends the command as a system command message, past the menu action. The call comes back
    // once the dialog is closed, so the checks after it see the final state.
    m_window.m_dialog->SendMessage(WM_SYSCOMMAND, IDM_TIMECONTROL, 0);
    ActivateWindow();
    QCOMPARE(Faces(), before);
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - RUNNING"));
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{1});
    // The game began on the plain controls, and a cancelled dialog must not leave a time control
    // behind.
    QVERIFY(!m_window.m_dialog->m_timeControl);
}

void CTimeControlWindowTest::TypingIntoTimeReturnsToThePlainControls()
{
    ChoosePreset("Bullet hourglass 1 min");
    QCOMPARE(Faces(), (QStringList{"ready 1:00 move 1", "stopped 1:00 move 1"}));
    m_window.Focus(IDC_TIME);
    // The cursor stands after the text, so Backspace removes the last character before the new
    // digit is typed.
    m_window.Key(Qt::Key_Backspace);
    m_window.Key(Qt::Key_3);
    // Typing alone changes nothing in the game at hand; the preset holds until the reset below.
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY - Bullet hourglass 1 min"));
    m_window.Click(IDC_RESET);
    QCOMPARE(Faces(), (QStringList{"ready 3:00 ", "stopped 3:00 "}));
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY"));
}

// The dialog opens on what the window's Time, Inc and Bronstein describe; asked for there,
// the move numbers show with those plain controls too, and the title stays plain.
void CTimeControlWindowTest::MoveNumbersWithThePlainControls()
{
    m_window.Focus(IDC_TIME);
    m_window.Key(Qt::Key_Backspace);
    m_window.Key(Qt::Key_7);
    m_window.Focus(IDC_INC);
    m_window.Key(Qt::Key_Backspace);
    m_window.Key(Qt::Key_2);
    m_window.Click(IDC_BRONSTEIN);
    CWindowFixture::AnswerModal([](QWidget& modal) {
        const auto control = [&modal](int id) { return modal.findChild<QWidget*>(QStringLiteral("id%1").arg(id)); };
        QVERIFY(static_cast<QAbstractButton*>(control(ModeRadioId(TimingMode::Bronstein)))->isChecked());
        QCOMPARE(static_cast<QLineEdit*>(control(IDC_TC_TIME1))->text(), QStringLiteral("7:00"));
        QCOMPARE(static_cast<QLineEdit*>(control(IDC_TC_SECONDS1))->text(), QStringLiteral("2"));
        auto* box = static_cast<QAbstractButton*>(control(IDC_TC_MOVE_NUMBERS));
        // Starts unchecked, so the Space that follows turns the move numbers on.
        QVERIFY(!box->isChecked());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QTest::mouseClick(control(IDOK), Qt::LeftButton);
    });
    MenuAction(*m_window.Window(), "&Time control...")->trigger();
    ActivateWindow();
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY - Custom: 7 min + 2 s Bronstein"));
    // Only Time is retyped. Inc and Bronstein keep their settings, and the give-back at the end of
    // the test depends on them.
    m_window.Focus(IDC_TIME);
    m_window.Key(Qt::Key_Backspace);
    m_window.Key(Qt::Key_3);
    m_window.Click(IDC_RESET);
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY"));
    // The title is plain again, but the move numbers outlast the reset.
    QCOMPARE(Faces(), (QStringList{"ready 3:00 move 1", "stopped 3:00 move 1"}));
    m_window.Click(IDC_RUN);
    // Uses 2.1 s: 3:00 less 2.1 s plus the 2 s given back is 2:59.9. Without the give-back the
    // face would show 2:57.
    RunTimers(3);
    m_window.Focus(IDC_RUN);
    m_window.Key(Qt::Key_Space);
    // Bronstein gives back 2 of the 2.1 s the move took.
    QCOMPARE(Faces(), (QStringList{"waiting 2:59 move 2", "running 3:00 move 1"}));
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - RUNNING"));
}

QTEST_MAIN(CTimeControlWindowTest)
#include "TimeControlWindowTest.moc"
