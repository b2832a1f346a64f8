/*
 * Checks a dialog made from a template against the Win32 window behind it. What is set through the
 * C++ objects is read back with plain Win32 calls, and messages sent to the window are judged by
 * what the dialog object recorded in m_log, m_colourRequests, m_sysCommands or m_sizes. Where
 * earlier steps or the first paint may have filled a list, a test clears it before the step it
 * measures. Tests that need another window style or lifetime make their own CTestDlg instead of
 * using the fixture's.
 */
#include "tests/platform/win32/WindowKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Asks the dialog object rather than the Win32 GetDlgItem, which searches direct children only:
// the radio buttons are children of the group box. A missing control gives null, so a comparison
// fails instead of the test crashing.
HWND Item(const CDialog& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control ? control->GetSafeHwnd() : nullptr;
}

LONG_PTR StyleOf(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

// googletest makes a new fixture for each test, so texts, checks and logs do not carry over. A
// failed assertion in SetUp keeps the test's body from running, which is why the bodies use m_dlg
// without asking whether it was created.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Create()); }
    // Runs while m_dlg still has its window: the member is destroyed with the fixture, after
    // TearDown.
    void TearDown() override { PumpPending(); }

    // Inside the class the plain name would find this member again, so :: picks the helper above.
    HWND Item(int id) const { return ::Item(m_dlg, id); }

    CTestDlg m_dlg;
};

TEST_F(DialogTest, TemplateBecomesTheDialogManagersWindow)
{
    const HWND window = m_dlg.GetSafeHwnd();
    ASSERT_TRUE(window);
    // The class the system itself registers for dialogs, so the dialog manager's keys and messages
    // work on this window.
    EXPECT_EQ(ClassOf(window), L"#32770");
    EXPECT_EQ(TextOf(window), "Test Dialog");

    // The client area is the template's size in the dialog font's units.
    RECT expected{0, 0, 200, 120};
    // Converts in place from dialog units: a horizontal unit is a quarter of the font's base
    // width, a vertical one an eighth of its base height. With a base of 6 x 13 pixels, 200 x 120
    // becomes 300 x 195.
    MapDialogRect(window, &expected);
    CRect client;
    m_dlg.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, expected.right, expected.bottom));

    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    // Finding the name at position 0 is a test for a prefix, so "MS Shell Dlg 2" passes as well.
    EXPECT_EQ(std::wstring(font.lfFaceName).rfind(L"MS Shell Dlg", 0), 0u) << font.lfFaceName;
    const HDC screen = GetDC(nullptr);
    // A negative height asks for the height of the characters, not of their cell. Eight points at
    // 96 dots per inch are 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, so lfHeight is -11.
    EXPECT_EQ(font.lfHeight, -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(nullptr, screen);
}

