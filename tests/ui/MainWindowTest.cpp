/*
 * Drives the main window with simulated keys, clicks and clock ticks, then compares what it shows
 * with the state behind it: display and label texts, title, recorded beeps, the dialog's mode and
 * current clock, and g_clocks. Each test function, and each row of one with a _data table, gets a
 * newly opened window, so no row builds on the window state of the one before. A modal box holds
 * up the call that opens it, so its answer has to be arranged before that call, and the answering
 * lambda runs while the box is still open.
 */
#include "tests/ui/WindowFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace std::chrono_literals;

namespace {

// Players count from 1 but these arrays from 0, so the entry for a player is at player - 1.
constexpr int g_displays[] = {IDC_DISPLAY1, IDC_DISPLAY2, IDC_DISPLAY3, IDC_DISPLAY4, IDC_DISPLAY5, IDC_DISPLAY6};
constexpr int g_labels[] = {IDC_STATUS1, IDC_STATUS2, IDC_STATUS3, IDC_STATUS4, IDC_STATUS5, IDC_STATUS6};

} // namespace

// The main window as the players meet it: start-up, keys, beeps, a whole game, the window menu.
class CMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    // Qt Test calls this before every test function and every data row, and cleanup() after each,
    // also when a failed check has left the test early.
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void StartsReadyForTwoPlayers();
    void ResetRightAfterStartDoesNothing();

    void CommandKeysInANameFieldTypeNothing_data();
    void CommandKeysInANameFieldTypeNothing();
    void SpaceWhilePausedGoesToTheFocusedControl();
    void SwitchKeysWithoutTwoPlayersDoNothing_data();
    void SwitchKeysWithoutTwoPlayersDoNothing();
    void Mnemonics_data();
    void Mnemonics();
    void EnterKeepsTheWindowOpen_data();
    void EnterKeepsTheWindowOpen();
    void HeldSpacePassesOncePerKeyDown();
    void SpaceResumesAfterEveryPause_data();
    void FlagBehindTheAboutBoxLeavesTheFocusOnUnpause();
    void PasteIntoANameIsCut_data();
    void PasteIntoANameIsCut();
    void SpaceResumesAfterEveryPause();

    void Beeps_data();
    void Beeps();

    void WholeGame();
    void ClockRunsOnItsOwnTimerAlone();

    void WindowMenuEndsWithAbout();
    void AboutBoxOnlyForItsCommands_data();
    void AboutBoxOnlyForItsCommands();
    void ClockRunsBehindTheAboutBox();

    void ClocksAndLabelsNameTheirPlayer();

private:
    CWindowFixture m_window;
};

// Pins down the start state that the other tests build on without setting it up again: five
// minutes each, no increment, Sound off, player 1 to move and the focus in the first name field.
void CMainWindowTest::StartsReadyForTwoPlayers()
{
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY"));
    QCOMPARE(m_window.Text(IDC_DISPLAY1), "5:00");
    QCOMPARE(m_window.Text(IDC_DISPLAY2), "5:00");
    QCOMPARE(m_window.Text(IDC_STATUS1), "ready");
    QCOMPARE(m_window.Text(IDC_STATUS2), "stopped");
    QVERIFY(m_window.Control(IDC_SWITCH_LEFT)->isVisible());
    QVERIFY(m_window.Control(IDC_SWITCH_RIGHT)->isVisible());
    // The controls of all six players exist from the start; those of players 3 to 6 are only
    // hidden. The message names the id, as the failing line is the same for every control.
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerControls& controls = ControlsOf(player);
        for (int id : {controls.clockButton, controls.nameField, controls.clockDisplay, controls.statusLabel})
            QVERIFY2(m_window.Control(id)->isVisible() == (player <= 2), qPrintable(QStringLiteral("id%1").arg(id)));
    }
    QCOMPARE(m_window.Text(IDC_TIME), "5");
    QCOMPARE(m_window.Text(IDC_INC), "0");
    QVERIFY(!m_window.Checked(IDC_BRONSTEIN));
    QVERIFY(!m_window.Checked(IDC_SOUND));
    QCOMPARE(m_window.Text(IDC_NAME1), "PLAYER ONE");
    QCOMPARE(m_window.Text(IDC_NAME2), "PLAYER TWO");
    QCOMPARE(QApplication::focusWidget(), m_window.Control(IDC_NAME1));
}

void CMainWindowTest::ResetRightAfterStartDoesNothing()
{
    // With Sound off nothing beeps at all, and the empty list checked below would prove nothing.
    m_window.Click(IDC_SOUND);
    QVERIFY(m_window.Checked(IDC_SOUND));
    m_window.Click(IDC_RESET);
    QVERIFY(m_window.m_beeps.empty());
    QCOMPARE(m_window.m_dialog->m_mode, ModeReady);
    QCOMPARE(m_window.m_dialog->m_current, 1);
    QCOMPARE(m_window.Text(IDC_STATUS1), "ready");
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - READY"));
}

