#include "Dialog.h"

#include "Resources.h"
#include "Widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

QHash<const QWidget*, CDialog*>& Registry()
{
    static QHash<const QWidget*, CDialog*> dialogs;
    return dialogs;
}

// The character after a single "&", upper-cased; "&&" is a literal ampersand.
QChar MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

QChar MnemonicKey(UINT vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return QChar(char16_t(vk));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return QChar(char16_t('0' + (vk - VK_NUMPAD0)));
    return {};
}

bool IsButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

bool IsLive(const QWidget* widget)
{
    return widget && !widget->isHidden() && widget->isEnabled();
}

} // namespace

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (!pDX || !pDX->m_pDlgWnd)
        return;
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id);
    control.Attach(item ? item->GetSafeHwnd() : nullptr);
}

CDialog::CDialog(const CDialogTemplate& dialogTemplate, CWnd* parent) : m_template(dialogTemplate), m_parent(parent)
{
}

CDialog::~CDialog()
{
    Destroy();
}

CDialog* CDialog::FromWidget(const QWidget* widget)
{
    return widget ? Registry().value(widget->window(), nullptr) : nullptr;
}

bool CDialog::Build()
{
    if (m_dialog)
        return true;
    if (!qApp)
        return false;
    CKeyRouter::Install();

    QWidget* owner = nullptr;
    if (m_parent && m_parent->GetSafeHwnd())
        owner = m_parent->GetSafeHwnd()->window();
    else if (!m_parent)
        owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();

    const DWORD style = m_template.style;
    Qt::WindowFlags flags = (owner || (style & DS_MODALFRAME)) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if (style & WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;

    m_dialog = new CDialogWidget(*this, owner, flags);
    m_widget = m_dialog;
    Registry().insert(m_dialog, this);
    m_dialog->setObjectName(QStringLiteral("dialog"));
    m_dialog->setWindowTitle(QString::fromStdString(m_template.caption));
    const QFont font = DialogFont(m_template.fontFace, m_template.fontPoints);
    m_dialog->setFont(font);
    m_units = BaseUnitsOf(font);
    const QSize client = MapDialogRect(m_units, 0, 0, m_template.w, m_template.h).size();
    m_dialog->resize(client);
    if (!(style & WS_THICKFRAME))
        m_dialog->setFixedSize(client);
    m_frameExtra = QSize(-1, -1);
    m_lastSizeType = ~0u;

    QButtonGroup* radios = nullptr;
    QWidget* previousStop = nullptr;
    for (const CControlTemplate& control : m_template.controls) {
        const int id = control.id;
        const QString text = QString::fromStdString(control.text);
        const auto notify = [this, id](WORD code) { Notify(id, code); };
        if (control.style & WS_GROUP)
            radios = nullptr;

        QWidget* widget = nullptr;
        std::unique_ptr<CWnd> wnd;
        switch (control.kind) {
        case ControlKind::PushButton: {
            auto* button = new QPushButton(m_dialog);
            button->setAutoDefault(false);
            button->setDefault((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            widget = button;
            break;
        }
        case ControlKind::CheckBox:
            widget = new QCheckBox(m_dialog);
            break;
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(m_dialog);
            // Groups run from one WS_GROUP control to the next, not per parent.
            radio->setAutoExclusive(false);
            if (!radios) {
                radios = new QButtonGroup(m_dialog);
                radios->setExclusive(true);
            }
            radios->addButton(radio);
            widget = radio;
            break;
        }
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, m_dialog);
            widget->setFocusPolicy(Qt::NoFocus);
            wnd = std::make_unique<CButton>(widget);
            break;
        case ControlKind::Edit: {
            auto* edit = new CEditWidget(control.style, m_dialog);
            edit->setText(text);
            QObject::connect(edit, &QLineEdit::textChanged, edit, [notify] { notify(EN_CHANGE); });
            widget = edit;
            wnd = std::make_unique<CEdit>(widget);
            break;
        }
        case ControlKind::Static:
        case ControlKind::IconStatic: {
            const DWORD staticStyle = control.kind == ControlKind::IconStatic ? (control.style & ~SS_TYPEMASK) | SS_ICON : control.style;
            widget = new CStaticWidget(staticStyle, text, control.kind == ControlKind::IconStatic ? LoadIcon(control.icon) : QIcon(), m_dialog);
            wnd = std::make_unique<CStatic>(widget);
            break;
        }
        case ControlKind::ComboBox:
            widget = new CComboWidget([notify] { notify(CBN_SETFOCUS); }, m_dialog);
            widget->setProperty("zanvikSorted", (control.style & CBS_SORT) != 0);
            wnd = std::make_unique<CComboBox>(widget);
            break;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            SetButtonText(*button, text);
            QObject::connect(button, &QAbstractButton::clicked, button, [notify] { notify(BN_CLICKED); });
            wnd = std::make_unique<CButton>(widget);
        }

        widget->setProperty("zanvikId", id);
        widget->setObjectName(QStringLiteral("id%1").arg(id));
        QRect geometry = MapDialogRect(m_units, control.x, control.y, control.w, control.h);
        if (control.kind == ControlKind::ComboBox) // the template's height includes the dropped list
            geometry.setHeight(std::min(geometry.height(), widget->sizeHint().height()));
        if (control.kind == ControlKind::IconStatic)
            geometry.setSize(QSize(32, 32));
        // Qt's indicators take a few pixels more than the templates allow for: let a
        // check box or radio button grow to the right rather than cut its caption.
        if (control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton)
            geometry.setWidth(std::max(geometry.width(), widget->sizeHint().width()));
        widget->setGeometry(geometry);
        widget->setHidden(!(control.style & WS_VISIBLE));
        widget->setEnabled(!(control.style & WS_DISABLED));
        // Each new control goes below the ones before it, so the first stays on top.
        widget->lower();
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previousStop)
                QWidget::setTabOrder(previousStop, widget);
            previousStop = widget;
        }
        m_controls.push_back({control, widget, std::move(wnd)});
    }
    BuildSystemMenu();
    return true;
}

