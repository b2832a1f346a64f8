/*
 * Builds a dialog window of Qt widgets from a dialog template and drives it with Win32-style
 * messages. CDialog forwards to CDialogImpl: Build makes the window and its controls, StartDialog
 * runs OnInitDialog and sets the first focus, and RunModal or Show then puts the window on the
 * screen. Widget signals reach the owner as WM_COMMAND through Notify, while DefaultProcessing
 * turns OK, Cancel and the system commands into calls on the owner or the window. The controls are
 * kept in template order, and that order decides radio groups, Tab stops and which control a
 * mnemonic reaches.
 */
#include "platform/qt/DialogImpl.h"

#include "platform/Resources.h"
#include "platform/qt/Caches.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Widgets.h"
#include "text/Translation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace {

// The character after a single "&", upper-cased; "&&" is a literal ampersand.
QChar MnemonicOf(const QString& text)
{
    // Stops one short of the end, so a trailing "&" marks nothing. In "Save && E&xit" the pair at
    // 5 and 6 is skipped and the "&" at 9 gives X.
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

// A key sent as a message alone, without the character the keyboard gave.
QChar MnemonicKey(UINT vk)
{
    // The virtual key codes of the letters and digits equal their ASCII codes, so a cast is
    // enough; letters come out upper-case, as MnemonicOf gives them.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return QChar(char16_t(vk));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return QChar(char16_t('0' + (vk - VK_NUMPAD0)));
    // A null character tells DialogKeys that the key can be no mnemonic.
    return {};
}

// The kinds that can be clicked. DialogKeys lets arrows and plain letters work as dialog keys on
// these, and ActivateMnemonic clicks them where it would pass the focus on from a label.
bool IsButton(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

bool IsLive(const QWidget* widget)
{
    // Visibility is asked relative to the window: isVisible() would be false for every control
    // until the window is shown, and StartDialog picks the first focus before that.
    return widget && widget->isVisibleTo(widget->window()) && widget->isEnabled();
}

// The rectangle a control takes in its window.
QRect PlacedInWindow(const QWidget& widget)
{
    // geometry() is relative to the parent, which for a control nested in a group box is no longer
    // the window.
    return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()};
}

// The text whose "&" marks the control's mnemonic; empty for a control without one.
QString CaptionOf(ControlKind kind, DWORD style, const QWidget& widget)
{
    // The casts rely on CreateControl having made the widget class that goes with the kind.
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return static_cast<const QAbstractButton&>(widget).text();
    case ControlKind::GroupBox: return static_cast<const QGroupBox&>(widget).title();
    case ControlKind::Static: return style & SS_NOPREFIX ? QString() : static_cast<const CStaticWidget&>(widget).Text();
    default: return {};
    }
}

Qt::WindowFlags FlagsOf(DWORD style, bool owned)
{
    // An owned window, or one with a modal frame, becomes a Qt::Dialog, which window managers keep
    // with its owner.
    Qt::WindowFlags flags = (owned || (style & DS_MODALFRAME)) ? Qt::Dialog : Qt::Window;
    // Turns off Qt's default title bar hints, so that the template's style bits below decide which
    // buttons appear.
    flags |= Qt::CustomizeWindowHint;
    if (style & WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

std::unique_ptr<CWnd> WrapperFor(ControlKind kind, HWND window)
{
    switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox: return std::make_unique<CButton>(window);
    case ControlKind::Edit: return std::make_unique<CEdit>(window);
    case ControlKind::ComboBox: return std::make_unique<CComboBox>(window);
    case ControlKind::ListView: return std::make_unique<CListCtrl>(window);
    case ControlKind::Static:
    case ControlKind::IconStatic: return std::make_unique<CStatic>(window);
    }
    // A kind without a wrapper class above still gets a plain CWnd, so ItemById has something to
    // return for it.
    return std::make_unique<CWnd>(window);
}

QIcon IconOf(UINT id)
{
    const HICON icon = LoadIcon(id);
    return icon ? icon->Icon() : QIcon();
}

} // namespace

CDialogImpl* DialogOf(const QWidget* widget)
{
    // Climbs to the top-level window, so a widget at any depth finds its dialog; one in another
    // sort of window gives null.
    auto* window = widget ? dynamic_cast<CDialogWidget*>(widget->window()) : nullptr;
    return window ? &window->Owner() : nullptr;
}

CDialogImpl::~CDialogImpl()
{
    // Takes down a window that Create left open. After RunModal there is none left and this does
    // nothing.
    Destroy();
}