void CMainWindowTest::CommandKeysInANameFieldTypeNothing_data()
{
    // Keys and modifiers pass through the table as plain int, and the test casts them back to the
    // Qt types.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("current"); // whose clock runs afterwards

    QTest::newRow("Escape switches to player 2") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 2;
    // Player 1 is already current here, so what this row shows is that the key starts the clock
    // although the move changes no hands.
    QTest::newRow("keypad plus switches to player 1") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("space starts player 1") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
}

void CMainWindowTest::CommandKeysInANameFieldTypeNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, current);
    QCOMPARE(QApplication::focusWidget(), m_window.Control(IDC_NAME1));

    m_window.Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Key() does type in a field when the key is no command, as the paused Space test shows. An
    // unchanged name therefore means that the command took the key and the field never got it.
    QCOMPARE(m_window.Text(IDC_NAME1), "PLAYER ONE");
    QCOMPARE(m_window.m_dialog->m_mode, ModeRunning);
    QCOMPARE(m_window.m_dialog->m_current, current);
    QVERIFY(g_clocks[current].running);
    // Escape closes a dialog by default, so it matters that the window is still there.
    QVERIFY(m_window.Window()->isVisible());
}

void CMainWindowTest::SpaceWhilePausedGoesToTheFocusedControl()
{
    // The same button runs and pauses: the first click starts the game, the second pauses it.
    m_window.Click(IDC_RUN);
    m_window.Click(IDC_RUN);
    QCOMPARE(m_window.m_dialog->m_mode, ModePaused);

    m_window.Focus(IDC_NAME1);
    m_window.Key(Qt::Key_Space);
    // In the paused state Space is an ordinary key again: it adds a blank at the end of the name,
    // and further down it ticks the focused check box.
    QCOMPARE(m_window.Text(IDC_NAME1), "PLAYER ONE ");

    m_window.Focus(IDC_SOUND);
    m_window.Key(Qt::Key_Space);
    QVERIFY(m_window.Checked(IDC_SOUND));

    QCOMPARE(m_window.m_dialog->m_mode, ModePaused);
    QVERIFY(!g_clocks[1].running);
}

void CMainWindowTest::SwitchKeysWithoutTwoPlayersDoNothing_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // Two is left out because there both keys do switch. The other five counts with two keys each
    // make ten rows.
    for (int players : {1, 3, 4, 5, 6}) {
        QTest::addRow("Escape, %d players", players) << players << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::addRow("keypad plus, %d players", players) << players << int(Qt::Key_Plus) << int(Qt::KeypadModifier);
    }
}

void CMainWindowTest::SwitchKeysWithoutTwoPlayersDoNothing()
{
    QFETCH(int, players);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The focus is set after the change of players, so that the key surely meets the name field.
    m_window.SetPlayers(players);
    m_window.Focus(IDC_NAME1);

    m_window.Key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY(m_window.Window()->isVisible());
    QCOMPARE(m_window.m_dialog->m_mode, ModeReady);
    QCOMPARE(m_window.m_dialog->m_current, 1);
    // Looks at all clocks and not just the current one, since a key handled by mistake could start
    // another player's.
    for (int player = 1; player <= g_maxPlayers; ++player)
        QVERIFY(!g_clocks[player].running);
    QCOMPARE(m_window.Text(IDC_NAME1), "PLAYER ONE");
}

void CMainWindowTest::Mnemonics_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name"); // player 1's name afterwards

    QTest::newRow("Alt+S in a name field toggles Sound")
        << IDC_NAME1 << int(Qt::Key_S) << int(Qt::AltModifier) << true << int(ModeReady) << "PLAYER ONE";
    // The test sends a small s, so the capital at the end of the expected name also shows that the
    // field turns letters into capitals.
    QTest::newRow("S in a name field is typed")
        << IDC_NAME1 << int(Qt::Key_S) << int(Qt::NoModifier) << false << int(ModeReady) << "PLAYER ONES";
    // Without Alt a letter works as a mnemonic only where the focused control takes no text: on
    // Reset the R runs the game, in the name field two rows on it is typed.
    QTest::newRow("R on a button runs the game")
        << IDC_RESET << int(Qt::Key_R) << int(Qt::NoModifier) << false << int(ModeRunning) << "PLAYER ONE";
    QTest::newRow("R in a name field is typed")
        << IDC_NAME1 << int(Qt::Key_R) << int(Qt::NoModifier) << false << int(ModeReady) << "PLAYER ONER";
    QTest::newRow("Alt+R in a name field runs the game")
        << IDC_NAME1 << int(Qt::Key_R) << int(Qt::AltModifier) << false << int(ModeRunning) << "PLAYER ONE";
}

