#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Every way into a paused game puts the focus on Unpause, before any box or dialog opens,
// so that the window gives it back there when that closes and the next Space resumes.
struct PauseCase {
    const char* name;
    std::function<void(CClockEngine&, CFakeScreen&)> setUp;
    std::function<void(CClockEngine&, CFakeScreen&)> pause;
};

void PrintTo(const PauseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResumeFocusTest : public CGameTest, public ::testing::WithParamInterface<PauseCase> {};

const PauseCase g_pauses[] = {
    {"Pause", {}, [](CClockEngine& engine, CFakeScreen&) { engine.RunPause(); }},
    {"flag fall",
        [](CClockEngine&, CFakeScreen&) { g_clocks[1].time = 1; },
        [](CClockEngine& engine, CFakeScreen&) { engine.TickClock(1); }},
    {"Moretime, cancelled",
        [](CClockEngine&, CFakeScreen& screen) { screen.m_moretimeAnswers = {std::nullopt}; },
        [](CClockEngine& engine, CFakeScreen&) { engine.AddTime(); }},
    {"Moretime, one minute for all",
        [](CClockEngine&, CFakeScreen& screen) { screen.m_moretimeAnswers = {MoretimeAnswer{0, 60}}; },
        [](CClockEngine& engine, CFakeScreen&) { engine.AddTime(); }},
    {"Players, the same count",
        [](CClockEngine&, CFakeScreen& screen) { screen.m_playersAnswers = {2}; },
        [](CClockEngine& engine, CFakeScreen&) { engine.SetPlayers(); }},
};

TEST_P(ResumeFocusTest, PausePutsTheFocusOnUnpauseBeforeAnyModal)
{
    const PauseCase& c = GetParam();
    NewGame(2);
    m_engine.RunPause();
    m_time.Advance(std::chrono::milliseconds(100));
    if (c.setUp)
        c.setUp(m_engine, m_screen);
    std::vector<int> focusedBeforeModal{-1};
    const auto modalOpens = [this, &focusedBeforeModal] { focusedBeforeModal = m_screen.m_focused; };
    m_screen.m_whileMessage = modalOpens;
    m_screen.m_whileDialog = modalOpens;
    ASSERT_TRUE(m_screen.m_focused.empty());
    c.pause(m_engine, m_screen);

    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_screen.ControlText(IDC_RUN), "Un&pause");
    EXPECT_EQ(m_screen.m_focused, std::vector<int>{IDC_RUN});
    if (focusedBeforeModal != std::vector<int>{-1}) {
        EXPECT_EQ(focusedBeforeModal, std::vector<int>{IDC_RUN}) << "the focus moved only after the modal closed";
    }
    // What the Unpause button then does: the game goes on.
    m_engine.RunPause();
    EXPECT_EQ(m_engine.m_mode, ModeRunning);
}

INSTANTIATE_TEST_SUITE_P(EveryPause, ResumeFocusTest, ::testing::ValuesIn(g_pauses));

// A command that leaves the game as it was moves no focus: the player's stays where it is.
TEST_F(CGameTest, NoPauseMovesNoFocus)
{
    NewGame(2);
    m_screen.m_moretimeAnswers = {MoretimeAnswer{0, 60}};
    m_engine.AddTime();         // a ready game stays ready
    m_engine.RunPause();        // runs
    m_engine.SwitchLeft();      // passes
    m_engine.NextClock();
    m_engine.SelectClock(2);
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_mode, ModeRunning);
    m_engine.RunPause();
    m_screen.m_focused.clear();
    m_engine.RunPause(); // resumes
    m_engine.RunPause(); // pauses
    EXPECT_EQ(m_screen.m_focused, std::vector<int>{IDC_RUN});

    // Everyone flagged is no pause: Run reads "---" and nothing resumes.
    NewGame(1);
    m_screen.m_focused.clear();
    m_engine.RunPause();
    g_clocks[1].time = 1;
    Tick();
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
    EXPECT_TRUE(m_screen.m_focused.empty());
}

// Taking back the switch that let the last clock fall brings the game back paused.
TEST_F(CGameTest, UndoOutOfEveryoneFlaggedOffersTheResume)
{
    NewGame(2);
    m_engine.RunPause();
    m_engine.SwitchLeft();
    g_clocks[2].time = 1;
    g_clocks[1].time = 0;
    Tick();
    ASSERT_EQ(m_engine.m_mode, ModeAllFlagged);
    m_screen.m_focused.clear();
    m_engine.UndoPass();
    ASSERT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_screen.m_focused, std::vector<int>{IDC_RUN});
}

} // namespace
