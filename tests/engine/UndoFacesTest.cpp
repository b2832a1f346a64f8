/*
 * Takes back a pass and checks that the game and its faces return to where they were. One set of
 * cases, one for each timing mode or state of the game, compares the shown texts with fixed ones
 * and then with a full refresh, which shows up any face the undo left stale. The other set copies
 * the clock table just before each pass, for each count of players, and compares the clocks field
 * by field after the undo. Time is moved by the tests themselves, so the results are exact.
 */
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Declared ahead because the case's lambdas take the fixture, while the fixture needs the case as
// its parameter type.
class UndoFacesTest;

// A game brought to a state with a pass to take back, and what clocks 1 and 2 show once
// it is taken back.
struct UndoFacesCase {
    const char* name;
    std::function<void(UndoFacesTest&)> play;
    // The mode right after the undo: it gives back the move and the times but does not start a
    // paused game.
    RunMode modeAfter;
    std::vector<std::string> displays;
    // The notes of clocks 1 and 2, in the same order as the displays.
    std::vector<std::string> notes;
};

void PrintTo(const UndoFacesCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndoFacesTest : public CGameTest, public ::testing::WithParamInterface<UndoFacesCase> {
public:
    // Sets a two-player time control straight on the engine, for modes that need more than minutes
    // and an increment. Times are in tenths, so 3000 is 5:00; seconds is the increment or the
    // delay. For byo-yomi, count is the number of periods, for Canadian the moves to make in one;
    // other modes leave the overtime at zero.
    void Play(TimingMode mode, std::int32_t tenths, std::int32_t seconds, std::int32_t count = 0,
        std::int32_t periodTenths = 0)
    {
        TimeControlSettings settings;
        settings.mode = mode;
        settings.stages[0] = {0, tenths, seconds};
        settings.overtimeCount = count;
        settings.overtimeTenths = periodTenths;
        m_engine.m_playerCount = 2;
        m_engine.UseTimeControl(settings, "");
    }
    // Real time passes as the window's loop serves it: every armed timer fires on time.
    void RunFor(std::chrono::nanoseconds span)
    {
        const TimePoint end = m_time.Now() + span;
        for (;;) {
            // Searched anew each round, since a timer that fires may arm or stop others. With none
            // armed, first stays at the maximum and the loop ends.
            TimePoint first = TimePoint::max();
            for (const auto& [id, timer] : m_screen.m_timers)
                first = std::min(first, timer.due);
            // A timer due exactly at the end still fires.
            if (first > end)
                break;
            FireNextTimer();
        }
        // Covers the rest of the span after the last timer, so that the clock stands exactly at
        // the end.
        m_time.Advance(end - m_time.Now());
    }
    void PlayWindowGame(const std::string& minutes, const std::string& increment) { NewGame(2, minutes, increment); }
    CClockEngine& Engine() { return m_engine; }

    // Every text the faces, the title and the buttons show.
    std::map<int, std::string> Faces() const
    {
        // Keyed by control id, with 0 for the window title, so two snapshots compare as a whole.
        std::map<int, std::string> faces;
        for (int player = 1; player <= g_maxPlayers; ++player) {
            for (const int id : {ControlsOf(player).clockDisplay, ControlsOf(player).statusLabel, NoteOf(player)})
                faces[id] = m_screen.ControlText(id);
        }
        faces[IDC_RUN] = m_screen.ControlText(IDC_RUN);
        faces[0] = m_screen.m_title;
        return faces;
    }
};

// Undo out of each mode: every face it changes is written, so that the faces read as
// the clocks are, as a refresh of all of them would write them.
TEST_P(UndoFacesTest, RewritesEveryFaceItChanges)
{
    const UndoFacesCase& c = GetParam();
    c.play(*this);
    m_engine.UndoPass();
    EXPECT_EQ(m_engine.m_mode, c.modeAfter);
    EXPECT_EQ((std::vector<std::string>{Display(1), Display(2)}), c.displays);
    EXPECT_EQ((std::vector<std::string>{m_screen.ControlText(NoteOf(1)), m_screen.ControlText(NoteOf(2))}), c.notes);
    // Taken before the refreshes below, which rewrite the texts from the clocks: a text the undo
    // forgot to write would differ from its refreshed one.
    const std::map<int, std::string> shown = Faces();
    m_engine.RefreshStatusLabels();
    m_engine.RefreshClockTexts();
    m_engine.RefreshModeCaptions();
    EXPECT_EQ(shown, Faces());
}

const UndoFacesCase g_undoCases[] = {
    {"running",
        [](UndoFacesTest& t) {
            // Player one spends 3 of 300 seconds and gains 2 at the pass. The undo takes back the
            // increment as well, so 4:57 shows and not 4:59, and player two gets back the second
            // spent.
            t.Play(TimingMode::Increment, 3000, 2);
            t.Engine().RunPause();
            t.RunFor(3s);
            t.Engine().NextClock();
            t.RunFor(1s);
        },
        ModeRunning, {"4:57", "5:00"}, {"move 1", "move 1"}},
    {"paused",
        [](UndoFacesTest& t) {
            t.Play(TimingMode::Increment, 3000, 2);
            t.Engine().RunPause();
            t.RunFor(3s);
            t.Engine().NextClock();
            t.RunFor(1s);
            t.Engine().RunPause();
        },
        ModePaused, {"4:57", "5:00"}, {"move 1", "move 1"}},
    {"after a flag",
        [](UndoFacesTest& t) {
            t.Play(TimingMode::Increment, 3000, 2);
            t.Engine().RunPause();
            t.RunFor(1s);
            t.Engine().NextClock();
            // One second more than player two has, so the flag falls and the game pauses. The undo
            // gives back the full 5:00 but leaves the game paused.
            t.RunFor(301s);
        },
        ModePaused, {"4:59", "5:00"}, {"move 1", "move 1"}},
    // The time taken back shows though everyone is flagged: -1:00, not -0:58.
    {"everyone flagged",
        [](UndoFacesTest& t) {
            t.PlayWindowGame("-1", "2");
            t.Engine().RunPause();
            t.RunFor(1s);
            t.Engine().SwitchLeft();
            t.RunFor(1s);
            // Makes sure the case really reaches the state it is named for; a failure here leaves
            // only the lambda.
            ASSERT_EQ(t.Engine().m_mode, ModeAllFlagged);
        },
        ModeAllFlagged, {"-1:00", "-1:00"}, {"", ""}},
    {"delay",
        [](UndoFacesTest& t) {
            t.Play(TimingMode::SimpleDelay, 3000, 5);
            t.Engine().RunPause();
            // Half of the 5 second delay is used, so the clock still reads 5:00 and the 2.5
            // seconds of delay left show as 3.
            t.RunFor(2500ms);
            t.Engine().NextClock();
            // Outlasts player two's delay by two seconds, so that there is time on the clock
            // itself to give back.
            t.RunFor(7s);
        },
        ModeRunning, {"5:00", "5:00"}, {"move 1   delay 3", "move 1"}},
    {"byo-yomi",
        [](UndoFacesTest& t) {
            t.Play(TimingMode::ByoYomi, 100, 0, 3, 50);
            t.Engine().RunPause();
            // Ten seconds of main time and two of the first 5 second period: 3.0 seconds are left
            // and all three periods still stand.
            t.RunFor(12s);
            t.Engine().NextClock();
            t.RunFor(1s);
        },
        ModeRunning, {"0:03.0", "0:10"}, {"move 1   3 periods", "move 1   3 periods"}},
    {"Canadian",
        [](UndoFacesTest& t) {
            t.Play(TimingMode::Canadian, 100, 0, 2, 300);
            t.Engine().RunPause();
            // Two seconds into the 30 second overtime leave 0:28. Both moves are still to be made,
            // as the one the pass counted is taken back; player two is still in main time and has
            // no such note.
            t.RunFor(12s);
            t.Engine().NextClock();
            t.RunFor(1s);
        },
        ModeRunning, {"0:28", "0:10"}, {"move 1   2 moves left", "move 1"}},
    {"hourglass",
        [](UndoFacesTest& t) {
            t.Play(TimingMode::Hourglass, 600, 0);
            t.Engine().RunPause();
            // Player one has spent 4 of 60 seconds, yet after the undo player two's clock reads
            // the even minute it had before the pass.
            t.RunFor(4s);
            t.Engine().NextClock();
            t.RunFor(1s);
        },
        ModeRunning, {"0:56", "1:00"}, {"move 1", "move 1"}},
};

// Test names take only letters, digits and underscores, so "byo-yomi" becomes "byo_yomi". Names
// must still differ after that.
INSTANTIATE_TEST_SUITE_P(Modes, UndoFacesTest, ::testing::ValuesIn(g_undoCases),
    [](const auto& row) {
        std::string name = row.param.name;
        for (char& letter : name) {
            // The cast matters because isalnum is undefined for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(letter)))
                letter = '_';
        }
        return name;
    });

// An undo takes back every clock as it stood at the pass, whatever the count of players,
// running or paused.
class UndoClocksTest : public CGameTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(UndoClocksTest, TakesBackEveryClockAsItStoodAtThePass)
{
    const auto [players, paused] = GetParam();
    NewGame(players, "5", "2");
    m_engine.RunPause();
    CClockTable atPass;
    // Goes round the table twice and once more: five passes for two players. Each turn lasts 170
    // ms longer than the one before, so the clocks carry uneven fractions of a tenth.
    for (int pass = 0; pass <= 2 * players; ++pass) {
        Tick(std::chrono::milliseconds(1234 + 170 * pass));
        // The copy, not the game's own table, is charged up to this instant, giving the clocks as
        // the pass will find them. Each round overwrites it, so the last pass is the one compared.
        atPass = g_clocks;
        for (int player = 1; player <= g_maxPlayers; ++player)
            atPass[player].Charge(m_time.Now());
        m_engine.NextClock();
    }
    // Time spent by the next player after the pass, which the undo has to give back.
    Tick(2345ms);
    if (paused)
        m_engine.RunPause();
    m_engine.UndoPass();
    ASSERT_EQ(m_engine.m_mode, paused ? ModePaused : ModeRunning);
    // Goes over the clocks out of play too, which the undo must leave as they were.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerClock& expected = atPass[player];
        const PlayerClock& clock = g_clocks[player];
        EXPECT_EQ(clock.time, expected.time) << "player " << player;
        EXPECT_EQ(clock.moves, expected.moves) << "player " << player;
        EXPECT_EQ(clock.carry, expected.carry) << "player " << player;
        // The clock on move at the pass runs again, unless the game was paused before the undo.
        EXPECT_EQ(clock.running, expected.running && !paused) << "player " << player;
    }
}

// Range leaves out its end, hence the one added to take in the full table; each count is played
// running and paused.
INSTANTIATE_TEST_SUITE_P(Players, UndoClocksTest, ::testing::Combine(::testing::Range(1, g_maxPlayers + 1), ::testing::Bool()));

} // namespace