void CMainWindowTest::Mnemonics()
{
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, sound);
    QFETCH(int, mode);
    QFETCH(QString, name);
    m_window.Focus(focus);

    // Letters come with their text, as from a keyboard.
    const QString text = modifiers == Qt::NoModifier ? QString(QChar(key)).toLower() : QString();
    // Sent with its text straight to the focused widget. With Alt the text is empty, so nothing
    // could be typed even if the field saw the key.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(m_window.Checked(IDC_SOUND), sound);
    QCOMPARE(int(m_window.m_dialog->m_mode), mode);
    QCOMPARE(m_window.Text(IDC_NAME1), name);
}

void CMainWindowTest::EnterKeepsTheWindowOpen_data()
{
    QTest::addColumn<int>("focus");
    QTest::newRow("name field") << IDC_NAME1;
    QTest::newRow("Time") << IDC_TIME;
    QTest::newRow("Inc") << IDC_INC;
    QTest::newRow("Bronstein") << IDC_BRONSTEIN;
    QTest::newRow("Sound") << IDC_SOUND;
}

// A departure on purpose: one key must not drop a game.
void CMainWindowTest::EnterKeepsTheWindowOpen()
{
    QFETCH(int, focus);
    // The game has to be running, as the point is that Enter does not end it.
    m_window.Click(IDC_RUN);
    m_window.Focus(focus);

    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both
    // are tried. The second press also shows that the first left window and focus as they were.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        m_window.Key(key, modifiers);
        // Runs the pending events, so that a close that was only queued would show in the next
        // check.
        QTest::qWait(0);
        QVERIFY(m_window.Window() && m_window.Window()->isVisible());
        QCOMPARE(QApplication::focusWidget(), m_window.Control(focus));
    }
    QCOMPARE(m_window.m_dialog->m_mode, ModeRunning);
    QVERIFY(g_clocks[1].running);
}

void CMainWindowTest::HeldSpacePassesOncePerKeyDown()
{
    // Four players make three passes tell apart from other counts: 1 to 2 to 3 to 4. With two
    // players three passes end where one does, and with three players they end where none does.
    m_window.SetPlayers(4);
    m_window.Click(IDC_SOUND);
    m_window.Click(IDC_RUN);
    m_window.Focus(IDC_NAME1);
    // Drops the beep of the Run click, so that only those of the passes are counted.
    m_window.m_beeps.clear();

    QWidget* focus = QApplication::focusWidget();
    for (bool repeat : {false, true, true}) {
        // The last argument marks the event as an auto-repeat, which is what a held key sends
        // after its first press. Each of the three presses has to pass the move once.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QApplication::sendEvent(focus, &press);
    }
    // The release must not pass the move too: that would take it from player 4 back to 1 and add a
    // fourth beep.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(focus, &release);

    QCOMPARE(m_window.m_dialog->m_current, 4);
    QVERIFY(g_clocks[4].running);
    // The round brackets make three equal entries; curly ones would make a list of two, the number
    // 3 and the constant.
    QCOMPARE(m_window.m_beeps, (std::vector<UINT>(3, MB_ICONINFORMATION)));
    QCOMPARE(m_window.Text(IDC_NAME1), "PLAYER ONE");
}

namespace {

// The pointer's click at the middle of the control, which gives a button or field the focus.
void PointerClick(CWindowFixture& window, int id)
{
    QTest::mouseClick(window.Control(id), Qt::LeftButton);
    // A failed check returns from this helper only; the calling test runs on and is still reported
    // as failed.
    QCOMPARE(QApplication::focusWidget(), window.Control(id));
}

// Answers the next message box with Enter on its focused button, and tells what it said.
void EnterOnNextBox(CWindowFixture::CShownBox& shown)
{
    // Only arranges the answer, so it has to be called before the step that brings up the box.
    // What it tells is in shown once that step has returned.
    CWindowFixture::AnswerNextBox(shown, [](QMessageBox& box) {
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
        QVERIFY2(!box.isVisible(), "Enter left the box open");
    });
}

} // namespace

void CMainWindowTest::SpaceResumesAfterEveryPause_data()
{
    // The two columns are independent: the first decides where the focus is when play starts, the
    // second by which of three ways the game is paused.
    QTest::addColumn<int>("clicked"); // the control the player clicked last before the game
    QTest::addColumn<QString>("pause");

    QTest::newRow("flag, Reset clicked") << IDC_RESET << "flag";
    QTest::newRow("flag, name field clicked") << IDC_NAME1 << "flag";
    QTest::newRow("Alt+P in the name field") << IDC_NAME1 << "Alt+P";
    QTest::newRow("Moretime clicked, then Escape") << IDC_NAME1 << "Moretime";
}

