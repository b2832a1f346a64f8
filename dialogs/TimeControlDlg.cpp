#include "TimeControlDlg.h"

#include "ClockTable.h"
#include "ResourceIds.h"
#include "Templates.h"
#include "TimeText.h"

#include <algorithm>

namespace {

constexpr std::array<int, 6> g_modeRadioIds{
    IDC_TC_INCREMENT, IDC_TC_BRONSTEIN, IDC_TC_DELAY, IDC_TC_HOURGLASS, IDC_TC_BYOYOMI, IDC_TC_CANADIAN};

// The fields of each stage; the last stage has no moves.
struct StageFields {
    int moves;
    int minutes;
    int seconds;
};
constexpr std::array<StageFields, g_maxStages> g_stageFields{{
    {IDC_TC_MOVES1, IDC_TC_MINUTES1, IDC_TC_SECONDS1},
    {IDC_TC_MOVES2, IDC_TC_MINUTES2, IDC_TC_SECONDS2},
    {0, IDC_TC_MINUTES3, IDC_TC_SECONDS3},
}};

constexpr std::array<int, 4> g_overtimeFields{
    IDC_TC_PERIODS, IDC_TC_PERIOD_SECONDS, IDC_TC_CANADIAN_MOVES, IDC_TC_CANADIAN_MINUTES};

constexpr int g_fieldDigits = 3;

// The list's last entry, for fields that describe no preset.
constexpr const char* g_custom = "Custom";

TimeControlSettings Plain(TimingMode mode, std::int32_t minutes, std::int32_t seconds)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, minutes, seconds};
    return settings;
}

TimeControlSettings WithOvertime(TimingMode mode, std::int32_t minutes, std::int32_t count, std::int32_t seconds)
{
    TimeControlSettings settings = Plain(mode, minutes, 0);
    settings.overtimeCount = count;
    settings.overtimeSeconds = seconds;
    return settings;
}

TimeControlSettings Fide()
{
    TimeControlSettings settings = Plain(TimingMode::Increment, 90, 30);
    settings.stages[0].moves = 40;
    settings.stages[1] = {0, 30, 30};
    return settings;
}

std::vector<int> AllFieldIds()
{
    std::vector<int> ids(g_overtimeFields.begin(), g_overtimeFields.end());
    for (const StageFields& stage : g_stageFields) {
        if (stage.moves != 0)
            ids.push_back(stage.moves);
        ids.push_back(stage.minutes);
        ids.push_back(stage.seconds);
    }
    for (int player = 1; player <= g_maxPlayers; ++player)
        ids.push_back(IDC_TC_ODDS1 + player - 1);
    return ids;
}

} // namespace

const std::vector<TimeControlPreset>& TimeControlPresets()
{
    using M = TimingMode;
    static const std::vector<TimeControlPreset> presets{
        {"Bullet 1+0", Plain(M::Increment, 1, 0)},
        {"Bullet 2+1", Plain(M::Increment, 2, 1)},
        {"Blitz 3+0", Plain(M::Increment, 3, 0)},
        {"Blitz 3+2", Plain(M::Increment, 3, 2)},
        {"Blitz 5+0", Plain(M::Increment, 5, 0)},
        {"Blitz 5+3", Plain(M::Increment, 5, 3)},
        {"Rapid 10+0", Plain(M::Increment, 10, 0)},
        {"Rapid 10+5", Plain(M::Increment, 10, 5)},
        {"Rapid 15+10", Plain(M::Increment, 15, 10)},
        {"Rapid 25+10", Plain(M::Increment, 25, 10)},
        {"Classical 90+30", Plain(M::Increment, 90, 30)},
        {"FIDE classical: 40 moves in 90 min, then 30 min; 30 s a move", Fide()},
        {"US simple delay G/5 d5", Plain(M::SimpleDelay, 5, 5)},
        {"US simple delay G/90 d5", Plain(M::SimpleDelay, 90, 5)},
        {"Go byo-yomi: 30 min + 5 x 30 s", WithOvertime(M::ByoYomi, 30, 5, 30)},
        {"Canadian: 10 min + 20 moves in 5 min", WithOvertime(M::Canadian, 10, 20, 300)},
        {"Hourglass 1 min", Plain(M::Hourglass, 1, 0)},
    };
    return presets;
}

