#include "platform/qt/Widgets.h"

#include "platform/qt/DialogImpl.h"
#include "platform/qt/Caches.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <optional>

CDialogWidget::CDialogWidget(CDialogImpl& owner, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_owner(owner)
{
}

void CDialogWidget::Finish(int result)
{
    m_finishing = true;
    done(result);
    m_finishing = false;
}

void CDialogWidget::Close()
{
    m_finishing = true;
    hide();
    m_finishing = false;
}

void CDialogWidget::closeEvent(QCloseEvent* event)
{
    if (m_finishing) {
        event->accept();
        return;
    }
    // The close box is the window menu's Close, which the dialog may handle itself.
    event->ignore();
    m_owner.RequestClose();
}

void CDialogWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The least size is not taken again here: see UpdateMinimumSize.
    m_owner.WindowResized();
    ReleaseCachesWhenSettled();
    // A window manager keeps to the largest size; where none does, the window keeps to it itself.
    if (width() > maximumWidth() || height() > maximumHeight())
        resize(size().boundedTo(maximumSize()));
}

void CDialogWidget::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    m_owner.UpdateMinimumSize();
}

void CDialogWidget::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // On X no larger than the desktop, as on Windows: past it nothing more is seen, and
    // Qt's X backend keeps a buffer as large as the largest stretch of window it has sent,
    // for good (16 MB at 8000x8000).
    if (QGuiApplication::platformName() == u"xcb" && screen())
        setMaximumSize(screen()->virtualSize());
    m_owner.UpdateMinimumSize();
}

void CDialogWidget::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    m_owner.Painted();
}

void CDialogWidget::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        m_owner.WindowResized();
}

void CDialogWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The background, a group box's frame and the static texts open the window menu, as a
    // right click on a caption would.
    QWidget* child = childAt(event->pos());
    if (child && !dynamic_cast<CStaticWidget*>(child) && !qobject_cast<QGroupBox*>(child)) {
        event->ignore();
        return;
    }
    m_owner.ShowSystemMenu(event->globalPos());
}

CStaticWidget::CStaticWidget(CDialogImpl& dialog, DWORD style, const QString& text, const QIcon& icon, QWidget* parent)
    : QLabel(parent), m_dialog(dialog), m_style(style), m_text(text), m_icon(icon)
{
    setFocusPolicy(Qt::NoFocus);
}

// With SS_NOTIFY a click is the press, whose release is no second click; a double
// click's second press comes as a double click, as it does from a native static.
void CStaticWidget::mousePressEvent(QMouseEvent* event)
{
    if (!NotifyPress(*event, STN_CLICKED))
        QLabel::mousePressEvent(event);
}

void CStaticWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!NotifyPress(*event, STN_DBLCLK))
        QLabel::mouseDoubleClickEvent(event);
}

bool CStaticWidget::NotifyPress(const QMouseEvent& event, WORD code)
{
    if (!(m_style & SS_NOTIFY) || event.button() != Qt::LeftButton)
        return false;
    m_dialog.Notify(property("zanvikId").toInt(), code);
    return true;
}

