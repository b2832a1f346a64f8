/*
 * Drives the main window with clicks, keys and messages, and checks the dialogs it opens and what
 * each answer does to the game. A dialog holds up the call that opens it, so a test first queues a
 * zero-delay timer whose callback runs in the dialog's event loop, looks around and answers. What
 * it saw comes back through captured references and is checked once the call returns. Time moves
 * when a test advances the fake clock, and ticks are sent by hand as WM_TIMER. The clocks are the
 * global g_clocks, which init resets before each data row.
 */
#include "engine/ControlIds.h"
#include "platform/qt/Handles.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogTestKit.h"
#include "tests/support/FakeTime.h"
#include "ui/ClockGrid.h"
#include "ui/MoxDlg.h"

#include <QComboBox>

#include <chrono>
#include <memory>
#include <vector>

using namespace dialogtest;
using namespace std::chrono_literals;

namespace {

const QString g_pausedTitle = QStringLiteral("Zanvik - PAUSED");

// What a command's dialog saw of the main window while it was open.
struct CSeenBehind {
    // Stays false when no dialog came up; the other fields then still hold their defaults, so
    // tests check this one first.
    bool opened = false;
    QString caption;
    QString windowTitle;
    bool ownedByWindow = false;
    // How far its centre is from the main window's, in pixels.
    int offCentre = -1;
};

} // namespace

// The main window opens the dialogs from its buttons and its window menu.
class CWindowDialogsTest : public QObject {
    Q_OBJECT

    CFakeTime m_time;
    std::unique_ptr<CMoxDlg> m_dialog;
    // Filled by the observer that init installs, one entry per beep in order.
    std::vector<UINT> m_beeps;

    QWidget& Window() const { return *WidgetOf(m_dialog->GetSafeHwnd()); }

    // Clicks a command button; `answer` answers the dialog it opens and may look behind it.
    void ClickForDialog(int button, CSeenBehind& seen, std::function<void(QWidget&)> answer)
    {
        // Must be queued before the click, which does not return until the dialog closes. `answer`
        // is copied into the callback, while `seen` is the caller's own object.
        QTimer::singleShot(0, [this, &seen, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &Window())
                return;
            seen.opened = true;
            seen.caption = modal->windowTitle();
            seen.windowTitle = Window().windowTitle();
            seen.ownedByWindow = modal->parentWidget() == &Window() && modal->isModal();
            // Horizontal and vertical distance added: one pixel right and one down gives 2, the
            // most the tests accept.
            seen.offCentre = (modal->frameGeometry().center() - Window().frameGeometry().center()).manhattanLength();
            if (Focus(*modal))
                answer(*modal);
            else
                QTest::qFail("the dialog never got the focus", __FILE__, __LINE__);
            // Also reached when the focus never came or a failed check left `answer` early.
            // Without the reject the dialog's loop would go on and the click below would never
            // return.
            if (modal->isVisible()) {
                QTest::qFail("the answer left the dialog open", __FILE__, __LINE__);
                static_cast<QDialog*>(modal)->reject();
            }
        });
        Click(Window(), button);
    }

    // Leaves the current clock running with three seconds, 30 tenths, already taken off, so a
    // later reset of its time can be told from no change.
    void StartRunning()
    {
        Click(Window(), IDC_RUN);
        QCOMPARE(m_dialog->m_mode, ModeRunning);
        m_time.Advance(3s);
        m_dialog->SendMessage(WM_TIMER, WPARAM(m_dialog->m_current), 0);
    }

    // Empties the list last, so that the exact beep counts in the tests start from here.
    void SoundOn()
    {
        Click(Window(), IDC_SOUND);
        QVERIFY(Control<QAbstractButton>(Window(), IDC_SOUND)->isChecked());
        m_beeps.clear();
    }

    // Display formats the clock's stored time, Shown reads the text in the window; comparing them
    // proves that the window was refreshed.
    QString Display(int player) const { return QString::fromStdString(g_clocks[player].FormatTime()); }
    QString Shown(int player) const
    {
        return QString::fromStdString(m_dialog->GetDlgItem(ControlsOf(player).clockDisplay)->GetWindowText());
    }

