/*
 * Fills the time control dialog from settings, reads it back and keeps the preset list in step
 * with the fields. Fill writes settings into the controls and Read builds settings from them; a
 * change by the user leads to ShowPreset, which reads the fields and selects the preset equal to
 * them, or Custom. Whether a field is enabled matters to Read, which accepts what a disabled field
 * holds without complaint, so EnableFields has to run before the fields are read. OK stores the
 * result in m_settings once Read finds nothing to refuse.
 */
#include "dialogs/TimeControlDlg.h"

#include "engine/ClockTable.h"
#include "engine/TimeText.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "text/Translation.h"

#include <algorithm>
#include <span>

namespace {

// The radio buttons of the modes, one a row of TimingModes().
std::span<const int> ModeRadioIds()
{
    // Built on the first call and kept, so the returned span stays valid. The ids follow the order
    // of TimingModes(), so one index serves for the button and its row.
    static const std::vector<int> ids = [] {
        std::vector<int> made;
        for (const TimingModeRow& mode : TimingModes())
            made.push_back(ModeRadioId(mode.mode));
        return made;
    }();
    return ids;
}

// The fields of each stage; the last stage has no moves.
struct StageFields {
    // An id of 0 means that the stage has no such field; Fill, Read and EnableFields test for it.
    int moves;
    int time;
    int seconds;
};
constexpr std::array<StageFields, g_maxStages> g_stageFields{{
    {IDC_TC_MOVES1, IDC_TC_TIME1, IDC_TC_SECONDS1},
    {IDC_TC_MOVES2, IDC_TC_TIME2, IDC_TC_SECONDS2},
    {0, IDC_TC_TIME3, IDC_TC_SECONDS3},
}};

// The count and the time of each kind of overtime.
struct OvertimeFields {
    // Points to the flag in a mode's row that says whether the mode uses this pair of fields, so
    // one loop can handle both kinds of overtime.
    bool TimingModeRow::*used;
    int count;
    int time;
};
constexpr std::array<OvertimeFields, 2> g_overtimeFields{{
    {&TimingModeRow::periods, IDC_TC_PERIODS, IDC_TC_PERIOD_TIME},
    {&TimingModeRow::periodMoves, IDC_TC_CANADIAN_MOVES, IDC_TC_CANADIAN_TIME},
}};

// Relies on the ids of the players' fields being consecutive: player 3 has IDC_TC_ODDS1 + 2.
constexpr int OddsTimeField(int player)
{
    return IDC_TC_ODDS1 + player - 1;
}

constexpr int OddsSecondsField(int player)
{
    return IDC_TC_ODDS_SECONDS1 + player - 1;
}

// One of the odds fields of each player, player 1 first.
constexpr std::array<int, g_maxPlayers> OddsFields(int (*field)(int player))
{
    std::array<int, g_maxPlayers> ids{};
    for (int player = 1; player <= g_maxPlayers; ++player)
        ids[static_cast<std::size_t>(player - 1)] = field(player);
    return ids;
}
// Worked out at compile time as plain lists, so one message map entry can cover the same field of
// all players.
constexpr std::array<int, g_maxPlayers> g_oddsTimeFields = OddsFields(OddsTimeField);
constexpr std::array<int, g_maxPlayers> g_oddsSecondsFields = OddsFields(OddsSecondsField);

// The largest count and the longest time a field takes. The fields themselves take texts
// of any length: what is too long or too large is answered at OK, never cut.
constexpr std::int64_t g_largestCount = 999;
// 999:59:59 is 3,599,999 seconds. Times ten it is 35,999,990 tenths, which fits the 32-bit times
// of the settings.
constexpr std::int64_t g_longestSeconds = 999 * 3600 + 59 * 60 + 59;

// The list's last entry, for fields that describe no preset.
constexpr const char* g_custom = Translatable("Custom");

} // namespace

