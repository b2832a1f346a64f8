/*
 * Plays the clock program's main window as a user would, with real keys, clicks and timer ticks on
 * fake time, and checks what the window, its dialogs and its menus show. A test only queues steps
 * on m_run; nothing happens until Run at its end, which must return IDCANCEL because the window is
 * closed from its system menu. Input given in one step is therefore checked in a later one.
 * Handles and rectangles that steps share are locals of the test, captured by reference, which is
 * sound because Run returns before they go out of scope.
 */
#include "tests/ui/win32/MainRun.h"

#include "platform/win32/Placement.h"
#include "platform/win32/Text.h"
#include "res/ResourceIds.h"

#include <gtest/gtest.h>

#include "tests/support/win32/WindowSearch.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr COLORREF g_black = RGB(0, 0, 0);
constexpr COLORREF g_white = RGB(255, 255, 255);

using MainWindowTest = CMainRunFixture;

// The icon of a message box, by the system icon it shows.
HICON BoxIcon(HWND box)
{
    // Looks at the direct children only and stops at the first whose style type is SS_ICON; a box
    // without one gives null, which matches no system icon.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    }
    return nullptr;
}

TEST_F(MainWindowTest, StartsReadyForTwoPlayers)
{
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - READY");
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "5:00");
        EXPECT_EQ(m_run.Text(IDC_DISPLAY2), "5:00");
        EXPECT_EQ(m_run.Text(IDC_STATUS1), "ready");
        EXPECT_EQ(m_run.Text(IDC_STATUS2), "stopped");
        EXPECT_TRUE(m_run.Visible(IDC_SWITCH_LEFT));
        EXPECT_TRUE(m_run.Visible(IDC_SWITCH_RIGHT));
        // The loop covers the controls of players beyond the second as well, since those exist in
        // the dialog from the start and must be hidden, not absent.
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const PlayerControls& c = ControlsOf(player);
            for (int id : {c.clockButton, c.nameField, c.clockDisplay, c.statusLabel})
                EXPECT_EQ(m_run.Visible(id), player <= 2) << id;
        }
        EXPECT_EQ(m_run.Text(IDC_TIME), "5");
        EXPECT_EQ(m_run.Text(IDC_INC), "0");
        EXPECT_FALSE(m_run.Checked(IDC_BRONSTEIN));
        EXPECT_FALSE(m_run.Checked(IDC_SOUND));
        EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE");
        EXPECT_EQ(m_run.Text(IDC_NAME2), "PLAYER TWO");
        EXPECT_EQ(GetFocus(), m_run.Item(IDC_NAME1));
        EXPECT_TRUE(IsWindowEnabled(m_run.Item(IDC_RUN)));
        EXPECT_FALSE(IsWindowEnabled(m_run.Item(IDC_NEXT)));

        // White and black faces, the status words in their colours on the opposite face.
        EXPECT_EQ(m_run.Colours(IDC_DISPLAY1), std::make_pair(HBRUSH(m_dlg.m_brushes[0]), g_black));
        EXPECT_EQ(m_run.Colours(IDC_DISPLAY2), std::make_pair(HBRUSH(m_dlg.m_brushes[1]), g_white));
        // A COLORREF keeps red in its lowest byte, so 0x003399FF is red 255, green 153, blue 51,
        // an orange, and 0x000000FF on the next line is pure red.
        EXPECT_EQ(m_run.Colours(IDC_STATUS1), std::make_pair(HBRUSH(m_dlg.m_brushes[1]), COLORREF(0x003399FF)));
        EXPECT_EQ(m_run.Colours(IDC_STATUS2), std::make_pair(HBRUSH(m_dlg.m_brushes[0]), COLORREF(0x000000FF)));
        // The settings keep the system's colours.
        EXPECT_EQ(m_run.Colours(IDC_TIME_LABEL).first, GetSysColorBrush(COLOR_3DFACE));

        EXPECT_TRUE(m_dlg.m_hIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(m_run.Window(), WM_GETICON, ICON_BIG, 0)), m_dlg.m_hIcon);
        // FALSE asks for the window's own copy of the menu; TRUE would put the default menu back
        // and lose the entries the program added.
        const HMENU menu = GetSystemMenu(m_run.Window(), FALSE);
        const int count = GetMenuItemCount(menu);
        // Positions count from 0, so the last entry is count - 1 and the separator ahead of it
        // count - 2.
        EXPECT_EQ(GetMenuState(menu, UINT(count - 2), MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
        EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUTBOX);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Four keys are pressed in turn, each followed by a look at whose clock runs and one second on
// that clock; the sums at the end show that every second went to the right player.
TEST_F(MainWindowTest, EachSwitchKeyPassesTheMove)
{
    struct CMove {
        WORD key;
        int current; // whose clock runs afterwards
    };
    for (const CMove move : {CMove{VK_ESCAPE, 2}, CMove{VK_ADD, 1}, CMove{VK_SPACE, 2}, CMove{VK_ESCAPE, 2}}) { // the last: not player 1's turn
        // `move` is captured by copy: the lambda runs inside Run, long after the loop variable is
        // gone.
        m_run.Do([move] { CMainRun::Key(move.key); });
        m_run.WaitFor([this, move] { return m_dlg.m_mode == ModeRunning && m_dlg.m_current == move.current; },
            "the move passed by key " + std::to_string(move.key));
        m_run.Do([this, move] {
            EXPECT_TRUE(g_clocks[move.current].running);
            // With players 1 and 2, 3 minus the current one is the other: 3 - 2 = 1 and 3 - 1 = 2.
            EXPECT_FALSE(g_clocks[3 - move.current].running);
            EXPECT_EQ(m_run.Text(ControlsOf(move.current).statusLabel), "running");
            EXPECT_EQ(m_run.Text(ControlsOf(3 - move.current).statusLabel), "waiting");
            // The tick comes last in the step, so its message is handled before the next key
            // passes the move and the second is charged to this player.
            m_run.Tick(move.current, 1s);
        });
    }
    m_run.Do([this] {
        // The keys were the program's: nothing was typed into the focused name field.
        EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE");
        EXPECT_EQ(GetFocus(), m_run.Item(IDC_NAME1));
        // The clocks that ran were 2, 1, 2, 2, one second each: player 1 goes from 5:00 to 4:59,
        // player 2 from 5:00 to 4:57.
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "4:59");
        EXPECT_EQ(m_run.Text(IDC_DISPLAY2), "4:57");
        EXPECT_TRUE(m_run.m_beeps.empty()) << "Sound is off";
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Takes the Run button through its captions by keyboard alone. \"&Pause\" and \"Un&pause\" both
// have P as their mnemonic, so the same letter pauses and resumes.
TEST_F(MainWindowTest, MnemonicsRunPauseAndResume)
{
    // Alt with the letter works from the name field that has the focus.
    m_run.Do([] { CMainRun::Key('R', true); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running after Alt+R");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - RUNNING");
        EXPECT_EQ(m_run.Text(IDC_RUN), "&Pause");
        EXPECT_TRUE(IsWindowEnabled(m_run.Item(IDC_NEXT)));
        m_run.Tick(1, 2s);
    });
    m_run.Do([] { CMainRun::Key('P', true); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModePaused; }, "paused after Alt+P");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - PAUSED");
        EXPECT_EQ(m_run.Text(IDC_RUN), "Un&pause");
        EXPECT_FALSE(g_clocks[1].running);
        // Ten seconds go by on the fake time and the tick is posted, but the check waits for the
        // next step because the message is handled only after this one returns. The display must
        // still read 4:58, the 5:00 less the 2 seconds played before the pause.
        m_run.Tick(1, 10s);
    });
    m_run.Do([this] {
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "4:58") << "no time passes while paused";
        // The focus on a button: the plain letter is its mnemonic.
        SetFocus(m_run.Item(IDC_RESET));
        CMainRun::Key('P');
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running again after P");
    m_run.Do([this] {
        EXPECT_TRUE(g_clocks[1].running);
        EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE");
        // Plain S on a button toggles Sound.
        CMainRun::Key('S');
    });
    // The same S that is a mnemonic here is plain text when a name field has the focus, as the
    // next test shows.
    m_run.WaitFor([this] { return m_run.Checked(IDC_SOUND); }, "Sound checked by S");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

TEST_F(MainWindowTest, KeysTheWindowLeavesReachTheFocusedControl)
{
    // Enter in a name field would be OK, which the window keeps from ending the game.
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    // A key that must do nothing leaves no condition to wait for; this step can check at once
    // because it runs only when the queue is idle, after Enter has been handled.
    m_run.Do([this] {
        EXPECT_TRUE(IsWindowVisible(m_run.Window()));
        EXPECT_EQ(m_dlg.m_mode, ModeReady);
        // A plain letter is typed into the field, at the end as a click there leaves the caret.
        SendMessageW(m_run.Item(IDC_NAME1), EM_SETSEL, 10, 10);
        CMainRun::Key('S');
    });
    m_run.WaitFor([this] { return m_run.Text(IDC_NAME1) == "PLAYER ONES"; }, "S typed into the name");
    m_run.Do([this] {
        // The letter went into the field and only there: it must not have toggled Sound as well.
        EXPECT_FALSE(m_run.Checked(IDC_SOUND));
        CMainRun::Key('R', true);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([] { CMainRun::Key('P', true); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModePaused; }, "paused");
    // While paused the space bar is the focused control's: a space in the field. (The
    // dialog manager may have left the focus on the button the mnemonic pressed.)
    m_run.Do([this] {
        SetFocus(m_run.Item(IDC_NAME1));
        // The name is now \"PLAYER ONES\", 11 characters, so this puts the caret behind the last
        // one and the space lands at the end.
        SendMessageW(m_run.Item(IDC_NAME1), EM_SETSEL, 11, 11);
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_run.Text(IDC_NAME1) == "PLAYER ONES "; }, "a space typed into the name");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.m_mode, ModePaused);
        // With the focus on a check box the space bar toggles it, the standard behaviour of the
        // control, while the game has to stay paused.
        SetFocus(m_run.Item(IDC_SOUND));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_run.Checked(IDC_SOUND); }, "Sound toggled by the space bar");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Runs player 1 out of time and follows the message box from its appearance to the state of the
// game after OK. While the box is open the steps run from the box's own message loop.
TEST_F(MainWindowTest, FlagFallShowsTheWarningAndPlayMovesOn)
{
    m_run.Do([this] { m_run.Click(IDC_RUN); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    // A clock starts at 5:00, which is 300 seconds, so one tick uses up exactly all of it.
    m_run.Do([this] { m_run.Tick(1, 300s); });
    HWND box = nullptr;
    // The condition stores the handle as it tests it, so the steps after this one find the box in
    // `box`; the search is repeated on each try until the window exists.
    m_run.WaitFor([&box] { return (box = CMainRun::FindWindowByCaption(L"Player 1 Time Over")) != nullptr; },
        "the flag's message box");
    m_run.Do([this, &box] {
        const std::vector<std::string> texts = CMainRun::TextsOf(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "PLAYER ONE has been flagged!"), texts.end());
        // The system's icons are shared, so loading one again gives the same handle and the two
        // can be compared directly.
        EXPECT_EQ(BoxIcon(box), LoadIconW(nullptr, MAKEINTRESOURCEW(32515))) << "the warning icon";
        EXPECT_EQ(GetWindow(box, GW_OWNER), m_run.Window());
        // A modal box disables its owner; the matching check after the box has closed shows that
        // the window can be used again.
        EXPECT_FALSE(IsWindowEnabled(m_run.Window()));
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "0:00.0");
        EXPECT_EQ(m_run.Text(IDC_STATUS1), "flagged");
        // The flagged label's word in the contrast colour of its black face.
        EXPECT_EQ(m_run.Colours(IDC_STATUS1).second, g_white);
        // Posted, so that this step has returned before the box starts to close.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    m_run.WaitFor([&box] { return !IsWindow(box); }, "the box closed");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.m_mode, ModePaused);
        EXPECT_EQ(m_dlg.m_current, 2);
        EXPECT_EQ(m_run.Text(IDC_RUN), "Un&pause");
        EXPECT_TRUE(IsWindowEnabled(m_run.Window()));
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Flags player 1, dismisses the box, then flags player 2 as well, so that nobody is left to play
// on. The last box has its own caption, text and icon.
TEST_F(MainWindowTest, LastFlagFallShowsTheDisasterWithTheErrorIcon)
{
    m_run.Do([this] { m_run.Click(IDC_RUN); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([this] { m_run.Tick(1, 300s); });
    HWND box = nullptr;
    m_run.WaitFor([&box] { return (box = CMainRun::FindWindowByCaption(L"Player 1 Time Over")) != nullptr; },
        "player 1's flag");
    m_run.Do([&box] { PostMessageW(box, WM_COMMAND, IDOK, 0); });
    // Both halves are needed before the next key: the turn has moved to player 2, and the main
    // window is enabled again, without which it would get no keyboard input.
    m_run.WaitFor([this] { return IsWindowEnabled(m_run.Window()) && m_dlg.m_current == 2; }, "player 2's turn");
    m_run.Do([] { CMainRun::Key('P', true); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "player 2 running");
    // Player 2 has not used any time yet, so this clock too falls after a full 300 seconds.
    m_run.Do([this] { m_run.Tick(2, 300s); });
    m_run.WaitFor([&box] { return (box = CMainRun::FindWindowByCaption(L"Disaster!")) != nullptr; }, "the disaster");
    m_run.Do([this, &box] {
        const std::vector<std::string> texts = CMainRun::TextsOf(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Everyone is flagged, we cannot continue! Your only option now is RESET."),
            texts.end());
        EXPECT_EQ(BoxIcon(box), LoadIconW(nullptr, MAKEINTRESOURCEW(32513))) << "the error icon";
        // The mode and the button's caption have changed already while the box is still open, not
        // after it is dismissed.
        EXPECT_EQ(m_dlg.m_mode, ModeAllFlagged);
        EXPECT_EQ(m_run.Text(IDC_RUN), "---");
        CMainRun::Key(VK_RETURN);
    });
    m_run.WaitFor([&box] { return !IsWindow(box); }, "the box closed by Enter");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

TEST_F(MainWindowTest, MoretimeAddsToAllClocks)
{
    m_run.Do([this] { m_run.Click(IDC_MORETIME); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Moretime")) != nullptr; },
        "the Moretime dialog");
    m_run.Do([this, &dialog] {
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), m_run.Window());
        EXPECT_EQ(SendMessageW(ControlOf(dialog, 1023), BM_GETCHECK, 0, 0), BST_CHECKED) << "All";
        // 2 in the first field and 30 in the second make 2:30, and with \"All\" checked both
        // clocks go from 5:00 to 7:30.
        SetWindowTextW(ControlOf(dialog, 1024), L"2");
        SetWindowTextW(ControlOf(dialog, 1025), L"30");
        PostMessageW(ControlOf(dialog, IDOK), BM_CLICK, 0, 0);
    });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] {
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "7:30");
        EXPECT_EQ(m_run.Text(IDC_DISPLAY2), "7:30");
        // Closing the dialog has to give the activation back to its owner, or later keys would go
        // elsewhere.
        EXPECT_EQ(GetActiveWindow(), m_run.Window());
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// The popup menu the thread shows, or null.
HWND ShownMenu()
{
    // Stays null unless the enumeration meets a visible window of class \"#32768\", the system's
    // class for menus. The callback captures nothing, so it gets the address of this variable
    // through its LPARAM, and returning FALSE ends the search at the first match.
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM data) -> BOOL {
        if (ClassOf(window) == L"#32768" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<std::string> EntriesOf(HMENU menu)
{
    std::vector<std::string> entries;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        wchar_t text[128] = {};
        const int length = GetMenuStringW(menu, UINT(index), text, 128, MF_BYPOSITION);
        // A separator has no text and gives length 0; it is entered as \"-\" so that the indexes
        // in the list stay the positions in the menu.
        entries.push_back(length > 0 ? Narrow(text, length) : "-");
    }
    return entries;
}

// Where a new window goes: centred on the work area, or a whole number of cascade steps
// from there, or from the area's corner once the cascade ran off the area.
TEST_F(MainWindowTest, OpensWhereANewWindowGoesAndItsDialogsCentredOnIt)
{
    // Filled by the first step and read again by the one that measures the Players dialog against
    // it.
    CRect main;
    m_run.Do([this, &main] {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        m_dlg.GetWindowRect(&main);
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
        const LONG centredX = (area.left + area.right - main.Width()) / 2;
        const LONG centredY = (area.top + area.bottom - main.Height()) / 2;
        // A cascade moves right and down by the same amount, so both offsets must be equal, not
        // negative and a multiple of the step. With a step of 30, an offset of 60,60 fits and so
        // does 0,0, the start itself; 60,30 and 45,45 do not.
        const auto onCascade = [step](LONG dx, LONG dy) { return dx == dy && dx >= 0 && dx % step == 0; };
        const std::vector<POINT> others = WindowCorners(m_run.Window());
        // A place counted from the area's corner is accepted only if some window already sits at
        // the centred place, since otherwise the new window would have been centred.
        const bool centreTaken = std::any_of(others.begin(), others.end(),
            [&](const POINT& p) { return p.x == centredX && p.y == centredY; });
        EXPECT_TRUE(onCascade(main.left - centredX, main.top - centredY)
            || (centreTaken && onCascade(main.left - area.left, main.top - area.top)))
            << "at " << main.left << "," << main.top << ", centred would be " << centredX << "," << centredY;
        m_run.Click(IDC_PLAYERS);
    });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Set Number of Players")) != nullptr; },
        "the Players dialog");
    m_run.Do([&dialog, &main] {
        RECT box{};
        GetWindowRect(dialog, &box);
        // The centres are halves of whole pixels, rounded by the division, so they may differ by 1
        // when the two sizes are not both odd or both even.
        EXPECT_NEAR((box.left + box.right) / 2, (main.left + main.right) / 2, 1);
        EXPECT_NEAR((box.top + box.bottom) / 2, (main.top + main.bottom) / 2, 1);
        CMainRun::Key(VK_ESCAPE);
    });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A right click on the background or on a face opens the window menu's own five entries,
// and so does the menu key on a button; a right click on a button opens nothing.
TEST_F(MainWindowTest, RightClickOnTheBackgroundOrAFaceOpensTheWindowMenu)
{
    struct CClickCase {
        const char* what;
        int id; // 0: the window's background
        bool opens;
    };
    const CClickCase cases[] = {
        {"the background", 0, true},
        {"player 1's face", IDC_DISPLAY1, true},
        {"player 2's face", IDC_DISPLAY1 + 1, true},
        {"a status word", IDC_STATUS1, true},
        {"the Run button", IDC_RUN, false},
    };
    // Here `c` may be captured by reference: it refers to an element of `cases`, which lives until
    // after Run.
    for (const CClickCase& c : cases) {
        m_run.Do([this, &c] {
            const HWND target = c.id ? m_run.Item(c.id) : m_run.Window();
            // The background's corner, left of the first status strip.
            const LPARAM at = c.id ? MAKELPARAM(10, 10) : MAKELPARAM(2, 2);
            PostMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, at);
            // Windows turns the release of the right button into the request for a context menu,
            // so the press alone would open nothing; posting keeps the two in order.
            PostMessageW(target, WM_RBUTTONUP, 0, at);
        });
        if (!c.opens) {
            // That no menu came cannot be waited for, but this step runs after the queue is idle,
            // when both mouse messages have been handled.
            m_run.Do([&c] { EXPECT_EQ(ShownMenu(), nullptr) << c.what; });
            continue;
        }
        m_run.WaitFor([] { return ShownMenu() != nullptr; }, std::string("a menu on ") + c.what);
        m_run.Do([this, &c] {
            // A popup menu is a window of its own, and MN_GETHMENU asks it for the menu it shows.
            const auto menu = reinterpret_cast<HMENU>(SendMessageW(ShownMenu(), MN_GETHMENU, 0, 0));
            // The system menu's last six: the five entries, a separator before the About box.
            const std::vector<std::string> system = EntriesOf(GetSystemMenu(m_run.Window(), FALSE));
            // Without six entries, end() - 6 below would point before the start of the list, so
            // the step stops here.
            ASSERT_GE(system.size(), 6u);
            EXPECT_EQ(EntriesOf(menu), std::vector<std::string>(system.end() - 6, system.end())) << c.what;
            // In the six positions 0 to 5, the separator takes 4, which leaves 0 for the first
            // entry and 5 for the About box.
            EXPECT_EQ(GetMenuItemID(menu, 0), UINT(IDM_TIMECONTROL)) << c.what;
            EXPECT_EQ(GetMenuItemID(menu, 2), UINT(IDM_GAMERECORD)) << c.what;
            EXPECT_EQ(GetMenuItemID(menu, 5), UINT(IDM_ABOUTBOX)) << c.what;
            CMainRun::Key(VK_ESCAPE);
        });
        // The menu must be gone before the next case, or its search would find this one.
        m_run.WaitFor([] { return ShownMenu() == nullptr; }, std::string("the menu on ") + c.what + " closed");
    }
    // The menu key, with the focus on a button, which passes it on.
    m_run.Do([this] {
        SetFocus(m_run.Item(IDC_RESET));
        CMainRun::Key(VK_APPS);
    });
    m_run.WaitFor([] { return ShownMenu() != nullptr; }, "a menu from the menu key");
    m_run.Do([] { CMainRun::Key(VK_ESCAPE); });
    m_run.WaitFor([] { return ShownMenu() == nullptr; }, "the menu from the menu key closed");
    // Its entries do what the system menu's do: the last one opens the About box.
    m_run.Do([this] {
        PostMessageW(m_run.Item(IDC_DISPLAY1), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
        PostMessageW(m_run.Item(IDC_DISPLAY1), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    });
    m_run.WaitFor([] { return ShownMenu() != nullptr; }, "the menu on a face");
    // In a menu with nothing selected, Up goes to the last entry; Enter follows in a step of its
    // own, once the selection has moved.
    m_run.Do([] { CMainRun::Key(VK_UP); });
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    HWND about = nullptr;
    m_run.WaitFor([&about] { return (about = CMainRun::FindWindowByCaption(L"About Zanvik")) != nullptr; },
        "the About box from the face's menu");
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([&about] { return !IsWindow(about); }, "the About box closed");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// The least size is the system's least track size, and a resize below it keeps it.
TEST_F(MainWindowTest, LeastSizeReachesTheSystem)
{
    m_run.Do([this] {
        CRect least;
        // The window is asked through its sizing message and writes the least size into `least`;
        // the width is checked first, as the comparisons below would mean nothing with an empty
        // rectangle.
        m_dlg.SendSizing(WMSZ_BOTTOMRIGHT, &least);
        ASSERT_GT(least.Width(), 0);
        MINMAXINFO info{};
        SendMessageW(m_run.Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, least.Width());
        EXPECT_EQ(info.ptMinTrackSize.y, least.Height());
        // The call resizes the window before it returns, so the result can be measured in the same
        // step.
        SetWindowPos(m_run.Window(), nullptr, 0, 0, 112, 87, SWP_NOMOVE | SWP_NOZORDER);
        CRect window;
        m_dlg.GetWindowRect(&window);
        EXPECT_EQ(window.Width(), least.Width());
        EXPECT_EQ(window.Height(), least.Height());
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Picks six players by keyboard in the Players dialog and checks that the main window shows six
// full clocks afterwards.
TEST_F(MainWindowTest, PlayersDialogSetsUpSixClocks)
{
    m_run.Do([this] { m_run.Click(IDC_PLAYERS); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Set Number of Players")) != nullptr; },
        "the Players dialog");
    m_run.Do([&dialog] {
        EXPECT_EQ(SendMessageW(ControlOf(dialog, 1033), BM_GETCHECK, 0, 0), BST_CHECKED) << "two players";
        // The mnemonic of "&6 - Six" from the focused radio button, then Enter for OK.
        CMainRun::Key('6');
    });
    // Enter is held back until the radio button is checked, so that OK takes the new choice and
    // not the two players set before.
    m_run.WaitFor([&dialog] { return SendMessageW(ControlOf(dialog, 1029), BM_GETCHECK, 0, 0) == BST_CHECKED; }, "six checked");
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] {
        EXPECT_EQ(m_dlg.m_playerCount, 6);
        for (int player = 1; player <= g_maxPlayers; ++player) {
            EXPECT_TRUE(m_run.Visible(ControlsOf(player).clockDisplay)) << player;
            EXPECT_EQ(m_run.Text(ControlsOf(player).clockDisplay), "5:00");
        }
        // The switch pictures, visible in the game for two, must go when there are more players.
        EXPECT_FALSE(m_run.Visible(IDC_SWITCH_LEFT));
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

TEST_F(MainWindowTest, AboutOpensFromTheSystemMenuWhileTheClockRuns)
{
    m_run.Do([this] { m_run.Click(IDC_RUN); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    // Alt+Space opens the window's system menu; Up goes round to its last item, "&About...".
    // (Wine puts an "About Wine" of its own into every system menu, so the letter A is taken twice.)
    m_run.Do([] { CMainRun::Key(VK_SPACE, true); });
    // Each key is a step of its own, run from the menu's loop, so the menu is open before Up and
    // the entry selected before Enter.
    m_run.Do([] { CMainRun::Key(VK_UP); });
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    HWND about = nullptr;
    m_run.WaitFor([&about] { return (about = CMainRun::FindWindowByCaption(L"About Zanvik")) != nullptr; },
        "the About box");
    m_run.Do([this, &about] {
        const std::vector<std::string> texts = CMainRun::TextsOf(about);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Zanvik, Version 2.2"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Press SPACEBAR to start, to resume after a pause or to move to the next clock; N moves on while "
                      "the game runs."),
            texts.end());
        // The clock runs on behind the box.
        m_run.Tick(1, 1s);
    });
    // The tick was posted in the step before and handled since, in the About box's loop. The
    // disabled main window gets no keys or mouse, but its timer messages still arrive, so 5:00 has
    // become 4:59.
    m_run.Do([this] {
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "4:59");
        EXPECT_EQ(m_dlg.m_mode, ModeRunning);
        CMainRun::Key(VK_RETURN);
    });
    m_run.WaitFor([&about] { return !IsWindow(about); }, "the About box closed");
    m_run.Do([this] { EXPECT_TRUE(IsWindowEnabled(m_run.Window())); });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

} // namespace

namespace {

// Goes to full screen and back with F11, comparing sizes with those noted before the first key.
TEST_F(MainWindowTest, F11FillsTheScreenAndTheClocksGrow)
{
    CRect normal;
    LONG normalWidth = 0;
    m_run.Do([this, &normal, &normalWidth] {
        m_dlg.GetWindowRect(&normal);
        CRect display;
        m_dlg.GetDlgItem(IDC_DISPLAY1)->GetWindowRect(&display);
        normalWidth = display.Width();
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return m_dlg.IsFullScreen(); }, "full screen after F11");
    m_run.Do([this, &normalWidth] {
        CRect window;
        m_dlg.GetWindowRect(&window);
        // The size is that of the whole primary screen, not of the work area, so the taskbar's
        // space is included.
        EXPECT_EQ(window.Width(), GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(window.Height(), GetSystemMetrics(SM_CYSCREEN));
        CRect display;
        m_dlg.GetDlgItem(IDC_DISPLAY1)->GetWindowRect(&display);
        EXPECT_GT(display.Width(), normalWidth);
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return !m_dlg.IsFullScreen(); }, "the normal frame after F11 again");
    m_run.Do([this, &normal] {
        CRect window;
        m_dlg.GetWindowRect(&window);
        // The whole rectangle is compared, so the position has to come back as well as the size.
        EXPECT_EQ(window, normal);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

} // namespace