void CStaticWidget::SetText(const QString& text)
{
    if (text == m_text)
        return;
    // A clock's digits share one width, so as it counts only the ink of the glyphs that
    // change is drawn again and sent to the window system, not its whole face: at full
    // screen a face is a megabyte of pixels, a digit's ink a tenth of it, which the X
    // socket takes without a wait.
    std::optional<QRect> changed;
    if (IsSingleLine()) {
        CTextLine after(text, font(), size(), Alignment());
        if (!ShowsMnemonic(m_text) && !ShowsMnemonic(text))
            changed = after.ChangedArea(Line());
        m_line = std::move(after);
    }
    m_text = text;
    // A static is read as its text, unless the program named it: then the program says
    // when a screen reader hears of a change (a clock changes ten times a second).
    if (accessibleName().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (!changed)
        UpdateArea(*this);
    else if (!changed->isEmpty())
        UpdateArea(*this, *changed);
}

bool CStaticWidget::IsSingleLine() const
{
    const DWORD type = m_style & SS_TYPEMASK;
    return (m_style & SS_CENTERIMAGE) && type != SS_ICON && type != SS_OWNERDRAW;
}

bool CStaticWidget::ShowsMnemonic(const QString& text) const
{
    return !(m_style & SS_NOPREFIX) && text.contains(u'&');
}

Qt::Alignment CStaticWidget::Alignment() const
{
    const DWORD type = m_style & SS_TYPEMASK;
    return type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
}

const CTextLine& CStaticWidget::Line() const
{
    if (!m_line.IsFor(m_text, font(), size(), Alignment()))
        m_line = CTextLine(m_text, font(), size(), Alignment());
    return m_line;
}

// A text of more than one line is laid out as the system's DrawText lays it out: each line
// at the dialog font's own spacing, whatever face draws its characters. Qt would space a
// line of Chinese, Japanese or Korean by the taller face it falls back to, and push the
// next line out of the control.
qreal CStaticWidget::LayOutLines(QTextLayout& layout) const
{
    QString text = m_text;
    QList<QTextLayout::FormatRange> underline;
    if (!(m_style & SS_NOPREFIX)) {
        text.clear();
        for (qsizetype i = 0; i < m_text.size(); ++i) {
            if (m_text[i] == u'&' && i + 1 < m_text.size()) {
                ++i;
                if (m_text[i] != u'&' && underline.isEmpty()) {
                    QTextCharFormat format;
                    format.setFontUnderline(true);
                    underline.push_back({int(text.size()), 1, format});
                }
            }
            text += m_text[i];
        }
    }
    const DWORD type = m_style & SS_TYPEMASK;
    QTextOption option(type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setText(text);
    layout.setFont(font());
    layout.setTextOption(option);
    layout.setFormats(underline);
    const QFontMetricsF metrics(font());
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, top + metrics.ascent() - line.ascent()));
        top += metrics.lineSpacing();
    }
    layout.endLayout();
    return layout.lineCount() > 0 ? top - metrics.lineSpacing() + metrics.height() : 0;
}

QString CStaticWidget::SpokenText() const
{
    if (m_style & SS_NOPREFIX)
        return m_text;
    QString spoken;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == u'&' && i + 1 < m_text.size())
            ++i;
        spoken += m_text[i];
    }
    return spoken;
}

void CStaticWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const DWORD type = m_style & SS_TYPEMASK;
    if (type == SS_ICON) {
        m_icon.paint(&painter, QRect(0, 0, 32, 32));
        return;
    }
    if (type == SS_OWNERDRAW) {
        CDeviceContext dc;
        dc.painter = &painter;
        painter.setFont(font());
        painter.setRenderHint(QPainter::Antialiasing);
        CDC context(&dc);
        m_dialog.Owner().SendDrawItem(property("zanvikId").toInt(), &context, CRect(0, 0, width(), height()));
        return;
    }

    CDeviceContext dc;
    const std::optional<COLORREF> brush = m_dialog.AskColours(this, CTLCOLOR_STATIC, dc);
    // Filled with its brush, the static hides what lies behind it, which Qt then need not
    // paint first: a clock's face, at each change of its digits. Without one, the window
    // behind it shows through again: this once as its colour, from the next paint as itself.
    if (brush.has_value() != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, brush.has_value());
        if (!brush) {
            painter.fillRect(rect(), palette().brush(QPalette::Window));
            update();
        }
    }
    if (brush)
        painter.fillRect(rect(), ToQColor(*brush));

    const QColor text = dc.textColour ? ToQColor(*dc.textColour) : palette().color(QPalette::WindowText);
    const QColor pen = isEnabled() ? text : palette().color(QPalette::Disabled, QPalette::WindowText);
    if (!(m_style & SS_CENTERIMAGE)) {
        QTextLayout layout;
        LayOutLines(layout);
        if (dc.bkMode == OPAQUE)
            painter.fillRect(layout.boundingRect(), palette().color(QPalette::Window));
        painter.setPen(pen);
        layout.draw(&painter, QPointF());
        return;
    }
    int flags = Qt::AlignVCenter | Qt::TextSingleLine | int(Alignment());
    if (!(m_style & SS_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    if (dc.bkMode == OPAQUE)
        painter.fillRect(painter.boundingRect(rect(), flags, m_text), palette().color(QPalette::Window));
    painter.setPen(pen);
    const CTextLine& line = Line();
    painter.setFont(line.Font());
    // The paper under the text, where one colour fills the face.
    const std::optional<QColor> paper = brush && dc.bkMode == TRANSPARENT ? std::optional<QColor>(ToQColor(*brush)) : std::nullopt;
    if (ShowsMnemonic(m_text) || !line.Draw(painter, event->region(), m_glyphImages, paper))
        painter.drawText(rect(), flags, m_text);
}

CEditWidget::CEditWidget(CDialogImpl& dialog, DWORD style, QWidget* parent)
    : QLineEdit(parent), m_dialog(dialog), m_style(style)
{
    setValidator(new CRules(style, *this));
    setFrame((style & WS_BORDER) != 0);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_accepted = text; });
}