// Whatever had the focus, a pause leaves it on Unpause: the player's next Space resumes
// the game, and presses no Reset nor types into a name.
void CMainWindowTest::SpaceResumesAfterEveryPause()
{
    QFETCH(int, clicked);
    QFETCH(QString, pause);
    // The field holds 5; Backspace empties it and 1 makes it one minute. The clocks take the new
    // time only with the Reset click below.
    m_window.Focus(IDC_TIME);
    m_window.Key(Qt::Key_Backspace);
    m_window.Key(Qt::Key_1);
    PointerClick(m_window, IDC_RESET);
    QCOMPARE(m_window.Text(IDC_DISPLAY1), "1:00");
    PointerClick(m_window, clicked);
    // In the first row the focus is on Reset, yet this Space must start the game and not press
    // that button.
    m_window.Key(Qt::Key_Space);
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - RUNNING"));

    if (pause == "flag") {
        CWindowFixture::CShownBox shown;
        EnterOnNextBox(shown);
        // One tick of 60 s uses up the whole minute and the flag falls. The box is opened and
        // answered before Tick() returns, so shown can be read right after it.
        m_window.Tick(1, 60s);
        QCOMPARE(shown.count, 1);
        QCOMPARE(shown.text, QStringLiteral("PLAYER ONE has been flagged!"));
        QCOMPARE(shown.caption, QStringLiteral("Player 1 Time Over"));
        QCOMPARE(shown.icon, QMessageBox::Warning);
    } else if (pause == "Alt+P") {
        m_window.Tick(1, 10s);
        m_window.Key(Qt::Key_P, Qt::AltModifier);
    } else {
        // Ten of the 60 seconds are used, so the pause comes from the command and not from a
        // fallen flag.
        m_window.Tick(1, 10s);
        bool answered = false;
        CWindowFixture::AnswerModal([&answered](QWidget& modal) {
            QCOMPARE(modal.windowTitle(), QStringLiteral("Moretime"));
            QTest::keyClick(modal.focusWidget() ? modal.focusWidget() : &modal, Qt::Key_Escape);
            // Stays false unless Escape really closed the dialog, so the check after the click
            // covers both that it opened and that it went away.
            answered = !modal.isVisible();
        });
        QTest::mouseClick(m_window.Control(IDC_MORETIME), Qt::LeftButton);
        QVERIFY(answered);
    }
    QCOMPARE(m_window.m_dialog->m_mode, ModePaused);
    QCOMPARE(m_window.Text(IDC_RUN), "Un&pause");
    // The window system gives the window back its activation once a box closes.
    QCOMPARE(m_window.Window()->focusWidget(), m_window.Control(IDC_RUN));
    // A window remembers its focus widget while it is inactive, but QApplication::focusWidget()
    // reports one only in the active window. The wait has to come before that check and before the
    // Space that goes there.
    m_window.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.Window()));
    QCOMPARE(QApplication::focusWidget(), m_window.Control(IDC_RUN));

    m_window.Key(Qt::Key_Space);
    QCOMPARE(m_window.m_dialog->m_mode, ModeRunning);
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - RUNNING"));
    // A flagged player is out, so the move goes on to player 2; after the other two pauses player
    // 1 simply continues.
    const int resumed = pause == "flag" ? 2 : 1;
    QCOMPARE(m_window.m_dialog->m_current, resumed);
    QVERIFY(g_clocks[resumed].running);
    QCOMPARE(m_window.Text(ControlsOf(resumed).statusLabel), "running");
    QCOMPARE(m_window.Text(IDC_NAME1), "PLAYER ONE");
    QCOMPARE(m_window.Text(IDC_DISPLAY2), "1:00");
}