void CDialog::Destroy()
{
    if (!m_dialog)
        return;
    Registry().remove(m_dialog);
    m_systemMenu.reset();
    m_controls.clear();
    delete m_dialog;
    m_dialog = nullptr;
    m_widget = nullptr;
}

void CDialog::StartDialog()
{
    m_ended = false;
    m_result = IDCANCEL;
    if (OnInitDialog()) {
        const auto first = std::find_if(m_controls.begin(), m_controls.end(),
            [](const CControl& c) { return (c.control.style & WS_TABSTOP) && IsLive(c.widget); });
        if (first != m_controls.end())
            first->widget->setFocus(Qt::TabFocusReason);
    }
    UpdateMinimumSize();
}

INT_PTR CDialog::DoModal()
{
    if (!Build())
        return -1;
    StartDialog();
    if (!m_ended && m_dialog)
        m_dialog->exec();
    const int result = m_result;
    Destroy();
    return result;
}

BOOL CDialog::Create()
{
    if (!Build())
        return FALSE;
    StartDialog();
    if (!m_ended && m_dialog)
        m_dialog->show();
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (m_dialog && m_dialog->isVisible())
        m_dialog->Finish(result);
}

CWnd* CDialog::GetDlgItem(int id) const
{
    for (const CControl& control : m_controls) {
        if (control.control.id == id)
            return control.wnd.get();
    }
    return nullptr;
}

CMenu* CDialog::GetSystemMenu(BOOL revert)
{
    if (!m_dialog)
        return nullptr;
    if (revert) {
        BuildSystemMenu();
        return nullptr;
    }
    return m_systemMenu.get();
}

