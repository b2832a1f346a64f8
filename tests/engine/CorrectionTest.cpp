/*
 * Checks the arbiter's correction of clocks in play: which fields it sets, what it leaves alone,
 * and how play and undo go on from it. A test starts a game with Play, lets time pass with RunFor
 * or Move, and calls Correct, which queues an answer on the fake screen before AdjustClocks opens
 * the dialog. A queued empty answer stands for Cancel. Unlike bare ticks, RunFor fires the timers
 * the engine has armed itself, so these tests also depend on the engine arming and stopping them
 * at the right moments.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace std::chrono_literals;

namespace {

// Turns minutes and seconds into tenths: 30, 5 and 30 give a stage of 18000, a count of 5 and an
// overtime of 300. The count means periods in byo-yomi but moves per period in Canadian overtime.
// With 0 minutes the game begins in overtime.
TimeControlSettings WithOvertime(TimingMode mode, std::int32_t minutes, std::int32_t count, std::int32_t seconds)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, minutes * 600, 0};
    settings.overtimeCount = count;
    settings.overtimeTenths = seconds * 10;
    return settings;
}

class CorrectionTest : public CGameTest {
protected:
    // Without settings this is the plain game of 5 minutes a player. It may be called again within
    // a test to begin another game; the lists are cleared so that a test sees what came after the
    // start.
    void Play(const std::optional<TimeControlSettings>& settings, int players = 2)
    {
        if (settings) {
            m_engine.m_playerCount = players;
            m_engine.UseTimeControl(*settings, {});
        } else {
            m_engine.MarkChanged();
            NewGame(players);
        }
        m_screen.m_beeps.clear();
        m_screen.m_messages.clear();
    }
    // Real time passes as the window's loop would serve it: every armed timer fires on time.
    void RunFor(std::chrono::milliseconds span)
    {
        // The end is fixed first, since firing a timer moves the fake time. A timer due exactly at
        // the end still fires, which the tests that expect a flag at the very last moment need.
        // The final step covers the rest of the span, where no timer is due.
        const TimePoint end = m_time.Now() + span;
        while (FirstDue() <= end)
            FireNextTimer();
        m_time.Advance(end - m_time.Now());
    }
    TimePoint FirstDue() const
    {
        // With no timer armed this stays at the maximum, which ends the loop in RunFor.
        TimePoint first = TimePoint::max();
        for (const auto& [id, timer] : m_screen.m_timers)
            first = std::min(first, timer.due);
        return first;
    }
    void Move(std::chrono::milliseconds span)
    {
        RunFor(span);
        m_engine.NextClock();
    }
    // The arbiter's answer: player's fields as given, every other field left as it is.
    void Correct(int player, const ClockCorrection& fix)
    {
        // Players count from 1, the array from 0. A field without a value means unchanged, so the
        // default entries leave the other players alone.
        Correction correction{};
        correction[static_cast<std::size_t>(player - 1)] = fix;
        m_screen.m_corrections = {correction};
        m_engine.AdjustClocks();
    }
    std::string Note(int player) const { return m_screen.ControlText(NoteOf(player)); }
};

// Player 2 is corrected in a paused game, after a move of each player.
struct CorrectionCase {
    const char* name;
    std::optional<TimeControlSettings> settings;
    ClockCorrection fix;
    // Compared only when the fix sets a time; the other rows carry 0 here, and the test expects
    // the time from before the correction.
    std::int32_t time;
    std::int32_t moves;
    std::int32_t periods;
    const char* display;
    const char* note;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const CorrectionCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already descends from a GoogleTest test class, so only the parameter interface is
// added; TestWithParam would bring in a second test base.
class CorrectionTableTest : public CorrectionTest, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(CorrectionTableTest, SetsWhatTheArbiterChanged)
{
    const CorrectionCase& c = GetParam();
    Play(c.settings);
    m_engine.RunPause();
    // Neither span is a whole number of tenths, so clock 1 holds a fraction in carry that the
    // correction of clock 2 must not lose. Player 2 uses 4.56 seconds, hence 29:55 or 4:55 in the
    // rows that set no time.
    Move(1230ms);
    Move(4560ms);
    m_engine.RunPause();
    const PlayerClock opponentBefore = g_clocks[1];
    const PlayerClock before = g_clocks[2];
    Correct(2, c.fix);

    const PlayerClock& corrected = g_clocks[2];
    EXPECT_EQ(corrected.time, c.fix.time ? c.time : before.time);
    // The turn's start must follow the corrected time, since it is what a Bronstein increment is
    // capped by.
    EXPECT_EQ(corrected.turnStart, corrected.time);
    EXPECT_EQ(corrected.moves, c.moves);
    EXPECT_EQ(corrected.periods, c.periods);
    EXPECT_EQ(corrected.overtime, before.overtime);
    EXPECT_EQ(Display(2), c.display);
    EXPECT_EQ(Note(2), c.note);
    // The other clock keeps its exact time, tenths and what is owed of the next one included.
    EXPECT_EQ(g_clocks[1].time, opponentBefore.time);
    EXPECT_EQ(g_clocks[1].carry, opponentBefore.carry);
    EXPECT_EQ(g_clocks[1].moves, opponentBefore.moves);
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(Status(1), "ready");
    EXPECT_EQ(Status(2), "stopped");
    EXPECT_TRUE(m_screen.m_messages.empty());
}

const TimeControlSettings g_byoYomi = WithOvertime(TimingMode::ByoYomi, 30, 5, 30);
// Overtime alone: the game begins in its first period, 20 moves in 5 minutes.
const TimeControlSettings g_canadian = WithOvertime(TimingMode::Canadian, 0, 20, 300);

// The note shows the move being played, one more than the moves made: 40 made reads move 41. The
// name ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Fields, CorrectionTableTest,
    ::testing::Values(
        CorrectionCase{"less_time", std::nullopt, {600, {}, {}}, 600, 1, 0, "1:00", ""},
        CorrectionCase{"more_time", std::nullopt, {54000, {}, {}}, 54000, 1, 0, "1:30:00", ""},
        CorrectionCase{"the_last_second", std::nullopt, {10, {}, {}}, 10, 1, 0, "0:01.0", ""},
        CorrectionCase{"moves", g_byoYomi, {{}, 40, {}}, 0, 40, 5, "29:55", "move 41   5 periods"},
        CorrectionCase{"byo_yomi_periods", g_byoYomi, {{}, {}, 2}, 0, 1, 2, "29:55", "move 2   2 periods"},
        CorrectionCase{"canadian_moves_left", g_canadian, {{}, {}, 3}, 0, 1, 3, "4:55", "move 2   3 moves left"},
        CorrectionCase{"every_field", g_canadian, {1500, 7, 1}, 1500, 7, 1, "2:30", "move 8   1 move left"},
        CorrectionCase{"nothing", g_byoYomi, {}, 0, 1, 5, "29:55", "move 2   5 periods"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CorrectionTest, TheDialogShowsTheClocksInPlay)
{
    Play(g_byoYomi, 3);
    m_engine.RunPause();
    // Of 12.34 tenths used, the 12 whole ones come off, so the dialog shows 17988.
    Move(1234ms);
    m_screen.m_corrections = {std::nullopt};
    m_engine.AdjustClocks();
    const ClocksToAdjust& shown = m_screen.m_clocksToAdjust;
    EXPECT_EQ(shown.players, 3);
    EXPECT_EQ(shown.overtime, OvertimeCount::ByoYomiPeriods);
    EXPECT_EQ(shown.clocks[0].name, "PLAYER ONE");
    EXPECT_EQ(shown.clocks[0].time, 17988);
    EXPECT_EQ(shown.clocks[0].moves, 1);
    EXPECT_EQ(shown.clocks[0].periods, 5);
    EXPECT_FALSE(shown.clocks[0].overtime);
    EXPECT_EQ(shown.clocks[2].name, "PLAYER THREE");

    Play(g_canadian, 2);
    m_engine.AdjustClocks();
    EXPECT_EQ(m_screen.m_clocksToAdjust.overtime, OvertimeCount::CanadianMovesLeft);
    EXPECT_TRUE(m_screen.m_clocksToAdjust.clocks[1].overtime);
    Play(std::nullopt, 2);
    m_engine.AdjustClocks();
    EXPECT_EQ(m_screen.m_clocksToAdjust.overtime, OvertimeCount::None);
}

// What was set counts from the resume: the flag falls at the corrected time, a period
// or a Canadian count set counts on from there.
TEST_F(CorrectionTest, PlayGoesOnFromTheCorrection)
{
    Play(std::nullopt);
    m_engine.RunPause();
    RunFor(2000ms);
    m_engine.RunPause();
    // 50 tenths are 5 seconds: the clock still runs after 4.9 and falls with the last 0.1.
    Correct(1, {50, {}, {}});
    m_engine.RunPause();
    RunFor(4900ms);
    EXPECT_EQ(Status(1), "running");
    RunFor(100ms);
    EXPECT_EQ(Status(1), "flagged");

    Play(WithOvertime(TimingMode::ByoYomi, 0, 3, 10));
    // With one period of 10 seconds left instead of three, the flag falls after 10 seconds and not
    // after 30.
    Correct(1, {{}, {}, 1});
    m_engine.RunPause();
    RunFor(9900ms);
    EXPECT_EQ(Status(1), "running");
    RunFor(100ms);
    EXPECT_EQ(Status(1), "flagged");

    Play(g_canadian);
    // One move left means that the next pass completes the count, so the clock starts a new period
    // with the full 3000 and 20 moves, whatever the 60 seconds took.
    Correct(1, {{}, {}, 1});
    m_engine.RunPause();
    Move(60000ms);
    EXPECT_EQ(g_clocks[1].time, 3000);
    EXPECT_EQ(Note(1), "move 2   20 moves left");
}

// Time given to a player whose flag fell lifts it: the player is on move again in turn.
TEST_F(CorrectionTest, TimeGivenLiftsAFallenFlag)
{
    Play(std::nullopt);
    m_engine.RunPause();
    RunFor(300000ms);
    ASSERT_EQ(Status(1), "flagged");
    ASSERT_EQ(m_engine.m_current, 2);
    Correct(1, {600, {}, {}});
    EXPECT_EQ(Status(1), "stopped");
    EXPECT_EQ(Display(1), "1:00");
    m_engine.RunPause();
    // Player 2's pass shows that the flag is really lifted: a clock still without time would be
    // skipped.
    Move(1000ms);
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(Status(1), "running");
}

// F8 leaves the correction, and the passes before it stay as they were.
TEST_F(CorrectionTest, UndoEndsAtTheCorrection)
{
    Play(std::nullopt);
    m_engine.RunPause();
    Move(1000ms);
    Move(2000ms);
    m_engine.RunPause();
    Correct(1, {1200, {}, {}});
    const CClockTable corrected = g_clocks;
    m_engine.UndoPass();
    for (int player = 1; player <= 2; ++player) {
        EXPECT_EQ(g_clocks[player].time, corrected[player].time);
        EXPECT_EQ(g_clocks[player].moves, corrected[player].moves);
    }
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(m_engine.m_mode, ModePaused);

    // A pass after it is taken back, and nothing before it.
    m_engine.RunPause();
    // Clock 1 goes from 1200 to 1170 before the pass, and clock 2 from 2980 to 2970 after it. Undo
    // gives clock 2 its 2980 back and takes the move off player 1, who keeps the 1170 held at the
    // pass. The second undo finds nothing more to take back.
    Move(3000ms);
    RunFor(1000ms);
    m_engine.RunPause();
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(g_clocks[1].time, 1170);
    EXPECT_EQ(g_clocks[1].moves, corrected[1].moves);
    EXPECT_EQ(g_clocks[2].time, corrected[2].time);
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(g_clocks[1].time, 1170);
    EXPECT_EQ(g_clocks[1].moves, corrected[1].moves);
    EXPECT_EQ(g_clocks[2].time, corrected[2].time);
    EXPECT_EQ(g_clocks[2].moves, corrected[2].moves);
}

// Asked for while the clock runs, the correction pauses the game first, as Moretime does.
TEST_F(CorrectionTest, ARunningGamePausesFirst)
{
    Play(std::nullopt);
    m_engine.RunPause();
    RunFor(1500ms);
    // These start with values the checks below reject, so the test also fails if the dialog never
    // opens.
    RunMode modeInDialog = ModeRunning;
    int runningInDialog = -1;
    std::int32_t shownTime = 0;
    m_screen.m_whileDialog = [&] {
        modeInDialog = m_engine.m_mode;
        runningInDialog = RunningCount();
        shownTime = m_screen.m_clocksToAdjust.clocks[0].time;
        RunFor(5000ms); // the window's timers go on behind the dialog
    };
    Correct(2, {1800, {}, {}});
    EXPECT_EQ(modeInDialog, ModePaused);
    EXPECT_EQ(runningInDialog, 0);
    EXPECT_EQ(shownTime, 2985);
    EXPECT_EQ(g_clocks[1].time, 2985);
    EXPECT_EQ(g_clocks[2].time, 1800);
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_screen.m_title, "Zanvik - PAUSED");
    EXPECT_EQ(m_screen.m_focused.back(), IDC_RUN);
    EXPECT_TRUE(m_screen.m_timers.empty());
    m_engine.RunPause();
    EXPECT_EQ(Status(1), "running");
}

// Cancel leaves the clocks and the passes that can be taken back as they were.
TEST_F(CorrectionTest, CancelChangesNothing)
{
    Play(g_byoYomi);
    m_engine.RunPause();
    Move(1000ms);
    m_engine.RunPause();
    const CClockTable before = g_clocks;
    m_screen.m_corrections = {std::nullopt};
    m_engine.AdjustClocks();
    for (int player = 1; player <= g_maxPlayers; ++player) {
        EXPECT_EQ(g_clocks[player].time, before[player].time);
        EXPECT_EQ(g_clocks[player].carry, before[player].carry);
        EXPECT_EQ(g_clocks[player].moves, before[player].moves);
        EXPECT_EQ(g_clocks[player].periods, before[player].periods);
    }
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    // The pass must still be there to undo: player 1 is back on move with the 17990 held after one
    // second.
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(g_clocks[1].time, 17990);
    EXPECT_EQ(g_clocks[1].moves, 0);
}

// After everyone is flagged only Reset goes on, as with Moretime.
TEST_F(CorrectionTest, NoCorrectionOnceEveryoneIsFlagged)
{
    Play(WithOvertime(TimingMode::ByoYomi, 0, 1, 5), 1);
    m_engine.RunPause();
    RunFor(5000ms);
    ASSERT_EQ(m_engine.m_mode, ModeAllFlagged);
    // An opened dialog would overwrite this 0 with the number of players, and the queued answer
    // would set the clock to 600.
    m_screen.m_clocksToAdjust.players = 0;
    m_screen.m_corrections = {Correction{ClockCorrection{600, {}, 1}}};
    m_engine.AdjustClocks();
    EXPECT_EQ(m_screen.m_clocksToAdjust.players, 0);
    EXPECT_EQ(g_clocks[1].time, 0);
}

} // namespace