TEST_F(DialogTest, EachTemplateControlIsARealControlInTemplateOrder)
{
    struct CCase {
        const wchar_t* className;
        const char* text;
        // Just the bits under the mask are compared. A button's type is a number, not a set of
        // flags (BS_GROUPBOX is 7, BS_AUTORADIOBUTTON 9), so it has to be compared under the whole
        // BS_TYPEMASK.
        LONG_PTR styleMask;
        LONG_PTR style;
    };
    // The group box stands where its first radio button did, and holds both.
    const CCase cases[] = {
        {L"Edit", "", ES_UPPERCASE | WS_TABSTOP, ES_UPPERCASE | WS_TABSTOP},
        {L"Button", "&Go", BS_TYPEMASK | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP},
        {L"Button", "&Check", BS_TYPEMASK, BS_AUTOCHECKBOX},
        {L"Button", "Group", BS_TYPEMASK, BS_GROUPBOX},
        {L"Button", "&Alpha", BS_TYPEMASK | WS_GROUP, BS_AUTORADIOBUTTON | WS_GROUP},
        {L"Button", "Bet&a", BS_TYPEMASK | WS_GROUP, BS_AUTORADIOBUTTON},
        {L"Static", "Label", SS_TYPEMASK, SS_CENTER},
        {L"Static", nullptr, SS_TYPEMASK, SS_ICON}, // its text names the icon
        {L"ComboBox", "", CBS_DROPDOWNLIST | CBS_SORT, CBS_DROPDOWNLIST | CBS_SORT},
        {L"Edit", "", ES_AUTOHSCROLL, ES_AUTOHSCROLL},
        {L"Static", "Last", SS_TYPEMASK, SS_LEFT},
    };
    // Runs parallel to cases: index i means the same control in both and in the list of windows.
    // IDC_STATIC stands twice, for the icon and for the last label, so neither can be looked up by
    // id; the icon is reached below as the label's next sibling.
    const std::vector<int> ids{ID_NAME, ID_GO, ID_CHECK, ID_GROUP, ID_ALPHA, ID_BETA, ID_LABEL, IDC_STATIC, ID_LIST, ID_TEXT, IDC_STATIC};
    EXPECT_EQ(m_dlg.GetWindow(GW_CHILD), m_dlg.GetDlgItem(ID_NAME));
    const std::vector<HWND> controls = ControlsOf(m_dlg.GetSafeHwnd());
    // Has to stop the test on a mismatch, as the loop indexes controls by the length of cases.
    ASSERT_EQ(controls.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const HWND child = controls[i];
        EXPECT_EQ(ClassOf(child), cases[i].className);
        if (cases[i].text) {
            EXPECT_EQ(TextOf(child), cases[i].text);
        }
        EXPECT_EQ(StyleOf(child) & cases[i].styleMask, cases[i].style);
        EXPECT_TRUE(StyleOf(child) & WS_CHILD);
        EXPECT_EQ(GetDlgCtrlID(child), ids[i]);
        const bool inGroup = ids[i] == ID_ALPHA || ids[i] == ID_BETA;
        // Just the two radio buttons have the box as parent; the other controls, the box included,
        // are the dialog's own children.
        EXPECT_EQ(GetParent(child), inGroup ? Item(ID_GROUP) : m_dlg.GetSafeHwnd());
    }

    // The icon static shows the executable's icon 128.
    const HWND icon = GetWindow(Item(ID_LABEL), GW_HWNDNEXT);
    EXPECT_TRUE(SendMessageW(icon, STM_GETICON, 0, 0));

    // The control objects have the class of their kind.
    EXPECT_TRUE(dynamic_cast<CButton*>(m_dlg.GetDlgItem(ID_CHECK)));
    // A group box is a window of the Button class, hence a CButton here too.
    EXPECT_TRUE(dynamic_cast<CButton*>(m_dlg.GetDlgItem(ID_GROUP)));
    EXPECT_TRUE(dynamic_cast<CEdit*>(m_dlg.GetDlgItem(ID_NAME)));
    EXPECT_TRUE(dynamic_cast<CStatic*>(m_dlg.GetDlgItem(ID_LABEL)));
    EXPECT_TRUE(dynamic_cast<CComboBox*>(m_dlg.GetDlgItem(ID_LIST)));
    EXPECT_FALSE(dynamic_cast<CButton*>(m_dlg.GetDlgItem(ID_TEXT)));
    EXPECT_EQ(m_dlg.GetDlgItem(4711), nullptr);
}

