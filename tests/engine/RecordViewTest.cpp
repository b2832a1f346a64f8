/*
 * Plays short scripted games on fake time and checks the texts and chart points made from the
 * record of the game. A test deals a game with Play, starts it with RunPause and passes turns with
 * Move. Shown then has the engine open the record and splits the copy that reached the fake screen
 * into lines, while the summary and chart tests build a GameRecordShown from the engine's record
 * themselves. Time moves only when a test advances it, so the expected tenths are exact.
 */
#include "engine/RecordView.h"
#include "tests/engine/FakeScreen.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

// A newline at the end of the text adds no empty last line, and empty text gives no lines, so the
// line counts in the tests are the heading plus the rows.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Time used is cut down to the tenth and time left is rounded up, so 1ns left still reads 0:00.1.
// Rounding comes before the face drops its tenths at ten seconds: 9999ms left becomes 10.0 s and
// reads 0:10, while the same time used stays 0:09.9.
TEST(RecordTimeTest, UsedAndLeftAsTheFacesAndTheCopyWriteThem)
{
    const struct {
        nanoseconds time;
        const char* usedFace;
        const char* leftFace;
        const char* usedCopy;
        const char* leftCopy;
    } cases[] = {
        {0ns, "0:00.0", "0:00.0", "0:00:00.0", "0:00:00.0"},
        {1ns, "0:00.0", "0:00.1", "0:00:00.0", "0:00:00.1"},
        {450ms, "0:00.4", "0:00.5", "0:00:00.4", "0:00:00.5"},
        {9999ms, "0:09.9", "0:10", "0:00:09.9", "0:00:10.0"},
        {10s, "0:10", "0:10", "0:00:10.0", "0:00:10.0"},
        {83456ms, "1:23", "1:23", "0:01:23.4", "0:01:23.5"},
        {12h + 3s, "12:00:03", "12:00:03", "12:00:03.0", "12:00:03.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UsedText(c.time, TimeWriting::Face), c.usedFace) << c.time.count();
        EXPECT_EQ(LeftText(c.time, TimeWriting::Face), c.leftFace) << c.time.count();
        EXPECT_EQ(UsedText(c.time, TimeWriting::Copy), c.usedCopy) << c.time.count();
        EXPECT_EQ(LeftText(c.time, TimeWriting::Copy), c.leftCopy) << c.time.count();
    }
}

class RecordViewTest : public CGameTest {
protected:
    // Also starts the record afresh, which lets one test play several games in a loop.
    void Play(const TimeControlSettings& settings, int players = 2)
    {
        m_engine.m_playerCount = players;
        m_engine.UseTimeControl(settings, {});
        m_screen.m_messages.clear();
    }
    // Fires the timers in the order they come due, those due exactly at the end included, then
    // advances over what remains. The timers are looked up again each round because firing one can
    // change them; with none armed, `first` stays at the maximum and the loop ends.
    void RunFor(nanoseconds span)
    {
        const TimePoint end = m_time.Now() + span;
        for (;;) {
            TimePoint first = TimePoint::max();
            for (const auto& [id, timer] : m_screen.m_timers)
                first = std::min(first, timer.due);
            if (first > end)
                break;
            FireNextTimer();
        }
        m_time.Advance(end - m_time.Now());
    }
    // The game must be running, or the span counts as pause instead of thinking time.
    void Move(nanoseconds span)
    {
        RunFor(span);
        m_engine.NextClock();
    }
    // The copy of the record the dialog would be shown now.
    std::vector<std::string> Shown()
    {
        // Cleared so that the count below is of this call alone. Opening the record pauses a
        // running game, so the copy then ends with a pause row.
        m_screen.m_recordsShown.clear();
        m_engine.ShowGameRecord();
        EXPECT_EQ(m_screen.m_recordsShown.size(), 1u);
        return m_screen.m_recordsShown.empty() ? std::vector<std::string>{} : Lines(m_screen.m_recordsShown.back());
    }
};

// Stages hold their time in tenths of a second: 3 minutes become 1800.
TimeControlSettings Control(TimingMode mode, std::int32_t minutes, std::int32_t seconds)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, minutes * 600, seconds};
    return settings;
}

