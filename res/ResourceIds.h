#pragma once

// The program's resources: the ids of its templates, icon, strings and window-menu entries,
// the controls of its dialogs, and the texts of the string table and the version block. The
// C++ code and the resource script (res/win32/zanvik.rc, which windres compiles) read this
// one header, so it holds plain macros only, the one form windres understands. The main
// window's controls are in engine/ControlIds.h: the engine addresses the screen by them and
// needs nothing of res/.

// Resources of the program.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN 102
#define IDR_MAINFRAME 128
#define IDD_MORETIME 129
#define IDD_PLAYERS 130
#define IDD_TIMECONTROL 131
#define IDD_ADJUSTCLOCKS 132
#define IDD_GAMERECORD 133

// The entries of the main window's window menu. Window-menu ids are multiples of 16
// below 0xF000.
#define IDM_ABOUTBOX 0x0010
#define IDM_TIMECONTROL 0x0040
#define IDM_UNDOSWITCH 0x0050
#define IDS_TIMECONTROL 104
#define IDS_UNDOSWITCH 105
#define IDM_ADJUSTCLOCKS 0x0060
#define IDS_ADJUSTCLOCKS 106
#define IDM_GAMERECORD 0x0070
#define IDS_GAMERECORD 107

// Controls of the Moretime dialog.
#define IDC_MORETIME_ALL 1023
#define IDC_MORETIME_MINUTES 1024
#define IDC_MORETIME_SECONDS 1025
#define IDC_MORETIME_PLAYER 1026
#define IDC_MORETIME_AMOUNT_GROUP 1027
#define IDC_MORETIME_TO_GROUP 1028
#define IDC_MORETIME_LIST 1031
#define IDC_MORETIME_SECONDS_UNIT 1005
#define IDC_MORETIME_MINUTES_UNIT 1006

// Controls of the Players dialog, the radio buttons in the order of their counts.
#define IDC_PLAYERS_ONE 1032
#define IDC_PLAYERS_TWO 1033
#define IDC_PLAYERS_THREE 1027
#define IDC_PLAYERS_FOUR 1024
#define IDC_PLAYERS_FIVE 1028
#define IDC_PLAYERS_SIX 1029
#define IDC_PLAYERS_QUESTION 1034

// Controls of the Time Control dialog.
#define IDC_TC_PRESET_LABEL 1100
#define IDC_TC_PRESET 1101
#define IDC_TC_MODE_GROUP 1102
#define IDC_TC_OVERTIME_GROUP 1109
#define IDC_TC_PERIODS_LABEL 1110
#define IDC_TC_PERIODS 1111
#define IDC_TC_PERIOD_TIME_LABEL 1112
#define IDC_TC_PERIOD_TIME 1113
#define IDC_TC_CANADIAN_MOVES_LABEL 1114
#define IDC_TC_CANADIAN_MOVES 1115
#define IDC_TC_CANADIAN_TIME_LABEL 1116
#define IDC_TC_CANADIAN_TIME 1117
#define IDC_TC_STAGES_GROUP 1118
#define IDC_TC_MOVES_HEADER 1119
#define IDC_TC_TIME_HEADER 1120
#define IDC_TC_SECONDS_HEADER 1121
#define IDC_TC_STAGE1_LABEL 1122
#define IDC_TC_STAGE2_LABEL 1123
#define IDC_TC_STAGE3_LABEL 1124
#define IDC_TC_MOVES1 1125
#define IDC_TC_TIME1 1126
#define IDC_TC_SECONDS1 1127
#define IDC_TC_MOVES2 1128
#define IDC_TC_TIME2 1129
#define IDC_TC_SECONDS2 1130
#define IDC_TC_TIME3 1131
#define IDC_TC_SECONDS3 1132
#define IDC_TC_STAGES_NOTE 1133
#define IDC_TC_ODDS_GROUP 1134
#define IDC_TC_ODDS 1135
#define IDC_TC_ODDS_SECONDS_LABEL 1136
#define IDC_TC_MOVE_NUMBERS 1137
// The odds fields of players 1 to 6 are IDC_TC_ODDS1 + N - 1 (time) and IDC_TC_ODDS_SECONDS1
// + N - 1 (increment or delay), their labels IDC_TC_ODDS_LABEL1 + N - 1.
#define IDC_TC_ODDS1 1140
#define IDC_TC_ODDS_LABEL1 1150
#define IDC_TC_ODDS_SECONDS1 1160
// The radio button of the Nth time mode, as TimingModes() lists them, is IDC_TC_MODE1 + N - 1.
#define IDC_TC_MODE1 1170

// Controls of the Adjust Clocks dialog. Player N's label and fields are the first id of
// their column + N - 1.
#define IDC_ADJ_NOTE 1200
#define IDC_ADJ_TIME_HEADER 1201
#define IDC_ADJ_MOVES_HEADER 1202
#define IDC_ADJ_OVERTIME_HEADER 1203
#define IDC_ADJ_NAME1 1210
#define IDC_ADJ_TIME1 1220
#define IDC_ADJ_MOVES1 1230
#define IDC_ADJ_PERIODS1 1240
#define IDC_ADJ_MOVES_LEFT1 1250

// Controls of the Game Record dialog.
#define IDC_GR_TABLE 1300
#define IDC_GR_CHART 1301
#define IDC_GR_SUMMARY 1302
#define IDC_GR_COPY 1303
#define IDC_GR_NOTE 1304

// The texts of the string table: string 101 is in the executable's own table too. The
// marker, which the resource compiler reads as well, puts them in the catalogs (po/).
#define ZANVIK_TRANSLATABLE(text) text
#define ZANVIK_TEXT_ABOUTBOX ZANVIK_TRANSLATABLE("A&bout...")
#define ZANVIK_TEXT_TIMECONTROL ZANVIK_TRANSLATABLE("&Time control...")
#define ZANVIK_TEXT_UNDOSWITCH ZANVIK_TRANSLATABLE("&Undo switch")
#define ZANVIK_TEXT_ADJUSTCLOCKS ZANVIK_TRANSLATABLE("A&djust clocks...")
#define ZANVIK_TEXT_GAMERECORD ZANVIK_TRANSLATABLE("&Game record...")

// The strings of the version block; its numbers come from res/Version.h.
#define ZANVIK_FILE_DESCRIPTION "Zanvik"
#define ZANVIK_PRODUCT_NAME "Zanvik"
#define ZANVIK_INTERNAL_NAME "zanvik.exe"
#define ZANVIK_ORIGINAL_FILENAME "zanvik.exe"
