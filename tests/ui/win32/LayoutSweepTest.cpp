// Every window at every size it is used at, and at the system's dpi: each control that
// can be clicked is the one found at its own centre, inside the client area, over no
// other control; each text has room in its static, each caption in its check box or
// radio button. At 96 dpi each control also stands where the Linux window draws it, in
// dialog units (the table in tests/ui).
#include "MainRun.h"

#include "AboutDlg.h"
#include "AdjustClocksDlg.h"
#include "AdjustClocksSample.h"
#include "ClockGrid.h"
#include "LayoutTable.h"
#include "MoretimeDlg.h"
#include "PlayersDlg.h"
#include "ResourceIds.h"
#include "Templates.h"
#include "TimeControlDlg.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int SystemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The layout table is checked where both backends have the same dialog font: at 96 dpi.
const CLayoutTable* ParityTable()
{
    static const CLayoutTable table = [] {
        const char* path = std::getenv("ZANVIK_LAYOUT_TABLE");
        return path ? ReadLayoutTable(path) : CLayoutTable{};
    }();
    return SystemDpi() == 96 && std::getenv("ZANVIK_LAYOUT_TABLE") ? &table : nullptr;
}

RECT RectInClient(HWND window, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsGroupBox(HWND control)
{
    return ClassOf(control) == L"Button" && (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::string Describe(HWND control)
{
    wchar_t text[64] = {};
    GetWindowTextW(control, text, 64);
    std::string name;
    for (const wchar_t* c = text; *c; ++c)
        name += *c < 128 ? char(*c) : '?';
    return "control " + std::to_string(GetDlgCtrlID(control)) + " \"" + name + "\"";
}

// The control a click at that point of the client area reaches: the topmost one there,
// except that the mouse passes through a group box to what lies below it.
HWND ControlAt(HWND window, POINT point)
{
    HWND found = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
    while (found && found != window && IsGroupBox(found)) {
        HWND below = GetWindow(found, GW_HWNDNEXT);
        for (; below; below = GetWindow(below, GW_HWNDNEXT)) {
            const RECT r = RectInClient(window, below);
            if (IsWindowVisible(below) && PtInRect(&r, point))
                break;
        }
        found = below ? below : window;
    }
    return found;
}

// Whether a static's text, in its own font, has room in it: a wider text loses its edge.
// A line centred in its height may have a cell taller than the static, as long as the
// letters themselves, from the top of the capitals down to the baseline, keep a pixel
// clear of its edges.
bool TextFits(HWND control, SIZE* needed)
{
    const int length = GetWindowTextLengthW(control);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(std::size_t(length));
    RECT room{};
    GetClientRect(control, &room);
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    const bool centredLine = (style & SS_CENTERIMAGE) != 0;
    RECT drawn{0, 0, room.right, 0};
    DrawTextW(dc, text.c_str(), length, &drawn,
        DT_CALCRECT | (centredLine ? DT_SINGLELINE : DT_WORDBREAK) | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    *needed = {drawn.right, drawn.bottom};
    if (drawn.right > room.right)
        return false;
    if (!centredLine)
        return drawn.bottom <= room.bottom;
    const LONG cellTop = (room.bottom - metrics.tmHeight) / 2;
    return cellTop + metrics.tmInternalLeading >= 1 && cellTop + metrics.tmAscent <= room.bottom - 1;
}

bool IsCheckOrRadio(HWND control)
{
    if (ClassOf(control) != L"Button")
        return false;
    switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

// How wide a check box or radio button must be to show its caption whole: where the ink
// of its caption ends when a twin of it, wider, draws itself. Past its own width the
// caption is cut off, and nothing else says so.
int CaptionWidth(HWND button)
{
    RECT own{};
    GetClientRect(button, &own);
    const int width = 2 * own.right + 50;
    const int height = own.bottom;
    const int length = GetWindowTextLengthW(button);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(button, text.data(), length + 1);
    const HWND twin = CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Button", text.c_str(),
        WS_CHILD | DWORD(GetWindowLongPtrW(button, GWL_STYLE) & ~WS_VISIBLE), 0, 0, width, height, GetParent(button),
        nullptr, nullptr, nullptr);
    SendMessageW(twin, WM_SETFONT, SendMessageW(button, WM_GETFONT, 0, 0), FALSE);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    SendMessageW(twin, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();

    // Ink: a pixel nearer the text's colour than the face's (the sum of the three channels
    // is the same in a pixel's order as in a COLORREF's).
    const auto brightness = [](DWORD c) { return int(c & 0xff) + int((c >> 8) & 0xff) + int((c >> 16) & 0xff); };
    const int middle = (brightness(GetSysColor(COLOR_BTNTEXT)) + brightness(GetSysColor(COLOR_BTNFACE))) / 2;
    const auto* pixels = static_cast<const DWORD*>(bits);
    int end = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = end; x < width; ++x) {
            if (brightness(pixels[y * width + x]) < middle)
                end = x + 1;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DestroyWindow(twin);
    return end;
}

// The checks on one window as it stands; `state` names it in the messages and, where
// `parity` asks for it, in the layout table.
void CheckLayout(HWND window, const std::string& state, bool parity = true)
{
    RECT client{};
    GetClientRect(window, &client);
    std::vector<HWND> shown;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child))
            shown.push_back(child);
    }
    ASSERT_FALSE(shown.empty()) << state;
    for (HWND control : shown) {
        const RECT r = RectInClient(window, control);
        const std::string what = state + ": " + Describe(control);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << what << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << " outside the client area "
            << client.right << "x" << client.bottom;
        SIZE needed{};
        const bool textStatic = ClassOf(control) == L"Static" && (GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) != SS_ICON;
        EXPECT_TRUE(!textStatic || TextFits(control, &needed))
            << what << ": its text needs " << needed.cx << "x" << needed.cy << ", it has " << r.right - r.left << "x" << r.bottom - r.top;
        if (IsCheckOrRadio(control)) {
            const int captionWidth = CaptionWidth(control);
            EXPECT_LE(captionWidth, r.right - r.left) << what << ": its caption needs " << captionWidth << " px";
        }
        if (IsGroupBox(control) || !IsWindowEnabled(control))
            continue;
        const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        const HWND found = ControlAt(window, centre);
        EXPECT_EQ(found, control) << what << ": its centre " << centre.x << "," << centre.y << " finds "
                                  << (found && found != window ? Describe(found) : "no control");
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (IsGroupBox(shown[i]) || IsGroupBox(shown[j]))
                continue;
            const RECT a = RectInClient(window, shown[i]);
            const RECT b = RectInClient(window, shown[j]);
            RECT overlap{};
            EXPECT_FALSE(IntersectRect(&overlap, &a, &b))
                << state << ": " << Describe(shown[i]) << " overlaps " << Describe(shown[j]) << " by "
                << overlap.right - overlap.left << "x" << overlap.bottom - overlap.top;
        }
    }

    const CLayoutTable* table = ParityTable();
    if (!parity || !table)
        return;
    ASSERT_FALSE(table->empty()) << "no layout table at " << std::getenv("ZANVIK_LAYOUT_TABLE");
    RECT units{0, 0, 4, 8};
    MapDialogRect(window, &units);
    const double unitX = units.right / 4.0;
    const double unitY = units.bottom / 8.0;
    CPlacedControls drawn;
    for (HWND control : shown) {
        const RECT r = RectInClient(window, control);
        const DWORD type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
        const bool box = ClassOf(control) == L"Button" && type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX;
        AddPlaced(drawn, GetDlgCtrlID(control),
            {r.left / unitX, r.top / unitY, r.right / unitX, r.bottom / unitY, box, ClassOf(control) == L"ComboBox"});
    }
    const auto expected = table->find(state);
    ASSERT_NE(expected, table->end()) << "the layout table has no " << state;
    for (const std::string& fault : CompareLayout(state, drawn, expected->second, unitX, unitY))
        ADD_FAILURE() << fault;
}

class MainWindowLayoutTest : public CMainRunFixture, public ::testing::WithParamInterface<int> {
protected:
    // A size of the window at 96 dpi, as large on a screen of another dpi.
    static int Scaled(int pixels) { return MulDiv(pixels, SystemDpi(), 96); }

    void SetUp() override
    {
        if (const char* dpi = std::getenv("ZANVIK_TEST_DPI"); dpi && *dpi) {
            ASSERT_EQ(SystemDpi(), std::atoi(dpi)) << "the session's dpi";
        }
    }
};

TEST_P(MainWindowLayoutTest, EveryControlCanBeReachedAtEverySize)
{
    const int players = GetParam();
    const std::string name = "main-" + std::to_string(players);
    m_run.Do([this, players, name] {
        if (players != 2) {
            m_dlg.m_playerCount = players;
            m_dlg.m_changed = true;
            m_dlg.ResetGame();
        }
        // It opens as the Linux window does: with the least window's 485 x 340 as its
        // client area, in the pixels of the dialog font at this dpi.
        RECT client{};
        GetClientRect(m_run.Window(), &client);
        RECT unitRect{0, 0, 4, 8};
        MapDialogRect(m_run.Window(), &unitRect);
        const CBaseUnits units{int(unitRect.right), int(unitRect.bottom)};
        EXPECT_EQ(client.right, ScaleAcross(485, units));
        EXPECT_EQ(client.bottom, ScaleDown(340, units));
        CheckLayout(m_run.Window(), name + "-start");
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return m_dlg.IsFullScreen(); }, "full screen after F11");
    m_run.Do([this, name] {
        RECT client{};
        GetClientRect(m_run.Window(), &client);
        EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYSCREEN));
        CheckLayout(m_run.Window(), name + "-full");
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return !m_dlg.IsFullScreen(); }, "the normal frame after F11 again");
    m_run.Do([this, name] {
        // As small as a drag of the frame can make it.
        CRect least;
        m_dlg.SendSizing(WMSZ_BOTTOMRIGHT, &least);
        SetWindowPos(m_run.Window(), nullptr, 0, 0, least.Width(), least.Height(), SWP_NOMOVE | SWP_NOZORDER);
        CheckLayout(m_run.Window(), name + "-least", false);
    });
    for (const SIZE size : {SIZE{1000, 700}, SIZE{900, 650}}) {
        m_run.Do([this, size, name] {
            SetWindowPos(m_run.Window(), nullptr, 0, 0, Scaled(size.cx), Scaled(size.cy), SWP_NOMOVE | SWP_NOZORDER);
            // The Linux window's frame is not Wine's: the same outer size is another client area.
            CheckLayout(m_run.Window(), name + "-" + std::to_string(size.cx) + "x" + std::to_string(size.cy), false);
        });
    }
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Players, MainWindowLayoutTest, ::testing::Range(1, 7));

class DialogLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterResources(); }

    // The dialog as it opens, modeless, checked and closed.
    static void Check(CDialog& dialog, const std::string& state)
    {
        ASSERT_TRUE(dialog.Create());
        CheckLayout(dialog.GetSafeHwnd(), state);
        DestroyWindow(dialog.GetSafeHwnd());
    }
};

TEST_F(DialogLayoutTest, EveryDialogAsItOpens)
{
    CMoretimeDlg moretime(2);
    Check(moretime, "moretime");
    CPlayersDlg players(2);
    Check(players, "players");
    CAboutDlg about;
    Check(about, "about");
    CTimeControlDlg timeControl(TimeControlSettings{}, 2);
    Check(timeControl, "timecontrol");
    for (const AdjustClocksLayout& layout : g_adjustClocksLayouts) {
        CAdjustClocksDlg adjust(SampleClocksToAdjust(layout.players, layout.overtime));
        Check(adjust, layout.state);
    }
}

} // namespace
