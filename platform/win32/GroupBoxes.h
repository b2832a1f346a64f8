#pragma once

#include <windows.h>

#include <vector>

// A group box drawn round controls is their parent window, so that a screen reader, which
// reads a window's controls as the tree of its windows, reads each radio button and field
// with its group. The group box takes the place of its first control in the Tab order and
// passes the keys of the dialog manager on into its controls (WS_EX_CONTROLPARENT); its
// controls' notifications go on to the dialog as if they were the dialog's own.

// Makes each group box among the dialog's controls (in template order) the parent of the
// others drawn wholly inside it. They keep their place on the screen and their order.
void NestInGroupBoxes(HWND dialog, const std::vector<HWND>& controls);
