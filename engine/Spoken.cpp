#include "engine/ClockEngine.h"

#include "engine/TimeText.h"
#include "text/Translation.h"

#include <algorithm>

namespace {

// The thresholds a running clock is heard to cross, in whole seconds as its face shows
// them: the moment it reads 1:00, and 0:10.
constexpr std::int32_t g_oneMinute = 60;
constexpr std::int32_t g_tenSeconds = 10;

} // namespace

std::string CClockEngine::PlayerName(int player) const
{
    const std::string name = m_screen.ControlText(ControlsOf(player).nameField);
    return name.empty() ? FillIn(Translate("Player %d"), IntToText(player)) : name;
}

// A flag fall and the end of the game for everyone are told by their boxes, which every
// reader reads out; once a flag's box is closed the reader hears who is to move next.
void CClockEngine::TellChanges()
{
    const bool modeChanged = m_mode != m_toldMode;
    const bool moverChanged = m_current != m_toldCurrent;
    m_toldMode = m_mode;
    m_toldCurrent = m_current;
    if ((!modeChanged && !moverChanged) || m_mode == ModeAllFlagged || !HasCurrent())
        return;
    std::string text;
    if (modeChanged) {
        switch (m_mode) {
        // Translators: said by a screen reader when the game changes to this state.
        case ModeReady: text = Translate("Ready"); break;
        case ModeRunning: text = Translate("Running"); break;
        case ModePaused: text = Translate("Paused"); break;
        case ModeAllFlagged: break;
        }
    }
    if (moverChanged || (modeChanged && m_mode == ModeRunning)) {
        if (!text.empty())
            text += ". ";
        // Translators: said by a screen reader; %s is the player's name.
        text += FillIn(Translate("%s to move"), PlayerName(m_current));
    }
    m_screen.Announce(text);
}

void CClockEngine::TellTimeLeft(int player, std::int32_t before)
{
    const std::int32_t now = g_clocks[player].time;
    if (now <= 0)
        return;
    const auto crossed = [&](std::int32_t seconds) { return before / 10 > seconds && now / 10 <= seconds; };
    if (crossed(g_oneMinute) && now / 10 > g_tenSeconds)
        // Translators: said by a screen reader as the running clock reaches 1:00; %s is the player's name.
        m_screen.Announce(FillIn(Translate("%s: one minute left"), PlayerName(player)));
    else if (crossed(g_tenSeconds))
        // Translators: said by a screen reader as the running clock reaches 0:10; %s is the player's name.
        m_screen.Announce(FillIn(Translate("%s: ten seconds left"), PlayerName(player)));
}

// Each clock as its face shows it, in the order of play from the player on move.
void CClockEngine::SayTimes()
{
    const int players = std::clamp(int(m_playerCount), 1, g_maxPlayers);
    const int first = HasCurrent() && m_current <= players ? int(m_current) : 1;
    std::string text;
    for (int step = 0; step < players; ++step) {
        const int player = (first - 1 + step) % players + 1;
        if (!text.empty())
            text += ". ";
        // Translators: said by a screen reader for each player; the player's name, then the time
        // as the clock shows it (4:59).
        text += FillIn(Translate("%s: %s left"), {PlayerName(player), m_screen.ControlText(ControlsOf(player).clockDisplay)});
    }
    m_screen.Announce(text);
}
