#pragma once

#include "engine/ControlIds.h"
#include "engine/TimeControl.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What a control counts besides time and moves, which an arbiter can set too.
enum class OvertimeCount : std::int32_t { None, ByoYomiPeriods, CanadianMovesLeft };

// One clock as the Adjust Clocks dialog shows it.
struct ClockReading {
    std::string name;
    std::int32_t time = 0; // tenths
    std::int32_t moves = 0;
    // Byo-yomi periods left, or moves left in a Canadian period.
    std::int32_t periods = 0;
    bool overtime = false;
};

// The clocks of the players in play, for an arbiter's correction.
struct ClocksToAdjust {
    std::int32_t players = 2;
    OvertimeCount overtime = OvertimeCount::None;
    std::array<ClockReading, g_maxPlayers> clocks{};
};

// An arbiter's correction of one clock: what was changed, nothing for what was left as it is.
struct ClockCorrection {
    std::optional<std::int32_t> time; // tenths
    std::optional<std::int32_t> moves;
    std::optional<std::int32_t> periods;
    bool operator==(const ClockCorrection&) const = default;
};

// Player N's correction in slot N - 1.
using Correction = std::array<ClockCorrection, g_maxPlayers>;

// The count besides time and moves that a game of this mode keeps.
OvertimeCount OvertimeCountOf(TimingMode mode);
