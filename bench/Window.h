#pragma once

// The child side of the benchmarks: the program's own window, observed.

#include "engine/ControlIds.h"
#include "ui/MoxDlg.h"

#include <QApplication>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Milliseconds = std::chrono::duration<double, std::milli>;

// This same binary, which the parent starts again as each child.
extern std::string g_self;

// A child's application; without a platform it takes the one its environment names.
struct CGuiChild {
    explicit CGuiChild(const char* platform);
    bool chosen;
    int argc = 1;
    char* argv[2] = {g_self.data(), nullptr};
    QApplication application{argc, argv};
    bool registered;
};

// The monotonic clock, keeping each instant it hands out: the instants the engine
// charged, started and stopped its clocks with, as the engine itself saw them.
class CRecordingTimeSource final : public CTimeSource {
public:
    TimePoint Now() const override
    {
        m_readings.push_back(Clock::now());
        return m_readings.back();
    }
    // The readings since the last call, oldest first.
    std::vector<TimePoint> Take() const;

private:
    mutable std::vector<TimePoint> m_readings;
};

// The program's window with every message it handles in view. Its message boxes are
// answered at once, and Moretime answers what m_moretime says.
class CObservedDlg : public CMoxDlg {
public:
    using CMoxDlg::CMoxDlg;

    // Around each WM_TIMER, with its id; after it also the clock that ran before it.
    std::function<void(WPARAM id)> m_beforeTimer;
    std::function<void(WPARAM id, int ranBefore)> m_afterTimer;
    // After each message: whatever changed on screen is in place.
    std::function<void(UINT message)> m_afterMessage;
    // How long the last WM_SIZE took to handle, and how many came.
    Clock::duration m_sizeMessage{};
    long m_sizeMessages = 0;
    std::optional<MoretimeAnswer> m_moretime;
    std::vector<std::string> m_messages;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;

    void Command(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0); }
    void ResetWithMinutes(const char* minutes);
    void ChooseSixPlayers();
    std::string ClockText(int player) const { return m_clockDisplays[std::size_t(player - 1)].GetWindowText(); }

private:
    void ShowMessage(const std::string& text, const std::string&, MessageIcon) override { m_messages.push_back(text); }
    std::optional<MoretimeAnswer> RunMoretimeDialog(int) override { return m_moretime; }
};

// The player whose clock runs, or 0.
int RunningPlayer();
