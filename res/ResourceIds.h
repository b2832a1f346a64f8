#pragma once

#include "Types.h"

// Resources of the program.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDS_ABOUTBOX = 101;
inline constexpr UINT IDD_MAIN = 102;
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDD_MORETIME = 129;
inline constexpr UINT IDD_PLAYERS = 130;

// The About entry of the main window's window menu.
inline constexpr UINT IDM_ABOUTBOX = 0x0010;

// Controls of the Moretime dialog.
inline constexpr int IDC_MORETIME_ALL = 1023;
inline constexpr int IDC_MORETIME_MINUTES = 1024;
inline constexpr int IDC_MORETIME_SECONDS = 1025;
inline constexpr int IDC_MORETIME_PLAYER = 1026;
inline constexpr int IDC_MORETIME_AMOUNT_GROUP = 1027;
inline constexpr int IDC_MORETIME_TO_GROUP = 1028;
inline constexpr int IDC_MORETIME_LIST = 1031;
inline constexpr int IDC_MORETIME_SECONDS_UNIT = 1005;
inline constexpr int IDC_MORETIME_MINUTES_UNIT = 1006;

// Controls of the Players dialog, the radio buttons in the order of their counts.
inline constexpr int IDC_PLAYERS_ONE = 1032;
inline constexpr int IDC_PLAYERS_TWO = 1033;
inline constexpr int IDC_PLAYERS_THREE = 1027;
inline constexpr int IDC_PLAYERS_FOUR = 1024;
inline constexpr int IDC_PLAYERS_FIVE = 1028;
inline constexpr int IDC_PLAYERS_SIX = 1029;
inline constexpr int IDC_PLAYERS_QUESTION = 1034;