QWidget* CDialogImpl::OwnerWindow() const
{
    const CWnd* parent = m_owner.m_parent;
    // A parent that was named but has no window yet gives no owner; the active window is a
    // fallback only for a dialog without a parent.
    if (parent)
        return parent->GetSafeHwnd() ? WidgetOf(parent->GetSafeHwnd())->window() : nullptr;
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

bool CDialogImpl::Build()
{
    // Building again keeps the window and controls that are there.
    if (m_window)
        return true;
    if (!qApp)
        return false;
    CKeyRouter::Install();
    InstallAccessibility();
    CreateWindow(OwnerWindow());

    // Carries the current radio group from one CreateControl call to the next; it is null until a
    // radio button needs one.
    QButtonGroup* radios = nullptr;
    for (const CControlTemplate& control : m_owner.m_template.controls) {
        QWidget* widget = CreateControl(control, radios);
        PlaceControl(control, *widget);
        // The template entry, widget and wrapper are kept together in template order. GroupOf,
        // MoveTabFocus and ActivateMnemonic all depend on that order.
        m_controls.push_back({control, widget, WrapperFor(control.kind, HandleOf(widget))});
    }
    // These steps need every control to be in place. Nesting compares geometries while the
    // controls still share the window as parent, and GrowCheckBoxes runs after it because a box's
    // new parent then limits how far it may grow.
    LowerGroupBoxes();
    TieLabels(ControlWidgets());
    NestInGroupBoxes();
    GrowCheckBoxes();
    OrderTabStops();
    BuildSystemMenu();
    return true;
}

HWND CDialogImpl::AddControl(const CControlTemplate& control, const CRect& rect)
{
    if (!m_window)
        return nullptr;
    // Starts with no group, so a radio button added here gets a button group of its own and does
    // not join one of the template's.
    QButtonGroup* radios = nullptr;
    QWidget* widget = CreateControl(control, radios);
    // The rectangle is in pixels, relative to the window, unlike the dialog units PlaceControl
    // reads from a template.
    widget->setGeometry(ToQRect(rect));
    widget->setHidden(!(control.style & WS_VISIBLE));
    m_controls.push_back({control, widget, WrapperFor(control.kind, HandleOf(widget))});
    // A new widget is stacked on top of its siblings, so a group box added late would cover the
    // controls it frames.
    LowerGroupBoxes();
    return HandleOf(widget);
}

void CDialogImpl::CreateWindow(QWidget* owner)
{
    const CDialogTemplate& dialogTemplate = m_owner.m_template;
    m_window = new CDialogWidget(*this, owner, FlagsOf(dialogTemplate.style, owner != nullptr));
    m_owner.Attach(HandleOf(m_window));
    m_window->setObjectName(QStringLiteral("dialog"));
    m_window->setWindowTitle(QString::fromStdString(dialogTemplate.caption));
    const QFont font = DialogFont(dialogTemplate.fontFace, dialogTemplate.fontPoints);
    m_window->setFont(font);
    // The units come from the point size alone, so the layout holds whichever font is found: 8
    // points make 11 pixels, and 11 pixels make units of 6 x 13.
    m_units = DialogBaseUnits(dialogTemplate.fontPoints);
    const QSize client = ToQRect(MapDialogRect(m_units, 0, 0, dialogTemplate.w, dialogTemplate.h)).size();
    m_window->resize(client);
    // Without a sizing border the user must not resize the window, so its least and greatest sizes
    // are both the template's.
    if (!(dialogTemplate.style & WS_THICKFRAME))
        m_window->setFixedSize(client);
    // Neither value can occur: a measured frame is at least 0 x 0 and ~0u is no WM_SIZE type. So
    // the first call to UpdateMinimumSize and the first to WindowResized are not taken for
    // repeats, also when the window is built again.
    m_frameExtra = QSize(-1, -1);
    m_lastSizeType = ~0u;
}

QWidget* CDialogImpl::CreateControl(const CControlTemplate& control, QButtonGroup*& radios)
{
    const int id = control.id;
    const QString text = QString::fromStdString(control.text);
    // WS_GROUP on a control of any kind ends the running group; the next radio button opens a new
    // one.
    if (control.style & WS_GROUP)
        radios = nullptr;

    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(m_window);
        // PressEnter decides what Enter clicks, so Qt must not make a button the default because
        // it has the focus.
        button->setAutoDefault(false);
        button->setDefault((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        widget = button;
        break;
    }
    case ControlKind::CheckBox:
        widget = new CWholeButton<QCheckBox>(m_window);
        break;
    case ControlKind::RadioButton: {
        // Groups run from one WS_GROUP control to the next, not per parent: a button
        // group decides, whatever the button's own auto-exclusive flag says. That flag
        // stays on, as it is what makes Qt report a radio button rather than a check box.
        auto* radio = new CWholeButton<QRadioButton>(m_window);
        if (!radios) {
            radios = new QButtonGroup(m_window);
            radios->setExclusive(true);
        }
        radios->addButton(radio);
        widget = radio;
        break;
    }
    case ControlKind::GroupBox:
        widget = new QGroupBox(text, m_window);
        widget->setFocusPolicy(Qt::NoFocus);
        break;
    case ControlKind::Edit: {
        auto* edit = new CEditWidget(*this, control.style, m_window);
        edit->setText(text);
        // Connected after setText, so the template's own text sends no EN_CHANGE. textChanged also
        // reports text set by the program, which textEdited would not.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this, id] { Notify(id, EN_CHANGE); });
        widget = edit;
        break;
    }
    case ControlKind::Static:
        widget = new CStaticWidget(*this, control.style, text, QIcon(), m_window);
        break;
    case ControlKind::IconStatic:
        // Replaces just the type bits with SS_ICON; the other static styles of the template stay.
        widget = new CStaticWidget(*this, (control.style & ~SS_TYPEMASK) | SS_ICON, text, IconOf(control.icon), m_window);
        break;
    case ControlKind::ComboBox:
    {
        auto* combo = new CComboWidget([this, id] { Notify(id, CBN_SETFOCUS); }, m_window);
        combo->setProperty("zanvikSorted", (control.style & CBS_SORT) != 0);
        // Only the user's choice notifies, as a selection the program makes does not.
        QObject::connect(combo, &QComboBox::activated, combo, [this, id] { Notify(id, CBN_SELCHANGE); });
        widget = combo;
        break;
    }
    case ControlKind::ListView:
        widget = CreateListView(control.style, m_window);
        break;
    }
    // Catches push buttons, check boxes and radio buttons; a QGroupBox is no QAbstractButton.
    // clicked also fires for click() calls in this code, so keyboard actions notify like the
    // mouse, while setChecked() sends nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        SetButtonText(*button, text);
        QObject::connect(button, &QAbstractButton::clicked, button, [this, id] { Notify(id, BN_CLICKED); });
    }
    widget->setProperty("zanvikId", id);
    widget->setObjectName(QStringLiteral("id%1").arg(id));
    return widget;
}

