/*
 * Writes a game down as a list of rows and keeps running totals beside it. A pass row is worked
 * out from two readings of a clock: m_known, what it held after its last row, and what it holds
 * now; with the time run known, the rest of the difference is what the control gave or took. So
 * whatever else changes a clock has to move m_known too, or the change would turn up as a gift in
 * the next pass. Begin sets the starting point, Add bounds the list, and TakeBack reverses the
 * last pass in rows, totals and m_known alike.
 */
#include "engine/GameRecord.h"

#include <algorithm>

namespace {

constexpr std::chrono::nanoseconds g_tenth = std::chrono::milliseconds(100);

} // namespace

// The carry is time already gone that has not yet cost a whole tenth: 50 tenths with a carry of 30
// ms is 4.97 s left.
std::chrono::nanoseconds CGameRecord::ExactLeft(const PlayerClock& clock)
{
    return clock.time * g_tenth - clock.carry;
}

// Leaves used, given, stage and handed at zero for the caller to fill in.
RecordEntry CGameRecord::EntryOf(RecordKind kind, int player, const PlayerClock& clock)
{
    RecordEntry entry;
    entry.kind = kind;
    entry.player = static_cast<std::int8_t>(player);
    entry.overtime = clock.overtime;
    entry.move = clock.moves;
    entry.periods = clock.periods;
    entry.left = ExactLeft(clock);
    return entry;
}

void CGameRecord::Begin(TimingMode mode, int players, const CClockTable& clocks)
{
    m_mode = mode;
    m_players = players;
    m_entries.clear();
    m_dropped = 0;
    m_totals = {};
    m_droppedLongest = {};
    m_pauseOpen = false;
    // Clocks out of play get a starting value too, since TimeAdded moves m_known for them as well.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        m_start[Slot(player)] = ExactLeft(clocks[player]);
        m_known[Slot(player)] = m_start[Slot(player)];
    }
}

void CGameRecord::Add(const RecordEntry& entry)
{
    m_entries.push_back(entry);
    if (m_entries.size() <= s_entriesKept)
        return;
    // The totals already count this row, but TakeBack rebuilds the longest move from the rows, so
    // the length of a pass is saved before its row goes. It has to be read before pop_front, which
    // ends the reference.
    const RecordEntry& oldest = m_entries.front();
    if (oldest.kind == RecordKind::Pass) {
        std::chrono::nanoseconds& longest = m_droppedLongest[Slot(oldest.player)];
        longest = std::max(longest, oldest.used);
    }
    m_entries.pop_front();
    ++m_dropped;
}

// With 300 s known, 10 s run and 292 s left, given comes to 292 - 300 + 10 = 2 s.
void CGameRecord::PassMade(int player, const PlayerClock& clock)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    RecordEntry entry = EntryOf(RecordKind::Pass, player, clock);
    entry.stage = clock.stageAdded;
    entry.used = clock.turnRan;
    // Whatever moved the clock besides the time it ran is the control's doing.
    entry.given = entry.left - m_known[Slot(player)] + entry.used;
    m_known[Slot(player)] = entry.left;
    PlayerTotals& totals = m_totals[Slot(player)];
    ++totals.moves;
    totals.used += entry.used;
    totals.longest = std::max(totals.longest, entry.used);
    Add(entry);
}

// Has to come straight after PassMade: it completes that row in place and does nothing once
// another row has followed. Moving m_known keeps the time handed over from showing as given in the
// next player's own pass.
void CGameRecord::HandedOver(int next, const PlayerClock& clock)
{
    if (next < 1 || next > g_maxPlayers || m_entries.empty() || m_entries.back().kind != RecordKind::Pass)
        return;
    RecordEntry& pass = m_entries.back();
    const std::chrono::nanoseconds left = ExactLeft(clock);
    if (next == pass.player || left == m_known[Slot(next)])
        return;
    pass.handedTo = static_cast<std::int8_t>(next);
    pass.handed = left - m_known[Slot(next)];
    m_known[Slot(next)] = left;
}

// Reads turnRan, so the caller clears it only afterwards, as TickClock does. The time goes into
// the total used, while the counts of moves and the longest move stay, since the move was not
// completed.
void CGameRecord::Flagged(int player, const PlayerClock& clock)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    RecordEntry entry = EntryOf(RecordKind::Flag, player, clock);
    // The flag falls within the move being played.
    entry.move = SaturatingAdd(clock.moves, 1);
    entry.used = clock.turnRan;
    // Periods of byo-yomi used up within the move.
    entry.given = entry.left - m_known[Slot(player)] + entry.used;
    m_known[Slot(player)] = entry.left;
    m_totals[Slot(player)].used += entry.used;
    Add(entry);
}