// A text field without an EN_CHANGE entry here would leave the preset list out of step when it is
// edited. The odds box shares the modes' handler because it too decides which fields are enabled.
// The move number box has no entry, as it is not part of the settings compared with a preset.
const CMessageMap<CTimeControlDlg> CTimeControlDlg::s_messageMap{
    OnCommandEntry(IDOK, BN_CLICKED, &CTimeControlDlg::OnOkClicked),
    OnCommandEntry(IDC_TC_PRESET, CBN_SELCHANGE, &CTimeControlDlg::OnPresetChosen),
    OnCommandEntry(ModeRadioIds(), BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_ODDS, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_PERIODS, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_PERIOD_TIME, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_CANADIAN_MOVES, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_CANADIAN_TIME, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_MOVES1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_TIME1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_SECONDS1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_MOVES2, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_TIME2, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_SECONDS2, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_TIME3, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_SECONDS3, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(g_oddsTimeFields, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(g_oddsSecondsFields, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
};

// The radio buttons are sized here because DoDataExchange attaches one control to each element, by
// its index in ModeRadioIds().
CTimeControlDlg::CTimeControlDlg(const TimeControlSettings& settings, std::int32_t players)
    : CDialog(TimeControlDialogTemplate())
    , m_settings(settings)
    , m_players(players)
    , m_modeRadios(TimingModes().size())
{
}

void CTimeControlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TC_PRESET, m_presetList);
    for (std::size_t index = 0; index < m_modeRadios.size(); ++index)
        DDX_Control(pDX, ModeRadioIds()[index], m_modeRadios[index]);
    DDX_Control(pDX, IDC_TC_ODDS, m_oddsCheck);
    DDX_Control(pDX, IDC_TC_MOVE_NUMBERS, m_moveNumbersCheck);
}

BOOL CTimeControlDlg::OnInitDialog()
{
    // Comes first: the list and the check boxes must be attached to their controls before the
    // lines below use them.
    CDialog::OnInitDialog();
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    // Entries are added in the order of the presets with Custom last. OnPresetChosen and
    // ShowPreset use a list position as the preset's index, so the list must not be sorted.
    for (const TimeControlPreset& preset : presets)
        m_presetList.AddString(std::string(Translate(preset.name)));
    m_presetList.AddString(std::string(Translate(g_custom)));
    m_moveNumbersCheck.SetCheck(m_moveNumbers ? BST_CHECKED : BST_UNCHECKED);
    // Comes after the list is complete, because Fill ends by selecting an entry in it.
    Fill(m_settings);
    return TRUE;
}

void CTimeControlDlg::OnPresetChosen()
{
    // Negative when nothing is selected, and equal to the number of presets for Custom.
    const int chosen = m_presetList.GetCurSel();
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    // Custom leaves the fields as they are.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < presets.size())
        Fill(presets[static_cast<std::size_t>(chosen)].settings);
}

void CTimeControlDlg::OnModeClicked()
{
    // The fields are enabled first, because ShowPreset reads them and a disabled field is judged
    // differently.
    EnableFields();
    ShowPreset();
}

void CTimeControlDlg::OnFieldEdited()
{
    // Setting a field's text raises EN_CHANGE as typing does; while Fill is at work those messages
    // are ignored.
    if (!m_filling)
        ShowPreset();
}

void CTimeControlDlg::ShowPreset()
{
    // What is refused is dropped here: while the user is still typing, a field that cannot be read
    // just means Custom.
    CRefusal refusal;
    const std::optional<TimeControlSettings> shown = Read(refusal);
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    // If nothing matches, `found` is the end, whose distance from the start is the position of
    // Custom. Selecting an entry from code sends no CBN_SELCHANGE, so this does not lead back into
    // OnPresetChosen.
    const auto found = std::find_if(presets.begin(), presets.end(),
        [&shown](const TimeControlPreset& preset) { return shown && preset.settings == *shown; });
    // Custom is the entry after the presets.
    m_presetList.SetCurSel(static_cast<int>(found - presets.begin()));
}

// Returning before CDialog::OnOK keeps the dialog open, with m_settings and m_moveNumbers
// untouched.
void CTimeControlDlg::OnOkClicked()
{
    CRefusal refusal;
    const std::optional<TimeControlSettings> chosen = Read(refusal);
    if (!chosen) {
        // The field's name first, as a screen reader calls it, then what it cannot take.
        const std::string name = TimeControlFieldName(refusal.field);
        MessageBox(std::string(Translate(name)) + "\n\n" + refusal.problem,
            std::string(Translate("Time Control")), MB_OK | MB_ICONWARNING);
        // Puts the focus on the refused field, so the user can mend it at once.
        GotoDlgCtrl(GetDlgItem(refusal.field));
        return;
    }
    m_settings = *chosen;
    m_moveNumbers = m_moveNumbersCheck.GetCheck() == BST_CHECKED;
    CDialog::OnOK();
}

// Writes the fields the mode does not use as well, so that nothing from an earlier choice remains
// in them.
void CTimeControlDlg::Fill(const TimeControlSettings& settings)
{
    // The fields pass through other controls on the way: the list follows only the whole.
    m_filling = true;
    for (std::size_t index = 0; index < m_modeRadios.size(); ++index)
        m_modeRadios[index].SetCheck(TimingModes()[index].mode == settings.mode ? BST_CHECKED : BST_UNCHECKED);
    for (std::size_t stage = 0; stage < g_maxStages; ++stage) {
        const StageFields& fields = g_stageFields[stage];
        if (fields.moves != 0)
            SetField(fields.moves, IntToText(settings.stages[stage].moves));
        SetField(fields.time, FormatTimeField(settings.stages[stage].tenths));
        SetField(fields.seconds, IntToText(settings.stages[stage].seconds));
    }
    // The settings hold a single overtime count and time for two pairs of fields. The pair the
    // mode uses shows them, and the other shows zero.
    const TimingModeRow& use = RowOf(settings.mode);
    for (const OvertimeFields& fields : g_overtimeFields) {
        const bool used = use.*fields.used;
        SetField(fields.count, IntToText(used ? settings.overtimeCount : 0));
        SetField(fields.time, FormatTimeField(used ? settings.overtimeTenths : 0));
    }
    m_oddsCheck.SetCheck(settings.odds ? BST_CHECKED : BST_UNCHECKED);
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerOdds start = StartOf(settings, player);
        SetField(OddsTimeField(player), FormatTimeField(start.tenths));
        SetField(OddsSecondsField(player), IntToText(start.seconds));
    }
    // Cleared before the closing steps: the fields are whole again, and later edits have to reach
    // ShowPreset.
    m_filling = false;
    EnableFields();
    ShowPreset();
}

