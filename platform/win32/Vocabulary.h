#pragma once

// On Windows the window vocabulary is the real one.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef STRICT
#define STRICT
#endif
#include <windows.h>
#include <commctrl.h>

// The window code names these operations itself, as members of its classes or as
// functions of ours that take UTF-8 text; the A/W macros would rename them. The
// backend calls the W functions by their full names.
#undef AppendMenu
#undef CreateFontIndirect
#undef DispatchMessage
#undef GetWindowText
#undef LoadIcon
#undef LoadString
#undef MessageBox
#undef SendMessage
#undef SetWindowText
#undef TextOut
#undef LOGFONT
// Face names are plain ASCII.
using LOGFONT = LOGFONTA;

// The id of the controls a dialog never addresses; resource scripts get it from
// their own headers, not from <windows.h>.
#ifndef IDC_STATIC
inline constexpr int IDC_STATIC = -1;
#endif

// One message for every colour request; its kind is a CTLCOLOR_ value. The
// backend turns WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, ... into it.
inline constexpr UINT WM_CTLCOLOR = 0x0019;

// The layer's MessageBeep lets tests watch the beeps (Resources.h); the system's has
// the same parameters, so the layer's goes by another name underneath.
#define MessageBeep ZanvikMessageBeep
