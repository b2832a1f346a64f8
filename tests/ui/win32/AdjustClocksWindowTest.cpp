/*
 * Drives the Adjust Clocks dialog from the keyboard inside a real run of the main window and
 * checks what it refuses, applies and leaves alone. Each test lists its steps through `m_run`,
 * with Do for actions and checks and WaitFor for a state that must come first, and ends with Run.
 * The steps hand the dialog and box handles on through locals captured by reference, filled in by
 * the WaitFor conditions, so a step that uses a handle must come after the wait that finds it.
 * Results are read from the global `g_clocks`, indexed from 1 by player and counted in tenths of a
 * second, and from the texts on the controls.
 */
#include "tests/ui/win32/AccessibleName.h"
#include "tests/ui/win32/MainRun.h"

#include "engine/TimeText.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/support/AdjustClocksEdgeInputs.h"
#include "text/Translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

using AdjustClocksWindowTest = CMainRunFixture;

// The message box that `owner` shows, or null.
HWND BoxOwnedBy(HWND owner)
{
    // Carries the owner in and the result out through the callback's LPARAM. It can live on the
    // stack because EnumThreadWindows returns only after the last callback.
    struct CSearch {
        HWND owner;
        HWND found = nullptr;
    } search{owner};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<CSearch*>(data);
        // A hidden window with the same owner is passed over. Returning FALSE ends the enumeration
        // at the first match.
        if (GetWindow(window, GW_OWNER) == s.owner && IsWindowVisible(window)) {
            s.found = window;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The icon that the box shows, taken from the first child whose style type is SS_ICON, or null if
// there is none.
HICON BoxIcon(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    }
    return nullptr;
}

// The window's text cut to 127 characters, each narrowed to one char, so it compares correctly
// only with ASCII texts.
std::string TextOf(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    std::string narrow;
    for (const wchar_t* c = text; *c; ++c)
        narrow += char(*c);
    return narrow;
}

// A correction asked for while the clock runs: the game pauses first, a time that is no
// time left is refused with a box, then whole minutes typed apply and F8 leaves them.
TEST_F(AdjustClocksWindowTest, RunningGamePausesAndTheTypedTimeApplies)
{
    m_run.Do([this] { m_run.Click(IDC_RUN); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([this] { m_run.Tick(1, 1500ms); });
    // Space on player 1's focused button passes the move, so the next tick counts against player
    // 2.
    m_run.Do([this] {
        SetFocus(m_run.Item(IDC_NAME1));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_dlg.m_current == 2; }, "the move passed");
    m_run.Do([this] { m_run.Tick(2, 2s); });
    // Posted rather than sent, so this step ends without waiting for the command to be handled,
    // and later steps can work in the dialog.
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_ADJUSTCLOCKS, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Adjust Clocks")) != nullptr; },
        "the Adjust Clocks dialog");
    m_run.Do([this, &dialog] {
        EXPECT_EQ(m_dlg.m_mode, ModePaused);
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - PAUSED");
        EXPECT_EQ(TextOf(ControlOf(dialog, IDC_ADJ_NAME1)), "PLAYER ONE");
        EXPECT_EQ(TextOf(ControlOf(dialog, IDC_ADJ_NAME1 + 1)), "PLAYER TWO");
        // The clocks stand at 3000 - 15 = 2985 and 3000 - 20 = 2980 tenths. The field drops the
        // half second of 298.5 s, so both read 4:58.
        EXPECT_EQ(TextOf(ControlOf(dialog, IDC_ADJ_TIME1)), "4:58");
        EXPECT_EQ(TextOf(ControlOf(dialog, IDC_ADJ_TIME1 + 1)), "4:58");
        EXPECT_EQ(TextOf(ControlOf(dialog, IDC_ADJ_MOVES1)), "1");
        // COM must be up on this thread for the accessible objects. SUCCEEDED also accepts
        // S_FALSE, given when it was up already, and that too has to be paired with
        // CoUninitialize.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        for (const int id : {IDC_ADJ_TIME1, IDC_ADJ_MOVES1, IDC_ADJ_TIME1 + 1, IDC_ADJ_MOVES1 + 1})
            EXPECT_EQ(AccessibleName(ControlOf(dialog, id)), AdjustClocksFieldName(id)) << id;
        CoUninitialize();
        EXPECT_EQ(GetFocus(), ControlOf(dialog, IDC_ADJ_TIME1));
        // The field opens selected: what is typed replaces it.
        CMainRun::Key('0');
        CMainRun::Key(VK_RETURN);
    });
    HWND box = nullptr;
    // Found by its owner and not by its caption, because the box has the same caption as the
    // dialog.
    m_run.WaitFor([&box, &dialog] { return (box = BoxOwnedBy(dialog)) != nullptr; }, "the refusal");
    m_run.Do([&box] {
        const std::vector<std::string> texts = CMainRun::TextsOf(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "PLAYER ONE, time left: at least 0:01."), texts.end());
        EXPECT_EQ(TextOf(box), "Adjust Clocks");
        // LoadIconW hands out a shared handle for a system icon, so comparing handles is enough to
        // tell which icon it is.
        EXPECT_EQ(BoxIcon(box), LoadIconW(nullptr, MAKEINTRESOURCEW(32515))) << "the warning icon";
        CMainRun::Key(VK_RETURN);
    });
    m_run.WaitFor([&box] { return !IsWindow(box); }, "the box closed");
    // The keys of the next step go to whatever has the focus, so the focus must be back on the
    // field before they are typed.
    m_run.WaitFor([&dialog] { return GetFocus() == ControlOf(dialog, IDC_ADJ_TIME1); }, "the focus back on the field");
    m_run.Do([this, &dialog] {
        EXPECT_TRUE(IsWindowVisible(dialog));
        // Still 2985, to the half second: the refused 0 has not touched the clock, and neither has
        // the field's rounded 4:58, which would be 2980.
        EXPECT_EQ(g_clocks[1].time, 2985);
        CMainRun::Key('9');
        CMainRun::Key('0');
    });
    // Enter waits until both digits are in. The exact match also shows that they replaced the
    // refused 0, since otherwise the field would read 090.
    m_run.WaitFor([&dialog] { return TextOf(ControlOf(dialog, IDC_ADJ_TIME1)) == "90"; }, "90 typed");
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] {
        // A bare 90 is read as minutes: 90 x 60 x 10 = 54000 tenths, shown as 1:30:00. Player 2's
        // clock keeps its 2980.
        EXPECT_EQ(g_clocks[1].time, 54000);
        EXPECT_EQ(g_clocks[2].time, 2980);
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "1:30:00");
        EXPECT_EQ(m_dlg.m_mode, ModePaused);
        CMainRun::Key(VK_F8);
    });
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.m_current, 2);
        EXPECT_EQ(g_clocks[1].time, 54000);
        EXPECT_EQ(g_clocks[1].moves, 1);
        EXPECT_EQ(m_run.Text(IDC_STATUS2), "ready");
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// The typed 7 would be 7 x 600 = 4200 tenths if it were applied. Escape must leave the clock at
// 3000, and opening the dialog before the game has started must leave the mode at ready.
TEST_F(AdjustClocksWindowTest, EscapeChangesNothing)
{
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_ADJUSTCLOCKS, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Adjust Clocks")) != nullptr; },
        "the Adjust Clocks dialog");
    m_run.Do([] {
        CMainRun::Key('7');
        CMainRun::Key(VK_ESCAPE);
    });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] {
        EXPECT_EQ(g_clocks[1].time, 3000);
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "5:00");
        EXPECT_EQ(m_dlg.m_mode, ModeReady);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A game whose clocks both count the overtime of `count` from the start.