// The flag falls while the About box has the focus: the box keeps it, and the window has
// Unpause focused once it is active again.
void CMainWindowTest::FlagBehindTheAboutBoxLeavesTheFocusOnUnpause()
{
    // No Focus() is needed: the window opens in the name field, where Space starts the game.
    m_window.Key(Qt::Key_Space);
    QCOMPARE(m_window.m_dialog->m_mode, ModeRunning);
    CWindowFixture::CShownBox shown;
    bool closed = false;
    // The lambda may hold the local variables by reference, because SendMessage() below returns
    // only after the About box has closed.
    CWindowFixture::AnswerModal([this, &shown, &closed](QWidget& about) {
        QCOMPARE(about.windowTitle(), QStringLiteral("About Zanvik"));
        QWidget* focus = about.focusWidget();
        EnterOnNextBox(shown);
        // 300 s are the full five minutes at the start, so the flag falls in this tick. Its
        // message box comes up over the About box, hence the answer arranged one line earlier.
        m_window.Tick(1, 300s);
        QCOMPARE(shown.count, 1);
        QCOMPARE(shown.caption, QStringLiteral("Player 1 Time Over"));
        // The message box had the focus for a while; afterwards the About box must have it on the
        // same widget as before.
        QCOMPARE(about.focusWidget(), focus);
        QTest::keyClick(focus ? focus : &about, Qt::Key_Return);
        closed = !about.isVisible();
    });
    m_window.m_dialog->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    QVERIFY(closed);
    QCOMPARE(m_window.m_dialog->m_mode, ModePaused);
    QCOMPARE(m_window.Window()->focusWidget(), m_window.Control(IDC_RUN));
    m_window.Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.Window()));
    m_window.Key(Qt::Key_Space);
    QCOMPARE(m_window.m_dialog->m_mode, ModeRunning);
    QCOMPARE(m_window.m_dialog->m_current, 2);
}

void CMainWindowTest::PasteIntoANameIsCut_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("kept"); // 0: as much as fits, less than the limit

    // The digits are narrow enough for the limit of 30 characters to cut first. The letters in the
    // next row become capitals, and there the width cuts before the limit.
    QTest::newRow("10,000 digits: the limit") << QString("1234567890").repeated(1000) << 30;
    QTest::newRow("10,000 letters: what fits") << QString("abcdefghij").repeated(1000) << 0;
    QTest::newRow("a short name as it is") << QString("Anna") << 4;
}

// Ctrl+A and Ctrl+V from the keyboard: the name becomes the beginning of the clipboard's
// text, in capitals, no longer than the limit nor wider than the field.
void CMainWindowTest::PasteIntoANameIsCut()
{
    QFETCH(QString, pasted);
    QFETCH(int, kept);
    QApplication::clipboard()->setText(pasted);
    m_window.Focus(IDC_NAME1);
    // Selects the old name, so the paste replaces it instead of going in at its end.
    m_window.Key(Qt::Key_A, Qt::ControlModifier);
    m_window.Key(Qt::Key_V, Qt::ControlModifier);

    const QString name = m_window.Text(IDC_NAME1);
    // An empty name would pass this check as well, which is why the length is tested in both
    // branches below.
    QVERIFY2(pasted.toUpper().startsWith(name), qPrintable(name));
    auto* field = m_window.Control<QLineEdit>(IDC_NAME1);
    if (kept > 0) {
        QCOMPARE(name.size(), kept);
    } else {
        QVERIFY2(name.size() > 10 && name.size() < 30, qPrintable(name));
        QVERIFY(field->fontMetrics().horizontalAdvance(name) < field->width());
    }
    // The cut by width must shorten only the text and leave the field's own limit as it was.
    QCOMPARE(field->maxLength(), 30);
    // The field goes on as ever: Backspace takes the last letter.
    m_window.Key(Qt::Key_Backspace);
    QCOMPARE(m_window.Text(IDC_NAME1), name.chopped(1));
}