void CDialogImpl::PlaceControl(const CControlTemplate& control, QWidget& widget) const
{
    QRect geometry = ToQRect(MapDialogRect(m_units, control.x, control.y, control.w, control.h));
    if (control.kind == ControlKind::ComboBox) // the template's height includes the dropped list
        geometry.setHeight(std::min(geometry.height(), widget.sizeHint().height()));
    // The icon's size is fixed in pixels; only its position follows the template.
    if (control.kind == ControlKind::IconStatic)
        geometry.setSize(QSize(32, 32));
    widget.setGeometry(geometry);
    widget.setHidden(!(control.style & WS_VISIBLE));
    widget.setEnabled(!(control.style & WS_DISABLED));
    // Each new control goes below the ones before it, so the first stays on top.
    widget.lower();
}

void CDialogImpl::LowerGroupBoxes() const
{
    // Wherever a template lists a group box, it is drawn under the controls it frames.
    for (const CControl& control : m_controls) {
        // Each call puts its frame at the very bottom, so of two group boxes the later one in the
        // template ends up underneath.
        if (control.control.kind == ControlKind::GroupBox)
            control.widget->lower();
    }
}

void CDialogImpl::NestInGroupBoxes()
{
    // A control drawn inside a group box is its child, so that a screen reader finds a radio
    // button in its group; it stays where it was drawn, in the same order on the stack.
    const auto frames = [](const CControl& frame, const CControl& control) {
        // Both geometries must have the same parent to be compared, which holds until the
        // reparenting loop below starts.
        return &frame != &control && frame.control.kind == ControlKind::GroupBox
            && frame.widget->geometry().contains(control.widget->geometry());
    };
    // The pairs are collected first and applied afterwards: reparenting during the search would
    // change the geometries it compares.
    std::vector<std::pair<QWidget*, QWidget*>> nested;
    for (const CControl& control : m_controls) {
        const CControl* frame = nullptr;
        // Take a radio button in frame B, itself inside frame A. If A is met first, B replaces it
        // because A frames B; if B is met first, A is refused because B does not frame A.
        for (const CControl& other : m_controls) {
            // The innermost frame: one inside another frames less.
            if (frames(other, control) && (!frame || frames(*frame, other)))
                frame = &other;
        }
        if (frame)
            nested.emplace_back(control.widget, frame->widget);
    }
    for (const auto& [widget, frame] : nested) {
        // Measured in the window, as the frame may itself have been moved into another frame
        // earlier in this loop.
        const QRect placed = PlacedInWindow(*widget);
        // setParent hides the widget, so its own hidden state is saved here and put back
        // afterwards.
        const bool hidden = widget->isHidden();
        widget->setParent(frame);
        // From window to frame coordinates: a control at (30, 50) in a frame at (20, 40) goes to
        // (10, 10).
        widget->setGeometry(placed.translated(-PlacedInWindow(*frame).topLeft()));
        widget->setHidden(hidden);
        widget->lower();
    }
}

