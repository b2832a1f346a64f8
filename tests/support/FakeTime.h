#pragma once

#include "engine/TimeSource.h"

#include <chrono>

// Time that passes only when a test says so.
class CFakeTime final : public CTimeSource {
public:
    TimePoint Now() const override { return m_now; }
    void Advance(std::chrono::nanoseconds step) { m_now += step; }

private:
    TimePoint m_now{std::chrono::hours(1)};
};
