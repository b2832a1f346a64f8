#pragma once

#include "engine/ClockTable.h"
#include "engine/ControlIds.h"
#include "engine/TimeControl.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

// What one row of the record is: a pass of the move, or what happened between passes.
enum class RecordKind : std::uint8_t { Pass, Pause, Flag, TimeAdded, Corrected, EveryoneFlagged };

// One pass or event of a game. Times are exact, to the nanosecond the clocks count in.
struct RecordEntry {
    RecordKind kind = RecordKind::Pass;
    // The player it concerns, 0 for none.
    std::int8_t player = 0;
    // Hourglass: the player the time used was handed to.
    std::int8_t handedTo = 0;
    // The clock is in byo-yomi or Canadian overtime after it.
    bool overtime = false;
    // The player's moves made after it (a pass counts its own).
    std::int32_t move = 0;
    // Byo-yomi periods or Canadian moves left after it.
    std::int32_t periods = 0;
    // Tenths the next stage added as it began with this move.
    std::int32_t stage = 0;
    // A pass or a flag: the time the clock ran for the move; a pause: how long it lasted.
    std::chrono::nanoseconds used{0};
    // The player's time left after it.
    std::chrono::nanoseconds left{0};
    // A pass: what the time control gave the mover (increment, refund, delay, periods,
    // a stage's time); negative for what it took. Time added: the amount. A correction:
    // the time left before it.
    std::chrono::nanoseconds given{0};
    // Hourglass: the time handed to the next player.
    std::chrono::nanoseconds handed{0};
};

// One player's totals over the whole game, rows no longer kept included.
struct PlayerTotals {
    std::int32_t moves = 0;
    std::chrono::nanoseconds used{0};
    std::chrono::nanoseconds longest{0};
};

// The record of the game in play, from its reset on: every pass and what happened between
// them, kept in memory only. A clock's time moves only through what the record holds, so
// a player's start, less the time used, plus what was given, added and corrected, is the
// time the clock has left.
class CGameRecord {
public:
    // Rows beyond this many push the oldest out; the totals still count them.
    static constexpr std::size_t s_entriesKept = 30000;

    // The time a clock has left, exactly: the tenths it shows less what it owes of the next.
    static std::chrono::nanoseconds ExactLeft(const PlayerClock& clock);

    // A new game with the clocks as the reset set them.
    void Begin(TimingMode mode, int players, const CClockTable& clocks);
    // `player` has ended its turn and its clock is settled.
    void PassMade(int player, const PlayerClock& clock);
    // What the hand-over of the last pass gave the next player's clock.
    void HandedOver(int next, const PlayerClock& clock);
    void Flagged(int player, const PlayerClock& clock);
    void EveryoneFlagged();
    void PauseBegins(TimePoint now);
    void PauseEnds(TimePoint now);
    // `amount`: what the addition changed, less than asked for where the clock stops at its limit.
    void TimeAdded(int player, const PlayerClock& clock, std::chrono::nanoseconds amount);
    // Before the correction, then after it; only a clock the arbiter changed makes a row.
    void Corrected(int player, std::chrono::nanoseconds before, const PlayerClock& clock);
    // The last pass is taken back: the clocks are as they were when it was made.
    void TakeBack(const CClockTable& clocks);

    const std::deque<RecordEntry>& Entries() const { return m_entries; }
    std::size_t Dropped() const { return m_dropped; }
    TimingMode Mode() const { return m_mode; }
    int Players() const { return m_players; }
    std::chrono::nanoseconds Start(int player) const { return m_start[Slot(player)]; }
    const PlayerTotals& Totals(int player) const { return m_totals[Slot(player)]; }
    // How long the pause still going on has lasted at `now`; zero with none open.
    std::chrono::nanoseconds OpenPause(TimePoint now) const;
    // The memory the rows take.
    std::size_t Bytes() const { return m_entries.size() * sizeof(RecordEntry); }

private:
    static std::size_t Slot(int player) { return static_cast<std::size_t>(player - 1); }
    // An entry of the player's clock as it stands: its move, periods and time left.
    static RecordEntry EntryOf(RecordKind kind, int player, const PlayerClock& clock);
    void Add(const RecordEntry& entry);

    TimingMode m_mode = TimingMode::Increment;
    int m_players = 2;
    std::deque<RecordEntry> m_entries;
    std::size_t m_dropped = 0;
    std::array<std::chrono::nanoseconds, g_maxPlayers> m_start{};
    // What each clock held after the last row that changed it.
    std::array<std::chrono::nanoseconds, g_maxPlayers> m_known{};
    std::array<PlayerTotals, g_maxPlayers> m_totals{};
    // The longest move among the rows pushed out.
    std::array<std::chrono::nanoseconds, g_maxPlayers> m_droppedLongest{};
    // The row of the pause going on, counted from the back, and when it began.
    bool m_pauseOpen = false;
    TimePoint m_pauseStart{};
};

// The record as the Game Record dialog shows it, at the instant it opens.
struct GameRecordShown {
    const CGameRecord& record;
    // Player N's name in slot N - 1.
    std::array<std::string, g_maxPlayers> names;
    std::array<std::chrono::nanoseconds, g_maxPlayers> left{};
    // How long the pause going on has lasted so far.
    std::chrono::nanoseconds openPause{0};
};
