#include "tests/ui/win32/MainRun.h"

#include "platform/win32/Text.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

using PlayerKeysTest = CMainRunFixture;

// The pointer moved to the middle of the control and clicked there, through the system's
// input: once, or twice as a double click.
void PointerClick(HWND control, int clicks = 1)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    EXPECT_EQ(WindowFromPoint(middle), control) << "the control is not what is drawn at its middle";
    SetCursorPos(middle.x, middle.y);
    INPUT inputs[4]{};
    for (int i = 0; i < 2 * clicks; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    SendInput(UINT(2 * clicks), inputs, sizeof(INPUT));
}

// A letter with Ctrl held, through the system's input queue.
void CtrlKey(WORD vk)
{
    INPUT inputs[4]{};
    const WORD keys[4] = {VK_CONTROL, vk, vk, VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.wScan = WORD(MapVirtualKeyW(keys[i], MAPVK_VK_TO_VSC));
        inputs[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, inputs, sizeof(INPUT));
}

void SetClipboardText(HWND owner, const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    EXPECT_TRUE(SetClipboardData(CF_UNICODETEXT, memory));
    CloseClipboard();
}

std::wstring Repeated(const std::wstring& part, int times)
{
    std::wstring text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

struct CFaceTap {
    const char* name;
    int players;
    int clicked; // the control under the pointer
    int clicks;
    int passes;  // how many turns player 1 ended
    int current; // who is on move after
};

void PrintTo(const CFaceTap& tap, std::ostream* os)
{
    *os << tap.name;
}

class FaceTapTest : public PlayerKeysTest, public ::testing::WithParamInterface<CFaceTap> {};

// The pointer on a face of a running game, with the faces' notes shown: the running face,
// or its note, ends the turn at the instant of the press; the waiting one does nothing; a
// press with its release is one pass, a double click two.
TEST_P(FaceTapTest, OnlyTheRunningFacePasses)
{
    const CFaceTap tap = GetParam();
    m_run.Do([this, tap] {
        m_dlg.m_playerCount = tap.players;
        TimeControlSettings settings;
        settings.stages[0] = {0, 5 * 600, 0};
        m_dlg.UseTimeControl(settings, "");
        m_dlg.RunPause();
        m_run.m_time.Advance(1234ms);
    });
    m_run.WaitFor([this] { return m_run.Visible(IDC_NOTE1) && m_dlg.m_mode == ModeRunning; }, "a running game");
    m_run.Do([this, tap] { PointerClick(m_run.Item(tap.clicked), tap.clicks); });
    m_run.WaitFor([tap] { return g_clocks[1].moves == tap.passes; }, "the passes");
    m_run.Do([this, tap] {
        EXPECT_EQ(g_clocks[1].moves, tap.passes);
        EXPECT_EQ(m_dlg.m_current, tap.current);
        EXPECT_EQ(m_dlg.m_mode, ModeRunning);
        EXPECT_TRUE(g_clocks[tap.current].running);
        if (tap.passes > 0) {
            EXPECT_EQ(g_clocks[1].time, 2988);
            EXPECT_EQ(g_clocks[1].carry, 34ms);
        } else {
            EXPECT_EQ(g_clocks[1].time, 3000);
        }
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Taps, FaceTapTest,
    ::testing::Values(CFaceTap{"RunningFace", 2, IDC_DISPLAY1, 1, 1, 2}, CFaceTap{"ItsNote", 2, IDC_NOTE1, 1, 1, 2},
        CFaceTap{"WaitingFace", 2, IDC_DISPLAY2, 1, 0, 1}, CFaceTap{"LonePlayersClick", 1, IDC_DISPLAY1, 1, 1, 1},
        CFaceTap{"LonePlayersDoubleClick", 1, IDC_DISPLAY1, 2, 2, 1}),
    [](const auto& row) { return std::string(row.param.name); });

// The control the player clicked last before the game started.
class SpaceAfterAFlagTest : public PlayerKeysTest, public ::testing::WithParamInterface<int> {};

// Time 1, a click on Reset or into a name, Space, and the flag falls: once its box is
// closed the focus is on Unpause, so the next Space resumes the game with player 2.
TEST_P(SpaceAfterAFlagTest, ResumesTheGame)
{
    const int clicked = GetParam();
    m_run.Do([this] {
        SetFocus(m_run.Item(IDC_TIME));
        SendMessageW(m_run.Item(IDC_TIME), EM_SETSEL, 0, -1);
        CMainRun::Key('1');
    });
    m_run.WaitFor([this] { return m_run.Text(IDC_TIME) == "1"; }, "Time 1 typed");
    m_run.Do([this] { PointerClick(m_run.Item(IDC_RESET)); });
    m_run.WaitFor([this] { return m_run.Text(IDC_DISPLAY1) == "1:00" && GetFocus() == m_run.Item(IDC_RESET); },
        "a new game of one minute, the focus on Reset");
    m_run.Do([this, clicked] { PointerClick(m_run.Item(clicked)); });
    m_run.WaitFor([this, clicked] { return GetFocus() == m_run.Item(clicked); }, "the focus where the click was");
    m_run.Do([] { CMainRun::Key(VK_SPACE); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running after Space");
    m_run.Do([this] { m_run.Tick(1, 60s); });
    HWND box = nullptr;
    m_run.WaitFor([&box] { return (box = CMainRun::FindWindowByCaption(L"Player 1 Time Over")) != nullptr; },
        "the flag's message box");
    m_run.Do([&box] {
        const std::vector<std::string> texts = CMainRun::TextsOf(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "PLAYER ONE has been flagged!"), texts.end());
        HICON icon = nullptr;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        }
        EXPECT_EQ(icon, LoadIconW(nullptr, MAKEINTRESOURCEW(32515))) << "the warning icon";
        EXPECT_EQ(GetActiveWindow(), box);
        CMainRun::Key(VK_RETURN); // OK, the box's focused button
    });
    m_run.WaitFor([this, &box] { return !IsWindow(box) && GetActiveWindow() == m_run.Window(); }, "the box closed");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.m_mode, ModePaused);
        EXPECT_EQ(m_run.Text(IDC_RUN), "Un&pause");
        EXPECT_EQ(GetFocus(), m_run.Item(IDC_RUN));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "the game resumed by Space");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.m_current, 2);
        EXPECT_TRUE(g_clocks[2].running);
        EXPECT_EQ(m_run.Text(IDC_STATUS2), "running");
        EXPECT_EQ(m_run.Text(IDC_DISPLAY2), "1:00");
        EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE");
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - RUNNING");
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(ClickedBefore, SpaceAfterAFlagTest, ::testing::Values(IDC_RESET, IDC_NAME1));

// Alt+P from a name field pauses and leaves the focus on Unpause, as on Linux.
TEST_F(PlayerKeysTest, PauseByItsMnemonicLeavesTheFocusOnUnpause)
{
    m_run.Do([] { CMainRun::Key('R', true); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running after Alt+R");
    m_run.Do([this] {
        SetFocus(m_run.Item(IDC_NAME2));
        CMainRun::Key('P', true);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModePaused; }, "paused after Alt+P");
    m_run.Do([this] {
        EXPECT_EQ(GetFocus(), m_run.Item(IDC_RUN));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "resumed by Space");
    m_run.Do([this] { EXPECT_EQ(m_run.Text(IDC_NAME2), "PLAYER TWO"); });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A flag that falls while the About box is open finds the window inactive: the focus
// goes to Unpause once the window is active again, without taking it from the box.
TEST_F(PlayerKeysTest, FlagBehindTheAboutBoxLeavesTheFocusOnUnpause)
{
    m_run.Do([] { CMainRun::Key(VK_SPACE); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    // Alt+Space opens the system menu; Up goes round to its last item, "&About...".
    m_run.Do([] { CMainRun::Key(VK_SPACE, true); });
    m_run.Do([] { CMainRun::Key(VK_UP); });
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    HWND about = nullptr;
    m_run.WaitFor([&about] { return (about = CMainRun::FindWindowByCaption(L"About Zanvik")) != nullptr; },
        "the About box");
    m_run.WaitFor([&about] { return GetActiveWindow() == about; }, "the About box active");
    m_run.Do([this] { m_run.Tick(1, 300s); });
    HWND box = nullptr;
    m_run.WaitFor([&box] { return (box = CMainRun::FindWindowByCaption(L"Player 1 Time Over")) != nullptr; },
        "the flag's message box");
    m_run.WaitFor([&box] { return GetActiveWindow() == box; }, "the flag's box active");
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([&box, &about] { return !IsWindow(box) && GetActiveWindow() == about; }, "back in the About box");
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([this, &about] { return !IsWindow(about) && GetActiveWindow() == m_run.Window(); },
        "the About box closed");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.m_mode, ModePaused);
        EXPECT_EQ(GetFocus(), m_run.Item(IDC_RUN));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning && m_dlg.m_current == 2; }, "resumed by Space");
    m_run.Do([this] { EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE"); });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

struct CPaste {
    const wchar_t* pasted;
    std::size_t kept; // 0: as much as fits, less than the limit
};

void PrintTo(const CPaste& paste, std::ostream* os)
{
    *os << "1000 times " << Narrow(paste.pasted);
}

class PasteTest : public PlayerKeysTest, public ::testing::WithParamInterface<CPaste> {};

// Ctrl+A and Ctrl+V of 10,000 characters: the paste completes and the name is its
// beginning, in capitals, at most the 30 characters of the limit.
TEST_P(PasteTest, IntoANameIsCut)
{
    const CPaste paste = GetParam();
    const std::wstring pasted = Repeated(paste.pasted, 1000);
    m_run.Do([this, &pasted] {
        SetClipboardText(m_run.Window(), pasted);
        SetFocus(m_run.Item(IDC_NAME1));
        CtrlKey('A');
        CtrlKey('V');
    });
    m_run.WaitFor([this] { return m_run.Text(IDC_NAME1) != "PLAYER ONE"; }, "the paste taken");
    m_run.Do([this, &pasted, paste] {
        const std::string name = m_run.Text(IDC_NAME1);
        std::string expected = Narrow(pasted.c_str(), int(std::min<std::size_t>(pasted.size(), 30)));
        std::transform(expected.begin(), expected.end(), expected.begin(), [](char c) { return char(std::toupper(c)); });
        EXPECT_EQ(expected.rfind(name, 0), 0u) << name;
        if (paste.kept > 0) {
            EXPECT_EQ(name.size(), paste.kept);
        } else {
            EXPECT_GT(name.size(), 10u);
            EXPECT_LE(name.size(), 30u);
        }
        EXPECT_EQ(SendMessageW(m_run.Item(IDC_NAME1), EM_GETLIMITTEXT, 0, 0), 30);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(TenThousandCharacters, PasteTest,
    ::testing::Values(CPaste{L"1234567890", 30}, CPaste{L"abcdefghij", 0}));

} // namespace
