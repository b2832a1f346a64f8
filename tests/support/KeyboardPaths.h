#pragma once

// Keys pressed in each window and where each leaves it: the control with the focus and the
// boxes ticked. The one table for the Qt window (tests/ui) and the Win32 one under Wine
// (tests/ui/win32), which follow the same dialog rules.

#include "engine/ControlIds.h"
#include "platform/Types.h"
#include "res/ResourceIds.h"

#include <ostream>

#include <string>
#include <vector>

enum class KeyWindow { Main, Moretime, Players, TimeControl, AdjustClocks, About, GameRecord };
enum class KeyName { Tab, BackTab, Up, Down, Left, Right, Enter, Escape, Space, Letter };

struct CKeyPress {
    KeyName key;
    char letter = 0; // a Latin capital or a digit, for KeyName::Letter
    bool alt = false;
};

inline constexpr CKeyPress g_tab{KeyName::Tab};
inline constexpr CKeyPress g_backTab{KeyName::BackTab};
inline constexpr CKeyPress g_up{KeyName::Up};
inline constexpr CKeyPress g_down{KeyName::Down};
inline constexpr CKeyPress g_left{KeyName::Left};
inline constexpr CKeyPress g_right{KeyName::Right};
inline constexpr CKeyPress g_enter{KeyName::Enter};
inline constexpr CKeyPress g_escape{KeyName::Escape};
inline constexpr CKeyPress g_space{KeyName::Space};
constexpr CKeyPress Alt(char letter)
{
    return {KeyName::Letter, letter, true};
}
constexpr CKeyPress Plain(char letter)
{
    return {KeyName::Letter, letter, false};
}

// Where a key leaves the window: the focused control's id (0 once the window has closed)
// and the ids of its ticked check boxes and radio buttons, in template order.
struct CKeyStep {
    CKeyPress press;
    int focus;
    std::vector<int> ticked;
};

struct CKeyPath {
    const char* name;
    KeyWindow window;
    // Pressed in the main window before the path's window opens, unchecked.
    std::vector<CKeyPress> before;
    // Where the window opens, then each key.
    int openFocus;
    std::vector<int> openTicked;
    std::vector<CKeyStep> steps;
};

// How a test framework names a path.
inline void PrintTo(const CKeyPath& path, std::ostream* out)
{
    *out << path.name;
}

inline std::string KeyText(const CKeyPress& press)
{
    static const char* const names[] = {"Tab", "Shift+Tab", "Up", "Down", "Left", "Right", "Enter", "Escape", "Space", ""};
    std::string text = press.alt ? "Alt+" : "";
    return text + (press.key == KeyName::Letter ? std::string(1, press.letter) : names[int(press.key)]);
}

// A step as the tests print it, the one expected and the one seen alike.
inline std::string StepText(const std::string& key, int focus, const std::vector<int>& ticked)
{
    std::string text = key + " -> " + std::to_string(focus) + " [";
    for (std::size_t i = 0; i < ticked.size(); ++i)
        text += (i ? " " : "") + std::to_string(ticked[i]);
    return text + "]";
}

inline std::vector<std::string> ExpectedSteps(const CKeyPath& path)
{
    std::vector<std::string> steps{StepText("open", path.openFocus, path.openTicked)};
    for (const CKeyStep& step : path.steps)
        steps.push_back(StepText(KeyText(step.press), step.focus, step.ticked));
    return steps;
}

// Time Control's mode radios, in the order TimingModes() lists them.
inline constexpr int g_tcBronstein = IDC_TC_MODE1 + 1;
inline constexpr int g_tcSimpleDelay = IDC_TC_MODE1 + 2;
inline constexpr int g_tcHourglass = IDC_TC_MODE1 + 3;

