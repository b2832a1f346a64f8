/*
 * Checks the words and captions the window shows for each state of the game. The tests set the
 * mode, the current player and the clocks by hand, then call one refresh and read back the fake
 * screen. A refresh derives roles and texts from that state and neither starts a clock nor changes
 * its time.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Words = std::vector<std::string>;

class StatusTest : public CGameTest {};

TEST_F(StatusTest, LabelsFollowModeAndCurrentClock)
{
    NewGame(2);
    // All six labels are written, also those of players who are not in the game.
    EXPECT_EQ(StatusWords(), (Words{"ready", "stopped", "stopped", "stopped", "stopped", "stopped"}));
    EXPECT_EQ(g_clocks[1].state, Ready);
    EXPECT_EQ(g_clocks[6].state, Stopped);

    m_engine.m_mode = ModeRunning;
    m_engine.m_current = 2;
    m_engine.RefreshStatusLabels();
    EXPECT_EQ(StatusWords(), (Words{"waiting", "running", "waiting", "waiting", "waiting", "waiting"}));
    EXPECT_EQ(g_clocks[2].state, Running);
    EXPECT_EQ(g_clocks[3].state, Waiting);
    EXPECT_EQ(RunningCount(), 0); // roles only: no clock was started
}

TEST_F(StatusTest, ClockWithoutTimeShowsFlaggedInItsRole)
{
    NewGame(2);
    // The word and the state part here: the label says flagged because no time is left, while the
    // state still follows the turn.
    g_clocks[2].time = 0;
    m_engine.m_mode = ModeRunning;
    m_engine.m_current = 2;
    m_engine.RefreshStatusLabels();
    EXPECT_EQ(g_clocks[2].state, Running);
    EXPECT_EQ(Status(2), "flagged");
}

TEST_F(StatusTest, NoCurrentClockFlagsAllAndKeepsTheDisplays)
{
    NewGame(2);
    // A marker text: it survives only if the refresh leaves the displays alone when nobody is
    // current.
    m_screen.m_texts[IDC_DISPLAY1] = "kept";
    m_engine.m_current = 0;
    m_engine.m_mode = ModeAllFlagged;
    m_engine.RefreshStatusLabels();
    EXPECT_EQ(StatusWords(), Words(6, "flagged"));
    for (int player = 1; player <= g_maxPlayers; ++player)
        EXPECT_EQ(g_clocks[player].state, Flagged);
    EXPECT_EQ(Display(1), "kept");
}

TEST_F(StatusTest, RefreshChangesNoTime)
{
    NewGame(3);
    g_clocks[2].time = 1234;
    g_clocks[2].turnStart = 2000;
    m_engine.m_mode = ModeRunning;
    m_engine.RefreshStatusLabels();
    EXPECT_EQ(g_clocks[2].time, 1234);
    EXPECT_EQ(g_clocks[2].turnStart, 2000);
    // The display is redrawn from the changed time: 1234 tenths are 123.4 s, shown as 2:03 with
    // the fraction dropped.
    EXPECT_EQ(Display(2), "2:03");
}

struct CaptionCase {
    RunMode mode;
    const char* title;
    const char* run;
    bool nextEnabled;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.title;
}

class ModeCaptionsTest : public CGameTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ModeCaptionsTest, TitleRunCaptionAndNext)
{
    // No game is started: the captions depend on the mode alone.
    m_engine.m_mode = GetParam().mode;
    m_engine.RefreshModeCaptions();
    EXPECT_EQ(m_screen.m_title, GetParam().title);
    EXPECT_EQ(m_screen.ControlText(IDC_RUN), GetParam().run);
    EXPECT_EQ(m_screen.IsEnabled(IDC_NEXT), GetParam().nextEnabled);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeCaptionsTest,
    ::testing::Values(CaptionCase{ModeReady, "Zanvik - READY", "&Run", false},
        CaptionCase{ModeRunning, "Zanvik - RUNNING", "&Pause", true},
        CaptionCase{ModePaused, "Zanvik - PAUSED", "Un&pause", false},
        CaptionCase{ModeAllFlagged, "Zanvik - EVERYONE IS FLAGGED!", "---", false}));

} // namespace
