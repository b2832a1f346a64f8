/*
 * Carries out Win32-style window, control and menu calls on Qt widgets. A window or control call
 * looks its widget up afresh from the handle in m_hWnd through WidgetOf, and when there is none it
 * does nothing or returns a neutral value, so objects may be used before their widget exists or
 * after it has gone. What belongs to a dialog as a whole, such as timers, new controls, change
 * notices and finding the item that has the focus, goes on through DialogOf to its CDialogImpl.
 * Changes of place, font or content that ask for a redraw meet in UpdateArea, while menus work on
 * m_hMenu alone.
 */
#include "platform/Wnd.h"

#include "platform/qt/Caches.h"
#include "platform/qt/DialogImpl.h"
#include "platform/qt/Widgets.h"
#include "text/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {

// A top-level window counts with its frame and title bar; a child's geometry is relative to its
// parent, so its corner is mapped to the screen instead.
QRect ScreenRectOf(const QWidget& widget)
{
    if (widget.isWindow())
        return widget.frameGeometry();
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

} // namespace

CWnd::~CWnd() = default;

// A handle that leads to no widget reads as null, so callers can use the result as a test of
// whether the window exists.
HWND CWnd::GetSafeHwnd() const
{
    return WidgetOf(m_hWnd) ? m_hWnd : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return 0;
    // A widget without the property gives 0 as well, because an invalid QVariant converts to 0.
    return widget->property("zanvikId").toInt();
}

void CWnd::SetWindowText(const std::string& text)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return;
    const QString value = QString::fromStdString(text);
    // The window test comes first, so a top-level widget takes the text as its title whatever its
    // class. A widget that matches no branch, a combo box among them, keeps its text.
    if (widget->isWindow()) {
        widget->setWindowTitle(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        SetButtonText(*button, value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() == value) {
            // The same text raises no signal, yet a write is a change all the same.
            if (CDialogImpl* dialog = DialogOf(edit))
                dialog->Notify(GetDlgCtrlID(), EN_CHANGE);
        } else {
            edit->setText(value);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(value);
    } else if (auto* label = dynamic_cast<CStaticWidget*>(widget)) {
        // CStaticWidget declares no Q_OBJECT, so it is told apart by dynamic_cast rather than
        // qobject_cast.
        label->SetText(value);
    }
}

std::string CWnd::GetWindowText() const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return {};
    QString text;
    if (widget->isWindow())
        text = widget->windowTitle();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        text = combo->currentIndex() < 0 ? QString() : combo->currentText();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        text = group->title();
    else if (auto* label = dynamic_cast<CStaticWidget*>(widget))
        text = label->Text();
    return text.toStdString();
}

BOOL CWnd::ShowWindow(int command)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    // isHidden is the widget's own flag: a control in a dialog not yet on screen still counts as
    // shown here, where IsWindowVisible would say no. It has to be read before setVisible changes
    // it.
    const BOOL wasVisible = !widget->isHidden();
    widget->setVisible(command != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    // The result is the state before the call, TRUE for disabled. Qt also reports a widget as
    // disabled while its parent is.
    const BOOL wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    return widget && widget->isVisible();
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    return widget && widget->isEnabled();
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return;
    width = std::max(0, width);
    height = std::max(0, height);
    if (widget->isWindow()) {
        // Width and height name the outer size, but resize sets the area inside the frame, so the
        // frame's share is taken off: with a frame adding 16, a width of 316 resizes to 300.
        const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
        widget->move(x, y);
        widget->resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
    } else {
        // A control inside a group box is placed in its dialog's client area all the same.
        const QWidget* parent = widget->parentWidget();
        // setGeometry counts from the direct parent, so the parent's offset in the window is
        // subtracted: in a group box at (10, 20), a control asked for at (30, 50) is set at (20,
        // 30).
        const QPoint origin = parent && !parent->isWindow() ? parent->mapTo(widget->window(), QPoint(0, 0)) : QPoint();
        widget->setGeometry(x - origin.x(), y - origin.y(), width, height);
    }
    if (repaint)
        UpdateArea(*widget);
}

