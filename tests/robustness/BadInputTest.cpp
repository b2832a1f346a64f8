#include "platform/Resources.h"
#include "platform/qt/Handles.h"
#include "platform/qt/Sound.h"
#include "res/Templates.h"
#include "tests/robustness/GameState.h"
#include "tests/support/FakeTime.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace {

// Keep this even: the first space press starts clock 1 and the other 999 pass the turn, ending on
// clock 2 as keyFloods_data expects. The bounds for the time taken in keyFloods rest on this
// number too.
constexpr int g_floodLength = 1000;

// What a field's text means to the rules: its leading integer.
int LeadingNumber(const QString& text)
{
    // atoi skips leading blanks, stops at the first character that is no ASCII digit and gives 0
    // when there is none: " 42" is 42, "7x" is 7, while "abc" and the Arabic-Indic digits are 0.
    return std::atoi(text.toStdString().c_str());
}

QLineEdit* Field(QWidget* parent, int id)
{
    // Widgets are found by object name, "id" and the control number. A null parent gives null, so
    // a modal box that never opened can be reported as a failed paste.
    return parent ? parent->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id)) : nullptr;
}

// Replaces the field's whole text with the clipboard, through Ctrl+V on the focused
// field; false when the field could not take the focus.
bool PasteInto(QLineEdit* field, const QString& text)
{
    QWidget* window = field->window();
    window->activateWindow();
    // Activation arrives through the event loop, and QApplication::focusWidget() knows only the
    // active window, so the focus check below needs this wait.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        return false;
    field->setFocus();
    if (QApplication::focusWidget() != field)
        return false;
    // With everything selected the paste replaces the old text; otherwise the two would mix and
    // the three-character limit would cut the wrong text.
    field->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    return true;
}

QRect DisplayRect(QWidget* window, int player)
{
    return window->findChild<QWidget*>(QStringLiteral("id%1").arg(ControlsOf(player).clockDisplay))->geometry();
}

} // namespace

class CBadInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterResources();
        // With ZANVIK_TEST_REAL_BEEPS every beep is played by the sound library, to the
        // device its environment gives it: a sound thread may still run when the program ends.
        m_realBeeps = qEnvironmentVariableIsSet("ZANVIK_TEST_REAL_BEEPS");
        if (m_realBeeps)
            QVERIFY2(PlayThemeSound("bell"), "the sound library played nothing: no sound device");
        else
            SetBeepObserver([](UINT) {});
    }

    void init()
    {
        g_clocks = CClockTable();
        m_time = std::make_unique<CFakeTime>();
        m_dialog = std::make_unique<CMoxDlg>(*m_time);
        m_dialog->Create();
        m_window = WidgetOf(m_dialog->GetSafeHwnd());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // The game beeps only with its Sound box checked.
        if (m_realBeeps) {
            ClickChild(m_window, IDC_SOUND);
            auto* sound = m_window->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(IDC_SOUND));
            QVERIFY(sound && sound->isChecked());
        }
    }

    // With real beeps the program ends while its last ones still play.
    void cleanupTestCase()
    {
        if (m_realBeeps) {
            for (int beep = 0; beep < 8; ++beep)
                MessageBeep(MB_OK);
        }
    }

    void cleanup()
    {
        // The dialog goes before its time source, which the next init() replaces.
        m_dialog.reset();
        QApplication::clipboard()->clear();
    }

    void pastedSettings_data()
    {
        QTest::addColumn<int>("fieldId");
        QTest::addColumn<QString>("text");
        const struct {
            const char* name;
            int id;
        } fields[] = {
            {"Time", IDC_TIME},
            {"Inc", IDC_INC},
            {"Moretime minutes", IDC_MORETIME_MINUTES},
            {"Moretime seconds", IDC_MORETIME_SECONDS},
        };
        const struct {
            const char* name;
            QString text;
        } texts[] = {
            {"negative", QStringLiteral("-5")},
            {"blank and digits", QStringLiteral(" 42")},
            {"digit then letter", QStringLiteral("7x")},
            {"letters", QStringLiteral("abc")},
            {"digits then letters", QStringLiteral("12abc")},
            {"500 digits", QString(QStringLiteral("1234567890")).repeated(50)},
            {"Arabic-Indic digits", QStringLiteral("١٢٣")},
            {"full-width digits", QStringLiteral("１２")},
        };
        // Four fields with eight texts each give 32 rows, each with its own init() and cleanup().
        for (const auto& field : fields) {
            for (const auto& text : texts)
                QTest::addRow("%s, %s", field.name, text.name) << field.id << text.text;
        }
    }

    // A paste stays as it is, cut to three characters; the game takes its leading number
    // and stays whole.
    void pastedSettings()
    {
        QFETCH(int, fieldId);
        QFETCH(QString, text);

        QString kept;
        if (fieldId == IDC_TIME || fieldId == IDC_INC) {
            QLineEdit* field = Field(m_window, fieldId);
            QVERIFY(field);
            QVERIFY(PasteInto(field, text));
            kept = field->text();
            // Reset is what carries the Time and Inc fields into the clocks.
            ClickChild(m_window, IDC_RESET);
        } else {
            QString minutes;
            QString seconds;
            bool pasted = false;
            // Has to be queued before the click on Moretime, which does not return until the box
            // closes. That wait also keeps the locals captured by reference alive.
            WhenModal([&](QWidget* box) {
                QLineEdit* field = Field(box, fieldId);
                pasted = field && PasteInto(field, text);
                if (pasted) {
                    kept = field->text();
                    // Both fields are read, as the one not pasted into still counts towards the
                    // added time.
                    minutes = Field(box, IDC_MORETIME_MINUTES)->text();
                    seconds = Field(box, IDC_MORETIME_SECONDS)->text();
                }
                // Pressed even after a failed paste, so that the modal loop ends and the checks
                // below can report the failure.
                ClickChild(box, IDOK);
            });
            ClickChild(m_window, IDC_MORETIME);
            QVERIFY2(!QApplication::activeModalWidget(), "the Moretime dialog is still open");
            QVERIFY(pasted);
            // Converted to tenths of a second: 7 minutes and 0 seconds add 4200, which takes a new
            // clock from 3000 to 7200.
            const int added = (LeadingNumber(minutes) * 60 + LeadingNumber(seconds)) * 10;
            for (int player = 1; player <= g_maxPlayers; ++player)
                QCOMPARE(g_clocks[player].time, 3000 + added);
        }
        // The 500 digits leave "123", and "12abc" leaves "12a", which still counts as 12.
        QCOMPARE(kept, text.left(3));

        if (fieldId == IDC_TIME) {
            const int minutes = LeadingNumber(kept);
            // Minutes become tenths, so 12 gives 7200; a leading number of 0 gives 100 tenths, ten
            // seconds, instead of an empty clock.
            for (int player = 1; player <= g_maxPlayers; ++player)
                QCOMPARE(g_clocks[player].time, minutes == 0 ? 100 : minutes * 600);
        }
        if (fieldId == IDC_INC) {
            for (int player = 1; player <= g_maxPlayers; ++player)
                QCOMPARE(g_clocks[player].increment, LeadingNumber(kept));
        }
        CheckWhole();
    }

    // A name far wider than its field is cut to what fits, and the game goes on.
    void longNamePasted()
    {
        QLineEdit* name = Field(m_window, IDC_NAME1);
        QVERIFY(name);
        QVERIFY(PasteInto(name, QString(10000, u'w')));
        QVERIFY(name->text().size() < 10000);
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->width());
        // Holds only if the field turned the pasted small letters into capitals.
        QCOMPARE(name->text(), name->text().toUpper());

        // Sent while the name field has the focus: the key must still reach the game and set clock
        // 2 running.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(g_clocks[2].running);
        CheckWhole();
    }

    void keyFloods_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("runningAfter");
        // The space bar starts the game and then passes the turn on every repeat; a switch key
        // hands the move over once and leaves it there.
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << QStringLiteral(" ") << 2;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << QString() << 2;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << QStringLiteral("+") << 1;
    }

    // Auto-repeated key-downs run their command each time without losing or doubling time.
    void keyFloods()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, runningAfter);

        // The sum of both clocks, because space moves the turn and spreads the time over the two.
        const std::int32_t before = g_clocks[1].time + g_clocks[2].time;
        for (int press = 0; press < g_floodLength; ++press) {
            m_time->Advance(std::chrono::milliseconds(7));
            // Only the first event is a fresh press; the rest carry the auto-repeat flag, with no
            // release between them, like a key held down.
            QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text, press > 0);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
            // Checked after each press, so a failure names the press that caused it.
            const QString fault = GameStateFault(*m_dialog);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("press %1: %2").arg(press).arg(fault)));
        }
        QVERIFY2(m_window->isVisible(), "the flood closed the window");
        QVERIFY(g_clocks[runningAfter].running);
        QCOMPARE(m_dialog->m_mode, ModeRunning);

        // 999 presses of 7 ms each have run while a clock counted; each clock may hold back
        // less than a tenth.
        m_time->Advance(std::chrono::milliseconds(7));
        // Makes the running clock book the time since its last update before the sum is taken.
        m_dialog->SendMessage(WM_TIMER, WPARAM(runningAfter), 0);
        const std::int32_t taken = before - (g_clocks[1].time + g_clocks[2].time);
        // 999 intervals and the last step make 7000 ms, or 70 tenths; the lower bound allows for
        // what the two clocks hold back.
        QVERIFY2(taken >= 68 && taken <= 70, qPrintable(QString::number(taken)));
        CheckWhole();
    }

    void resizeExtremes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("below the minimum") << QSize(1, 1);
        QTest::newRow("7680 x 4320") << QSize(7680, 4320);
    }

    // Six clocks stay inside the window, apart and readable, at both ends of the sizes.
    void resizeExtremes()
    {
        QFETCH(QSize, size);
        ChoosePlayers(m_window, 6);
        QCOMPARE(m_dialog->m_playerCount, 6);
        // Taken after the change to six players, so that the way back is compared with the same
        // layout.
        const QSize normal = m_window->size();
        QList<QRect> before;
        for (int player = 1; player <= 6; ++player)
            before << DisplayRect(m_window, player);

        m_window->resize(size);
        QTRY_VERIFY(m_window->size() != normal);
        QVERIFY(m_window->width() >= m_window->minimumWidth() && m_window->height() >= m_window->minimumHeight());
        // Makes sure that the 1 x 1 row really asks for less than the minimum.
        QVERIFY(m_window->minimumWidth() > 1);
        // Only the large size can be met exactly; the small one ends at the minimum.
        if (size.width() > normal.width())
            QCOMPARE(m_window->size(), size);
        QList<QRect> cells;
        for (int player = 1; player <= 6; ++player) {
            const QRect cell = DisplayRect(m_window, player);
            QVERIFY2(m_window->rect().contains(cell) && cell.width() > 0 && cell.height() > 0,
                qPrintable(QStringLiteral("clock %1 at %2,%3 %4x%5").arg(player).arg(cell.x()).arg(cell.y()).arg(cell.width()).arg(cell.height())));
            // Compared with the cells before it, so each pair is tested once.
            for (const QRect& other : cells)
                QVERIFY(!cell.intersects(other));
            cells << cell;
        }
        const QWidget* display = m_window->findChild<QWidget*>(QStringLiteral("id%1").arg(IDC_DISPLAY1));
        // QFontInfo gives the size in use, whereas QFont::pixelSize() is -1 for a font set in
        // points.
        QVERIFY(QFontInfo(display->font()).pixelSize() > 0);
        QVERIFY(QFontInfo(display->font()).pixelSize() <= display->height());
        QVERIFY(!m_window->grab().isNull());

        m_window->resize(normal);
        QTRY_COMPARE(m_window->size(), normal);
        // Exact equality shows that the layout follows from the window size alone and gathers no
        // rounding errors on the way.
        for (int player = 1; player <= 6; ++player)
            QCOMPARE(DisplayRect(m_window, player), before[player - 1]);
        CheckWhole();
    }

    // A running game keeps its time through minimising, and the layout comes back.
    void minimiseAndRestore()
    {
        const QRect before = DisplayRect(m_window, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(g_clocks[2].running);

        m_window->showMinimized();
        QCoreApplication::processEvents();
        // The offscreen platform may keep the state to itself.
        if (m_window->windowState() & Qt::WindowMinimized)
            QVERIFY(m_window->isMinimized());
        m_time->Advance(std::chrono::seconds(3));
        // Sent directly, so the update does not depend on a real timer firing while the window is
        // minimised.
        m_dialog->SendMessage(WM_TIMER, 2, 0);
        // Three seconds are 30 tenths, taken from the 3000 of a new clock.
        QCOMPARE(g_clocks[2].time, 3000 - 30);
        CheckWhole();

        m_window->showNormal();
        QCoreApplication::processEvents();
        QVERIFY(m_window->isVisible());
        QVERIFY(!(m_window->windowState() & Qt::WindowMinimized));
        QTRY_COMPARE(DisplayRect(m_window, 2), before);
        QVERIFY(g_clocks[2].running);
        CheckWhole();
    }

private:
    // The state is whole, the screen agrees with it, and the event loop still answers.
    void CheckWhole()
    {
        const QString state = GameStateFault(*m_dialog);
        QVERIFY2(state.isEmpty(), qPrintable(state));
        const QString screen = DisplayFault(*m_dialog);
        QVERIFY2(screen.isEmpty(), qPrintable(screen));
        bool answered = false;
        // A zero timer fires only when the event loop turns, so an answer proves that the loop is
        // not stuck.
        QTimer::singleShot(0, qApp, [&answered] { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
        QVERIFY(!QApplication::activeModalWidget());
    }

    std::unique_ptr<CFakeTime> m_time;
    std::unique_ptr<CMoxDlg> m_dialog;
    QWidget* m_window = nullptr;
    bool m_realBeeps = false;
};

QTEST_MAIN(CBadInputTest)
#include "BadInputTest.moc"
