#pragma once

#include "Platform.h"
#include "TimeSource.h"

#include <array>
#include <string>

// What a screen reader hears of the clocks and the status words. Each control's name
// carries what it shows ("Player 1 clock, 4:59"), renewed at most once a second so that a
// running clock is not read out at every tenth; a player beyond the count says nothing.
class CReadings {
public:
    explicit CReadings(const CTimeSource& timeSource) : m_timeSource(timeSource) {}

    // Starts reading `control` under `label`, silent until it is shown.
    void Add(int id, CWnd& control, const std::string& label);
    // The control now shows `text`.
    void Changed(int id, const std::string& text);
    void Shown(int id, bool shown);
    // Gives out what waited for its second to pass; called on every timer tick.
    void Flush();

private:
    struct CReading {
        int id = 0;
        CWnd* control = nullptr;
        std::string label;
        std::string text;
        std::string told;
        bool shown = false;
        bool everTold = false;
        TimePoint toldAt{};
    };

    CReading* Find(int id);
    void Tell(CReading& reading);

    const CTimeSource& m_timeSource;
    std::array<CReading, 12> m_readings{};
    std::size_t m_count = 0;
};
