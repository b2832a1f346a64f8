#include "engine/GameRecord.h"
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

TimeControlSettings Control(TimingMode mode, std::int32_t minutes, std::int32_t seconds)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, minutes * 600, seconds};
    return settings;
}

TimeControlSettings WithOvertime(TimingMode mode, std::int32_t minutes, std::int32_t count, std::int32_t seconds)
{
    TimeControlSettings settings = Control(mode, minutes, 0);
    settings.overtimeCount = count;
    settings.overtimeTenths = seconds * 10;
    return settings;
}

// Two moves each, then a second stage of 1 minute with 5 s a move.
TimeControlSettings Stages()
{
    TimeControlSettings settings = Control(TimingMode::Increment, 1, 2);
    settings.stages[0].moves = 2;
    settings.stages[1] = {0, 600, 5};
    return settings;
}

TimeControlSettings Odds()
{
    TimeControlSettings settings = Control(TimingMode::Bronstein, 5, 3);
    settings.odds = true;
    settings.playerOdds = {{{3000, 3}, {1200, 1}, {600, 0}, {3000, 3}, {3000, 3}, {3000, 3}}};
    return settings;
}

class GameRecordTest : public CGameTest {
protected:
    void Play(const TimeControlSettings& settings, int players = 2)
    {
        m_engine.m_playerCount = players;
        m_engine.UseTimeControl(settings, {});
        m_screen.m_messages.clear();
    }
    // Real time passes as the window's loop would serve it: every armed timer fires on time.
    void RunFor(nanoseconds span)
    {
        const TimePoint end = m_time.Now() + span;
        while (FirstDue() <= end)
            FireNextTimer();
        m_time.Advance(end - m_time.Now());
    }
    TimePoint FirstDue() const
    {
        TimePoint first = TimePoint::max();
        for (const auto& [id, timer] : m_screen.m_timers)
            first = std::min(first, timer.due);
        return first;
    }
    void Move(nanoseconds span)
    {
        RunFor(span);
        m_engine.NextClock();
    }
    void Correct(int player, const ClockCorrection& fix)
    {
        Correction correction{};
        correction[static_cast<std::size_t>(player - 1)] = fix;
        m_screen.m_corrections = {correction};
        m_engine.AdjustClocks();
    }
    void AddTime(int player, std::int32_t seconds)
    {
        m_screen.m_moretimeAnswers = {MoretimeAnswer{player, seconds}};
        m_engine.AddTime();
    }
    const CGameRecord& Record() const { return m_engine.Record(); }
    std::vector<RecordKind> Kinds() const
    {
        std::vector<RecordKind> kinds;
        for (const RecordEntry& entry : Record().Entries())
            kinds.push_back(entry.kind);
        return kinds;
    }
    const RecordEntry& LastOf(RecordKind kind) const
    {
        const auto& entries = Record().Entries();
        const auto found = std::find_if(
            entries.rbegin(), entries.rend(), [kind](const RecordEntry& entry) { return entry.kind == kind; });
        EXPECT_NE(found, entries.rend());
        return *found;
    }
    // The clock's time as the record accounts for it: the start, less every move's time,
    // plus what the control gave, what was added and what the arbiter changed, less what
    // the clock has run of the move it is on.
    nanoseconds Balance(int player) const
    {
        nanoseconds balance = Record().Start(player);
        for (const RecordEntry& entry : Record().Entries()) {
            if (entry.handedTo == player)
                balance += entry.handed;
            if (entry.player != player)
                continue;
            switch (entry.kind) {
            case RecordKind::Pass:
            case RecordKind::Flag:
                balance += entry.given - entry.used;
                break;
            case RecordKind::TimeAdded:
                balance += entry.given;
                break;
            case RecordKind::Corrected:
                balance += entry.left - entry.given;
                break;
            case RecordKind::Pause:
            case RecordKind::EveryoneFlagged:
                break;
            }
        }
        return balance - g_clocks[player].turnRan;
    }
    void ExpectBalanced(int players) const
    {
        for (int player = 1; player <= players; ++player) {
            EXPECT_EQ(Balance(player).count(), CGameRecord::ExactLeft(g_clocks[player]).count()) << "player " << player;
            // The moves the record counts are the clock's own, corrections aside.
            nanoseconds used{0};
            for (const RecordEntry& entry : Record().Entries()) {
                if (entry.player == player && (entry.kind == RecordKind::Pass || entry.kind == RecordKind::Flag))
                    used += entry.used;
            }
            EXPECT_EQ(Record().Totals(player).used.count(), used.count()) << "player " << player;
        }
    }
};

