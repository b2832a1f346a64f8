/*
 * Runs real dialogs and message boxes and checks how their modal loops treat keys, timers, focus
 * and closing. A test fills the CTestDlg hooks first: m_onInit posts messages or starts a timer
 * while the dialog is being set up, and m_onTimer then looks at the live windows from inside the
 * loop and ends it. What the dialog recorded on the way (m_pretranslated, m_timers, m_log,
 * m_sysCommands) is compared after the loop has returned. Since DoModal and MessageBox block, each
 * test has to arrange its own way out before calling them.
 */
#include "tests/platform/win32/WindowKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

constexpr UINT_PTR g_stepTimer = 7;
// Differs from IDOK (1) and IDCANCEL (2), so the result of DoModal alone tells whether the key or
// the timer ended the dialog.
constexpr int g_endedByTimer = 42;

// Posts a key to a control of the running dialog once it is up; the timer ends the dialog
// if the key did not.
struct CKeyCase {
    const char* name;
    UINT message;
    WPARAM key;
    int target;
    // Copied to the dialog's m_consumeEscape. The two Escape rows differ only in this: with true
    // the timer ends the dialog with 42, with false the key ends it with IDCANCEL.
    bool consumeEscape;
    INT_PTR result;
    std::vector<std::string> log;
    bool checked;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type;
// failures then show the row's name instead of its raw bytes.
void PrintTo(const CKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModalKeyTest : public ::testing::TestWithParam<CKeyCase> {};

TEST_P(ModalKeyTest, KeysPassPreTranslateMessageBeforeTheDialogKeys)
{
    const CKeyCase& c = GetParam();
    CTestDlg dlg;
    dlg.m_consumeEscape = c.consumeEscape;
    HWND target = nullptr;
    // The control exists only once the dialog is being set up, so its handle is fetched here and
    // kept outside. By the time it is compared the window is gone, and only the handle's value is
    // used.
    dlg.m_onInit = [&c, &target](CTestDlg& d) {
        target = GetDlgItem(d.GetSafeHwnd(), c.target);
        // Posted rather than sent: a sent message would go straight to the control's window
        // procedure and never pass through the loop under test. The key goes out before the timer
        // is set, as it must be the first message recorded.
        PostMessageW(target, c.message, c.key, 1);
        d.SetTimer(g_stepTimer, 10);
    };
    dlg.m_onTimer = [](CTestDlg& d, UINT_PTR) { d.EndDialog(g_endedByTimer); };
    EXPECT_EQ(dlg.DoModal(), c.result);
    // Stops the test here if nothing was recorded, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(dlg.m_pretranslated.empty());
    const MSG& first = dlg.m_pretranslated.front();
    EXPECT_EQ(first.message, c.message);
    EXPECT_EQ(first.wParam, c.key);
    EXPECT_EQ(first.hwnd, target);
    EXPECT_EQ(dlg.m_log, c.log);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// The three 'g' rows show what decides a letter's meaning. WM_CHAR at a button acts as a mnemonic
// and logs "go", WM_SYSCHAR does so even from an edit, and WM_CHAR at an edit is plain typing.
// None of them ends the dialog, so all three expect 42.
INSTANTIATE_TEST_SUITE_P(Keys, ModalKeyTest,
    ::testing::Values(
        CKeyCase{"EscapeTakenByTheOverride", WM_KEYDOWN, VK_ESCAPE, ID_NAME, true, g_endedByTimer, {}, false},
        CKeyCase{"EscapeIsCancel", WM_KEYDOWN, VK_ESCAPE, ID_NAME, false, IDCANCEL, {}, false},
        CKeyCase{"EnterIsOk", WM_KEYDOWN, VK_RETURN, ID_TEXT, false, IDOK, {}, false},
        CKeyCase{"MnemonicOnAButtonPressesIt", WM_CHAR, 'g', ID_CHECK, false, g_endedByTimer, {"go"}, false},
        CKeyCase{"AltMnemonicFromAnEdit", WM_SYSCHAR, 'g', ID_TEXT, false, g_endedByTimer, {"go"}, false},
        CKeyCase{"LetterTypedIntoAnEdit", WM_CHAR, 'g', ID_TEXT, false, g_endedByTimer, {"text changed"}, false}),
    [](const ::testing::TestParamInfo<CKeyCase>& row) { return std::string(row.param.name); });

TEST(ModalLoopTest, TimersPassPreTranslateMessageThenReachTheMap)
{
    CTestDlg dlg;
    dlg.m_onInit = [](CTestDlg& d) {
        d.SetTimer(3, 10);
        // Set again: one timer, started afresh.
        d.SetTimer(3, 10);
    };
    dlg.m_onTimer = [](CTestDlg& d, UINT_PTR id) {
        // A tick is recorded before this hook runs, so the size is already 2 on the second tick.
        // The first tick sees 1 and lets the loop go on.
        if (id == 3 && d.m_timers.size() == 2) {
            // Stopped before the dialog ends, since a third tick would upset the exact counts
            // checked below.
            d.KillTimer(3);
            d.EndDialog(g_endedByTimer);
        }
    };
    EXPECT_EQ(dlg.DoModal(), g_endedByTimer);
    EXPECT_EQ(dlg.m_timers, (std::vector<UINT_PTR>{3, 3}));
    ASSERT_EQ(dlg.m_pretranslated.size(), 2u);
    EXPECT_EQ(dlg.m_pretranslated[0].message, UINT(WM_TIMER));
    EXPECT_EQ(dlg.m_pretranslated[0].wParam, WPARAM(3));
}

TEST(ModalLoopTest, EndDialogEndsDoModalWithItsResultAndTheOwnerComesBack)
{
    CTestDlg owner(nullptr, WS_VISIBLE);
    ASSERT_TRUE(owner.Create());
    CTestDlg modal(&owner);
    bool ownerWasDisabled = false;
    modal.m_onInit = [](CTestDlg& d) { d.SetTimer(g_stepTimer, 10); };
    modal.m_onTimer = [&](CTestDlg& d, UINT_PTR) {
        // Has to be read while the modal loop runs, because the owner is enabled again once
        // DoModal has returned.
        ownerWasDisabled = !owner.IsWindowEnabled();
        EXPECT_EQ(GetWindow(d.GetSafeHwnd(), GW_OWNER), owner.GetSafeHwnd());
        EXPECT_TRUE(d.IsWindowVisible());
        d.EndDialog(5);
    };
    EXPECT_EQ(modal.DoModal(), 5);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled());

    // Ended during OnInitDialog, it never runs.
    CTestDlg early(&owner);
    early.m_onInit = [](CTestDlg& d) { d.EndDialog(9); };
    EXPECT_EQ(early.DoModal(), 9);
    EXPECT_TRUE(early.m_pretranslated.empty());
}

TEST(ModalLoopTest, CloseFromTheSystemMenuIsCancel)
{
    CTestDlg dlg;
    // No timer backs this up: the posted close command is the only thing that ends DoModal here.
    dlg.m_onInit = [](CTestDlg& d) { PostMessageW(d.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{SC_CLOSE});
}

TEST(ModalLoopTest, InitialFocusIsTheFirstTabStop)
{
    CTestDlg shown;
    shown.m_onInit = [](CTestDlg& d) { d.SetTimer(g_stepTimer, 10); };
    int focusId = 0;
    shown.m_onTimer = [&focusId](CTestDlg& d, UINT_PTR) {
        // 0 stands for no focused window, which then shows up as a plain mismatch with ID_NAME.
        focusId = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
        d.EndDialog(IDOK);
    };
    shown.DoModal();
    EXPECT_EQ(focusId, ID_NAME);
}

TEST(ModalLoopTest, TabMovesTheFocusToTheNextTabStop)
{
    CTestDlg dlg;
    std::vector<int> focus;
    dlg.m_onInit = [](CTestDlg& d) {
        SendMessageW(GetDlgItem(d.GetSafeHwnd(), ID_ALPHA), BM_SETCHECK, BST_CHECKED, 0);
        PostMessageW(GetDlgItem(d.GetSafeHwnd(), ID_NAME), WM_KEYDOWN, VK_TAB, 1);
        d.SetTimer(g_stepTimer, 10);
    };
    // Each tick notes where the last Tab led and posts the next one. The Tab from m_onInit leads
    // to ID_GO on tick one, the next to ID_CHECK on tick two, and the third to ID_ALPHA on tick
    // three, where the size reaches 3 and the dialog ends.
    dlg.m_onTimer = [&focus](CTestDlg& d, UINT_PTR) {
        const HWND now = GetFocus();
        focus.push_back(GetDlgCtrlID(now));
        if (focus.size() < 3)
            PostMessageW(now, WM_KEYDOWN, VK_TAB, 1); // to the focused control, as the keyboard does
        else
            d.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The tab stops in template order.
    EXPECT_EQ(focus, (std::vector<int>{ID_GO, ID_CHECK, ID_ALPHA}));
}

struct CBoxCase {
    const char* name;
    UINT type;
    WORD systemIcon; // the system icon's resource id
};

void PrintTo(const CBoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class MessageBoxTest : public ::testing::TestWithParam<CBoxCase> {};

// Finds the box of the running MessageBox, checks it and presses OK, from a timer.
TEST_P(MessageBoxTest, BoxShowsTextAndIconAndTimersGoOn)
{
    const CBoxCase& c = GetParam();
    CTestDlg dlg(nullptr, WS_VISIBLE);
    ASSERT_TRUE(dlg.Create());
    static HWND s_box;
    static std::string s_text;
    static HICON s_icon;
    static int s_buttons;
    static HWND s_owner;
    // The statics let the hook work without captures, but they outlive a row, so each run clears
    // what the row before it left.
    s_box = nullptr;
    s_owner = nullptr;
    s_text.clear();
    s_icon = nullptr;
    s_buttons = 0;
    dlg.SetTimer(g_stepTimer, 10);
    dlg.m_onTimer = [](CTestDlg& d, UINT_PTR) {
        const HWND box = FindBox(L"Zanvik");
        // Until the box is up and three ticks are recorded, the hook just waits for the next tick.
        // This is what guarantees the count of at least 3 checked at the end.
        if (!box || d.m_timers.size() < 3)
            return;
        // The hook must do its work once: a second pass would count the OK button again and make
        // s_buttons 2.
        d.KillTimer(g_stepTimer);
        s_box = box;
        s_owner = GetWindow(box, GW_OWNER);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (ClassOf(child) == L"Button" && IsWindowVisible(child))
                ++s_buttons;
            // Both the icon and the message are Static controls. The style's type bits pick out
            // the icon, and any other one with text is taken as the message.
            if (ClassOf(child) == L"Static" && (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                s_icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            else if (ClassOf(child) == L"Static" && !TextOf(child).empty())
                s_text = TextOf(child);
        }
        // Acts as a press of OK. Being posted, it is handled only after this hook has returned.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(dlg.MessageBox("PLAYER ONE has been flagged!", "Zanvik", MB_OK | c.type), IDOK);
    ASSERT_TRUE(s_box);
    EXPECT_EQ(s_owner, dlg.GetSafeHwnd());
    EXPECT_EQ(s_text, "PLAYER ONE has been flagged!");
    EXPECT_EQ(s_buttons, 1);
    // System icons are shared, so loading the same one again gives the same handle and the two can
    // be compared directly.
    EXPECT_EQ(s_icon, LoadIconW(nullptr, MAKEINTRESOURCEW(c.systemIcon)));
    // The ticks inside the box's loop passed PreTranslateMessage too.
    EXPECT_GE(std::count_if(dlg.m_pretranslated.begin(), dlg.m_pretranslated.end(),
                  [](const MSG& m) { return m.message == WM_TIMER; }),
        3);
    EXPECT_FALSE(IsWindow(s_box));
}

INSTANTIATE_TEST_SUITE_P(Icons, MessageBoxTest,
    ::testing::Values(CBoxCase{"Information", MB_ICONINFORMATION, 32516},
        CBoxCase{"Warning", MB_ICONWARNING, 32515}, CBoxCase{"Error", MB_ICONERROR, 32513}),
    [](const ::testing::TestParamInfo<CBoxCase>& row) { return std::string(row.param.name); });

TEST(MessageBoxCaptionTest, NoCaptionIsTheSystemsError)
{
    CTestDlg dlg(nullptr, WS_VISIBLE);
    ASSERT_TRUE(dlg.Create());
    static bool s_found;
    s_found = false;
    dlg.SetTimer(g_stepTimer, 10);
    dlg.m_onTimer = [](CTestDlg&, UINT_PTR) {
        // Only a box titled "Error" is answered. Under another title OK would never be posted and
        // MessageBox would not return.
        if (const HWND box = FindBox(L"Error")) {
            s_found = true;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    };
    EXPECT_EQ(dlg.MessageBox("Disaster!"), IDOK);
    EXPECT_TRUE(s_found);
}

} // namespace