// The group box is its controls' window: where they stood, the keys of the dialog manager
// reaching them at its place in the order of Tab, their notifications the dialog's.
TEST_F(DialogTest, GroupBoxHoldsTheControlsDrawnInsideIt)
{
    const HWND window = m_dlg.GetSafeHwnd();
    // This style makes the dialog manager look among the box's children when it searches for the
    // next tab stop. Without it Tab would pass the radio buttons by.
    EXPECT_TRUE(GetWindowLongPtrW(Item(ID_GROUP), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    // Every control where its template puts it in the dialog's client area.
    CRect unit(0, 0, 4, 8);
    // Four horizontal and eight vertical units are exactly one base width and one base height, so
    // the mapped corner is the font's base units, ready for the calculation below.
    m_dlg.MapDialogRect(&unit);
    const CBaseUnits units{int(unit.right), int(unit.bottom)};
    for (const CControlTemplate& control : TestTemplate().controls) {
        // IDC_STATIC does not name one control, and a drop-down list's template height includes
        // its opened list, which the closed window's rectangle does not.
        if (control.id == IDC_STATIC || control.kind == ControlKind::ComboBox)
            continue;
        CRect rect;
        m_dlg.GetDlgItem(control.id)->GetWindowRect(&rect);
        // Going by way of the screen gives the controls in the box and those outside it the same
        // origin, whichever window is their parent.
        m_dlg.ScreenToClient(&rect);
        EXPECT_EQ(rect, MapDialogRect(units, control.x, control.y, control.w, control.h)) << control.id;
    }
    // A control moved inside the box is placed in the dialog's client area as the others are.
    CWnd* beta = m_dlg.GetDlgItem(ID_BETA);
    // Position and size, read back as edges: 20 + 60 = 80 and 90 + 16 = 106. If the point were
    // taken relative to the box, the button's parent window, the result would be off by the box's
    // place in the dialog.
    beta->MoveWindow(20, 90, 60, 16);
    CRect moved;
    beta->GetWindowRect(&moved);
    m_dlg.ScreenToClient(&moved);
    EXPECT_EQ(moved, CRect(20, 90, 80, 106));
    EXPECT_EQ(CDialogImpl::WrapperOf(Item(ID_BETA)), beta);

    // Tab goes from tab stop to tab stop: into the box at Alpha, then past Beta to the list, and
    // with TRUE backwards again. The arrow keys go by group, which is how Beta is reached.
    EXPECT_EQ(GetNextDlgTabItem(window, Item(ID_CHECK), FALSE), Item(ID_ALPHA));
    EXPECT_EQ(GetNextDlgTabItem(window, Item(ID_ALPHA), FALSE), Item(ID_LIST));
    EXPECT_EQ(GetNextDlgTabItem(window, Item(ID_LIST), TRUE), Item(ID_ALPHA));
    EXPECT_EQ(GetNextDlgGroupItem(window, Item(ID_ALPHA), FALSE), Item(ID_BETA));

    // A click and a paint of a radio button reach the dialog's rows.
    SendMessageW(Item(ID_BETA), BM_CLICK, 0, 0);
    // A button notifies its parent, here the box. One single entry shows that the box passes the
    // click on, and does so once.
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"beta"}));
    m_dlg.m_colourRequests.clear();
    // RDW_UPDATENOW paints before the call returns, so the request is already recorded when the
    // list is searched.
    RedrawWindow(Item(ID_ALPHA), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_NE(std::find_if(m_dlg.m_colourRequests.begin(), m_dlg.m_colourRequests.end(),
                  [](const std::pair<int, UINT>& request) { return request.first == ID_ALPHA; }),
        m_dlg.m_colourRequests.end());

    // A letter beyond ASCII (which the dialog manager leaves to us) finds a radio in the box.
    SetWindowTextW(Item(ID_ALPHA), L"&\u03A9mega"); // &Ωmega
    // The label has the capital letter and the message the small one, so the match must ignore
    // case beyond ASCII too. The message is addressed to the Go button, which has another
    // mnemonic.
    MSG letter{Item(ID_GO), WM_CHAR, 0x03C9, 0, 0, {}}; // ω
    EXPECT_TRUE(m_dlg.PreTranslateMessage(&letter));
    // IsDlgButtonChecked looks among direct children, so it is given the box and not the dialog.
    // Beta was checked by the click above; its cleared state shows that the selection moved.
    EXPECT_EQ(IsDlgButtonChecked(Item(ID_GROUP), ID_ALPHA), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(Item(ID_GROUP), ID_BETA), BST_UNCHECKED);
}

TEST_F(DialogTest, TextsRoundTripAsUtf8)
{
    CWnd* text = m_dlg.GetDlgItem(ID_TEXT);
    // The chess piece is missing from the Western ANSI code page, where a way through the ANSI
    // calls would lose it.
    const std::string sample = "Grüße, ♞ und ½";
    text->SetWindowText(sample);
    EXPECT_EQ(text->GetWindowText(), sample);
    m_dlg.SetWindowText("Zanvik – READY");
    EXPECT_EQ(TextOf(m_dlg.GetSafeHwnd()), "Zanvik – READY");
    EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik – READY");

    // Every write raises the field's change notification, the same text too.
    m_dlg.m_log.clear();
    text->SetWindowText("5");
    text->SetWindowText("5");
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"text changed", "text changed"}));

    CWnd* name = m_dlg.GetDlgItem(ID_NAME);
    name->SetWindowText("Player One");
    // ES_UPPERCASE works on text the program sets, not just on what is typed.
    EXPECT_EQ(name->GetWindowText(), "PLAYER ONE");
    // An object that never had a window answers with an empty text.
    EXPECT_EQ(CWnd().GetWindowText(), "");
}

