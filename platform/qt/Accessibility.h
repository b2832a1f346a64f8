#pragma once

#include <QList>

class QWidget;

// What screen readers are told of the dialogs, where Qt's own account of a widget would
// not do: statics read as their text, and a window lists only the controls it shows.
void InstallAccessibility();
// Ties each static to the list that follows it in the template's order, as the list's
// label: a reader reads a list's choice as its name and finds what it is for only there.
// A static just left of a field on its line labels the field.
void TieLabels(const QList<QWidget*>& controls);