void CDialogImpl::GrowCheckBoxes()
{
    // Qt's indicators take a few pixels more than the templates allow for: a check box or
    // radio button grows to the right rather than cut its caption, into free room only,
    // up to the next control beside it or the edge of its window or frame.
    for (const CControl& box : m_controls) {
        if (box.control.kind != ControlKind::CheckBox && box.control.kind != ControlKind::RadioButton)
            continue;
        const QRect geometry = PlacedInWindow(*box.widget);
        const QWidget* within = box.widget->parentWidget();
        // The room is counted from the box's left edge, so it can be compared with a width
        // directly.
        int room = (within == m_window ? m_window->width() : PlacedInWindow(*within).right()) - geometry.left();
        for (const CControl& other : m_controls) {
            const QRect beside = PlacedInWindow(*other.widget);
            // A neighbour limits the box only if it starts at or beyond the box's right edge and
            // shares some height with it. The frame around the box starts further left and so does
            // not count.
            if (other.widget != box.widget && beside.left() >= geometry.right() && beside.top() <= geometry.bottom()
                && beside.bottom() >= geometry.top())
                room = std::min(room, beside.left() - geometry.left());
        }
        // A box is never made narrower. One 60 wide at x = 10 that wants 75, with a neighbour at x
        // = 80, has room for 70 and gets 70; with room for less than 60 it would stay at 60.
        box.widget->resize(std::max(geometry.width(), std::min(room, box.widget->sizeHint().width())), geometry.height());
    }
}

void CDialogImpl::OrderTabStops()
{
    QWidget* previous = nullptr;
    for (const CControl& control : m_controls) {
        if (control.widget->focusPolicy() == Qt::NoFocus)
            continue;
        // Links Qt's focus chain pair by pair in template order, the order MoveTabFocus walks.
        // setTabOrder needs the pairs in sequence: a to b, then b to c.
        if (previous)
            QWidget::setTabOrder(previous, control.widget);
        previous = control.widget;
    }
}

void CDialogImpl::Destroy()
{
    if (!m_window)
        return;
    // Timers, menu and control wrappers go before the window, which is the Qt parent of the
    // objects behind them. Deleting it first would leave the wrappers with handles to dead
    // widgets.
    for (auto& [id, timer] : m_timers)
        delete timer.data();
    m_timers.clear();
    m_systemMenu.reset();
    m_controls.clear();
    delete m_window;
    m_window = nullptr;
    m_owner.Attach(nullptr);
}

void CDialogImpl::StartDialog()
{
    // Reset before OnInitDialog, which may already end the dialog; resetting later would lose its
    // result. IDCANCEL is what a dialog returns if it closes without End.
    m_ended = false;
    m_result = IDCANCEL;
    // A false answer means that the handler has set the focus itself, so it is left where it is.
    if (m_owner.OnInitDialog()) {
        const auto first = std::find_if(m_controls.begin(), m_controls.end(), [this](const CControl& c) { return IsTabStop(c); });
        if (first != m_controls.end())
            first->widget->setFocus(Qt::TabFocusReason);
    }
    UpdateMinimumSize();
}

INT_PTR CDialogImpl::RunModal()
{
    // A dialog ended during OnInitDialog is not shown at all, yet its result is still returned.
    if (!m_ended && m_window)
        m_window->exec();
    const int result = m_result;
    // The controls are gone once DoModal returns, and GetDlgItem then gives null: what they hold
    // must be read before the dialog ends.
    Destroy();
    ReleaseCachesWhenSettled();
    return result;
}

void CDialogImpl::Show()
{
    if (!m_ended && m_window)
        m_window->show();
}

void CDialogImpl::End(int result)
{
    m_result = result;
    m_ended = true;
    // Before the window is shown, the flag alone does the work: RunModal and Show check it.
    if (m_window && m_window->isVisible())
        m_window->Finish(result);
}

CWnd* CDialogImpl::ItemById(int id) const
{
    for (const CControl& control : m_controls) {
        // Where several controls share an id, the first in the template is the one found. Before
        // Build and after Destroy there are none to find.
        if (control.control.id == id)
            return control.wnd.get();
    }
    return nullptr;
}

CWnd* CDialogImpl::FirstItem() const
{
    return m_controls.empty() ? nullptr : m_controls.front().wnd.get();
}

QList<QWidget*> CDialogImpl::ControlWidgets() const
{
    QList<QWidget*> widgets;
    for (const CControl& control : m_controls)
        widgets << control.widget.data();
    return widgets;
}

CWnd* CDialogImpl::ItemFor(const QWidget* widget) const
{
    // A widget inside a control counts as that control, so a part of a compound widget leads to
    // the control's wrapper.
    const CControl* control = ControlFor(widget);
    return control ? control->wnd.get() : nullptr;
}

