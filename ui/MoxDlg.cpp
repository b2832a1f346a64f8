#include "ui/MoxDlg.h"

#include "dialogs/AboutDlg.h"
#include "dialogs/AdjustClocksDlg.h"
#include "dialogs/GameRecordDlg.h"
#include "dialogs/MoretimeDlg.h"
#include "dialogs/PlayersDlg.h"
#include "dialogs/TimeControlDlg.h"
#include "engine/ControlIds.h"
#include "engine/TimeText.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "text/Translation.h"

#include <array>
#include <string>

namespace {

const char* const g_defaultNames[] = {Translatable("Player One"), Translatable("Player Two"),
    Translatable("Player Three"), Translatable("Player Four"), Translatable("Player Five"), Translatable("Player Six")};

// About what a name field shows of ordinary capitals at the window's first size. The
// field keeps no more than fits besides; the limit cuts a long paste at once, where
// fitting it would measure every character it brings.
constexpr UINT g_nameLimit = 30;

// The ids of one of each player's controls, player 1 first.
constexpr std::array<int, g_maxPlayers> PlayerControlIds(int PlayerControls::*control)
{
    std::array<int, g_maxPlayers> ids{};
    for (std::size_t index = 0; index < ids.size(); ++index)
        ids[index] = g_playerControlTable[index].*control;
    return ids;
}

constexpr std::array<int, g_maxPlayers> g_clockButtonIds = PlayerControlIds(&PlayerControls::clockButton);

// A face is its clock display and the note drawn on it: a tap on either is a tap on the face.
constexpr std::array<int, 2 * g_maxPlayers> g_faceIds = [] {
    std::array<int, 2 * g_maxPlayers> ids{};
    const std::array<int, g_maxPlayers> displays = PlayerControlIds(&PlayerControls::clockDisplay);
    for (std::size_t index = 0; index < displays.size(); ++index) {
        ids[index] = displays[index];
        ids[g_maxPlayers + index] = g_noteIds[index];
    }
    return ids;
}();

// The notes are made after the template's controls: 0 for another id.
int NotePlayer(int id)
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        if (id == NoteOf(player))
            return player;
    }
    return 0;
}

// The name the Time Control dialog lists for these settings; empty for values of the player's own.
std::string PresetName(const TimeControlSettings& settings)
{
    for (const TimeControlPreset& preset : TimeControlPresets()) {
        if (preset.settings == settings)
            return std::string(Translate(preset.name));
    }
    return {};
}

} // namespace

const CMessageMap<CMoxDlg> CMoxDlg::s_messageMap{
    OnSysCommandEntry(&CMoxDlg::OnSysCommand),
    OnTimerEntry(&CMoxDlg::OnTimer),
    OnSizeEntry(&CMoxDlg::OnSize),
    OnSizingEntry(&CMoxDlg::OnSizing),
    OnDpiChangedEntry(&CMoxDlg::OnDpiChanged),
    OnCtlColorEntry(&CMoxDlg::OnCtlColor),
    OnCommandEntry(IDC_SWITCH_LEFT, BN_CLICKED, &CMoxDlg::SwitchLeft),
    OnCommandEntry(IDC_SWITCH_RIGHT, BN_CLICKED, &CMoxDlg::SwitchRight),
    OnCommandEntry(IDC_RESET, BN_CLICKED, &CMoxDlg::ResetGame),
    OnCommandEntry(IDC_RUN, BN_CLICKED, &CMoxDlg::RunPause),
    OnCommandEntry(IDC_MORETIME, BN_CLICKED, &CMoxDlg::AddTime),
    OnCommandEntry(IDC_PLAYERS, BN_CLICKED, &CMoxDlg::SetPlayers),
    OnCommandEntry(IDC_NEXT, BN_CLICKED, &CMoxDlg::NextClock),
    OnCommandEntry(g_clockButtonIds, BN_CLICKED, &CMoxDlg::OnClockButton),
    OnCommandEntry(g_faceIds, STN_CLICKED, &CMoxDlg::OnFaceTapped),
    OnCommandEntry(g_faceIds, STN_DBLCLK, &CMoxDlg::OnFaceTapped),
    OnCommandEntry(IDC_BRONSTEIN, BN_CLICKED, &CMoxDlg::MarkChanged),
    OnCommandEntry(IDC_INC, EN_CHANGE, &CMoxDlg::MarkChanged),
    OnCommandEntry(IDC_TIME, EN_CHANGE, &CMoxDlg::MarkChanged),
};

CMoxDlg::CMoxDlg(const CTimeSource& timeSource)
    : CDialog(MainDialogTemplate())
    , CClockEngine(*this, timeSource)
    , m_hIcon(LoadIcon(IDR_MAINFRAME))
    , m_screenSaver("Zanvik", std::string(Translate("A game is running")))
    , m_readings(timeSource)
{
}

void CMoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerControls& controls = ControlsOf(player);
        const auto index = static_cast<std::size_t>(player - 1);
        DDX_Control(pDX, controls.nameField, m_nameFields[index]);
        DDX_Control(pDX, controls.clockButton, m_clockButtons[index]);
        DDX_Control(pDX, controls.clockDisplay, m_clockDisplays[index]);
        DDX_Control(pDX, controls.statusLabel, m_statusLabels[index]);
    }
    DDX_Control(pDX, IDC_TIME, m_timeEdit);
    DDX_Control(pDX, IDC_INC, m_incEdit);
    DDX_Control(pDX, IDC_BRONSTEIN, m_bronsteinCheck);
    DDX_Control(pDX, IDC_SOUND, m_soundCheck);
    DDX_Control(pDX, IDC_RUN, m_runButton);
    DDX_Control(pDX, IDC_NEXT, m_nextButton);
    DDX_Control(pDX, IDC_RESET, m_resetButton);
    DDX_Control(pDX, IDC_MORETIME, m_moretimeButton);
    DDX_Control(pDX, IDC_PLAYERS, m_playersButton);
    DDX_Control(pDX, IDC_SWITCH_LEFT, m_switchLeftButton);
    DDX_Control(pDX, IDC_SWITCH_RIGHT, m_switchRightButton);
}

BOOL CMoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A screen reader has to say whose clock and field it reads.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const auto index = static_cast<std::size_t>(player - 1);
        const std::string number = std::to_string(player);
        m_readings.Add(ControlsOf(player).clockDisplay, m_clockDisplays[index], FillIn(Translate("Player %d clock"), number),
            ReadingPace::OnceASecond);
        m_readings.Add(ControlsOf(player).statusLabel, m_statusLabels[index], FillIn(Translate("Player %d status"), number),
            ReadingPace::AtOnce);
        // Translators: what a screen reader calls the button with the player's number.
        m_clockButtons[index].SetAccessibleName(FillIn(Translate("Player %d: select clock"), number));
    }
    CaptureAnchors();
    ApplyAnchors();

    CreateNotes();

    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        const std::string timeControl = LoadString(IDS_TIMECONTROL);
        const std::string adjust = LoadString(IDS_ADJUSTCLOCKS);
        const std::string record = LoadString(IDS_GAMERECORD);
        const std::string undo = LoadString(IDS_UNDOSWITCH);
        if (!timeControl.empty() && !adjust.empty() && !record.empty() && !undo.empty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_TIMECONTROL, timeControl);
            systemMenu->AppendMenu(MF_STRING, IDM_ADJUSTCLOCKS, adjust);
            systemMenu->AppendMenu(MF_STRING, IDM_GAMERECORD, record);
            // Its key beside it, as menus show theirs.
            systemMenu->AppendMenu(MF_STRING, IDM_UNDOSWITCH, undo + "\tF8");
        }
        const std::string about = LoadString(IDS_ABOUTBOX);
        if (!about.empty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    for (std::size_t index = 0; index < m_nameFields.size(); ++index) {
        m_nameFields[index].SetLimitText(g_nameLimit);
        m_nameFields[index].SetWindowText(std::string(Translate(g_defaultNames[index])));
    }
    m_timeEdit.SetLimitText(3);
    m_incEdit.SetLimitText(3);
    // These writes raise the fields' change notifications, so the first reset runs in full.
    m_timeEdit.SetWindowText("5");
    m_incEdit.SetWindowText("0");

    // Timer N serves clock N; the engine arms it only while that clock runs.
    for (int player = 1; player <= g_maxPlayers; ++player)
        m_timerIds[static_cast<std::size_t>(player - 1)] = UINT_PTR(player);
    m_playerCount = 2;
    ResetGame();

    m_layoutReady = true;
    m_changed = false;
    m_mode = ModeReady;
    for (std::size_t index = 0; index < m_brushes.size(); ++index)
        m_brushes[index].CreateSolidBrush(index % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // The faces are laid out once, now that every control has its state.
    LayoutClocks();
    WakeForReadings();
    // The players type their names first; the Tab order starts at the "1" before it.
    GotoDlgCtrl(&m_nameFields[0]);
    return FALSE;
}

void CMoxDlg::OnTimer(UINT_PTR id)
{
    if (id == g_readingsTimerId)
        m_readings.Flush();
    else
        TickClock(id);
    WakeForReadings();
}

// A reading that waits is given out when its second is over, even with no clock running.
// While the window is set up, once at its end.
void CMoxDlg::WakeForReadings()
{
    if (!m_layoutReady)
        return;
    if (const auto due = m_readings.NextDue())
        SetTimer(g_readingsTimerId, static_cast<UINT>(due->count()));
    else
        KillTimer(g_readingsTimerId);
}

void CMoxDlg::OnSysCommand(UINT id, LPARAM)
{
    switch (id & 0xFFF0) {
    case IDM_ABOUTBOX: {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    case IDM_TIMECONTROL:
        ChooseTimeControl();
        return;
    case IDM_ADJUSTCLOCKS:
        AdjustClocks();
        return;
    case IDM_GAMERECORD:
        ShowGameRecord();
        return;
    case IDM_UNDOSWITCH:
        UndoPass();
        return;
    default:
        Default();
    }
}

// The notes stand at the foot of each face; they show only while they have a text.
void CMoxDlg::CreateNotes()
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        CStatic& note = m_notes[static_cast<std::size_t>(player - 1)];
        // A tap on the note is one on its face.
        note.Create("", SS_CENTER | SS_NOPREFIX | SS_NOTIFY, CRect(), this, static_cast<UINT>(NoteOf(player)));
        m_readings.Add(NoteOf(player), note, FillIn(Translate("Player %d time control"), std::to_string(player)),
            ReadingPace::OnceASecond);
    }
}

