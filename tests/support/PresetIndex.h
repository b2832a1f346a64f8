#pragma once

#include "dialogs/TimeControlDlg.h"

#include <string>

// Where the Time Control dialog lists the preset of that name; -1 when it has none.
inline int PresetIndex(const std::string& name)
{
    const std::vector<TimeControlPreset>& presets = TimeControlPresets();
    for (std::size_t index = 0; index < presets.size(); ++index) {
        if (presets[index].name == name)
            return static_cast<int>(index);
    }
    return -1;
}