bool CEditWidget::TextFits(const QString& text) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // QLineEdit keeps 2 pixels each side and one for the cursor.
    return fontMetrics().horizontalAdvance(text) <= contents.width() - 2 * 2 - 1;
}

bool CEditWidget::CutToFit(QString& text, int& pos) const
{
    // What came in ends at the cursor; what it kept of the old text begins it.
    const qsizetype cursor = std::clamp<qsizetype>(pos, 0, text.size());
    qsizetype head = 0;
    while (head < cursor && head < m_accepted.size() && m_accepted[head] == text[head])
        ++head;
    const QString start = text.left(head);
    const QString added = text.mid(head, cursor - head);
    const QString end = text.mid(cursor);
    qsizetype fits = 0; // the longest beginning of `added` that fits
    for (qsizetype low = 1, high = added.size(); low <= high;) {
        const qsizetype middle = (low + high) / 2;
        if (TextFits(start + added.left(middle) + end)) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // Nothing of it fits: the field refuses the change, as it refuses a key.
    if (fits == 0)
        return false;
    text = start + added.left(fits) + end;
    pos = int(head + fits);
    return true;
}

QValidator::State CEditWidget::CRules::validate(QString& input, int& pos) const
{
    if (m_style & ES_UPPERCASE)
        input = input.toUpper();
    pos = std::min<int>(pos, input.size());
    // Without ES_AUTOHSCROLL the field holds only what fits; shrinking is always allowed.
    if (!(m_style & ES_AUTOHSCROLL) && input.size() >= m_edit.m_accepted.size() && input != m_edit.m_accepted
        && !m_edit.TextFits(input))
        return m_edit.CutToFit(input, pos) ? Acceptable : Invalid;
    return Acceptable;
}

bool CEditWidget::RefusesTyped(const QString& text) const
{
    if (!(m_style & ES_NUMBER))
        return false;
    // Control characters are editing keys, not text.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint() && (c < u'0' || c > u'9'); });
}

void CEditWidget::keyPressEvent(QKeyEvent* event)
{
    // With Ctrl the key is a shortcut (Ctrl+V pastes), whatever text it carries.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && RefusesTyped(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CEditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    if (RefusesTyped(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

// A native field keeps its selection while the focus is elsewhere, as a reader expects:
// dropped, it would be told as "unselected" at every Tab out of a field.
void CEditWidget::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    QFocusEvent kept(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&kept);
}

void CEditWidget::paintEvent(QPaintEvent* event)
{
    CDeviceContext dc;
    const std::optional<COLORREF> brush = m_dialog.AskColours(this, CTLCOLOR_EDIT, dc);
    QPalette colours = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    if (brush)
        colours.setColor(QPalette::Base, ToQColor(*brush));
    if (dc.textColour)
        colours.setColor(QPalette::Text, ToQColor(*dc.textColour));
    // The selection a field keeps while another control has the focus is not shown.
    if (!hasFocus() && hasSelectedText()) {
        colours.setColor(QPalette::Highlight, colours.color(QPalette::Base));
        colours.setColor(QPalette::HighlightedText, colours.color(QPalette::Text));
    }
    if (colours != palette())
        setPalette(colours);
    QLineEdit::paintEvent(event);
}

CComboWidget::CComboWidget(std::function<void()> onFocus, QWidget* parent) : QComboBox(parent), m_onFocus(std::move(onFocus))
{
}

void CComboWidget::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (m_onFocus)
        m_onFocus();
}

namespace {

std::optional<Qt::KeyboardModifiers> g_routedModifiers;
QChar g_routedCharacter;

} // namespace

Qt::KeyboardModifiers CurrentKeyModifiers()
{
    return g_routedModifiers.value_or(QGuiApplication::keyboardModifiers());
}

short GetKeyState(int virtualKey)
{
    const Qt::KeyboardModifiers modifiers = CurrentKeyModifiers();
    const bool down = (virtualKey == int(VK_CONTROL) && (modifiers & Qt::ControlModifier))
        || (virtualKey == int(VK_SHIFT) && (modifiers & Qt::ShiftModifier));
    return down ? short(-128) : short(0);
}

QChar CurrentKeyCharacter()
{
    return g_routedCharacter;
}

