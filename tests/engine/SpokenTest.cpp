/*
 * Plays short games on the engine against a fake screen and compares what was announced, text by
 * text and in order, with what is expected. A table of cases drives one parameterised test: each
 * sets up a game, gives the engine a few commands and leaves its announcements in
 * m_screen.m_announced. The tests after it move the clock instead, down to a spoken limit or to a
 * fallen flag. The list only grows during a test, so those that care about a later stretch clear
 * it first.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// What a screen reader is told of the game, command by command.

namespace {

using Texts = std::vector<std::string>;

class SpokenTest : public CGameTest {
public:
    // Public ways in for the lambdas of the case table, which are no members of the fixture and
    // get it only as a reference.
    CClockEngine& Engine() { return m_engine; }
    CFakeScreen& Screen() { return m_screen; }
    void RunTicks(int count) { Ticks(count); }

protected:
    // Runs the clock on move until it shows `text`, one tick at a time.
    void RunDownTo(int player, const std::string& text)
    {
        // The bound on ticks turns a text that never comes up into a failed test rather than an
        // endless loop.
        for (int tick = 0; tick < 100000 && Display(player) != text; ++tick)
            Tick();
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_EQ(Display(player), text);
    }
};

struct SpokenCase {
    const char* name;
    int players;
    // Runs after NewGame, so each lambda finds a game that is set up but not started.
    std::function<void(SpokenTest&)> play;
    // The whole list from the start of the game, so an announcement too many fails a case just as
    // a missing one does.
    Texts expected;
};

std::ostream& operator<<(std::ostream& out, const SpokenCase& spoken)
{
    // Lets googletest name the case in a failure instead of dumping the bytes of the struct.
    return out << spoken.name;
}

// Adds the parameter apart from SpokenTest, so that the plain TEST_F tests below can use the
// fixture without one.
class SpokenCommandsTest : public SpokenTest, public ::testing::WithParamInterface<SpokenCase> {};

const SpokenCase g_spokenCases[] = {
    {"StartNamesThePlayerOnMove", 2, [](SpokenTest& test) {
            // On a game not yet started, NextClock starts the first player's clock and passes
            // nothing.
            CClockEngine& engine = test.Engine(); engine.NextClock(); },
        {"Running. PLAYER ONE to move"}},
    {"EachPassNamesTheNextPlayer", 3,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            engine.RunPause();
            engine.NextClock();
            engine.NextClock();
            // The third pass among three players wraps round from three to one.
            engine.NextClock();
        },
        {"Running. PLAYER ONE to move", "PLAYER TWO to move", "PLAYER THREE to move", "PLAYER ONE to move"}},
    {"SwitchKeyStartsWithTheOpponent", 2, [](SpokenTest& test) {
            // The switch key ends player one's turn before it began, so the game starts with
            // player two.
            CClockEngine& engine = test.Engine(); engine.SwitchLeft(); },
        {"Running. PLAYER TWO to move"}},
    {"PauseAndResume", 2,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            engine.RunPause();
            engine.NextClock();
            // RunPause toggles: the first call started the game, this one pauses it, and the move
            // stays with player two.
            engine.RunPause();
            engine.NextClock(); // Space while paused resumes
        },
        {"Running. PLAYER ONE to move", "PLAYER TWO to move", "Paused", "Running. PLAYER TWO to move"}},
    {"ClockChosenWhilePaused", 3,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            engine.RunPause();
            engine.RunPause();
            // Choosing a clock leaves the game paused, so the player is named without "Running."
            // in front.
            engine.SelectClock(3);
        },
        {"Running. PLAYER ONE to move", "Paused", "PLAYER THREE to move"}},
    {"ResetOfARunningGame", 2,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            engine.RunPause();
            engine.NextClock();
            engine.ResetGame();
        },
        {"Running. PLAYER ONE to move", "PLAYER TWO to move", "Ready. PLAYER ONE to move"}},
    {"UndoGivesTheMoveBack", 2,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            engine.RunPause();
            engine.NextClock();
            // The game runs on through the undo, hence a bare name as for a pass.
            engine.UndoPass();
        },
        {"Running. PLAYER ONE to move", "PLAYER TWO to move", "PLAYER ONE to move"}},
    {"AnEmptyNameIsThePlayersNumber", 2,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            CFakeScreen& screen = test.Screen();
            // Emptied after the game is set up and before player two is first named, so the number
            // has to stand in at the pass.
            screen.m_texts[IDC_NAME2] = "";
            engine.RunPause();
            engine.NextClock();
        },
        {"Running. PLAYER ONE to move", "Player 2 to move"}},
    {"TicksAloneSayNothing", 2,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            engine.RunPause();
            // Three hundred ticks are thirty seconds off five minutes, far from the limits of a
            // minute and ten seconds that are told.
            test.RunTicks(300);
        },
        {"Running. PLAYER ONE to move"}},
    {"TheTimesOnMoveFirst", 3,
        [](SpokenTest& test) {
            CClockEngine& engine = test.Engine();
            engine.RunPause();
            engine.NextClock();
            // Twelve ticks take 1.2 seconds from player two: 4:58.8 is left, told as 4:58. The
            // list starts with the player on move and goes round the table, so player one comes
            // last.
            test.RunTicks(12);
            engine.SayTimes();
        },
        {"Running. PLAYER ONE to move", "PLAYER TWO to move",
            "PLAYER TWO: 4:58 left. PLAYER THREE: 5:00 left. PLAYER ONE: 5:00 left"}},
    {"TheTimesOfAGameNotStarted", 2, [](SpokenTest& test) {
            CClockEngine& engine = test.Engine(); engine.SayTimes(); },
        {"PLAYER ONE: 5:00 left. PLAYER TWO: 5:00 left"}},
    {"TheTimesOfALonePlayer", 1, [](SpokenTest& test) {
            CClockEngine& engine = test.Engine(); engine.SayTimes(); },
        {"PLAYER ONE: 5:00 left"}},
};

TEST_P(SpokenCommandsTest, WhatTheReaderHears)
{
    const SpokenCase& spoken = GetParam();
    NewGame(spoken.players);
    spoken.play(*this);
    EXPECT_EQ(m_screen.m_announced, spoken.expected);
}

// The case name becomes part of the test name, where googletest takes only letters, digits and
// underscores, so the table's names have no spaces.
INSTANTIATE_TEST_SUITE_P(Commands, SpokenCommandsTest, ::testing::ValuesIn(g_spokenCases),
    [](const ::testing::TestParamInfo<SpokenCase>& param) { return std::string(param.param.name); });

// A minute and ten seconds left are each told once, as the clock goes below them.
TEST_F(SpokenTest, ClockCrossesAMinuteAndTenSeconds)
{
    NewGame(2, "2");
    m_engine.RunPause();
    // Drops the announcement of the start, leaving only what the running clock adds.
    m_screen.m_announced.clear();
    RunDownTo(1, "1:01");
    EXPECT_EQ(m_screen.m_announced, Texts{});
    RunDownTo(1, "1:00");
    EXPECT_EQ(m_screen.m_announced, Texts{"PLAYER ONE: one minute left"});
    RunDownTo(1, "0:11");
    // Still one text after some fifty seconds below the minute: the limit is told once, not at
    // each tick.
    EXPECT_EQ(m_screen.m_announced.size(), 1u);
    RunDownTo(1, "0:10");
    EXPECT_EQ(m_screen.m_announced, (Texts{"PLAYER ONE: one minute left", "PLAYER ONE: ten seconds left"}));
}

// A clock that starts at a minute, or is set below one, has crossed nothing.
TEST_F(SpokenTest, StartingAtAMinuteCrossesOnlyTenSeconds)
{
    NewGame(2, "1");
    m_engine.RunPause();
    m_screen.m_announced.clear();
    RunDownTo(1, "0:10");
    EXPECT_EQ(m_screen.m_announced, Texts{"PLAYER ONE: ten seconds left"});
}

// The flag is told by its box; once it is closed, the reader hears who is to move.
TEST_F(SpokenTest, FlagFallIsItsBoxThenTheNextPlayer)
{
    NewGame(2);
    m_engine.RunPause();
    // One tenth left, so the single Tick below brings the flag down.
    g_clocks[1].time = 1;
    Texts heardWhileBox;
    // Copies the list while the message box is up; comparing it with the final list shows that the
    // next player is named only after the box closes.
    m_screen.m_whileMessage = [&] { heardWhileBox = m_screen.m_announced; };
    Tick();
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_messages[0].text, "PLAYER ONE has been flagged!");
    EXPECT_EQ(heardWhileBox, Texts{"Running. PLAYER ONE to move"});
    // A flag leaves the game paused with the move already at player two, and the text tells both.
    EXPECT_EQ(m_screen.m_announced, (Texts{"Running. PLAYER ONE to move", "Paused. PLAYER TWO to move"}));
}

TEST_F(SpokenTest, EveryoneFlaggedIsItsBoxAlone)
{
    // With a lone player nobody is left to move after the flag, so nothing follows the box.
    NewGame(1);
    m_engine.RunPause();
    g_clocks[1].time = 1;
    Tick();
    ASSERT_EQ(m_screen.m_messages.size(), 1u);
    EXPECT_EQ(m_screen.m_announced, Texts{"Running. PLAYER ONE to move"});
}

} // namespace