void CDialog::BuildSystemMenu()
{
    if (m_systemMenu)
        delete m_systemMenu->Menu();
    auto* menu = new QMenu(m_dialog);
    menu->setObjectName(QStringLiteral("systemMenu"));
    m_systemMenu = std::make_unique<CMenu>(menu, *this);
    m_systemMenu->AppendMenu(MF_STRING, SC_RESTORE, "&Restore");
    m_systemMenu->AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
    m_systemMenu->AppendMenu(MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    m_systemMenu->AppendMenu(MF_SEPARATOR);
    m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        const Qt::WindowStates state = m_dialog->windowState();
        const bool iconic = state & Qt::WindowMinimized;
        const bool zoomed = state & Qt::WindowMaximized;
        for (QAction* action : menu->actions()) {
            switch (action->data().toULongLong()) {
            case SC_RESTORE: action->setEnabled(iconic || zoomed); break;
            case SC_MINIMIZE: action->setEnabled((m_template.style & WS_MINIMIZEBOX) && !iconic); break;
            case SC_MAXIMIZE: action->setEnabled((m_template.style & WS_MAXIMIZEBOX) && !zoomed); break;
            default: break;
            }
        }
    });
}

void CDialog::ShowSystemMenu(const QPoint& globalPos)
{
    if (m_systemMenu)
        m_systemMenu->Menu()->popup(globalPos);
}

void CDialog::SetIcon(const HICON& icon, BOOL)
{
    // One QIcon serves both sizes.
    if (m_dialog)
        m_dialog->setWindowIcon(icon);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Default() processes the innermost message while its handler runs.
    m_handling.push_back({message, wParam, lParam});
    struct CPop {
        std::vector<CHandled>& stack;
        ~CPop() { stack.pop_back(); }
    } pop{m_handling};
    LRESULT result = 0;
    const CMessageMapBase* map = GetMessageMap();
    if (!map || !map->Dispatch(*this, message, wParam, lParam, result))
        result = DefaultProcessing(message, wParam, lParam);
    return result;
}

LRESULT CDialog::Default()
{
    if (m_handling.empty())
        return 0;
    const CHandled current = m_handling.back();
    return DefaultProcessing(current.message, current.wParam, current.lParam);
}

LRESULT CDialog::DefaultProcessing(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK)
            OnOK();
        else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL)
            OnCancel();
        return 0;
    case WM_SYSCOMMAND:
        if (!m_dialog)
            return 0;
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); break;
        case SC_MINIMIZE: m_dialog->showMinimized(); break;
        case SC_MAXIMIZE: m_dialog->showMaximized(); break;
        case SC_RESTORE: m_dialog->showNormal(); break;
        default: break;
        }
        return 0;
    default:
        return 0;
    }
}

void CDialog::PostedMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{m_widget, message, wParam, lParam};
    if (!PreTranslateMessage(&msg))
        SendMessage(message, wParam, lParam);
}

void CDialog::RequestClose()
{
    SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CDialog::Notify(int id, WORD code)
{
    SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), code), 0);
}