// Reads on after a refusal with 0 in place of the value, and returns the settings when there was
// none. The first refusal in reading order is the one reported.
std::optional<TimeControlSettings> CTimeControlDlg::Read(CRefusal& refusal) const
{
    const auto refuse = [&refusal](int id, std::string problem) {
        if (refusal.field == 0)
            refusal = {id, std::move(problem)};
    };
    // A time: `least` tenths at least, with what to say below it.
    const auto time = [&](int id, std::int32_t least = 0, const char* belowLeast = nullptr) {
        const CTimeReading read = TimeField(id);
        // An unreadable text comes before the lower limit, so the user is told about the text
        // itself. The limit is not applied to a disabled field.
        if (read.problem)
            refuse(id, std::string(Translate(read.problem)));
        else if (read.enabled && read.tenths < least)
            refuse(id, std::string(Translate(belowLeast)));
        return read.tenths;
    };
    const auto count = [&](int id, std::int32_t least = 0) {
        const std::optional<std::int32_t> value = CountField(id, least);
        if (!value)
            refuse(id, FillIn(Translate("Type a whole number from %d to 999."), IntToText(least)));
        return value.value_or(0);
    };
    // Emptied first, because refuse() keeps whatever is already there.
    refusal = {};
    TimeControlSettings settings;
    settings.mode = CheckedMode();
    const TimingModeRow& use = RowOf(settings.mode);
    settings.odds = m_oddsCheck.GetCheck() == BST_CHECKED;
    // A clock starts with time, but in the modes whose overtime a game can start in.
    const bool overtime = use.periods || use.periodMoves;
    // Ten tenths are the 0:01 named in the message.
    const std::int32_t leastStart = overtime ? 0 : 10;
    const char* const noStart = Translatable("A clock starts with at least 0:01.");
    for (std::size_t stage = 0; stage < g_maxStages; ++stage) {
        const StageFields& fields = g_stageFields[stage];
        // With odds each player starts with a time of their own, so the limit moves from the first
        // stage to the odds fields below.
        const bool start = stage == 0 && !settings.odds;
        // A braced list is evaluated from left to right, so of several bad fields in a stage the
        // moves are reported before the time, and the time before the seconds.
        settings.stages[stage] = {fields.moves != 0 ? count(fields.moves) : 0,
            time(fields.time, start ? leastStart : 0, noStart), count(fields.seconds)};
    }
    for (const OvertimeFields& fields : g_overtimeFields) {
        // Just the pair the mode uses is read, so a leftover in the other cannot end up in the
        // settings.
        if (use.*fields.used) {
            settings.overtimeCount = count(fields.count, 1);
            settings.overtimeTenths = time(fields.time, 10, Translatable("A period lasts at least 0:01."));
        }
    }
    // Stages follow only a stage with moves, in the modes that have them.
    if (!use.stages) {
        settings.stages = {TimeStage{0, settings.stages[0].tenths, 0}, TimeStage{}, TimeStage{}};
    } else if (settings.stages[0].moves <= 0) {
        settings.stages[1] = {};
        settings.stages[2] = {};
    } else if (settings.stages[1].moves <= 0) {
        settings.stages[2] = {};
    }
    if (settings.odds) {
        // Goes through all players, also those not taking part. Their fields are disabled, so they
        // are stored as shown and cannot block OK.
        for (int player = 1; player <= g_maxPlayers; ++player) {
            settings.playerOdds[static_cast<std::size_t>(player - 1)] = {
                time(OddsTimeField(player), leastStart, noStart), use.stages ? count(OddsSecondsField(player)) : 0};
        }
    }
    if (refusal.field != 0)
        return std::nullopt;
    return settings;
}