// The dialog opens on what the next Reset would start: the chosen control, or what the
// main window's settings describe. A running game goes on behind it, and only OK changes
// anything.
void CMoxDlg::ChooseTimeControl()
{
    CTimeControlDlg dialog(NextGameSettings(), m_playerCount);
    dialog.m_moveNumbers = m_moveNumbersShown;
    if (dialog.DoModal() != IDOK)
        return;
    m_moveNumbersShown = dialog.m_moveNumbers;
    UseTimeControl(dialog.m_settings, PresetName(dialog.m_settings));
}

void CMoxDlg::OnClockButton(UINT id)
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        if (ControlsOf(player).clockButton == static_cast<int>(id))
            SelectClock(player);
    }
}

// Each press is a tap, the second of a double click too: a face passed to the other
// player is not the running one any more, and a lone player taps twice to pass twice.
void CMoxDlg::OnFaceTapped(UINT id)
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        if (ControlsOf(player).clockDisplay == static_cast<int>(id) || NoteOf(player) == static_cast<int>(id))
            TapFace(player);
    }
}

std::string CMoxDlg::ControlText(int id) const
{
    const CWnd* control = GetDlgItem(id);
    return control ? control->GetWindowText() : std::string();
}

void CMoxDlg::SetControlText(int id, const std::string& text)
{
    CWnd* control = GetDlgItem(id);
    if (!control)
        return;
    control->SetWindowText(text);
    // A note shows only while it has something to say.
    if (NotePlayer(id) != 0) {
        control->ShowWindow(text.empty() ? SW_HIDE : SW_SHOW);
        m_readings.Shown(id, !text.empty());
    }
    m_readings.Changed(id, text);
    WakeForReadings();
}

bool CMoxDlg::IsChecked(int id) const
{
    const auto* box = dynamic_cast<const CButton*>(GetDlgItem(id));
    return box && box->GetCheck() != BST_UNCHECKED;
}

void CMoxDlg::EnableControl(int id, bool enabled)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enabled);
}

void CMoxDlg::ShowControl(int id, bool shown)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_readings.Shown(id, shown);
    WakeForReadings();
}

void CMoxDlg::FocusControl(int id)
{
    if (CWnd* control = GetDlgItem(id))
        GotoDlgCtrl(control);
}

void CMoxDlg::SetTitle(const std::string& text)
{
    SetWindowText(text);
    // The title follows every change of mode, and so does the screen saver.
    m_screenSaver.SetInhibited(m_mode == ModeRunning);
}

void CMoxDlg::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon)
{
    const UINT type = icon == MessageIcon::Warning ? MB_ICONWARNING
        : icon == MessageIcon::Error                 ? MB_ICONERROR
                                                     : MB_ICONINFORMATION;
    MessageBox(text, caption, MB_OK | type);
}

void CMoxDlg::Beep(BeepKind kind)
{
    MessageBeep(kind == BeepKind::Information ? MB_ICONINFORMATION : MB_OK);
}

std::optional<MoretimeAnswer> CMoxDlg::RunMoretimeDialog(int players)
{
    CMoretimeDlg dialog(players);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return MoretimeAnswer{dialog.m_player, dialog.m_amount};
}

std::optional<int> CMoxDlg::RunPlayersDialog(int count)
{
    CPlayersDlg dialog(count);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.m_count;
}

std::optional<Correction> CMoxDlg::RunAdjustClocksDialog(const ClocksToAdjust& clocks)
{
    CAdjustClocksDlg dialog(clocks);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.m_correction;
}

void CMoxDlg::RunGameRecordDialog(const GameRecordShown& shown)
{
    CGameRecordDlg dialog(shown);
    dialog.DoModal();
}

void CMoxDlg::SetClockTimer(std::uintptr_t timerId, std::chrono::nanoseconds delay)
{
    SetTimer(timerId, delay);
}

void CMoxDlg::KillClockTimer(std::uintptr_t timerId)
{
    KillTimer(timerId);
}
