// Every window at every size it is used at, and at the system's dpi: each control that
// can be clicked is the one found at its own centre, inside the client area, over no
// other control; each text has room in its static, each caption in its check box or
// radio button. At 96 dpi each control also stands where the Linux window draws it, in
// dialog units (the table in tests/ui). Then the main window moved to a monitor of
// another dpi and back, and the dialogs opened from it there.
#include "tests/ui/win32/MainRun.h"

#include "res/Catalogs.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/support/DialogRegistry.h"
#include "tests/support/LayoutTable.h"
#include "tests/support/win32/WindowSearch.h"
#include "ui/ClockGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// With ZANVIK_TEST_LANGUAGE=LL every window shows the texts of language LL, chosen before
// the first template is made.
const bool g_languageChosen = [] {
    const char* language = std::getenv("ZANVIK_TEST_LANGUAGE");
    return language && *language && ChooseLanguage({language}) == language;
}();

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
// one inside a group box first, else the mouse passes through the group box to what lies
// below it.
HWND ControlAt(HWND window, POINT point)
{
    HWND found = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE);
    while (found && found != window && IsGroupBox(found)) {
        POINT inside = point;
        MapWindowPoints(window, found, &inside, 1);
        if (const HWND member = ChildWindowFromPointEx(found, inside, CWP_SKIPINVISIBLE); member && member != found)
            return member;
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

// With ZANVIK_TEST_SCREENSHOTS=FOLDER each window checked is saved there as it shows on
// the screen, as STATE-DPIdpi.bmp (a full screen is left out: it is the screen's size).
void SaveScreenshot(HWND window, const std::string& state)
{
    const char* folder = std::getenv("ZANVIK_TEST_SCREENSHOTS");
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (!folder || !*folder || width >= GetSystemMetrics(SM_CXSCREEN))
        return;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // What the window system still has to show of it.
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    std::string name = state;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '_';
    }
    const std::string path = std::string(folder) + "/" + name + "-" + std::to_string(SystemDpi()) + "dpi.bmp";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        const DWORD pixelBytes = DWORD(width) * DWORD(height) * 4;
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof header;
        file.bfSize = file.bfOffBits + pixelBytes;
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&header, sizeof header, 1, out);
        std::fwrite(bits, 1, pixelBytes, out);
        std::fclose(out);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

// The checks on one window as it stands; `state` names it in the messages and, where
// `parity` asks for it, in the layout table.
void CheckLayout(HWND window, const std::string& state, bool parity = true)
{
    RECT client{};
    GetClientRect(window, &client);
    std::vector<HWND> shown;
    for (const HWND child : ControlsOf(window)) {
        if (IsWindowVisible(child))
            shown.push_back(child);
    }
    ASSERT_FALSE(shown.empty()) << state;
    SaveScreenshot(window, state);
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

// The digits of player 1's face, as its font draws "10:00" (the widest time a game of
// minutes shows): their ink lies inside the face and fills at least 60% of the height they
// could have with a margin, 90% of the face's height or 94% of its width in their proportions.
void CheckDigitsFillTheFace(HWND window, const std::string& state)
{
    const HWND face = ControlOf(window, IDC_DISPLAY1);
    RECT box{};
    GetClientRect(face, &box);
    const int width = box.right;
    const int height = box.bottom;
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(face, WM_GETFONT, 0, 0));
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 2 * width, 2 * height);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, 2 * width, 2 * height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, width / 2, height / 2, L"10:00", 5);
    int left = 2 * width, right = -1, top = 2 * height, bottom = -1;
    for (int y = 0; y < 2 * height; ++y) {
        for (int x = 0; x < 2 * width; ++x) {
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ASSERT_GE(right, left) << state << ": no ink";
    const double inkWidth = right - left + 1;
    const double inkHeight = bottom - top + 1;
    const std::string where = state + ": " + std::to_string(width) + " x " + std::to_string(height) + " face, ink " +
        std::to_string(int(inkWidth)) + " x " + std::to_string(int(inkHeight));
    EXPECT_LE(inkHeight, height - 2) << where;
    EXPECT_LE(inkWidth, 0.94 * width) << where;
    const double fitting = std::min(0.9 * height, 0.94 * width * inkHeight / inkWidth);
    EXPECT_GE(inkHeight, 0.6 * fitting) << where;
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
        CheckDigitsFillTheFace(m_run.Window(), name + "-start");
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return m_dlg.IsFullScreen(); }, "full screen after F11");
    m_run.Do([this, name] {
        RECT client{};
        GetClientRect(m_run.Window(), &client);
        EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYSCREEN));
        CheckLayout(m_run.Window(), name + "-full");
        CheckDigitsFillTheFace(m_run.Window(), name + "-full");
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return !m_dlg.IsFullScreen(); }, "the normal frame after F11 again");
    m_run.Do([this, name] {
        // As small as a drag of the frame can make it.
        CRect least;
        m_dlg.SendSizing(WMSZ_BOTTOMRIGHT, &least);
        SetWindowPos(m_run.Window(), nullptr, 0, 0, least.Width(), least.Height(), SWP_NOMOVE | SWP_NOZORDER);
        CheckLayout(m_run.Window(), name + "-least", false);
        CheckDigitsFillTheFace(m_run.Window(), name + "-least");
    });
    for (const SIZE size : {SIZE{1000, 700}, SIZE{900, 650}}) {
        m_run.Do([this, size, name] {
            SetWindowPos(m_run.Window(), nullptr, 0, 0, Scaled(size.cx), Scaled(size.cy), SWP_NOMOVE | SWP_NOZORDER);
            // The Linux window's frame is not Wine's: the same outer size is another client area.
            const std::string state = name + "-" + std::to_string(size.cx) + "x" + std::to_string(size.cy);
            CheckLayout(m_run.Window(), state, false);
            CheckDigitsFillTheFace(m_run.Window(), state);
        });
    }
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Players, MainWindowLayoutTest, ::testing::Range(1, 7));

