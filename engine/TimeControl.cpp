#include "engine/TimeControl.h"

#include "engine/ClockTable.h"
#include "engine/TimeText.h"
#include "text/Translation.h"

#include <algorithm>

namespace {

constexpr std::chrono::nanoseconds g_tenth = std::chrono::milliseconds(100);

// Whole minutes as minutes, less than a minute as seconds, anything else as a field shows it.
std::string Duration(std::int32_t tenths)
{
    const std::int32_t seconds = tenths / 10;
    if (seconds % 60 == 0)
        return FillIn(Translate("%d min"), IntToText(seconds / 60));
    return seconds < 60 ? FillIn(Translate("%d s"), IntToText(seconds)) : FormatTimeField(tenths);
}

// A stage's time and what its seconds are to each move.
std::string StageWords(TimingMode mode, std::int32_t tenths, std::int32_t seconds)
{
    return FillIn(Translate(RowOf(mode).words), {Duration(tenths), IntToText(seconds)});
}

// The start of the game: the first stage's time, or with odds each player's start.
std::string StartWords(const TimeControlSettings& settings, int players)
{
    const auto words = [&settings](const PlayerOdds& start) {
        return RowOf(settings.mode).stages ? StageWords(settings.mode, start.tenths, start.seconds)
                                           : Duration(start.tenths);
    };
    if (!settings.odds)
        return words(StartOf(settings, 0));
    std::string text = words(settings.playerOdds[0]);
    for (int player = 2; player <= std::clamp(players, 1, g_maxPlayers); ++player) {
        const PlayerOdds& start = settings.playerOdds[static_cast<std::size_t>(player - 1)];
        // Translators: the starts of the players with odds, e.g. "5 min against 4 min".
        text = FillIn(Translate("%s against %s"), {text, words(start)});
    }
    return FillIn(Translate("odds %s"), text);
}

// Each move adds the increment.
class CIncrementRule final : public CTimeControl {
public:
    using CTimeControl::CTimeControl;

protected:
    void Settle(PlayerClock& clock) const override { clock.AddTenths(10 * std::int64_t{clock.increment}); }
};

// The increment gives back at most what the turn used: never above the time the turn
// began with.
class CBronsteinRule final : public CTimeControl {
public:
    using CTimeControl::CTimeControl;

protected:
    void Settle(PlayerClock& clock) const override
    {
        clock.AddTenths(10 * std::int64_t{clock.increment});
        if (clock.time * g_tenth - clock.carry > clock.turnStart * g_tenth - clock.turnStartCarry) {
            clock.time = clock.turnStart;
            clock.carry = clock.turnStartCarry;
        }
    }
};

// Each turn begins with a delay during which the clock does not count; what is left
// of it is lost at the end of the turn. It runs in real time of its own, so the part of
// a tenth the clock owes from its last turn stays owed by the main time.
class CSimpleDelayRule final : public CTimeControl {
public:
    using CTimeControl::CTimeControl;

    void StartTurn(PlayerClock& clock) const override
    {
        CTimeControl::StartTurn(clock);
        clock.delay = SaturatingAdd(0, std::int64_t{clock.increment} * 10);
        clock.delayRun = {};
    }
    std::chrono::nanoseconds Absorb(PlayerClock& clock, std::chrono::nanoseconds ran) const override
    {
        if (clock.delay <= 0)
            return ran;
        const std::chrono::nanoseconds run = clock.delayRun + ran;
        const std::int64_t tenths = run / g_tenth;
        if (tenths < clock.delay) {
            clock.delay -= static_cast<std::int32_t>(tenths);
            clock.delayRun = run - tenths * g_tenth;
            return {};
        }
        const std::chrono::nanoseconds rest = run - clock.delay * g_tenth;
        clock.delay = 0;
        clock.delayRun = {};
        return rest;
    }
    std::chrono::nanoseconds TimeToChange(const PlayerClock& clock) const override
    {
        if (clock.delay <= 0)
            return CTimeControl::TimeToChange(clock);
        // The delay shows whole seconds rounded up, so it next changes at a whole second.
        const std::int64_t steps = clock.delay % 10 == 0 ? 10 : clock.delay % 10;
        const std::chrono::nanoseconds left = steps * g_tenth - clock.delayRun;
        return std::max(left, std::chrono::nanoseconds{0});
    }
    std::string Note(const PlayerClock& clock) const override
    {
        if (clock.delay <= 0)
            return {};
        return FillIn(Translate("delay %d"), IntToText((clock.delay + 9) / 10));
    }

protected:
    void Settle(PlayerClock& clock) const override
    {
        clock.delay = 0;
        clock.delayRun = {};
    }
};

// The time the mover used goes to the player who moves next.
class CHourglassRule final : public CTimeControl {
public:
    using CTimeControl::CTimeControl;

