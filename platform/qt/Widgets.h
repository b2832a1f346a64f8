#pragma once

// The widgets behind the control kinds. Internal to the platform layer.

#include "platform/qt/Handles.h"
#include "platform/qt/TextLine.h"

#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextLayout>
#include <QValidator>
#include <QTimer>
#include <QWidget>

#include <functional>

class CDialogImpl;
class QKeyEvent;
class QMouseEvent;

class CDialogWidget : public QDialog {
public:
    CDialogWidget(CDialogImpl& owner, QWidget* parent, Qt::WindowFlags flags);
    CDialogImpl& Owner() const { return m_owner; }
    // A top-level window of its own rather than a dialog over another.
    bool IsOwnWindow() const { return windowType() != Qt::Dialog; }
    // Lets EndDialog close the window without asking the dialog again.
    void Finish(int result);
    void Close();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CDialogImpl& m_owner;
    bool m_finishing = false;
};

// A label to Qt only so that the list it names can say so (QLabel::buddy, which Qt's
// accessibility reads); it draws and behaves as a static of ours. It may label a field
// too, which keeps its own name.
class CStaticWidget : public QLabel {
public:
    CStaticWidget(CDialogImpl& dialog, DWORD style, const QString& text, const QIcon& icon, QWidget* parent);
    void SetText(const QString& text);
    QString Text() const { return m_text; }
    // The text as read out: without the "&" that marks a mnemonic.
    QString SpokenText() const;
    bool IsIcon() const { return (m_style & SS_TYPEMASK) == SS_ICON; }
    void SetLabelFor(QWidget* field) { m_labelFor = field; }
    QWidget* LabelFor() const { return m_labelFor; }
    // A text of more than one line as it is drawn; returns the height its lines take.
    qreal LayOutLines(QTextLayout& layout) const;
    // The images of its big glyphs, filled again at the next paint: those of a face out of
    // play, or of a size it no longer has, would stay until it is drawn again.
    void ReleaseGlyphImages() { m_glyphImages = CGlyphImages(); }
    qsizetype GlyphImageCount() const { return m_glyphImages.Count(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The press of the left button notifies as `code`; a touch comes as one, from Qt.
    bool NotifyPress(const QMouseEvent& event, WORD code);
    // A text drawn as one line, centred in the height (SS_CENTERIMAGE).
    bool IsSingleLine() const;
    bool ShowsMnemonic(const QString& text) const;
    Qt::Alignment Alignment() const;
    // The line of the text shown, laid out again only when its text, font or size changed.
    const CTextLine& Line() const;

    CDialogImpl& m_dialog;
    DWORD m_style;
    QString m_text;
    QIcon m_icon;
    mutable CTextLine m_line;
    CGlyphImages m_glyphImages;
    QPointer<QWidget> m_labelFor;
};

class CEditWidget : public QLineEdit {
public:
    CEditWidget(CDialogImpl& dialog, DWORD style, QWidget* parent);
    bool TextFits(const QString& text) const;
    // What a field without ES_AUTOHSCROLL takes of a change that makes its text too
    // wide: the beginning of what came in before the cursor that still fits, as a
    // native field keeps it. False when none of it fits.
    bool CutToFit(QString& text, int& pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // ES_NUMBER filters what is typed; a paste is taken as it is.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool RefusesTyped(const QString& text) const;

    class CRules : public QValidator {
    public:
        CRules(DWORD style, CEditWidget& edit) : QValidator(&edit), m_style(style), m_edit(edit) {}
        State validate(QString& input, int& pos) const override;

    private:
        DWORD m_style;
        CEditWidget& m_edit;
    };

    CDialogImpl& m_dialog;
    DWORD m_style;
    QString m_accepted; // the last text the field took, to let deletions through
};

// A check box or radio button that takes a click anywhere on it, as a native one does,
// not only on its indicator and caption: a smaller face leaves blank room at its end.
template <class TButton>
class CWholeButton : public TButton {
public:
    using TButton::TButton;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

class CComboWidget : public QComboBox {
public:
    CComboWidget(std::function<void()> onFocus, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    std::function<void()> m_onFocus;
};

// Hands every key press meant for a dialog to its PreTranslateMessage once.
class CKeyRouter : public QObject {
public:
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CKeyRouter();
    void UserActed();

    // The caret stops blinking after a while without input, as desktops do: a
    // clock left waiting on the table should cost no work at all.
    QTimer* m_caretTimeout;
    int m_flashTime;
};

// The widget of a ControlKind::ListView.
QWidget* CreateListView(DWORD style, QWidget* parent);
UINT VirtualKeyOf(const QKeyEvent& event);
// The letter or digit the key gives in the keyboard layout in force, in upper case; null for another key.
QChar KeyCharacter(const QKeyEvent& event);
// The modifiers of the key press being routed, else those Qt last saw.
Qt::KeyboardModifiers CurrentKeyModifiers();
// The character of the key press being routed (KeyCharacter); null outside one.
QChar CurrentKeyCharacter();
void SetButtonText(class QAbstractButton& button, const QString& text);
// Marks `area` of the widget (all of it when null) to be drawn again; see Widgets.cpp.
void UpdateArea(QWidget& widget, const QRect& area = QRect());