// Every kind of row, as the copy gives it: the headings, then a line a row, tab-separated.
TEST_F(RecordViewTest, TheCopyHasAHeaderAndALineForEveryRow)
{
    Play(Control(TimingMode::Increment, 3, 2));
    // The tab inside the name must come out as a space, or it would split the row into an extra
    // column; the other characters have to survive unchanged.
    m_screen.m_texts[IDC_NAME2] = "B\u200F\u05D1 \U0001F600\tX";
    m_engine.RunPause();
    Move(4250ms);
    Move(12345ms);
    m_engine.RunPause();
    RunFor(65s);
    m_screen.m_moretimeAnswers = {MoretimeAnswer{2, 30}};
    m_engine.AddTime();
    Correction correction{};
    // Slot 0 is player one, set to 600 tenths, which is one minute. The other slots stay empty, so
    // only one corrected row appears.
    correction[0] = {600, {}, {}};
    m_screen.m_corrections = {correction};
    m_engine.AdjustClocks();
    m_engine.RunPause();
    RunFor(61s);
    // Player one: 180 - 4.25 + 2 = 177.75 s, shown as 2:57.8. Player two: 180 - 12.345 + 2 =
    // 169.655 s, shown as 2:49.7, and 30 s more make 3:19.7. Of the last 61 s, 60 use up the
    // corrected minute and one falls in the pause.
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Move\tPlayer\tTime used\tTime left\tNote",
                           "1\tPLAYER ONE\t0:00:04.2\t0:02:57.8\tincrement +0:02.0",
                           "1\tB\u200F\u05D1 \U0001F600 X\t0:00:12.3\t0:02:49.7\tincrement +0:02.0",
                           "\t\t0:01:05.0\t\tpause",
                           "\tB\u200F\u05D1 \U0001F600 X\t\t0:03:19.7\tMoretime +0:30",
                           "\tPLAYER ONE\t\t0:01:00.0\tcorrected from 2:57",
                           "2\tPLAYER ONE\t0:01:00.0\t0:00:00.0\tflagged",
                           // The pause the flag began, so far.
                           "\t\t0:00:01.0\t\tpause",
                       }));
}

TEST_F(RecordViewTest, TheNotesSayWhatEachControlDid)
{
    const struct {
        const char* name;
        TimeControlSettings settings;
        const char* note;
    } cases[] = {
        {"bronstein", Control(TimingMode::Bronstein, 5, 3), "Bronstein +0:01.2"},
        {"delay", Control(TimingMode::SimpleDelay, 5, 5), "delay 0:01.2 not counted"},
        {"hourglass", Control(TimingMode::Hourglass, 5, 0), "+0:01.2 to PLAYER TWO"},
        {"no_increment", Control(TimingMode::Increment, 5, 0), ""},
    };
    for (const auto& c : cases) {
        Play(c.settings);
        m_engine.RunPause();
        Move(1250ms);
        const std::vector<std::string> lines = Shown();
        // The heading, the one move and the pause that opening the record began.
        ASSERT_EQ(lines.size(), 3u) << c.name;
        EXPECT_EQ(lines[1].substr(lines[1].rfind('\t') + 1), c.note) << c.name;
    }
}

