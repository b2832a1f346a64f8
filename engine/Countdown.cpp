#include "ClockEngine.h"

#include "TimeText.h"

namespace {

// However many players there are, the search for a clock with time stops after this many.
constexpr int g_advanceAttempts = 10;

} // namespace

void CClockEngine::TickClock(std::uintptr_t timerId)
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        PlayerClock& clock = g_clocks[player];
        if (!clock.running || timerId != m_timerIds[static_cast<std::size_t>(player - 1)])
            continue;
        m_mode = ModeRunning;
        // The tick only says it is time to look: what is taken off is the time really gone.
        clock.Charge(Now());

        const PlayerControls& controls = ControlsOf(player);
        const std::string text = clock.FormatTime();
        if (m_screen.ControlText(controls.clockDisplay) != text)
            m_screen.SetControlText(controls.clockDisplay, text);

        if (clock.time > 0)
            continue;
        clock.Stop(Now());
        clock.state = Waiting;
        m_mode = ModePaused;
        RefreshModeCaptions();
        AdvanceToNextUnflagged();
        if (m_current != 0) {
            m_screen.ShowMessage(m_screen.ControlText(controls.nameField) + " has been flagged!",
                "Player " + IntToText(player) + " Time Over", MessageIcon::Warning);
        }
    }
}

void CClockEngine::AdvanceToNextUnflagged()
{
    const int players = m_playerCount;
    for (int attempt = 1; attempt <= g_advanceAttempts; ++attempt) {
        ++m_current;
        if (m_current > players)
            m_current = 1;
        if (!IsCurrentFlagged()) {
            RefreshStatusLabels();
            return;
        }
    }
    m_current = 0;
    m_mode = ModeAllFlagged;
    RefreshModeCaptions();
    RefreshStatusLabels();
    m_screen.ShowMessage("Everyone is flagged, we cannot continue! Your only option now is RESET.", "Disaster!",
        MessageIcon::Error);
}