void CDialogImpl::BuildSystemMenu()
{
    m_systemMenu.reset();
    auto* menu = new CMenuHandle(m_window);
    menu->setObjectName(QStringLiteral("systemMenu"));
    m_systemMenu = std::make_unique<CMenu>(menu);
    m_systemMenu->AppendMenu(MF_STRING, SC_RESTORE, std::string(Translate("&Restore")));
    m_systemMenu->AppendMenu(MF_STRING, SC_MINIMIZE, std::string(Translate("Mi&nimize")));
    m_systemMenu->AppendMenu(MF_STRING, SC_MAXIMIZE, std::string(Translate("Ma&ximize")));
    m_systemMenu->AppendMenu(MF_SEPARATOR);
    m_systemMenu->AppendMenu(MF_STRING, SC_CLOSE, std::string(Translate("&Close")));
    // The command goes to the owner as a message and not straight to the window, so a handler can
    // act on WM_SYSCOMMAND before the default does.
    QObject::connect(menu, &QMenu::triggered, menu, [this](QAction* action) {
        m_owner.SendMessage(WM_SYSCOMMAND, WPARAM(action->data().toULongLong()), 0);
    });
    const DWORD style = m_owner.m_template.style;
    // Worked out each time the menu opens, since the window's state changes in between: a
    // maximized window offers Restore but not Maximize. Close is left enabled.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, style] {
        const Qt::WindowStates state = m_window->windowState();
        const bool iconic = state & Qt::WindowMinimized;
        const bool zoomed = state & Qt::WindowMaximized;
        for (QAction* action : menu->actions()) {
            switch (action->data().toULongLong()) {
            case SC_RESTORE: action->setEnabled(iconic || zoomed); break;
            case SC_MINIMIZE: action->setEnabled((style & WS_MINIMIZEBOX) && !iconic); break;
            case SC_MAXIMIZE: action->setEnabled((style & WS_MAXIMIZEBOX) && !zoomed); break;
            default: break;
            }
        }
    });
}

void CDialogImpl::ShowSystemMenu(const QPoint& globalPos)
{
    // popup() returns at once; the choice arrives later through the menu's triggered signal.
    if (m_systemMenu)
        m_systemMenu->GetSafeHmenu()->popup(globalPos);
}

LRESULT CDialogImpl::DefaultProcessing(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_COMMAND:
        // The id is in the low word and the notification code in the high word. Checking the code
        // keeps other notifications from a control with one of these ids from closing the dialog.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK)
            m_owner.OnOK();
        else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL)
            m_owner.OnCancel();
        return 0;
    case WM_SYSCOMMAND:
        if (!m_window)
            return 0;
        // Windows keeps the low four bits of a system command for its own use, so they are masked
        // off: 0xF063 counts as SC_CLOSE, 0xF060.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: m_owner.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); break;
        case SC_MINIMIZE: m_window->showMinimized(); break;
        case SC_MAXIMIZE: m_window->showMaximized(); break;
        case SC_RESTORE: m_window->showNormal(); break;
        default: break;
        }
        return 0;
    default:
        return 0;
    }
}

// The shared dialog code's calls (platform/Backend.h).
void EndDialogWindow(CDialogImpl& window, int result)
{
    window.End(result);
}

LRESULT DefaultDialogProcessing(CDialogImpl& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window.DefaultProcessing(message, wParam, lParam);
}

void CDialogImpl::RequestClose()
{
    // Nothing is closed here. The message leads by default to a Cancel command and from there to
    // OnCancel, so an owner can refuse to close at any of these points.
    m_owner.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CDialogImpl::Notify(int id, WORD code)
{
    // The id is cut to 16 bits, so a control with id -1 reports 65535. lParam is 0: a handler
    // learns the control from the id, not from a handle.
    m_owner.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), code), 0);
}

const CDialogImpl::CControl* CDialogImpl::ControlFor(const QWidget* widget) const
{
    // Climbs from the widget to the window and takes the first control met, so a radio button
    // nested in a group box is found before its frame.
    for (; widget && widget != m_window; widget = widget->parentWidget()) {
        for (const CControl& control : m_controls) {
            if (control.widget == widget)
                return &control;
        }
    }
    return nullptr;
}