    void HandOver(PlayerClock& ender, PlayerClock& next) const override { next.AddExact(ender.UsedThisTurn()); }

protected:
    void Settle(PlayerClock&) const override {}
};

// After the main time, overtime in periods of a fixed length. With no main time the
// game begins in the first period.
class COvertimeRule : public CTimeControl {
public:
    COvertimeRule(std::int32_t count, std::int32_t periodTenths) : m_count(count), m_periodTenths(periodTenths) {}

    void BeginGame(PlayerClock& clock) const override
    {
        clock.periods = m_count;
        if (clock.time == 0 && HasPeriods())
            StartPeriod(clock);
    }

protected:
    bool HasPeriods() const { return m_count > 0 && m_periodTenths > 0; }
    // The main time or the period in use runs out within `tenths`: all of it counts for
    // the turn, and what is left of the tenths is returned.
    static std::int64_t RunOut(PlayerClock& clock, std::int64_t tenths)
    {
        clock.turnUsed = SaturatingAdd(clock.turnUsed, clock.time);
        tenths -= clock.time;
        clock.time = 0;
        return tenths;
    }
    // A period begins with its full time, whatever was left before.
    void StartPeriod(PlayerClock& clock) const
    {
        clock.overtime = true;
        clock.time = m_periodTenths;
    }
    // At the end of a turn a period begins whole: nothing of a tenth is owed into it.
    void StartPeriodAfresh(PlayerClock& clock) const
    {
        StartPeriod(clock);
        clock.carry = {};
    }

    std::int32_t m_count;
    std::int32_t m_periodTenths;
};

// A move within a period starts it afresh, a period that runs out is gone, and the
// flag falls with the last.
class CByoYomiRule final : public COvertimeRule {
public:
    using COvertimeRule::COvertimeRule;

    void Spend(PlayerClock& clock, std::int64_t tenths) const override
    {
        while (clock.time > 0 && tenths >= clock.time) {
            tenths = RunOut(clock, tenths);
            if (clock.overtime)
                clock.periods = std::max(clock.periods - 1, 0);
            clock.overtime = true;
            if (clock.periods <= 0 || !HasPeriods())
                return;
            StartPeriod(clock);
        }
        TakeOff(clock, tenths);
    }
    std::string Note(const PlayerClock& clock) const override
    {
        // Translators: the periods of byo-yomi left.
        return FillIn(TranslateCount("%d period", "%d periods", clock.periods), IntToText(clock.periods));
    }

protected:
    void Settle(PlayerClock& clock) const override
    {
        if (clock.overtime && clock.time > 0)
            StartPeriodAfresh(clock);
    }
};

// In a period a number of moves must be made; once they are, a new period begins with
// its full time, whatever was left of the last.
class CCanadianRule final : public COvertimeRule {
public:
    using COvertimeRule::COvertimeRule;

    void Spend(PlayerClock& clock, std::int64_t tenths) const override
    {
        if (!clock.overtime && clock.time > 0 && tenths >= clock.time && HasPeriods()) {
            tenths = RunOut(clock, tenths);
            clock.periods = m_count;
            StartPeriod(clock);
        }
        TakeOff(clock, tenths);
    }
    std::string Note(const PlayerClock& clock) const override
    {
        if (!clock.overtime)
            return {};
        // Translators: the moves still to make in the period of Canadian overtime.
        return FillIn(TranslateCount("%d move left", "%d moves left", clock.periods), IntToText(clock.periods));
    }

protected:
    void Settle(PlayerClock& clock) const override
    {
        if (!clock.overtime || clock.time <= 0)
            return;
        if (--clock.periods <= 0) {
            clock.periods = m_count;
            StartPeriodAfresh(clock);
        }
    }
};

template <class Rule>
std::shared_ptr<const CTimeControl> MakeStageRule(const TimeControlSettings& settings)
{
    return std::make_shared<Rule>(settings.stages);
}

template <class Rule>
std::shared_ptr<const CTimeControl> MakeOvertimeRule(const TimeControlSettings& settings)
{
    return std::make_shared<Rule>(settings.overtimeCount, settings.overtimeTenths);
}

constexpr TimingModeRow g_timingModes[] = {
    {TimingMode::Increment, true, false, false, Translatable("&Increment (Fischer)"),
        // Translators: a stage's time and the seconds each move adds, e.g. "7 min + 2 s".
        Translatable("%s + %d s"), MakeStageRule<CIncrementRule>},
    {TimingMode::Bronstein, true, false, false, Translatable("&Bronstein delay"),
        Translatable("%s + %d s Bronstein"), MakeStageRule<CBronsteinRule>},
    {TimingMode::SimpleDelay, true, false, false, Translatable("&Simple delay"),
        Translatable("%s, delay %d s"), MakeStageRule<CSimpleDelayRule>},
    {TimingMode::Hourglass, false, false, false, Translatable("&Hourglass"),
        Translatable("hourglass %s"), [](const TimeControlSettings&) -> std::shared_ptr<const CTimeControl> {
            return std::make_shared<CHourglassRule>();
        }},
    {TimingMode::ByoYomi, false, true, false, Translatable("B&yo-yomi"),
        Translatable("%s + byo-yomi %d x %s"), MakeOvertimeRule<CByoYomiRule>},
    {TimingMode::Canadian, false, false, true, Translatable("&Canadian overtime"),
        // Translators: e.g. "10 min + Canadian 20 moves in 5 min".
        Translatable("%s + Canadian %s"), MakeOvertimeRule<CCanadianRule>},
};

} // namespace