namespace {

// One row of the beep table. An empty setUp means that the step is tried on the window as it
// opens; act is always called and needs a function.
struct CBeepCase {
    const char* name;
    // Beeps made here do not count: Beeps() clears the list between setUp and act.
    std::function<void(CWindowFixture&)> setUp;
    std::function<void(CWindowFixture&)> act;
    std::vector<UINT> beeps; // with Sound on
};

// Serves as setUp and as act. The Pause case uses it for both, so its second click pauses the game
// that the first one started.
void Run(CWindowFixture& window)
{
    window.Click(IDC_RUN);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers, CWindowFixture& window)
{
    // Puts the focus in a field that takes text, so the key has to work as a command in spite of
    // it.
    window.Focus(IDC_NAME1);
    window.Key(key, modifiers);
}

// Cancels the dialog the command opens.
void CancelDialog(int button, CWindowFixture& window)
{
    // Tells a cancelled dialog from one that never opened; both would otherwise leave the same
    // window behind.
    bool answered = false;
    CWindowFixture::AnswerModal([&answered](QWidget& modal) {
        answered = true;
        qobject_cast<QDialog*>(&modal)->reject();
    });
    window.Click(button);
    QVERIFY(answered);
}

const std::vector<CBeepCase>& BeepCases()
{
    // Built on the first call and kept. Beeps_data() hands on only the index of a case, and
    // Beeps() looks it up in this same list, so the order stays the same for both.
    static const std::vector<CBeepCase> cases{
        {"Switch (Esc) button", nullptr, [](CWindowFixture& w) { w.Click(IDC_SWITCH_LEFT); }, {MB_ICONINFORMATION}},
        {"Escape", nullptr, [](CWindowFixture& w) { Key(Qt::Key_Escape, Qt::NoModifier, w); }, {MB_ICONINFORMATION}},
        {"Switch (big Plus) button", nullptr, [](CWindowFixture& w) { w.Click(IDC_SWITCH_RIGHT); }, {MB_ICONINFORMATION}},
        {"keypad plus", nullptr, [](CWindowFixture& w) { Key(Qt::Key_Plus, Qt::KeypadModifier, w); }, {MB_ICONINFORMATION}},
        {"clock button 2", nullptr, [](CWindowFixture& w) { w.Click(IDC_CLOCK_BUTTON2); }, {MB_ICONINFORMATION}},
        {"clock button of the current clock", nullptr, [](CWindowFixture& w) { w.Click(IDC_CLOCK_BUTTON1); }, {}},
        {"Next button", Run, [](CWindowFixture& w) { w.Click(IDC_NEXT); }, {MB_ICONINFORMATION}},
        {"space while running", Run, [](CWindowFixture& w) { Key(Qt::Key_Space, Qt::NoModifier, w); }, {MB_ICONINFORMATION}},
        {"space while ready", nullptr, [](CWindowFixture& w) { Key(Qt::Key_Space, Qt::NoModifier, w); }, {MB_OK}},
        {"Run button", nullptr, Run, {MB_OK}},
        {"Pause", Run, Run, {MB_OK}},
        {"Alt+R", nullptr, [](CWindowFixture& w) { Key(Qt::Key_R, Qt::AltModifier, w); }, {MB_OK}},
        {"Reset after a change", Run, [](CWindowFixture& w) { w.Click(IDC_RESET); }, {MB_OK}},
        {"Moretime", nullptr, [](CWindowFixture& w) { CancelDialog(IDC_MORETIME, w); }, {MB_OK}},
        {"Players kept", nullptr, [](CWindowFixture& w) { CancelDialog(IDC_PLAYERS, w); }, {MB_OK}},
        {"Players changed", nullptr,
            [](CWindowFixture& w) {
                // Keeping the number of players gives one beep, changing it gives two, so the
                // second one belongs to the change.
                bool answered = false;
                CWindowFixture::AnswerModal([&answered](QWidget& modal) {
                    // Controls are found by object name, which is "id" followed by the control's
                    // number; the OK button below is found in the same way.
                    auto* three = modal.findChild<QRadioButton*>(QStringLiteral("id%1").arg(IDC_PLAYERS_THREE));
                    QVERIFY(three);
                    three->click();
                    modal.findChild<QPushButton*>(QStringLiteral("id%1").arg(IDOK))->click();
                    answered = true;
                });
                w.Click(IDC_PLAYERS);
                QVERIFY(answered);
                QCOMPARE(w.m_dialog->m_playerCount, 3);
            },
            {MB_OK, MB_OK}},
        {"Bronstein", nullptr, [](CWindowFixture& w) { w.Click(IDC_BRONSTEIN); }, {}},
    };
    return cases;
}

} // namespace

void CMainWindowTest::Beeps_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("sound");
    const std::vector<CBeepCase>& cases = BeepCases();
    for (std::size_t row = 0; row < cases.size(); ++row) {
        // Each case gives two rows, and the expected beeps hold for the first; with Sound off the
        // list has to stay empty.
        QTest::addRow("%s, Sound on", cases[row].name) << int(row) << true;
        QTest::addRow("%s, Sound off", cases[row].name) << int(row) << false;
    }
}

void CMainWindowTest::Beeps()
{
    QFETCH(int, row);
    QFETCH(bool, sound);
    const CBeepCase& beepCase = BeepCases()[std::size_t(row)];
    if (sound)
        m_window.Click(IDC_SOUND);
    if (beepCase.setUp)
        beepCase.setUp(m_window);
    // Must stand between setUp and act: with Sound on, the Run click of a setUp has already left
    // an entry.
    m_window.m_beeps.clear();

    beepCase.act(m_window);

    QCOMPARE(m_window.m_beeps, sound ? beepCase.beeps : std::vector<UINT>{});
}

