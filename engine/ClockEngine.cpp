#include "ClockEngine.h"

#include "StatusWords.h"
#include "TimeText.h"

std::string_view StatusWord(ClockState state)
{
    switch (state) {
    case Ready:
        return "ready";
    case Stopped:
        return "stopped";
    case Running:
        return "running";
    case Waiting:
        return "waiting";
    case Flagged:
        return g_flaggedWord;
    }
    return {};
}

CClockEngine::CClockEngine(CClockScreen& screen, const CTimeSource& timeSource)
    : m_screen(screen)
    , m_timeSource(timeSource)
{
}

void CClockEngine::StartCurrent(TimePoint now)
{
    const CTimerSync sync(*this);
    if (!HasCurrent())
        return;
    // A switch may leave a clock without time running beside the current one;
    // whatever starts now ends that run, so that only one clock ever counts down.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        PlayerClock& other = g_clocks[player];
        if (player != m_current && other.running) {
            other.Stop(now);
            other.state = Waiting;
        }
    }
    PlayerClock& clock = g_clocks[m_current];
    clock.Start(now);
    clock.state = Running;
}

void CClockEngine::StopCurrent(TimePoint now)
{
    const CTimerSync sync(*this);
    if (!HasCurrent())
        return;
    PlayerClock& clock = g_clocks[m_current];
    clock.Stop(now);
    clock.state = Waiting;
}

void CClockEngine::ApplyIncrement(TimePoint now)
{
    const CTimerSync sync(*this);
    if (HasCurrent())
        g_clocks[m_current].SettleIncrement(now);
}

bool CClockEngine::IsCurrentFlagged() const
{
    return HasCurrent() && g_clocks[m_current].time <= 0;
}

void CClockEngine::RefreshClockTexts()
{
    for (int player = 1; player <= g_maxPlayers; ++player)
        m_screen.SetControlText(ControlsOf(player).clockDisplay, g_clocks[player].FormatTime());
    RefreshNotes();
}

void CClockEngine::SetClockState(int player, ClockState state)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    PlayerClock& clock = g_clocks[player];
    clock.state = state;
    const std::string_view word = clock.time <= 0 ? g_flaggedWord : StatusWord(state);
    m_screen.SetControlText(ControlsOf(player).statusLabel, std::string(word));
}

void CClockEngine::RefreshStatusLabels()
{
    if (m_current == 0) {
        for (int player = 1; player <= g_maxPlayers; ++player) {
            g_clocks[player].state = Flagged;
            m_screen.SetControlText(ControlsOf(player).statusLabel, std::string(g_flaggedWord));
        }
        return;
    }
    if (HasCurrent() && m_mode != ModeAllFlagged) {
        const bool running = m_mode == ModeRunning;
        SetClockState(m_current, running ? Running : Ready);
        for (int player = 1; player <= g_maxPlayers; ++player) {
            if (player != m_current)
                SetClockState(player, running ? Waiting : Stopped);
        }
    }
    RefreshClockTexts();
}

void CClockEngine::RefreshModeCaptions()
{
    struct Captions {
        const char* modeWord;
        const char* runCaption;
    };
    static constexpr Captions captions[] = {
        {"READY", "&Run"},
        {"RUNNING", "&Pause"},
        {"PAUSED", "Un&pause"},
        {"EVERYONE IS FLAGGED!", "---"},
    };
    const Captions& row = captions[m_mode];
    m_screen.SetControlText(IDC_RUN, row.runCaption);
    m_screen.EnableControl(IDC_NEXT, m_mode == ModeRunning);
    std::string title = std::string("Zanvik - ") + row.modeWord;
    if (!m_controlInForce.empty())
        title += " - " + m_controlInForce;
    m_screen.SetTitle(title);
}

void CClockEngine::MarkChanged()
{
    m_changed = true;
    m_timeControl.reset();
    m_timeControlName.clear();
}

void CClockEngine::ResetGame()
{
    const CTimerSync sync(*this);
    if (m_mode == ModeReady && !m_changed)
        return;
    const TimePoint now = Now();
    SoundBeep(BeepKind::Default);
    g_clocks.FreezeAll(now);

    ResetClocks();
    m_passes.clear();
    RefreshClockTexts();

    const bool twoPlayers = m_playerCount == 2;
    m_screen.ShowControl(IDC_SWITCH_LEFT, twoPlayers);
    m_screen.ShowControl(IDC_SWITCH_RIGHT, twoPlayers);
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const bool inPlay = player == 1 || player <= m_playerCount;
        const PlayerControls& controls = ControlsOf(player);
        m_screen.ShowControl(controls.statusLabel, inPlay);
        m_screen.ShowControl(controls.clockDisplay, inPlay);
        m_screen.ShowControl(controls.clockButton, inPlay);
        m_screen.ShowControl(controls.nameField, inPlay);
        m_screen.EnableControl(controls.clockButton, inPlay);
    }

    m_current = 1;
    m_mode = ModeReady;
    RefreshStatusLabels();
    RefreshModeCaptions();
    m_screen.LayoutClocks();
    m_changed = false;
}

void CClockEngine::SoundBeep(BeepKind kind)
{
    if (m_screen.IsChecked(IDC_SOUND))
        m_screen.Beep(kind);
}
