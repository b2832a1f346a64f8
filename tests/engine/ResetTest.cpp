/*
 * Plays games on a fake screen and checks when a reset runs and what it leaves behind. In the
 * ready mode a reset does nothing until MarkChanged has been called; in the other modes it runs. A
 * reset that runs reads the window's texts, sets all the clocks, puts player 1 in turn and returns
 * the mode to ready. Tests write the window's texts directly, so the engine learns of an edit only
 * through MarkChanged. Clock times are in tenths of a second, so a minute is 600, while increments
 * are in whole seconds.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace std::chrono_literals;

namespace {

class ResetTest : public CGameTest {};

TEST_F(ResetTest, ReadyAndUnchangedDoesNothing)
{
    NewGame(2);
    // With Sound checked a reset that runs beeps, so the empty beep list below shows that this one
    // did not.
    m_screen.Check(IDC_SOUND);
    // A value no reset would leave: had it run, the clock would be back at 3000.
    g_clocks[1].time = 42;
    // NewGame itself writes to the screen and lays it out, so the counts are taken after it and
    // compared, not expected to be zero.
    const std::size_t writes = m_screen.m_writes.size();
    const int layouts = m_screen.m_layouts;
    m_engine.ResetGame();
    EXPECT_EQ(g_clocks[1].time, 42);
    EXPECT_TRUE(m_screen.m_beeps.empty());
    EXPECT_EQ(m_screen.m_writes.size(), writes);
    EXPECT_EQ(m_screen.m_layouts, layouts);
}

TEST_F(ResetTest, AnEditMakesTheNextResetRun)
{
    NewGame(2);
    m_screen.m_texts[IDC_TIME] = "7";
    EXPECT_EQ(g_clocks[1].time, 3000); // an edit alone changes no clock
    m_engine.MarkChanged();
    m_engine.ResetGame();
    EXPECT_EQ(g_clocks[1].time, 7 * 600);
    // The reset uses up the mark; left set, the next reset of a ready game would run again.
    EXPECT_FALSE(m_engine.m_changed);
}

TEST_F(ResetTest, RunsInEveryOtherModeAndStartsOver)
{
    for (const RunMode mode : {ModeRunning, ModePaused, ModeAllFlagged}) {
        NewGame(2);
        // The clock is run down first, so that finding 3000 afterwards can only come from the
        // reset.
        m_engine.RunPause();
        Ticks(5);
        // The mode is forced rather than played to, together with a current player that fits it: 0
        // when all are flagged, else 2. Neither is the 1 expected later.
        m_engine.m_mode = mode;
        m_engine.m_current = mode == ModeAllFlagged ? 0 : 2;
        // Without this an edit mark could be what lets the reset through, and the mode would not
        // be tested.
        m_engine.m_changed = false;
        m_engine.ResetGame();
        EXPECT_EQ(m_engine.m_mode, ModeReady) << mode;
        EXPECT_EQ(m_engine.m_current, 1);
        EXPECT_EQ(RunningCount(), 0);
        EXPECT_EQ(g_clocks[1].time, 3000);
        EXPECT_EQ(g_clocks[1].turnStart, 3000);
        EXPECT_EQ(m_screen.m_title, "Zanvik - READY");
        EXPECT_EQ(m_screen.ControlText(IDC_RUN), "&Run");
        EXPECT_FALSE(m_screen.IsEnabled(IDC_NEXT));
        EXPECT_EQ(StatusWords(2), (std::vector<std::string>{"ready", "stopped"}));
        EXPECT_EQ(Display(1), "5:00");
    }
}

// The texts as typed into the window, and what each clock then holds: the time in tenths, the
// increment in seconds.
struct SettingsCase {
    const char* minutes;
    const char* increment;
    bool bronstein;
    std::int32_t time;
    std::int32_t expectedIncrement;
};

// GoogleTest finds this by argument lookup and prints the row with it on failure, so it must stay
// in the namespace of its type.
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << '"' << c.minutes << "\" min, \"" << c.increment << "\" s" << (c.bronstein ? ", Bronstein" : "");
}

class ResetSettingsTest : public CGameTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ResetSettingsTest, EveryClockTakesTheSettings)
{
    const SettingsCase& c = GetParam();
    NewGame(2, c.minutes, c.increment, c.bronstein);
    // All the clocks are set, also those of players who are not in this game of two.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        EXPECT_EQ(g_clocks[player].time, c.time);
        EXPECT_EQ(g_clocks[player].turnStart, c.time);
        EXPECT_EQ(g_clocks[player].increment, c.expectedIncrement);
        EXPECT_FALSE(g_clocks[player].running);
        EXPECT_EQ(Display(player), FormatTime(c.time));
    }
    EXPECT_EQ(g_clocks[1].switchKey, 27);
    EXPECT_EQ(g_clocks[2].switchKey, 107);
}

// No time, typed as 0 or left empty, becomes 100 tenths, ten seconds. 99999999 minutes would be
// 59999999400 tenths, more than 32 bits hold, so the largest 32-bit value is expected instead.
INSTANTIATE_TEST_SUITE_P(Settings, ResetSettingsTest,
    ::testing::Values(SettingsCase{"5", "0", false, 3000, 0}, SettingsCase{"0", "0", false, 100, 0},
        SettingsCase{"", "", false, 100, 0}, SettingsCase{"999", "10", false, 999 * 600, 10},
        SettingsCase{"1", "10", true, 600, 10}, SettingsCase{"-5", "3", false, -3000, 3},
        SettingsCase{"99999999", "0", false, 2147483647, 0}));

class ResetVisibilityTest : public CGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResetVisibilityTest, ShowsThePlayersInPlay)
{
    const int players = GetParam();
    NewGame(players);
    // The two switch buttons belong to the game of two alone; with one player or with three and
    // more they are hidden.
    EXPECT_EQ(m_screen.IsShown(IDC_SWITCH_LEFT), players == 2);
    EXPECT_EQ(m_screen.IsShown(IDC_SWITCH_RIGHT), players == 2);
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerControls& controls = ControlsOf(player);
        const bool inPlay = player <= players;
        EXPECT_EQ(m_screen.IsShown(controls.statusLabel), inPlay) << player;
        EXPECT_EQ(m_screen.IsShown(controls.clockDisplay), inPlay);
        EXPECT_EQ(m_screen.IsShown(controls.clockButton), inPlay);
        EXPECT_EQ(m_screen.IsShown(controls.nameField), inPlay);
        EXPECT_EQ(m_screen.IsEnabled(controls.clockButton), inPlay);
    }
    EXPECT_EQ(m_screen.m_layouts, 1);
}

// The end of the range is left out, so this runs for 1 to 6 players.
INSTANTIATE_TEST_SUITE_P(PlayerCounts, ResetVisibilityTest, ::testing::Range(1, 7));

TEST_F(ResetTest, LeavesNamesSettingsAndSoundAlone)
{
    NewGame(3, "4", "2");
    m_screen.Check(IDC_SOUND);
    m_screen.m_texts[IDC_NAME2] = "ANNA";
    // The game is ready, so without the mark the reset would be skipped and the test would pass
    // without proving anything.
    m_engine.MarkChanged();
    m_engine.ResetGame();
    EXPECT_EQ(m_screen.ControlText(IDC_NAME2), "ANNA");
    EXPECT_EQ(m_screen.ControlText(IDC_TIME), "4");
    EXPECT_TRUE(m_screen.IsChecked(IDC_SOUND));
    EXPECT_EQ(m_engine.m_playerCount, 3);
    // The one beep is the proof that the reset did run.
    EXPECT_EQ(m_screen.m_beeps, std::vector<BeepKind>{BeepKind::Default});
}

// Every reset builds the settings of the game from the main window too: one rule, the same
// the Time Control dialog would describe, and the game plays as it always has.
struct WindowSettingsCase {
    const char* minutes;
    const char* increment;
    bool bronstein;
    TimingMode mode;
    // The time as the settings hold it, before a clock starts on it: an empty text is 0 here,
    // though the clock then starts at 100.
    std::int32_t start;
    std::int32_t afterShortMove; // player 1 after a move of 2 s
};

void PrintTo(const WindowSettingsCase& c, std::ostream* os)
{
    *os << '"' << c.minutes << "\" min, \"" << c.increment << "\" s" << (c.bronstein ? ", Bronstein" : "");
}

class WindowSettingsTest : public CGameTest, public ::testing::WithParamInterface<WindowSettingsCase> {};

TEST_P(WindowSettingsTest, ResetBuildsTheSettingsFromTheWindow)
{
    const WindowSettingsCase& c = GetParam();
    NewGame(2, c.minutes, c.increment, c.bronstein);
    TimeControlSettings expected;
    expected.mode = c.mode;
    // One stage with no move count, which lasts for the whole game.
    expected.stages[0] = {0, c.start, LeadingInteger(c.increment)};
    EXPECT_EQ(m_engine.NextGameSettings(), expected);
    EXPECT_FALSE(m_engine.m_timeControl);
    EXPECT_EQ(m_screen.m_title, "Zanvik - READY");
    EXPECT_EQ(m_screen.ControlText(NoteOf(1)), "");
    m_engine.RunPause();
    m_time.Advance(2s);
    m_engine.NextClock();
    EXPECT_EQ(g_clocks[1].time, c.afterShortMove);
    EXPECT_EQ(m_screen.ControlText(NoteOf(1)), "") << "no notes with the main window's controls";
}

// With 2 s used, 5 min + 3 s gives 3000 - 20 + 30 = 3010. Bronstein gives back no more than was
// used, so 3 s ends at 3000 again, while 1 s on one minute gives 600 - 20 + 10 = 590. The empty
// texts run from 100 down to 80.
INSTANTIATE_TEST_SUITE_P(Settings, WindowSettingsTest,
    ::testing::Values(WindowSettingsCase{"5", "0", false, TimingMode::Increment, 3000, 2980},
        WindowSettingsCase{"5", "3", false, TimingMode::Increment, 3000, 3010},
        WindowSettingsCase{"5", "3", true, TimingMode::Bronstein, 3000, 3000},
        WindowSettingsCase{"1", "1", true, TimingMode::Bronstein, 600, 590},
        WindowSettingsCase{"", "", false, TimingMode::Increment, 0, 80}));

// Typed into after a chosen control, the window's settings describe the next game again.
TEST_F(ResetTest, TypingIntoTheWindowDropsTheChosenControl)
{
    TimeControlSettings chosen;
    chosen.mode = TimingMode::Hourglass;
    chosen.stages[0] = {0, 600, 0};
    m_engine.UseTimeControl(chosen, "");
    EXPECT_EQ(m_engine.NextGameSettings(), chosen);
    m_screen.m_texts[IDC_TIME] = "7";
    m_screen.Check(IDC_BRONSTEIN);
    // The mark alone drops the chosen control: NextGameSettings answers from the window at once,
    // with no reset between.
    m_engine.MarkChanged();
    EXPECT_EQ(m_engine.NextGameSettings().mode, TimingMode::Bronstein);
    EXPECT_EQ(m_engine.NextGameSettings().stages[0].tenths, 4200);
}

} // namespace
