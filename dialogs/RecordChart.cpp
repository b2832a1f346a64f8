/*
 * Draws the chart of time left by move into a device context: a legend that wraps into rows, then
 * a grid with two labelled axes, then one line for each player. DrawRecordChart works from top to
 * bottom, and each part starts where the one above it ended. The pens and brushes made for the
 * legend are used again for the lines, so sample and line match. Plot turns moves and times into
 * pixels; its extents are first taken from the points, then rounded up to a step from AxisStep,
 * and nothing is placed with it before that.
 */
#include "dialogs/RecordChart.h"

#include "engine/TimeText.h"
#include "text/Translation.h"

#include <algorithm>
#include <chrono>

namespace {

using std::chrono::nanoseconds;

// Colours a reader who confuses red and green still tells apart, and which print as
// greys of different depth.
constexpr std::array<COLORREF, g_maxPlayers> g_colours{RGB(0, 114, 178), RGB(213, 94, 0), RGB(0, 158, 115),
    RGB(204, 121, 167), RGB(230, 159, 0), RGB(0, 0, 0)};
// Indexed by player minus one, like the colours and the markers. The sixth style is solid again,
// so players 1 and 6 differ by colour and marker, not by dashes.
constexpr std::array<int, g_maxPlayers> g_penStyles{PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_SOLID};

enum class Marker { Circle, Square, TriangleUp, Diamond, TriangleDown, Cross };
constexpr std::array<Marker, g_maxPlayers> g_markers{
    Marker::Circle, Marker::Square, Marker::TriangleUp, Marker::Diamond, Marker::TriangleDown, Marker::Cross};

constexpr COLORREF g_paper = RGB(255, 255, 255);
constexpr COLORREF g_ink = RGB(0, 0, 0);
constexpr COLORREF g_grid = RGB(221, 221, 221);

// Both lists of steps must stay above zero and in ascending order: AxisStep divides by each in
// turn and returns the first that fits.
const std::vector<std::int64_t> g_moveSteps{1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 2500, 5000};
// Tenths: the marks of a clock's face.
const std::vector<std::int64_t> g_timeSteps{10, 20, 50, 100, 150, 300, 600, 1200, 3000, 6000, 9000, 18000, 36000,
    72000, 108000, 216000};

// Clocks hold nanoseconds while the time axis counts tenths; dividing by this turns one into the
// other.
constexpr nanoseconds g_tenth = std::chrono::milliseconds(100);

// Where the lines are drawn, and the scales that put a move and a time there.
struct Plot {
    CRect area;
    // Both extents start at one, so a chart without points still has scales to divide by.
    std::int64_t moves = 1;
    std::int64_t tenths = 1;