TimeControlSettings OvertimeFromTheStart(OvertimeCount count)
{
    // Byo-yomi gets 3 periods of 300 tenths, 30 seconds each. Every other count falls to the
    // Canadian branch, with a count of 5 and 3000 tenths, 5 minutes, so a caller must not pass
    // None.
    TimeControlSettings settings;
    settings.mode = count == OvertimeCount::ByoYomiPeriods ? TimingMode::ByoYomi : TimingMode::Canadian;
    settings.overtimeCount = count == OvertimeCount::ByoYomiPeriods ? 3 : 5;
    settings.overtimeTenths = count == OvertimeCount::ByoYomiPeriods ? 300 : 3000;
    return settings;
}

// One run of the main window for each row of AdjustClocksEdgeInputs.
class AdjustClocksEdgeTest : public CMainRunFixture, public ::testing::WithParamInterface<AdjustClocksEdgeInput> {};

// Every text a field cannot take, typed from the keyboard, is kept whole and refused in a
// box that names the player and the field; the focus goes back to it, nothing is applied,
// and once it is mended Enter applies it.
TEST_P(AdjustClocksEdgeTest, WhatAFieldCannotTakeIsRefused)
{
    const AdjustClocksEdgeInput& edge = GetParam();
    // A row's field is player 1's control id, and player 2's is the next one: player 2 gives field
    // + 2 - 1 = field + 1.
    const int id = edge.field + edge.player - 1;
    // The time control is set before the dialog is opened, because the dialog's template depends
    // on the kind of overtime. Rows without overtime keep the game as it starts.
    if (edge.overtime != OvertimeCount::None)
        m_run.Do([this, &edge] { m_dlg.UseTimeControl(OvertimeFromTheStart(edge.overtime), ""); });
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_ADJUSTCLOCKS, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Adjust Clocks")) != nullptr; },
        "the Adjust Clocks dialog");
    m_run.Do([&dialog, &edge, id] {
        CMainRun::FocusField(dialog, id);
        // Typing an empty text would press no key and leave the opening value in place, so an
        // empty input is made by deleting the selected text.
        if (*edge.input)
            CMainRun::TypeText(edge.input);
        else
            CMainRun::Key(VK_DELETE);
    });
    m_run.WaitFor([&dialog, &edge, id] { return TextOf(GetDlgItem(dialog, id)) == edge.input; }, "the text as typed");
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    HWND box = nullptr;
    m_run.WaitFor([&box, &dialog] { return (box = BoxOwnedBy(dialog)) != nullptr; }, "the refusal");
    m_run.Do([this, &box, &edge] {
        const std::vector<std::string> texts = CMainRun::TextsOf(box);
        const std::string said = FillIn(edge.problem, edge.player == 1 ? "PLAYER ONE" : "PLAYER TWO");
        EXPECT_NE(std::find(texts.begin(), texts.end(), said), texts.end()) << said;
        EXPECT_EQ(TextOf(box), "Adjust Clocks");
        EXPECT_EQ(BoxIcon(box), LoadIconW(nullptr, MAKEINTRESOURCEW(32515))) << "the warning icon";
        // Both clocks start equal and no time is ticked off in this test, so a time applied to
        // just one of them would set them apart.
        EXPECT_EQ(g_clocks[1].time, g_clocks[2].time) << "nothing applied";
        CMainRun::Key(VK_RETURN);
    });
    m_run.WaitFor([&box] { return !IsWindow(box); }, "the box closed");
    m_run.WaitFor([&dialog, id] { return GetFocus() == GetDlgItem(dialog, id); }, "the focus back on the field");
    m_run.Do([&dialog, &edge, id] {
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(TextOf(GetDlgItem(dialog, id)), edge.input) << "the text kept";
        // Focusing the field again selects the refused text, so the mended one replaces it. The
        // wait below needs exactly the mended text.
        CMainRun::FocusField(dialog, id);
        CMainRun::TypeText(edge.mended);
    });
    m_run.WaitFor([&dialog, &edge, id] { return TextOf(GetDlgItem(dialog, id)) == edge.mended; }, "mended");
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([&edge] {
        const PlayerClock& clock = g_clocks[edge.player];
        // Compares the row's base id and not `id`, so one branch serves both players. The time is
        // wrapped in an optional so that a mended text that does not parse fails the check instead
        // of being dereferenced.
        if (edge.field == IDC_ADJ_TIME1)
            EXPECT_EQ(std::optional<std::int32_t>(clock.time), ParseTimeText(edge.mended));
        else if (edge.field == IDC_ADJ_MOVES1)
            EXPECT_EQ(clock.moves, std::atoi(edge.mended));
        else
            EXPECT_EQ(clock.periods, std::atoi(edge.mended));
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// two rows must not differ in punctuation alone: "a b" and "a-b" would both become a_b.
INSTANTIATE_TEST_SUITE_P(EdgeInputs, AdjustClocksEdgeTest, ::testing::ValuesIn(AdjustClocksEdgeInputs()),
    [](const auto& row) {
        std::string name = row.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

} // namespace
