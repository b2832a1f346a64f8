#include "engine/ClockEngine.h"

#include <algorithm>

OvertimeCount OvertimeCountOf(TimingMode mode)
{
    switch (mode) {
    case TimingMode::ByoYomi:
        return OvertimeCount::ByoYomiPeriods;
    case TimingMode::Canadian:
        return OvertimeCount::CanadianMovesLeft;
    default:
        return OvertimeCount::None;
    }
}

// A correction is made with the clocks at rest: a running game pauses first, as for
// Moretime, and stays paused whatever the answer.
void CClockEngine::AdjustClocks()
{
    const CTimerSync sync(*this);
    if (m_current == 0)
        return;
    SoundBeep(BeepKind::Default);
    PauseForDialog(Now());
    const std::optional<Correction> correction = m_screen.RunAdjustClocksDialog(ClocksAsShown());
    if (correction)
        ApplyCorrection(*correction);
}

ClocksToAdjust CClockEngine::ClocksAsShown() const
{
    ClocksToAdjust shown;
    shown.players = m_playerCount;
    shown.overtime = m_overtimeInForce;
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerClock& clock = g_clocks[player];
        shown.clocks[static_cast<std::size_t>(player - 1)] = {
            m_screen.ControlText(ControlsOf(player).nameField), clock.time, clock.moves, clock.periods, clock.overtime};
    }
    return shown;
}

void CClockEngine::ApplyCorrection(const Correction& correction)
{
    bool corrected = false;
    for (int player = 1; player <= std::max(m_playerCount, 1); ++player) {
        const ClockCorrection& fix = correction[static_cast<std::size_t>(player - 1)];
        PlayerClock& clock = g_clocks[player];
        const std::chrono::nanoseconds before = CGameRecord::ExactLeft(clock);
        if (fix.time) {
            // The time set is exact, owing nothing of a tenth; what the turn has used stays.
            clock.time = *fix.time;
            clock.turnCarry -= clock.carry;
            clock.carry = {};
            clock.MarkTurnStart();
        }
        if (fix.moves)
            clock.moves = *fix.moves;
        if (fix.periods)
            clock.periods = *fix.periods;
        if (fix != ClockCorrection{}) {
            m_record.Corrected(player, before, clock);
            corrected = true;
        }
    }
    if (!corrected)
        return;
    // A correction is no pass: it stands, and the passes before it can no longer be
    // taken back, since they would undo it.
    m_passes.clear();
    m_changed = true;
    RefreshStatusLabels();
}

void CClockEngine::ShowGameRecord()
{
    const CTimerSync sync(*this);
    const TimePoint now = Now();
    PauseForDialog(now);
    GameRecordShown shown{m_record, {}, {}, m_record.OpenPause(now)};
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const auto slot = static_cast<std::size_t>(player - 1);
        shown.names[slot] = m_screen.ControlText(ControlsOf(player).nameField);
        shown.left[slot] = CGameRecord::ExactLeft(g_clocks[player]);
    }
    m_screen.RunGameRecordDialog(shown);
}
