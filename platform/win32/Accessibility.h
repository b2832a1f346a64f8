#pragma once

#include "platform/DialogTemplate.h"

#include <string>

// What a screen reader is told of our controls. The system reads a standard control from
// its window (an edit under the static just before it, a list under its selection), which
// names a field only by chance of the template's order and knows nothing of a clock's
// player; so each control of ours answers the system's question itself (WM_GETOBJECT), with
// the system's own object for it behind a few answers of ours: the name the program gave,
// the role of its kind and whether it is ticked.

// Makes one of our controls answer as a control of that kind, until it is destroyed.
void MakeReadable(HWND control, ControlKind kind);
// The name a screen reader reads for the control (empty: the system's own); tells
// readers that it changed. Nothing for a control not made readable.
void SetReadableName(HWND control, const std::wstring& name);
// What a screen reader says of the control besides its name; the same.
void SetReadableDescription(HWND control, const std::wstring& description);
