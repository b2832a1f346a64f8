#include "TimeControl.h"

#include "ClockTable.h"
#include "TimeText.h"

#include <algorithm>

namespace {

constexpr std::int64_t g_tenthsPerMinute = 600;

std::int32_t Tenths(std::int32_t seconds)
{
    return SaturatingAdd(0, std::int64_t{seconds} * 10);
}

std::string Count(std::int32_t count, const char* one, const char* many)
{
    return IntToText(count) + (count == 1 ? one : many);
}

// Whole minutes as minutes, anything else as seconds.
std::string Duration(std::int32_t seconds)
{
    return seconds % 60 == 0 ? IntToText(seconds / 60) + " min" : IntToText(seconds) + " s";
}

std::string StartingMinutes(const TimeControlSettings& settings, int players)
{
    if (!settings.odds)
        return IntToText(settings.stages[0].minutes) + " min";
    std::string text = "odds ";
    for (int player = 1; player <= std::clamp(players, 1, g_maxPlayers); ++player)
        text += (player > 1 ? ", " : "") + IntToText(settings.oddsMinutes[static_cast<std::size_t>(player - 1)]);
    return text + " min";
}

// What a stage's seconds are to each move.
std::string StageSeconds(TimingMode mode, std::int32_t seconds)
{
    const std::string text = IntToText(seconds) + " s";
    switch (mode) {
    case TimingMode::Bronstein:
        return " + " + text + " Bronstein";
    case TimingMode::SimpleDelay:
        return ", delay " + text;
    default:
        return " + " + text;
    }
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
        if (clock.time > clock.turnStart)
            clock.time = clock.turnStart;
    }
};

// Each turn begins with a delay during which the clock does not count; what is left
// of it is lost at the end of the turn.
class CSimpleDelayRule final : public CTimeControl {
public:
    using CTimeControl::CTimeControl;

    void StartTurn(PlayerClock& clock) const override
    {
        CTimeControl::StartTurn(clock);
        clock.delay = Tenths(clock.increment);
    }
    void Spend(PlayerClock& clock, std::int64_t tenths) const override
    {
        const std::int64_t fromDelay = std::clamp<std::int64_t>(clock.delay, 0, tenths);
        clock.delay -= static_cast<std::int32_t>(fromDelay);
        TakeOff(clock, tenths - fromDelay);
    }
    std::chrono::nanoseconds TimeToChange(const PlayerClock& clock) const override
    {
        if (clock.delay <= 0)
            return CTimeControl::TimeToChange(clock);
        // The delay shows whole seconds rounded up, so it next changes at a whole second.
        const std::int64_t steps = clock.delay % 10 == 0 ? 10 : clock.delay % 10;
        const std::chrono::nanoseconds left = steps * std::chrono::nanoseconds(std::chrono::milliseconds(100)) - clock.carry;
        return std::max(left, std::chrono::nanoseconds{0});
    }
    std::string Note(const PlayerClock& clock) const override
    {
        if (clock.delay <= 0)
            return {};
        return "delay " + IntToText((clock.delay + 9) / 10);
    }

protected:
    void Settle(PlayerClock& clock) const override { clock.delay = 0; }
};

// The time the mover used goes to the player who moves next.
class CHourglassRule final : public CTimeControl {
public:
    using CTimeControl::CTimeControl;

    void HandOver(PlayerClock& ender, PlayerClock& next) const override { next.AddTenths(ender.turnUsed); }

protected:
    void Settle(PlayerClock&) const override {}
};

// After the main time, periods of a fixed length: a move within a period starts it
// afresh, a period that runs out is gone, and the flag falls with the last.
class CByoYomiRule final : public CTimeControl {
public:
    CByoYomiRule(std::int32_t periodTenths) : m_periodTenths(periodTenths) {}

    void Spend(PlayerClock& clock, std::int64_t tenths) const override
    {
        while (clock.time > 0 && tenths >= clock.time) {
            tenths -= clock.time;
            clock.turnUsed = SaturatingAdd(clock.turnUsed, clock.time);
            clock.time = 0;
            if (clock.overtime)
                clock.periods = std::max(clock.periods - 1, 0);
            clock.overtime = true;
            if (clock.periods <= 0 || m_periodTenths <= 0)
                return;
            clock.time = m_periodTenths;
        }
        TakeOff(clock, tenths);
    }
    std::string Note(const PlayerClock& clock) const override
    {
        return IntToText(clock.periods) + (clock.periods == 1 ? " period" : " periods");
    }

protected:
    void Settle(PlayerClock& clock) const override
    {
        if (clock.overtime && clock.time > 0)
            clock.time = m_periodTenths;
    }

private:
    std::int32_t m_periodTenths;
};