const CMessageMap<CTimeControlDlg> CTimeControlDlg::s_messageMap{
    OnCommandEntry(IDOK, BN_CLICKED, &CTimeControlDlg::OnOkClicked),
    OnCommandEntry(IDC_TC_PRESET, CBN_SELCHANGE, &CTimeControlDlg::OnPresetChosen),
    OnCommandEntry(IDC_TC_INCREMENT, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_BRONSTEIN, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_DELAY, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_HOURGLASS, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_BYOYOMI, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_CANADIAN, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_ODDS, BN_CLICKED, &CTimeControlDlg::OnModeClicked),
    OnCommandEntry(IDC_TC_PERIODS, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_PERIOD_SECONDS, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_CANADIAN_MOVES, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_CANADIAN_MINUTES, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_MOVES1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_MINUTES1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_SECONDS1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_MOVES2, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_MINUTES2, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_SECONDS2, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_MINUTES3, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_SECONDS3, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_ODDS1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_ODDS1 + 1, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_ODDS1 + 2, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_ODDS1 + 3, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_ODDS1 + 4, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
    OnCommandEntry(IDC_TC_ODDS1 + 5, EN_CHANGE, &CTimeControlDlg::OnFieldEdited),
};

CTimeControlDlg::CTimeControlDlg(const TimeControlSettings& settings, std::int32_t players)
    : CDialog(TimeControlDialogTemplate())
    , m_settings(settings)
    , m_players(players)
{
}

void CTimeControlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TC_PRESET, m_presetList);
    for (std::size_t index = 0; index < m_modeRadios.size(); ++index)
        DDX_Control(pDX, g_modeRadioIds[index], m_modeRadios[index]);
    DDX_Control(pDX, IDC_TC_ODDS, m_oddsCheck);
}

BOOL CTimeControlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    for (const TimeControlPreset& preset : presets)
        m_presetList.AddString(preset.name);
    m_presetList.AddString(g_custom);
    for (const int id : AllFieldIds()) {
        if (auto* field = dynamic_cast<CEdit*>(GetDlgItem(id)))
            field->SetLimitText(g_fieldDigits);
    }
    Fill(m_settings);
    return TRUE;
}

void CTimeControlDlg::OnPresetChosen()
{
    const int chosen = m_presetList.GetCurSel();
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    // Custom leaves the fields as they are.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < presets.size())
        Fill(presets[static_cast<std::size_t>(chosen)].settings);
}

void CTimeControlDlg::OnModeClicked()
{
    EnableFields();
    ShowPreset();
}

void CTimeControlDlg::OnFieldEdited()
{
    if (!m_filling)
        ShowPreset();
}

void CTimeControlDlg::ShowPreset()
{
    const TimeControlSettings shown = Read();
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    const auto found = std::find_if(
        presets.begin(), presets.end(), [&shown](const TimeControlPreset& preset) { return preset.settings == shown; });
    // Custom is the entry after the presets.
    m_presetList.SetCurSel(static_cast<int>(found - presets.begin()));
}

void CTimeControlDlg::OnOkClicked()
{
    m_settings = Read();
    CDialog::OnOK();
}

void CTimeControlDlg::Fill(const TimeControlSettings& settings)
{
    // The fields pass through other controls on the way: the list follows only the whole.
    m_filling = true;
    for (std::size_t index = 0; index < m_modeRadios.size(); ++index)
        m_modeRadios[index].SetCheck(static_cast<int>(index) == static_cast<int>(settings.mode) ? BST_CHECKED : BST_UNCHECKED);
    for (std::size_t stage = 0; stage < g_maxStages; ++stage) {
        const StageFields& fields = g_stageFields[stage];
        if (fields.moves != 0)
            SetField(fields.moves, settings.stages[stage].moves);
        SetField(fields.minutes, settings.stages[stage].minutes);
        SetField(fields.seconds, settings.stages[stage].seconds);
    }
    const bool byoYomi = settings.mode == TimingMode::ByoYomi;
    const bool canadian = settings.mode == TimingMode::Canadian;
    SetField(IDC_TC_PERIODS, byoYomi ? settings.overtimeCount : 0);
    SetField(IDC_TC_PERIOD_SECONDS, byoYomi ? settings.overtimeSeconds : 0);
    SetField(IDC_TC_CANADIAN_MOVES, canadian ? settings.overtimeCount : 0);
    SetField(IDC_TC_CANADIAN_MINUTES, canadian ? settings.overtimeSeconds / 60 : 0);
    m_oddsCheck.SetCheck(settings.odds ? BST_CHECKED : BST_UNCHECKED);
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const auto slot = static_cast<std::size_t>(player - 1);
        SetField(IDC_TC_ODDS1 + player - 1, settings.odds ? settings.oddsMinutes[slot] : settings.stages[0].minutes);
    }
    m_filling = false;
    EnableFields();
    ShowPreset();
}