QChar KeyCharacter(const QKeyEvent& event)
{
    // A printable key's code is its character in upper case (Qt::Key_A, Qt::Key_Udiaeresis,
    // and the Cyrillic letters by their code points), whatever Alt does to its text.
    const int key = event.key();
    if (key > 0 && key <= 0xFFFF && QChar(char16_t(key)).isLetterOrNumber())
        return QChar(char16_t(key)).toUpper();
    const QString text = event.text();
    return text.size() == 1 && text[0].isLetterOrNumber() ? text[0].toUpper() : QChar();
}

void SetButtonText(QAbstractButton& button, const QString& text)
{
    button.setText(text);
    // The dialog carries out mnemonics itself; Qt's own shortcut would fire a second time.
    button.setShortcut(QKeySequence());
}

namespace {

constexpr int g_caretBlinkSeconds = 10;

} // namespace

CKeyRouter::CKeyRouter()
    : m_caretTimeout(new QTimer(this))
    , m_flashTime(QApplication::cursorFlashTime())
{
    m_caretTimeout->setSingleShot(true);
    m_caretTimeout->setInterval(g_caretBlinkSeconds * 1000);
    QObject::connect(m_caretTimeout, &QTimer::timeout, this, [] { QApplication::setCursorFlashTime(0); });
    m_caretTimeout->start();
}

void CKeyRouter::Install()
{
    static CKeyRouter* router = nullptr;
    if (router)
        return;
    router = new CKeyRouter;
    router->setParent(qApp);
    qApp->installEventFilter(router);
}

void CKeyRouter::UserActed()
{
    if (QApplication::cursorFlashTime() == 0)
        QApplication::setCursorFlashTime(m_flashTime);
    m_caretTimeout->start();
}

bool CKeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        UserActed();
    // The Menu key comes as well as a context menu for the focused widget, which a field
    // answers with its own edit menu: in our windows the key opens the window menu instead.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType()
        && static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard
        && DialogOf(static_cast<QWidget*>(watched)))
        return true;
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    UserActed();
    auto* widget = static_cast<QWidget*>(watched);
    // An application filter sees the event again at each parent it propagates to:
    // only its first receiver, the focus widget, counts.
    QWidget* focus = widget->window()->focusWidget();
    if (focus ? widget != focus : widget != widget->window())
        return false;
    CDialogImpl* impl = DialogOf(widget);
    if (!impl)
        return false;
    CDialog& dialog = impl->Owner();

    const auto& key = static_cast<const QKeyEvent&>(*event);
    const UINT vk = VirtualKeyOf(key);
    const bool alt = key.modifiers() & Qt::AltModifier;
    DWORD flags = 1; // repeat count
    if (alt)
        flags |= 1u << 29;
    if (key.isAutoRepeat())
        flags |= 1u << 30;
    MSG msg{HandleOf(widget), alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, LPARAM(flags)};
    // A handler may run a nested loop that routes keys of its own.
    const std::optional<Qt::KeyboardModifiers> outer = g_routedModifiers;
    const QChar outerCharacter = g_routedCharacter;
    g_routedModifiers = key.modifiers();
    g_routedCharacter = KeyCharacter(key);
    const BOOL consumed = dialog.PreTranslateMessage(&msg);
    g_routedModifiers = outer;
    g_routedCharacter = outerCharacter;
    if (!consumed && widget == impl->Window() && msg.message == WM_KEYDOWN) {
        // A key for the dialog itself, with no control focused, is its own WM_KEYDOWN.
        dialog.SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
        return false;
    }
    if (!consumed)
        return false;
    event->accept();
    return true;
}

UINT VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? VK_NUMPAD0 + UINT(key - Qt::Key_0) : UINT(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + UINT(key - Qt::Key_F1);
    // Only the keys the windows act on; the rest reach them as 0.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    default: return 0;
    }
}

// Without shared memory Qt's X backend copies each stretch it sends, unless it is the whole
// window, into a buffer that stays as large as the largest such stretch for as long as the
// window lives (4 MB after one face at full screen). So a large area is drawn again with
// the whole window, which goes as it lies; a changed digit's ink stays the small stretch it is.
void UpdateArea(QWidget& widget, const QRect& area)
{
    constexpr qint64 largestStretchPixels = 256 * 1024; // 1 MB
    const QRect marked = area.isNull() ? widget.rect() : area & widget.rect();
    if (qint64(marked.width()) * marked.height() > largestStretchPixels) {
        QWidget* window = widget.window();
        window->update();
        // Qt leaves the opaque children out of what their window draws again.
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->testAttribute(Qt::WA_OpaquePaintEvent))
                child->update();
        }
    } else
        widget.update(marked);
}
