#pragma once

#include "platform/Platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

// Drives a dialog the way a player would: everything goes to the real widgets.
namespace dialogtest {

template <class T = QWidget>
T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QStringLiteral("id%1").arg(id));
}

// Where a control is drawn in its window, inside a group box too.
inline QRect PlacedInWindow(const QWidget& control)
{
    return {control.mapTo(control.window(), QPoint(0, 0)), control.size()};
}

// The widget with the focus, once the dialog is the active window; null if it never is.
inline QWidget* Focus(QWidget& dialog)
{
    const auto focusInDialog = [&dialog] {
        return QApplication::activeWindow() == &dialog && QApplication::focusWidget()
            && QApplication::focusWidget()->window() == &dialog;
    };
    return QTest::qWaitFor(focusInDialog) ? QApplication::focusWidget() : nullptr;
}

inline void Key(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = Focus(dialog);
    QVERIFY2(focus, "nothing has the focus");
    QTest::keyClick(focus, key, modifiers);
}

// A click as the window system delivers it, which also moves the focus.
inline void ClickThroughWindow(QWidget& control)
{
    QWidget* window = control.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control.mapTo(window, control.rect().center()));
}

inline void FocusOn(QWidget& control)
{
    control.setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), &control);
}

// Replaces a field's text by typing, key by key, as far as the field takes it.
inline void Type(QLineEdit& field, const QString& text)
{
    FocusOn(field);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
}

// Replaces a field's text with a paste of the clipboard.
inline void Paste(QLineEdit& field, const QString& text)
{
    QApplication::clipboard()->setText(text);
    FocusOn(field);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
}

inline void SaveShot(QWidget& dialog, const QString& name)
{
    QVERIFY(dialog.grab().save(QStringLiteral("/tmp/dialog-%1.png").arg(name)));
}

// Runs the dialog modally; `answer` gets its window from inside the modal loop and ends
// it. Should the answer fail or leave the dialog open, the dialog is dismissed so that
// the test goes on.
template <class Dialog>
INT_PTR RunModal(Dialog& dialog, std::function<void(QWidget&)> answer)
{
    bool answered = false;
    QTimer::singleShot(0, [&] {
        answered = true;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            QTest::qFail("no modal dialog opened", __FILE__, __LINE__);
            return;
        }
        // A player answers the dialog once it is in front, with the focus.
        if (!Focus(*modal))
            QTest::qFail("the dialog never got the focus", __FILE__, __LINE__);
        else
            answer(*modal);
        if (modal == QApplication::activeModalWidget() && modal->isVisible()) {
            if (!QTest::currentTestFailed())
                QTest::qFail("the answer left the dialog open", __FILE__, __LINE__);
            static_cast<QDialog*>(modal)->reject();
        }
    });
    const INT_PTR result = dialog.DoModal();
    if (!answered)
        QTest::qFail("the dialog was never answered", __FILE__, __LINE__);
    return result;
}

inline void Click(QWidget& dialog, int id)
{
    auto* button = Control<QAbstractButton>(dialog, id);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The ways a dialog can be ended from the keyboard or the mouse.
enum class Ending { OkButton, CancelButton, Escape, CloseBox, EnterOnOk, EnterOnCancel, EnterElsewhere };

// Ends the dialog; Enter elsewhere is pressed on `elsewhere`.
inline void End(QWidget& dialog, Ending ending, QWidget* elsewhere = nullptr)
{
    switch (ending) {
    case Ending::OkButton: Click(dialog, IDOK); break;
    case Ending::CancelButton: Click(dialog, IDCANCEL); break;
    case Ending::Escape: Key(dialog, Qt::Key_Escape); break;
    case Ending::CloseBox: dialog.close(); break;
    case Ending::EnterOnOk:
        FocusOn(*Control(dialog, IDOK));
        Key(dialog, Qt::Key_Return);
        break;
    case Ending::EnterOnCancel:
        FocusOn(*Control(dialog, IDCANCEL));
        Key(dialog, Qt::Key_Return);
        break;
    case Ending::EnterElsewhere:
        QVERIFY(elsewhere);
        FocusOn(*elsewhere);
        Key(dialog, Qt::Key_Return);
        break;
    }
}

} // namespace dialogtest

Q_DECLARE_METATYPE(dialogtest::Ending)
