/*
 * Drives the main window and its Time Control dialog with keys, clicks and messages, and checks
 * captions, clock faces, notes, warning boxes and drawn pixels. A test body first lines up steps
 * with Do and WaitFor; Run at its end makes the window and plays them. What one step finds, such
 * as the dialog's handle, reaches the later ones through locals captured by reference, which live
 * until Run returns. Loop variables are gone by then, so steps made in loops take them by value.
 * WaitFor separates an action from the checks that need its effect.
 */
#include "tests/support/PresetIndex.h"
#include "tests/support/TimeControlEdgeInputs.h"
#include "tests/ui/win32/AccessibleName.h"
#include "tests/ui/win32/MainRun.h"

#include "dialogs/TimeControlDlg.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace std::chrono_literals;

namespace {

// Both helpers read the live window, so they are called inside steps, once Run has made it.
class TimeControlWindowTest : public CMainRunFixture {
protected:
    // A note's text while it shows, else empty.
    std::string Note(int player) const
    {
        // Players count from 1 and the notes from 0, so player 2 reads m_notes[1].
        const CStatic& note = m_dlg.m_notes[static_cast<std::size_t>(player - 1)];
        return IsWindowVisible(note.GetSafeHwnd()) ? note.GetWindowText() : std::string();
    }
    std::vector<std::string> Faces() const
    {
        // One string per player: status, clock and note, joined by spaces, such as "ready 5:00
        // move 1". With a hidden note the joining space stays at the end, so an expected text
        // would need it too.
        std::vector<std::string> faces;
        for (int player = 1; player <= 2; ++player)
            faces.push_back(m_run.Text(ControlsOf(player).statusLabel) + " " +
                m_run.Text(ControlsOf(player).clockDisplay) + " " + Note(player));
        return faces;
    }
};

using FaceTexts = std::vector<std::string>;

std::string WindowText(HWND window)
{
    // Holds 255 characters and the terminator; a longer text is cut there.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    std::string narrow;
    // Each UTF-16 unit becomes one char. ASCII comes through unchanged, which is what a comparison
    // with narrow literals needs.
    for (const wchar_t* c = text; *c; ++c)
        narrow += char(*c);
    return narrow;
}

// The icon of a message box, by the system icon it shows.
HICON BoxIcon(HWND box)
{
    // Only direct children are looked at. The mask leaves just the type bits of a static control's
    // style, so other style flags do not disturb the comparison with SS_ICON.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    }
    // Null never equals a loaded icon, so a box without an icon fails the callers' comparison.
    return nullptr;
}

// A window's pixels in a rectangle of the client of `from`, as 32-bit rows.
std::vector<DWORD> Pixels(HDC from, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC memory = CreateCompatibleDC(from);
    // Made to match `from`, not `memory`: a new memory context holds a monochrome bitmap, and a
    // bitmap made to match that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(from, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, from, rect.left, rect.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // before the rows are read.
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for the rows from the top down, so the first pixel of the vector is
    // the top left one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel fills one DWORD and rows need no padding, so width times height elements
    // hold the whole picture: 10 by 4 pixels take 40.
    std::vector<DWORD> pixels(std::size_t(width) * std::size_t(height));
    GetDIBits(memory, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

// What is drawn on the screen where a control stands, and what the control draws alone.
struct CDrawn {
    std::vector<DWORD> onScreen;
    std::vector<DWORD> alone;
};

// Must run while both windows exist, and gives two pictures of the same size, so that they can be
// compared element by element.
CDrawn Drawn(HWND window, HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    // The two points are the corners of the rectangle, turned from screen coordinates into those
    // of the window's client area, which its device context uses.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    HDC windowDc = GetDC(window);
    // Copies what stands on the screen now; nothing is asked to repaint first, so a control not
    // yet painted shows up as a difference.
    CDrawn drawn{Pixels(windowDc, rect), {}};
    // The control paints itself into a bitmap of its size, with the colours its window gives it.
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, rect.right - rect.left, rect.bottom - rect.top);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Sent, so the drawing is finished when the call returns. The background is asked for as well,
    // since the new bitmap has no defined content of its own.
    SendMessageW(control, WM_PRINTCLIENT, WPARAM(memory), PRF_CLIENT | PRF_ERASEBKGND);
    // The bitmap is still selected here, so Pixels reads it through `memory` and makes its own
    // copy in the same colour format.
    drawn.alone = Pixels(memory, {0, 0, rect.right - rect.left, rect.bottom - rect.top});
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return drawn;
}

TEST_F(TimeControlWindowTest, SystemMenuOffersTheEntriesBeforeAbout)
{
    m_run.Do([this] {
        // FALSE gives the window's own copy of the menu with its added entries; TRUE would reset
        // it to the system's default.
        const HMENU menu = GetSystemMenu(m_run.Window(), FALSE);
        const int count = GetMenuItemCount(menu);
        // The positions below count back from the end, so fewer than seven entries would make them
        // negative. GetMenuState answers a missing position with all bits set, which would pass
        // the separator test, so the step stops here instead.
        ASSERT_GE(count, 7);
        EXPECT_EQ(GetMenuState(menu, UINT(count - 7), MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
        EXPECT_EQ(GetMenuItemID(menu, count - 6), IDM_TIMECONTROL);
        EXPECT_EQ(GetMenuItemID(menu, count - 5), IDM_ADJUSTCLOCKS);
        EXPECT_EQ(GetMenuItemID(menu, count - 4), IDM_GAMERECORD);
        EXPECT_EQ(GetMenuItemID(menu, count - 3), IDM_UNDOSWITCH);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUTBOX);
        for (int player = 1; player <= g_maxPlayers; ++player)
            EXPECT_FALSE(IsWindowVisible(m_dlg.m_notes[static_cast<std::size_t>(player - 1)].GetSafeHwnd()));
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A preset chosen from the keyboard plays a few moves, and F8 takes the last one back.
TEST_F(TimeControlWindowTest, PresetPlaysAndUndoRestoresTheFaces)
{
    // The index also says how many times Down is pressed below; a preset that is not found ends
    // the test before any step is lined up.
    const int preset = PresetIndex("US simple delay G/5 d5");
    ASSERT_GE(preset, 0);
    // Posted, so this step ends at once; a sent message would hold it for as long as the command's
    // handler runs.
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    // The condition also stores the handle, so the steps after it can use `dialog` as soon as the
    // wait is over.
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog] {
        // Home puts the list on entry 0 whatever it showed before, so that n presses of Down end
        // on entry n.
        SetFocus(ControlOf(dialog, IDC_TC_PRESET));
        CMainRun::Key(VK_HOME);
    });
    // Each press is a step of its own; for index 3 this lines up three steps.
    for (int step = 0; step < preset; ++step)
        m_run.Do([] { CMainRun::Key(VK_DOWN); });
    // The mode's radio button shows that the preset has reached the fields, so the delay can be
    // read next.
    m_run.WaitFor([&dialog] { return SendMessageW(ControlOf(dialog, ModeRadioId(TimingMode::SimpleDelay)), BM_GETCHECK, 0, 0) == BST_CHECKED; }, "the preset's mode");
    m_run.Do([&dialog] {
        wchar_t text[8] = {};
        GetWindowTextW(ControlOf(dialog, IDC_TC_SECONDS1), text, 8);
        EXPECT_EQ(std::wstring(text), L"5");
        PostMessageW(ControlOf(dialog, IDOK), BM_CLICK, 0, 0);
    });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] {
        EXPECT_EQ(Faces(), (FaceTexts{"ready 5:00 move 1", "stopped 5:00 move 1"}));
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - READY - US simple delay G/5 d5");
        m_run.Click(IDC_RUN);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    // Six seconds less the delay of 5 leave one to come off the clock: 5:00 becomes 4:59.
    m_run.Do([this] { m_run.Tick(1, 6s); });
    m_run.Do([this] {
        EXPECT_EQ(Faces(), (FaceTexts{"running 4:59 move 1", "waiting 5:00 move 1"}));
        // The focus is put in a name field on purpose: Space must pass the move even there, and
        // the name is compared further down to show that no key was typed into it.
        SetFocus(m_run.Item(IDC_NAME1));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_dlg.m_current == 2; }, "the move passed");
    // Two seconds stay within the delay of 5, so player 2 keeps 5:00 and the note counts 5 - 2 = 3
    // left.
    m_run.Do([this] { m_run.Tick(2, 2s); });
    m_run.Do([this] {
        EXPECT_EQ(Faces(), (FaceTexts{"waiting 4:59 move 2", "running 5:00 move 1   delay 3"}));
        CMainRun::Key(VK_F8);
    });
    m_run.WaitFor([this] { return m_dlg.m_current == 1; }, "the pass taken back");
    m_run.Do([this] {
        // Taking the pass back returns the turn and the move number, and the delay leaves player
        // 2's note. The second player 1 had used stays used: 4:59, not 5:00.
        EXPECT_EQ(Faces(), (FaceTexts{"running 4:59 move 1", "waiting 5:00 move 1"}));
        EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE") << "F8 typed nothing";
        EXPECT_TRUE(g_clocks[1].running);
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - RUNNING - US simple delay G/5 d5");
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Each field reads out its name from the template; a field typed into turns the preset
// list to Custom.
TEST_F(TimeControlWindowTest, FieldsHaveNamesAndEditsMakeTheControlCustom)
{
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog] {
        // COM has to be ready on this thread before names are read through accessibility. Each
        // successful call needs its CoUninitialize; on failure the step ends here without one.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        int named = 0;
        // Runs over the whole range of ids up to the last player's odds seconds; ids without a
        // field name are passed over.
        for (int id = IDC_TC_PRESET; id < IDC_TC_ODDS_SECONDS1 + g_maxPlayers; ++id) {
            const std::string name = TimeControlFieldName(id);
            if (name.empty())
                continue;
            EXPECT_EQ(AccessibleName(ControlOf(dialog, id)), name) << id;
            ++named;
        }
        // Without this count the loop would also pass if no id had a name at all.
        EXPECT_EQ(named, 25); // the preset list and 24 fields
        CoUninitialize();
        HWND list = ControlOf(dialog, IDC_TC_PRESET);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), PresetIndex("Blitz 5+0"));
        SetFocus(ControlOf(dialog, IDC_TC_TIME1));
        CMainRun::Key('7');
    });
    m_run.WaitFor([&dialog] {
        HWND list = ControlOf(dialog, IDC_TC_PRESET);
        // Custom is the last entry of the list: with 12 entries its index would be 11.
        return SendMessageW(list, CB_GETCURSEL, 0, 0) == SendMessageW(list, CB_GETCOUNT, 0, 0) - 1;
    }, "Custom");
    m_run.Do([&dialog] {
        wchar_t text[16] = {};
        GetWindowTextW(ControlOf(dialog, IDC_TC_PRESET), text, 16);
        EXPECT_EQ(std::wstring(text), L"Custom");
        PostMessageW(ControlOf(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Times typed with colons, full odds and the move numbers, all from the keyboard; a time
// that is none is refused with a warning until it is mended.
TEST_F(TimeControlWindowTest, TimesOddsAndMoveNumbersFromTheKeyboard)
{
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog] {
        EXPECT_EQ(WindowText(ControlOf(dialog, IDC_TC_TIME1)), "5:00");
        CMainRun::FocusField(dialog, IDC_TC_TIME1);
        CMainRun::TypeText("1:30:00");
    });
    m_run.Do([&dialog] {
        EXPECT_EQ(WindowText(ControlOf(dialog, IDC_TC_TIME1)), "1:30:00");
        SetFocus(ControlOf(dialog, IDC_TC_ODDS));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([&dialog] { return SendMessageW(ControlOf(dialog, IDC_TC_ODDS), BM_GETCHECK, 0, 0) == BST_CHECKED; }, "the odds on");
    m_run.Do([&dialog] {
        EXPECT_TRUE(IsWindowEnabled(ControlOf(dialog, IDC_TC_ODDS_SECONDS1 + 1)));
        // The offset counts from player 1, so + 2 is the third player's field, which stays
        // disabled in a game of two.
        EXPECT_FALSE(IsWindowEnabled(ControlOf(dialog, IDC_TC_ODDS_SECONDS1 + 2))) << "two players";
        CMainRun::FocusField(dialog, IDC_TC_ODDS1 + 1);
        CMainRun::TypeText("4:00");
    });
    m_run.Do([&dialog] {
        CMainRun::FocusField(dialog, IDC_TC_ODDS_SECONDS1 + 1);
        CMainRun::TypeText("3");
    });
    m_run.Do([&dialog] {
        SetFocus(ControlOf(dialog, IDC_TC_MOVE_NUMBERS));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([&dialog] { return SendMessageW(ControlOf(dialog, IDC_TC_MOVE_NUMBERS), BM_GETCHECK, 0, 0) == BST_CHECKED; },
        "the move numbers asked for");
    m_run.Do([&dialog] {
        CMainRun::FocusField(dialog, IDC_TC_ODDS1);
        // One digit of seconds is neither h:mm:ss, m:ss nor whole minutes, so Enter must bring the
        // warning instead of closing the dialog.
        CMainRun::TypeText("4:5");
    });
    m_run.Do([&dialog] {
        EXPECT_EQ(WindowText(ControlOf(dialog, IDC_TC_ODDS1)), "4:5");
        CMainRun::Key(VK_RETURN);
    });
    HWND box = nullptr;
    m_run.WaitFor([&dialog, &box] {
        // Cleared on every try, so that the handle always comes from the latest look.
        box = nullptr;
        for (HWND found = FindWindowW(L"#32770", L"Time Control"); found; found = GetWindow(found, GW_HWNDNEXT)) {
            // The dialog has the same class and caption as its warning, and the walk goes on
            // through other top-level windows, so the owner decides which one is the box.
            if (found != dialog && GetWindow(found, GW_OWNER) == dialog && IsWindowVisible(found))
                box = found;
        }
        return box != nullptr;
    }, "the warning");
    m_run.Do([&box] {
        const std::vector<std::string> texts = CMainRun::TextsOf(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                      TimeControlFieldName(IDC_TC_ODDS1)
                          + "\n\nType a time as h:mm:ss, m:ss or whole minutes, for example 1:30:00, 4:00 or 90."),
            texts.end());
        EXPECT_EQ(WindowText(box), "Time Control");
        EXPECT_EQ(BoxIcon(box), LoadIconW(nullptr, MAKEINTRESOURCEW(32515))) << "the warning icon";
        CMainRun::Key(VK_RETURN);
    });
    m_run.WaitFor([&box] { return !IsWindow(box); }, "the warning closed");
    // The keys typed next go to the focused control, so they must wait until the dialog has given
    // the focus back.
    m_run.WaitFor([&dialog] { return GetFocus() == ControlOf(dialog, IDC_TC_ODDS1); }, "the focus on the field");
    m_run.Do([&dialog] {
        EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
        // Selects the refused text, so that typing replaces it rather than adding to "4:5".
        SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
        CMainRun::TypeText("5:00");
    });
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] {
        ASSERT_TRUE(m_dlg.m_timeControl);
        // 1:30:00 is 5400 seconds, kept as 54000 tenths.
        EXPECT_EQ(m_dlg.m_timeControl->stages[0].tenths, 54000);
        EXPECT_TRUE((m_dlg.m_timeControl->playerOdds[0] == PlayerOdds{3000, 0}));
        // The time is in tenths and the addition in whole seconds: 4:00 is 240 s, so 2400, beside
        // a plain 3.
        EXPECT_TRUE((m_dlg.m_timeControl->playerOdds[1] == PlayerOdds{2400, 3}));
        EXPECT_TRUE(m_dlg.m_moveNumbersShown);
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - READY - Custom: odds 5 min + 0 s against 4 min + 3 s");
        // With odds on, the faces start from each player's own time and not from the 1:30:00 of
        // the first stage.
        EXPECT_EQ(Faces(), (FaceTexts{"ready 5:00 move 1", "stopped 4:00 move 1"}));
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

namespace {

// The box over the Time Control dialog, once it is there; null before.
HWND BoxOver(HWND dialog)
{
    // FindWindowW only gives the starting point in the stacking order; the windows after it may
    // have any class or caption, so each is judged by its owner and visibility.
    for (HWND found = FindWindowW(L"#32770", L"Time Control"); found; found = GetWindow(found, GW_HWNDNEXT)) {
        if (found != dialog && GetWindow(found, GW_OWNER) == dialog && IsWindowVisible(found))
            return found;
    }
    return nullptr;
}

} // namespace

// The fixture already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class TimeControlEdgeTest : public TimeControlWindowTest, public ::testing::WithParamInterface<TimeControlEdgeInput> {};

// Every text a field cannot take, typed from the keyboard, is refused by the field's name
// in a box over the dialog and kept as typed; the focus goes back to it, and once it is
// mended Enter chooses the control.
TEST_P(TimeControlEdgeTest, WhatAFieldCannotTakeIsRefused)
{
    const TimeControlEdgeInput& edge = GetParam();
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog, &edge] {
        // The mode and the odds are set before any text is typed, and by sent clicks, so both are
        // handled before the step ends.
        SendMessageW(ControlOf(dialog, ModeRadioId(edge.mode)), BM_CLICK, 0, 0);
        if (edge.odds)
            SendMessageW(ControlOf(dialog, IDC_TC_ODDS), BM_CLICK, 0, 0);
    });
    // Fills the other fields this mode starts from, so that the one under test is the only reason
    // for a refusal. That field is skipped, as it gets its own text below.
    for (const TimeControlFieldText& groundwork : TimeControlGroundwork(edge.mode)) {
        if (groundwork.field == edge.field)
            continue;
        // `groundwork` is copied into the step: the list it refers to is gone when Run plays the
        // step.
        m_run.Do([&dialog, groundwork] {
            CMainRun::FocusField(dialog, groundwork.field);
            CMainRun::TypeText(groundwork.text);
        });
    }
    m_run.Do([&dialog, &edge] {
        CMainRun::FocusField(dialog, edge.field);
        CMainRun::TypeText(edge.input);
    });
    m_run.Do([&dialog, &edge] {
        EXPECT_EQ(WindowText(ControlOf(dialog, edge.field)), edge.input) << "the text as typed";
        CMainRun::Key(VK_RETURN);
    });
    HWND box = nullptr;
    m_run.WaitFor([&dialog, &box] { return (box = BoxOver(dialog)) != nullptr; }, "the box");
    m_run.Do([&dialog, &box, &edge] {
        const std::vector<std::string> texts = CMainRun::TextsOf(box);
        const std::string said = TimeControlFieldName(edge.field) + "\n\n" + edge.problem;
        EXPECT_NE(std::find(texts.begin(), texts.end(), said), texts.end()) << said;
        EXPECT_EQ(WindowText(box), "Time Control");
        EXPECT_EQ(BoxIcon(box), LoadIconW(nullptr, MAKEINTRESOURCEW(32515))) << "the warning icon";
        // Over its dialog: the box's middle is within the dialog.
        RECT boxRect{};
        RECT dialogRect{};
        GetWindowRect(box, &boxRect);
        GetWindowRect(dialog, &dialogRect);
        // For a box from 300 to 500 across, the middle is 400. Only this point has to lie in the
        // dialog, so a box wider than the dialog passes too.
        const POINT middle{(boxRect.left + boxRect.right) / 2, (boxRect.top + boxRect.bottom) / 2};
        EXPECT_TRUE(PtInRect(&dialogRect, middle));
        CMainRun::Key(VK_RETURN);
    });
    m_run.WaitFor([&box] { return !IsWindow(box); }, "the box closed");
    m_run.WaitFor([&dialog, &edge] { return GetFocus() == ControlOf(dialog, edge.field); }, "the focus on the field");
    m_run.Do([&dialog, &edge] {
        EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
        // Checked before the text is selected and replaced, since the refusal must not have
        // changed what was typed.
        EXPECT_EQ(WindowText(ControlOf(dialog, edge.field)), edge.input) << "the text kept";
        SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
        CMainRun::TypeText(edge.mended);
    });
    m_run.Do([] { CMainRun::Key(VK_RETURN); });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this, &edge] {
        // Ends the step if no control was chosen, before the pointer is followed.
        ASSERT_TRUE(m_dlg.m_timeControl);
        EXPECT_EQ(m_dlg.m_timeControl->mode, edge.mode);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(EdgeInputs, TimeControlEdgeTest, ::testing::ValuesIn(TimeControlEdgeInputs()),
    [](const auto& row) {
        std::string name = row.param.name;
        // gtest takes only letters, digits and underscores in these names, and they must differ:
        // "a:b" and "a.b" would both become "a_b". The cast is needed because isalnum is undefined
        // for negative char values.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// The notes a chosen control brings stand over the faces, drawn, while the game is still
// ready: the faces repainted where the dialog was leave them alone.
TEST_F(TimeControlWindowTest, NotesAreDrawnOverTheFacesAfterTheDialog)
{
    const int preset = PresetIndex("Blitz 3+2");
    ASSERT_GE(preset, 0);
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog] {
        SetFocus(ControlOf(dialog, IDC_TC_PRESET));
        CMainRun::Key(VK_HOME);
    });
    for (int step = 0; step < preset; ++step)
        m_run.Do([] { CMainRun::Key(VK_DOWN); });
    // Waits for the exact index, so OK is not pressed while Down keys are still being handled.
    m_run.WaitFor([&dialog, preset] { return SendMessageW(ControlOf(dialog, IDC_TC_PRESET), CB_GETCURSEL, 0, 0) == preset; },
        "the preset chosen");
    m_run.Do([&dialog] { PostMessageW(ControlOf(dialog, IDOK), BM_CLICK, 0, 0); });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] { EXPECT_EQ(Faces(), (FaceTexts{"ready 3:00 move 1", "stopped 3:00 move 1"})); });
    // The window is made by Run: each step finds the note afresh.
    const auto noteOf = [this](int player) { return m_dlg.m_notes[static_cast<std::size_t>(player - 1)].GetSafeHwnd(); };
    for (int player = 1; player <= 2; ++player) {
        m_run.Do([this, noteOf, player] {
            const HWND note = noteOf(player);
            RECT rect;
            GetWindowRect(note, &rect);
            POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            // ChildWindowFromPointEx takes client coordinates, while GetWindowRect gave screen
            // ones.
            ScreenToClient(m_run.Window(), &centre);
            EXPECT_EQ(ChildWindowFromPointEx(m_run.Window(), centre, CWP_SKIPINVISIBLE), note)
                << "player " << player << "'s note is not on top at its centre";
            const CDrawn drawn = Drawn(m_run.Window(), note);
            // front() below needs at least one pixel.
            ASSERT_FALSE(drawn.alone.empty());
            // If every pixel equals the first, the note is one flat colour; a single different
            // pixel is enough to show that something is drawn on the background.
            EXPECT_NE(std::count(drawn.alone.begin(), drawn.alone.end(), drawn.alone.front()),
                std::ptrdiff_t(drawn.alone.size())) << "player " << player << "'s note draws no text";
        });
        // Once the window has painted what the dialog uncovered, the note's place shows the note.
        m_run.WaitFor([this, noteOf, player] {
            // Both pictures are taken anew on each try. Drawing the note alone goes to a bitmap,
            // so the waiting itself does not put the note on the screen.
            const CDrawn drawn = Drawn(m_run.Window(), noteOf(player));
            return drawn.onScreen == drawn.alone;
        }, "player " + std::to_string(player) + "'s note drawn at its place");
    }
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

} // namespace