// What follows the window's dpi: its dialog units, the fonts of its controls, where each
// control stands in dialog units, the window's rectangle.
struct CDpiLook {
    CBaseUnits units;
    std::map<int, LONG> fontHeights; // by control id; 0 the window's own
    std::map<HWND, RECT> pixels;
    std::map<HWND, std::array<double, 4>> dialogUnits;
    RECT window;
    RECT client;
};

LONG FontHeight(HWND window)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

CDpiLook LookOf(const CDialog& dialog)
{
    const HWND window = dialog.GetSafeHwnd();
    CDpiLook look{};
    CRect units(0, 0, 4, 8);
    dialog.MapDialogRect(&units);
    look.units = {int(units.Width()), int(units.Height())};
    look.fontHeights[0] = FontHeight(window);
    GetWindowRect(window, &look.window);
    GetClientRect(window, &look.client);
    for (const HWND child : ControlsOf(window)) {
        if (!IsWindowVisible(child))
            continue;
        const RECT r = RectInClient(window, child);
        look.pixels[child] = r;
        look.dialogUnits[child] = {r.left * 4.0 / look.units.cx, r.top * 8.0 / look.units.cy,
            r.right * 4.0 / look.units.cx, r.bottom * 8.0 / look.units.cy};
        look.fontHeights[GetDlgCtrlID(child)] = FontHeight(child);
    }
    return look;
}

// The rectangle the system suggests to a window moving to a monitor of another dpi: its
// own, scaled about its top left corner.
RECT Suggested(HWND window, UINT from, UINT to)
{
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.left + MulDiv(r.right - r.left, int(to), int(from)),
        r.top + MulDiv(r.bottom - r.top, int(to), int(from))};
}

// The message the system sends a window that has moved to a monitor of that dpi. The
// window takes the rectangle suggested, grown where its client area would be smaller
// than the least its sizing allows at that dpi (its dialog units are not the dpi's ratio).
void SendDpiChange(CDialog& dialog, UINT to, RECT suggested)
{
    const HWND window = dialog.GetSafeHwnd();
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    RECT client{};
    GetWindowRect(window, &now);
    GetClientRect(window, &client);
    CRect least;
    dialog.SendSizing(WMSZ_BOTTOMRIGHT, &least);
    const std::string at = "the window at " + std::to_string(to) + " dpi";
    EXPECT_EQ(now.left, suggested.left) << at;
    EXPECT_EQ(now.top, suggested.top) << at;
    if (now.right - now.left != suggested.right - suggested.left) {
        EXPECT_EQ(client.right, least.Width()) << at << ": grown to the least width, not " << suggested.right - suggested.left;
    }
    if (now.bottom - now.top != suggested.bottom - suggested.top) {
        EXPECT_EQ(client.bottom, least.Height()) << at << ": grown to the least height, not " << suggested.bottom - suggested.top;
    }
}

// A length at one dpi, against the same length at another: as much larger, give or take
// the rounding of each.
void ExpectScaled(double scaled, double original, UINT from, UINT to, double slack, const std::string& what)
{
    EXPECT_NEAR(scaled, original * to / from, slack) << what;
}

