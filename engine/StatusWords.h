#pragma once

#include "engine/ClockTable.h"

#include <string_view>

// The word a status label shows for a clock's role, in the chosen language; lower case.
std::string_view StatusWord(ClockState state);

// Shown instead of the role's word by a clock without time left.
std::string_view FlaggedWord();