void CWnd::GetClientRect(CRect* rect) const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!rect)
        return;
    *rect = widget ? CRect(0, 0, widget->width(), widget->height()) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!rect)
        return;
    if (!widget) {
        *rect = {};
        return;
    }
    // Right and bottom lie just past the last pixel, unlike QRect::right(): left 10 and width 100
    // give 110 here, not 109. Rect widths therefore come out as right minus left.
    const QRect r = ScreenRectOf(*widget);
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::ScreenToClient(CRect* rect) const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!rect || !widget)
        return;
    // For a window this is the corner of its content, not of its frame, so the window's own
    // GetWindowRect can come back with a negative top. Without a widget the rectangle is left as
    // it was.
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    *rect = {rect->left - origin.x(), rect->top - origin.y(), rect->right - origin.x(), rect->bottom - origin.y()};
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const CRect* rect, BOOL)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return;
    // A null pointer becomes a null QRect, which UpdateArea takes as the whole widget.
    UpdateArea(*widget, rect ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) : QRect());
}

void CWnd::UpdateWindow()
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return;
    // Inside a handler the paint waits until control is back in the event loop,
    // which paints everything marked once: a resize that repaints twice paints once.
    const CDialogImpl* dialog = DialogOf(widget);
    if (dialog && dialog->Owner().IsHandlingMessage())
        return;
    // repaint draws before it returns, where update would only queue the paint.
    widget->repaint();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    if (!widget)
        return;
    if (font && font->GetSafeHandle())
        widget->setFont(font->GetSafeHandle()->font);
    else
        widget->setFont(QFont());
    if (redraw)
        UpdateArea(*widget);
}

CWnd* CWnd::GetWindow(UINT command) const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    // Only a top-level window has a first child to give; a control, even a group box with others
    // inside, gives null.
    if (command != GW_CHILD || !widget || !widget->isWindow())
        return nullptr;
    const CDialogImpl* dialog = DialogOf(widget);
    return dialog ? dialog->FirstItem() : nullptr;
}

CWnd* CWnd::SetFocus()
{
    QWidget* const widget = WidgetOf(m_hWnd);
    // Asked before the focus moves, since afterwards the previous holder could no longer be found.
    CWnd* previous = GetFocus();
    if (widget)
        widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    CDialogImpl* dialog = DialogOf(focus);
    if (!dialog)
        return nullptr;
    // The dialog's window is not one of its items, so focus on it is answered with the dialog's
    // owner object.
    if (focus == dialog->Window())
        return &dialog->Owner();
    return dialog->ItemFor(focus);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Only the icon bits of the type are read: the box has a single OK button, and the result is
    // IDOK however it is closed.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONWARNING: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    QWidget* owner = widget ? widget->window() : nullptr;
    QMessageBox box(icon, QString::fromStdString(caption.empty() ? std::string(Translate("Error")) : caption), QString::fromStdString(text),
        QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    // Runs its own event loop and returns only once the box is closed, so timers and paints go on
    // meanwhile.
    box.exec();
    ReleaseCachesWhenSettled();
    return IDOK;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs)
{
    CDialogImpl* dialog = DialogOf(WidgetOf(m_hWnd));
    // Timers belong to the dialog's window: a control's handle leads to the same dialog, yet gets
    // 0.
    return dialog && dialog->Window() == WidgetOf(m_hWnd) ? dialog->SetTimer(id, elapseMs) : 0;
}

// Qt's timers count whole milliseconds: rounded up, a tick a little late costs a
// millisecond, where one a little early would cost a wake-up.
UINT_PTR CWnd::SetTimer(UINT_PTR id, std::chrono::nanoseconds delay)
{
    // A negative delay counts as 0, and 1.2 ms becomes 2 ms. The cap at INT32_MAX is applied
    // before the cast, so a very long delay cannot wrap round to a short one.
    const auto elapse = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, std::chrono::nanoseconds{0}));
    return SetTimer(id, static_cast<UINT>(std::min<std::chrono::milliseconds::rep>(elapse.count(), INT32_MAX)));
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    CDialogImpl* dialog = DialogOf(WidgetOf(m_hWnd));
    return dialog && dialog->Window() == WidgetOf(m_hWnd) && dialog->KillTimer(id) ? TRUE : FALSE;
}