void CGameRecord::EveryoneFlagged()
{
    RecordEntry entry;
    entry.kind = RecordKind::EveryoneFlagged;
    Add(entry);
}

// A pause begun within a pause is ignored, so the first start counts. The row's length stays zero
// until PauseEnds.
void CGameRecord::PauseBegins(TimePoint now)
{
    if (m_pauseOpen)
        return;
    m_pauseOpen = true;
    m_pauseStart = now;
    RecordEntry entry;
    entry.kind = RecordKind::Pause;
    Add(entry);
}

void CGameRecord::PauseEnds(TimePoint now)
{
    if (!m_pauseOpen)
        return;
    m_pauseOpen = false;
    // Time added or a correction may have made rows since, so the pause need not be the last row.
    // It may also have been pushed out, and then no length is written.
    const auto open = std::find_if(m_entries.rbegin(), m_entries.rend(),
        [](const RecordEntry& entry) { return entry.kind == RecordKind::Pause; });
    if (open != m_entries.rend())
        open->used = std::max(now - m_pauseStart, std::chrono::nanoseconds{0});
}

std::chrono::nanoseconds CGameRecord::OpenPause(TimePoint now) const
{
    return m_pauseOpen ? std::max(now - m_pauseStart, std::chrono::nanoseconds{0}) : std::chrono::nanoseconds{0};
}

void CGameRecord::TimeAdded(int player, const PlayerClock& clock, std::chrono::nanoseconds amount)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    m_known[Slot(player)] += amount;
    // Time added to everyone reaches the clocks out of play too, which the record leaves out.
    if (amount == std::chrono::nanoseconds{0} || player > std::max(m_players, 1))
        return;
    RecordEntry entry = EntryOf(RecordKind::TimeAdded, player, clock);
    entry.given = amount;
    Add(entry);
}

void CGameRecord::Corrected(int player, std::chrono::nanoseconds before, const PlayerClock& clock)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    RecordEntry entry = EntryOf(RecordKind::Corrected, player, clock);
    entry.given = before;
    // Shifted rather than set, because in mid-turn the clock has run time that no row holds yet.
    // With 300 s known and 10 s run, correcting 290 to 350 makes m_known 360; a pass after 5 s
    // more leaves 345, and 345 - 360 + 15 gives 0.
    m_known[Slot(player)] += entry.left - before;
    Add(entry);
}

// The clocks must already be put back, since m_known is read from them for the players other than
// the mover.
void CGameRecord::TakeBack(const CClockTable& clocks)
{
    const auto pass = std::find_if(m_entries.rbegin(), m_entries.rend(),
        [](const RecordEntry& entry) { return entry.kind == RecordKind::Pass; });
    if (pass == m_entries.rend())
        return;
    // A copy, because the loop below may write another row over the pass.
    const RecordEntry taken = *pass;
    // The flags that fell after the pass are taken back with it; pauses happened, and
    // time added stays given.
    auto kept = std::next(pass).base();
    // At first kept is the pass itself, so the rows that stay slide down over it and the erase
    // cuts off what is left at the end.
    for (auto entry = std::next(kept); entry != m_entries.end(); ++entry) {
        if (entry->kind == RecordKind::Flag)
            m_totals[Slot(entry->player)].used -= entry->used;
        if (entry->kind != RecordKind::Flag && entry->kind != RecordKind::EveryoneFlagged)
            *kept++ = *entry;
    }
    m_entries.erase(kept, m_entries.end());

    // The mover's clock goes on with its turn from where the pass found it; every other
    // clock is at rest, as it was then.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        // Undoes PassMade: 292 s known, 10 s used and 2 s given lead back to 300 s.
        if (player == taken.player)
            m_known[Slot(player)] += taken.used - taken.given;
        else
            m_known[Slot(player)] = ExactLeft(clocks[player]);
    }
    PlayerTotals& totals = m_totals[Slot(taken.player)];
    --totals.moves;
    totals.used -= taken.used;
    // A maximum cannot be reduced by subtraction, so it is built again from the rows pushed out
    // and those still kept.
    totals.longest = m_droppedLongest[Slot(taken.player)];
    for (const RecordEntry& entry : m_entries) {
        if (entry.kind == RecordKind::Pass && entry.player == taken.player)
            totals.longest = std::max(totals.longest, entry.used);
    }
}