// The paths. Players opens on a count of 2; Moretime on two players; Time Control on the
// main window's settings, Bronstein ticked there first where it says so.
inline const std::vector<CKeyPath>& KeyPaths()
{
    static const std::vector<CKeyPath> paths{
        {"players", KeyWindow::Players, {}, IDC_PLAYERS_TWO, {IDC_PLAYERS_TWO},
            {
                {g_tab, IDOK, {IDC_PLAYERS_TWO}},
                {g_tab, IDCANCEL, {IDC_PLAYERS_TWO}},
                {g_tab, IDC_PLAYERS_TWO, {IDC_PLAYERS_TWO}},
                {g_backTab, IDCANCEL, {IDC_PLAYERS_TWO}},
                {g_backTab, IDOK, {IDC_PLAYERS_TWO}},
                {g_right, IDCANCEL, {IDC_PLAYERS_TWO}},
                {g_left, IDOK, {IDC_PLAYERS_TWO}},
                {g_down, IDCANCEL, {IDC_PLAYERS_TWO}},
                {g_down, IDOK, {IDC_PLAYERS_TWO}},
                {g_up, IDCANCEL, {IDC_PLAYERS_TWO}},
                {Alt('5'), IDC_PLAYERS_FIVE, {IDC_PLAYERS_FIVE}},
                {g_down, IDC_PLAYERS_SIX, {IDC_PLAYERS_SIX}},
                {g_down, IDC_PLAYERS_ONE, {IDC_PLAYERS_ONE}},
                {g_up, IDC_PLAYERS_SIX, {IDC_PLAYERS_SIX}},
                {Plain('1'), IDC_PLAYERS_ONE, {IDC_PLAYERS_ONE}},
                {g_tab, IDOK, {IDC_PLAYERS_ONE}},
                {g_backTab, IDC_PLAYERS_ONE, {IDC_PLAYERS_ONE}},
                {g_enter, 0, {}},
            }},
        {"moretime", KeyWindow::Moretime, {}, IDC_MORETIME_ALL, {IDC_MORETIME_ALL},
            {
                {g_tab, IDC_MORETIME_LIST, {IDC_MORETIME_PLAYER}},
                {g_tab, IDC_MORETIME_MINUTES, {IDC_MORETIME_PLAYER}},
                {g_tab, IDC_MORETIME_SECONDS, {IDC_MORETIME_PLAYER}},
                {g_tab, IDOK, {IDC_MORETIME_PLAYER}},
                {g_tab, IDCANCEL, {IDC_MORETIME_PLAYER}},
                {g_tab, IDC_MORETIME_PLAYER, {IDC_MORETIME_PLAYER}},
                {g_tab, IDC_MORETIME_LIST, {IDC_MORETIME_PLAYER}},
                {g_down, IDC_MORETIME_LIST, {IDC_MORETIME_PLAYER}},
                {g_tab, IDC_MORETIME_MINUTES, {IDC_MORETIME_PLAYER}},
                {g_backTab, IDC_MORETIME_LIST, {IDC_MORETIME_PLAYER}},
                {g_backTab, IDC_MORETIME_PLAYER, {IDC_MORETIME_PLAYER}},
                {Alt('A'), IDC_MORETIME_ALL, {IDC_MORETIME_ALL}},
                {Alt('P'), IDC_MORETIME_PLAYER, {IDC_MORETIME_PLAYER}},
                {g_up, IDC_MORETIME_ALL, {IDC_MORETIME_ALL}},
                {g_escape, 0, {}},
            }},
        {"time control, Bronstein", KeyWindow::TimeControl, {Alt('B')}, IDC_TC_PRESET, {g_tcBronstein},
            {
                {g_tab, g_tcBronstein, {g_tcBronstein}},
                {g_tab, IDC_TC_MOVES1, {g_tcBronstein}},
                {g_backTab, g_tcBronstein, {g_tcBronstein}},
                {g_down, g_tcSimpleDelay, {g_tcSimpleDelay}},
                {g_down, g_tcHourglass, {g_tcHourglass}},
                {g_up, g_tcSimpleDelay, {g_tcSimpleDelay}},
                {Alt('P'), IDC_TC_PRESET, {g_tcSimpleDelay}},
                {g_backTab, IDCANCEL, {g_tcSimpleDelay}},
                {Alt('H'), g_tcHourglass, {g_tcHourglass}},
                {Alt('O'), IDC_TC_ODDS, {g_tcHourglass, IDC_TC_ODDS}},
                {g_space, IDC_TC_ODDS, {g_tcHourglass}},
                {Alt('M'), IDC_TC_MOVE_NUMBERS, {g_tcHourglass, IDC_TC_MOVE_NUMBERS}},
                {g_tab, IDOK, {g_tcHourglass, IDC_TC_MOVE_NUMBERS}},
                {g_tab, IDCANCEL, {g_tcHourglass, IDC_TC_MOVE_NUMBERS}},
                {g_escape, 0, {}},
            }},
        {"about", KeyWindow::About, {}, IDOK, {},
            {
                {g_tab, IDOK, {}},
                {g_down, IDOK, {}},
                {g_enter, 0, {}},
            }},
        {"adjust clocks", KeyWindow::AdjustClocks, {}, IDC_ADJ_TIME1, {},
            {
                {g_tab, IDC_ADJ_MOVES1, {}},
                {g_tab, IDC_ADJ_TIME1 + 1, {}},
                {g_tab, IDC_ADJ_MOVES1 + 1, {}},
                {g_tab, IDOK, {}},
                {g_tab, IDCANCEL, {}},
                {g_tab, IDC_ADJ_TIME1, {}},
                {g_backTab, IDCANCEL, {}},
                {g_escape, 0, {}},
            }},
        // The record of a game not yet begun: its table opens with the focus; Alt+C copies and
        // leaves the focus where it was.
        {"game record", KeyWindow::GameRecord, {}, IDC_GR_TABLE, {},
            {
                {g_tab, IDC_GR_SUMMARY, {}},
                {g_tab, IDC_GR_COPY, {}},
                {g_tab, IDCANCEL, {}},
                {g_tab, IDC_GR_TABLE, {}},
                {g_backTab, IDCANCEL, {}},
                {g_backTab, IDC_GR_COPY, {}},
                {Alt('C'), IDC_GR_COPY, {}},
                {g_backTab, IDC_GR_SUMMARY, {}},
                {g_escape, 0, {}},
            }},
        {"main window", KeyWindow::Main, {}, IDC_NAME1, {},
            {
                {g_tab, IDC_CLOCK_BUTTON2, {}},
                {g_tab, IDC_NAME2, {}},
                {g_tab, IDC_TIME, {}},
                {g_tab, IDC_INC, {}},
                {g_tab, IDC_BRONSTEIN, {}},
                {g_tab, IDC_RUN, {}},
                {g_tab, IDC_RESET, {}},
                {g_tab, IDC_MORETIME, {}},
                {g_tab, IDC_PLAYERS, {}},
                {g_tab, IDC_SOUND, {}},
                {g_tab, IDC_CLOCK_BUTTON1, {}},
                {g_backTab, IDC_SOUND, {}},
                {Alt('B'), IDC_BRONSTEIN, {IDC_BRONSTEIN}},
                {Alt('R'), IDC_RUN, {IDC_BRONSTEIN}},
                {Alt('P'), IDC_RUN, {IDC_BRONSTEIN}},
                {g_backTab, IDC_BRONSTEIN, {IDC_BRONSTEIN}},
                {g_space, IDC_BRONSTEIN, {}},
                {g_right, IDC_RUN, {}},
                {Plain('S'), IDC_SOUND, {IDC_SOUND}},
                {Alt('Q'), IDC_SOUND, {IDC_SOUND}},
            }},
    };
    return paths;
}

// Letters that no caption shown underlines, each pressed in the main window after `before`:
// the game stays as it was, whose turn it is too, and nothing is typed.
struct CDeadLetter {
    const char* name;
    std::vector<CKeyPress> before;
    CKeyPress press;
};

inline void PrintTo(const CDeadLetter& letter, std::ostream* out)
{
    *out << letter.name;
}

inline const std::vector<CDeadLetter>& DeadLetters()
{
    static const std::vector<CDeadLetter> letters{
        {"the hidden 3 button", {}, Alt('3')},
        {"Pause's letter while Run shows", {}, Alt('P')},
        {"Run's letter while Pause shows", {Alt('R')}, Alt('R')},
        {"Next's letter while it is disabled", {Alt('R'), Alt('P')}, Alt('N')},
        {"no caption's letter", {}, Alt('Q')},
        {"no caption's letter on a button", {g_tab}, Plain('Q')},
    };
    return letters;
}