// The dialog pauses a running game, and opens however the game stands: after everyone's
// flag, and while a flag's box is still open.
TEST_F(RecordViewTest, TheRecordOpensWhateverTheGame)
{
    Play(Control(TimingMode::Increment, 1, 0));
    m_engine.RunPause();
    Move(2s);
    m_engine.ShowGameRecord();
    EXPECT_EQ(m_engine.m_mode, ModePaused);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(m_screen.m_recordsShown.size(), 1u);

    std::vector<std::string> duringBox;
    m_screen.m_whileMessage = [&] {
        // Keeps the copy from the first box only.
        if (duringBox.empty())
            duringBox = Shown();
    };
    m_engine.RunPause();
    RunFor(61s);
    ASSERT_FALSE(duringBox.empty());
    EXPECT_EQ(duringBox.back(), "\t\t0:00:00.0\t\tpause");
    EXPECT_EQ(duringBox[duringBox.size() - 2], "1\tPLAYER TWO\t0:01:00.0\t0:00:00.0\tflagged");
    // The hook holds a reference to a local variable, and the next flag needs no copy.
    m_screen.m_whileMessage = {};
    // Player one resumes with 58 s, so 61 s are enough to flag the last clock.
    m_engine.RunPause();
    RunFor(61s);
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
    const std::vector<std::string> after = Shown();
    EXPECT_EQ(after.back(), "\t\t\t\teveryone flagged");
    EXPECT_EQ(m_engine.m_mode, ModeAllFlagged);
}

TEST_F(RecordViewTest, TheSummaryCountsEachPlayersMoves)
{
    Play(Control(TimingMode::Increment, 5, 0), 3);
    m_engine.RunPause();
    Move(3s);
    Move(1s);
    m_engine.RunPause();
    // The empty name makes the summary fall back to "Player 2".
    GameRecordShown shown{m_engine.Record(), {"ANNA", "", "CARL"}, {}, {}};
    // Players count from 1, the array from 0.
    for (int player = 1; player <= 3; ++player)
        shown.left[static_cast<std::size_t>(player - 1)] = CGameRecord::ExactLeft(g_clocks[player]);
    const std::vector<SummaryRowTexts> rows = SummaryRows(shown);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (SummaryRowTexts{"ANNA", "1", "0:03.0", "0:03.0", "0:03.0", "4:57"}));
    EXPECT_EQ(rows[1], (SummaryRowTexts{"Player 2", "1", "0:01.0", "0:01.0", "0:01.0", "4:59"}));
    // Without a move there is no average or longest, so those cells are empty rather than zero.
    EXPECT_EQ(rows[2], (SummaryRowTexts{"CARL", "0", "0:00.0", "", "", "5:00"}));
    EXPECT_EQ(SummaryText(shown),
        "ANNA: 1 move, 0:03.0 used, average 0:03.0, longest 0:03.0, 4:57 left. Player 2: 1 move, 0:01.0 used, "
        "average 0:01.0, longest 0:01.0, 4:59 left. CARL: no moves yet, 5:00 left.");
    EXPECT_EQ(DroppedText(shown), "");
}

TEST_F(RecordViewTest, TheChartFollowsEachPlayersTimeWithItsMarks)
{
    Play(Control(TimingMode::Increment, 1, 0));
    m_engine.RunPause();
    Move(10s);
    m_screen.m_moretimeAnswers = {MoretimeAnswer{2, 30}};
    m_engine.AddTime();
    m_engine.RunPause();
    // Player two has 60 + 30 = 90 s, so the flag falls one second before the end.
    RunFor(91s);
    const GameRecordShown shown{m_engine.Record(), {}, {}, {}};
    const std::vector<ChartLine> lines = ChartLines(shown);
    ASSERT_EQ(lines.size(), 2u);
    // The starting time is a point too, so one move gives two points.
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_EQ(lines[0].points[1].move, 1);
    EXPECT_EQ(lines[0].points[1].left.count(), nanoseconds(50s).count());
    ASSERT_EQ(lines[1].points.size(), 3u);
    EXPECT_EQ(lines[1].points[0].left.count(), nanoseconds(60s).count());
    EXPECT_EQ(lines[1].points[1].mark, ChartMark::TimeAdded);
    EXPECT_EQ(lines[1].points[1].left.count(), nanoseconds(90s).count());
    EXPECT_EQ(lines[1].points[2].mark, ChartMark::Flag);
    // The flag counts under the move being thought about, though it was never completed.
    EXPECT_EQ(lines[1].points[2].move, 1);
    EXPECT_EQ(lines[1].points[2].left.count(), 0);
}

} // namespace
