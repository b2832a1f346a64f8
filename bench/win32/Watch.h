#pragma once

// The child side of the Windows benchmarks: the program's own main window, run by its own
// modal loop and watched through hooks on its thread, with nothing of it changed.
#include "ui/MoxDlg.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Counts of what the thread took from its queue.
struct CTaken {
    long messages = 0;
    long clockTimers = 0;  // WM_TIMER of the clocks' timers 1 to 6
    long otherTimers = 0;  // WM_TIMER of the window's other timers
    long systemTimers = 0; // Wine's own timers, such as the caret's blink
};

// The hooks on this thread. Every text a window has taken and every message the thread takes
// is reported to the functions set here; message boxes are answered with OK as they open.
class CWatch {
public:
    static void Start(HWND driver);
    static std::function<void(HWND window, const std::wstring& text, TimePoint at)> s_onText;
    static std::function<void(const MSG& msg, TimePoint at)> s_onTaken;
    // A message the thread took, or a tick the main window got: counted, then reported.
    static void Took(const MSG& msg);
    // A message box was answered.
    static std::function<void()> s_onBoxAnswered;
    // Messages to the driver window are the benchmark's own and not counted.
    static CTaken s_taken;

private:
    static LRESULT CALLBACK Taken(int code, WPARAM removal, LPARAM message);
    static HWND s_driver;
};

// The program's main window, each timer tick counted and reported as it reaches the
// window's PreTranslateMessage: taken from the queue, or handed over by the wait of the
// backend's loop, which takes no message for a high-resolution timer.
class CWatchedDlg : public CMoxDlg {
public:
    using CMoxDlg::CMoxDlg;
    BOOL PreTranslateMessage(MSG* msg) override;
};

// A hidden window of the benchmark's own, whose WM_TIMER and posted messages run its
// steps inside the program's own message loop.
HWND CreateDriverWindow(std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> handler);

// What one of the main window's buttons sends when clicked.
void Command(CMoxDlg& dialog, int id);
// The text of the time field, then Reset, then the left switch: the right clock runs.
void StartGame(CMoxDlg& dialog, const char* minutes);
// The player whose clock runs, or 0.
int RunningPlayer();
