#include "platform/win32/Timers.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

namespace WindowTimers {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which MinGW's headers do not have yet.
constexpr DWORD g_highResolution = 0x00000002;

struct CTimer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    // Tells this timer's posted ticks from those of one killed before it.
    LPARAM serial = 0;
    // A tick of the pool's is in the queue: one is enough, however long the loop takes.
    std::atomic<bool> posted{false};
    // The waitable timer; null for one of SetTimer's.
    HANDLE handle = nullptr;
    // The thread pool's wait on it while a loop of the system's runs.
    HANDLE poolWait = nullptr;
};

struct CState {
    // Each timer stays where it is while it lives: the pool's waits hold it.
    std::vector<std::unique_ptr<CTimer>> timers;
    // The windows whose loops of the system's are running, innermost last.
    std::vector<HWND> systemLoops;
    LPARAM lastSerial = 0;
    bool highResolutionRefused = false;
    CTestSettings settings;
};

CState& State()
{
    static CState state;
    return state;
}

// A high-resolution timer, or null where the system refuses the flag; once refused, it is not asked again.
HANDLE CreateHighResolutionTimer()
{
    CState& state = State();
    if (state.highResolutionRefused)
        return nullptr;
    const HANDLE handle = state.settings.createTimer ? state.settings.createTimer(g_highResolution)
                                                     : CreateWaitableTimerExW(nullptr, nullptr, g_highResolution, TIMER_ALL_ACCESS);
    state.highResolutionRefused = !handle;
    return handle;
}

// Not WM_TIMER itself: a WM_TIMER with an lParam is a call to that address for the system.
UINT TickMessage()
{
    static const UINT message = RegisterWindowMessageW(L"Zanvik timer tick");
    return message;
}

// On the pool's thread: the tick goes to the window's queue, where the running loop takes it.
void CALLBACK PostTick(void* context, BOOLEAN)
{
    auto* timer = static_cast<CTimer*>(context);
    if (!timer->posted.exchange(true) && !PostMessageW(timer->window, TickMessage(), timer->id, timer->serial))
        timer->posted = false;
}

void StartPoolWait(CTimer& timer)
{
    if (timer.handle && !timer.poolWait
        && !RegisterWaitForSingleObject(&timer.poolWait, timer.handle, PostTick, &timer, INFINITE, WT_EXECUTEINWAITTHREAD))
        timer.poolWait = nullptr;
}

void StopPoolWait(CTimer& timer)
{
    if (!timer.poolWait)
        return;
    // Returns once a tick being posted is out.
    UnregisterWaitEx(timer.poolWait, INVALID_HANDLE_VALUE);
    timer.poolWait = nullptr;
}

bool ArmHighResolution(const CTimer& timer, nanoseconds delay)
{
    LARGE_INTEGER due;
    due.QuadPart = HighResolutionDue(delay);
    return SetWaitableTimer(timer.handle, &due, LONG(Period(delay)), nullptr, nullptr, FALSE) != FALSE;
}

void Release(CTimer& timer)
{
    StopPoolWait(timer);
    if (timer.handle) {
        CancelWaitableTimer(timer.handle);
        CloseHandle(timer.handle);
    } else {
        ::KillTimer(timer.window, timer.id);
    }
}

auto Find(HWND window, UINT_PTR id)
{
    std::vector<std::unique_ptr<CTimer>>& timers = State().timers;
    return std::find_if(timers.begin(), timers.end(), [&](const auto& timer) { return timer->window == window && timer->id == id; });
}

nanoseconds Now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

UINT ToElapse(nanoseconds span)
{
    const auto ms = std::chrono::ceil<milliseconds>(std::max(span, nanoseconds{0})).count();
    return UINT(std::min<milliseconds::rep>(ms, std::numeric_limits<LONG>::max()));
}

} // namespace

LONGLONG HighResolutionDue(nanoseconds delay)
{
    using Units = std::chrono::duration<LONGLONG, std::ratio<1, 10'000'000>>;
    return -std::chrono::ceil<Units>(std::max(delay, nanoseconds{0})).count();
}

UINT CoarseElapse(nanoseconds delay, nanoseconds now, nanoseconds tick)
{
    nanoseconds span = std::max(delay, nanoseconds{0});
    if (tick > nanoseconds{0}) {
        const nanoseconds due = now + span;
        const auto ticks = (due.count() + tick.count() - 1) / tick.count();
        span = ticks * tick - now;
    }
    return ToElapse(span);
}

