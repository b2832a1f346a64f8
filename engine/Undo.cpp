#include "engine/ClockEngine.h"

#include <algorithm>

void CClockEngine::RecordPass(TimePoint now)
{
    for (int player = 1; player <= g_maxPlayers; ++player)
        g_clocks[player].Charge(now);
    std::vector<PlayerClock> inPlay;
    const int players = std::clamp(int(m_playerCount), 1, g_maxPlayers);
    inPlay.reserve(static_cast<std::size_t>(players));
    for (int player = 1; player <= players; ++player)
        inPlay.push_back(g_clocks[player]);
    m_passes.push_back({std::move(inPlay), m_current, m_mode, {}});
    if (m_passes.size() > s_passesKept)
        m_passes.pop_front();
}

void CClockEngine::UndoPass()
{
    const CTimerSync sync(*this);
    if (m_passes.empty())
        return;
    const TimePoint now = Now();
    const RunMode modeBefore = m_mode;
    const bool running = modeBefore == ModeRunning;
    CPass pass = std::move(m_passes.back());
    m_passes.pop_back();
    // Moretime given since the pass stays given.
    if (!m_passes.empty()) {
        for (std::size_t slot = 0; slot < pass.added.size(); ++slot)
            m_passes.back().added[slot] += pass.added[slot];
    }
    m_current = pass.current;
    if (pass.mode == ModeReady)
        m_mode = ModeReady;
    else if (m_current == 0)
        m_mode = ModeAllFlagged;
    else
        m_mode = running ? ModeRunning : ModePaused;
    for (int player = 1; player <= std::ssize(pass.clocks); ++player) {
        const PlayerClock& before = pass.clocks[static_cast<std::size_t>(player - 1)];
        PlayerClock& clock = g_clocks[player];
        clock = before;
        clock.running = false;
        clock.AddTenths(pass.added[static_cast<std::size_t>(player - 1)]);
        // A clock that goes on with its turn keeps the time the turn began with.
        if (!before.running || m_mode != ModeRunning)
            clock.MarkTurnStart();
    }
    m_record.TakeBack(g_clocks);
    if (m_mode == ModePaused)
        m_record.PauseBegins(now);
    else
        m_record.PauseEnds(now);
    SoundBeep(BeepKind::Information);
    if (m_mode == ModeRunning)
        StartCurrent(now);
    RefreshStatusLabels();
    // With everyone flagged the labels leave the faces as they were; the times taken back
    // show all the same.
    if (m_current == 0)
        RefreshClockTexts();
    RefreshModeCaptions();
    // Taking back a flag that ended the game leaves it paused.
    if (m_mode == ModePaused && modeBefore != ModePaused)
        OfferResume();
    m_changed = true;
}
