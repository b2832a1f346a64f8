#pragma once

#include "platform/Wnd.h"

#include <string>

// Puts the text on the clipboard in place of what was there, for the owner's window; its
// lines end in "\n", which the backend writes as the system's line end. False when the
// clipboard could not be had.
bool SetClipboardText(CWnd& owner, const std::string& text);