TimeControlSettings CTimeControlDlg::Read() const
{
    TimeControlSettings settings;
    settings.mode = CheckedMode();
    for (std::size_t stage = 0; stage < g_maxStages; ++stage) {
        const StageFields& fields = g_stageFields[stage];
        settings.stages[stage] = {fields.moves != 0 ? FieldNumber(fields.moves) : 0, FieldNumber(fields.minutes),
            FieldNumber(fields.seconds)};
    }
    if (settings.mode == TimingMode::ByoYomi) {
        settings.overtimeCount = FieldNumber(IDC_TC_PERIODS);
        settings.overtimeSeconds = FieldNumber(IDC_TC_PERIOD_SECONDS);
    } else if (settings.mode == TimingMode::Canadian) {
        settings.overtimeCount = FieldNumber(IDC_TC_CANADIAN_MOVES);
        settings.overtimeSeconds = SaturatingAdd(0, std::int64_t{FieldNumber(IDC_TC_CANADIAN_MINUTES)} * 60);
    }
    // Stages belong to the modes whose moves get an increment or a delay.
    const bool staged = settings.mode == TimingMode::Increment || settings.mode == TimingMode::Bronstein ||
        settings.mode == TimingMode::SimpleDelay;
    if (!staged) {
        settings.stages = {TimeStage{0, settings.stages[0].minutes, 0}, TimeStage{}, TimeStage{}};
    } else if (settings.stages[0].moves <= 0) {
        settings.stages[1] = {};
        settings.stages[2] = {};
    } else if (settings.stages[1].moves <= 0) {
        settings.stages[2] = {};
    }
    settings.odds = m_oddsCheck.GetCheck() == BST_CHECKED;
    if (settings.odds) {
        for (int player = 1; player <= g_maxPlayers; ++player)
            settings.oddsMinutes[static_cast<std::size_t>(player - 1)] = FieldNumber(IDC_TC_ODDS1 + player - 1);
    }
    return settings;
}

TimingMode CTimeControlDlg::CheckedMode() const
{
    for (std::size_t index = 0; index < m_modeRadios.size(); ++index) {
        if (m_modeRadios[index].GetCheck() == BST_CHECKED)
            return static_cast<TimingMode>(index);
    }
    return TimingMode::Increment;
}

void CTimeControlDlg::EnableFields()
{
    const TimingMode mode = CheckedMode();
    const bool staged = mode == TimingMode::Increment || mode == TimingMode::Bronstein || mode == TimingMode::SimpleDelay;
    const auto enable = [this](int id, bool enabled) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enabled);
    };
    enable(IDC_TC_PERIODS, mode == TimingMode::ByoYomi);
    enable(IDC_TC_PERIOD_SECONDS, mode == TimingMode::ByoYomi);
    enable(IDC_TC_CANADIAN_MOVES, mode == TimingMode::Canadian);
    enable(IDC_TC_CANADIAN_MINUTES, mode == TimingMode::Canadian);
    enable(IDC_TC_MOVES1, staged);
    enable(IDC_TC_SECONDS1, staged);
    for (std::size_t stage = 1; stage < g_maxStages; ++stage) {
        const StageFields& fields = g_stageFields[stage];
        if (fields.moves != 0)
            enable(fields.moves, staged);
        enable(fields.minutes, staged);
        enable(fields.seconds, staged);
    }
    const bool odds = m_oddsCheck.GetCheck() == BST_CHECKED;
    for (int player = 1; player <= g_maxPlayers; ++player)
        enable(IDC_TC_ODDS1 + player - 1, odds && player <= std::max(m_players, 1));
}

std::int32_t CTimeControlDlg::FieldNumber(int id) const
{
    // Counts and lengths of time: a pasted minus gives none.
    const CWnd* field = GetDlgItem(id);
    return field ? std::max(LeadingInteger(field->GetWindowText()), 0) : 0;
}

void CTimeControlDlg::SetField(int id, std::int32_t value)
{
    if (CWnd* field = GetDlgItem(id))
        field->SetWindowText(IntToText(value));
}
