/*
 * Carries out window and control calls on the Qt widget a wrapper points at, and does nothing
 * harmful when that widget is gone, since the methods that use it test it first. Text calls find
 * the widget's kind by casting, so one pair of methods serves windows, buttons, edits, group boxes
 * and statics. Events travel the other way as messages: a timer tick goes through PostedMessage to
 * SendMessage, and a menu choice goes to SendMessage as WM_SYSCOMMAND. Repaints are mostly marked
 * with update; only UpdateWindow paints at once, and not while the dialog is inside a handler.
 */
#include "Wnd.h"

#include "Dialog.h"
#include "Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// A top-level window is measured with its frame; a child has none, so its own origin is mapped to
// the screen.
QRect ScreenRectOf(const QWidget& widget)
{
    if (widget.isWindow())
        return widget.frameGeometry();
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

} // namespace

// The timer callbacks capture this wrapper, so the timers must not outlive it. A timer that went
// with its widget left a null QPointer, and deleting null does nothing.
CWnd::~CWnd()
{
    for (auto& [id, timer] : m_timers)
        delete timer.data();
}

// The id is a dynamic property set when the dialog creates the control; a widget without it yields
// 0.
int CWnd::GetDlgCtrlID() const
{
    if (!m_widget)
        return 0;
    return m_widget->property("zanvikId").toInt();
}

void CWnd::SetWindowText(const std::string& text)
{
    if (!m_widget)
        return;
    const QString value = QString::fromStdString(text);
    // Tested first, because a top-level widget takes the text as its title whatever its class.
    if (m_widget->isWindow()) {
        m_widget->setWindowTitle(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        SetButtonText(*button, value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        if (edit->text() == value) {
            // The same text raises no signal, yet a write is a change all the same.
            if (CDialog* dialog = CDialog::FromWidget(edit))
                dialog->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), EN_CHANGE), 0);
        } else {
            // This raises textChanged, which the dialog turns into EN_CHANGE, so no message is
            // sent here.
            edit->setText(value);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(m_widget)) {
        group->setTitle(value);
    } else if (auto* label = dynamic_cast<CStaticWidget*>(m_widget.data())) {
        label->SetText(value);
    }
}

std::string CWnd::GetWindowText() const
{
    if (!m_widget)
        return {};
    QString text;
    // Same order as in SetWindowText, plus the combo box, which can be read but not set; with
    // nothing selected it reads as empty.
    if (m_widget->isWindow())
        text = m_widget->windowTitle();
    else if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        text = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        text = combo->currentIndex() < 0 ? QString() : combo->currentText();
    else if (auto* group = qobject_cast<QGroupBox*>(m_widget))
        text = group->title();
    else if (auto* label = dynamic_cast<CStaticWidget*>(m_widget.data()))
        text = label->Text();
    return text.toStdString();
}

BOOL CWnd::ShowWindow(int command)
{
    if (!m_widget)
        return FALSE;
    // isHidden looks at the widget's own flag, so a shown control counts as visible even while its
    // window is not on the screen yet.
    const BOOL wasVisible = !m_widget->isHidden();
    // Every command but SW_HIDE simply shows the widget; none minimizes or maximizes it here.
    m_widget->setVisible(command != SW_HIDE);
    return wasVisible;
}

// Returns whether the widget was disabled before the call, which is also the case when its parent
// was.
BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

// Unlike the result of ShowWindow, this also needs every ancestor to be shown.
BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_widget)
        return;
    width = std::max(0, width);
    height = std::max(0, height);
    if (m_widget->isWindow()) {
        // The caller gives the outer size, but resize sets the client size, so the frame is taken
        // off: 400 x 300 with a frame of 10 x 40 leaves 390 x 260. move already places the frame.
        const QSize frame = m_widget->frameGeometry().size() - m_widget->geometry().size();
        m_widget->move(x, y);
        m_widget->resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
    } else {
        m_widget->setGeometry(x, y, width, height);
    }
    if (repaint)
        m_widget->update();
}

void CWnd::GetClientRect(CRect* rect) const
{
    if (!rect)
        return;
    *rect = m_widget ? CRect(0, 0, m_widget->width(), m_widget->height()) : CRect();
}

