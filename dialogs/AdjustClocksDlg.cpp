/*
 * Opens one row of fields per player and turns whatever was typed over into a correction. Open
 * records the text each field then shows, and at OK the rows are read back through Changed, which
 * passes on only text that differs from that record. Rows are read in player order, and the first
 * refused field ends the reading with the dialog still open. The kind of overtime count decides
 * whether a row has a third field and which control it is.
 */
#include "dialogs/AdjustClocksDlg.h"

#include "engine/TimeText.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "text/Translation.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* g_caption = Translatable("Adjust Clocks");
// The largest count and the longest time a field takes. The fields take texts of any
// length: what is too long or too large is answered at OK, never cut.
constexpr std::int64_t g_largestCount = 999;
// Comes to 3599999 seconds, or 35999990 tenths, so the cast to 32 bits in ReadRow cannot overflow.
constexpr std::int64_t g_longestSeconds = 999 * 3600 + 59 * 60 + 59;

} // namespace

const CMessageMap<CAdjustClocksDlg> CAdjustClocksDlg::s_messageMap{
    OnCommandEntry(IDOK, BN_CLICKED, &CAdjustClocksDlg::OnOkClicked),
};

CAdjustClocksDlg::CAdjustClocksDlg(const ClocksToAdjust& clocks)
    : CDialog(AdjustClocksDialogTemplate(clocks.players, clocks.overtime))
    , m_clocks(clocks)
{
}

BOOL CAdjustClocksDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The clamp keeps player - 1 within 0 to g_maxPlayers - 1 whatever the count says; a count of
    // 0 still opens row 1. OnOkClicked has the same bounds, so the rows read are the rows opened.
    for (int player = 1; player <= std::clamp(m_clocks.players, 1, g_maxPlayers); ++player) {
        const ClockReading& clock = m_clocks.clocks[static_cast<std::size_t>(player - 1)];
        if (CWnd* label = GetDlgItem(IDC_ADJ_NAME1 + player - 1); label && !clock.name.empty())
            label->SetWindowText(clock.name);
        Open(IDC_ADJ_TIME1 + player - 1, FormatTimeField(clock.time));
        Open(IDC_ADJ_MOVES1 + player - 1, IntToText(clock.moves));
        // Canadian moves are counted only in overtime.
        if (m_clocks.overtime == OvertimeCount::ByoYomiPeriods)
            Open(OvertimeField(player), IntToText(clock.periods));
        else if (m_clocks.overtime == OvertimeCount::CanadianMovesLeft)
            Open(OvertimeField(player), clock.overtime ? IntToText(clock.periods) : "", clock.overtime);
    }
    return TRUE;
}

void CAdjustClocksDlg::Open(int id, const std::string& text, bool enabled)
{
    CWnd* field = GetDlgItem(id);
    if (!field)
        return;
    field->SetWindowText(text);
    field->EnableWindow(enabled);
    // Read back from the control, so that Changed compares two readings of the same field and
    // nothing the control does to the text passes for typing.
    m_opened[id] = field->GetWindowText();
}

void CAdjustClocksDlg::OnOkClicked()
{
    // Filled apart and stored only once every row is accepted: a refusal leaves m_correction as it
    // was, and the next OK starts from an empty correction.
    Correction correction{};
    for (int player = 1; player <= std::clamp(m_clocks.players, 1, g_maxPlayers); ++player) {
        if (!ReadRow(player, correction[static_cast<std::size_t>(player - 1)]))
            return;
    }
    m_correction = correction;
    CDialog::OnOK();
}

bool CAdjustClocksDlg::ReadRow(int player, ClockCorrection& fix)
{
    const int timeId = IDC_ADJ_TIME1 + player - 1;
    if (const std::optional<std::string> typed = Changed(timeId)) {
        const std::optional<std::int64_t> seconds = ParseTimeSeconds(*typed);
        if (!seconds) {
            Refuse(timeId, FillIn(Translate("%s, time left: type H:MM:SS, M:SS or whole minutes."), NameOf(player)));
            return false;
        }
        if (*seconds > g_longestSeconds) {
            Refuse(timeId, FillIn(Translate("%s, time left: at most 999:59:59."), NameOf(player)));
            return false;
        }
        // Whole seconds to tenths: 90 seconds become 900. The result is a multiple of 10, so the
        // test below lets 1 second (10) through and stops 0.
        fix.time = static_cast<std::int32_t>(*seconds * 10);
        // A flag falls by the clock, not by a correction.
        if (*fix.time < 10) {
            Refuse(timeId, FillIn(Translate("%s, time left: at least 0:01."), NameOf(player)));
            return false;
        }
    }
    if (!ReadCount(IDC_ADJ_MOVES1 + player - 1, FillIn(Translate("%s, moves made"), NameOf(player)), 0, fix.moves))
        return false;
    if (m_clocks.overtime == OvertimeCount::None)
        return true;
    // In overtime the period in play counts among those left.
    const bool overtime = m_clocks.clocks[static_cast<std::size_t>(player - 1)].overtime;
    const char* what = m_clocks.overtime == OvertimeCount::ByoYomiPeriods ? Translatable("%s, periods left")
                                                                           : Translatable("%s, moves left");
    // A player in overtime may enter 1 to 999, one not yet there 0 to 999.
    return ReadCount(OvertimeField(player), FillIn(Translate(what), NameOf(player)), overtime ? 1 : 0, fix.periods);
}

bool CAdjustClocksDlg::ReadCount(int id, const std::string& what, std::int32_t least, std::optional<std::int32_t>& value)
{
    const std::optional<std::string> typed = Changed(id);
    if (!typed)
        return true;
    const std::optional<std::int64_t> number = ParseWholeNumber(*typed);
    // The range is checked on the 64-bit number, before the cast, so a huge entry is refused and
    // not wrapped into range.
    if (!number || *number < least || *number > g_largestCount) {
        Refuse(id, FillIn(Translate("%s: a whole number from %d to 999."), {what, IntToText(least)}));
        return false;
    }
    value = static_cast<std::int32_t>(*number);
    return true;
}

std::optional<std::string> CAdjustClocksDlg::Changed(int id) const
{
    const CWnd* field = GetDlgItem(id);
    const auto opened = m_opened.find(id);
    // A field that was never opened, or that Open disabled, such as the Canadian moves before
    // overtime, counts as unchanged.
    if (!field || opened == m_opened.end() || !field->IsWindowEnabled())
        return std::nullopt;
    std::string text = field->GetWindowText();
    if (text == opened->second)
        return std::nullopt;
    return text;
}

void CAdjustClocksDlg::Refuse(int id, const std::string& text)
{
    MessageBox(text, std::string(Translate(g_caption)), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(id));
}

int CAdjustClocksDlg::OvertimeField(int player) const
{
    // The ids run on by player, so player 3 has first + 2. Every count but byo-yomi gets the
    // Canadian ids, so callers rule out None first.
    const int first = m_clocks.overtime == OvertimeCount::ByoYomiPeriods ? IDC_ADJ_PERIODS1 : IDC_ADJ_MOVES_LEFT1;
    return first + player - 1;
}

std::string CAdjustClocksDlg::NameOf(int player) const
{
    const std::string& name = m_clocks.clocks[static_cast<std::size_t>(player - 1)].name;
    return name.empty() ? FillIn(Translate("Player %d"), IntToText(player)) : name;
}
