#pragma once

#include "engine/GameRecord.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The game's record in words and figures, as the Game Record dialog shows it and copies it.

inline constexpr std::size_t g_recordColumns = 5;
inline constexpr std::size_t g_summaryColumns = 6;
using RecordRowTexts = std::array<std::string, g_recordColumns>;
using SummaryRowTexts = std::array<std::string, g_summaryColumns>;

// How a time is written: as a face shows it (M:SS, H:MM:SS, tenths below ten seconds), or
// as the copy gives it to a spreadsheet, always H:MM:SS.T.
enum class TimeWriting { Face, Copy };

// A time used, in whole tenths as the clock counts them, and a time left, whose tenth a
// face shows until it is over.
std::string UsedText(std::chrono::nanoseconds used, TimeWriting writing);
std::string LeftText(std::chrono::nanoseconds left, TimeWriting writing);

// Move, player, time used, time left, note.
RecordRowTexts RecordHeadings();
// One row per pass and event, oldest first.
std::vector<RecordRowTexts> RecordRows(const GameRecordShown& shown, TimeWriting writing);
// The headings and every row, tab-separated, one line each: a spreadsheet pastes it as columns.
std::string RecordCopyText(const GameRecordShown& shown);

// Player, moves, time used, average move, longest move, time left.
SummaryRowTexts SummaryHeadings();
std::vector<SummaryRowTexts> SummaryRows(const GameRecordShown& shown);
// The summary in sentences, one a player, as a screen reader reads the chart.
std::string SummaryText(const GameRecordShown& shown);
// What the record no longer holds; empty while it holds the whole game.
std::string DroppedText(const GameRecordShown& shown);

// What a chart marks on a player's line.
enum class ChartMark : std::uint8_t { None, Flag, Corrected, TimeAdded };

struct ChartPoint {
    std::int32_t move = 0;
    std::chrono::nanoseconds left{0};
    ChartMark mark = ChartMark::None;
};

// A player's line: the time left after each move, from the start on.
struct ChartLine {
    int player = 1;
    std::vector<ChartPoint> points;
};

std::vector<ChartLine> ChartLines(const GameRecordShown& shown);