void CMainWindowTest::WholeGame()
{
    m_window.Focus(IDC_TIME);
    m_window.Key(Qt::Key_Backspace);
    m_window.Key(Qt::Key_1);
    m_window.Click(IDC_RESET);
    QCOMPARE(m_window.Text(IDC_DISPLAY1), "1:00");
    QCOMPARE(m_window.Text(IDC_DISPLAY2), "1:00");

    m_window.Focus(IDC_NAME1);
    m_window.Key(Qt::Key_Escape); // player 1 hands the move to player 2
    QCOMPARE(m_window.Window()->windowTitle(), QStringLiteral("Zanvik - RUNNING"));
    // 100 ticks of 100 ms are 10 s, from 1:00 to 0:50. Player 1's 200 ticks below are 20 s, from
    // 1:00 to 0:40.
    for (int tick = 0; tick < 100; ++tick)
        m_window.Tick(2, 100ms);
    QCOMPARE(m_window.Text(IDC_DISPLAY2), "0:50");
    QCOMPARE(m_window.Text(IDC_STATUS2), "running");
    QCOMPARE(m_window.Text(IDC_STATUS1), "waiting");

    m_window.Key(Qt::Key_Plus, Qt::KeypadModifier);
    for (int tick = 0; tick < 200; ++tick)
        m_window.Tick(1, 100ms);
    QCOMPARE(m_window.Text(IDC_DISPLAY1), "0:40");
    QCOMPARE(m_window.Text(IDC_DISPLAY2), "0:50"); // it stood still meanwhile

    m_window.Key(Qt::Key_Escape);
    // 499 ticks are 49.9 s of the 50 left, so one tenth remains and the next tick drops the flag.
    for (int tick = 0; tick < 499; ++tick)
        m_window.Tick(2, 100ms);
    QCOMPARE(m_window.Text(IDC_DISPLAY2), "0:00.1");

    CWindowFixture::CShownBox shown;
    CWindowFixture::AcceptNextBox(shown);
    m_window.Tick(2, 100ms);
    QCOMPARE(shown.count, 1);
    QCOMPARE(shown.text, QStringLiteral("PLAYER TWO has been flagged!"));
    QCOMPARE(shown.caption, QStringLiteral("Player 2 Time Over"));
    QCOMPARE(shown.icon, QMessageBox::Warning);
    QCOMPARE(m_window.m_dialog->m_mode, ModePaused);
    QCOMPARE(m_window.Text(IDC_STATUS2), "flagged");
    // Player 1 is next in line but does not run yet, as the game is paused until the click on Run.
    QCOMPARE(m_window.Text(IDC_STATUS1), "ready");
    QCOMPARE(m_window.Text(IDC_RUN), "Un&pause");

    m_window.Click(IDC_RUN);
    QCOMPARE(m_window.m_dialog->m_mode, ModeRunning);
    QCOMPARE(m_window.m_dialog->m_current, 1);
    m_window.Tick(1, 100ms);
    // g_clocks counts in tenths of a second: 0:40 was 400, less one tick is 399.
    QCOMPARE(g_clocks[1].time, 399);
    // A tick for the flagged clock must neither take it below zero nor drop the flag a second
    // time.
    m_window.Tick(2, 100ms);
    QCOMPARE(g_clocks[2].time, 0);
}

// Nothing is armed until a clock runs; then its timer wakes it once per change of its
// text and at zero, and nothing is armed again once the flag has fallen.
void CMainWindowTest::ClockRunsOnItsOwnTimerAlone()
{
    // The list holds the numbers of the clocks whose timers are waiting.
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{});
    m_window.Focus(IDC_TIME);
    m_window.Key(Qt::Key_Backspace);
    m_window.Key(Qt::Key_1);
    m_window.Click(IDC_RESET);
    m_window.Click(IDC_RUN);
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{1});

    std::vector<std::chrono::milliseconds> delays;
    QString shown = m_window.Text(IDC_DISPLAY1);
    // The bound of 200 ends the loop should the display never reach 0:00.1. It stops one wake-up
    // short of zero, because the last one opens the flag box and needs an answer ready.
    while (m_window.Text(IDC_DISPLAY1) != "0:00.1" && delays.size() < 200) {
        delays.push_back(m_window.RunArmedTimer());
        QVERIFY(m_window.Text(IDC_DISPLAY1) != shown); // every wake-up shows a new text
        shown = m_window.Text(IDC_DISPLAY1);
    }
    CWindowFixture::CShownBox box;
    CWindowFixture::AcceptNextBox(box);
    delays.push_back(m_window.RunArmedTimer());
    QCOMPARE(box.text, QStringLiteral("PLAYER ONE has been flagged!"));
    QCOMPARE(m_window.Text(IDC_DISPLAY1), "0:00.0");

    // 1:00 to 0:59 after a tenth, then each second to 0:09.9, then each tenth to zero.
    QCOMPARE(delays.size(), std::size_t(150));
    QCOMPARE(delays.front(), 100ms);
    // After the first tenth 59.9 s are left, and 50 whole seconds lead to 9.9 s. From there 99
    // tenths reach zero, which with the first one makes 100 short delays; 50 s and 10 s add up to
    // the minute.
    QCOMPARE(std::count(delays.begin(), delays.end(), 1000ms), 50);
    QCOMPARE(std::count(delays.begin(), delays.end(), 100ms), 100);
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{});

    m_window.Click(IDC_RUN); // clock 2 resumes
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{2});
    m_window.Click(IDC_RUN);
    QCOMPARE(m_window.ArmedTimers(), std::vector<int>{});
}

