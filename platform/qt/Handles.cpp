/*
 * A window handle is its widget's address, honoured only while a shared set still lists that
 * widget.
 */
#include "platform/qt/Handles.h"

#include <QSet>
#include <QWidget>

namespace {

QSet<const QWidget*>& LiveWidgets()
{
    static QSet<const QWidget*> widgets;
    return widgets;
}

} // namespace

HWND HandleOf(QWidget* widget)
{
    if (!widget)
        return nullptr;
    // Asking again for the same widget adds no second connection.
    if (!LiveWidgets().contains(widget)) {
        LiveWidgets().insert(widget);
        QObject::connect(widget, &QObject::destroyed, [widget] { LiveWidgets().remove(widget); });
    }
    return reinterpret_cast<HWND>(widget);
}

QWidget* WidgetOf(HWND window)
{
    auto* widget = reinterpret_cast<QWidget*>(window);
    // Compares addresses only, so a destroyed widget is never dereferenced.
    return widget && LiveWidgets().contains(widget) ? widget : nullptr;
}

QRect ToQRect(const CRect& rect)
{
    // QRect takes sizes, not corners: left 10, right 30 gives width 20.
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}
