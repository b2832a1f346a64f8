#pragma once

// What the handles of the window vocabulary are in the Qt backend. The backend and
// its tests use these; the window code sees only the handles.

#include "platform/DialogTemplate.h"
#include "platform/Resources.h"
#include "platform/Types.h"

#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPen>

#include <optional>
#include <vector>

class QWidget;

// A widget the layer made; the handle goes dead with the widget, as a window handle does.
HWND HandleOf(QWidget* widget);
// Null once the widget is gone.
QWidget* WidgetOf(HWND window);

// Decoding every size of an icon takes milliseconds; it waits for the icon's first use.
class CIconHandle {
public:
    void SetImages(const std::vector<CIconImage>& images);
    const QIcon& Icon();

private:
    std::vector<CIconImage> m_images;
    std::optional<QIcon> m_icon;
};

struct CMenuHandle : QMenu {
    using QMenu::QMenu;
};

struct CBrushHandle {
    COLORREF colour;
};

struct CFontHandle {
    QFont font;
};

struct CPenHandle {
    QPen pen;
};

class QPainter;

// The colours a control paints with, as its colour request set them; on a paint request
// also the painter it draws with, and the current position of its lines.
struct CDeviceContext {
    std::optional<COLORREF> textColour;
    int bkMode = OPAQUE;
    QPainter* painter = nullptr;
    QPoint position;
    // What is selected: null for the painter's own.
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
};

QColor ToQColor(COLORREF colour);
// A face name as fontconfig knows it; the dialog faces map to Liberation Sans.
QString ResolveFace(const std::string& face);
// Ascent and descent each rounded up, as the character height of a dialog font is measured.
int CellHeight(const class QFontMetricsF& metrics);
// The font a template asks for, as it is found here, fitted to DialogBaseUnits.
QFont DialogFont(const std::string& face, int points);
// The base units a template's controls are placed in: fixed, not those of the font found.
CBaseUnits DialogBaseUnits(int points);
// The base units a font's own metrics give.
CBaseUnits BaseUnitsOf(const QFont& font);
QRect ToQRect(const CRect& rect);
