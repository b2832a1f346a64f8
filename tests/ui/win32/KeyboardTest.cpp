// The keyboard paths of tests/support/KeyboardPaths.h through the real dialog manager: keys
// typed through the system's input queue into the main window and each dialog.
#include "tests/support/KeyboardPaths.h"
#include "tests/ui/win32/MainRun.h"

#include "res/Templates.h"

#include <gtest/gtest.h>

namespace {

// How to open a window and what to look for in it. For a dialog exactly one of `sysCommand` and
// `button` is set; for the main window both are 0. The template is held by reference and must
// outlive this struct.
struct CWindowOf {
    const CDialogTemplate& dialogTemplate;
    const wchar_t* caption; // empty for the main window
    UINT sysCommand;        // what opens it from the window menu, or 0
    int button;             // else the main window's button that opens it
};

// The captions must match the real ones exactly, because the test finds each dialog by them. The
// Adjust Clocks template is made for two players without overtime, the game the test opens it
// from.
CWindowOf WindowOf(KeyWindow window)
{
    switch (window) {
    case KeyWindow::Moretime: return {MoretimeDialogTemplate(), L"Moretime", 0, IDC_MORETIME};
    case KeyWindow::Players: return {PlayersDialogTemplate(), L"Set Number of Players", 0, IDC_PLAYERS};
    case KeyWindow::TimeControl: return {TimeControlDialogTemplate(), L"Time Control", IDM_TIMECONTROL, 0};
    case KeyWindow::AdjustClocks:
        return {AdjustClocksDialogTemplate(2, OvertimeCount::None), L"Adjust Clocks", IDM_ADJUSTCLOCKS, 0};
    case KeyWindow::About: return {AboutDialogTemplate(), L"About Zanvik", IDM_ABOUTBOX, 0};
    case KeyWindow::GameRecord: return {GameRecordDialogTemplate(), L"Game Record", IDM_GAMERECORD, 0};
    case KeyWindow::Main: break;
    }
    return {MainDialogTemplate(), L"", 0, 0};
}

// Sends one key press as a single SendInput batch, so no other input can come between its events.
// The modifier encloses the key: BackTab becomes Shift down, Tab down, Tab up, Shift up. The keys
// go to whichever window has the keyboard focus.
void Press(const CKeyPress& press)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    WORD vk = 0;
    switch (press.key) {
    case KeyName::Tab:
    case KeyName::BackTab: vk = VK_TAB; break;
    case KeyName::Up: vk = VK_UP; break;
    case KeyName::Down: vk = VK_DOWN; break;
    case KeyName::Left: vk = VK_LEFT; break;
    case KeyName::Right: vk = VK_RIGHT; break;
    case KeyName::Enter: vk = VK_RETURN; break;
    case KeyName::Escape: vk = VK_ESCAPE; break;
    case KeyName::Space: vk = VK_SPACE; break;
    // The virtual key codes of letters are their capitals in ASCII, so the letter must be a
    // capital: a small 'a' is 0x61, the code of VK_NUMPAD1.
    case KeyName::Letter: vk = WORD(press.letter); break;
    }
    const WORD modifier = press.alt ? VK_MENU : press.key == KeyName::BackTab ? VK_SHIFT : 0;
    // The four arrows have consecutive codes, from VK_LEFT to VK_DOWN. Without the extended flag
    // they would stand for the arrows of the numeric keypad.
    const bool extended = vk >= VK_LEFT && vk <= VK_DOWN;
    if (modifier)
        add(modifier, 0);
    add(vk, extended ? KEYEVENTF_EXTENDEDKEY : 0);
    add(vk, KEYEVENTF_KEYUP | (extended ? KEYEVENTF_EXTENDEDKEY : 0));
    if (modifier)
        add(modifier, KEYEVENTF_KEYUP);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

class KeyboardTest : public CMainRunFixture, public testing::WithParamInterface<CKeyPath> {};

// Records the focus and the ticks once when the window is open and again after each key, then
// compares the whole list with the expected one, so a failure shows the full path.
TEST_P(KeyboardTest, FocusAndTicksFollowTheKeys)
{
    const CKeyPath& path = GetParam();
    const CWindowOf of = WindowOf(path.window);
    for (const CKeyPress& press : path.before)
        m_run.Do([press] { Press(press); });
    HWND window = nullptr;
    // The main window is looked at unless a dialog is opened below, which then replaces this
    // handle.
    m_run.Do([this, &window] { window = m_run.Window(); });
    if (path.window != KeyWindow::Main) {
        m_run.Do([this, of] {
            if (of.sysCommand)
                PostMessageW(m_run.Window(), WM_SYSCOMMAND, of.sysCommand, 0);
            else
                m_run.Click(of.button);
        });
        m_run.WaitFor([&window, of] { return (window = CMainRun::FindWindowByCaption(of.caption)) != nullptr; },
            "the dialog");
    }
    std::vector<std::string> seen;
    // Focus is written as 0 when the window is gone or hidden, -1 when it is open but none of its
    // children has the focus, and otherwise as the control's id. With focus 0 no control is asked
    // for its tick, as there may be no window left to ask.
    const auto look = [&seen, &window, of](const std::string& key) {
        int focus = 0;
        if (IsWindow(window) && IsWindowVisible(window)) {
            const HWND focused = GetFocus();
            focus = focused && IsChild(window, focused) ? GetDlgCtrlID(focused) : -1;
        }
        std::vector<int> ticked;
        for (const CControlTemplate& control : of.dialogTemplate.controls) {
            const bool box = control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton;
            if (box && focus != 0 && SendMessageW(ControlOf(window, control.id), BM_GETCHECK, 0, 0) == BST_CHECKED)
                ticked.push_back(control.id);
        }
        seen.push_back(StepText(key, focus, ticked));
    };
    m_run.Do([look] { look("open"); });
    for (const CKeyStep& step : path.steps) {
        // SendInput only queues the keys, so the look is a step of its own: in the same step it
        // would still see the state before the press.
        m_run.Do([press = step.press] { Press(press); });
        m_run.Do([look, press = step.press] { look(KeyText(press)); });
    }
    // A path may end with its dialog still open, which is cancelled here. The main window is left
    // for Run to end.
    m_run.Do([&window, this] {
        if (IsWindow(window) && window != m_run.Window())
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    m_run.Run();
    EXPECT_EQ(seen, ExpectedSteps(path));
}

class DeadLetterTest : public CMainRunFixture, public testing::WithParamInterface<CDeadLetter> {};

// Notes the state and presses the key in one step, then compares in a later one, once the key has
// been through the queue.
TEST_P(DeadLetterTest, DoesNothing)
{
    const CDeadLetter& letter = GetParam();
    for (const CKeyPress& press : letter.before)
        m_run.Do([press] { Press(press); });
    RunMode mode{};
    int current = 0;
    std::string title;
    m_run.Do([&] {
        mode = m_dlg.m_mode;
        current = m_dlg.m_current;
        title = m_dlg.GetWindowText();
        // Drops the beeps of the keys pressed beforehand, so that only one caused by this letter
        // can fail the test.
        m_run.m_beeps.clear();
        Press(letter.press);
    });
    m_run.Do([&] {
        EXPECT_EQ(m_dlg.m_mode, mode);
        EXPECT_EQ(m_dlg.m_current, current);
        EXPECT_EQ(m_dlg.GetWindowText(), title);
        EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE");
        EXPECT_TRUE(m_run.m_beeps.empty());
    });
    m_run.Run();
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore. The cast is needed because isalnum is undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(MainWindow, DeadLetterTest, testing::ValuesIn(DeadLetters()),
    [](const testing::TestParamInfo<CDeadLetter>& param) {
        std::string name;
        for (const char c : std::string(param.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyboardTest, testing::ValuesIn(KeyPaths()),
    [](const testing::TestParamInfo<CKeyPath>& param) {
        std::string name;
        for (const char c : std::string(param.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

} // namespace

namespace {

// A letter typed through the input queue as a keyboard layout gives it: its own character,
// not a key of the US layout.
void TypeCharacter(wchar_t letter)
{
    // With KEYEVENTF_UNICODE the scan code field carries the character itself and the virtual key
    // stays 0. One UTF-16 unit fits in it, so the letter must not need a surrogate pair.
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = WORD(letter);
        input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

using LayoutMnemonicsTest = CMainRunFixture;

// Captions as the Russian and German catalogs underline them: the letter on a button works
// as the dialog manager reads the character.
TEST_F(LayoutMnemonicsTest, LettersBeyondAToZOnAButton)
{
    // The focus is put on a push button, which takes no text, so the dialog manager reads a plain
    // letter as a mnemonic without Alt. The small letter is typed against a capital in the
    // caption, so the match must ignore case beyond ASCII too.
    m_run.Do([this] {
        SetWindowTextW(m_run.Item(IDC_RUN), L"&\u041F\u0443\u0441\u043A"); // &Пуск
        SetWindowTextW(m_run.Item(IDC_SOUND), L"&\u00DCber");               // &Über
        SetFocus(m_run.Item(IDC_RESET));
        TypeCharacter(L'\u043F'); // п
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running after П");
    m_run.Do([this] {
        SetFocus(m_run.Item(IDC_RESET));
        TypeCharacter(L'\u00FC'); // ü
    });
    m_run.WaitFor([this] { return m_run.Checked(IDC_SOUND); }, "Sound ticked by Ü");
    // On a check box the mnemonic does two things: it ticks the box and moves the focus there from
    // Reset.
    m_run.Do([this] { EXPECT_EQ(GetFocus(), m_run.Item(IDC_SOUND)); });
    m_run.Run();
}

} // namespace
