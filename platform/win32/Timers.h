#pragma once

#include "platform/win32/Vocabulary.h"

#include <chrono>
#include <optional>

// The windows' timers. SetTimer's fire on the system's tick, about 15.6 ms apart, so each
// would come up to a tick late; each of ours is a high-resolution waitable timer instead,
// due when it was asked for, and SetTimer's only where the system refuses those (Windows
// before 10 1803). Our own loops wait on them together with the queue; while a loop of the
// system's runs (a message box, a menu, a window moved or sized), a wait of the thread
// pool posts each tick to the window. Either way a tick reaches its window as WM_TIMER
// with wParam = id, through its dialog's PreTranslateMessage like any message, and no
// global timer resolution is changed.
namespace WindowTimers {

// Each expiry reaches the window as WM_TIMER until Kill: the first `delay` from now, then
// every delay rounded up to a millisecond, as SetTimer would (at least USER_TIMER_MINIMUM).
// Setting an id that is already set starts it afresh.
UINT_PTR Set(HWND window, UINT_PTR id, std::chrono::nanoseconds delay);
bool Kill(HWND window, UINT_PTR id);
// The window's timers go with the window.
void KillAll(HWND window);

// A tick the pool posted while a loop of the system's ran, as it reaches its window:
// whether the message is one, and the id of its timer, or none when that timer has been
// killed since (the tick is then dropped, as a killed timer ticks no more).
bool IsPostedTick(UINT message);
std::optional<UINT_PTR> TakePostedTick(HWND window, WPARAM wParam, LPARAM lParam);

// The wait of our loops, with the queue empty: until a message comes, a timer falls due or
// the time is up. A timer that fell due comes back as its WM_TIMER, to be routed as one
// taken from the queue.
std::optional<MSG> Wait(DWORD timeoutMs = INFINITE);

// Around a loop of the system's that the window's thread runs: a message box, a menu, a move.
void EnterSystemLoop(HWND window);
void LeaveSystemLoop(HWND window);

// What a timer is armed with: the relative due time of a high-resolution timer, in the
// 100 ns units the system counts in (negative, as SetWaitableTimer takes a relative time),
// rounded up; SetTimer's elapse, rounded up to a millisecond and, with a system tick, to the
// first tick at or after the due instant (`now` places the tick's grid); and the period
// both repeat with.
LONGLONG HighResolutionDue(std::chrono::nanoseconds delay);
UINT CoarseElapse(std::chrono::nanoseconds delay, std::chrono::nanoseconds now, std::chrono::nanoseconds tick);
UINT Period(std::chrono::nanoseconds delay);

// For tests only; the program never changes them.
struct CTestSettings {
    // SetTimer's path: every delay ends on this tick, as Windows' own timers do (Wine's
    // fire to the millisecond). Zero: as the system gives them.
    std::chrono::nanoseconds systemTick{0};
    // In place of CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS).
    HANDLE (*createTimer)(DWORD flags) = nullptr;
};
void SetForTests(const CTestSettings& settings);
// Whether the window's timer of that id is a high-resolution one; false for SetTimer's or none.
bool IsHighResolution(HWND window, UINT_PTR id);

} // namespace WindowTimers
