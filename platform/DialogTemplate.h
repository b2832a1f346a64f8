#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

// ListView: a list in report view, with column headings; its rows come with CListCtrl::SetRows.
enum class ControlKind { PushButton, CheckBox, RadioButton, GroupBox, Edit, Static, IconStatic, ComboBox, ListView };

// One control of a dialog template. Positions and sizes are dialog units.
struct CControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = IDC_STATIC;
    std::string text;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    DWORD style = WS_VISIBLE;
    // What a screen reader calls a field whose label does not say it alone; empty: its
    // text, or the label the system finds for it.
    std::string name = {};
    UINT icon = 0; // IconStatic: the icon resource it shows
};

// A dialog as data: controls in template order, which is also the tab and stacking order.
struct CDialogTemplate {
    std::string caption;
    int w = 0;
    int h = 0;
    DWORD style = 0;
    std::string fontFace = "MS Shell Dlg";
    int fontPoints = 8;
    std::vector<CControlTemplate> controls;
};

// Pixels per 4 horizontal and per 8 vertical dialog units, from the dialog font's metrics.
struct CBaseUnits {
    int cx = 0;
    int cy = 0;
};

// A template rectangle in pixels, rounded as the dialog manager scales units.
CRect MapDialogRect(const CBaseUnits& units, int x, int y, int w, int h);
