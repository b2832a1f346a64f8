/*
 * Puts UTF-8 text on the desktop clipboard, returning false when no GUI application object exists.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool SetClipboardText(CWnd&, const std::string& text)
{
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}
