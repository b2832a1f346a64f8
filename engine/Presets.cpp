/*
 * Builds the list of ready-made time controls, each a label with its settings. Small helpers fill
 * in the settings: Plain makes a single stage, WithOvertime adds an overtime period to that, and
 * Staged takes up to three stages as given. Units differ by field: stage and overtime times are in
 * tenths, while the increment or delay of a stage is in seconds.
 */
#include "engine/TimeControl.h"
#include "text/Translation.h"

namespace {

// Tenths in so many minutes: 90 minutes are 54000.
constexpr std::int32_t Minutes(std::int32_t minutes)
{
    return minutes * 600;
}

// The leading 0 sets no number of moves, so the stage lasts for the whole game. What the seconds
// do depends on the mode: an increment for Increment, a delay for SimpleDelay.
TimeControlSettings Plain(TimingMode mode, std::int32_t minutes, std::int32_t seconds)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, Minutes(minutes), seconds};
    return settings;
}

// Sets no mode, so the game is played in the one TimeControlSettings starts with. A stage reads
// moves, tenths, seconds a move; the last one in use has 0 moves, as it runs to the end.
TimeControlSettings Staged(std::array<TimeStage, g_maxStages> stages)
{
    TimeControlSettings settings;
    settings.stages = stages;
    return settings;
}

// The count means periods for byo-yomi and moves to make within one period for Canadian: 20 moves
// in 300 s gives a count of 20 and 3000 tenths.
TimeControlSettings WithOvertime(TimingMode mode, std::int32_t minutes, std::int32_t count, std::int32_t periodSeconds)
{
    TimeControlSettings settings = Plain(mode, minutes, 0);
    settings.overtimeCount = count;
    settings.overtimeTenths = periodSeconds * 10;
    return settings;
}

// White 5:00 against Black 4:00, no increment for the first 60 moves and 2 s a move
// from move 61. Any further players start as Black.
TimeControlSettings Armageddon()
{
    // The second stage brings no time of its own, only the 2 s a move.
    TimeControlSettings settings = Staged({{{60, Minutes(5), 0}, {0, 0, 2}, {}}});
    settings.odds = true;
    // Fill first, then slot 0: the other way round White would get 4:00 as well.
    settings.playerOdds.fill({Minutes(4), 0});
    settings.playerOdds[0] = {Minutes(5), 0};
    return settings;
}

} // namespace

const std::vector<TimeControlPreset>& TimeControlPresets()
{
    using M = TimingMode;
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // reference.
    static const std::vector<TimeControlPreset> presets{
        {Translatable("Bullet 1+0"), Plain(M::Increment, 1, 0)},
        {Translatable("Bullet 2+1"), Plain(M::Increment, 2, 1)},
        {Translatable("Bullet hourglass 1 min"), Plain(M::Hourglass, 1, 0)},
        {Translatable("Blitz 3+0"), Plain(M::Increment, 3, 0)},
        {Translatable("Blitz 3+2"), Plain(M::Increment, 3, 2)},
        {Translatable("Blitz 5+0"), Plain(M::Increment, 5, 0)},
        {Translatable("Blitz 5+3"), Plain(M::Increment, 5, 3)},
        {Translatable("Blitz Armageddon: 5:00 against 4:00, + 2 s from move 61"), Armageddon()},
        {Translatable("Rapid 10+0"), Plain(M::Increment, 10, 0)},
        {Translatable("Rapid 10+5"), Plain(M::Increment, 10, 5)},
        {Translatable("Rapid 15+10"), Plain(M::Increment, 15, 10)},
        {Translatable("Rapid 25+10"), Plain(M::Increment, 25, 10)},
        {Translatable("Classical G/90 + 30 s (90+30)"), Plain(M::Increment, 90, 30)},
        {Translatable("Classical FIDE: 40 moves in 90 min, then 30 min; 30 s a move"),
            Staged({{{40, Minutes(90), 30}, {0, Minutes(30), 30}, {}}})},
        {Translatable("Classical 40/120 + 20/60 + G/30"), Staged({{{40, Minutes(120), 0}, {20, Minutes(60), 0}, {0, Minutes(30), 0}}})},
        {Translatable("US simple delay G/5 d5"), Plain(M::SimpleDelay, 5, 5)},
        {Translatable("US simple delay G/30 d5"), Plain(M::SimpleDelay, 30, 5)},
        {Translatable("US simple delay G/60 d5"), Plain(M::SimpleDelay, 60, 5)},
        {Translatable("US simple delay G/90 d5"), Plain(M::SimpleDelay, 90, 5)},
        {Translatable("Go byo-yomi: 30 min + 5 x 30 s"), WithOvertime(M::ByoYomi, 30, 5, 30)},
        {Translatable("Go byo-yomi: 10 min + 3 x 30 s"), WithOvertime(M::ByoYomi, 10, 3, 30)},
        {Translatable("Go Canadian: 10 min + 20 moves in 5 min"), WithOvertime(M::Canadian, 10, 20, 300)},
        {Translatable("Go Canadian: 10 min + 25 moves in 10 min"), WithOvertime(M::Canadian, 10, 25, 600)},
    };
    return presets;
}
