/*
 * Watches the window's thread through three hooks and reports to the functions set in CWatch:
 * texts a control has taken, messages leaving the queue, and message boxes, which it answers
 * itself. Timer ticks are counted in PreTranslateMessage and other messages in the queue hook;
 * both end in Took, and the queue hook leaves ticks out so that none counts twice. A message-only
 * driver window runs the benchmark's own steps inside the same message loop.
 */
#include "bench/win32/Watch.h"

#include "engine/ControlIds.h"
#include "platform/win32/Timers.h"

#include <cwchar>

std::function<void(HWND, const std::wstring&, TimePoint)> CWatch::s_onText;
std::function<void(const MSG&, TimePoint)> CWatch::s_onTaken;
std::function<void()> CWatch::s_onBoxAnswered;
CTaken CWatch::s_taken;
HWND CWatch::s_driver = nullptr;

namespace {

// Not a public constant of <windows.h>: the message Wine's own timers (the caret's) arrive as.
constexpr UINT g_systemTimer = 0x0118;

HHOOK g_sentHook = nullptr;
HHOOK g_takenHook = nullptr;
HHOOK g_boxHook = nullptr;

// On the way back from the control: the text is its own by then, and Wine's static control
// has painted it, which it does as it takes the text.
LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // A null lParam carries no text and is passed over, since the callback needs a std::wstring
    // built from the pointer.
    if (code == HC_ACTION && sent->message == WM_SETTEXT && sent->lParam && CWatch::s_onText)
        CWatch::s_onText(sent->hwnd, reinterpret_cast<const wchar_t*>(sent->lParam), Clock::now());
    return CallNextHookEx(g_sentHook, code, wParam, lParam);
}

// Goes by the timer's number alone, not its window: 1 to g_maxPlayers is a clock's, 0 or
// g_maxPlayers + 1 is not.
bool IsClockTimer(const MSG& msg)
{
    return msg.message == WM_TIMER && msg.wParam >= 1 && msg.wParam <= UINT_PTR(g_maxPlayers);
}

bool IsMessageBox(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // The main window is a dialog too, but only a box has an owner.
    return std::wcscmp(name, L"#32770") == 0 && GetWindow(window, GW_OWNER) != nullptr;
}

LRESULT CALLBACK Activated(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && IsMessageBox(HWND(wParam))) {
        // Posted, not sent: the box is still being activated here, so the click waits until the
        // box's own loop takes it. The callback below therefore runs before the box has closed.
        PostMessageW(HWND(wParam), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (CWatch::s_onBoxAnswered)
            CWatch::s_onBoxAnswered();
    }
    return CallNextHookEx(g_boxHook, code, wParam, lParam);
}

} // namespace

void CWatch::Start(HWND driver)
{
    // Set before the hooks go in, so that Taken can leave out the driver's messages from the
    // start.
    s_driver = driver;
    const DWORD thread = GetCurrentThreadId();
    g_sentHook = SetWindowsHookExW(WH_CALLWNDPROCRET, Sent, nullptr, thread);
    g_takenHook = SetWindowsHookExW(WH_GETMESSAGE, Taken, nullptr, thread);
    g_boxHook = SetWindowsHookExW(WH_CBT, Activated, nullptr, thread);
}

LRESULT CALLBACK CWatch::Taken(int code, WPARAM removal, LPARAM message)
{
    const auto* msg = reinterpret_cast<const MSG*>(message);
    // Ticks are counted where the window gets them.
    const bool tick = msg->message == WM_TIMER || WindowTimers::IsPostedTick(msg->message);
    // Only a removal counts: a message merely peeked at comes through the hook again when it is
    // removed.
    if (code == HC_ACTION && removal == PM_REMOVE && msg->hwnd != s_driver && !tick)
        Took(*msg);
    return CallNextHookEx(g_takenHook, code, removal, message);
}

void CWatch::Took(const MSG& msg)
{
    const TimePoint at = Clock::now();
    ++s_taken.messages;
    s_taken.clockTimers += IsClockTimer(msg);
    s_taken.otherTimers += msg.message == WM_TIMER && !IsClockTimer(msg);
    s_taken.systemTimers += msg.message == g_systemTimer;
    if (s_onTaken)
        s_onTaken(msg, at);
}

BOOL CWatchedDlg::PreTranslateMessage(MSG* msg)
{
    if (msg && msg->message == WM_TIMER)
        CWatch::Took(*msg);
    return CMoxDlg::PreTranslateMessage(msg);
}

namespace {

std::function<void(UINT, WPARAM, LPARAM)> g_driverHandler;

LRESULT CALLBACK DriverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Creation messages must go on to DefWindowProcW: a 0 in answer to WM_NCCREATE would make
    // CreateWindowExW fail.
    if ((message == WM_TIMER || message >= WM_APP) && g_driverHandler) {
        g_driverHandler(message, wParam, lParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND CreateDriverWindow(std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> handler)
{
    g_driverHandler = std::move(handler);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DriverProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ZanvikBenchDriver";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
}

void Command(CMoxDlg& dialog, int id)
{
    // Sent, so the window has dealt with the click on return; the order of StartGame's steps rests
    // on that.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0);
}

void StartGame(CMoxDlg& dialog, const char* minutes)
{
    dialog.m_timeEdit.SetWindowText(minutes);
    Command(dialog, IDC_RESET);
    Command(dialog, IDC_SWITCH_LEFT);
}

int RunningPlayer()
{
    // Player numbers start at 1, which leaves 0 free to mean that no clock runs.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        if (g_clocks[player].running)
            return player;
    }
    return 0;
}