const CDialog::CControl* CDialog::ControlFor(const QWidget* widget) const
{
    for (; widget && widget != m_dialog; widget = widget->parentWidget()) {
        for (const CControl& control : m_controls) {
            if (control.widget == widget)
                return &control;
        }
    }
    return nullptr;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (!msg || !m_dialog || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const UINT vk = UINT(msg->wParam);
    const Qt::KeyboardModifiers modifiers = CurrentKeyModifiers();
    const bool alt = msg->message == WM_SYSKEYDOWN && (modifiers & Qt::AltModifier);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    QWidget* focus = msg->hwnd;

    if (!alt && !ctrl) {
        switch (vk) {
        case VK_TAB:
            MoveTabFocus(focus, shift);
            return TRUE;
        case VK_RETURN:
            PressEnter(focus);
            return TRUE;
        case VK_ESCAPE:
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return TRUE;
        default:
            break;
        }
    }
    if ((vk == VK_F10 && shift) || vk == VK_APPS) {
        const QWidget* anchor = focus && focus != m_dialog ? focus : m_dialog;
        ShowSystemMenu(anchor->mapToGlobal(QPoint(0, anchor->height())));
        return TRUE;
    }
    if (alt && vk == VK_F4) {
        SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    const QChar key = MnemonicKey(vk);
    if (key.isNull() || ctrl)
        return FALSE;
    // Alt with a letter or digit is never typed, whether or not a control answers it.
    if (alt) {
        ActivateMnemonic(key);
        return TRUE;
    }
    // A plain letter is a mnemonic only where it cannot be typed.
    const CControl* focused = ControlFor(focus);
    return focused && IsButton(focused->control.kind) && ActivateMnemonic(key) ? TRUE : FALSE;
}

bool CDialog::MoveTabFocus(const QWidget* from, bool backwards)
{
    const CControl* current = ControlFor(from);
    const auto position = current ? current - m_controls.data() : (backwards ? qsizetype(m_controls.size()) : -1);
    const auto isStop = [](const CControl& c) { return (c.control.style & WS_TABSTOP) && IsLive(c.widget); };
    const qsizetype count = qsizetype(m_controls.size());
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype index = ((backwards ? position - step : position + step) % count + count) % count;
        if (isStop(m_controls[index])) {
            m_controls[index].widget->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool CDialog::PressEnter(const QWidget* focus)
{
    const CControl* focused = ControlFor(focus);
    if (focused && focused->control.kind == ControlKind::PushButton) {
        static_cast<QPushButton*>(focused->widget.data())->click();
        return true;
    }
    for (const CControl& control : m_controls) {
        if (control.control.kind == ControlKind::PushButton && (control.control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            if (!IsLive(control.widget))
                return false;
            static_cast<QPushButton*>(control.widget.data())->click();
            return true;
        }
    }
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}

bool CDialog::ActivateMnemonic(QChar key)
{
    for (const CControl& control : m_controls) {
        if (!IsButton(control.control.kind) || !IsLive(control.widget))
            continue;
        auto* button = static_cast<QAbstractButton*>(control.widget.data());
        if (MnemonicOf(button->text()) != key)
            continue;
        if (control.control.kind != ControlKind::PushButton)
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
    return false;
}

std::optional<COLORREF> CDialog::AskColours(QWidget* control, UINT ctlColor, CDC& dc)
{
    const CControl* item = ControlFor(control);
    CCtlColorParams params{&dc, item ? item->wnd.get() : nullptr, ctlColor};
    const auto brush = reinterpret_cast<HBRUSH>(SendMessage(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&params)));
    return brush ? brush->Colour() : std::nullopt;
}

void CDialog::WindowResized()
{
    if (!m_dialog)
        return;
    const Qt::WindowStates state = m_dialog->windowState();
    const UINT type = (state & Qt::WindowMinimized) ? SIZE_MINIMIZED : (state & Qt::WindowMaximized) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const QSize size = type == SIZE_MINIMIZED ? QSize(0, 0) : m_dialog->size();
    if (type == m_lastSizeType && size == m_lastSize)
        return;
    m_lastSizeType = type;
    m_lastSize = size;
    SendMessage(WM_SIZE, type, MAKELPARAM(WORD(size.width()), WORD(size.height())));
}

void CDialog::UpdateMinimumSize()
{
    if (!m_dialog || !(m_template.style & WS_THICKFRAME))
        return;
    // Where the window system reports no frame, the client area counts as the window.
    const QSize frame = m_dialog->frameGeometry().size() - m_dialog->size();
    if (frame == m_frameExtra)
        return;
    m_frameExtra = frame;
    // The handler grows a degenerate proposal to the least size it allows.
    CRect proposed;
    SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&proposed));
    m_dialog->setMinimumSize(std::max(0, int(proposed.Width()) - frame.width()), std::max(0, int(proposed.Height()) - frame.height()));
}
