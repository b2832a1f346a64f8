#include "dialogs/AdjustClocksDlg.h"

#include "engine/TimeText.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "text/Translation.h"

#include <algorithm>

namespace {

constexpr const char* g_caption = Translatable("Adjust Clocks");
constexpr UINT g_timeDigits = 9;
constexpr UINT g_countDigits = 4;

// A count as typed: digits alone, blanks around allowed; nothing for anything else.
std::optional<std::int32_t> WholeNumber(std::string text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    if (text.empty() || text.size() > g_countDigits || !std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    return std::stoi(text);
}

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
    for (int player = 1; player <= std::clamp(m_clocks.players, 1, g_maxPlayers); ++player) {
        const ClockReading& clock = m_clocks.clocks[static_cast<std::size_t>(player - 1)];
        if (CWnd* label = GetDlgItem(IDC_ADJ_NAME1 + player - 1); label && !clock.name.empty())
            label->SetWindowText(clock.name);
        Open(IDC_ADJ_TIME1 + player - 1, FormatTimeField(clock.time), g_timeDigits);
        Open(IDC_ADJ_MOVES1 + player - 1, IntToText(clock.moves), g_countDigits);
        // Canadian moves are counted only in overtime.
        if (m_clocks.overtime == OvertimeCount::ByoYomiPeriods)
            Open(OvertimeField(player), IntToText(clock.periods), g_countDigits);
        else if (m_clocks.overtime == OvertimeCount::CanadianMovesLeft)
            Open(OvertimeField(player), clock.overtime ? IntToText(clock.periods) : "", g_countDigits, clock.overtime);
    }
    return TRUE;
}

void CAdjustClocksDlg::Open(int id, const std::string& text, UINT limit, bool enabled)
{
    auto* field = dynamic_cast<CEdit*>(GetDlgItem(id));
    if (!field)
        return;
    field->SetLimitText(limit);
    field->SetWindowText(text);
    field->EnableWindow(enabled);
    m_opened[id] = field->GetWindowText();
}

void CAdjustClocksDlg::OnOkClicked()
{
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
        fix.time = ParseTimeText(*typed);
        if (!fix.time) {
            Refuse(timeId, FillIn(Translate("%s, time left: type H:MM:SS, M:SS or whole minutes."), NameOf(player)));
            return false;
        }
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
    return ReadCount(OvertimeField(player), FillIn(Translate(what), NameOf(player)), overtime ? 1 : 0, fix.periods);
}

bool CAdjustClocksDlg::ReadCount(int id, const std::string& what, std::int32_t least, std::optional<std::int32_t>& value)
{
    const std::optional<std::string> typed = Changed(id);
    if (!typed)
        return true;
    value = WholeNumber(*typed);
    if (!value || *value < least) {
        Refuse(id, FillIn(Translate("%s: a whole number, %d or more."), {what, IntToText(least)}));
        return false;
    }
    return true;
}

std::optional<std::string> CAdjustClocksDlg::Changed(int id) const
{
    const CWnd* field = GetDlgItem(id);
    const auto opened = m_opened.find(id);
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
    const int first = m_clocks.overtime == OvertimeCount::ByoYomiPeriods ? IDC_ADJ_PERIODS1 : IDC_ADJ_MOVES_LEFT1;
    return first + player - 1;
}

std::string CAdjustClocksDlg::NameOf(int player) const
{
    const std::string& name = m_clocks.clocks[static_cast<std::size_t>(player - 1)].name;
    return name.empty() ? FillIn(Translate("Player %d"), IntToText(player)) : name;
}