// Player 1 makes the first move in a running game; what the record says of it.
struct FirstMoveCase {
    const char* name;
    TimeControlSettings settings;
    nanoseconds thought;
    // What the control gave player 1 for it, and handed to player 2.
    nanoseconds given;
    nanoseconds handed;
    bool overtime;
    std::int32_t periods;
};

void PrintTo(const FirstMoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameRecordControlTest : public GameRecordTest, public ::testing::WithParamInterface<FirstMoveCase> {};

TEST_P(GameRecordControlTest, EveryRowAddsUpToTheClocks)
{
    const FirstMoveCase& c = GetParam();
    Play(c.settings, 3);
    m_engine.RunPause();
    Move(c.thought);

    ASSERT_EQ(Record().Entries().size(), 1u);
    const RecordEntry& first = Record().Entries().front();
    EXPECT_EQ(first.kind, RecordKind::Pass);
    EXPECT_EQ(first.player, 1);
    EXPECT_EQ(first.move, 1);
    EXPECT_EQ(first.used.count(), c.thought.count());
    EXPECT_EQ(first.given.count(), c.given.count());
    EXPECT_EQ(first.handed.count(), c.handed.count());
    EXPECT_EQ(first.handedTo, c.handed.count() != 0 ? 2 : 0);
    EXPECT_EQ(first.left.count(), CGameRecord::ExactLeft(g_clocks[1]).count());
    EXPECT_EQ(first.overtime, c.overtime);
    EXPECT_EQ(first.periods, c.periods);
    ExpectBalanced(3);

    // Every kind of event, with times that are no whole tenths.
    Move(2345678901ns);
    Move(987654321ns);
    m_engine.RunPause();
    RunFor(61s);
    m_engine.RunPause();
    Move(15432109876ns);
    AddTime(2, 30);
    m_engine.RunPause();
    Move(3333333333ns);
    Correct(1, {1234, {}, {}});
    m_engine.RunPause();
    Move(7777777777ns);
    AddTime(0, 10);
    m_engine.RunPause();
    Move(1000000001ns);
    RunFor(4444444444ns);
    m_engine.UndoPass();
    Move(2222222222ns);
    Move(45s);
    Move(0ns);
    m_engine.RunPause();
    ExpectBalanced(3);
    EXPECT_EQ(Kinds(),
        (std::vector<RecordKind>{RecordKind::Pass, RecordKind::Pass, RecordKind::Pass, RecordKind::Pause,
            RecordKind::Pass, RecordKind::Pause, RecordKind::TimeAdded, RecordKind::Pass, RecordKind::Pause,
            RecordKind::Corrected, RecordKind::Pass, RecordKind::Pause, RecordKind::TimeAdded, RecordKind::TimeAdded,
            RecordKind::TimeAdded, RecordKind::Pass, RecordKind::Pass, RecordKind::Pass, RecordKind::Pause}));

    // And a flag: the clock on move runs out.
    m_engine.RunPause();
    RunFor(3h);
    ExpectBalanced(3);
    EXPECT_EQ(LastOf(RecordKind::Flag).left.count(), 0);
    EXPECT_EQ(m_screen.m_messages.empty(), false);
}

INSTANTIATE_TEST_SUITE_P(Controls, GameRecordControlTest,
    ::testing::Values(
        FirstMoveCase{"increment", Control(TimingMode::Increment, 3, 2), 4250000001ns, 2s, 0s, false, 0},
        FirstMoveCase{"increment_of_nothing", Control(TimingMode::Increment, 5, 0), 1999999999ns, 0s, 0s, false, 0},
        // Bronstein gives back what the move used, at most its seconds, to the nanosecond;
        // a delay not used up spares the whole move, and the hourglass hands it all over.
        FirstMoveCase{"bronstein_full", Control(TimingMode::Bronstein, 5, 3), 7123456789ns, 3s, 0s, false, 0},
        FirstMoveCase{"bronstein_capped", Control(TimingMode::Bronstein, 5, 3), 1234567890ns, 1234567890ns, 0s, false, 0},
        FirstMoveCase{"delay_used_whole", Control(TimingMode::SimpleDelay, 5, 5), 8765432100ns, 5s, 0s, false, 0},
        FirstMoveCase{"delay_not_all_used", Control(TimingMode::SimpleDelay, 5, 5), 3456789012ns, 3456789012ns, 0s, false, 0},
        FirstMoveCase{"hourglass", Control(TimingMode::Hourglass, 5, 0), 6543210987ns, 0s, 6543210987ns, false, 0},
        // The main time runs out within the move: a period begins, and the move, made within
        // it, starts it afresh.
        FirstMoveCase{"byo_yomi_period_begun", WithOvertime(TimingMode::ByoYomi, 1, 3, 30), 75500000000ns, 45500ms, 0s,
            true, 3},
        // A period used up within the move is gone; the next, moved within, begins whole.
        FirstMoveCase{"byo_yomi_period_used", WithOvertime(TimingMode::ByoYomi, 0, 3, 30), 45000000001ns, 45000000001ns, 0s,
            true, 2},
        FirstMoveCase{"canadian_block_begun", WithOvertime(TimingMode::Canadian, 1, 2, 60), 80250000000ns, 60s, 0s,
            true, 1},
        FirstMoveCase{"canadian_in_block", WithOvertime(TimingMode::Canadian, 0, 2, 60), 10250000000ns, 0s, 0s, true,
            1},
        FirstMoveCase{"stages", Stages(), 3100000000ns, 2s, 0s, false, 0},
        FirstMoveCase{"odds", Odds(), 2500000000ns, 2500ms, 0s, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameRecordTest, TheNextStageAddsItsTime)
{
    Play(Stages());
    m_engine.RunPause();
    Move(1s);
    Move(1s);
    Move(1s);
    const RecordEntry& second = Record().Entries().back();
    EXPECT_EQ(second.player, 1);
    EXPECT_EQ(second.move, 2);
    EXPECT_EQ(second.stage, 600);
    EXPECT_EQ(second.given.count(), nanoseconds(62s).count());
    EXPECT_EQ(second.left.count(), nanoseconds(122s).count());
    ExpectBalanced(2);
}

TEST_F(GameRecordTest, APauseHoldsHowLongItLasted)
{
    Play(Control(TimingMode::Increment, 5, 0));
    m_engine.RunPause();
    Move(1s);
    m_engine.RunPause();
    RunFor(12345ms);
    EXPECT_EQ(Record().OpenPause(m_time.Now()).count(), nanoseconds(12345ms).count());
    m_engine.RunPause();
    EXPECT_EQ(Record().OpenPause(m_time.Now()).count(), 0);
    EXPECT_EQ(LastOf(RecordKind::Pause).used.count(), nanoseconds(12345ms).count());
    // A pause goes on while the game stays paused, whatever is done meanwhile.
    m_engine.RunPause();
    RunFor(1s);
    AddTime(1, 5);
    RunFor(2s);
    m_engine.RunPause();
    EXPECT_EQ(LastOf(RecordKind::Pause).used.count(), nanoseconds(3s).count());
    EXPECT_EQ(Kinds(), (std::vector<RecordKind>{RecordKind::Pass, RecordKind::Pause, RecordKind::Pause,
                           RecordKind::TimeAdded}));
}

TEST_F(GameRecordTest, TakingBackAPassRemovesItsRowAndTheFlagsAfterIt)
{
    Play(Control(TimingMode::Increment, 1, 0), 3);
    m_engine.RunPause();
    Move(50s);
    Move(2s);
    // Player 3 runs out; the game pauses on its flag.
    RunFor(61s);
    EXPECT_EQ(Kinds(), (std::vector<RecordKind>{RecordKind::Pass, RecordKind::Pass, RecordKind::Flag,
                           RecordKind::Pause}));
    EXPECT_EQ(LastOf(RecordKind::Flag).player, 3);
    EXPECT_EQ(LastOf(RecordKind::Flag).move, 1);
    EXPECT_EQ(Record().Totals(3).used.count(), nanoseconds(60s).count());
    m_engine.UndoPass();
    // Player 2's pass is gone, and the flag of player 3 with it; the pause happened.
    EXPECT_EQ(Kinds(), (std::vector<RecordKind>{RecordKind::Pass, RecordKind::Pause}));
    EXPECT_EQ(Record().Totals(2).moves, 0);
    EXPECT_EQ(Record().Totals(3).used.count(), 0);
    m_engine.RunPause();
    Move(3s);
    m_engine.RunPause();
    EXPECT_EQ(LastOf(RecordKind::Pass).player, 2);
    // The move taken back and the one made after it are one move.
    EXPECT_EQ(LastOf(RecordKind::Pass).used.count(), nanoseconds(5s).count());
    EXPECT_EQ(Record().Totals(2).moves, 1);
    ExpectBalanced(3);
}

TEST_F(GameRecordTest, TakingBackTheLongestMoveLeavesTheNextLongest)
{
    Play(Control(TimingMode::Increment, 5, 0));
    m_engine.RunPause();
    Move(3s);
    Move(1s);
    Move(9s);
    EXPECT_EQ(Record().Totals(1).longest.count(), nanoseconds(9s).count());
    m_engine.UndoPass();
    m_engine.RunPause();
    EXPECT_EQ(Record().Totals(1).longest.count(), nanoseconds(3s).count());
    EXPECT_EQ(Record().Totals(1).moves, 1);
}

TEST_F(GameRecordTest, EveryoneFlaggedEndsTheRecord)
{
    Play(Control(TimingMode::Increment, 0, 0));
    m_engine.RunPause();
    RunFor(10s);
    m_engine.RunPause();
    RunFor(10s);
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
    EXPECT_EQ(Kinds(), (std::vector<RecordKind>{RecordKind::Flag, RecordKind::Pause, RecordKind::Flag,
                           RecordKind::EveryoneFlagged}));
    EXPECT_EQ(Record().OpenPause(m_time.Now()).count(), 0);
    ExpectBalanced(2);
}

TEST_F(GameRecordTest, ACorrectionKeepsTheTimeBefore)
{
    Play(Control(TimingMode::Increment, 5, 0));
    m_engine.RunPause();
    Move(1500ms);
    Correct(1, {600, 7, {}});
    const RecordEntry& corrected = LastOf(RecordKind::Corrected);
    EXPECT_EQ(corrected.player, 1);
    EXPECT_EQ(corrected.given.count(), nanoseconds(5min - 1500ms).count());
    EXPECT_EQ(corrected.left.count(), nanoseconds(60s).count());
    EXPECT_EQ(corrected.move, 7);
    // A correction of the moves alone is a row too; a correction of nothing is none.
    Correct(2, {{}, 3, {}});
    Correct(2, {});
    EXPECT_EQ(Kinds(), (std::vector<RecordKind>{RecordKind::Pass, RecordKind::Pause, RecordKind::Corrected,
                           RecordKind::Corrected}));
    ExpectBalanced(2);
}

TEST_F(GameRecordTest, ResetStartsANewRecord)
{
    Play(Control(TimingMode::Increment, 5, 0));
    m_engine.RunPause();
    Move(1s);
    m_engine.m_changed = true;
    m_engine.ResetGame();
    EXPECT_TRUE(Record().Entries().empty());
    EXPECT_EQ(Record().Totals(1).moves, 0);
    EXPECT_EQ(Record().Start(1).count(), nanoseconds(5min).count());
}

// Past its bound the record lets its oldest rows go and says how many; the totals still
// count them.
TEST_F(GameRecordTest, TheOldestRowsGoPastTheBound)
{
    Play(Control(TimingMode::Increment, 600, 0));
    m_engine.RunPause();
    Move(9s);
    const std::size_t passes = CGameRecord::s_entriesKept + 5;
    for (std::size_t pass = 1; pass < passes; ++pass)
        Move(100ms);
    EXPECT_EQ(Record().Entries().size(), CGameRecord::s_entriesKept);
    EXPECT_EQ(Record().Dropped(), 5u);
    EXPECT_EQ(Record().Totals(1).moves + Record().Totals(2).moves, static_cast<std::int32_t>(passes));
    EXPECT_EQ(Record().Totals(1).longest.count(), nanoseconds(9s).count());
    // The bound keeps the record within 2 MB.
    EXPECT_LE(CGameRecord::s_entriesKept * sizeof(RecordEntry), std::size_t{2} << 20);
}

// A long game of six: 10,000 passes over 12 hours.
TEST_F(GameRecordTest, ALongGameStaysSmall)
{
    Play(Control(TimingMode::Increment, 180, 0), 6);
    m_engine.RunPause();
    for (int pass = 0; pass < 10000; ++pass)
        Move(4320ms);
    EXPECT_EQ(Record().Entries().size(), 10000u);
    EXPECT_EQ(Record().Dropped(), 0u);
    EXPECT_LE(Record().Bytes(), std::size_t{2} << 20);
    ExpectBalanced(6);
}

} // namespace
