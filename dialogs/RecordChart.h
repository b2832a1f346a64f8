#pragma once

#include "engine/RecordView.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A chart of each player's time left by move, drawn with the window layer's own drawing.
// The lines are told apart four ways, so that a print in black and white and a reader who
// does not see the colours tell them apart too: colour, the pen's dashes, the marker at each
// move, and the name in the legend beside a sample of all three.
struct RecordChart {
    const std::vector<ChartLine>& lines;
    const std::array<std::string, g_maxPlayers>& names;
    // The dialog's units at its dpi: lines, markers and lettering grow with them.
    CBaseUnits units;
    CFont* font;
};

void DrawRecordChart(CDC& dc, const CRect& area, const RecordChart& chart);

// The step between the marks of an axis from 0 to `highest`: the least of `steps` that
// makes no more than `marks` of them; the last step grown in whole multiples past them.
std::int64_t AxisStep(std::int64_t highest, int marks, const std::vector<std::int64_t>& steps);
