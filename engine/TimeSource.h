#pragma once

#include <chrono>

using TimePoint = std::chrono::steady_clock::time_point;

// Where the engine reads the time that has really passed. The program uses the
// monotonic clock, so a step of the wall clock cannot touch a game; tests drive a fake.
class CTimeSource {
public:
    virtual TimePoint Now() const = 0;

protected:
    ~CTimeSource() = default;
};

class CSteadyTimeSource final : public CTimeSource {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};
