#pragma once

// Finding this thread's windows in the Win32 window tests.
#include "platform/Types.h"

#include <string>

std::wstring ClassOf(HWND window);
// The top-level dialog-class window of this thread with that caption, or null.
HWND FindBox(const std::wstring& caption);