// After the main time, a period in which a number of moves must be made; once they
// are, a new period begins with its full time, whatever was left of the last.
class CCanadianRule final : public CTimeControl {
public:
    CCanadianRule(std::int32_t moves, std::int32_t periodTenths) : m_moves(moves), m_periodTenths(periodTenths) {}

    void Spend(PlayerClock& clock, std::int64_t tenths) const override
    {
        if (!clock.overtime && clock.time > 0 && tenths >= clock.time && m_moves > 0 && m_periodTenths > 0) {
            tenths -= clock.time;
            clock.turnUsed = SaturatingAdd(clock.turnUsed, clock.time);
            clock.overtime = true;
            clock.periods = m_moves;
            clock.time = m_periodTenths;
        }
        TakeOff(clock, tenths);
    }
    std::string Note(const PlayerClock& clock) const override
    {
        if (!clock.overtime)
            return {};
        return IntToText(clock.periods) + (clock.periods == 1 ? " move left" : " moves left");
    }

protected:
    void Settle(PlayerClock& clock) const override
    {
        if (!clock.overtime || clock.time <= 0)
            return;
        if (--clock.periods <= 0) {
            clock.periods = m_moves;
            clock.time = m_periodTenths;
        }
    }

private:
    std::int32_t m_moves;
    std::int32_t m_periodTenths;
};

} // namespace

void CTimeControl::StartTurn(PlayerClock& clock) const
{
    clock.turnUsed = 0;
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
            clock.AddTenths(g_tenthsPerMinute * next.minutes);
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

const CTimeControl& BronsteinRule()
{
    static const CBronsteinRule rule;
    return rule;
}

std::shared_ptr<const CTimeControl> MakeTimeControl(const TimeControlSettings& settings)
{
    switch (settings.mode) {
    case TimingMode::Increment:
        return std::make_shared<CIncrementRule>(settings.stages);
    case TimingMode::Bronstein:
        return std::make_shared<CBronsteinRule>(settings.stages);
    case TimingMode::SimpleDelay:
        return std::make_shared<CSimpleDelayRule>(settings.stages);
    case TimingMode::Hourglass:
        return std::make_shared<CHourglassRule>();
    case TimingMode::ByoYomi:
        return std::make_shared<CByoYomiRule>(Tenths(settings.overtimeSeconds));
    case TimingMode::Canadian:
        return std::make_shared<CCanadianRule>(settings.overtimeCount, Tenths(settings.overtimeSeconds));
    }
    return std::make_shared<CIncrementRule>(settings.stages);
}

std::int32_t StartingTenths(const TimeControlSettings& settings, int player)
{
    const bool ownStart = settings.odds && player >= 1 && player <= g_maxPlayers;
    const std::int32_t minutes =
        ownStart ? settings.oddsMinutes[static_cast<std::size_t>(player - 1)] : settings.stages[0].minutes;
    return SaturatingAdd(0, g_tenthsPerMinute * minutes);
}

std::string DescribeTimeControl(const TimeControlSettings& settings, int players)
{
    const std::string start = StartingMinutes(settings, players);
    switch (settings.mode) {
    case TimingMode::Hourglass:
        return "hourglass " + start;
    case TimingMode::ByoYomi:
        return start + " + byo-yomi " + IntToText(settings.overtimeCount) + " x " + IntToText(settings.overtimeSeconds) +
            " s";
    case TimingMode::Canadian:
        return start + " + Canadian " + Count(settings.overtimeCount, " move", " moves") + " in " +
            Duration(settings.overtimeSeconds);
    case TimingMode::Increment:
    case TimingMode::Bronstein:
    case TimingMode::SimpleDelay:
        break;
    }
    // A stage with moves is followed by the next, as the clocks begin them.
    std::string text;
    for (std::size_t index = 0; index < g_maxStages; ++index) {
        const TimeStage& stage = settings.stages[index];
        const bool last = index + 1 == g_maxStages || stage.moves <= 0;
        if (index > 0)
            text += ", then ";
        if (!last)
            text += Count(stage.moves, " move", " moves") + " in ";
        text += index == 0 ? start : IntToText(stage.minutes) + " min";
        text += StageSeconds(settings.mode, stage.seconds);
        if (last)
            break;
    }
    return text;
}
