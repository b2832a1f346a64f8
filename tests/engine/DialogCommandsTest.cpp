/*
 * Drives the Moretime and Players commands of the engine against a fake window whose dialogs
 * answer at once. Each test starts a game, queues the dialog's answer, calls the command and then
 * reads the engine, the global clock table and the texts the window was given. The answer must be
 * queued before the command, because an empty queue counts as Cancel. Clock times are in tenths of
 * a second, so five minutes are 3000, while the amounts in Moretime answers are in seconds.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

using namespace std::chrono_literals;

namespace {

class AddTimeTest : public CGameTest {};

TEST_F(AddTimeTest, PausesARunningGameBeforeTheDialog)
{
    NewGame(2);
    m_engine.RunPause();
    Ticks(10);
    RunMode modeInDialog = ModeReady;
    int runningInDialog = -1;
    std::string titleInDialog;
    // Runs inside AddTime, after the engine has opened the dialog and before the answer comes
    // back, so the state is copied to locals here and checked once the command has returned.
    m_screen.m_whileDialog = [&] {
        modeInDialog = m_engine.m_mode;
        runningInDialog = RunningCount();
        titleInDialog = m_screen.m_title;
        Ticks(10); // the window's timers go on behind the dialog
    };
    m_screen.m_moretimeAnswers = {std::nullopt};
    m_engine.AddTime();
    EXPECT_EQ(modeInDialog, ModePaused);
    EXPECT_EQ(runningInDialog, 0);
    EXPECT_EQ(titleInDialog, "Zanvik - PAUSED");
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_screen.m_dialogPlayers, 2);
    // Frozen and shown as paused, also after Cancel: the current clock resumes, the others wait.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        EXPECT_EQ(g_clocks[player].state, player == 1 ? Ready : Stopped);
        EXPECT_EQ(g_clocks[player].turnStart, g_clocks[player].time);
    }
    // Ten ticks of 100 ms before the dialog took 3000 to 2990; the ten behind it cost nothing, as
    // no clock was running.
    EXPECT_EQ(g_clocks[1].time, 2990);
    EXPECT_FALSE(m_engine.m_changed);
}

struct AddCase {
    MoretimeAnswer answer;
    // Players whose clocks must grow by the amount. Player 0 in the answer stands for all six
    // clocks, even in a game of two; a number outside 0 to 6 reaches none.
    std::vector<int> gainers;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of AddCase.
void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << "player " << c.answer.player << ", " << c.answer.amount << " s";
}

class AddTimeAnswerTest : public CGameTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTimeAnswerTest, AddsToTheChosenClocks)
{
    const AddCase& c = GetParam();
    NewGame(2);
    m_screen.m_moretimeAnswers = {c.answer};
    m_engine.AddTime();
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const bool gains = std::find(c.gainers.begin(), c.gainers.end(), player) != c.gainers.end();
        // Seconds become tenths: 90 s for player 2 gives 3000 + 900 = 3900, and the largest case,
        // 60939 s, gives 612390.
        const std::int32_t expected = 3000 + (gains ? c.answer.amount * 10 : 0);
        EXPECT_EQ(g_clocks[player].time, expected) << player;
        EXPECT_EQ(g_clocks[player].turnStart, expected);
    }
    // Holds for every row, including those where no clock gains: an answer that isn't Cancel marks
    // the game as changed.
    EXPECT_TRUE(m_engine.m_changed);
    EXPECT_EQ(m_engine.m_mode, ModeReady); // a ready game is neither started nor paused
    EXPECT_EQ(RunningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, AddTimeAnswerTest,
    ::testing::Values(AddCase{{0, 60}, {1, 2, 3, 4, 5, 6}}, AddCase{{2, 90}, {2}}, AddCase{{6, 5}, {6}},
        AddCase{{7, 60}, {}}, AddCase{{-1, 60}, {}}, AddCase{{1, 999 * 60 + 999}, {1}}, AddCase{{0, 0}, {}}));

TEST_F(AddTimeTest, ZeroAmountStillSettlesTurnStart)
{
    NewGame(2);
    g_clocks[1].turnStart = 1; // whatever it was, the addition makes it the time
    m_screen.m_moretimeAnswers = {MoretimeAnswer{1, 0}};
    m_engine.AddTime();
    EXPECT_EQ(g_clocks[1].turnStart, g_clocks[1].time);
    EXPECT_TRUE(m_engine.m_changed);
}

TEST_F(AddTimeTest, FlaggedClockThatGetsTimeShowsItsRoleAgain)
{
    NewGame(3);
    // Writing to the table directly bypasses the engine, so the labels must be refreshed before
    // the status can read flagged.
    g_clocks[2].time = 0;
    g_clocks[2].turnStart = 0;
    m_engine.RefreshStatusLabels();
    ASSERT_EQ(Status(2), "flagged");
    m_screen.m_moretimeAnswers = {MoretimeAnswer{2, 30}};
    m_engine.AddTime();
    EXPECT_EQ(Status(2), "stopped");
    EXPECT_EQ(Display(2), "0:30");
}

TEST_F(AddTimeTest, HugeAmountsSaturate)
{
    NewGame(2);
    // The seconds alone fill 32 bits, so turning them into tenths would overflow in the first
    // call, and the second call adds to a clock that is already full. Both must stop at the
    // maximum instead of wrapping to a negative time.
    m_screen.m_moretimeAnswers = {MoretimeAnswer{0, std::numeric_limits<std::int32_t>::max()},
        MoretimeAnswer{0, std::numeric_limits<std::int32_t>::max()}};
    m_engine.AddTime();
    m_engine.AddTime();
    EXPECT_EQ(g_clocks[1].time, std::numeric_limits<std::int32_t>::max());
}

TEST_F(AddTimeTest, BronsteinCapOfTheTurnInProgressIsTheNewTime)
{
    NewGame(2, "5", "5", true);
    m_engine.RunPause();
    Ticks(20);
    m_screen.m_moretimeAnswers = {MoretimeAnswer{1, 60}};
    // The addition also moves the start of the turn to 3580, so the 20 tenths used before the
    // pause are no longer given back.
    m_engine.AddTime(); // 2980 + 600
    m_engine.RunPause();
    Ticks(10);
    // The clock has gone from 3580 to 3570. The 5 s increment could add 50 tenths, but Bronstein
    // returns no more than the turn used, here 10, which ends at 3580.
    m_engine.SwitchLeft();
    EXPECT_EQ(g_clocks[1].time, 3580);
}

// The dialogs' pause says so at once, as every pause does, and Cancel leaves it said.
struct PauseWordsCase {
    const char* name;
    bool moretime; // else Players
    bool cancel;
};

void PrintTo(const PauseWordsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogPauseWordsTest : public CGameTest, public ::testing::WithParamInterface<PauseWordsCase> {};

TEST_P(DialogPauseWordsTest, StatusWordsReadPausedWhileTheDialogIsOpenAndAfter)
{
    const PauseWordsCase& c = GetParam();
    NewGame(3);
    m_engine.RunPause();
    m_engine.NextClock(); // clock 2 on move
    Ticks(5);
    ASSERT_EQ(StatusWords(3), (std::vector<std::string>{"waiting", "running", "waiting"}));
    std::vector<std::string> wordsInDialog;
    m_screen.m_whileDialog = [&] { wordsInDialog = StatusWords(); };
    // OK is played with zero seconds, or with the count the game already has, so that it leaves
    // the same paused game as Cancel and one set of expected words fits all four cases.
    if (c.moretime)
        m_screen.m_moretimeAnswers = {c.cancel ? std::nullopt : std::optional<MoretimeAnswer>{{2, 0}}};
    else
        m_screen.m_playersAnswers = {c.cancel ? std::nullopt : std::optional<int>{3}};
    if (c.moretime)
        m_engine.AddTime();
    else
        m_engine.SetPlayers();
    // All six clocks are listed, though only three play. Clock 2 reads ready because it was on
    // move and will be the one to resume.
    const std::vector<std::string> paused{"stopped", "ready", "stopped", "stopped", "stopped", "stopped"};
    EXPECT_EQ(wordsInDialog, paused);
    EXPECT_EQ(StatusWords(), paused);
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(m_screen.m_title, "Zanvik - PAUSED");

    // Unpause resumes the clock that was on move.
    m_engine.RunPause();
    EXPECT_EQ(StatusWords(3), (std::vector<std::string>{"waiting", "running", "waiting"}));
    EXPECT_TRUE(g_clocks[2].running);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogPauseWordsTest,
    ::testing::Values(PauseWordsCase{"Moretime, Cancel", true, true}, PauseWordsCase{"Moretime, OK", true, false},
        PauseWordsCase{"Players, Cancel", false, true}, PauseWordsCase{"Players, same count", false, false}));

class SetPlayersTest : public CGameTest {};

TEST_F(SetPlayersTest, ChangedCountStartsANewGame)
{
    NewGame(2);
    m_engine.RunPause();
    Ticks(10);
    // Starting the game may have laid out the clocks already, so only the difference from here
    // counts.
    const int layouts = m_screen.m_layouts;
    m_screen.m_playersAnswers = {6};
    m_engine.SetPlayers();
    EXPECT_EQ(m_engine.m_playerCount, 6);
    EXPECT_EQ(m_engine.m_mode, ModeReady);
    // The dialog is opened with the count of the old game, not the one it returns.
    EXPECT_EQ(m_screen.m_dialogPlayers, 2);
    EXPECT_EQ(g_clocks[1].time, 3000);
    EXPECT_EQ(m_screen.m_layouts, layouts + 1);
    EXPECT_TRUE(m_screen.IsShown(IDC_DISPLAY6));
    EXPECT_FALSE(m_screen.IsShown(IDC_SWITCH_LEFT));
    EXPECT_FALSE(m_engine.m_changed);
}

TEST_F(SetPlayersTest, SameCountOrCancelOnlyPauses)
{
    for (const std::optional<int> answer : {std::optional<int>{2}, std::optional<int>{}}) {
        // A fresh game for each answer, so the second round also counts down from 3000 to 2990.
        NewGame(2);
        m_engine.RunPause();
        Ticks(10);
        m_screen.m_playersAnswers = {answer};
        m_engine.SetPlayers();
        EXPECT_EQ(m_engine.m_playerCount, 2);
        EXPECT_EQ(m_engine.m_mode, ModePaused);
        EXPECT_EQ(RunningCount(), 0);
        EXPECT_EQ(g_clocks[1].time, 2990);
        EXPECT_EQ(m_screen.m_title, "Zanvik - PAUSED");
    }
}

TEST_F(SetPlayersTest, WorksWhenEveryoneIsFlagged)
{
    NewGame(1);
    m_engine.RunPause();
    // One tenth left, so a single 100 ms tick drops the only flag and ends the game.
    g_clocks[1].time = 1;
    Tick();
    ASSERT_EQ(m_engine.m_mode, ModeAllFlagged);
    m_screen.m_playersAnswers = {1};
    m_engine.SetPlayers();
    // With the count unchanged there is no new game, and the command's pause must not replace the
    // all-flagged mode with paused.
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
    m_screen.m_playersAnswers = {4};
    m_engine.SetPlayers();
    EXPECT_EQ(m_engine.m_mode, ModeReady);
    EXPECT_EQ(m_engine.m_current, 1);
    EXPECT_EQ(m_engine.m_playerCount, 4);
}

} // namespace
