#pragma once

#include "engine/TimeSource.h"
#include "platform/Platform.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>

// The window's timer that wakes it when a reading has waited out its second; the
// clocks have 1 to 6.
inline constexpr UINT_PTR g_readingsTimerId = 7;

// How soon a control's reading follows what it shows.
enum class ReadingPace {
    // With the screen: a status word.
    AtOnce,
    // At most once a second, so that a running clock is not read out at every tenth.
    OnceASecond,
};

// What a screen reader hears of the clocks and the status words. Each control's name
// carries what it shows ("Player 1 clock, 4:59"); a player beyond the count says nothing.
class CReadings {
public:
    explicit CReadings(const CTimeSource& timeSource) : m_timeSource(timeSource) {}

    // Starts reading `control` under `label`, silent until it is shown.
    void Add(int id, CWnd& control, const std::string& label, ReadingPace pace);
    // The control now shows `text`.
    void Changed(int id, const std::string& text);
    void Shown(int id, bool shown);
    // Gives out what has waited out its second.
    void Flush();
    // How long until the next waiting reading may be given out; none when nothing waits.
    std::optional<std::chrono::milliseconds> NextDue() const;

private:
    struct CReading {
        int id = 0;
        CWnd* control = nullptr;
        std::string label;
        ReadingPace pace = ReadingPace::OnceASecond;
        std::string text;
        std::string told;
        bool shown = false;
        bool everTold = false;
        TimePoint toldAt{};
    };

    CReading* Find(int id);
    static bool Waits(const CReading& reading);
    void Tell(CReading& reading);

    const CTimeSource& m_timeSource;
    // The clocks, the status words and the time-control notes.
    std::array<CReading, 18> m_readings{};
    std::size_t m_count = 0;
};