// The dpi of the other monitor the window is sent to: half as large again (144 from 96).
// Never a smaller one: Wine draws a check box's square at the system's dpi whatever the
// window's, and at a smaller dpi its caption would have less room than on Windows.
UINT OtherDpi()
{
    return UINT(SystemDpi() * 3 / 2);
}

class MainWindowDpiTest : public CMainRunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MainWindowDpiTest, FontsLayoutAndSizeFollowTheDpiAndComeBack)
{
    const int players = GetParam();
    const std::string name = "main-" + std::to_string(players);
    const UINT from = UINT(SystemDpi());
    const UINT to = OtherDpi();
    CDpiLook before{};
    m_run.Do([this, players, from, to, name, &before] {
        m_dlg.m_playerCount = players;
        m_dlg.m_changed = true;
        m_dlg.ResetGame();
        before = LookOf(m_dlg);
        SendDpiChange(m_dlg, to, Suggested(m_run.Window(), from, to));
        const CDpiLook after = LookOf(m_dlg);
        const std::string at = name + " at " + std::to_string(to) + " dpi";

        // The dialog font is the template's at the new dpi, and the units are its own.
        EXPECT_EQ(after.fontHeights.at(0), -MulDiv(MainDialogTemplate().fontPoints, int(to), 72)) << at;
        // A font's line is not quite its size's ratio larger: give or take a twentieth.
        ExpectScaled(after.units.cx, before.units.cx, from, to, 1.0 + after.units.cx / 20.0, at + ": the width of a unit");
        ExpectScaled(after.units.cy, before.units.cy, from, to, 1.0 + after.units.cy / 20.0, at + ": the height of a unit");
        // The faces' digits, the status words and the fields' text, as much larger.
        for (const auto& [id, height] : before.fontHeights)
            ExpectScaled(after.fontHeights.at(id), height, from, to, 2.0 + std::abs(height) * 0.1,
                at + ": the font of control " + std::to_string(id));
        CheckLayout(m_run.Window(), at + "-suggested", false);

        // At the same client area in dialog units, each control where it was in them, give
        // or take the rounding to whole pixels of each distance it is placed by (a label
        // follows the Time field, which is centred: up to four pixels).
        RECT client{};
        GetClientRect(m_run.Window(), &client);
        const RECT& was = before.client;
        SetWindowPos(m_run.Window(), nullptr, 0, 0,
            after.window.right - after.window.left + MulDiv(was.right, after.units.cx, before.units.cx) - client.right,
            after.window.bottom - after.window.top + MulDiv(was.bottom, after.units.cy, before.units.cy) - client.bottom,
            SWP_NOMOVE | SWP_NOZORDER);
        const CDpiLook same = LookOf(m_dlg);
        ASSERT_EQ(same.dialogUnits.size(), before.dialogUnits.size()) << at;
        for (const auto& [control, units] : before.dialogUnits) {
            const std::array<double, 4>& now = same.dialogUnits.at(control);
            for (std::size_t edge = 0; edge < 4; ++edge) {
                const double slack = 4.0 * (edge % 2 == 0 ? 4.0 / after.units.cx : 8.0 / after.units.cy);
                EXPECT_NEAR(now[edge], units[edge], slack) << at << ": " << Describe(control) << " edge " << edge;
            }
        }
        CheckLayout(m_run.Window(), at + "-start", false);
        SetWindowPos(m_run.Window(), nullptr, after.window.left, after.window.top, after.window.right - after.window.left,
            after.window.bottom - after.window.top, SWP_NOZORDER);
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return m_dlg.IsFullScreen(); }, "full screen after F11");
    m_run.Do([this, name, to] {
        CheckLayout(m_run.Window(), name + "-full at " + std::to_string(to) + " dpi", false);
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return !m_dlg.IsFullScreen(); }, "the normal frame after F11 again");
    m_run.Do([this, from, to, name, &before] {
        // Back on the first monitor, where it was.
        SendDpiChange(m_dlg, from, before.window);
        const CDpiLook back = LookOf(m_dlg);
        // Back where it started, to the pixel: the units are the dialog manager's own again.
        EXPECT_EQ(back.units.cx, before.units.cx);
        EXPECT_EQ(back.units.cy, before.units.cy);
        EXPECT_EQ(back.fontHeights, before.fontHeights);
        for (const auto& [control, r] : before.pixels)
            EXPECT_TRUE(EqualRect(&back.pixels.at(control), &r)) << Describe(control) << " back at " << from << " dpi";
        CheckLayout(m_run.Window(), name + "-start");
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Players, MainWindowDpiTest, ::testing::Values(2, 6));

// Each dialog opened from the window once it is at another dpi opens at that dpi, whole.
TEST_F(MainWindowDpiTest, DialogsOpenAtTheWindowsDpi)
{
    m_run.Do([this] {
        const UINT to = OtherDpi();
        SendDpiChange(m_dlg, to, Suggested(m_run.Window(), UINT(SystemDpi()), to));
        const CBaseUnits units = LookOf(m_dlg).units;
        // Their owner is the active window: this one.
        ASSERT_EQ(GetActiveWindow(), m_run.Window());
        for (const CDialogCase& each : DialogCases()) {
            const std::unique_ptr<CDialog> dialog = each.make(2);
            const std::string at = each.state + " at " + std::to_string(to) + " dpi";
            ASSERT_TRUE(dialog->Create()) << at;
            const CDpiLook look = LookOf(*dialog);
            EXPECT_EQ(look.fontHeights.at(0), -MulDiv(8, int(to), 72)) << at;
            EXPECT_EQ(look.units.cx, units.cx) << at;
            EXPECT_EQ(look.units.cy, units.cy) << at;
            CheckLayout(dialog->GetSafeHwnd(), at, false);
            DestroyWindow(dialog->GetSafeHwnd());
        }
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A full screen stays over its monitor when the dpi changes under it, and the window it
// comes back to is no smaller than the least at the new dpi.
TEST_F(MainWindowDpiTest, FullScreenFollowsTheDpi)
{
    const UINT to = OtherDpi();
    m_run.Do([] { CMainRun::Key(VK_F11); });
    m_run.WaitFor([this] { return m_dlg.IsFullScreen(); }, "full screen after F11");
    m_run.Do([this, to] {
        // What the system suggests for a full screen is the monitor itself.
        RECT monitor{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SendMessageW(m_run.Window(), WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&monitor));
        RECT client{};
        GetClientRect(m_run.Window(), &client);
        EXPECT_EQ(client.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYSCREEN));
        CheckLayout(m_run.Window(), "main-2-full at " + std::to_string(to) + " dpi", false);
        CMainRun::Key(VK_F11);
    });
    m_run.WaitFor([this] { return !m_dlg.IsFullScreen(); }, "the normal frame after F11 again");
    m_run.Do([this, to] {
        RECT client{};
        GetClientRect(m_run.Window(), &client);
        CRect least;
        m_dlg.SendSizing(WMSZ_BOTTOMRIGHT, &least);
        EXPECT_GE(client.right, least.Width());
        EXPECT_GE(client.bottom, least.Height());
        CheckLayout(m_run.Window(), "main-2-start at " + std::to_string(to) + " dpi after full screen", false);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A message box of the window at another dpi, here a flag's, opens at that dpi, whole.
TEST_F(MainWindowDpiTest, MessageBoxesOpenAtTheWindowsDpi)
{
    const UINT to = OtherDpi();
    m_run.Do([this, to] {
        SendDpiChange(m_dlg, to, Suggested(m_run.Window(), UINT(SystemDpi()), to));
        m_run.Click(IDC_RUN);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([this] { m_run.Tick(1, std::chrono::minutes(5)); });
    HWND box = nullptr;
    m_run.WaitFor([&box] { return (box = CMainRun::FindWindowByCaption(L"Player 1 Time Over")) != nullptr; },
        "the flag's message box");
    m_run.Do([&box, to] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        const LONG expected = MulDiv(metrics.lfMessageFont.lfHeight, int(to), SystemDpi());
        for (HWND control = GetWindow(box, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            if (IsWindowVisible(control) && GetWindowTextLengthW(control) > 0) {
                EXPECT_NEAR(FontHeight(control), expected, 1) << Describe(control) << " at " << to << " dpi";
            }
        }
        CheckLayout(box, "the flag's box at " + std::to_string(to) + " dpi", false);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    m_run.WaitFor([&box] { return !IsWindow(box); }, "the box closed");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

TEST(LanguageTest, TheLanguageAskedForIsShown)
{
    const char* language = std::getenv("ZANVIK_TEST_LANGUAGE");
    EXPECT_EQ(g_languageChosen, language && *language);
}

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
    for (const CDialogCase& each : DialogCases()) {
        const std::unique_ptr<CDialog> dialog = each.make(2);
        Check(*dialog, each.state);
    }
}

} // namespace