UINT Period(nanoseconds delay)
{
    return std::max<UINT>(ToElapse(delay), USER_TIMER_MINIMUM);
}

UINT_PTR Set(HWND window, UINT_PTR id, nanoseconds delay)
{
    CState& state = State();
    auto found = Find(window, id);
    if (found == state.timers.end()) {
        auto timer = std::make_unique<CTimer>();
        timer->window = window;
        timer->id = id;
        timer->serial = ++state.lastSerial;
        timer->handle = CreateHighResolutionTimer();
        found = state.timers.insert(state.timers.end(), std::move(timer));
    }
    CTimer& timer = **found;
    if (timer.handle && !ArmHighResolution(timer, delay)) {
        // A timer that cannot be armed gives way to SetTimer's.
        StopPoolWait(timer);
        CloseHandle(timer.handle);
        timer.handle = nullptr;
    }
    if (!timer.handle && !::SetTimer(window, id, CoarseElapse(delay, Now(), state.settings.systemTick), nullptr)) {
        state.timers.erase(found);
        return 0;
    }
    if (!state.systemLoops.empty())
        StartPoolWait(timer);
    return id == 0 ? 1 : id;
}

bool Kill(HWND window, UINT_PTR id)
{
    std::vector<std::unique_ptr<CTimer>>& timers = State().timers;
    const auto found = Find(window, id);
    if (found == timers.end())
        return false;
    Release(**found);
    timers.erase(found);
    return true;
}

void KillAll(HWND window)
{
    CState& state = State();
    std::erase_if(state.timers, [window](const std::unique_ptr<CTimer>& timer) {
        if (timer->window != window)
            return false;
        Release(*timer);
        return true;
    });
    // A loop it was in is over with it.
    while (std::find(state.systemLoops.begin(), state.systemLoops.end(), window) != state.systemLoops.end())
        LeaveSystemLoop(window);
}

bool IsPostedTick(UINT message)
{
    return message == TickMessage() && message != 0;
}

std::optional<UINT_PTR> TakePostedTick(HWND window, WPARAM wParam, LPARAM lParam)
{
    const auto found = Find(window, UINT_PTR(wParam));
    if (found == State().timers.end() || (*found)->serial != lParam)
        return std::nullopt;
    (*found)->posted = false;
    return (*found)->id;
}

std::optional<MSG> Wait(DWORD timeoutMs)
{
    std::vector<HANDLE> handles;
    std::vector<const CTimer*> owners;
    for (const auto& timer : State().timers) {
        if (timer->handle && handles.size() < MAXIMUM_WAIT_OBJECTS - 1) {
            handles.push_back(timer->handle);
            owners.push_back(timer.get());
        }
    }
    // With input available, not only new input: a message another loop looked at and left
    // in the queue ends the wait too.
    const DWORD woke = MsgWaitForMultipleObjectsEx(DWORD(handles.size()), handles.data(), timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke >= WAIT_OBJECT_0 + handles.size())
        return std::nullopt;
    const CTimer& timer = *owners[woke - WAIT_OBJECT_0];
    MSG tick{};
    tick.hwnd = timer.window;
    tick.message = WM_TIMER;
    tick.wParam = timer.id;
    tick.time = GetTickCount();
    const DWORD position = GetMessagePos();
    tick.pt = {short(LOWORD(position)), short(HIWORD(position))};
    return tick;
}

void EnterSystemLoop(HWND window)
{
    CState& state = State();
    state.systemLoops.push_back(window);
    if (state.systemLoops.size() == 1) {
        for (const auto& timer : state.timers)
            StartPoolWait(*timer);
    }
}

void LeaveSystemLoop(HWND window)
{
    CState& state = State();
    const auto found = std::find(state.systemLoops.rbegin(), state.systemLoops.rend(), window);
    if (found == state.systemLoops.rend())
        return;
    state.systemLoops.erase(std::next(found).base());
    if (state.systemLoops.empty()) {
        for (const auto& timer : state.timers)
            StopPoolWait(*timer);
    }
}

void SetForTests(const CTestSettings& settings)
{
    CState& state = State();
    state.settings = settings;
    state.highResolutionRefused = false;
}

bool IsHighResolution(HWND window, UINT_PTR id)
{
    const auto found = Find(window, id);
    return found != State().timers.end() && (*found)->handle;
}

} // namespace WindowTimers