TEST_F(DialogTest, ComboBoxKeepsItsListSortedAndStartsWithoutSelection)
{
    auto* list = dynamic_cast<CComboBox*>(m_dlg.GetDlgItem(ID_LIST));
    ASSERT_TRUE(list);
    // The result is the place in the sorted list, not the count: "1" goes before "2" and gets 0 as
    // well, "3" goes last and gets 2. Index 1 is therefore "2" below.
    EXPECT_EQ(list->AddString("2"), 0);
    EXPECT_EQ(list->AddString("1"), 0);
    EXPECT_EQ(list->AddString("3"), 2);
    EXPECT_EQ(list->GetCurSel(), CB_ERR);
    EXPECT_EQ(list->GetWindowText(), "");
    SendMessageW(list->GetSafeHwnd(), CB_SETCURSEL, 1, 0);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetWindowText(), "2");
}

TEST_F(DialogTest, ClicksReachTheirCommandRowsAndToggleTheBoxes)
{
    SendMessageW(Item(ID_GO), BM_CLICK, 0, 0);
    // The same notification without a control's handle: the row is found by id and code alone, so
    // this is the second "go".
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GO, BN_CLICKED), 0);
    // Another notification of the same control has no row.
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_GO, BN_DOUBLECLICKED), 0);
    EXPECT_EQ(m_dlg.m_log, (std::vector<std::string>{"go", "go"}));

    auto* check = dynamic_cast<CButton*>(m_dlg.GetDlgItem(ID_CHECK));
    EXPECT_EQ(check->GetCheck(), BST_UNCHECKED);
    // An automatic check box toggles itself when clicked; no handler has to set it.
    SendMessageW(Item(ID_CHECK), BM_CLICK, 0, 0);
    EXPECT_EQ(check->GetCheck(), BST_CHECKED);
    check->SetCheck(BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(m_dlg.GetSafeHwnd(), ID_CHECK), BST_UNCHECKED);

    // Radio buttons of one group: checking one by the mouse unchecks the other.
    auto* alpha = dynamic_cast<CButton*>(m_dlg.GetDlgItem(ID_ALPHA));
    auto* beta = dynamic_cast<CButton*>(m_dlg.GetDlgItem(ID_BETA));
    // Setting a check by message leaves the other buttons alone. It is the click on an automatic
    // radio button that clears the rest of its group, and that works among siblings, so both must
    // have the same parent.
    alpha->SetCheck(BST_CHECKED);
    SendMessageW(beta->GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(alpha->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(beta->GetCheck(), BST_CHECKED);
}

TEST_F(DialogTest, ColourRequestsAnswerWithTheHandlersBrush)
{
    const HWND window = m_dlg.GetSafeHwnd();
    m_dlg.m_colourRequests.clear(); // those of the first paint
    const HDC dc = GetDC(Item(ID_LABEL));
    // Sent by hand with a device context of the test's own, so that the colours the handler sets
    // in it can be read afterwards.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Item(ID_LABEL))));
    EXPECT_EQ(brush, m_dlg.m_labelBrush.GetSafeHandle());
    EXPECT_EQ(GetTextColor(dc), g_labelText);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    ReleaseDC(Item(ID_LABEL), dc);

    // The controls the handler leaves alone get the system's colours.
    const HDC editDc = GetDC(Item(ID_TEXT));
    const auto standard = reinterpret_cast<HBRUSH>(
        SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(editDc), reinterpret_cast<LPARAM>(Item(ID_TEXT))));
    // The system keeps one shared brush for each of its colours, so comparing handles is enough.
    EXPECT_EQ(standard, GetSysColorBrush(COLOR_WINDOW));
    ReleaseDC(Item(ID_TEXT), editDc);
    // The whole list can be compared because no messages are pumped after the clear, so no paint
    // adds requests of its own.
    EXPECT_EQ(m_dlg.m_colourRequests,
        (std::vector<std::pair<int, UINT>>{{ID_LABEL, CTLCOLOR_STATIC}, {ID_TEXT, CTLCOLOR_EDIT}}));

    // A control asks on its own every time it paints.
    m_dlg.m_colourRequests.clear();
    RedrawWindow(Item(ID_LABEL), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_NE(std::find(m_dlg.m_colourRequests.begin(), m_dlg.m_colourRequests.end(), std::make_pair(ID_LABEL, UINT(CTLCOLOR_STATIC))),
        m_dlg.m_colourRequests.end());
}

TEST(DialogSizeTest, SizingPassesTheHandlerAndSizeCarriesTheClientArea)
{
    CTestDlg dlg(nullptr, WS_THICKFRAME);
    ASSERT_TRUE(dlg.Create());
    const HWND window = dlg.GetSafeHwnd();

    struct CCase {
        UINT edge;
        RECT proposed;
        RECT expected;
    };
    // The expected rectangles are at least 300 wide, and the edge being dragged is the one that
    // gives way. Dragging the left edge keeps the right at 500 and puts the left at 500 - 300 =
    // 200; dragging the right keeps the left at 50 and gives 350. A width of 640 passes unchanged,
    // and so do the heights.
    const CCase cases[] = {
        {WMSZ_LEFT, {400, 10, 500, 200}, {200, 10, 500, 200}},
        {WMSZ_BOTTOMRIGHT, {50, 10, 150, 200}, {50, 10, 350, 200}},
        {WMSZ_RIGHT, {0, 0, 640, 480}, {0, 0, 640, 480}},
    };
    for (const CCase& c : cases) {
        RECT rect = c.proposed;
        // The handler changes the rectangle in place, and TRUE tells the system that it has dealt
        // with the message.
        EXPECT_EQ(SendMessageW(window, WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&rect)), TRUE);
        EXPECT_TRUE(EqualRect(&rect, &c.expected)) << c.edge << ": " << rect.left << "," << rect.right;
    }

    // WM_SIZE arrives before this call returns. 420 x 330 is the outer size; the recorded entry
    // must hold the client area. The last entry is the one to look at, since creation may have
    // recorded sizes too.
    SetWindowPos(window, nullptr, 0, 0, 420, 330, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_FALSE(dlg.m_sizes.empty());
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(dlg.m_sizes.back().first, UINT(SIZE_RESTORED));
    EXPECT_EQ(dlg.m_sizes.back().second, client);
}

// A static the program makes after the template's controls is answered for as they are.
TEST_F(DialogTest, MadeStaticIsOneOfTheDialogsItems)
{
    constexpr int madeId = 1050;
    CStatic made;
    ASSERT_TRUE(made.Create("made", SS_CENTER | WS_VISIBLE, CRect(100, 60, 160, 72), &m_dlg, madeId));
    const CWnd* item = m_dlg.GetDlgItem(madeId);
    ASSERT_TRUE(item);
    // Handles are compared, not pointers, so the dialog may answer with an object other than made.
    EXPECT_EQ(item->GetSafeHwnd(), made.GetSafeHwnd());
    // It stands over the others: the first child, which a resize handler looks for.
    const CWnd* first = m_dlg.GetWindow(GW_CHILD);
    ASSERT_TRUE(first);
    // The system puts a new child window at the bottom of the Z order, so it has to be raised for
    // this to hold.
    EXPECT_EQ(first->GetSafeHwnd(), made.GetSafeHwnd());
    // Its colour request reaches the handler with its own id.
    m_dlg.m_colourRequests.clear();
    const HDC dc = GetDC(made.GetSafeHwnd());
    SendMessageW(m_dlg.GetSafeHwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(made.GetSafeHwnd()));
    ReleaseDC(made.GetSafeHwnd(), dc);
    EXPECT_EQ(m_dlg.m_colourRequests, (std::vector<std::pair<int, UINT>>{{madeId, CTLCOLOR_STATIC}}));
}

TEST_F(DialogTest, SystemMenuIsTheRealOneAndItsCommandsComeAsSysCommands)
{
    CMenu* menu = m_dlg.GetSystemMenu(FALSE);
    ASSERT_TRUE(menu);
    const HMENU handle = menu->GetSafeHmenu();
    EXPECT_EQ(handle, ::GetSystemMenu(m_dlg.GetSafeHwnd(), FALSE));
    // The count before appending is also the index of the first new item, the separator; the text
    // item follows at before + 1.
    const int before = GetMenuItemCount(handle);
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, ID_ABOUT, "&About..."));
    ASSERT_EQ(GetMenuItemCount(handle), before + 2);
    // A separator is asked for by position, having no id of its own to go by.
    EXPECT_EQ(GetMenuState(handle, UINT(before), MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuItemID(handle, before + 1), ID_ABOUT);
    wchar_t text[32] = {};
    GetMenuStringW(handle, ID_ABOUT, text, 32, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&About...");

    // What the menu sends when the item is chosen.
    SendMessageW(m_dlg.GetSafeHwnd(), WM_SYSCOMMAND, ID_ABOUT, 0);
    EXPECT_EQ(m_dlg.m_sysCommands, std::vector<UINT>{ID_ABOUT});

    // The standard commands go on to the standard processing.
    SendMessageW(m_dlg.GetSafeHwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(m_dlg.GetSafeHwnd()));
    SendMessageW(m_dlg.GetSafeHwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(m_dlg.GetSafeHwnd()));

    // TRUE brings back the standard menu and returns null. The changed menu is destroyed by that,
    // so the next line fetches the handle anew instead of using the old one.
    EXPECT_EQ(m_dlg.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(GetMenuItemCount(::GetSystemMenu(m_dlg.GetSafeHwnd(), FALSE)), before);
}

TEST_F(DialogTest, IconsGoToTheWindowInBothSizes)
{
    const HICON icon = LoadIcon(ID_ICON);
    ASSERT_TRUE(icon);
    m_dlg.SetIcon(icon, TRUE);
    m_dlg.SetIcon(icon, FALSE);
    // The window keeps a large and a small icon separately, so each is asked for by itself.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(m_dlg.GetSafeHwnd(), WM_GETICON, ICON_BIG, 0)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(m_dlg.GetSafeHwnd(), WM_GETICON, ICON_SMALL, 0)), icon);
}

TEST(DialogFullScreenTest, FullScreenCoversTheMonitorAndComesBack)
{
    CTestDlg dlg(nullptr, WS_THICKFRAME | WS_VISIBLE);
    ASSERT_TRUE(dlg.Create());
    const HWND window = dlg.GetSafeHwnd();
    CRect normal;
    dlg.GetWindowRect(&normal);
    // Taken with the rectangle before the change, as leaving full screen must bring back both.
    const LONG_PTR style = StyleOf(window);

    dlg.SetFullScreen(true);
    EXPECT_TRUE(dlg.IsFullScreen());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    CRect full;
    dlg.GetWindowRect(&full);
    // The whole monitor, not its work area: the taskbar is covered too.
    EXPECT_EQ(full, CRect(monitor.rcMonitor.left, monitor.rcMonitor.top, monitor.rcMonitor.right, monitor.rcMonitor.bottom));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; the test demands that neither is left.
    EXPECT_FALSE(StyleOf(window) & WS_CAPTION);
    EXPECT_FALSE(StyleOf(window) & WS_THICKFRAME);

    dlg.SetFullScreen(false);
    EXPECT_FALSE(dlg.IsFullScreen());
    CRect back;
    dlg.GetWindowRect(&back);
    EXPECT_EQ(back, normal);
    EXPECT_EQ(StyleOf(window), style);
}

TEST_F(DialogTest, ControlsMoveAndShowAndTheObjectsFollowTheFocus)
{
    CWnd* go = m_dlg.GetDlgItem(ID_GO);
    go->MoveWindow(20, 30, 50, 25);
    CRect rect;
    go->GetWindowRect(&rect);
    m_dlg.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 70, 55));

    EXPECT_TRUE(go->IsWindowEnabled());
    go->EnableWindow(FALSE);
    EXPECT_FALSE(go->IsWindowEnabled());
    go->ShowWindow(SW_HIDE);
    EXPECT_FALSE(go->IsWindowVisible());
    EXPECT_FALSE(IsWindowVisible(go->GetSafeHwnd()));

    CWnd* text = m_dlg.GetDlgItem(ID_TEXT);
    text->SetFocus();
    // The focus is a window handle, and it must lead back to the very object that GetDlgItem
    // returned.
    EXPECT_EQ(CWnd::GetFocus(), text);
}

TEST(DialogLifeTest, DestroyedWindowLeavesHarmlessObjects)
{
    // Declared outside the block so that it outlives the dialog whose control it is bound to.
    CEdit bound;
    HWND window = nullptr;
    {
        CTestDlg dlg;
        // Must be set before Create, during which it runs: the assertion after Create already
        // expects the binding.
        dlg.m_onInit = [&bound](CTestDlg& d) {
            CDataExchange exchange(&d, FALSE);
            DDX_Control(&exchange, ID_NAME, bound);
        };
        ASSERT_TRUE(dlg.Create());
        window = dlg.GetSafeHwnd();
        EXPECT_EQ(bound.GetSafeHwnd(), GetDlgItem(window, ID_NAME));
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(bound.GetSafeHwnd(), nullptr);
    // With its window gone the object holds a null handle; writing must do nothing and reading
    // give an empty text.
    bound.SetWindowText("gone");
    EXPECT_EQ(bound.GetWindowText(), "");
}

} // namespace
