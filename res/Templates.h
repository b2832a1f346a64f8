#pragma once

#include "DialogTemplate.h"
#include "Resources.h"
#include "Version.h"

#include <string>
#include <vector>

// The dialogs of the program, as data.
const CDialogTemplate& MainDialogTemplate();
const CDialogTemplate& MoretimeDialogTemplate();
const CDialogTemplate& PlayersDialogTemplate();
const CDialogTemplate& AboutDialogTemplate();
const CDialogTemplate& TimeControlDialogTemplate();

// What a screen reader calls a field of the Time Control dialog, after its label and its
// group; empty for any other id.
std::string TimeControlFieldName(int id);

// The images of icon 128, smallest first.
const std::vector<CIconImage>& MainIconImages();

// Registers the strings and the icon, once at start.
void RegisterResources();

// The version block.
struct CVersionInfo {
    const char* fileDescription;
    const char* productName;
    const char* internalName;
    const char* originalFilename;
    const char* fileVersion;
    const char* productVersion;
};
inline constexpr CVersionInfo g_versionInfo{"Zanvik", "Zanvik", "Mox.exe", "Mox.exe", ZANVIK_VERSION_FULL,
                                            ZANVIK_VERSION_FULL};
