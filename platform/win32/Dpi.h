#pragma once

#include "Vocabulary.h"

// The dpi a window is drawn at and the system's sizes at a dpi. The functions that know
// about more than one dpi came with Windows 10; they are looked up in USER32 when first
// needed, and without them every window has the system's one dpi.

// The dpi the window is at: its monitor's where the system tells, else the system's.
UINT WindowDpi(HWND window);

// The outer rectangle of a window with that client rectangle, its frame at the dpi.
void AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD exStyle, UINT dpi);

// The font of message boxes at the dpi.
LOGFONTW MessageFontForDpi(UINT dpi);

// The dialog manager leaves a dialog's fonts and controls alone when its dpi changes:
// the dialog scales itself.
void KeepDialogManagerFromScaling(HWND dialog);
