#include "ui/MoxDlg.h"

#include "engine/ControlIds.h"
#include "engine/StatusWords.h"

namespace {

constexpr COLORREF g_white = RGB(255, 255, 255);
constexpr COLORREF g_black = RGB(0, 0, 0);

struct WordColour {
    ClockState state;
    COLORREF colour;
};

constexpr WordColour g_wordColours[] = {
    {Ready, RGB(255, 153, 51)},   // orange
    {Running, RGB(0, 153, 0)},    // green
    {Stopped, RGB(255, 0, 0)},    // red
    {Waiting, RGB(0, 128, 255)},  // blue
};

// Players 1, 3 and 5 have a white face under a dark label; 2, 4 and 6 the reverse.
bool HasWhiteFace(int player)
{
    return player % 2 == 1;
}

} // namespace

void StatusTextColour(CDC* dc, const std::string& text, bool dark)
{
    if (text == FlaggedWord()) {
        dc->SetTextColor(dark ? g_white : g_black);
        return;
    }
    for (const WordColour& word : g_wordColours) {
        if (text == StatusWord(word.state)) {
            dc->SetTextColor(word.colour);
            return;
        }
    }
    // Only the five words ever show; anything else reads in the label's contrast colour.
    dc->SetTextColor(dark ? g_white : g_black);
}

HBRUSH CMoxDlg::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    const HBRUSH defaultBrush = CDialog::OnCtlColor(dc, control, ctlColor);
    if (ctlColor != CTLCOLOR_MSGBOX && ctlColor != CTLCOLOR_EDIT && ctlColor != CTLCOLOR_STATIC)
        return defaultBrush;
    const int id = control->GetDlgCtrlID();
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const auto index = static_cast<std::size_t>(player - 1);
        const bool whiteFace = HasWhiteFace(player);
        if (id == ControlsOf(player).clockDisplay || id == NoteOf(player)) {
            dc->SetTextColor(whiteFace ? g_black : g_white);
            dc->SetBkMode(TRANSPARENT);
            return m_brushes[index];
        }
        if (id == ControlsOf(player).statusLabel) {
            StatusTextColour(dc, control->GetWindowText(), whiteFace);
            dc->SetBkMode(TRANSPARENT);
            // The label stands on the opposite colour of its clock.
            return m_brushes[index ^ 1];
        }
    }
    return defaultBrush;
}
