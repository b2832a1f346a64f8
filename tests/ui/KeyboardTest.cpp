// The keyboard paths of tests/support/KeyboardPaths.h through the Qt window: the same
// focus and the same ticks as the Win32 dialog manager gives under Wine.
#include "tests/support/KeyboardPaths.h"
#include "tests/ui/WindowFixture.h"

#include <QKeyEvent>

namespace {

// Gives the template whose control list the focus test reads for check boxes and radio buttons.
// Main breaks out of the switch to the last return. The clock adjustment template is built from
// arguments, so they have to agree with the dialog that a path opens.
const CDialogTemplate& TemplateOf(KeyWindow window)
{
    switch (window) {
    case KeyWindow::Moretime: return MoretimeDialogTemplate();
    case KeyWindow::Players: return PlayersDialogTemplate();
    case KeyWindow::TimeControl: return TimeControlDialogTemplate();
    case KeyWindow::AdjustClocks: return AdjustClocksDialogTemplate(2, OvertimeCount::None);
    case KeyWindow::About: return AboutDialogTemplate();
    case KeyWindow::GameRecord: return GameRecordDialogTemplate();
    case KeyWindow::Main: break;
    }
    return MainDialogTemplate();
}

// A press and release for the control with the focus, as the keyboard gives them.
void Press(const CKeyPress& press)
{
    // Indexed by the value of KeyName, so the order here must stay that of its enumerators: value
    // 1 gives Qt::Key_Backtab. Letter has no entry and is handled before the lookup.
    static constexpr Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
        Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space};
    // Qt's letter keys have the codes of the capitals: 'A' is 0x41, which is Qt::Key_A.
    const Qt::Key key = press.key == KeyName::Letter ? Qt::Key(press.letter) : keys[int(press.key)];
    Qt::KeyboardModifiers modifiers = press.alt ? Qt::AltModifier : Qt::NoModifier;
    // Qt reports Shift+Tab as Key_Backtab with Shift still held.
    if (press.key == KeyName::BackTab)
        modifiers |= Qt::ShiftModifier;
    // The focus is looked up at each press, so a key goes to wherever the one before it moved the
    // focus.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class CKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    // Qt Test calls this before each data row, so no path inherits focus or ticks from another.
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void FocusAndTicksFollowTheKeys_data();
    void FocusAndTicksFollowTheKeys();
    void LettersNoCaptionShowsDoNothing_data();
    void LettersNoCaptionShowsDoNothing();

private:
    CWindowFixture m_window;
};

void CKeyboardTest::FocusAndTicksFollowTheKeys_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t index = 0; index < KeyPaths().size(); ++index)
        QTest::newRow(KeyPaths()[index].name) << int(index);
}

// Writes down the state at opening and after each key as text, then compares the whole list with
// the expected steps. A path of three keys gives four entries.
void CKeyboardTest::FocusAndTicksFollowTheKeys()
{
    QFETCH(int, index);
    const CKeyPath& path = KeyPaths()[std::size_t(index)];
    const CDialogTemplate& dialogTemplate = TemplateOf(path.window);
    for (const CKeyPress& press : path.before)
        Press(press);

    QStringList seen;
    const auto look = [&seen, &dialogTemplate](QWidget& window, const std::string& key) {
        // 0 stands for a window no longer shown, -1 for focus that is nowhere or in another
        // window; otherwise it is the focused control's id.
        int focus = 0;
        if (window.isVisible()) {
            const QWidget* focused = QApplication::focusWidget();
            focus = focused && focused->window() == &window ? focused->property("zanvikId").toInt() : -1;
        }
        std::vector<int> ticked;
        // Ticks are listed in template order, whatever order they were set in. Control 7 is found
        // by the object name "id7", and a hidden window lists none.
        for (const CControlTemplate& control : dialogTemplate.controls) {
            const bool box = control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton;
            const auto* button = window.findChild<QAbstractButton*>(QStringLiteral("id%1").arg(control.id));
            if (box && focus != 0 && button && button->isChecked())
                ticked.push_back(control.id);
        }
        seen << QString::fromStdString(StepText(key, focus, ticked));
    };
    const auto walk = [&path, &look](QWidget& window) {
        look(window, "open");
        for (const CKeyStep& step : path.steps) {
            Press(step.press);
            look(window, KeyText(step.press));
        }
    };
    if (path.window == KeyWindow::Main) {
        walk(*m_window.Window());
    } else {
        bool answered = false;
        // Set before the dialog is opened, because the whole walk takes place inside the call that
        // opens it.
        CWindowFixture::AnswerModal([&walk, &answered](QWidget& modal) {
            answered = true;
            // Until the dialog has the focus, Press would send its keys to the main window.
            QVERIFY(QTest::qWaitFor([&modal] {
                return QApplication::focusWidget() && QApplication::focusWidget()->window() == &modal;
            }));
            walk(modal);
            // A path may end with the dialog still open; it is closed here so that the opening
            // call can return.
            if (modal.isVisible())
                static_cast<QDialog&>(modal).reject();
        });
        switch (path.window) {
        case KeyWindow::Moretime: m_window.Click(IDC_MORETIME); break;
        case KeyWindow::Players: m_window.Click(IDC_PLAYERS); break;
        case KeyWindow::TimeControl: m_window.m_dialog->SendMessage(WM_SYSCOMMAND, IDM_TIMECONTROL, 0); break;
        case KeyWindow::AdjustClocks: m_window.m_dialog->SendMessage(WM_SYSCOMMAND, IDM_ADJUSTCLOCKS, 0); break;
        case KeyWindow::About: m_window.m_dialog->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); break;
        case KeyWindow::GameRecord: m_window.m_dialog->SendMessage(WM_SYSCOMMAND, IDM_GAMERECORD, 0); break;
        case KeyWindow::Main: break;
        }
        // Without a dialog nothing was walked, and this tells that apart from a wrong focus.
        QVERIFY(answered);
    }
    QStringList expected;
    for (const std::string& step : ExpectedSteps(path))
        expected << QString::fromStdString(step);
    QCOMPARE(seen, expected);
}

void CKeyboardTest::LettersNoCaptionShowsDoNothing_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t index = 0; index < DeadLetters().size(); ++index)
        QTest::newRow(DeadLetters()[index].name) << int(index);
}

void CKeyboardTest::LettersNoCaptionShowsDoNothing()
{
    QFETCH(int, index);
    const CDeadLetter& letter = DeadLetters()[std::size_t(index)];
    for (const CKeyPress& press : letter.before)
        Press(press);
    // Taken after the preparing keys, so that only the letter itself can make a difference.
    const RunMode mode = m_window.m_dialog->m_mode;
    const int current = m_window.m_dialog->m_current;
    const QString title = m_window.Window()->windowTitle();
    // Drops the beeps of the preparing keys.
    m_window.m_beeps.clear();
    Press(letter.press);
    QCOMPARE(m_window.m_dialog->m_mode, mode);
    QCOMPARE(m_window.m_dialog->m_current, current);
    QCOMPARE(m_window.Window()->windowTitle(), title);
    // Shows that the letter was not typed into the name either.
    QCOMPARE(m_window.Text(IDC_NAME1), QStringLiteral("PLAYER ONE"));
    QVERIFY(m_window.m_beeps.empty());
}

QTEST_MAIN(CKeyboardTest)
#include "KeyboardTest.moc"