// Falls back to Increment when no button is checked, so callers can look up a row in any case.
TimingMode CTimeControlDlg::CheckedMode() const
{
    for (std::size_t index = 0; index < m_modeRadios.size(); ++index) {
        if (m_modeRadios[index].GetCheck() == BST_CHECKED)
            return TimingModes()[index].mode;
    }
    return TimingMode::Increment;
}

// IDC_TC_TIME1 is not switched here, since Read takes the first time in each mode. That is why the
// first stage is handled apart and the loop starts at 1.
void CTimeControlDlg::EnableFields()
{
    const TimingModeRow& use = RowOf(CheckedMode());
    const auto enable = [this](int id, bool enabled) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enabled);
    };
    for (const OvertimeFields& fields : g_overtimeFields) {
        enable(fields.count, use.*fields.used);
        enable(fields.time, use.*fields.used);
    }
    enable(IDC_TC_MOVES1, use.stages);
    enable(IDC_TC_SECONDS1, use.stages);
    for (std::size_t stage = 1; stage < g_maxStages; ++stage) {
        const StageFields& fields = g_stageFields[stage];
        if (fields.moves != 0)
            enable(fields.moves, use.stages);
        enable(fields.time, use.stages);
        enable(fields.seconds, use.stages);
    }
    const bool odds = m_oddsCheck.GetCheck() == BST_CHECKED;
    for (int player = 1; player <= g_maxPlayers; ++player) {
        // Player 1 counts as taking part even when m_players is 0.
        const bool inPlay = odds && player <= std::max(m_players, 1);
        enable(OddsTimeField(player), inPlay);
        enable(OddsSecondsField(player), inPlay && use.stages);
    }
}

// With `least` 1, the text "12" gives 12 and "0" gives nothing. A control that is not there reads
// as 0.
std::optional<std::int32_t> CTimeControlDlg::CountField(int id, std::int32_t least) const
{
    const CWnd* field = GetDlgItem(id);
    if (!field)
        return 0;
    const std::optional<std::int64_t> value = ParseWholeNumber(field->GetWindowText());
    // A field out of use keeps what it shows, and nobody can mend it there.
    if (!field->IsWindowEnabled())
        return value && *value <= g_largestCount ? static_cast<std::int32_t>(*value) : 0;
    if (!value || *value < least || *value > g_largestCount)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// The same text can mean two times: "30" is 30 seconds or 300 tenths in the period field, but 30
// minutes or 18000 tenths elsewhere. A missing control reads as a disabled field with no time.
CTimeControlDlg::CTimeReading CTimeControlDlg::TimeField(int id) const
{
    const CWnd* field = GetDlgItem(id);
    if (!field)
        return {};
    // A byo-yomi period is counted in seconds: a bare number there is seconds.
    const BareNumber bare = id == IDC_TC_PERIOD_TIME ? BareNumber::Seconds : BareNumber::Minutes;
    const std::optional<std::int64_t> seconds = ParseTimeSeconds(field->GetWindowText(), bare);
    // Checked in 64 bits before the value is multiplied and narrowed, so a huge number cannot wrap
    // into a plausible time.
    const bool fits = seconds && *seconds <= g_longestSeconds;
    CTimeReading read{fits ? static_cast<std::int32_t>(*seconds * 10) : 0, field->IsWindowEnabled() != FALSE, nullptr};
    // A field out of use keeps what it shows, and nobody can mend it there.
    if (!read.enabled || fits)
        return read;
    // A value that was read but does not fit is too large; with no value the text was no time, and
    // the hint names the forms this field takes.
    if (seconds)
        read.problem = Translatable("Too large: the longest time is 999:59:59.");
    else if (bare == BareNumber::Seconds)
        read.problem = Translatable("Type a time as m:ss or whole seconds, for example 0:30 or 30.");
    else
        read.problem = Translatable("Type a time as h:mm:ss, m:ss or whole minutes, for example 1:30:00, 4:00 or 90.");
    return read;
}

void CTimeControlDlg::SetField(int id, const std::string& text)
{
    if (CWnd* field = GetDlgItem(id))
        field->SetWindowText(text);
}