    // Move 0 falls on the left edge and `moves` on the right. Multiplying before dividing keeps
    // the fraction: in an area 400 wide with 50 moves, move 10 lands 80 pixels in.
    LONG X(std::int64_t move) const { return area.left + LONG(move * area.Width() / std::max<std::int64_t>(moves, 1)); }
    // Pixels grow downwards, so the height is taken off the bottom edge. With 6000 tenths on an
    // axis 300 pixels high, two minutes left are 1200 tenths and land 60 pixels above the bottom.
    LONG Y(nanoseconds left) const
    {
        // A clock below zero is drawn on the bottom edge instead of under the axis.
        const std::int64_t shown = std::clamp<std::int64_t>(left / g_tenth, 0, tenths);
        return area.bottom - LONG(shown * area.Height() / std::max<std::int64_t>(tenths, 1));
    }
};

// Draws a closed shape without filling it, so the line under it stays visible. The points are
// taken by value because the first is appended again to close the shape; there must be at least
// one.
void Outline(CDC& dc, std::vector<CPoint> points)
{
    points.push_back(points.front());
    dc.Polyline(points.data(), int(points.size()));
}

// A marker centred on (x, y), `size` pixels from its centre to its edge.
void DrawMarker(CDC& dc, Marker marker, LONG x, LONG y, LONG size)
{
    // Shapes are filled with the brush the caller has selected, which hides the line behind them.
    // Ellipse and Rectangle leave out the right and bottom edge, hence the added pixel: size 4
    // gives a shape 9 pixels wide with x in its middle.
    switch (marker) {
    case Marker::Circle: dc.Ellipse(CRect(x - size, y - size, x + size + 1, y + size + 1)); break;
    case Marker::Square: dc.Rectangle(CRect(x - size, y - size, x + size + 1, y + size + 1)); break;
    case Marker::TriangleUp: {
        const CPoint points[] = {{x, y - size}, {x + size, y + size}, {x - size, y + size}};
        dc.Polygon(points, 3);
        break;
    }
    case Marker::Diamond: {
        const CPoint points[] = {{x, y - size}, {x + size, y}, {x, y + size}, {x - size, y}};
        dc.Polygon(points, 4);
        break;
    }
    case Marker::TriangleDown: {
        const CPoint points[] = {{x - size, y - size}, {x + size, y - size}, {x, y + size}};
        dc.Polygon(points, 3);
        break;
    }
    case Marker::Cross:
        dc.MoveTo(x - size, y - size);
        // LineTo stops short of its end point, so each stroke aims one pixel further.
        dc.LineTo(x + size + 1, y + size + 1);
        dc.MoveTo(x + size, y - size);
        dc.LineTo(x - size - 1, y + size + 1);
        break;
    }
}

// What happened at a move, drawn over the line: a flag on its pole, a ring round a
// correction, an arrow up for time added.
void DrawMark(CDC& dc, ChartMark mark, LONG x, LONG y, LONG size, CBrush& fill)
{
    // Here (x, y) is the foot of the flag and of the arrow, which rise 4 * size above it, but the
    // centre of the square for a correction. The outline uses the pen the caller has selected.
    switch (mark) {
    case ChartMark::None: break;
    case ChartMark::Flag: {
        dc.MoveTo(x, y);
        dc.LineTo(x, y - 4 * size);
        // The caller's brush goes back afterwards; otherwise markers drawn later would be filled
        // with the player's colour instead of paper.
        CBrush* before = dc.SelectObject(&fill);
        const CPoint pennant[] = {{x, y - 4 * size}, {x + 3 * size, y - 3 * size}, {x, y - 2 * size}};
        dc.Polygon(pennant, 3);
        dc.SelectObject(before);
        break;
    }
    case ChartMark::Corrected:
        Outline(dc, {{x - 2 * size, y - 2 * size}, {x + 2 * size, y - 2 * size}, {x + 2 * size, y + 2 * size},
                        {x - 2 * size, y + 2 * size}});
        break;
    case ChartMark::TimeAdded:
        dc.MoveTo(x, y);
        dc.LineTo(x, y - 4 * size);
        // The arrow's head, in one stroke through the tip. With size 4 it runs from (x - 6, y -
        // 10) to the tip at (x, y - 16) and down to (x + 6, y - 10), plus the pixel LineTo leaves
        // out.
        dc.MoveTo(x - size - size / 2, y - 3 * size + size / 2);
        dc.LineTo(x, y - 4 * size);
        dc.LineTo(x + size + size / 2 + 1, y - 3 * size + size / 2 + 1);
        break;
    }
}

// Players count from 1 and names from 0. An empty name becomes the translated "Player 3" for
// player 3.
std::string NameOf(const RecordChart& chart, int player)
{
    const std::string& name = chart.names[static_cast<std::size_t>(player - 1)];
    return name.empty() ? FillIn(Translate("Player %d"), std::to_string(player)) : name;
}

// The axis counts in 64 bits but the formatter takes 32, so larger values are held at the limit
// instead of wrapping round.
std::string TimeMark(std::int64_t tenths)
{
    return FormatTimeField(static_cast<std::int32_t>(std::min<std::int64_t>(tenths, INT32_MAX)));
}

} // namespace

// The mark at 0 is not counted: highest / step is the number of marks after it. For highest 47 and
// 8 marks, the steps 1, 2 and 5 give 47, 23 and 9, which is too many; 10 gives 4 and is returned.
std::int64_t AxisStep(std::int64_t highest, int marks, const std::vector<std::int64_t>& steps)
{
    marks = std::max(marks, 1);
    for (const std::int64_t step : steps) {
        if (highest / step <= marks)
            return step;
    }
    const std::int64_t last = steps.empty() ? 1 : steps.back();
    // Rounds up, so that the grown step keeps to `marks`. For highest 100000, 5 marks and a last
    // step of 5000 there would be 20 marks; (20 + 4) / 5 is 4, and the step becomes 20000.
    const std::int64_t times = (highest / last + marks - 1) / marks;
    return last * std::max<std::int64_t>(times, 1);
}

