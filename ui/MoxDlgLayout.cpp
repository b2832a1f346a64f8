#include "ui/MoxDlg.h"

#include "engine/ControlIds.h"
#include "res/Templates.h"
#include "ui/ClockGrid.h"

#include <algorithm>
#include <cstring>

std::array<ControlAnchor, g_anchorCount> g_anchors{};

namespace {

enum class Rule { KeepLeft, KeepRightGap, Centred, FollowTimeField };

struct AnchoredControl {
    int id;
    Rule rule;
};

// The bottom controls, in the order of g_anchors. The labels and the Bronstein box beside
// the Inc field follow the Time field, which has the same width and is centred alike.
constexpr std::array<AnchoredControl, g_anchorCount> g_anchoredControls{{
    {IDC_SWITCH_LEFT, Rule::KeepLeft},
    {IDC_SWITCH_RIGHT, Rule::KeepRightGap},
    {IDC_RESET, Rule::KeepLeft},
    {IDC_RUN, Rule::KeepLeft},
    {IDC_NEXT, Rule::KeepLeft},
    {IDC_MORETIME, Rule::KeepRightGap},
    {IDC_PLAYERS, Rule::KeepRightGap},
    {IDC_SOUND, Rule::KeepRightGap},
    {IDC_TIME, Rule::Centred},
    {IDC_INC, Rule::Centred},
    {IDC_TIME_LABEL, Rule::FollowTimeField},
    {IDC_INC_LABEL, Rule::FollowTimeField},
    {IDC_MINUTES_UNIT, Rule::FollowTimeField},
    {IDC_SECONDS_UNIT, Rule::FollowTimeField},
    {IDC_BRONSTEIN, Rule::FollowTimeField},
}};

// The least window, in the design's pixels.
constexpr int g_minimumWidth = 485;
constexpr int g_minimumHeight = 340;

// A control's outer rectangle in the client coordinates of its dialog.
CRect RectInClient(const CWnd& dialog, const CWnd& control)
{
    CRect rect;
    control.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

// The foot of a face, in small type under the digits.
GridBox NoteBox(const GridBox& display, const CBaseUnits& units)
{
    const int height = std::clamp(display.height / 6, ScaleDown(14, units), ScaleDown(28, units));
    return {display.x, display.y + display.height - height, display.width, height};
}

// A window not shown yet is painted whole when it is.
void FullRepaint(CWnd& window)
{
    if (!window.IsWindowVisible())
        return;
    window.InvalidateRect(nullptr, TRUE);
    window.UpdateWindow();
}

} // namespace

// The controls stand where the template puts them, in a client area the template's size:
// the window itself may have grown to its least size already.
void CMoxDlg::CaptureAnchors()
{
    const CDialogTemplate& dialogTemplate = MainDialogTemplate();
    const CRect client = ::MapDialogRect(BaseUnits(), 0, 0, dialogTemplate.w, dialogTemplate.h);
    for (std::size_t index = 0; index < g_anchorCount; ++index) {
        CWnd* control = GetDlgItem(g_anchoredControls[index].id);
        if (!control)
            continue;
        const CRect r = RectInClient(*this, *control);
        ControlAnchor& anchor = g_anchors[index];
        anchor.width = r.Width();
        anchor.height = r.Height();
        anchor.bottomGap = client.bottom - r.bottom;
        switch (g_anchoredControls[index].rule) {
        case Rule::KeepLeft:
            anchor.horizontal = r.left;
            break;
        case Rule::KeepRightGap:
            anchor.horizontal = client.right - r.right;
            break;
        case Rule::Centred:
            anchor.horizontal = anchor.width / 2;
            break;
        case Rule::FollowTimeField:
            anchor.horizontal = r.left - RectInClient(*this, m_timeEdit).right;
            break;
        }
    }
    FullRepaint(*this);
}

void CMoxDlg::ApplyAnchors()
{
    CRect client;
    GetClientRect(&client);
    for (std::size_t index = 0; index < g_anchorCount; ++index) {
        CWnd* control = GetDlgItem(g_anchoredControls[index].id);
        if (!control)
            continue;
        const ControlAnchor& anchor = g_anchors[index];
        const int y = client.bottom - anchor.bottomGap - anchor.height;
        int x = 0;
        switch (g_anchoredControls[index].rule) {
        case Rule::KeepLeft:
            x = anchor.horizontal;
            break;
        case Rule::KeepRightGap:
            x = client.right - anchor.horizontal - anchor.width;
            break;
        case Rule::Centred:
            x = client.left + (client.right - client.left) / 2 - anchor.horizontal;
            break;
        case Rule::FollowTimeField:
            // The Time field has been moved already: it comes first in the table.
            x = RectInClient(*this, m_timeEdit).right + anchor.horizontal;
            break;
        }
        control->MoveWindow(x, y, anchor.width, anchor.height, FALSE);
    }
    FullRepaint(*this);
}

void CMoxDlg::LayoutClocks()
{
    // Until the window is set up, OnInitDialog lays it out once at its end.
    if (!m_layoutReady || !m_clockDisplays[0].GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const CBaseUnits units = BaseUnits();
    const ClockGrid grid = LayOutClockGrid(client.Width(), client.Height(), m_playerCount, units);
    for (int index = 0; index < grid.placedPlayers; ++index) {
        const auto i = static_cast<std::size_t>(index);
        const ClockCell& cell = grid.cells[i];
        const auto move = [](CWnd& control, const GridBox& box) {
            control.MoveWindow(box.x, box.y, box.width, box.height, TRUE);
        };
        move(m_clockDisplays[i], cell.display);
        move(m_notes[i], NoteBox(cell.display, units));
        move(m_statusLabels[i], cell.status);
        move(m_clockButtons[i], cell.button);
        move(m_nameFields[i], cell.name);
    }
    UpdateFonts();
    FullRepaint(*this);
}

void CMoxDlg::UpdateFonts()
{
    if (!m_clockDisplays[0].GetSafeHwnd())
        return;
    CRect display;
    m_clockDisplays[0].GetWindowRect(&display);
    const CBaseUnits units = BaseUnits();
    // The digits fill the face, the status words grow with their strip, the note with the face.
    const std::array<LONG, 4> sizes{ClockFontHeight(display.Width(), display.Height(), units), ScaleDown(22, units),
        ScaleAcross(11, units), std::clamp<LONG>(display.Height() / 10, ScaleDown(11, units), ScaleDown(24, units))};
    if (sizes == m_fontSizes && m_clockFont.GetSafeHandle())
        return;
    m_fontSizes = sizes;

    LOGFONT logFont{};
    logFont.lfHeight = sizes[0];
    std::strcpy(logFont.lfFaceName, "Arial");
    CFont clockFont;
    clockFont.CreateFontIndirect(&logFont);
    for (CStatic& clockDisplay : m_clockDisplays)
        clockDisplay.SetFont(&clockFont, TRUE);

    logFont.lfHeight = sizes[1];
    logFont.lfWidth = sizes[2];
    logFont.lfWeight = FW_BOLD;
    CFont statusFont;
    statusFont.CreateFontIndirect(&logFont);
    for (CStatic& statusLabel : m_statusLabels)
        statusLabel.SetFont(&statusFont, TRUE);

    logFont.lfHeight = sizes[3];
    logFont.lfWidth = 0;
    logFont.lfWeight = FW_NORMAL;
    CFont noteFont;
    noteFont.CreateFontIndirect(&logFont);
    for (CStatic& note : m_notes)
        note.SetFont(&noteFont, TRUE);

    // The controls now use the new fonts; the old ones are released here.
    m_clockFont = std::move(clockFont);
    m_statusFont = std::move(statusFont);
    m_noteFont = std::move(noteFont);
}

void CMoxDlg::OnSize(UINT, int, int)
{
    Default();
    LayoutClocks();
    // Until OnInitDialog has taken the anchors, the controls stay where the template puts them.
    if (m_layoutReady)
        ApplyAnchors();
}

// The bottom controls stand where the template puts them at the new dpi: their distances
// to the edges are taken again there. Every control has the dialog font now, the faces'
// too, whatever size the fonts last had.
void CMoxDlg::OnDpiChanged(UINT)
{
    m_fontSizes = {};
    CaptureAnchors();
    LayoutClocks();
}

CBaseUnits CMoxDlg::BaseUnits() const
{
    CRect units(0, 0, 4, 8);
    MapDialogRect(&units);
    return {int(units.Width()), int(units.Height())};
}

// The dragged edge stops at the minimum size; the opposite edge stays where it is.
void CMoxDlg::OnSizing(UINT edge, CRect* rect)
{
    Default();
    const CBaseUnits units = BaseUnits();
    const LONG minimumWidth = ScaleAcross(g_minimumWidth, units);
    const LONG minimumHeight = ScaleDown(g_minimumHeight, units);
    if (rect->Width() < minimumWidth) {
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
            rect->left = rect->right - minimumWidth;
        else
            rect->right = rect->left + minimumWidth;
    }
    if (rect->Height() < minimumHeight) {
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
            rect->top = rect->bottom - minimumHeight;
        else
            rect->bottom = rect->top + minimumHeight;
    }
}