void CWnd::SetAccessibleName(const std::string& name)
{
    if (QWidget* widget = WidgetOf(m_hWnd))
        widget->setAccessibleName(QString::fromStdString(name));
}

void CWnd::SetAccessibleDescription(const std::string& description)
{
    if (QWidget* widget = WidgetOf(m_hWnd))
        widget->setAccessibleDescription(QString::fromStdString(description));
}

LRESULT CWnd::SendMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return nullptr;
}

int CButton::GetCheck() const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    // A button that cannot be checked, such as a plain push button, reads as unchecked.
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || !button->isCheckable())
        return;
    QButtonGroup* group = button->group();
    // An exclusive group refuses to uncheck its checked button; a program may.
    const bool exclusive = group && group->exclusive();
    // Exclusivity is lifted just for this one change and restored below; otherwise
    // setChecked(false) would have no effect on the group's checked button.
    if (exclusive && check == BST_UNCHECKED)
        group->setExclusive(false);
    button->setChecked(check == BST_CHECKED);
    if (exclusive)
        group->setExclusive(true);
}

void CEdit::SetLimitText(UINT maxChars)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    // 0 stands for the largest limit, so 0 and 40000 both give 32767 while 20 stays 20. Qt cuts a
    // text already longer than the new limit.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setMaxLength(maxChars == 0 ? 32767 : static_cast<int>(std::min<UINT>(maxChars, 32767)));
}

int CComboBox::AddString(const std::string& text)
{
    QWidget* const widget = WidgetOf(m_hWnd);
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo)
        return CB_ERR;
    const QString item = QString::fromStdString(text);
    int index = combo->count();
    if (combo->property("zanvikSorted").toBool()) {
        index = 0;
        // Relies on the items being in order already. Equal texts go after those present: "pear"
        // added to "apple", "Pear" gets index 2.
        while (index < combo->count() && QString::compare(combo->itemText(index), item, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    // Kept so that the same item stays selected: with item 2 selected, an insertion at 1 moves the
    // selection to 3, and one at 3 leaves it at 2.
    const int selected = combo->currentIndex();
    combo->insertItem(index, item);
    // Qt selects the first item added; the list starts with no selection.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

int CComboBox::GetCurSel() const
{
    QWidget* const widget = WidgetOf(m_hWnd);
    auto* combo = qobject_cast<QComboBox*>(widget);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(m_hWnd));
    // -1 is let through, as it clears the selection.
    if (!combo || index < -1 || index >= combo->count())
        return CB_ERR;
    combo->setCurrentIndex(index);
    return index;
}

BOOL CStatic::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // The parent may be the dialog or one of its controls; either way the dialog creates the
    // widget, and its handle becomes this object's.
    CDialogImpl* dialog = parent ? DialogOf(WidgetOf(parent->GetSafeHwnd())) : nullptr;
    if (!dialog)
        return FALSE;
    CControlTemplate control;
    control.kind = ControlKind::Static;
    control.id = static_cast<int>(id);
    control.text = text;
    control.style = style;
    m_hWnd = dialog->AddControl(control, rect);
    return m_hWnd != nullptr;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const std::string& text)
{
    if (!m_hMenu)
        return FALSE;
    if (flags & MF_SEPARATOR) {
        m_hMenu->addSeparator();
        return TRUE;
    }
    // The menu's owner sends WM_SYSCOMMAND with the id when the item is chosen. What follows
    // a tab is the item's key, shown in the menu's column of keys; with the menu closed the
    // window answers the key itself.
    const QString caption = QString::fromStdString(text);
    // "Close\tAlt+F4" gives the caption "Close" and the key Alt+F4. Without a tab the index is -1,
    // and left(-1) returns the whole text.
    const qsizetype tab = caption.indexOf(u'\t');
    QAction* action = m_hMenu->addAction(caption.left(tab));
    if (tab >= 0) {
        action->setShortcut(QKeySequence::fromString(caption.mid(tab + 1), QKeySequence::PortableText));
        // With the widget context the key is not active across the window, so it does not compete
        // with the window's own handling of it.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    // Stored as qulonglong, wide enough for a UINT_PTR; whoever reads the chosen action's data has
    // to convert it back from that type.
    action->setData(QVariant::fromValue<qulonglong>(id));
    return TRUE;
}
