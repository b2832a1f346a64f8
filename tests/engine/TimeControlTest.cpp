/*
 * Plays whole games under each kind of time control on fake time and checks clocks, notes, title,
 * flags and undo. Helpers build the settings, Play starts a game with them, and Move lets time
 * pass through the armed timers before handing the turn on. Most tests are tables of rows whose
 * expected numbers can be worked out by hand: times in tenths of a second, increments and delays
 * in seconds. The first RunPause starts the clock, so it has to come before time is spent; later
 * calls pause and resume.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>

using namespace std::chrono_literals;

namespace {

// Builds a control of one stage without a move count, so it lasts the whole game. Minutes become
// tenths, and the seconds stay seconds as the increment or delay of each move: 3 and 2 give 1800
// tenths and 2 s.
TimeControlSettings Control(TimingMode mode, std::int32_t minutes, std::int32_t seconds = 0)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, minutes * 600, seconds};
    return settings;
}

// Adds overtime to a plain main time. The count means periods in byo-yomi but moves per period in
// Canadian, and the length is stored in tenths: 1, 2, 20 in Canadian is one minute, then 2 moves
// in each 200 tenths.
TimeControlSettings Overtime(TimingMode mode, std::int32_t minutes, std::int32_t count, std::int32_t seconds)
{
    TimeControlSettings settings = Control(mode, minutes);
    settings.overtimeCount = count;
    settings.overtimeTenths = seconds * 10;
    return settings;
}

class TimeControlTest : public CGameTest {
protected:
    void Play(const TimeControlSettings& settings, int players = 2, const std::string& presetName = {})
    {
        // The player count must be in place first, because UseTimeControl starts the new game with
        // it.
        m_engine.m_playerCount = players;
        m_engine.UseTimeControl(settings, presetName);
        // Starting the game may leave beeps and messages behind; they are dropped so that a test
        // counts only those of the play.
        m_screen.m_beeps.clear();
        m_screen.m_messages.clear();
    }
    // Real time passes as the window's loop would serve it: every armed timer fires on time.
    void RunFor(std::chrono::milliseconds span)
    {
        // The end is fixed before the loop, since firing a timer moves the fake time on. The next
        // due time is looked up afresh each round because a firing can arm or remove timers, and a
        // timer due exactly at the end still fires.
        const TimePoint end = m_time.Now() + span;
        while (!m_screen.m_timers.empty() && NextDue() <= end)
            FireNextTimer();
        // The stretch after the last timer that was due: time passes here with nothing firing.
        m_time.Advance(end - m_time.Now());
    }
    TimePoint NextDue() const
    {
        // Stays at the largest time point when no timer is armed.
        TimePoint first = TimePoint::max();
        for (const auto& [id, timer] : m_screen.m_timers)
            first = std::min(first, timer.due);
        return first;
    }
    // The mover takes `span` over the move and passes it on.
    void Move(std::chrono::milliseconds span)
    {
        // The timers run before the pass, so a flag can fall or a period can begin during the
        // move, as in a real game.
        RunFor(span);
        m_engine.NextClock();
    }
    std::string Note(int player) const { return m_screen.ControlText(NoteOf(player)); }
};

// Player 1 makes one move from the start of the game; what is left of it after the pass.
struct TurnCase {
    const char* name;
    TimeControlSettings settings;
    std::chrono::milliseconds move;
    // Tenths left once the pass has settled the increment, delay or period, not the reading at the
    // instant of the pass.
    std::int32_t timeAfter;
    // Differs from the starting time in the hourglass rows only, where the mover's time goes to
    // the opponent.
    std::int32_t opponentAfter;
    const char* noteAfter;
};

void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.name;
}

class TurnTest : public TimeControlTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, SettlesTheMove)
{
    const TurnCase& c = GetParam();
    Play(c.settings);
    m_engine.RunPause();
    Move(c.move);
    EXPECT_EQ(g_clocks[1].time, c.timeAfter);
    // The pass also sets the base of the player's next turn, so both values must agree.
    EXPECT_EQ(g_clocks[1].turnStart, c.timeAfter);
    EXPECT_EQ(g_clocks[2].time, c.opponentAfter);
    EXPECT_EQ(Display(1), FormatTime(c.timeAfter));
    EXPECT_EQ(Note(1), c.noteAfter);
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_TRUE(g_clocks[2].running);
    EXPECT_EQ(Display(2), FormatTime(c.opponentAfter));
    // The text is fixed because every delay row uses 5 s; a row with another delay would need its
    // own text here.
    if (c.settings.mode == TimingMode::SimpleDelay) {
        EXPECT_EQ(Note(2), "move 1   delay 5") << "the delay of the turn that starts shows at once";
    }
    EXPECT_TRUE(m_screen.m_messages.empty());
}

// Worked rows: 61 s on 3 min + 2 s is 1800 - 610 + 20 = 1210. Bronstein gives 8 s used only 5
// back, 1800 - 80 + 50 = 1770. A delay of 5 s leaves 23 tenths of 7.3 s to charge, 2977. In
// byo-yomi 75 s take the minute and one period of 10 s, and the move ends in the second, which is
// refilled to 100 with 2 periods left. In Canadian 65 s take the minute and 5 s of the period,
// which is not refilled: 150.
INSTANTIATE_TEST_SUITE_P(Controls, TurnTest,
    ::testing::Values(
        TurnCase{"increment, short", Control(TimingMode::Increment, 3, 2), 1500ms, 1805, 1800, "move 2"},
        TurnCase{"increment, long", Control(TimingMode::Increment, 3, 2), 61000ms, 1210, 1800, "move 2"},
        TurnCase{"Bronstein, short", Control(TimingMode::Bronstein, 3, 5), 2000ms, 1800, 1800, "move 2"},
        TurnCase{"Bronstein, long", Control(TimingMode::Bronstein, 3, 5), 8000ms, 1770, 1800, "move 2"},
        TurnCase{"delay, within it", Control(TimingMode::SimpleDelay, 5, 5), 3000ms, 3000, 3000, "move 2"},
        TurnCase{"delay, exactly it", Control(TimingMode::SimpleDelay, 5, 5), 5000ms, 3000, 3000, "move 2"},
        TurnCase{"delay, crossing it", Control(TimingMode::SimpleDelay, 5, 5), 7300ms, 2977, 3000, "move 2"},
        TurnCase{"delay, long", Control(TimingMode::SimpleDelay, 5, 5), 65000ms, 2400, 3000, "move 2"},
        TurnCase{"hourglass, short", Control(TimingMode::Hourglass, 1), 10000ms, 500, 700, "move 2"},
        TurnCase{"hourglass, all of it", Control(TimingMode::Hourglass, 1), 59000ms, 10, 1190, "move 2"},
        TurnCase{"byo-yomi, in main time", Overtime(TimingMode::ByoYomi, 1, 3, 10), 30000ms, 300, 600,
            "move 2   3 periods"},
        TurnCase{"byo-yomi, into the first period", Overtime(TimingMode::ByoYomi, 1, 3, 10), 65000ms, 100, 600,
            "move 2   3 periods"},
        TurnCase{"byo-yomi, a period gone", Overtime(TimingMode::ByoYomi, 1, 3, 10), 75000ms, 100, 600,
            "move 2   2 periods"},
        TurnCase{"byo-yomi, into the last period", Overtime(TimingMode::ByoYomi, 1, 3, 10), 89900ms, 100, 600,
            "move 2   1 period"},
        TurnCase{"Canadian, in main time", Overtime(TimingMode::Canadian, 1, 2, 20), 30000ms, 300, 600, "move 2"},
        TurnCase{"Canadian, into the period", Overtime(TimingMode::Canadian, 1, 2, 20), 65000ms, 150, 600,
            "move 2   1 move left"}),
    [](const auto& tested) {
        // GoogleTest takes only letters, digits and underscores in a test name, so the rest is
        // replaced. Two rows must not become the same name.
        std::string name = tested.param.name;
        // The cast matters: isalnum is undefined for a negative char.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A flag falls in every mode once all the time it has is gone, with the usual message and hand-over.
struct FlagCase {
    const char* name;
    TimeControlSettings settings;
    std::chrono::milliseconds lasts; // how long player 1's clock runs before the flag falls
};

void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlagTest : public TimeControlTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTest, FallsWhenAllTheTimeIsGone)
{
    const FlagCase& c = GetParam();
    Play(c.settings);
    m_engine.RunPause();
    // Stops one tenth short, where the clock must still have time and no message may have
    // appeared; the last tenth then brings the flag.
    RunFor(c.lasts - 100ms);
    EXPECT_GT(g_clocks[1].time, 0);
    EXPECT_TRUE(m_screen.m_messages.empty());
    RunFor(100ms);
    EXPECT_EQ(g_clocks[1].time, 0);
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].text, "PLAYER ONE has been flagged!");
    EXPECT_EQ(m_screen.m_messages[0].caption, "Player 1 Time Over");
    // The flag does not let the next clock run: the turn goes to player 2, but the game waits
    // paused.
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_engine.m_current, 2);
    EXPECT_EQ(Status(1), "flagged");
}

// An increment comes only with a finished move, so it does not lengthen the one minute. The delay
// adds its 5 s once, byo-yomi all its periods, 60 + 3 x 10 = 90 s, and Canadian its one period, 60
// + 20 = 80 s.
INSTANTIATE_TEST_SUITE_P(Controls, FlagTest,
    ::testing::Values(FlagCase{"increment", Control(TimingMode::Increment, 1, 2), 60000ms},
        FlagCase{"Bronstein", Control(TimingMode::Bronstein, 1, 2), 60000ms},
        FlagCase{"delay", Control(TimingMode::SimpleDelay, 1, 5), 65000ms},
        FlagCase{"hourglass", Control(TimingMode::Hourglass, 1), 60000ms},
        FlagCase{"byo_yomi", Overtime(TimingMode::ByoYomi, 1, 3, 10), 90000ms},
        FlagCase{"byo_yomi_alone", Overtime(TimingMode::ByoYomi, 0, 2, 10), 20000ms},
        FlagCase{"Canadian", Overtime(TimingMode::Canadian, 1, 2, 20), 80000ms}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TimeControlTest, EveryoneFlaggedIsADisaster)
{
    // One player with no main time and a single period of 5 s: the flag falls after 5 s and nobody
    // is left to take over, hence the other caption and mode.
    Play(Overtime(TimingMode::ByoYomi, 0, 1, 5), 1);
    m_engine.RunPause();
    RunFor(5000ms);
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].caption, "Disaster!");
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
}

// The instants the clock's timer is armed for: each second of the delay, its end, then the time.
TEST_F(TimeControlTest, DelayTicksAtItsOwnInstants)
{
    Play(Control(TimingMode::SimpleDelay, 5, 2));
    const TimePoint start = m_time.Now();
    m_engine.RunPause();
    EXPECT_EQ(Note(1), "move 1   delay 2");
    std::vector<std::pair<std::chrono::milliseconds, std::string>> seen;
    // Each round fires one timer and notes when that was and what the window then showed, so a
    // timer armed too early, too late or in vain shows up in the list.
    for (int fire = 0; fire < 3; ++fire) {
        ASSERT_TRUE(FireNextTimer());
        seen.emplace_back(std::chrono::duration_cast<std::chrono::milliseconds>(m_time.Now() - start),
            Display(1) + " " + Note(1));
    }
    // The delay counts down at 1 s and ends at 2 s with the clock untouched. One tenth later 2999
    // tenths are left, which shows as 4:59.
    const decltype(seen) expected{{1000ms, "5:00 move 1   delay 1"}, {2000ms, "5:00 move 1"},
        {2100ms, "4:59 move 1"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(TimeControlTest, APauseKeepsTheDelayThatIsLeft)
{
    Play(Control(TimingMode::SimpleDelay, 5, 5));
    m_engine.RunPause();
    RunFor(2000ms);
    m_engine.RunPause();
    // A minute spent paused must cost neither time nor delay.
    m_time.Advance(60s);
    m_engine.RunPause();
    EXPECT_EQ(Note(1), "move 1   delay 3");
    // Of these 4 s the 3 s of delay left cover the first three, so 10 tenths are charged: 3000 -
    // 10 = 2990.
    RunFor(4000ms);
    m_engine.NextClock();
    EXPECT_EQ(g_clocks[1].time, 2990);
}

TEST_F(TimeControlTest, ByoYomiPeriodBeginsAtTheInstantTheMainTimeEnds)
{
    Play(Overtime(TimingMode::ByoYomi, 1, 2, 30));
    const TimePoint start = m_time.Now();
    m_engine.RunPause();
    // Fires timers until the clock enters overtime; the assertion ends the test if none is armed,
    // so the loop cannot spin for ever.
    while (!g_clocks[1].overtime)
        ASSERT_TRUE(FireNextTimer());
    EXPECT_EQ(m_time.Now() - start, 60s);
    EXPECT_EQ(Display(1), "0:30");
    EXPECT_TRUE(g_clocks[1].overtime);
    // The next change of text is the period's first tenth gone.
    ASSERT_TRUE(FireNextTimer());
    EXPECT_EQ(m_time.Now() - start, 60100ms);
    EXPECT_EQ(Display(1), "0:29");
}

TEST_F(TimeControlTest, CanadianPeriodStartsAfreshOnceItsMovesAreMade)
{
    // Without main time the clock is in its period from the start, before any move. With one
    // player each pass returns to the same clock.
    Play(Overtime(TimingMode::Canadian, 0, 2, 60), 1);
    EXPECT_TRUE(g_clocks[1].overtime);
    m_engine.RunPause();
    Move(10000ms);
    EXPECT_EQ(g_clocks[1].time, 500);
    EXPECT_EQ(Note(1), "move 2   1 move left");
    Move(20000ms);
    // The second move completes the two asked for, so the period is refilled to 600; without that
    // 300 would be left.
    EXPECT_EQ(g_clocks[1].time, 600);
    EXPECT_EQ(Note(1), "move 3   2 moves left");
}

// The stage's time is added with the move that completes the stage before it, and its
// increment counts from the move after.
TEST_F(TimeControlTest, StageTimeComesAtItsMove)
{
    TimeControlSettings settings = Control(TimingMode::Increment, 2, 1);
    settings.stages[0].moves = 2;
    // A stage is its number of moves, its tenths and its seconds per move; 0 moves, as in the next
    // one, means the rest of the game.
    settings.stages[1] = {1, 600, 5};
    settings.stages[2] = {0, 1200, 0};
    Play(settings, 1);
    m_engine.RunPause();
    std::vector<std::int32_t> times;
    for (int move = 1; move <= 5; ++move) {
        Move(1000ms);
        times.push_back(g_clocks[1].time);
    }
    // 1 s a move with 1 s back; the second move adds a minute, the third gets 5 s back and
    // adds two minutes, and from the fourth there is no increment.
    const std::vector<std::int32_t> expected{1200, 1800, 3040, 3030, 3020};
    EXPECT_EQ(times, expected);
    EXPECT_EQ(g_clocks[1].moves, 5);
}

TEST_F(TimeControlTest, StagesWorkWithTheDelay)
{
    TimeControlSettings settings = Control(TimingMode::SimpleDelay, 1, 0);
    settings.stages[0].moves = 1;
    settings.stages[1] = {0, 600, 3};
    Play(settings, 1);
    m_engine.RunPause();
    Move(2000ms);
    // 600 - 20 for the move, then 600 more for the stage it completes, makes 1180. The next move
    // of 2 s fits into the 3 s delay and costs nothing.
    EXPECT_EQ(g_clocks[1].time, 1180) << "no delay in the first stage";
    Move(2000ms);
    EXPECT_EQ(g_clocks[1].time, 1180) << "a delay of 3 s in the second";
}

TEST_F(TimeControlTest, HourglassGivesTheMoverTimeToTheNextOfThree)
{
    Play(Control(TimingMode::Hourglass, 1), 3);
    m_engine.RunPause();
    Move(10000ms);
    Move(5000ms);
    Move(2000ms);
    // Player 1 falls to 500 and gives 100 to player 2, who uses 50 and ends at 650. Those 50 go to
    // player 3, who uses 20 and ends at 630, and the 20 bring player 1 to 520.
    EXPECT_EQ(g_clocks[1].time, 520) << "given what player 3 used";
    EXPECT_EQ(g_clocks[2].time, 650);
    EXPECT_EQ(g_clocks[3].time, 630);
    EXPECT_EQ(Display(1), "0:52");
    EXPECT_EQ(g_clocks[1].running, true);
    RunFor(1000ms);
    // Picking a clock out of order is a pass too: the 10 tenths go to the player picked, not to
    // player 2, who would be next.
    m_engine.SelectClock(3);
    EXPECT_EQ(g_clocks[1].time, 510);
    EXPECT_EQ(g_clocks[3].time, 640);
}

TEST_F(TimeControlTest, OddsGiveEachPlayerAStart)
{
    TimeControlSettings settings = Control(TimingMode::Increment, 5, 0);
    settings.odds = true;
    // One pair for each player, tenths and seconds per move. They replace the time of the first
    // stage, so player 2 starts at 1200 and not at 3000.
    settings.playerOdds = {{{3000, 0}, {1200, 0}, {0, 0}, {600, 0}, {600, 0}, {600, 0}}};
    Play(settings, 3);
    EXPECT_EQ(g_clocks[1].time, 3000);
    EXPECT_EQ(g_clocks[2].time, 1200);
    EXPECT_EQ(g_clocks[3].time, 100) << "no time is ten seconds, as in the main window";
    EXPECT_EQ(Display(2), "2:00");
}

// What the title says of a chosen control: its times in words.
struct DescribeCase {
    const char* name;
    TimeControlSettings settings;
    int players;
    const char* text;
};

void PrintTo(const DescribeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no game fixture: the description is made from the settings and the player count alone.
class DescribeTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeTest, SaysTheTimes)
{
    EXPECT_EQ(DescribeTimeControl(GetParam().settings, GetParam().players), GetParam().text);
}

// Takes all stages as they are, for rows that need more than one; a stage left empty ends the
// list.
TimeControlSettings Staged(TimingMode mode, std::array<TimeStage, g_maxStages> stages)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages = stages;
    return settings;
}

// Each player's minutes and seconds of each move.
TimeControlSettings Odds(TimeControlSettings settings, std::array<std::pair<std::int32_t, std::int32_t>, g_maxPlayers> starts)
{
    settings.odds = true;
    // Slot 0 is player 1. Players a caller leaves out get zero for both values, which does no harm
    // in a game they are not part of.
    for (std::size_t slot = 0; slot < starts.size(); ++slot)
        settings.playerOdds[slot] = {starts[slot].first * 600, starts[slot].second};
    return settings;
}

// Whole minutes read as min, less than a minute as s, and anything else as minutes and seconds:
// 900 tenths are 1:30. The last stage is told without its move count, even where the row gives
// one. Odds list only the players in play, and shared overtime follows once at the end.
INSTANTIATE_TEST_SUITE_P(Controls, DescribeTest,
    ::testing::Values(DescribeCase{"increment", Control(TimingMode::Increment, 7, 2), 2, "7 min + 2 s"},
        DescribeCase{"no_increment", Control(TimingMode::Increment, 5, 0), 2, "5 min + 0 s"},
        DescribeCase{"Bronstein", Control(TimingMode::Bronstein, 3, 5), 2, "3 min + 5 s Bronstein"},
        DescribeCase{"delay", Control(TimingMode::SimpleDelay, 90, 5), 2, "90 min, delay 5 s"},
        DescribeCase{"hourglass", Control(TimingMode::Hourglass, 1), 2, "hourglass 1 min"},
        DescribeCase{"byo_yomi", Overtime(TimingMode::ByoYomi, 30, 5, 30), 2, "30 min + byo-yomi 5 x 30 s"},
        DescribeCase{"Canadian", Overtime(TimingMode::Canadian, 10, 20, 300), 2,
            "10 min + Canadian 20 moves in 5 min"},
        DescribeCase{"Canadian_in_seconds", Overtime(TimingMode::Canadian, 0, 1, 90), 2,
            "0 min + Canadian 1 move in 1:30"},
        DescribeCase{"two_stages", Staged(TimingMode::Increment, {{{40, 54000, 30}, {0, 18000, 30}, {}}}), 2,
            "40 moves in 90 min + 30 s, then 30 min + 30 s"},
        DescribeCase{"three_stages_with_the_delay",
            Staged(TimingMode::SimpleDelay, {{{40, 72000, 5}, {1, 36000, 10}, {9, 9000, 0}}}), 2,
            "40 moves in 120 min, delay 5 s, then 1 move in 60 min, delay 10 s, then 15 min, delay 0 s"},
        DescribeCase{"times_in_seconds", Staged(TimingMode::Increment, {{{1, 300, 1}, {0, 905, 0}, {}}}), 2,
            "1 move in 30 s + 1 s, then 1:30 + 0 s"},
        DescribeCase{"byo_yomi_of_a_minute_and_a_half", Overtime(TimingMode::ByoYomi, 20, 5, 90), 2,
            "20 min + byo-yomi 5 x 1:30"},
        DescribeCase{"odds_of_the_players_in_play",
            Odds(Control(TimingMode::Increment, 5, 2), {{{5, 2}, {2, 0}, {0, 7}, {1, 1}, {1, 1}, {1, 1}}}), 3,
            "odds 5 min + 2 s against 2 min + 0 s against 0 min + 7 s"},
        DescribeCase{"odds_with_the_delay",
            Odds(Control(TimingMode::SimpleDelay, 5, 0), {{{5, 0}, {4, 5}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}}), 2,
            "odds 5 min, delay 0 s against 4 min, delay 5 s"},
        DescribeCase{"odds_with_byo_yomi",
            Odds(Overtime(TimingMode::ByoYomi, 5, 3, 10), {{{5, 0}, {4, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}}), 2,
            "odds 5 min against 4 min + byo-yomi 3 x 10 s"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TimeControlTest, TitleNamesThePresetInForce)
{
    Play(Control(TimingMode::Increment, 3, 2), 2, "Blitz 3+2");
    EXPECT_EQ(m_screen.m_title, "Zanvik - READY - Blitz 3+2");
    m_engine.RunPause();
    EXPECT_EQ(m_screen.m_title, "Zanvik - RUNNING - Blitz 3+2");
    m_engine.RunPause();
    EXPECT_EQ(m_screen.m_title, "Zanvik - PAUSED - Blitz 3+2");
}

TEST_F(TimeControlTest, TitleDescribesValuesOfThePlayersOwn)
{
    Play(Odds(Control(TimingMode::Bronstein, 5, 3), {{{5, 3}, {2, 3}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}}), 2);
    // Without a preset name the title describes the values themselves after the word Custom.
    EXPECT_EQ(m_screen.m_title, "Zanvik - READY - Custom: odds 5 min + 3 s Bronstein against 2 min + 3 s Bronstein");
}

// Typing into Time chooses the plain controls for the next game; the game in play
// keeps its control, and the title and the notes go on saying so until the reset.
TEST_F(TimeControlTest, ControlInForceLastsUntilTheReset)
{
    Play(Control(TimingMode::SimpleDelay, 1, 5), 2, "US delay");
    m_engine.RunPause();
    Move(1000ms);
    m_screen.m_texts[IDC_TIME] = "3";
    // Marks the edit in the middle of a game, so the checks that follow tell the control in force
    // from the one chosen next.
    m_engine.MarkChanged();
    Move(1000ms);
    EXPECT_EQ(m_screen.m_title, "Zanvik - RUNNING - US delay");
    // It is player 1's turn again after two passes, so the note shows the second move with a full
    // delay.
    EXPECT_EQ(Note(1), "move 2   delay 5");
    m_engine.ResetGame();
    EXPECT_EQ(m_screen.m_title, "Zanvik - READY");
    EXPECT_EQ(Note(1), "");
    m_engine.RunPause();
    EXPECT_EQ(m_screen.m_title, "Zanvik - RUNNING");
}

TEST_F(TimeControlTest, TypingIntoTheSettingsReturnsToThePlainControls)
{
    Play(Control(TimingMode::SimpleDelay, 1, 5));
    EXPECT_EQ(Note(1), "move 1");
    m_screen.m_texts[IDC_TIME] = "3";
    m_engine.MarkChanged();
    m_engine.ResetGame();
    EXPECT_EQ(g_clocks[1].time, 1800);
    EXPECT_EQ(m_screen.m_title, "Zanvik - READY");
    EXPECT_EQ(Note(1), "") << "the notes are cleared";
    // The reset itself writes the notes to clear them, so only writes after this point are
    // examined.
    const std::size_t writes = m_screen.m_writes.size();
    m_engine.RunPause();
    Move(1000ms);
    for (std::size_t index = writes; index < m_screen.m_writes.size(); ++index)
        EXPECT_NE(m_screen.m_writes[index], IDC_NOTE1);
}

TEST_F(CGameTest, PlainControlsWriteNoNotes)
{
    NewGame(2, "5", "3", true);
    m_engine.RunPause();
    m_time.Advance(2s);
    m_engine.NextClock();
    m_engine.UndoPass();
    // Looks at everything written since the game began. The test relies on the ids of the six
    // notes lying side by side, with no other control between them.
    for (const int id : m_screen.m_writes)
        EXPECT_TRUE(id < IDC_NOTE1 || id > IDC_NOTE6) << id;
}

// Undo: the clock that passed gets back what it had at the pass, the clock that
// started all it has used since.
struct UndoCase {
    const char* name;
    TimeControlSettings settings;
};

void PrintTo(const UndoCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndoTest : public TimeControlTest, public ::testing::WithParamInterface<UndoCase> {
protected:
    // The times at this instant, as a pass now would find them.
    std::vector<std::int32_t> Times()
    {
        // A clock's time can lag behind the fake time until it is charged, so both are brought up
        // to this instant before they are read.
        g_clocks[1].Charge(m_time.Now());
        g_clocks[2].Charge(m_time.Now());
        return {g_clocks[1].time, g_clocks[2].time};
    }
};

TEST_P(UndoTest, TakesBackOnePassAtATime)
{
    Play(GetParam().settings);
    m_engine.RunPause();
    std::vector<std::vector<std::int32_t>> atPass;
    // Players 1, 2 and 1 pass in turn, and the times are noted just before each pass, without what
    // the pass itself adds.
    for (const auto span : {3000ms, 8000ms, 1000ms}) {
        RunFor(span);
        atPass.push_back(Times());
        m_engine.NextClock();
    }
    // Player 2 uses 4 s without passing; the first undo must give these back.
    RunFor(4000ms);

    // Newest pass first. Passes 0 and 2 were made by player 1 and pass 1 by player 2, hence the
    // even and odd below.
    for (int undo = 2; undo >= 0; --undo) {
        m_engine.UndoPass();
        EXPECT_EQ(Times(), atPass[static_cast<std::size_t>(undo)]) << "undo back to pass " << undo + 1;
        const int mover = undo % 2 == 0 ? 1 : 2;
        EXPECT_EQ(m_engine.m_current, mover);
        EXPECT_TRUE(g_clocks[mover].running);
        EXPECT_EQ(RunningCount(), 1);
        // Counts the moves the player had finished before the undone pass: 2 / 2 = 1 for player
        // 1's second, 0 for the other two.
        EXPECT_EQ(g_clocks[mover].moves, undo / 2);
        // An undo must also move the timers: one left armed for the stopped clock would go on
        // ticking it.
        EXPECT_EQ(m_screen.ArmedIds(), RunningTimers());
    }
    const std::vector<std::int32_t> nothingMore = Times();
    m_engine.UndoPass();
    EXPECT_EQ(Times(), nothingMore) << "nothing beyond the game's start";

    // The game goes on from the undone pass as if it had not been made.
    RunFor(2000ms);
    m_engine.NextClock();
    EXPECT_EQ(g_clocks[1].moves, 1);
    EXPECT_EQ(g_clocks[2].moves, 0);
}

// The hourglass row needs the time handed over to come back as well. In the byo-yomi row the 8 s
// move outlasts a period of 5 s, so the undo crosses the start of a period.
INSTANTIATE_TEST_SUITE_P(Controls, UndoTest,
    ::testing::Values(UndoCase{"increment", Control(TimingMode::Increment, 5, 3)},
        UndoCase{"Bronstein", Control(TimingMode::Bronstein, 5, 3)},
        UndoCase{"delay", Control(TimingMode::SimpleDelay, 5, 3)},
        UndoCase{"hourglass", Control(TimingMode::Hourglass, 1)},
        UndoCase{"byo_yomi", Overtime(TimingMode::ByoYomi, 0, 3, 5)}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TimeControlTest, UndoKeepsWhatTheTurnBeganWith)
{
    Play(Control(TimingMode::Bronstein, 5, 5));
    m_engine.RunPause();
    Move(2000ms);
    RunFor(1000ms);
    // Player 1 passed at 2980 and got the 2 s back. The undo returns the clock to 2980 but must
    // keep 3000 as the start of the turn: 3 s of thought in all are then within the 5 s. A base of
    // 2980 would cap the result there.
    m_engine.UndoPass();
    // Player 1 goes on with the turn it began at 5:00: the cap is still 5:00.
    RunFor(1000ms);
    m_engine.NextClock();
    EXPECT_EQ(g_clocks[1].time, 3000);
}

TEST_F(TimeControlTest, UndoGivesBackTheDelayThatWasLeft)
{
    Play(Control(TimingMode::SimpleDelay, 5, 5));
    m_engine.RunPause();
    Move(2000ms);
    RunFor(6000ms);
    m_engine.UndoPass();
    // The delay is kept in tenths: 5 s less the 2 s used before the pass.
    EXPECT_EQ(g_clocks[1].delay, 30);
    // Player 2 had used 6 s, one more than the delay, and gets that second back.
    EXPECT_EQ(g_clocks[2].time, 3000);
    EXPECT_EQ(Note(1), "move 1   delay 3");
    EXPECT_EQ(Note(2), "move 1");
    RunFor(4000ms);
    g_clocks[1].Charge(m_time.Now());
    EXPECT_EQ(g_clocks[1].time, 2990);
}

TEST_F(TimeControlTest, UndoWhilePausedStaysPaused)
{
    Play(Control(TimingMode::Increment, 5, 2));
    m_engine.RunPause();
    Move(2000ms);
    m_engine.RunPause();
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(StatusWords(2), (std::vector<std::string>{"ready", "stopped"}));
    // The increment goes back with the pass: 3000 - 20, without the 2 s added.
    EXPECT_EQ(g_clocks[1].time, 2980);
    EXPECT_EQ(g_clocks[1].turnStart, 2980);
}

TEST_F(TimeControlTest, UndoGivesTheFlagBack)
{
    Play(Control(TimingMode::Increment, 1, 0));
    m_engine.RunPause();
    Move(1000ms);
    // Player 2 uses up the whole minute, so the flag falls and the game is paused with the turn at
    // player 1.
    RunFor(60000ms);
    ASSERT_EQ(g_clocks[2].time, 0);
    m_engine.UndoPass();
    EXPECT_EQ(g_clocks[2].time, 600);
    // Stopped and not waiting, because the flag paused the game and the undo does not resume it.
    EXPECT_EQ(Status(2), "stopped");
    EXPECT_EQ(m_engine.m_current, 1);
}

TEST_F(TimeControlTest, UndoLeavesMoretimeGiven)
{
    Play(Control(TimingMode::Increment, 5, 0));
    m_engine.RunPause();
    Move(1000ms);
    Move(1000ms);
    // The answer names player 2 and 30 s. Both passes made before the gift are undone after it,
    // and the 300 tenths stay: 3000 + 300.
    m_screen.m_moretimeAnswers = {MoretimeAnswer{2, 30}};
    m_engine.AddTime();
    m_engine.UndoPass();
    m_engine.UndoPass();
    EXPECT_EQ(g_clocks[2].time, 3300);
}

TEST_F(TimeControlTest, NothingToUndoAfterAReset)
{
    NewGame(2, "5", "2");
    m_engine.RunPause();
    m_time.Advance(2s);
    m_engine.NextClock();
    m_engine.ResetGame();
    // The reset has dropped the passes of the old game; an undo that still found one would change
    // the new clocks.
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_mode, ModeReady);
    EXPECT_EQ(g_clocks[1].time, 3000);
    EXPECT_EQ(m_engine.m_current, 1);
}

TEST_F(TimeControlTest, UndoOfTheFirstSwitchGoesBackToReady)
{
    NewGame(2, "5", "2");
    // Pressed in a ready game, the switch starts it with player 2's clock, so undoing it has to
    // return to ready and not to a running player 1.
    m_engine.SwitchLeft();
    m_time.Advance(3s);
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_mode, ModeReady);
    EXPECT_EQ(g_clocks[1].time, 3000);
    EXPECT_EQ(g_clocks[2].time, 3000);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_TRUE(m_screen.ArmedIds().empty());
}

// A preset played on fake time: both players make their moves, each taking the same time.
struct PresetCase {
    const char* name;
    std::chrono::milliseconds move;
    // Both players make this many, so the test plays twice as many passes.
    int moves; // by each player
    std::int32_t timeOfOne;
    std::int32_t timeOfTwo;
    const char* noteOfOne;
};

void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.name;
}

class PresetTest : public TimeControlTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, PlaysAsItsNameSays)
{
    const PresetCase& c = GetParam();
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    const auto preset = std::find_if(
        presets.begin(), presets.end(), [&c](const TimeControlPreset& p) { return p.name == c.name; });
    // Stops the test when no preset has the name, because the iterator is dereferenced next.
    ASSERT_NE(preset, presets.end());
    Play(preset->settings, 2, c.name);
    m_engine.RunPause();
    for (int move = 0; move < 2 * c.moves; ++move)
        Move(c.move);
    EXPECT_EQ(g_clocks[1].time, c.timeOfOne);
    EXPECT_EQ(g_clocks[2].time, c.timeOfTwo);
    EXPECT_EQ(g_clocks[1].moves, c.moves);
    EXPECT_EQ(Note(1), c.noteOfOne);
    EXPECT_EQ(m_screen.m_title, std::string("Zanvik - RUNNING - ") + c.name);
    EXPECT_TRUE(m_screen.m_messages.empty());
}

// Every row is start less time used plus time gained. 39 moves of 1 s leave 72000 - 390 = 71610,
// and the 40th brings 36000. With 90+30 a move of 40 s costs a net 10 s, so ten leave 53000.
// Bullet 2+1 loses 2 s a move, 1200 - 6 x 20 = 1080. In the Armageddon rows only moves 61 and 62
// gain 2 s: 3000 - 620 + 40 = 2420.
INSTANTIATE_TEST_SUITE_P(Presets, PresetTest,
    ::testing::Values(
        // Each stage's time comes with the move that completes the stage before: 120 min, then
        // 60 more at move 40 and 30 more at move 60.
        PresetCase{"Classical 40/120 + 20/60 + G/30", 1000ms, 39, 71610, 71610, "move 40"},
        PresetCase{"Classical 40/120 + 20/60 + G/30", 1000ms, 40, 107600, 107600, "move 41"},
        PresetCase{"Classical 40/120 + 20/60 + G/30", 1000ms, 60, 125400, 125400, "move 61"},
        PresetCase{"Classical G/90 + 30 s (90+30)", 40000ms, 10, 53000, 53000, "move 11"},
        // US delay: a move within the delay costs nothing, a longer one what it went over.
        PresetCase{"US simple delay G/30 d5", 3000ms, 10, 18000, 18000, "move 11   delay 5"},
        PresetCase{"US simple delay G/30 d5", 7000ms, 10, 17800, 17800, "move 11   delay 5"},
        PresetCase{"US simple delay G/60 d5", 65000ms, 2, 34800, 34800, "move 3   delay 5"},
        PresetCase{"Rapid 15+10", 25000ms, 4, 8400, 8400, "move 5"},
        PresetCase{"Blitz 5+3", 8000ms, 5, 2750, 2750, "move 6"},
        PresetCase{"Bullet 2+1", 3000ms, 6, 1080, 1080, "move 7"},
        PresetCase{"Bullet 1+0", 2500ms, 8, 400, 400, "move 9"},
        // 10:30 on the first move: the main time and 30 s of overtime; the move ends in the
        // second period, which starts afresh, one period gone.
        PresetCase{"Go byo-yomi: 10 min + 3 x 30 s", 630500ms, 1, 300, 300, "move 2   2 periods"},
        PresetCase{"Go byo-yomi: 10 min + 3 x 30 s", 610000ms, 1, 300, 300, "move 2   3 periods"},
        PresetCase{"Go byo-yomi: 30 min + 5 x 30 s", 1840000ms, 1, 300, 300, "move 2   4 periods"},
        // 10:30: the main time and 30 s of the period, with 24 of its 25 moves still to make.
        PresetCase{"Go Canadian: 10 min + 25 moves in 10 min", 630000ms, 1, 5700, 5700, "move 2   24 moves left"},
        // White 5:00 against Black 4:00; no increment up to move 60, 2 s a move from move 61.
        PresetCase{"Blitz Armageddon: 5:00 against 4:00, + 2 s from move 61", 1000ms, 60, 2400, 1800, "move 61"},
        PresetCase{"Blitz Armageddon: 5:00 against 4:00, + 2 s from move 61", 1000ms, 62, 2420, 1820, "move 63"}),
    [](const auto& tested) {
        // The same preset appears in several rows, so the number and length of the moves go into
        // the name to keep it unique.
        std::string name = std::string(tested.param.name) + "_" + std::to_string(tested.param.moves) + "_moves_of_" +
            std::to_string(tested.param.move.count()) + "ms";
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Full odds: each player's own start and own increment or delay; later stages are shared.
struct FullOddsCase {
    const char* name;
    TimeControlSettings settings;
    std::chrono::milliseconds move;
    int moves; // by each player
    std::int32_t timeOfOne;
    std::int32_t timeOfTwo;
};

void PrintTo(const FullOddsCase& c, std::ostream* os)
{
    *os << c.name;
}

class FullOddsTest : public TimeControlTest, public ::testing::WithParamInterface<FullOddsCase> {};

TEST_P(FullOddsTest, EachPlayerHasTheirOwn)
{
    const FullOddsCase& c = GetParam();
    Play(c.settings, 2);
    m_engine.RunPause();
    for (int move = 0; move < 2 * c.moves; ++move)
        Move(c.move);
    EXPECT_EQ(g_clocks[1].time, c.timeOfOne);
    EXPECT_EQ(g_clocks[2].time, c.timeOfTwo);
}

// Replaces the first two stages of settings that already hold odds. Each player's own start and
// increment still stand in for those of the first stage, whose move count is what takes effect.
TimeControlSettings WithSecondStage(TimeControlSettings settings, TimeStage first, TimeStage second)
{
    settings.stages[0] = first;
    settings.stages[1] = second;
    return settings;
}

// With increments 3 moves of 10 s leave 3000 - 300 + 60 = 2760 and 1800 - 300 + 150 = 1650. In the
// stages row the first two moves earn each player's own 1 s or 4 s, the second also brings the
// shared 600, and the third earns the shared 10 s. In byo-yomi the 9 s per move are ignored:
// player 1 gets a full period of 100 after each move, and player 2 is still in main time, 600 -
// 120 = 480.
INSTANTIATE_TEST_SUITE_P(Controls, FullOddsTest,
    ::testing::Values(
        FullOddsCase{"increments", Odds(Control(TimingMode::Increment, 5), {{{5, 2}, {3, 5}}}), 10000ms, 3, 2760, 1650},
        FullOddsCase{"Bronstein", Odds(Control(TimingMode::Bronstein, 5), {{{5, 5}, {5, 1}}}), 3000ms, 3, 3000, 2940},
        FullOddsCase{"delay for one player", Odds(Control(TimingMode::SimpleDelay, 5), {{{5, 0}, {4, 5}}}), 3000ms, 3,
            2910, 2400},
        FullOddsCase{"delay for both", Odds(Control(TimingMode::SimpleDelay, 5), {{{5, 2}, {4, 5}}}), 7000ms, 2, 2900,
            2360},
        // The second stage's time and increment are the same for both.
        FullOddsCase{"stages",
            WithSecondStage(Odds(Control(TimingMode::Increment, 5), {{{5, 1}, {3, 4}}}), {2, 3000, 1}, {0, 600, 10}),
            5000ms, 3, 3000 - 150 + 20 + 600 + 100, 1800 - 150 + 80 + 600 + 100},
        FullOddsCase{"byo-yomi", Odds(Overtime(TimingMode::ByoYomi, 5, 2, 10), {{{0, 9}, {1, 9}}}), 4000ms, 3, 100, 480}),
    [](const auto& tested) {
        std::string name = tested.param.name;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(TimeControlTest, OddsDelayShowsForItsPlayer)
{
    Play(Odds(Control(TimingMode::SimpleDelay, 5), {{{5, 0}, {4, 5}}}));
    m_engine.RunPause();
    // Player 1 has a delay of 0, so the note leaves the delay out altogether.
    EXPECT_EQ(Note(1), "move 1");
    Move(1000ms);
    EXPECT_EQ(Note(2), "move 1   delay 5");
    EXPECT_EQ(Display(2), "4:00");
}

// Asked for in the dialog, the move numbers show with the main window's controls too; the
// title stays as it is.
TEST_F(TimeControlTest, MoveNumbersOnRequestWithThePlainControls)
{
    for (const bool asked : {false, true}) {
        // Set before the game starts, because the first note is written as the game is set up. The
        // second round also plays with Bronstein on, so the notes are checked with both plain
        // controls.
        m_engine.m_moveNumbersShown = asked;
        NewGame(2, "5", "2", asked);
        EXPECT_EQ(Note(1), asked ? "move 1" : "");
        m_engine.RunPause();
        Move(1000ms);
        Move(1000ms);
        EXPECT_EQ(Note(1), asked ? "move 2" : "") << asked;
        EXPECT_EQ(Note(2), asked ? "move 2" : "");
        EXPECT_EQ(m_screen.m_title, "Zanvik - RUNNING");
        // Takes back player 2's pass, so the move number must fall again too.
        m_engine.UndoPass();
        EXPECT_EQ(Note(2), asked ? "move 1" : "");
    }
    // The running game lets the reset through without an edit mark, and the reset clears the notes
    // already on the screen.
    m_engine.m_moveNumbersShown = false;
    m_engine.ResetGame();
    EXPECT_EQ(Note(1), "") << "no longer asked for";
}

} // namespace
