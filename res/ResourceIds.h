#pragma once

#include "Types.h"

// Resources of the program.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDS_ABOUTBOX = 101;
inline constexpr UINT IDD_MAIN = 102;
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDD_MORETIME = 129;
inline constexpr UINT IDD_PLAYERS = 130;
inline constexpr UINT IDD_TIMECONTROL = 131;

// The entries of the main window's window menu. Window-menu ids are multiples of 16
// below 0xF000.
inline constexpr UINT IDM_ABOUTBOX = 0x0010;
inline constexpr UINT IDM_TIMECONTROL = 0x0040;
inline constexpr UINT IDM_UNDOSWITCH = 0x0050;
inline constexpr UINT IDS_TIMECONTROL = 104;
inline constexpr UINT IDS_UNDOSWITCH = 105;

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

// Controls of the Time Control dialog.
inline constexpr int IDC_TC_PRESET_LABEL = 1100;
inline constexpr int IDC_TC_PRESET = 1101;
inline constexpr int IDC_TC_MODE_GROUP = 1102;
inline constexpr int IDC_TC_INCREMENT = 1103;
inline constexpr int IDC_TC_BRONSTEIN = 1104;
inline constexpr int IDC_TC_DELAY = 1105;
inline constexpr int IDC_TC_HOURGLASS = 1106;
inline constexpr int IDC_TC_BYOYOMI = 1107;
inline constexpr int IDC_TC_CANADIAN = 1108;
inline constexpr int IDC_TC_OVERTIME_GROUP = 1109;
inline constexpr int IDC_TC_PERIODS_LABEL = 1110;
inline constexpr int IDC_TC_PERIODS = 1111;
inline constexpr int IDC_TC_PERIOD_TIME_LABEL = 1112;
inline constexpr int IDC_TC_PERIOD_TIME = 1113;
inline constexpr int IDC_TC_CANADIAN_MOVES_LABEL = 1114;
inline constexpr int IDC_TC_CANADIAN_MOVES = 1115;
inline constexpr int IDC_TC_CANADIAN_TIME_LABEL = 1116;
inline constexpr int IDC_TC_CANADIAN_TIME = 1117;
inline constexpr int IDC_TC_STAGES_GROUP = 1118;
inline constexpr int IDC_TC_MOVES_HEADER = 1119;
inline constexpr int IDC_TC_TIME_HEADER = 1120;
inline constexpr int IDC_TC_SECONDS_HEADER = 1121;
inline constexpr int IDC_TC_STAGE1_LABEL = 1122;
inline constexpr int IDC_TC_STAGE2_LABEL = 1123;
inline constexpr int IDC_TC_STAGE3_LABEL = 1124;
inline constexpr int IDC_TC_MOVES1 = 1125;
inline constexpr int IDC_TC_TIME1 = 1126;
inline constexpr int IDC_TC_SECONDS1 = 1127;
inline constexpr int IDC_TC_MOVES2 = 1128;
inline constexpr int IDC_TC_TIME2 = 1129;
inline constexpr int IDC_TC_SECONDS2 = 1130;
inline constexpr int IDC_TC_TIME3 = 1131;
inline constexpr int IDC_TC_SECONDS3 = 1132;
inline constexpr int IDC_TC_STAGES_NOTE = 1133;
inline constexpr int IDC_TC_ODDS_GROUP = 1134;
inline constexpr int IDC_TC_ODDS = 1135;
inline constexpr int IDC_TC_ODDS_SECONDS_LABEL = 1136;
inline constexpr int IDC_TC_MOVE_NUMBERS = 1137;
// The odds fields of players 1 to 6 are IDC_TC_ODDS1 + N - 1 (time) and IDC_TC_ODDS_SECONDS1
// + N - 1 (increment or delay), their labels IDC_TC_ODDS_LABEL1 + N - 1.
inline constexpr int IDC_TC_ODDS1 = 1140;
inline constexpr int IDC_TC_ODDS_LABEL1 = 1150;
inline constexpr int IDC_TC_ODDS_SECONDS1 = 1160;