std::span<const TimingModeRow> TimingModes()
{
    return g_timingModes;
}

const TimingModeRow& RowOf(TimingMode mode)
{
    for (const TimingModeRow& row : g_timingModes) {
        if (row.mode == mode)
            return row;
    }
    return g_timingModes[0];
}

void CTimeControl::BeginGame(PlayerClock&) const {}

void CTimeControl::StartTurn(PlayerClock& clock) const
{
    clock.turnUsed = 0;
    clock.turnCarry = clock.carry;
}

std::chrono::nanoseconds CTimeControl::Absorb(PlayerClock&, std::chrono::nanoseconds ran) const
{
    return ran;
}

void CTimeControl::Spend(PlayerClock& clock, std::int64_t tenths) const
{
    TakeOff(clock, tenths);
}

void CTimeControl::TakeOff(PlayerClock& clock, std::int64_t tenths)
{
    if (clock.time <= 0)
        return;
    const std::int64_t used = std::clamp<std::int64_t>(tenths, 0, clock.time);
    clock.time -= static_cast<std::int32_t>(used);
    clock.turnUsed = SaturatingAdd(clock.turnUsed, used);
}

void CTimeControl::EndTurn(PlayerClock& clock) const
{
    clock.stageAdded = 0;
    Settle(clock);
    clock.moves = SaturatingAdd(clock.moves, 1);
    BeginDueStage(clock);
}

void CTimeControl::BeginDueStage(PlayerClock& clock) const
{
    std::int64_t movesBefore = 0;
    for (std::size_t stage = 0; stage + 1 < m_stages.size(); ++stage) {
        if (m_stages[stage].moves <= 0)
            return;
        movesBefore += m_stages[stage].moves;
        if (clock.moves == movesBefore) {
            const TimeStage& next = m_stages[stage + 1];
            clock.AddTenths(next.tenths);
            clock.stageAdded = next.tenths;
            clock.increment = next.seconds;
            return;
        }
    }
}

void CTimeControl::HandOver(PlayerClock&, PlayerClock&) const {}

std::chrono::nanoseconds CTimeControl::TimeToChange(const PlayerClock& clock) const
{
    return TimeToTextChange(clock.time, clock.carry);
}

std::string CTimeControl::Note(const PlayerClock&) const
{
    return {};
}

const CTimeControl& PlainIncrementRule()
{
    static const CIncrementRule rule;
    return rule;
}

std::shared_ptr<const CTimeControl> MakeTimeControl(const TimeControlSettings& settings)
{
    return RowOf(settings.mode).makeRule(settings);
}

PlayerOdds StartOf(const TimeControlSettings& settings, int player)
{
    if (settings.odds && player >= 1 && player <= g_maxPlayers)
        return settings.playerOdds[static_cast<std::size_t>(player - 1)];
    return {settings.stages[0].tenths, settings.stages[0].seconds};
}

// A number of moves in a time.
std::string MovesIn(std::int32_t moves, const std::string& time)
{
    // Translators: e.g. "40 moves in 90 min"; the time is a duration, "90 min" or "1:30".
    return FillIn(TranslateCount("%d move in %s", "%d moves in %s", moves), {IntToText(moves), time});
}

std::string DescribeTimeControl(const TimeControlSettings& settings, int players)
{
    const std::string start = StartWords(settings, players);
    const TimingModeRow& row = RowOf(settings.mode);
    if (row.periods)
        return FillIn(Translate(row.words), {start, IntToText(settings.overtimeCount), Duration(settings.overtimeTenths)});
    if (row.periodMoves)
        return FillIn(Translate(row.words), {start, MovesIn(settings.overtimeCount, Duration(settings.overtimeTenths))});
    if (!row.stages)
        return FillIn(Translate(row.words), start);
    // A stage with moves is followed by the next, as the clocks begin them.
    std::string text;
    for (std::size_t index = 0; index < g_maxStages; ++index) {
        const TimeStage& stage = settings.stages[index];
        const bool last = index + 1 == g_maxStages || stage.moves <= 0;
        std::string words = index == 0 ? start : StageWords(settings.mode, stage.tenths, stage.seconds);
        if (!last)
            words = MovesIn(stage.moves, words);
        text = index == 0 ? words : FillIn(Translate("%s, then %s"), {text, words});
        if (last)
            break;
    }
    return text;
}
