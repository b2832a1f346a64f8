#pragma once

// What screen readers are told of the dialogs, where Qt's own account of a widget would
// not do: statics read as their text, and a window lists only the controls it shows.
void InstallAccessibility();
