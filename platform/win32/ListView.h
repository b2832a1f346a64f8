#pragma once

#include "platform/win32/Vocabulary.h"

// The rows of our report lists live here, by the list's handle; the list asks for the text
// of each cell it draws (LVS_OWNERDATA), so a long list costs nothing to fill.

// Answers a list's question for a cell's text; false for any other notification.
bool AnswerListView(const NMHDR& notification);
// Lets go of the rows of lists whose windows are gone.
void ForgetDeadListRows();
