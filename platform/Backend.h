#pragma once

// What a backend gives the shared window layer. A backend is one folder of platform/,
// the one the build compiles: qt/ on Linux, win32/ on Windows. It supplies
//   - its vocabulary, platform/<backend>/Vocabulary.h, included below: the types, handles
//     and constants the window code is written in (BOOL, LONG, HWND, MSG, LOGFONT, WM_SIZE,
//     WS_TABSTOP, VK_F11, ...), with the names and values of <windows.h>, and WM_CTLCOLOR,
//     the one colour request;
//   - a class CDialogImpl, a dialog's window, and the operations on it declared below,
//     which platform/Dialog.cpp calls;
//   - a body for each function the neutral headers declare and platform/*.cpp does not define.

#ifdef _WIN32
#include "platform/win32/Vocabulary.h"
#else
#include "platform/qt/Vocabulary.h"
#endif

#include <string>

class CDialogImpl;

// Ends the dialog's run: DoModal returns the result.
void EndDialogWindow(CDialogImpl& window, int result);
// The standard processing of a message the dialog's map has no row for: OK and Cancel
// reach OnOK and OnCancel, system commands act on the window.
LRESULT DefaultDialogProcessing(CDialogImpl& window, UINT message, WPARAM wParam, LPARAM lParam);

// The string of the executable's own resources, where it carries them; empty for none.
std::string LoadResourceString(UINT id);
// The system's sound for a MessageBeep kind, as the platform plays it.
void PlaySystemBeep(UINT kind);
