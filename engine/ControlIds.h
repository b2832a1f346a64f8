#pragma once

#include <array>

// Control identifiers of the main window. The engine addresses the screen by them;
// the main window's template gives each its widget.
inline constexpr int IDC_TIME = 1000;
inline constexpr int IDC_NAME1 = 1001;
inline constexpr int IDC_BRONSTEIN = 1002;
inline constexpr int IDC_TIME_LABEL = 1003;
inline constexpr int IDC_INC_LABEL = 1004;
inline constexpr int IDC_SECONDS_UNIT = 1005;
inline constexpr int IDC_MINUTES_UNIT = 1006;
inline constexpr int IDC_NAME2 = 1007;
inline constexpr int IDC_NAME3 = 1008;
inline constexpr int IDC_INC = 1009;
inline constexpr int IDC_SWITCH_LEFT = 1010;
inline constexpr int IDC_SWITCH_RIGHT = 1011;
inline constexpr int IDC_RUN = 1012;
inline constexpr int IDC_MORETIME = 1013;
inline constexpr int IDC_CLOCK_BUTTON1 = 1014;
inline constexpr int IDC_RESET = 1015;
inline constexpr int IDC_DISPLAY1 = 1016;
inline constexpr int IDC_DISPLAY2 = 1017;
inline constexpr int IDC_SOUND = 1018;
inline constexpr int IDC_DISPLAY3 = 1019;
inline constexpr int IDC_DISPLAY4 = 1020;
inline constexpr int IDC_DISPLAY5 = 1021;
inline constexpr int IDC_DISPLAY6 = 1022;
inline constexpr int IDC_CLOCK_BUTTON2 = 1023;
inline constexpr int IDC_CLOCK_BUTTON3 = 1024;
inline constexpr int IDC_CLOCK_BUTTON4 = 1025;
inline constexpr int IDC_CLOCK_BUTTON5 = 1026;
inline constexpr int IDC_CLOCK_BUTTON6 = 1027;
inline constexpr int IDC_NAME4 = 1028;
inline constexpr int IDC_STATUS1 = 1029;
inline constexpr int IDC_STATUS2 = 1030;
inline constexpr int IDC_NAME5 = 1031;
inline constexpr int IDC_NAME6 = 1032;
inline constexpr int IDC_PLAYERS = 1033;
inline constexpr int IDC_NEXT = 1034;
inline constexpr int IDC_STATUS4 = 1036;
inline constexpr int IDC_STATUS5 = 1037;
inline constexpr int IDC_STATUS6 = 1038;
inline constexpr int IDC_STATUS3 = 1039;
// The notes in small type on each face, made by the main window at start: what a
// chosen time control has besides the time.
inline constexpr int IDC_NOTE1 = 1040;
inline constexpr int IDC_NOTE2 = 1041;
inline constexpr int IDC_NOTE3 = 1042;
inline constexpr int IDC_NOTE4 = 1043;
inline constexpr int IDC_NOTE5 = 1044;
inline constexpr int IDC_NOTE6 = 1045;

// The four controls that belong to one player.
struct PlayerControls {
    int clockButton;
    int nameField;
    int clockDisplay;
    int statusLabel;
};

inline constexpr int g_maxPlayers = 6;

inline constexpr std::array<PlayerControls, g_maxPlayers> g_playerControlTable{{
    {IDC_CLOCK_BUTTON1, IDC_NAME1, IDC_DISPLAY1, IDC_STATUS1},
    {IDC_CLOCK_BUTTON2, IDC_NAME2, IDC_DISPLAY2, IDC_STATUS2},
    {IDC_CLOCK_BUTTON3, IDC_NAME3, IDC_DISPLAY3, IDC_STATUS3},
    {IDC_CLOCK_BUTTON4, IDC_NAME4, IDC_DISPLAY4, IDC_STATUS4},
    {IDC_CLOCK_BUTTON5, IDC_NAME5, IDC_DISPLAY5, IDC_STATUS5},
    {IDC_CLOCK_BUTTON6, IDC_NAME6, IDC_DISPLAY6, IDC_STATUS6},
}};

// Player numbers run from 1 to 6.
constexpr const PlayerControls& ControlsOf(int player)
{
    return g_playerControlTable[static_cast<std::size_t>(player - 1)];
}

inline constexpr std::array<int, g_maxPlayers> g_noteIds{IDC_NOTE1, IDC_NOTE2, IDC_NOTE3, IDC_NOTE4, IDC_NOTE5, IDC_NOTE6};

constexpr int NoteOf(int player)
{
    return g_noteIds[static_cast<std::size_t>(player - 1)];
}
