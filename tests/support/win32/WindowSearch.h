#pragma once

// Finding this thread's windows in the Win32 window tests.
#include "platform/Types.h"

#include <string>
#include <vector>

std::wstring ClassOf(HWND window);
// The top-level dialog-class window of this thread with that caption, or null.
HWND FindBox(const std::wstring& caption);
// A dialog's control by its id, inside a group box too, where GetDlgItem looks among the
// dialog's own children only.
HWND ControlOf(HWND dialog, int id);
// Every control of a window in the order of Tab, each group box followed by the controls
// inside it; a control's own windows (a list view's header) are not among them.
std::vector<HWND> ControlsOf(HWND window);
