#pragma once

#include "engine/Correction.h"
#include "engine/TimeControl.h"
#include "platform/DialogTemplate.h"
#include "platform/Resources.h"
#include "res/ResourceIds.h"
#include "res/Version.h"

#include <string>
#include <vector>

// The dialogs of the program, as data.
const CDialogTemplate& MainDialogTemplate();
const CDialogTemplate& MoretimeDialogTemplate();
const CDialogTemplate& PlayersDialogTemplate();
const CDialogTemplate& AboutDialogTemplate();
const CDialogTemplate& TimeControlDialogTemplate();
// The Time Control dialog's radio button of a mode.
int ModeRadioId(TimingMode mode);
// A row for each player in play, with a column for the count the control keeps besides
// time and moves, if any.
const CDialogTemplate& AdjustClocksDialogTemplate(int players, OvertimeCount overtime);

// The moves and events of the game in a table, a chart of the time left and a summary;
// sizable.
inline constexpr int g_gameRecordWidth = 380;
inline constexpr int g_gameRecordHeight = 306;
const CDialogTemplate& GameRecordDialogTemplate();

// What a screen reader calls a field of the Time Control dialog, after its label and its
// group; empty for any other id.
std::string TimeControlFieldName(int id);
// The same for the fields of the Adjust Clocks dialog: "Player 2 time left".
std::string AdjustClocksFieldName(int id);

// The images of icon 128, smallest first.
const std::vector<CIconImage>& MainIconImages();

// Registers the strings and the icon, once at start.
void RegisterResources();

// The version block, as the resource script writes it into the executable.
struct CVersionInfo {
    const char* fileDescription;
    const char* productName;
    const char* internalName;
    const char* originalFilename;
    const char* fileVersion;
    const char* productVersion;
};
inline constexpr CVersionInfo g_versionInfo{ZANVIK_FILE_DESCRIPTION, ZANVIK_PRODUCT_NAME, ZANVIK_INTERNAL_NAME,
                                            ZANVIK_ORIGINAL_FILENAME, ZANVIK_VERSION_FULL, ZANVIK_VERSION_FULL};