void CWnd::GetWindowRect(CRect* rect) const
{
    if (!rect)
        return;
    if (!m_widget) {
        *rect = {};
        return;
    }
    // Right and bottom lie one past the last pixel: left 100 and width 50 give 150, where
    // QRect::right() would say 149.
    const QRect r = ScreenRectOf(*m_widget);
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::ScreenToClient(CRect* rect) const
{
    if (!rect || !m_widget)
        return;
    const QPoint origin = m_widget->mapToGlobal(QPoint(0, 0));
    *rect = {rect->left - origin.x(), rect->top - origin.y(), rect->right - origin.x(), rect->bottom - origin.y()};
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

// The erase flag has no effect; a null rectangle marks the whole widget.
void CWnd::InvalidateRect(const CRect* rect, BOOL)
{
    if (!m_widget)
        return;
    if (rect)
        m_widget->update(rect->left, rect->top, rect->Width(), rect->Height());
    else
        m_widget->update();
}

void CWnd::UpdateWindow()
{
    if (!m_widget)
        return;
    // Inside a handler the paint waits until control is back in the event loop,
    // which paints everything marked once: a resize that repaints twice paints once.
    const CDialog* dialog = CDialog::FromWidget(m_widget);
    if (dialog && dialog->IsHandlingMessage())
        return;
    m_widget->repaint();
}

// Without a font the widget gets a default QFont, which drops its own setting and lets it inherit
// again.
void CWnd::SetFont(CFont* font, BOOL redraw)
{
    if (!m_widget)
        return;
    if (font && font->Font())
        m_widget->setFont(*font->Font());
    else
        m_widget->setFont(QFont());
    if (redraw)
        m_widget->update();
}

// Answers only GW_CHILD on a top-level window; the first child is the first entry in the dialog's
// control list.
CWnd* CWnd::GetWindow(UINT command) const
{
    if (command != GW_CHILD || !m_widget || !m_widget->isWindow())
        return nullptr;
    CDialog* dialog = CDialog::FromWidget(m_widget);
    return dialog && !dialog->m_controls.empty() ? dialog->m_controls.front().wnd.get() : nullptr;
}

CWnd* CWnd::SetFocus()
{
    // Read before the focus moves, or the new control would be returned.
    CWnd* previous = GetFocus();
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    CDialog* dialog = CDialog::FromWidget(focus);
    if (!dialog)
        return nullptr;
    if (focus == dialog->GetSafeHwnd())
        return dialog;
    // The lookup goes by id, so among controls that share one the first is returned, not
    // necessarily the focused one.
    const int id = focus->property("zanvikId").toInt();
    return dialog->GetDlgItem(id);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONWARNING: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    // Owned by the whole window rather than by the control, so the box is modal to the dialog
    // around it.
    QWidget* owner = m_widget ? m_widget->window() : nullptr;
    QMessageBox box(icon, QString::fromStdString(caption.empty() ? "Error" : caption), QString::fromStdString(text),
        QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    // Runs its own event loop until the box closes. The result is IDOK however that happens.
    box.exec();
    return IDOK;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs)
{
    if (!m_widget)
        return 0;
    // The entry is null for a new id and also when the widget deleted its timer, so both cases
    // create a fresh one below.
    QPointer<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(m_widget);
        timer->setObjectName(QStringLiteral("timer%1").arg(id));
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id] { PostedMessage(WM_TIMER, id, 0); });
    }
    // QTimer takes an int, so 0xFFFFFFFF is capped at 2147483647 instead of turning negative.
    // Starting a running timer restarts its period.
    timer->start(static_cast<int>(std::min<UINT>(elapseMs, INT_MAX)));
    // 0 would mean failure, so id 0 reports 1; the timer is still stored under 0 and KillTimer
    // must be given 0.
    return id == 0 ? 1 : id;
}

// FALSE for an unknown or already stopped timer. The object is kept, so the next SetTimer with
// this id reuses it.
BOOL CWnd::KillTimer(UINT_PTR id)
{
    const auto found = m_timers.find(id);
    if (found == m_timers.end() || !found->second || !found->second->isActive())
        return FALSE;
    found->second->stop();
    return TRUE;
}

// A plain window ignores messages; CDialog overrides this to dispatch them.
LRESULT CWnd::SendMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return nullptr;
}

void CWnd::PostedMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    SendMessage(message, wParam, lParam);
}

// A button that cannot be checked, such as a push button, reads as unchecked.
int CButton::GetCheck() const
{
    auto* button = qobject_cast<QAbstractButton*>(m_widget);
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    auto* button = qobject_cast<QAbstractButton*>(m_widget);
    if (!button || !button->isCheckable())
        return;
    QButtonGroup* group = button->group();
    // An exclusive group refuses to uncheck its checked button; a program may.
    const bool exclusive = group && group->exclusive();
    // Lifted for unchecking only: when a button is checked, the group must stay exclusive to clear
    // the others.
    if (exclusive && check == BST_UNCHECKED)
        group->setExclusive(false);
    button->setChecked(check == BST_CHECKED);
    if (exclusive)
        group->setExclusive(true);
}

void CEdit::SetLimitText(UINT maxChars)
{
    // 0 and anything above 32767 both end at 32767; 5 stays 5.
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->setMaxLength(maxChars == 0 ? 32767 : static_cast<int>(std::min<UINT>(maxChars, 32767)));
}

int CComboBox::AddString(const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(m_widget);
    if (!combo)
        return CB_ERR;
    const QString item = QString::fromStdString(text);
    int index = combo->count();
    if (combo->property("zanvikSorted").toBool()) {
        index = 0;
        // Expects the list to be sorted already, ignoring case. Equal texts go after the existing
        // ones: "green" into "Blue", "Red" gets index 1.
        while (index < combo->count() && QString::compare(combo->itemText(index), item, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    // Taken before the insertion so that the same item stays selected: with item 1 selected,
    // inserting at 1 moves the selection to 2, and inserting at 2 leaves it at 1.
    const int selected = combo->currentIndex();
    combo->insertItem(index, item);
    // Qt selects the first item added; the list starts with no selection.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

int CComboBox::GetCurSel() const
{
    auto* combo = qobject_cast<QComboBox*>(m_widget);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const std::string& text)
{
    if (!m_menu)
        return FALSE;
    if (flags & MF_SEPARATOR) {
        m_menu->addSeparator();
        return TRUE;
    }
    QAction* action = m_menu->addAction(QString::fromStdString(text));
    // Keeps the id on the action, so code that walks the menu can tell the items apart.
    action->setData(QVariant::fromValue<qulonglong>(id));
    CWnd* owner = &m_owner;
    // The menu is the context object, so the connection ends with it; the owner has to live at
    // least as long.
    QObject::connect(action, &QAction::triggered, m_menu, [owner, id] { owner->SendMessage(WM_SYSCOMMAND, id, 0); });
    return TRUE;
}