// Each line's player must be from 1 to g_maxPlayers, since it indexes the tables of colours,
// styles and markers. The pen, brush and font that were selected on entry are put back on both
// ways out.
void DrawRecordChart(CDC& dc, const CRect& area, const RecordChart& chart)
{
    dc.FillSolidRect(area, g_paper);
    // Selected before anything is measured: the row height and all the text widths below depend on
    // this font.
    CFont* fontBefore = dc.SelectObject(chart.font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(g_ink);
    // The other sizes derive from this unit. With 6 pixels the pens are 2 wide, the markers 4 from
    // centre to edge and the padding 6; the lower limits keep a small unit from shrinking them to
    // nothing.
    const LONG unit = std::max(chart.units.cx, 4);
    const LONG line = std::max<LONG>(dc.GetTextExtent("0:00").cy, 1);
    const LONG penWidth = std::max<LONG>(unit / 3, 1);
    const LONG markerSize = std::max<LONG>(unit * 2 / 3, 3);
    const LONG pad = unit;

    // The legend: each player's sample of colour, dashes and marker with the name, then what
    // the marks on the lines mean; as many to a row as fit.
    std::vector<CPen> pens(chart.lines.size());
    // Markers and marks are drawn whole, whatever the line's dashes.
    std::vector<CPen> markerPens(chart.lines.size());
    // Each of these three lists has one entry for each chart line, at the same index. The legend
    // fills them and the drawing of the lines relies on that.
    std::vector<CBrush> fills(chart.lines.size());
    CPen inkPen;
    inkPen.CreatePen(PS_SOLID, penWidth, g_ink);
    CBrush paper;
    paper.CreateSolidBrush(g_paper);
    CBrush ink;
    ink.CreateSolidBrush(g_ink);
    LONG x = area.left + pad;
    LONG y = area.top + pad;
    const LONG sample = 6 * unit;
    // Moves to the next row when the wanted width no longer fits. The first item of a row stays
    // even if it is too wide, since a new row would give it no more room.
    const auto room = [&](LONG wanted) {
        if (x > area.left + pad && x + wanted > area.right - pad) {
            x = area.left + pad;
            y += line + pad / 2;
        }
    };
    CPen* penBefore = dc.SelectObject(&inkPen);
    CBrush* brushBefore = dc.SelectObject(&paper);
    for (std::size_t index = 0; index < chart.lines.size(); ++index) {
        const int player = chart.lines[index].player;
        const auto slot = static_cast<std::size_t>(player - 1);
        pens[index].CreatePen(g_penStyles[slot], penWidth, g_colours[slot]);
        markerPens[index].CreatePen(PS_SOLID, penWidth, g_colours[slot]);
        fills[index].CreateSolidBrush(g_colours[slot]);
        const std::string name = NameOf(chart, player);
        const LONG width = sample + pad + dc.GetTextExtent(name).cx + 2 * pad;
        room(width);
        const LONG middle = y + line / 2;
        dc.SelectObject(&pens[index]);
        dc.MoveTo(x, middle);
        dc.LineTo(x + sample, middle);
        // The solid pen replaces the dashed one before the marker is drawn, so its outline has no
        // gaps.
        dc.SelectObject(&markerPens[index]);
        DrawMarker(dc, g_markers[slot], x + sample / 2, middle, markerSize);
        dc.TextOut(x + sample + pad, y, name);
        x += width;
    }
    // The marks are explained in ink because they mean the same on each player's line.
    dc.SelectObject(&inkPen);
    const std::array<std::pair<ChartMark, const char*>, 3> marks{{{ChartMark::Flag, Translatable("flag")},
        {ChartMark::Corrected, Translatable("correction")}, {ChartMark::TimeAdded, Translatable("time added")}}};
    for (const auto& [mark, words] : marks) {
        const std::string text(Translate(words));
        const LONG width = 4 * markerSize + pad + dc.GetTextExtent(text).cx + 2 * pad;
        room(width);
        // The foot sits near the bottom of the row because flag and arrow rise from it.
        DrawMark(dc, mark, x + 2 * markerSize, y + line - markerSize / 2, markerSize / 2 + 1, ink);
        dc.TextOut(x + 4 * markerSize + pad, y, text);
        x += width;
    }
    y += line + pad;

    // The scales: every move made, and every time a clock held.
    Plot plot;
    for (const ChartLine& drawn : chart.lines) {
        for (const ChartPoint& point : drawn.points) {
            plot.moves = std::max<std::int64_t>(plot.moves, point.move);
            // Rounded up to a whole tenth so the highest point still fits: 300.05 seconds become
            // 3001 tenths, not 3000.
            plot.tenths = std::max<std::int64_t>(plot.tenths, (point.left + g_tenth - nanoseconds{1}) / g_tenth);
        }
    }
    const std::string timeTitle(Translate("Time left"));
    dc.TextOut(area.left + pad, y, timeTitle);
    y += line + pad / 2;
    const LONG labelWidth = std::max(dc.GetTextExtent(TimeMark(plot.tenths)).cx, dc.GetTextExtent("0:00").cx);
    // Leaves a column for the time labels on the left, half a text row above for the topmost
    // label, which is centred on its grid line, and two rows below for the move numbers and the
    // title.
    plot.area = CRect(area.left + pad + labelWidth + pad, y + line / 2, area.right - 2 * pad, area.bottom - pad - 2 * line - pad);
    // Too little room for a plot: the legend and the time title stay and the rest is left out. The
    // old objects go back first, as the pens and brushes selected here end with this function.
    if (plot.area.Width() <= 2 * unit || plot.area.Height() <= 2 * unit) {
        dc.SelectObject(penBefore);
        dc.SelectObject(brushBefore);
        dc.SelectObject(fontBefore);
        return;
    }
    // Allows one time label for each two rows of text in height.
    const std::int64_t timeStep = AxisStep(plot.tenths, int(std::max<LONG>(plot.area.Height() / (2 * line), 1)), g_timeSteps);
    // Ends the axis on a whole step, so the last grid line is the top edge: 2950 tenths with a
    // step of 600 become 3000.
    plot.tenths = (plot.tenths + timeStep - 1) / timeStep * timeStep;
    // Two extra digits leave a gap between neighbouring move numbers.
    const LONG moveLabel = dc.GetTextExtent(std::to_string(plot.moves) + "00").cx;
    const std::int64_t moveStep = AxisStep(plot.moves, int(std::max<LONG>(plot.area.Width() / std::max<LONG>(moveLabel, 1), 1)), g_moveSteps);
    plot.moves = (plot.moves + moveStep - 1) / moveStep * moveStep;

    CPen gridPen;
    gridPen.CreatePen(PS_SOLID, 1, g_grid);
    CPen axisPen;
    axisPen.CreatePen(PS_SOLID, 1, g_ink);
    for (std::int64_t tenths = 0; tenths <= plot.tenths; tenths += timeStep) {
        const LONG mark = plot.Y(tenths * g_tenth);
        dc.SelectObject(&gridPen);
        dc.MoveTo(plot.area.left, mark);
        dc.LineTo(plot.area.right, mark);
        const std::string text = TimeMark(tenths);
        dc.TextOut(plot.area.left - pad - dc.GetTextExtent(text).cx, mark - line / 2, text);
    }
    for (std::int64_t move = 0; move <= plot.moves; move += moveStep) {
        const LONG mark = plot.X(move);
        dc.SelectObject(&gridPen);
        dc.MoveTo(mark, plot.area.top);
        dc.LineTo(mark, plot.area.bottom);
        const std::string text = std::to_string(move);
        dc.TextOut(mark - dc.GetTextExtent(text).cx / 2, plot.area.bottom + pad / 2, text);
    }
    // The axes come after the grid, whose pale lines would otherwise cover them.
    dc.SelectObject(&axisPen);
    dc.MoveTo(plot.area.left, plot.area.top);
    dc.LineTo(plot.area.left, plot.area.bottom);
    dc.LineTo(plot.area.right + 1, plot.area.bottom);
    const std::string moveTitle(Translate("Move"));
    dc.TextOut(plot.area.right - dc.GetTextExtent(moveTitle).cx, plot.area.bottom + pad / 2 + line, moveTitle);

    // The lines, a marker at each move where they do not crowd, every mark where it fell.
    for (std::size_t index = 0; index < chart.lines.size(); ++index) {
        const ChartLine& drawn = chart.lines[index];
        if (drawn.points.empty())
            continue;
        const auto slot = static_cast<std::size_t>(drawn.player - 1);
        std::vector<CPoint> points;
        points.reserve(drawn.points.size());
        for (const ChartPoint& point : drawn.points)
            points.push_back({plot.X(point.move), plot.Y(point.left)});
        dc.SelectObject(&pens[index]);
        // A single point has no line to draw; its marker or mark below still shows it.
        if (points.size() > 1)
            dc.Polyline(points.data(), int(points.size()));
        dc.SelectObject(&markerPens[index]);
        // Far enough to the left that the first point passes the spacing test.
        LONG lastMarker = plot.area.left - 10 * markerSize;
        for (std::size_t at = 0; at < points.size(); ++at) {
            const ChartPoint& point = drawn.points[at];
            // A mark is drawn however close its neighbours are. It takes the marker's place and
            // leaves lastMarker alone, so it does not push the next marker away.
            if (point.mark != ChartMark::None) {
                DrawMark(dc, point.mark, points[at].x, points[at].y, markerSize / 2 + 1, fills[index]);
                continue;
            }
            // With a marker size of 4, a marker less than 12 pixels after the last one is left
            // out.
            if (points[at].x - lastMarker < 3 * markerSize)
                continue;
            DrawMarker(dc, g_markers[slot], points[at].x, points[at].y, markerSize);
            lastMarker = points[at].x;
        }
    }
    dc.SelectObject(penBefore);
    dc.SelectObject(brushBefore);
    dc.SelectObject(fontBefore);
}
