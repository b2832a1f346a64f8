/*
 * Keeps each clock as whole tenths left plus a carry of real time owed, and brings both up to date
 * only when the clock is charged. Start notes the instant, Charge takes off what has run since,
 * and Stop and SettleTurn charge first so that they work on current figures. How time is absorbed,
 * spent and settled is left to the clock's rule. The table applies pause, resume and freeze to all
 * clocks at one shared instant.
 */
#include "engine/ClockTable.h"

#include "engine/TimeControl.h"
#include "engine/TimeText.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::chrono::nanoseconds g_tenth = std::chrono::milliseconds(100);

} // namespace

CClockTable g_clocks;

std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount)
{
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    // Compared in 64 bits before adding, so the sum cannot overflow: with value 2147483640 the
    // room is 7, and an amount of 100 gives the upper limit.
    if (amount >= highest - value)
        return static_cast<std::int32_t>(highest);
    if (amount <= lowest - value)
        return static_cast<std::int32_t>(lowest);
    return static_cast<std::int32_t>(value + amount);
}

std::string PlayerClock::FormatTime() const
{
    return ::FormatTime(time);
}

void PlayerClock::Start(TimePoint now)
{
    // Starting a clock that already runs must not drop the time it has run.
    if (running)
        return;
    running = true;
    chargedAt = now;
}

void PlayerClock::Charge(TimePoint now)
{
    if (!running)
        return;
    // An instant before the last charge counts as no time, so the clock never gains by it.
    const std::chrono::nanoseconds ran = std::max(now - chargedAt, std::chrono::nanoseconds{0});
    chargedAt = now;
    turnRan += ran;
    const std::chrono::nanoseconds owed = Rule().Absorb(*this, ran) + carry;
    // With 60 ms carried and 250 ms to take off, 310 ms are owed: 3 tenths are spent and 10 ms
    // stay in carry.
    const std::int64_t tenths = owed / g_tenth;
    carry = owed - tenths * g_tenth;
    const bool hadTime = time > 0;
    Rule().Spend(*this, tenths);
    // At zero a leftover carry would put the exact time left below zero.
    if (hadTime && time <= 0)
        carry = std::chrono::nanoseconds{0};
}

void PlayerClock::Stop(TimePoint now)
{
    Charge(now);
    running = false;
    MarkTurnStart();
}

void PlayerClock::MarkTurnStart()
{
    turnStart = time;
    turnStartCarry = carry;
}

void PlayerClock::AddTenths(std::int64_t tenths)
{
    time = SaturatingAdd(time, tenths);
}

void PlayerClock::AddExact(std::chrono::nanoseconds amount)
{
    // What is left is time tenths less the carry, the carry kept within a tenth.
    const std::chrono::nanoseconds owed = carry - amount;
    std::int64_t tenths = owed / g_tenth;
    carry = owed % g_tenth;
    // Division rounds toward zero, so a negative remainder borrows a tenth. Adding 250 ms to a
    // carry of 30 ms owes -220 ms: 3 tenths are added and the carry becomes 80 ms.
    if (carry < std::chrono::nanoseconds{0}) {
        carry += g_tenth;
        --tenths;
    }
    AddTenths(-tenths);
}

std::chrono::nanoseconds PlayerClock::UsedThisTurn() const
{
    return turnUsed * g_tenth + carry - turnCarry;
}

void PlayerClock::SettleTurn(TimePoint now)
{
    Charge(now);
    Rule().EndTurn(*this);
}

const CTimeControl& PlayerClock::Rule() const
{
    return control ? *control : PlainIncrementRule();
}

std::chrono::nanoseconds PlayerClock::TimeToChange() const
{
    return Rule().TimeToChange(*this);
}

TimePoint PlayerClock::NextTextChange() const
{
    return chargedAt + TimeToChange();
}

CClockTable::CClockTable()
{
    (*this)[1].switchKey = 27;  // Escape
    (*this)[2].switchKey = 107; // the plus key of the numeric keypad
}

void CClockTable::PauseAll(TimePoint now)
{
    for (PlayerClock& clock : m_clocks) {
        // A flagged clock matches neither branch and keeps its state through pause and resume.
        if (clock.state == Running) {
            clock.Stop(now);
            clock.state = Ready;
        } else if (clock.state == Waiting) {
            clock.state = Stopped;
        }
    }
}

void CClockTable::ResumeAll(TimePoint now)
{
    for (PlayerClock& clock : m_clocks) {
        if (clock.state == Stopped) {
            clock.state = Waiting;
        } else if (clock.state == Ready) {
            clock.Start(now);
            clock.state = Running;
        }
    }
}

void CClockTable::FreezeAll(TimePoint now)
{
    for (PlayerClock& clock : m_clocks) {
        clock.Stop(now);
        clock.state = Waiting;
    }
}
