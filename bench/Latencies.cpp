// One relayout of six clocks, as a resize does it, and the switch from a key press.
#include "bench/Modes.h"
#include "bench/Stats.h"
#include "bench/Window.h"
#include "platform/qt/Handles.h"

#include <QKeyEvent>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>

// Prints two sets of figures, one for resizes and one for switches. Both dialogs work on the
// global g_clocks, so it is set afresh before each is created.
int RunLatencies()
{
    CGuiChild gui("offscreen");
    g_clocks = CClockTable();
    const CSteadyTimeSource steady;
    CObservedDlg dialog(steady);
    dialog.Create();
    QWidget* window = WidgetOf(dialog.GetSafeHwnd());
    dialog.ChooseSixPlayers();
    QCoreApplication::processEvents();

    // The resize as the window system delivers it: its WM_SIZE moves the controls and
    // rebuilds the fonts; the paint of what it marked follows in the event loop.
    std::vector<double> sizeMessages;
    std::vector<double> paints;
    long missed = 0;
    long fontChanges = 0;
    int fontSize = WidgetOf(dialog.m_clockDisplays[0].GetSafeHwnd())->font().pixelSize();
    // The two sizes alternate so that no round repeats the size before it: 1000 x 700 in even
    // rounds, 1100 x 760 in odd ones.
    for (int round = 0; round < 400; ++round) {
        const QSize size = round % 2 ? QSize(1100, 760) : QSize(1000, 700);
        const long sizeMessagesBefore = dialog.m_sizeMessages;
        const Clock::time_point before = Clock::now();
        window->resize(size);
        QCoreApplication::processEvents();
        const Clock::duration whole = Clock::now() - before;
        const int newFontSize = WidgetOf(dialog.m_clockDisplays[0].GetSafeHwnd())->font().pixelSize();
        fontChanges += newFontSize != fontSize;
        fontSize = newFontSize;
        // The time in m_sizeMessage belongs to this round only if exactly one size message came;
        // otherwise the round is counted as missed and left out.
        if (dialog.m_sizeMessages != sizeMessagesBefore + 1) {
            ++missed;
            continue;
        }
        // The first 20 rounds warm up and are not sampled, which leaves at most 380.
        if (round >= 20) {
            sizeMessages.push_back(std::chrono::duration<double, std::milli>(dialog.m_sizeMessage).count());
            // What is left of the round after the size message: 5 ms in all with 2 ms in the
            // message count as 3 ms of paint.
            paints.push_back(std::chrono::duration<double, std::milli>(whole - dialog.m_sizeMessage).count());
        }
    }
    std::printf("players %d\nsize_message_ms %.4f\npaint_ms %.4f\nmissed_size_messages %ld\nfont_changes %ld\n",
        dialog.m_playerCount, Median(sizeMessages), Median(paints), missed, fontChanges);

    g_clocks = CClockTable();
    CObservedDlg game(steady);
    game.Create();
    QWidget* gameWindow = WidgetOf(game.GetSafeHwnd());
    gameWindow->activateWindow();
    // Gives the window up to 200 x 5 ms = 1 s to become active, then goes on either way.
    for (int wait = 0; wait < 200 && QApplication::activeWindow() != gameWindow; ++wait) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    game.ResetWithMinutes("999");
    std::vector<double> switchTimes;
    double slowest = 0;
    for (int round = 0; round < 2000; ++round) {
        // Escape hands the move to player 2, the keypad plus back to player 1.
        const bool left = round % 2 == 0;
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : gameWindow;
        QKeyEvent press(QEvent::KeyPress, left ? Qt::Key_Escape : Qt::Key_Plus, left ? Qt::NoModifier : Qt::KeypadModifier,
            left ? QString() : QStringLiteral("+"));
        const Clock::time_point before = Clock::now();
        QApplication::sendEvent(focus, &press);
        // sendEvent returns after the key has been handled, so the switch can be checked at once
        // and no wait in an event loop adds to the time.
        const bool switched = g_clocks[left ? 2 : 1].running;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        // One failed switch ends the child with 1 and without the switch figures.
        if (!switched) {
            std::printf("switch_failed %d\n", round);
            return 1;
        }
        if (round >= 20) {
            switchTimes.push_back(ms);
            slowest = std::max(slowest, ms);
        }
    }
    std::printf("switch_ms %.4f\nswitch_max_ms %.4f\n", Median(switchTimes), slowest);
    return 0;
}