void CMainWindowTest::WindowMenuEndsWithAbout()
{
    auto* menu = m_window.Window()->findChild<QMenu*>(QStringLiteral("systemMenu"));
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    QVERIFY(actions.size() >= 2);
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    QCOMPARE(actions.last()->text(), QStringLiteral("A&bout..."));
    // The entry carries its command number as data, so it is compared with the constant and not
    // only by its text.
    QCOMPARE(actions.last()->data().toULongLong(), qulonglong(IDM_ABOUTBOX));

    // A right click on the background opens it.
    QWidget* window = m_window.Window();
    const QPoint background(3, 3);
    // Makes sure that the point is bare window; over a control the right click would belong to
    // that control.
    QVERIFY(!window->childAt(background));
    QContextMenuEvent click(QContextMenuEvent::Mouse, background, window->mapToGlobal(background));
    QApplication::sendEvent(window, &click);
    QTRY_VERIFY(menu->isVisible());
    menu->close();

    bool opened = false;
    CWindowFixture::AnswerModal([&opened](QWidget& modal) {
        opened = true;
        qobject_cast<QDialog*>(&modal)->accept();
    });
    actions.last()->trigger();
    QVERIFY(opened);
}

// The lowest four bits of a system command do not count: 31 without them is 16 and opens the box,
// 15 without them is 0 and does not, and 32 stays 32.
void CMainWindowTest::AboutBoxOnlyForItsCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("opens");
    QTest::newRow("16") << 16 << true;
    QTest::newRow("31, low bits ignored") << 31 << true;
    QTest::newRow("32") << 32 << false;
    QTest::newRow("15") << 15 << false;
}

void CMainWindowTest::AboutBoxOnlyForItsCommands()
{
    QFETCH(int, command);
    QFETCH(bool, opens);
    bool opened = false;
    // Looks just once for a modal dialog and leaves opened false if there is none, so the rows
    // that open nothing end normally.
    QTimer::singleShot(0, [&opened] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            modal->accept();
        }
    });
    m_window.m_dialog->SendMessage(WM_SYSCOMMAND, WPARAM(command), 0);
    QTest::qWait(0); // lets the answer run when no box held it
    QCOMPARE(opened, opens);
    QVERIFY(m_window.Window()->isVisible());
}

void CMainWindowTest::ClockRunsBehindTheAboutBox()
{
    m_window.Click(IDC_RUN);
    int timeInside = 0;
    CWindowFixture::AnswerModal([this, &timeInside](QWidget& modal) {
        // Ten ticks of 100 ms are one second: 3000 tenths become 2990, and the display shows 4:59.
        for (int tick = 0; tick < 10; ++tick)
            m_window.Tick(1, 100ms);
        // Read while the box is still open, as the value after closing would not show that the
        // clock ran behind it.
        timeInside = g_clocks[1].time;
        qobject_cast<QDialog*>(&modal)->accept();
    });
    m_window.m_dialog->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    QCOMPARE(timeInside, 2990);
    QCOMPARE(m_window.Text(IDC_DISPLAY1), "4:59");
    QCOMPARE(m_window.m_dialog->m_mode, ModeRunning);
}

void CMainWindowTest::ClocksAndLabelsNameTheirPlayer()
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        QWidget* display = m_window.Control(g_displays[player - 1]);
        QWidget* label = m_window.Control(g_labels[player - 1]);
        // What a screen reader gets to hear: the players in the game with what their
        // clock and status show; the others, hidden, only who they are.
        const QString shown = player <= 2 ? QStringLiteral(", 5:00") : QString();
        const QString status = player == 1 ? QStringLiteral(", ready") : player == 2 ? QStringLiteral(", stopped") : QString();
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(display);
        QVERIFY(reading);
        // Player 1's clock reads "Player 1 clock, 5:00", while hidden player 3 is just "Player 3
        // clock".
        QCOMPARE(reading->text(QAccessible::Name), QStringLiteral("Player %1 clock").arg(player) + shown);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
                 QStringLiteral("Player %1 status").arg(player) + status);
    }
}

// Supplies main() with a QApplication. The class with Q_OBJECT is declared in this source file, so
// the moc output has to be included after it.
QTEST_MAIN(CMainWindowTest)
#include "MainWindowTest.moc"
