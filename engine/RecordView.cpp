/*
 * Turns a game record into what a dialog displays or copies: table rows, a summary as cells or as
 * sentences, and points for a chart. The record is only read; names, the clocks' present times and
 * the length of an open pause come with it in GameRecordShown. Times stay in nanoseconds until the
 * last step, where UsedText cuts them down to tenths and LeftText rounds them up, and Written then
 * chooses the form. Each row is an array of cells whose order has to match its headings.
 */
#include "engine/RecordView.h"

#include "engine/TimeText.h"
#include "text/Translation.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::chrono::nanoseconds g_tenth = std::chrono::milliseconds(100);

// Times out of range stop at the limits of 32 bits instead of wrapping round to a wrong sign.
std::int32_t ClampedTenths(std::int64_t tenths)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(tenths, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Pads on the left, so 5 at width 2 is "05"; a longer number stays whole. The value must not be
// negative, or the zeros would land before the minus sign.
std::string Digits(std::int64_t value, int width)
{
    std::string text = std::to_string(value);
    if (text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// Face leaves the form to FormatTime. The other form is fixed, with hours and a tenth in it: 37235
// tenths are written "1:02:03.5".
std::string Written(std::int32_t tenths, TimeWriting writing)
{
    if (writing == TimeWriting::Face)
        return FormatTime(tenths);
    // Widened before the sign is turned, since the lowest 32-bit value has no positive
    // counterpart.
    const std::int64_t magnitude = tenths < 0 ? -std::int64_t{tenths} : tenths;
    const std::string text = std::to_string(magnitude / 36000) + ":" + Digits(magnitude / 600 % 60, 2) + ":"
        + Digits(magnitude / 10 % 60, 2) + "." + std::to_string(magnitude % 10);
    return tenths < 0 ? "-" + text : text;
}

// A time given or taken, with its sign.
std::string Signed(std::chrono::nanoseconds amount)
{
    // The sign is taken off first and the size written by itself, so -2.05 s becomes "-" and the
    // text for 2.0 s. Zero counts as "+".
    const bool less = amount < std::chrono::nanoseconds{0};
    return (less ? "-" : "+") + UsedText(less ? -amount : amount, TimeWriting::Face);
}

std::string NameOf(const GameRecordShown& shown, int player)
{
    // Rows that concern nobody carry player 0 and get an empty cell, while a player whose name
    // field is blank is called by number.
    if (player < 1 || player > g_maxPlayers)
        return {};
    const std::string& name = shown.names[static_cast<std::size_t>(player - 1)];
    return name.empty() ? FillIn(Translate("Player %d"), IntToText(player)) : name;
}

// What the time control did at the end of a pass, in the words of the game's mode.
std::string PassNote(const GameRecordShown& shown, const RecordEntry& entry)
{
    std::vector<std::string> notes;
    // The time of a new stage is part of given but has its own note, so it is taken out here. A
    // pass that earns 30 s and starts a stage of 30 minutes has 1830 s given and 18000 tenths of
    // stage, which leaves 30 s for the rule.
    const std::chrono::nanoseconds rule = entry.given - entry.stage * g_tenth;
    const bool gave = rule != std::chrono::nanoseconds{0};
    switch (shown.record.Mode()) {
    case TimingMode::Increment:
        if (gave)
            notes.push_back(FillIn(Translate("increment %s"), Signed(rule)));
        break;
    case TimingMode::Bronstein:
        if (gave)
            notes.push_back(FillIn(Translate("Bronstein %s"), Signed(rule)));
        break;
    case TimingMode::SimpleDelay:
        // Written without a sign, as it is time that was not charged rather than time added.
        if (gave)
            notes.push_back(FillIn(Translate("delay %s not counted"), UsedText(rule, TimeWriting::Face)));
        break;
    case TimingMode::Hourglass:
        // What an hourglass gives goes to the next player, and the handedTo note below tells of
        // it.
        break;
    case TimingMode::ByoYomi:
        // Before overtime there are no periods to report. In overtime the note gives the count
        // left after this pass, not the time given.
        if (entry.overtime)
            notes.push_back(FillIn(Translate("byo-yomi, %s"),
                FillIn(TranslateCount("%d period", "%d periods", entry.periods), IntToText(entry.periods))));
        break;
    case TimingMode::Canadian:
        if (entry.overtime)
            notes.push_back(FillIn(Translate("Canadian, %s"),
                FillIn(TranslateCount("%d move left", "%d moves left", entry.periods), IntToText(entry.periods))));
        break;
    }
    if (entry.stage != 0)
        notes.push_back(FillIn(Translate("next stage %s"), Signed(entry.stage * g_tenth)));
    if (entry.handedTo != 0)
        notes.push_back(FillIn(Translate("%s to %s"), {Signed(entry.handed), NameOf(shown, entry.handedTo)}));
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "; ") + note;
    return text;
}

// The pause still going on is the last; its length so far.
std::chrono::nanoseconds PauseLength(const GameRecordShown& shown, const RecordEntry& entry, bool last)
{
    // A pause row holds zero until the pause ends, so the open one takes its length from the shown
    // record. Once it is closed, openPause is zero and the row's own length counts.
    return last && shown.openPause > std::chrono::nanoseconds{0} ? shown.openPause : entry.used;
}

// Cells that mean nothing for a kind of row stay empty, so the columns still line up with
// RecordHeadings. Only passes and flags show a move number.
RecordRowTexts RowOf(const GameRecordShown& shown, const RecordEntry& entry, bool lastPause, TimeWriting writing)
{
    const std::string move = IntToText(entry.move);
    const std::string player = NameOf(shown, entry.player);
    const std::string left = LeftText(entry.left, writing);
    switch (entry.kind) {
    case RecordKind::Pass:
        return {move, player, UsedText(entry.used, writing), left, PassNote(shown, entry)};
    case RecordKind::Pause:
        return {"", "", UsedText(PauseLength(shown, entry, lastPause), writing), "", std::string(Translate("pause"))};
    case RecordKind::Flag:
        return {move, player, UsedText(entry.used, writing), left, std::string(Translate("flagged"))};
    case RecordKind::TimeAdded:
        return {"", player, "", left, FillIn(Translate("Moretime %s"), Signed(entry.given))};
    // Here given holds the time before the correction. If it equals the time after it, the clock's
    // time was left alone, and the note gives the number of moves instead.
    case RecordKind::Corrected:
        return {"", player, "", left,
            entry.given != entry.left ? FillIn(Translate("corrected from %s"), LeftText(entry.given, TimeWriting::Face))
                                      : FillIn(TranslateCount("corrected to %d move made", "corrected to %d moves made", entry.move),
                                          IntToText(entry.move))};
    case RecordKind::EveryoneFlagged:
        return {"", "", "", "", std::string(Translate("everyone flagged"))};
    }
    return {};
}

// A name or note goes into the copy as one cell.
std::string Cell(std::string text)
{
    // Line parts cells with tabs and ends rows with a line break, so either one inside a name
    // would shift the columns or split the row.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

template <std::size_t N>
std::string Line(const std::array<std::string, N>& cells)
{
    std::string line;
    for (std::size_t column = 0; column < N; ++column)
        line += (column == 0 ? "" : "\t") + Cell(cells[column]);
    return line + "\n";
}

// The time used includes turns that ended in a flag, which are not counted as moves. 250 s over 12
// moves give 20.8 s; with no moves the result is zero, not a division by zero.
std::chrono::nanoseconds Average(const PlayerTotals& totals)
{
    return totals.moves > 0 ? totals.used / totals.moves : std::chrono::nanoseconds{0};
}

} // namespace

// Cuts off the part of a tenth: 1.99 s used reads as 1.9 s.
std::string UsedText(std::chrono::nanoseconds used, TimeWriting writing)
{
    return Written(ClampedTenths(used / g_tenth), writing);
}

// Rounds up, as a clock shows a tenth until it is wholly gone. 4.97 s left is 49 whole tenths and
// a bit, so it reads 5.0 s, the same as a clock at 50 tenths with a carry of 30 ms. Below zero the
// division already rounds upwards, and nothing is added.
std::string LeftText(std::chrono::nanoseconds left, TimeWriting writing)
{
    const std::int64_t whole = left / g_tenth;
    return Written(ClampedTenths(whole * g_tenth < left ? whole + 1 : whole), writing);
}

// Same order as the cells in RowOf.
RecordRowTexts RecordHeadings()
{
    return {std::string(Translate("Move")), std::string(Translate("Player")), std::string(Translate("Time used")),
        std::string(Translate("Time left")), std::string(Translate("Note"))};
}

std::vector<RecordRowTexts> RecordRows(const GameRecordShown& shown, TimeWriting writing)
{
    const std::deque<RecordEntry>& entries = shown.record.Entries();
    // Searched from the back, because only the latest pause can still be open. The result may be
    // rend when the game has had no pause, which is why the loop tests for that before it compares
    // addresses.
    const auto lastPause = std::find_if(
        entries.rbegin(), entries.rend(), [](const RecordEntry& entry) { return entry.kind == RecordKind::Pause; });
    std::vector<RecordRowTexts> rows;
    rows.reserve(entries.size());
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        rows.push_back(RowOf(shown, *entry, lastPause != entries.rend() && &*entry == &*lastPause, writing));
    return rows;
}

// Only the columns of time used and time left take the fixed form for copying; times within a note
// stay as on the clock face.
std::string RecordCopyText(const GameRecordShown& shown)
{
    std::string text = Line(RecordHeadings());
    for (const RecordRowTexts& row : RecordRows(shown, TimeWriting::Copy))
        text += Line(row);
    return text;
}

SummaryRowTexts SummaryHeadings()
{
    return {std::string(Translate("Player")), std::string(Translate("Moves")), std::string(Translate("Time used")),
        std::string(Translate("Average")), std::string(Translate("Longest")), std::string(Translate("Time left"))};
}

std::vector<SummaryRowTexts> SummaryRows(const GameRecordShown& shown)
{
    std::vector<SummaryRowTexts> rows;
    // At least one row is made even for a record with no players, and the upper bound keeps the
    // index within the name and time arrays.
    for (int player = 1; player <= std::clamp(shown.record.Players(), 1, g_maxPlayers); ++player) {
        const PlayerTotals& totals = shown.record.Totals(player);
        // Average and longest stay blank before the first completed move, since a zero would look
        // like a measured time. The time left comes from the clocks as they stood when the record
        // was opened, not from the last row, so it includes a turn still under way.
        rows.push_back({NameOf(shown, player), IntToText(totals.moves), UsedText(totals.used, TimeWriting::Face),
            totals.moves > 0 ? UsedText(Average(totals), TimeWriting::Face) : std::string(),
            totals.moves > 0 ? UsedText(totals.longest, TimeWriting::Face) : std::string(),
            LeftText(shown.left[static_cast<std::size_t>(player - 1)], TimeWriting::Face)});
    }
    return rows;
}

// The same figures as SummaryRows, as one sentence a player with a space between them.
std::string SummaryText(const GameRecordShown& shown)
{
    std::string text;
    for (int player = 1; player <= std::clamp(shown.record.Players(), 1, g_maxPlayers); ++player) {
        const PlayerTotals& totals = shown.record.Totals(player);
        const std::string left = LeftText(shown.left[static_cast<std::size_t>(player - 1)], TimeWriting::Face);
        const std::string moves = FillIn(TranslateCount("%d move", "%d moves", totals.moves), IntToText(totals.moves));
        // Translators: a player's summary, e.g. "Anna: 12 moves, 4:10 used, average 0:20,
        // longest 1:02, 0:50 left."
        const std::string sentence = totals.moves > 0
            ? FillIn(Translate("%s: %s, %s used, average %s, longest %s, %s left."),
                  {NameOf(shown, player), moves, UsedText(totals.used, TimeWriting::Face),
                      UsedText(Average(totals), TimeWriting::Face), UsedText(totals.longest, TimeWriting::Face), left})
            : FillIn(Translate("%s: no moves yet, %s left."), {NameOf(shown, player), left});
        text += (text.empty() ? "" : " ") + sentence;
    }
    return text;
}

std::string DroppedText(const GameRecordShown& shown)
{
    const std::size_t dropped = shown.record.Dropped();
    if (dropped == 0)
        return {};
    // Brought into 32 bits for the count functions, stopping at the largest value.
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(dropped, std::numeric_limits<std::int32_t>::max()));
    return FillIn(TranslateCount("The first row of this game is no longer kept; the summary still counts it.",
                      "The first %d rows of this game are no longer kept; the summary still counts them.", count),
        IntToText(count));
}

// A line is drawn over the number of moves made. Time added or a correction keeps the move number
// of the last pass, so it stands at the same place as that point and shows as a step, while a flag
// stands one move further on.
std::vector<ChartLine> ChartLines(const GameRecordShown& shown)
{
    std::vector<ChartLine> lines;
    const int players = std::clamp(shown.record.Players(), 1, g_maxPlayers);
    for (int player = 1; player <= players; ++player) {
        ChartLine line{player, {}};
        // Once rows have been pushed out, a point at move 0 would be joined straight to a much
        // later move, so the line begins with the first row still kept.
        if (shown.record.Dropped() == 0)
            line.points.push_back({0, shown.record.Start(player), ChartMark::None});
        lines.push_back(std::move(line));
    }
    for (const RecordEntry& entry : shown.record.Entries()) {
        // Rows for pauses and for everyone being flagged have player 0 and stop here. The check
        // also keeps the index into lines valid.
        if (entry.player < 1 || entry.player > players)
            continue;
        ChartLine& line = lines[static_cast<std::size_t>(entry.player - 1)];
        switch (entry.kind) {
        case RecordKind::Pass: line.points.push_back({entry.move, entry.left, ChartMark::None}); break;
        case RecordKind::Flag: line.points.push_back({entry.move, entry.left, ChartMark::Flag}); break;
        case RecordKind::TimeAdded: line.points.push_back({entry.move, entry.left, ChartMark::TimeAdded}); break;
        case RecordKind::Corrected: line.points.push_back({entry.move, entry.left, ChartMark::Corrected}); break;
        case RecordKind::Pause:
        case RecordKind::EveryoneFlagged: break;
        }
    }
    return lines;
}
