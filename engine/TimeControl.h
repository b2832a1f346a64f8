#pragma once

#include "engine/ControlIds.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct PlayerClock;

// The kinds of time control a game can be played with; each is a row of TimingModes().
enum class TimingMode : std::int32_t { Increment, Bronstein, SimpleDelay, Hourglass, ByoYomi, Canadian };

struct TimeControlSettings;
class CTimeControl;

// A kind of time control, all in one row: what it reads of the settings besides each
// player's starting time, its caption in the Time Control dialog, its words in the
// window's title, and its rule.
struct TimingModeRow {
    TimingMode mode;
    // Stages by move count, and the seconds of each move: an increment or a delay.
    bool stages;
    // Byo-yomi: a number of periods and the time of each.
    bool periods;
    // Canadian: the moves of a period and its time.
    bool periodMoves;
    // The mode's radio button, with its mnemonic.
    const char* caption;
    // With stages: a stage's time and the seconds of each move ("%s + %d s"). Without:
    // the whole control, from the words of its start and of its overtime.
    const char* words;
    std::shared_ptr<const CTimeControl> (*makeRule)(const TimeControlSettings& settings);
};

// The modes in the order the dialog lists them.
std::span<const TimingModeRow> TimingModes();
const TimingModeRow& RowOf(TimingMode mode);

// One stage of a game. The first stage's time is the starting time; a later stage
// begins once the stages before it have had their moves, adding its time. From then
// on its seconds are the increment or the delay of each move. No moves: the last stage.
struct TimeStage {
    std::int32_t moves = 0;
    std::int32_t tenths = 0;
    std::int32_t seconds = 0;
    bool operator==(const TimeStage&) const = default;
};

inline constexpr std::size_t g_maxStages = 3;

// A player's own start under odds: the time, and the seconds of each move of the first
// stage (increment or delay) where the mode has them.
struct PlayerOdds {
    std::int32_t tenths = 0;
    std::int32_t seconds = 0;
    bool operator==(const PlayerOdds&) const = default;
};

// A time control: the one the Time Control dialog describes, or the main window's.
struct TimeControlSettings {
    TimingMode mode = TimingMode::Increment;
    std::array<TimeStage, g_maxStages> stages{};
    // Byo-yomi: the periods and the time of each. Canadian: the moves of a period and
    // its time.
    std::int32_t overtimeCount = 0;
    std::int32_t overtimeTenths = 0;
    // Odds: each player's start instead of the first stage's.
    bool odds = false;
    std::array<PlayerOdds, g_maxPlayers> playerOdds{};
    bool operator==(const TimeControlSettings&) const = default;
};

// A named time control the Time Control dialog offers.
struct TimeControlPreset {
    std::string name;
    TimeControlSettings settings;
};

// The presets in the order of the dialog's list, grouped: bullet, blitz, rapid,
// classical, delay and Go.
const std::vector<TimeControlPreset>& TimeControlPresets();

// The rules of one kind of time control, at the three points of a turn and in what the
// face shows. A rule is shared by the clocks of a game and keeps its state in them.
class CTimeControl {
public:
    explicit CTimeControl(const std::array<TimeStage, g_maxStages>& stages = {}) : m_stages(stages) {}
    virtual ~CTimeControl() = default;
    CTimeControl(const CTimeControl&) = delete;
    CTimeControl& operator=(const CTimeControl&) = delete;

    // Where a game starts: the clock holds its starting time and the first stage's seconds.
    virtual void BeginGame(PlayerClock& clock) const;
    // Where a turn starts: the mover's clock is about to count.
    virtual void StartTurn(PlayerClock& clock) const;
    // Where real time runs on the clock: what of it the rule takes before the clock's time
    // counts, as a delay does; returns the rest.
    virtual std::chrono::nanoseconds Absorb(PlayerClock& clock, std::chrono::nanoseconds ran) const;
    // Where time is charged: whole tenths of real time have passed on the running clock.
    virtual void Spend(PlayerClock& clock, std::int64_t tenths) const;
    // Where a turn ends: settles the mover's clock, counts the move and begins the next
    // stage when its move has come.
    void EndTurn(PlayerClock& clock) const;
    // As the move passes: what the clock that ended its turn gives the one that starts.
    virtual void HandOver(PlayerClock& ender, PlayerClock& next) const;
    // Real time until a running clock's time text or note next changes.
    virtual std::chrono::nanoseconds TimeToChange(const PlayerClock& clock) const;
    // What the face shows besides the time; empty for nothing.
    virtual std::string Note(const PlayerClock& clock) const;

protected:
    virtual void Settle(PlayerClock& clock) const = 0;
    // Takes tenths off the time, never below zero; the time used counts for the turn.
    static void TakeOff(PlayerClock& clock, std::int64_t tenths);

private:
    void BeginDueStage(PlayerClock& clock) const;

    std::array<TimeStage, g_maxStages> m_stages;
};

// The rule of a clock that no game has set up yet: the plain increment.
const CTimeControl& PlainIncrementRule();

std::shared_ptr<const CTimeControl> MakeTimeControl(const TimeControlSettings& settings);

// A player's start under the settings, odds included.
PlayerOdds StartOf(const TimeControlSettings& settings, int player);

// The settings in words, as a player reads a control's times: "7 min + 2 s",
// "40 moves in 90 min + 30 s, then 30 min + 30 s", "10 min + Canadian 20 moves in 5 min".
// With odds, the start of each player in play.
std::string DescribeTimeControl(const TimeControlSettings& settings, int players);
