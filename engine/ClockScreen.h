#pragma once

#include "engine/Correction.h"
#include "engine/GameRecord.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

enum class MessageIcon { Information, Warning, Error };

// The two beeps: the system's default sound and its information sound.
enum class BeepKind { Default, Information };

// What the Moretime dialog hands back after OK.
struct MoretimeAnswer {
    std::int32_t player; // 0 for every clock
    std::int32_t amount; // whole seconds
};

// Everything the clock rules do to the window. Controls are addressed by the
// identifiers of ControlIds.h. Every call is synchronous; a message box or a
// dialog is modal and returns when the user has closed it.
class CClockScreen {
public:
    virtual std::string ControlText(int id) const = 0;
    virtual void SetControlText(int id, const std::string& text) = 0;
    virtual bool IsChecked(int id) const = 0;
    virtual void EnableControl(int id, bool enabled) = 0;
    virtual void ShowControl(int id, bool shown) = 0;
    // The keyboard focus to a control; while another window is active, the control
    // gets it when the window is active again.
    virtual void FocusControl(int id) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
    virtual void Beep(BeepKind kind) = 0;
    // Tells a screen reader `text` at once, without moving the focus.
    virtual void Announce(const std::string& text) = 0;
    virtual void LayoutClocks() = 0;
    // Empty when the dialog is cancelled.
    virtual std::optional<MoretimeAnswer> RunMoretimeDialog(int players) = 0;
    virtual std::optional<int> RunPlayersDialog(int count) = 0;
    virtual std::optional<Correction> RunAdjustClocksDialog(const ClocksToAdjust& clocks) = 0;
    virtual void RunGameRecordDialog(const GameRecordShown& shown) = 0;
    // Arms a clock's timer to fire `delay` from now, replacing what it was armed for; the
    // window rounds it up only as far as its timers must. Whether it then fires once or
    // again and again, each tick re-arms or kills it.
    virtual void SetClockTimer(std::uintptr_t timerId, std::chrono::nanoseconds delay) = 0;
    virtual void KillClockTimer(std::uintptr_t timerId) = 0;

protected:
    ~CClockScreen() = default;
};