// Returns TRUE when the dialog has used the key, and FALSE when the focused control should have
// it.
BOOL CDialogImpl::DialogKeys(const MSG& msg)
{
    if (!m_window || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN))
        return FALSE;
    const UINT vk = UINT(msg.wParam);
    const Qt::KeyboardModifiers modifiers = CurrentKeyModifiers();
    // Both tests are needed, because Windows also sends F10 without Alt as WM_SYSKEYDOWN.
    const bool alt = msg.message == WM_SYSKEYDOWN && (modifiers & Qt::AltModifier);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const QWidget* focus = WidgetOf(msg.hwnd);

    if (!alt && !ctrl) {
        switch (vk) {
        case VK_TAB:
            MoveTabFocus(focus, shift);
            return TRUE;
        case VK_RETURN:
            // Enter counts as used whatever PressEnter returns, so it does not reach the control
            // even when the default button is disabled.
            PressEnter(focus);
            return TRUE;
        case VK_ESCAPE:
            // Sent as a click on Cancel, whether or not the dialog has such a button.
            m_owner.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            // Fields and lists take the arrows themselves.
            if (const CControl* focused = ControlFor(focus); focused && IsButton(focused->control.kind)) {
                MoveInGroup(*focused, vk == VK_LEFT || vk == VK_UP);
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    if ((vk == VK_F10 && shift) || vk == VK_APPS) {
        // The menu opens at the lower left corner of the focused control, or of the window if no
        // control has the focus.
        const QWidget* anchor = focus && focus != m_window ? focus : m_window;
        ShowSystemMenu(anchor->mapToGlobal(QPoint(0, anchor->height())));
        return TRUE;
    }
    if (alt && vk == VK_F4) {
        m_owner.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    // The letter the key gives in the layout in force, as the dialog manager reads a
    // character: Alt+П in a Russian layout, Ü in a German one.
    const QChar typed = CurrentKeyCharacter();
    const QChar key = typed.isNull() ? MnemonicKey(vk) : typed;
    // Combinations with Ctrl stay with the focused control, also when Alt is held as well.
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

// Gives the half-open range of the group around a control: back to the nearest WS_GROUP, or to the
// start, and on to the one before the next WS_GROUP. With the style on 2 and 5, index 3 gives {2,
// 5}.
std::pair<std::size_t, std::size_t> CDialogImpl::GroupOf(std::size_t index) const
{
    std::size_t first = index;
    while (first > 0 && !(m_controls[first].control.style & WS_GROUP))
        --first;
    std::size_t end = index + 1;
    while (end < m_controls.size() && !(m_controls[end].control.style & WS_GROUP))
        ++end;
    return {first, end};
}

bool CDialogImpl::IsTabStop(const CControl& control) const
{
    if (!IsLive(control.widget))
        return false;
    // A group of radio buttons is a single stop for Tab: the ticked button is one even without
    // WS_TABSTOP, and the others then are not. With none ticked, the style decides.
    if (control.control.kind == ControlKind::RadioButton) {
        const auto ticked = [](const CControl& c) {
            return c.control.kind == ControlKind::RadioButton && static_cast<const QAbstractButton*>(c.widget.data())->isChecked();
        };
        if (ticked(control))
            return true;
        // The index comes from the element's address, so the argument must be an element of
        // m_controls and not a copy.
        const auto [first, end] = GroupOf(std::size_t(&control - m_controls.data()));
        if (std::any_of(m_controls.begin() + qsizetype(first), m_controls.begin() + qsizetype(end), ticked))
            return false;
    }
    return control.control.style & WS_TABSTOP;
}

void CDialogImpl::MoveInGroup(const CControl& from, bool backwards)
{
    const std::size_t index = std::size_t(&from - m_controls.data());
    const auto [first, end] = GroupOf(index);
    const std::size_t count = end - first;
    for (std::size_t step = 1; step < count; ++step) {
        // Walks round the group without coming back to the start, as step stays below count. In a
        // group of three, going backwards from the first gives (0 + 3 - 1) % 3 = 2, the last.
        const std::size_t offset = (index - first + (backwards ? count - step : step)) % count;
        const CControl& next = m_controls[first + offset];
        if (!IsLive(next.widget) || next.widget->focusPolicy() == Qt::NoFocus)
            continue;
        next.widget->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        auto* radio = next.control.kind == ControlKind::RadioButton ? static_cast<QAbstractButton*>(next.widget.data()) : nullptr;
        // An automatic radio button is ticked as the focus reaches it, and click() also sends its
        // BN_CLICKED. Other buttons just take the focus.
        if (radio && (next.control.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && !radio->isChecked())
            radio->click();
        return;
    }
}

bool CDialogImpl::MoveTabFocus(const QWidget* from, bool backwards)
{
    const CControl* current = ControlFor(from);
    // With no control focused, the start lies just outside the list, so the first step lands on
    // the first control, or on the last when going backwards.
    const auto position = current ? current - m_controls.data() : (backwards ? qsizetype(m_controls.size()) : -1);
    const qsizetype count = qsizetype(m_controls.size());
    for (qsizetype step = 1; step <= count; ++step) {
        // % keeps the sign in C++, hence the second round: one step back from 0 among five
        // controls gives -1, then 4. An empty list never enters the loop, so there is no division
        // by zero.
        const qsizetype index = ((backwards ? position - step : position + step) % count + count) % count;
        if (IsTabStop(m_controls[index])) {
            m_controls[index].widget->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool CDialogImpl::PressEnter(const QWidget* focus)
{
    const CControl* focused = ControlFor(focus);
    // The focused push button comes before the default one; from any other control Enter goes to
    // the default button.
    if (focused && focused->control.kind == ControlKind::PushButton) {
        static_cast<QPushButton*>(focused->widget.data())->click();
        return true;
    }
    for (const CControl& control : m_controls) {
        if (control.control.kind == ControlKind::PushButton && (control.control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            // A default button that is hidden or disabled blocks Enter altogether; IDOK is sent
            // only when the template has no default button.
            if (!IsLive(control.widget))
                return false;
            static_cast<QPushButton*>(control.widget.data())->click();
            return true;
        }
    }
    m_owner.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}

bool CDialogImpl::ActivateMnemonic(QChar key)
{
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        const CControl& control = m_controls[index];
        // The first live match in template order wins, so a later control with the same letter is
        // not reached. The key must not be null, as a control without a mnemonic gives a null
        // character.
        if (!IsLive(control.widget) || MnemonicOf(CaptionOf(control.control.kind, control.control.style, *control.widget)) != key)
            continue;
        if (!IsButton(control.control.kind)) {
            // A label's letter is the field's after it: the next Tab stop.
            const auto next = std::find_if(m_controls.begin() + qsizetype(index) + 1, m_controls.end(),
                [this](const CControl& c) { return IsTabStop(c); });
            if (next != m_controls.end())
                next->widget->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        // The focus goes to the button it clicks, a push button too.
        auto* button = static_cast<QAbstractButton*>(control.widget.data());
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
    return false;
}

std::optional<COLORREF> CDialogImpl::AskColours(const QWidget* control, UINT ctlColor, CDeviceContext& dc)
{
    // Wraps the painter's context for the handler, which gets a null item when the widget belongs
    // to no control, such as the window itself.
    CDC context(&dc);
    const HBRUSH brush = m_owner.SendCtlColor(&context, ItemFor(control), ctlColor);
    // No brush means that the handler chose no background, and the caller gets no colour.
    return brush ? std::optional<COLORREF>(brush->colour) : std::nullopt;
}

void CDialogImpl::WindowResized()
{
    if (!m_window)
        return;
    const Qt::WindowStates state = m_window->windowState();
    // Minimized is tested first, as a window can carry the maximized flag at the same time.
    const UINT type = (state & Qt::WindowMinimized) ? SIZE_MINIMIZED : (state & Qt::WindowMaximized) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const QSize size = type == SIZE_MINIMIZED ? QSize(0, 0) : m_window->size();
    if (type == m_lastSizeType && size == m_lastSize)
        return;
    // Stored before the message goes out: if the handler resizes the window, the nested call
    // compares with this size and not with an older one.
    m_lastSizeType = type;
    m_lastSize = size;
    m_owner.SendMessage(WM_SIZE, type, MAKELPARAM(WORD(size.width()), WORD(size.height())));
}

void CDialogImpl::UpdateMinimumSize()
{
    // A window without a sizing border already has its fixed size.
    if (!m_window || !(m_owner.m_template.style & WS_THICKFRAME))
        return;
    // Where the window system reports no frame, the client area counts as the window.
    // Where no window manager tells the frame, Qt takes its right and bottom edges as the
    // server's size of the window less its own: while a resize is on its way that is
    // hundreds of pixels either way, even less than nothing, and a least size made from it
    // grew the window past the desktop. So the frame is taken when the window is shown and
    // when it moves (a window manager's frame moves the client area), not as it resizes.
    const QSize frame = (m_window->frameGeometry().size() - m_window->size()).expandedTo(QSize(0, 0));
    if (frame == m_frameExtra)
        return;
    m_frameExtra = frame;
    // The handler grows a degenerate proposal to the least size it allows.
    CRect proposed;
    m_owner.SendSizing(WMSZ_BOTTOMRIGHT, &proposed);
    // The handler answers for the whole window, while Qt's minimum is for the client area: an
    // answer of 400 x 300 with a frame of 8 x 30 sets 392 x 270.
    m_window->setMinimumSize(std::max(0, int(proposed.Width()) - frame.width()), std::max(0, int(proposed.Height()) - frame.height()));
}

void CDialogImpl::SetWindowIcon(HICON icon)
{
    if (!m_window)
        return;
    // Holds a value even for a null icon, which is a request to clear the icon and not the same as
    // nothing pending.
    m_pendingIcon = icon;
    // Decoding every size and handing it to the window system takes milliseconds that
    // the first paint need not wait for.
    if (m_window->isVisible())
        ApplyPendingIcon();
}

// The zero timer fires once control is back in the event loop. It is tied to the window, so it is
// dropped if the window is deleted first.
void CDialogImpl::Painted()
{
    // Once this paint is on the screen.
    if (m_pendingIcon)
        QTimer::singleShot(0, m_window, [this] { ApplyPendingIcon(); });
}

void CDialogImpl::ApplyPendingIcon()
{
    // Several paints may each have queued a call; the first applies the icon and the rest find
    // nothing to do.
    if (!m_pendingIcon)
        return;
    const HICON icon = *m_pendingIcon;
    m_pendingIcon.reset();
    m_window->setWindowIcon(icon ? icon->Icon() : QIcon());
}

UINT_PTR CDialogImpl::SetTimer(UINT_PTR id, UINT elapseMs)
{
    if (!m_window)
        return 0;
    // Looks up the timer or makes an empty entry for a new id, so setting an id again reuses its
    // timer.
    QPointer<QTimer>& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(m_window);
        timer->setObjectName(QStringLiteral("timer%1").arg(id));
        timer->setTimerType(Qt::PreciseTimer);
        // Connected once, when the timer is made; doing it at each start would make one tick post
        // several messages.
        QObject::connect(timer, &QTimer::timeout, timer, [this, id] { PostTimer(id); });
    }
    // Setting it again starts it afresh, from now.
    timer->start(static_cast<int>(std::min<UINT>(elapseMs, INT32_MAX)));
    // 0 reports failure, so a timer with id 0 answers 1.
    return id == 0 ? 1 : id;
}

bool CDialogImpl::KillTimer(UINT_PTR id)
{
    // Stopped, not deleted: a tick may be killing its own timer.
    const auto found = m_timers.find(id);
    // False for an id that was never set as well as for a timer already stopped. A stopped timer
    // stays in the map for SetTimer to start again.
    if (found == m_timers.end() || !found->second || !found->second->isActive())
        return false;
    found->second->stop();
    return true;
}

void CDialogImpl::PostTimer(UINT_PTR id)
{
    MSG msg{m_owner.GetSafeHwnd(), WM_TIMER, id, 0};
    // The tick passes PreTranslateMessage first, as a message taken from a queue would, and a TRUE
    // there swallows it.
    if (!m_owner.PreTranslateMessage(&msg))
        m_owner.SendMessage(WM_TIMER, id, 0);
}

// No widget is made here: the window exists from DoModal or Create on, and calls before that find
// none.
CDialog::CDialog(const CDialogTemplate& dialogTemplate, CWnd* parent)
    : m_template(dialogTemplate), m_parent(parent), m_impl(std::make_unique<CDialogImpl>(*this))
{
}

// Defined where CDialogImpl is a complete type, as destroying a unique_ptr to it needs.
CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    // -1 says that no window could be made, which keeps the failure apart from IDOK and IDCANCEL.
    if (!m_impl->Build())
        return -1;
    m_impl->StartDialog();
    return m_impl->RunModal();
}

BOOL CDialog::Create()
{
    if (!m_impl->Build())
        return FALSE;
    m_impl->StartDialog();
    // Returns with the window open, so the CDialog object must outlive its use: its destructor
    // takes the window down.
    m_impl->Show();
    return TRUE;
}

CWnd* CDialog::GetDlgItem(int id) const
{
    return m_impl->ItemById(id);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // Qt keeps the focus of a window that is not active for when it is.
    if (QWidget* widget = control ? WidgetOf(control->GetSafeHwnd()) : nullptr)
        widget->setFocus(Qt::OtherFocusReason);
}

void CDialog::MapDialogRect(CRect* rect) const
{
    if (!rect)
        return;
    // The corners are mapped as points, not as a position and a size, so rectangles that meet in
    // dialog units still meet in pixels.
    const CRect topLeft = ::MapDialogRect(m_impl->Units(), int(rect->left), int(rect->top), 0, 0);
    const CRect bottomRight = ::MapDialogRect(m_impl->Units(), int(rect->right), int(rect->bottom), 0, 0);
    *rect = {topLeft.left, topLeft.top, bottomRight.left, bottomRight.top};
}

CMenu* CDialog::GetSystemMenu(BOOL revert)
{
    if (!m_impl->Window())
        return nullptr;
    // Reverting rebuilds the menu and drops what the program added to it. A pointer from an
    // earlier call is no longer valid afterwards.
    if (revert) {
        m_impl->BuildSystemMenu();
        return nullptr;
    }
    return m_impl->SystemMenu();
}

void CDialog::SetIcon(HICON icon, BOOL)
{
    // One QIcon serves both sizes.
    m_impl->SetWindowIcon(icon);
}

void CDialog::SetFullScreen(bool on)
{
    // Changes the full-screen bit alone, so a window that was maximized is so again when it leaves
    // full screen.
    if (QWidget* window = m_impl->Window())
        window->setWindowState(on ? window->windowState() | Qt::WindowFullScreen : window->windowState() & ~Qt::WindowFullScreen);
}

bool CDialog::IsFullScreen() const
{
    const QWidget* window = m_impl->Window();
    return window && (window->windowState() & Qt::WindowFullScreen);
}

LRESULT CDialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Dispatch(message, wParam, lParam);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    return msg ? m_impl->DialogKeys(*msg) : FALSE;
}
