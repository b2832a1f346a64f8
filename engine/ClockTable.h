#pragma once

#include "engine/ControlIds.h"
#include "engine/TimeSource.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class CTimeControl;

// The role of one clock, shown by its status label.
enum ClockState : std::int32_t { Ready, Stopped, Running, Waiting, Flagged };

// The game-wide mode.
enum RunMode : std::int32_t { ModeReady, ModeRunning, ModePaused, ModeAllFlagged };

// One player's clock. Times are tenths of a second, the increment whole seconds.
struct PlayerClock {
    std::int32_t time = 3000;
    std::int32_t increment = 0;
    // The time when turnStart was taken, to the nanosecond: turnStart tenths less this.
    std::int32_t turnStart = 3000;
    std::chrono::nanoseconds turnStartCarry{0};
    bool running = false;
    std::uint16_t switchKey = 0;
    ClockState state = Stopped;

    // Real time not yet taken off: the clock was last charged at chargedAt and owes
    // carry, the part of a tenth that did not make a whole one.
    TimePoint chargedAt{};
    std::chrono::nanoseconds carry{0};

    // The game's time control, set at every reset; before the first, the plain increment.
    std::shared_ptr<const CTimeControl> control;
    // Tenths of a simple delay still to run in this turn, and the part of the next one
    // already run.
    std::int32_t delay = 0;
    std::chrono::nanoseconds delayRun{0};
    // Byo-yomi periods left, or moves left in a Canadian period.
    std::int32_t periods = 0;
    // Past the main time, in byo-yomi or Canadian overtime.
    bool overtime = false;
    std::int32_t moves = 0;
    // Tenths taken off in this turn, and the carry it began with: the real time the turn
    // has used is those tenths and the carry now, less turnCarry.
    std::int32_t turnUsed = 0;
    std::chrono::nanoseconds turnCarry{0};
    // Real time the clock has run since the game's record last counted a move of it.
    std::chrono::nanoseconds turnRan{0};
    // Tenths the stage begun at the end of the last turn added; 0 when none began.
    std::int32_t stageAdded = 0;

    const CTimeControl& Rule() const;

    std::string FormatTime() const;

    // Starts counting real time from now.
    void Start(TimePoint now);
    // Takes off the whole tenths that have passed since the last charge, never below zero.
    void Charge(TimePoint now);
    // Charges, then stops: turnStart takes the time left.
    void Stop(TimePoint now);
    // turnStart takes the time left, its carry with it.
    void MarkTurnStart();
    // Adds tenths (negative too) to time, saturating at the 32-bit limits.
    void AddTenths(std::int64_t tenths);
    // Adds real time (negative too) to what is left, the carry included.
    void AddExact(std::chrono::nanoseconds amount);
    // The real time this turn has taken off, pauses aside.
    std::chrono::nanoseconds UsedThisTurn() const;
    // Charges, then ends the turn as the rule settles it: the increment, the delay left,
    // a period started afresh, the move counted and the next stage begun.
    void SettleTurn(TimePoint now);
    // While it runs: the real time from its last charge until its text or note next
    // changes, or it reaches zero; and that instant.
    std::chrono::nanoseconds TimeToChange() const;
    TimePoint NextTextChange() const;
};

// The six clocks, addressed by player number 1 to 6.
class CClockTable {
public:
    CClockTable();

    PlayerClock& operator[](int player) { return m_clocks[static_cast<std::size_t>(player - 1)]; }
    const PlayerClock& operator[](int player) const { return m_clocks[static_cast<std::size_t>(player - 1)]; }

    // The running clock waits to resume as Ready, the waiting ones as Stopped.
    void PauseAll(TimePoint now);
    void ResumeAll(TimePoint now);
    // Stops every clock and makes it Waiting, for a rule that sets the states it wants next.
    void FreezeAll(TimePoint now);

private:
    std::array<PlayerClock, g_maxPlayers> m_clocks;
};

extern CClockTable g_clocks;

// 32-bit addition of a 64-bit amount that stops at the limits instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount);
