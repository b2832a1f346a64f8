/*
 * Runs a dialog through a queue of test steps and offers calls that read its controls and feed it
 * input. Steps are queued first; Run then starts a thread timer and enters DoModal, and OnTimer
 * hands each tick to RunStep, which tries the front step and drops it once it returns true. With
 * the queue empty, RunStep posts the system menu's close command, which brings DoModal back. The
 * timer callback reaches the object through g_run, so one run at a time can be active on this
 * state.
 */
#include "tests/ui/win32/MainRun.h"

#include "platform/win32/Text.h"
#include "tests/support/win32/WindowSearch.h"

#include <gtest/gtest.h>

namespace {

// A timer callback gets no pointer of its own, so Run leaves the object here; null outside Run,
// which makes OnTimer do nothing.
CMainRun* g_run = nullptr;
constexpr int g_tries = 200; // idle turns of about 10 ms each

} // namespace

// m_time is declared before m_dialog, so it is already constructed when the dialog receives it.
CMainRun::CMainRun() : m_dialog(m_time)
{
    // The clocks are global and outlive a window, so they are reset here or one test would start
    // with another's times.
    g_clocks = CClockTable();
    SetBeepObserver([this](UINT kind) { m_beeps.push_back(kind); });
}

CMainRun::~CMainRun()
{
    // The observer holds `this`; it must be gone before the object is.
    SetBeepObserver({});
}

void CMainRun::Do(std::function<void()> action)
{
    m_steps.push_back({[action] {
                           action();
                           return true;
                       },
        "", 1});
}

void CMainRun::WaitFor(std::function<bool()> condition, std::string what)
{
    // 200 tries at about 10 ms give a condition roughly 2 seconds.
    m_steps.push_back({std::move(condition), std::move(what), g_tries});
}

INT_PTR CMainRun::Run()
{
    g_run = this;
    m_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTimer);
    const INT_PTR result = m_dialog.DoModal();
    KillTimer(nullptr, m_timer);
    g_run = nullptr;
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps did not run";
    return result;
}

void CALLBACK CMainRun::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    // A step that opens a modal window gets the next one run inside that window's loop.
    if (g_run && !g_run->m_inStep)
        g_run->RunStep();
}

void CMainRun::RunStep()
{
    m_inStep = true;
    if (!m_steps.empty()) {
        CStep& step = m_steps.front();
        if (step.run()) {
            m_steps.pop_front();
        } else if (--step.triesLeft <= 0) {
            // The later steps rely on what never came, so they are dropped too, and the next tick
            // closes the window.
            ADD_FAILURE() << "never came: " << step.what;
            m_steps.clear();
        }
    } else if (!m_closing && Window()) {
        // Ticks go on while the window closes; the flag keeps the command from being posted twice.
        m_closing = true;
        PostMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    m_inStep = false;
}

HWND CMainRun::Item(int id) const
{
    const CWnd* control = m_dialog.GetDlgItem(id);
    return control ? control->GetSafeHwnd() : nullptr;
}

std::string CMainRun::Text(int id) const
{
    const CWnd* control = m_dialog.GetDlgItem(id);
    return control ? control->GetWindowText() : std::string();
}

bool CMainRun::Checked(int id) const
{
    return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool CMainRun::Visible(int id) const
{
    return IsWindowVisible(Item(id));
}

std::pair<HBRUSH, COLORREF> CMainRun::Colours(int id) const
{
    const HDC dc = GetDC(Item(id));
    // The control's parent is asked as the control would ask it. The handler sets the text colour
    // in the DC, so it is read before the DC is released.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(Item(id))));
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(Item(id), dc);
    return {brush, text};
}

void CMainRun::TypeText(const std::string& text)
{
    std::vector<INPUT> inputs;
    for (const char c : text) {
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = WORD(c);
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    }
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void CMainRun::FocusField(HWND dialog, int id)
{
    HWND field = ControlOf(dialog, id);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
}

void CMainRun::Key(WORD vk, bool alt)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (alt)
        add(VK_MENU, 0);
    add(vk, 0);
    add(vk, KEYEVENTF_KEYUP);
    if (alt)
        add(VK_MENU, KEYEVENTF_KEYUP);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

void CMainRun::Click(int id) const
{
    // Posted, not sent: a click that opens a modal dialog would otherwise hold this step, and
    // m_inStep would block the ones after it.
    PostMessageW(Item(id), BM_CLICK, 0, 0);
}

void CMainRun::Tick(int player, std::chrono::milliseconds step)
{
    // Time moves before the message is posted, so the handler already sees the new time.
    m_time.Advance(step);
    PostMessageW(Window(), WM_TIMER, WPARAM(player), 0);
}

HWND CMainRun::FindWindowByCaption(const std::wstring& caption)
{
    return FindBox(caption);
}

std::vector<std::string> CMainRun::TextsOf(HWND window)
{
    std::vector<std::string> texts;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[512] = {};
        const int length = GetWindowTextW(child, text, 512);
        const bool icon = ClassOf(child) == L"Static" && (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (length > 0 && !icon)
            texts.push_back(Narrow(text, length));
    }
    return texts;
}