private slots:
    void initTestCase() { RegisterResources(); }

    void init()
    {
        g_clocks = CClockTable();
        m_beeps.clear();
        SetBeepObserver([this](UINT kind) { m_beeps.push_back(kind); });
        m_dialog = std::make_unique<CMoxDlg>(m_time);
        QVERIFY(m_dialog->Create());
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
    }

    void cleanup()
    {
        // The window goes first, while the observer is still in place; the observer captures this
        // object and must not outlive it.
        m_dialog.reset();
        SetBeepObserver({});
    }

    void addTime_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("player"); // 0 picks no one, leaving "&All"
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("gainOfOne"); // tenths
        QTest::addColumn<int>("gainOfTwo");
        QTest::newRow("Cancel") << Ending::CancelButton << 2 << "30" << 0 << 0;
        QTest::newRow("Escape") << Ending::Escape << 0 << "" << 0 << 0;
        // An empty "seconds" leaves the dialog's entries as offered, which is a minute: 600 tenths
        // for each clock.
        QTest::newRow("OK for all, as offered") << Ending::OkButton << 0 << "" << 600 << 600;
        // The typed 30 seconds come on top of the offered minute: 600 + 300 = 900 tenths.
        QTest::newRow("OK for player 2") << Ending::OkButton << 2 << "30" << 0 << 900;
    }

    // A running game pauses before the dialog opens and stays paused whatever the answer.
    void addTime()
    {
        QFETCH(Ending, ending);
        QFETCH(int, player);
        QFETCH(QString, seconds);
        QFETCH(int, gainOfOne);
        QFETCH(int, gainOfTwo);
        StartRunning();
        SoundOn();
        // Read after the tick. No fake time passes from here until the gains are compared, so the
        // differences hold the added time alone.
        const int one = g_clocks[1].time;
        const int two = g_clocks[2].time;
        CSeenBehind seen;
        ClickForDialog(IDC_MORETIME, seen, [&](QWidget& d) {
            QCOMPARE(m_dialog->m_mode, ModePaused);
            if (player != 0) {
                Key(d, Qt::Key_Tab);
                QTest::keyClick(Control(d, IDC_MORETIME_LIST), char('0' + player));
            }
            if (!seconds.isEmpty())
                Type(*Control<QLineEdit>(d, IDC_MORETIME_SECONDS), seconds);
            End(d, ending);
        });
        QVERIFY(seen.opened);
        QCOMPARE(seen.caption, QStringLiteral("Moretime"));
        QCOMPARE(seen.windowTitle, g_pausedTitle);
        QVERIFY(seen.ownedByWindow);
        QVERIFY2(seen.offCentre >= 0 && seen.offCentre <= 2, "not centred on the main window");
        // Round brackets make this one element of value MB_OK; braces would make a list of two.
        QCOMPARE(m_beeps, std::vector<UINT>(1, MB_OK));

        QCOMPARE(m_dialog->m_mode, ModePaused);
        QCOMPARE(Window().windowTitle(), g_pausedTitle);
        QCOMPARE(g_clocks[1].time - one, gainOfOne);
        QCOMPARE(g_clocks[2].time - two, gainOfTwo);
        for (const int p : {1, 2}) {
            QVERIFY(!g_clocks[p].running);
            QCOMPARE(Shown(p), Display(p));
        }
        // Paused means paused: time that passes now takes nothing off.
        const int frozen = g_clocks[1].time;
        m_time.Advance(5s);
        m_dialog->SendMessage(WM_TIMER, 1, 0);
        QCOMPARE(g_clocks[1].time, frozen);
    }

    void setPlayers_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::newRow("2 to 6") << 2 << Ending::OkButton << int(Qt::Key_6) << 6;
        QTest::newRow("2 to 3") << 2 << Ending::EnterOnOk << int(Qt::Key_3) << 3;
        QTest::newRow("2 to 1") << 2 << Ending::OkButton << int(Qt::Key_1) << 1;
        QTest::newRow("6 to 4") << 6 << Ending::OkButton << int(Qt::Key_4) << 4;
        // OK on the count already in use is no change: the test expects the paused game to be
        // kept, as after a cancel.
        QTest::newRow("2 kept") << 2 << Ending::OkButton << int(Qt::Key_2) << 2;
        QTest::newRow("6 picked, cancelled") << 2 << Ending::CancelButton << int(Qt::Key_6) << 2;
        QTest::newRow("6 picked, closed") << 2 << Ending::CloseBox << int(Qt::Key_6) << 2;
    }

    // A changed count starts a new game laid out for it; anything else leaves the game paused.
    void setPlayers()
    {
        QFETCH(int, before);
        QFETCH(Ending, ending);
        QFETCH(int, key);
        QFETCH(int, after);
        // The window starts with two players, so the row "6 to 4" first gets its six through the
        // dialog. The key is fixed, so a row starting from another count would fail the comparison
        // below.
        if (before != 2) {
            CSeenBehind first;
            ClickForDialog(IDC_PLAYERS, first, [](QWidget& d) {
                Key(d, Qt::Key_6);
                End(d, Ending::OkButton);
            });
            QCOMPARE(m_dialog->m_playerCount, before);
            // Offscreen, no window manager hands the activation back to the window when a dialog closes.
            Window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&Window()));
        }
        StartRunning();
        SoundOn();
        // Cleared after the game has run, so that a flag found set later comes from the dialog.
        m_dialog->m_changed = false;
        const int timeOfOne = g_clocks[1].time;

        CSeenBehind seen;
        ClickForDialog(IDC_PLAYERS, seen, [&](QWidget& d) {
            QCOMPARE(Control<QAbstractButton>(d, before == 2 ? IDC_PLAYERS_TWO : IDC_PLAYERS_SIX)->isChecked(), true);
            Key(d, Qt::Key(key));
            End(d, ending);
        });
        QVERIFY(seen.opened);
        QCOMPARE(seen.caption, QStringLiteral("Set Number of Players"));
        QCOMPARE(seen.windowTitle, g_pausedTitle);
        QVERIFY(seen.ownedByWindow);
        QVERIFY2(seen.offCentre >= 0 && seen.offCentre <= 2, "not centred on the main window");

        QCOMPARE(m_dialog->m_playerCount, after);
        const bool changed = after != before;
        // One beep when the dialog opens over the running game, and a second when a changed count
        // starts a new game.
        const std::vector<UINT> beeps(changed ? 2 : 1, MB_OK);
        QCOMPARE(m_beeps, beeps);
        if (!changed) {
            QCOMPARE(m_dialog->m_mode, ModePaused);
            QCOMPARE(Window().windowTitle(), g_pausedTitle);
            QCOMPARE(g_clocks[1].time, timeOfOne);
            QVERIFY(!m_dialog->m_changed);
            return;
        }
        QCOMPARE(m_dialog->m_mode, ModeReady);
        QCOMPARE(g_clocks[1].time, g_clocks[1].turnStart);
        // Equality with turnStart alone would also hold if turnStart had moved to the used-up
        // time; this shows that the time itself was set anew.
        QVERIFY(g_clocks[1].time != timeOfOne);

        const ClockGrid grid = LayOutClockGrid(Window().width(), Window().height(), after);
        for (int p = 1; p <= g_maxPlayers; ++p) {
            QWidget* display = Control(Window(), ControlsOf(p).clockDisplay);
            QCOMPARE(display->isVisible(), p <= after);
            if (p > after)
                continue;
            // Players count from 1 and cells from 0, so player 1 is in cells[0].
            const GridBox& box = grid.cells[std::size_t(p - 1)].display;
            QCOMPARE(display->geometry(), QRect(box.x, box.y, box.width, box.height));
        }
    }

    void aboutFromTheWindowMenu_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<bool>("opens");
        QTest::newRow("16, the menu's entry") << 16u << true;
        // WM_SYSCOMMAND keeps the low four bits of the command for the system, so they are masked
        // off: 31 becomes 16 and opens the box, while 15 becomes 0 and 32 stays 32.
        QTest::newRow("31, low bits set") << 31u << true;
        QTest::newRow("32") << 32u << false;
        QTest::newRow("15") << 15u << false;
    }

    // The About box does not pause the game: the clock counts on behind it.
    void aboutFromTheWindowMenu()
    {
        QFETCH(unsigned, command);
        QFETCH(bool, opens);
        StartRunning();
        const int current = m_dialog->m_current;
        bool insideCall = false;
        bool answered = false;
        QString caption;
        int offCentre = -1;
        QString before;
        QString behind;
        QTimer::singleShot(0, [&] {
            // Set before the early return, so it tells that the callback ran, not that a dialog
            // was found.
            answered = true;
            QWidget* modal = QApplication::activeModalWidget();
            if (!insideCall || !modal)
                return;
            caption = modal->windowTitle();
            offCentre = (modal->frameGeometry().center() - Window().frameGeometry().center()).manhattanLength();
            before = Shown(current);
            m_time.Advance(2s);
            m_dialog->SendMessage(WM_TIMER, WPARAM(current), 0);
            behind = Shown(current);
            End(*modal, Ending::OkButton);
        });
        // True just while SendMessage is running, so the callback can tell a dialog's loop from
        // the test's own.
        insideCall = true;
        m_dialog->SendMessage(WM_SYSCOMMAND, command, 0);
        insideCall = false;
        if (!opens) {
            QVERIFY(!answered);
            // The callback is still queued and refers to this function's locals, so it has to run
            // before they go. It finds insideCall false and leaves the caption empty.
            QTRY_VERIFY(answered);
            QVERIFY(caption.isEmpty());
            QCOMPARE(m_dialog->m_mode, ModeRunning);
            return;
        }
        QVERIFY(answered);
        QCOMPARE(caption, QStringLiteral("About Zanvik"));
        QVERIFY2(offCentre >= 0 && offCentre <= 2, "not centred on the main window");
        // Two seconds went by behind the open box, enough to change a text that shows whole
        // seconds.
        QVERIFY(before != behind);
        QCOMPARE(behind, Display(current));
        QCOMPARE(m_dialog->m_mode, ModeRunning);
        QVERIFY(g_clocks[current].running);
    }
};

QTEST_MAIN(CWindowDialogsTest)
#include "WindowDialogsTest.moc"
