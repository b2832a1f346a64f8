#pragma once

#include "platform/DialogTemplate.h"

#include <vector>

// A dialog template in the dialog manager's own in-memory form (DLGTEMPLATEEX and its
// DLGITEMTEMPLATEEX items), for CreateDialogIndirectParam. The storage is DWORD-aligned.
std::vector<DWORD> BuildDialogTemplate(const CDialogTemplate& dialogTemplate);
