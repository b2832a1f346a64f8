#pragma once

#include "platform/win32/Vocabulary.h"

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

// While it lives, a message box the thread opens is at that dpi, where the system made it
// at another: its font, its controls and its size scaled alike. The system then knows of
// one dpi only, or the box stands on another monitor than its owner. It opens over its
// owner, where one is given, wherever the system would put it.
class CMessageBoxAtDpi {
public:
    CMessageBoxAtDpi(UINT dpi, HWND owner);
    ~CMessageBoxAtDpi();
    CMessageBoxAtDpi(const CMessageBoxAtDpi&) = delete;
    CMessageBoxAtDpi& operator=(const CMessageBoxAtDpi&) = delete;

private:
    static LRESULT CALLBACK Opening(int code, WPARAM wParam, LPARAM lParam);
    void Scale(HWND box);
    void CentreOverOwner(HWND box) const;

    UINT m_dpi;
    HWND m_owner;
    HHOOK m_hook = nullptr;
    HFONT m_font = nullptr;
    bool m_scaled = false;
    CMessageBoxAtDpi* m_outer;
};
