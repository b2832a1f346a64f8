#include "engine/ClockEngine.h"

#include "engine/TimeText.h"
#include "text/Translation.h"

#include <algorithm>

namespace {

// However many players there are, the search for a clock with time stops after this many.
constexpr int g_advanceAttempts = 10;

// A timer that has fired: a one-shot timer is spent, a periodic one still armed, so
// it is armed again or killed in every case.
constexpr TimePoint g_spentTimer = TimePoint::min();

} // namespace

void CClockEngine::TickClock(std::uintptr_t timerId)
{
    const CTimerSync sync(*this);
    const TimePoint now = Now();
    for (std::size_t slot = 0; slot < m_timerIds.size(); ++slot) {
        if (m_timerIds[slot] == timerId && m_timerDue[slot])
            m_timerDue[slot] = g_spentTimer;
    }
    for (int player = 1; player <= g_maxPlayers; ++player) {
        PlayerClock& clock = g_clocks[player];
        if (!clock.running || timerId != m_timerIds[static_cast<std::size_t>(player - 1)])
            continue;
        m_mode = ModeRunning;
        // The tick only says it is time to look: what is taken off is the time really gone.
        const std::int32_t before = clock.time;
        clock.Charge(now);

        const PlayerControls& controls = ControlsOf(player);
        const std::string text = clock.FormatTime();
        if (m_screen.ControlText(controls.clockDisplay) != text)
            m_screen.SetControlText(controls.clockDisplay, text);
        RefreshNote(player);
        TellTimeLeft(player, before);

        if (clock.time > 0)
            continue;
        clock.Stop(now);
        clock.state = Waiting;
        m_record.Flagged(player, clock);
        clock.turnRan = {};
        m_mode = ModePaused;
        RefreshModeCaptions();
        AdvanceToNextUnflagged();
        if (m_mode == ModePaused)
            m_record.PauseBegins(now);
        BeginTurn(m_current);
        if (m_current != 0) {
            OfferResume();
            ShowMessageBox(FillIn(Translate("%s has been flagged!"), m_screen.ControlText(controls.nameField)),
                FillIn(Translate("Player %d Time Over"), IntToText(player)), MessageIcon::Warning);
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
    m_record.EveryoneFlagged();
    RefreshModeCaptions();
    RefreshStatusLabels();
    ShowMessageBox(std::string(Translate("Everyone is flagged, we cannot continue! Your only option now is RESET.")),
        std::string(Translate("Disaster!")), MessageIcon::Error);
}

// Each wait counts from the time read here: the screen may have taken a while since the
// instant the command acted at, and the tick must still come when the text changes.
void CClockEngine::ScheduleTicks()
{
    const TimePoint now = Now();
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const auto slot = static_cast<std::size_t>(player - 1);
        const PlayerClock& clock = g_clocks[player];
        std::optional<TimePoint>& due = m_timerDue[slot];
        if (clock.running) {
            const TimePoint next = clock.NextTextChange();
            if (due == next)
                continue;
            m_screen.SetClockTimer(m_timerIds[slot], std::max(next - now, TimePoint::duration{0}));
            due = next;
        } else if (due) {
            m_screen.KillClockTimer(m_timerIds[slot]);
            due.reset();
        }
    }
}

void CClockEngine::ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon)
{
    ScheduleTicks();
    m_screen.ShowMessage(text, caption, icon);
}
