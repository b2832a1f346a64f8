#include "tests/ui/win32/MainRun.h"

#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "ui/Readings.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

using namespace std::chrono_literals;

// What a screen reader is told of the main window and of every dialog, read back as it
// reads it: through the system's accessibility (oleacc), control by control, in the
// order of the window's children. Each control reads as one line: its id, its role, its
// name and the states a reader announces.

namespace {

struct CReadout {
    bool found = false;
    std::string name;
    std::string value;
    long role = 0;
    long state = 0;
};

// The text of a BSTR, with anything beyond ASCII written as \uXXXX.
std::string Narrow(const wchar_t* text)
{
    std::string narrow;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c >= 0x20 && *c < 0x7F) {
            narrow += char(*c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(*c));
            narrow += escaped;
        }
    }
    return narrow;
}

CReadout ReadOut(HWND control)
{
    CReadout readout;
    IAccessible* readable = nullptr;
    if (AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&readable)) != S_OK
        || !readable)
        return readout;
    readout.found = true;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (readable->get_accName(self, &name) == S_OK && name)
        readout.name = Narrow(name);
    SysFreeString(name);
    BSTR value = nullptr;
    if (readable->get_accValue(self, &value) == S_OK && value)
        readout.value = Narrow(value);
    SysFreeString(value);
    VARIANT role{};
    if (readable->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
        readout.role = role.lVal;
    VARIANT state{};
    if (readable->get_accState(self, &state) == S_OK && state.vt == VT_I4)
        readout.state = state.lVal;
    readable->Release();
    return readout;
}

// What a reader says of a control besides its name.
std::string Description(HWND control)
{
    IAccessible* readable = nullptr;
    if (AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&readable)) != S_OK
        || !readable)
        return {};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    std::string description;
    if (readable->get_accDescription(self, &text) == S_OK && text)
        description = Narrow(text);
    SysFreeString(text);
    readable->Release();
    return description;
}

std::string RoleWord(long role)
{
    switch (role) {
    case ROLE_SYSTEM_TEXT: return "text";
    case ROLE_SYSTEM_STATICTEXT: return "static";
    case ROLE_SYSTEM_PUSHBUTTON: return "button";
    case ROLE_SYSTEM_CHECKBUTTON: return "checkbox";
    case ROLE_SYSTEM_RADIOBUTTON: return "radio";
    case ROLE_SYSTEM_COMBOBOX: return "combobox";
    case ROLE_SYSTEM_GROUPING: return "group";
    case ROLE_SYSTEM_GRAPHIC: return "graphic";
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_LIST: return "list";
    default: return "role" + std::to_string(role);
    }
}

// One control as a screen reader has it: "1016 static 'Player 1 clock, 5:00'", then
// "checked" for a ticked box or radio button and "unavailable" for a disabled control;
// Value() after it, the contents of a field or the choice of a list.
std::string Line(int id, const std::string& role, const std::string& name, bool checked = false, bool unavailable = false)
{
    return std::to_string(id) + " " + role + " '" + name + "'" + (checked ? " checked" : "") +
        (unavailable ? " unavailable" : "");
}

std::string Value(const std::string& value)
{
    return value.empty() ? std::string() : " = '" + value + "'";
}

std::string Line(HWND control)
{
    const CReadout readout = ReadOut(control);
    if (!readout.found)
        return std::to_string(GetDlgCtrlID(control)) + " (no accessible object)";
    return Line(GetDlgCtrlID(control), RoleWord(readout.role), readout.name, readout.state & STATE_SYSTEM_CHECKED,
        readout.state & STATE_SYSTEM_UNAVAILABLE) + Value(readout.value);
}

// The windows among the children oleacc gives the window's object, in its order.
std::vector<HWND> AccessibleChildWindows(HWND window)
{
    std::vector<HWND> windows;
    IAccessible* readable = nullptr;
    if (AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&readable)) != S_OK
        || !readable)
        return windows;
    long count = 0;
    readable->get_accChildCount(&count);
    std::vector<VARIANT> children(std::size_t(std::max(count, 0L)));
    long got = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(readable, 0, count, children.data(), &got))) {
        for (long index = 0; index < got; ++index) {
            VARIANT& child = children[std::size_t(index)];
            HWND found = nullptr;
            IAccessible* object = nullptr;
            if (child.vt == VT_DISPATCH && child.pdispVal
                && SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
                WindowFromAccessibleObject(object, &found);
                object->Release();
            }
            if (found)
                windows.push_back(found);
            VariantClear(&child);
        }
    }
    readable->Release();
    return windows;
}

// Every control of a window as a reader walks its tree down from the window through
// oleacc: each group's controls under it, two spaces further in; hidden ones (the players
// beyond the count, a note not in use) are left out, as a reader leaves them.
void ReadTree(HWND window, const std::string& indent, std::vector<std::string>& lines)
{
    for (const HWND child : AccessibleChildWindows(window)) {
        if (!IsWindowVisible(child))
            continue;
        const CReadout readout = ReadOut(child);
        lines.push_back(indent + Line(child));
        if (readout.role == ROLE_SYSTEM_GROUPING)
            ReadTree(child, indent + "  ", lines);
    }
}

std::vector<std::string> ReadWindow(HWND window)
{
    std::vector<std::string> lines;
    ReadTree(window, "", lines);
    return lines;
}

std::string Inside(const std::string& line)
{
    return "  " + line;
}

// The lines of the given ids, in the window's order.
std::vector<std::string> ReadControls(HWND window, const std::vector<int>& ids)
{
    std::vector<std::string> lines;
    for (int id : ids)
        lines.push_back(Line(ControlOf(window, id)));
    return lines;
}

// The controls whose names readers were told had changed, one entry a change.
std::vector<HWND> g_renamed;

void CALLBACK OnNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        g_renamed.push_back(window);
}

long CountOf(const std::vector<HWND>& windows, HWND window)
{
    return long(std::count(windows.begin(), windows.end(), window));
}

void Print(const std::string& title, const std::vector<std::string>& lines)
{
    std::cout << title << ":\n";
    for (const std::string& line : lines)
        std::cout << "  " << line << "\n";
}

// The readings of a dialog opened from the main window; `open` opens it, `check` reads it.
class AccessibilityTest : public CMainRunFixture {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }

    void OpenAndRead(const std::function<void()>& open, const std::wstring& caption,
        const std::function<void(HWND)>& check)
    {
        m_run.Do(open);
        HWND dialog = nullptr;
        m_run.WaitFor([&dialog, caption] { return (dialog = CMainRun::FindWindowByCaption(caption)) != nullptr; },
            "the dialog");
        m_run.Do([&dialog, &check] {
            check(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
        EXPECT_EQ(m_run.Run(), IDCANCEL);
    }
};

TEST_F(AccessibilityTest, MainWindowReadsEveryFieldByItsLabel)
{
    // The readings of the clocks and status words are given once the start-up is over.
    m_run.WaitFor([this] { return ReadOut(m_run.Item(IDC_STATUS1)).name == "Player 1 status, ready"; }, "the readings");
    m_run.Do([this] {
        const std::vector<std::string> lines = ReadWindow(m_run.Window());
        Print("main window", lines);
        const std::vector<std::string> expected{
            Line(IDC_CLOCK_BUTTON1, "button", "Player 1: select clock"),
            Line(IDC_NAME1, "text", "Player 1 name") + Value("PLAYER ONE"),
            Line(IDC_CLOCK_BUTTON2, "button", "Player 2: select clock"),
            Line(IDC_NAME2, "text", "Player 2 name") + Value("PLAYER TWO"),
            Line(IDC_TIME, "text", "Time (minutes)") + Value("5"),
            Line(IDC_INC, "text", "Increment (seconds)") + Value("0"),
            Line(IDC_BRONSTEIN, "checkbox", "Bronstein"),
            Line(IDC_RUN, "button", "Run"),
            Line(IDC_NEXT, "button", "Next", false, true),
            Line(IDC_RESET, "button", "Reset"),
            Line(IDC_MORETIME, "button", "Moretime"),
            Line(IDC_PLAYERS, "button", "Players"),
            Line(IDC_SOUND, "checkbox", "Sound"),
            Line(IDC_DISPLAY1, "static", "Player 1 clock, 5:00"),
            Line(IDC_DISPLAY2, "static", "Player 2 clock, 5:00"),
            Line(IDC_SWITCH_LEFT, "button", "Switch (Esc)"),
            Line(IDC_SWITCH_RIGHT, "button", "Switch (big Plus)"),
            Line(IDC_TIME_LABEL, "static", "Time"),
            Line(IDC_INC_LABEL, "static", "Inc"),
            Line(IDC_MINUTES_UNIT, "static", "min"),
            Line(IDC_SECONDS_UNIT, "static", "s"),
            Line(IDC_STATUS2, "static", "Player 2 status, stopped"),
            Line(IDC_STATUS1, "static", "Player 1 status, ready"),
        };
        EXPECT_EQ(lines, expected);
        // The players beyond the count are named too, for when they show.
        EXPECT_EQ(ReadOut(m_run.Item(IDC_NAME6)).name, "Player 6 name");
        EXPECT_EQ(ReadOut(m_run.Item(IDC_DISPLAY6)).name, "Player 6 clock");
        // A box ticked reads as checked.
        m_run.Click(IDC_SOUND);
    });
    m_run.WaitFor([this] { return m_run.Checked(IDC_SOUND); }, "Sound ticked");
    m_run.Do([this] { EXPECT_EQ(Line(m_run.Item(IDC_SOUND)), Line(IDC_SOUND, "checkbox", "Sound", true)); });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// What the window tells readers of the game: each notice as the live region it raises
// the change of, read back as a reader reads the object of the event.
std::vector<std::string> g_told;

void CALLBACK OnLiveRegionChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        g_told.push_back(Line(window));
}

// A reader said to run, for as long as it lives, as SPI_SETSCREENREADER says it.
class CReaderRuns {
public:
    CReaderRuns() { SystemParametersInfoW(SPI_SETSCREENREADER, TRUE, nullptr, 0); }
    ~CReaderRuns() { SystemParametersInfoW(SPI_SETSCREENREADER, FALSE, nullptr, 0); }
    CReaderRuns(const CReaderRuns&) = delete;
    CReaderRuns& operator=(const CReaderRuns&) = delete;
};

// With a reader running, where the system has no UI Automation notifications (Wine 8), the
// live region alone tells the game.
TEST_F(AccessibilityTest, GameIsToldAsALiveRegion)
{
    constexpr DWORD liveRegionChanged = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED
    constexpr int announcer = 0xFFFE;
    const CReaderRuns reader;
    g_told.clear();
    const HWINEVENTHOOK hook = SetWinEventHook(liveRegionChanged, liveRegionChanged, nullptr, OnLiveRegionChange,
        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    m_run.Do([] { CMainRun::Key(VK_SPACE); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([] { CMainRun::Key(VK_SPACE); });
    m_run.WaitFor([this] { return m_dlg.m_current == 2; }, "the pass");
    m_run.Do([] { CMainRun::Key(VK_F9); });
    m_run.WaitFor([] { return g_told.size() >= 3; }, "the notices");
    m_run.Do([this] {
        EXPECT_EQ(g_told, (std::vector<std::string>{
                              Line(announcer, "static", "Running. PLAYER ONE to move"),
                              Line(announcer, "static", "PLAYER TWO to move"),
                              Line(announcer, "static", "PLAYER TWO: 5:00 left. PLAYER ONE: 5:00 left"),
                          }));
        // No focus moved for them, and the static takes no room.
        EXPECT_NE(GetFocus(), GetDlgItem(m_run.Window(), announcer));
        RECT area{};
        GetClientRect(GetDlgItem(m_run.Window(), announcer), &area);
        EXPECT_EQ(area.right - area.left, 0);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
    UnhookWinEvent(hook);
}

// The lines the stand-in UIAutomationCore (tests/win32/FakeUiAutomation.cpp) wrote.
std::vector<std::string> NotificationsRaised(const char* log)
{
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::wstring ModulePath(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

using UiaNotificationTest = CMainRunFixture;

// Where UIAutomationCore has notifications (Windows 10 1709 and later), each notice of the
// game is raised as one too, once a reader runs; before that the library is not loaded.
// Run by ui_win32_uia_notification_tests, with a stand-in for the library in the system
// folder that writes down what it is given.
TEST_F(UiaNotificationTest, GameIsToldOnceAReaderRuns)
{
    const char* log = std::getenv("ZANVIK_UIA_LOG");
    if (!log)
        GTEST_SKIP() << "needs the stand-in UIAutomationCore of ui_win32_uia_notification_tests";
    m_run.Do([] { CMainRun::Key(VK_SPACE); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    std::unique_ptr<CReaderRuns> reader;
    m_run.Do([&reader, log] {
        EXPECT_EQ(GetModuleHandleW(L"uiautomationcore.dll"), nullptr) << "loaded with no reader";
        EXPECT_TRUE(NotificationsRaised(log).empty());
        reader = std::make_unique<CReaderRuns>();
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_dlg.m_current == 2; }, "the pass");
    m_run.Do([] { CMainRun::Key(VK_F9); });
    m_run.WaitFor([log] { return NotificationsRaised(log).size() >= 2; }, "the notifications");
    m_run.Do([log] {
        // The announcing static's element; kind Other, the current one read to its end,
        // then the latest.
        EXPECT_EQ(NotificationsRaised(log), (std::vector<std::string>{
                                                "65534\t4\t4\tPLAYER TWO to move\tZanvik.Game",
                                                "65534\t4\t4\tPLAYER TWO: 5:00 left. PLAYER ONE: 5:00 left\tZanvik.Game",
                                            }));
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        EXPECT_EQ(ModulePath(GetModuleHandleW(L"uiautomationcore.dll")), std::wstring(system) + L"\\uiautomationcore.dll");
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A running clock reads its player and the time it shows, renewed as its seconds go
// and told to readers once for each; the status words follow the game.
TEST_F(AccessibilityTest, RunningClockReadsItsTime)
{
    g_renamed.clear();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnNameChange,
        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    m_run.WaitFor([this] { return ReadOut(m_run.Item(IDC_STATUS1)).name == "Player 1 status, ready"; }, "the readings");
    m_run.Do([this] {
        m_run.m_time.Advance(2s); // the start-up's readings are long told
        g_renamed.clear();
        m_run.Click(IDC_RUN);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([this] { m_run.Tick(1, 1s); });
    m_run.WaitFor([this] { return m_run.Text(IDC_DISPLAY1) == "4:59"; }, "a second gone");
    m_run.Do([this] {
        EXPECT_EQ(ReadControls(m_run.Window(), {IDC_DISPLAY1, IDC_STATUS1, IDC_DISPLAY2, IDC_STATUS2}),
            (std::vector<std::string>{
                Line(IDC_DISPLAY1, "static", "Player 1 clock, 4:59"),
                Line(IDC_STATUS1, "static", "Player 1 status, running"),
                Line(IDC_DISPLAY2, "static", "Player 2 clock, 5:00"),
                Line(IDC_STATUS2, "static", "Player 2 status, waiting"),
            }));
        m_run.Tick(1, 500ms);
    });
    // The text shows the next second half a second later; its reading waits for the
    // window's readings timer, a second after the last.
    m_run.Do([this] {
        EXPECT_EQ(m_run.Text(IDC_DISPLAY1), "4:58");
        EXPECT_EQ(ReadOut(m_run.Item(IDC_DISPLAY1)).name, "Player 1 clock, 4:59");
        m_run.m_time.Advance(500ms);
        PostMessageW(m_run.Window(), WM_TIMER, g_readingsTimerId, 0);
    });
    m_run.Do([this] { EXPECT_EQ(ReadOut(m_run.Item(IDC_DISPLAY1)).name, "Player 1 clock, 4:58"); });
    // The events so far have come through the queue by the next step.
    m_run.Do([this] {
        EXPECT_EQ(CountOf(g_renamed, m_run.Item(IDC_DISPLAY1)), 2) << "4:59 and 4:58";
        EXPECT_EQ(CountOf(g_renamed, m_run.Item(IDC_STATUS1)), 1) << "running";
        EXPECT_EQ(CountOf(g_renamed, m_run.Item(IDC_STATUS2)), 1) << "waiting";
        EXPECT_EQ(CountOf(g_renamed, m_run.Item(IDC_DISPLAY2)), 0);
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
    UnhookWinEvent(hook);
}

TEST_F(AccessibilityTest, MoretimeReadsItsFieldsAndList)
{
    OpenAndRead([this] { m_run.Click(IDC_MORETIME); }, L"Moretime", [](HWND dialog) {
        const std::vector<std::string> lines = ReadWindow(dialog);
        Print("Moretime", lines);
        // Each group holds what is drawn inside it; the tree reads in the order of Tab.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             Line(IDC_MORETIME_TO_GROUP, "group", "Moretime to"),
                             Inside(Line(IDC_MORETIME_ALL, "radio", "All", true)),
                             Inside(Line(IDC_MORETIME_PLAYER, "radio", "Player No:")),
                             Inside(Line(IDC_MORETIME_LIST, "combobox", "Player number")),
                             Line(IDC_MORETIME_AMOUNT_GROUP, "group", "Amount"),
                             Inside(Line(IDC_MORETIME_MINUTES, "text", "Minutes to add") + Value("1")),
                             Inside(Line(IDC_MORETIME_SECONDS, "text", "Seconds to add") + Value("0")),
                             Inside(Line(IDC_MORETIME_MINUTES_UNIT, "static", "min")),
                             Inside(Line(IDC_MORETIME_SECONDS_UNIT, "static", "s")),
                             Line(IDOK, "button", "OK"),
                             Line(IDCANCEL, "button", "Cancel"),
                         }));
        // The list reads out the player chosen in it.
        SendMessageW(ControlOf(dialog, IDC_MORETIME_LIST), CB_SETCURSEL, 1, 0);
        EXPECT_EQ(Line(ControlOf(dialog, IDC_MORETIME_LIST)), Line(IDC_MORETIME_LIST, "combobox", "Player number") + Value("2"));
    });
}

TEST_F(AccessibilityTest, PlayersReadsItsChoices)
{
    OpenAndRead([this] { m_run.Click(IDC_PLAYERS); }, L"Set Number of Players", [](HWND dialog) {
        const std::vector<std::string> lines = ReadWindow(dialog);
        Print("Players", lines);
        // The question frames the choices.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             Line(IDC_PLAYERS_QUESTION, "group", "How many clocks?"),
                             Inside(Line(IDC_PLAYERS_ONE, "radio", "1 - One")),
                             Inside(Line(IDC_PLAYERS_TWO, "radio", "2 - Two", true)),
                             Inside(Line(IDC_PLAYERS_THREE, "radio", "3 - Three")),
                             Inside(Line(IDC_PLAYERS_FOUR, "radio", "4 - Four")),
                             Inside(Line(IDC_PLAYERS_FIVE, "radio", "5 - Five")),
                             Inside(Line(IDC_PLAYERS_SIX, "radio", "6 - Six")),
                             Line(IDOK, "button", "OK"),
                             Line(IDCANCEL, "button", "Cancel"),
                         }));
    });
}

// Every line reads as it is written; the icon is a picture without a name.
TEST_F(AccessibilityTest, AboutReadsItsLines)
{
    OpenAndRead([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0); }, L"About Zanvik",
        [](HWND dialog) {
            const std::vector<std::string> lines = ReadWindow(dialog);
            Print("About", lines);
            EXPECT_EQ(lines, (std::vector<std::string>{
                                 Line(IDC_STATIC, "graphic", ""),
                                 Line(IDC_STATIC, "static", "Zanvik, Version " ZANVIK_VERSION_SHORT),
                                 Line(IDC_STATIC, "static",
                                     "Switch clock keys for 2 players are ESCAPE for LEFT player and BIG PLUS for RIGHT "
                                     "player, or just SPACEBAR."),
                                 Line(IDOK, "button", "OK"),
                                 Line(IDC_STATIC, "static", "Zanvik chess clock, made by the Zanvik developers."),
                                 Line(IDC_STATIC, "static",
                                     "Press 1,2,3,4,5,6 to select or start desired clock. Press R to Run, press P to "
                                     "Pause/Unpause, S to turn Sound on and off."),
                                 Line(IDC_STATIC, "static",
                                     "Press SPACEBAR to start, to resume after a pause or to move to the next clock; N "
                                     "moves on while the game runs."),
                                 Line(IDC_STATIC, "static",
                                     "F8 takes back the last switch, F9 has a screen reader say every player's time, "
                                     "F11 switches full screen, and the window menu offers Time control."),
                             }));
        });
}

// The fields by their row and column, the modes as radio buttons (the blitz preset's
// increment chosen), the fields its mode does not use unavailable.
TEST_F(AccessibilityTest, TimeControlReadsItsFieldsByRowAndColumn)
{
    OpenAndRead([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); }, L"Time Control",
        [](HWND dialog) {
            const std::vector<std::string> lines = ReadWindow(dialog);
            Print("Time Control", lines);
            // Each control has the role of its kind, none the bare window's.
            for (const std::string& line : lines)
                EXPECT_EQ(line.find(" client "), std::string::npos) << line;
            EXPECT_EQ(ReadControls(dialog,
                          {IDC_TC_PRESET, ModeRadioId(TimingMode::Increment), ModeRadioId(TimingMode::Bronstein), ModeRadioId(TimingMode::ByoYomi), IDC_TC_PERIODS,
                              IDC_TC_PERIOD_TIME, IDC_TC_CANADIAN_MOVES, IDC_TC_CANADIAN_TIME, IDC_TC_MOVES1,
                              IDC_TC_TIME1, IDC_TC_SECONDS1, IDC_TC_MOVES2, IDC_TC_TIME3, IDC_TC_ODDS,
                              IDC_TC_ODDS1, IDC_TC_ODDS1 + 5, IDC_TC_ODDS_SECONDS1 + 5, IDC_TC_MOVE_NUMBERS, IDC_TC_STAGE1_LABEL, IDC_TC_MODE_GROUP}),
                (std::vector<std::string>{
                    Line(IDC_TC_PRESET, "combobox", "Preset") + Value("Blitz 5+0"),
                    Line(ModeRadioId(TimingMode::Increment), "radio", "Increment (Fischer)", true),
                    Line(ModeRadioId(TimingMode::Bronstein), "radio", "Bronstein delay"),
                    Line(ModeRadioId(TimingMode::ByoYomi), "radio", "Byo-yomi"),
                    Line(IDC_TC_PERIODS, "text", "Byo-yomi periods", false, true) + Value("0"),
                    Line(IDC_TC_PERIOD_TIME, "text", "Byo-yomi time of each period (m:ss)", false, true) + Value("0:00"),
                    Line(IDC_TC_CANADIAN_MOVES, "text", "Canadian moves", false, true) + Value("0"),
                    Line(IDC_TC_CANADIAN_TIME, "text", "Canadian moves in (m:ss)", false, true) + Value("0:00"),
                    Line(IDC_TC_MOVES1, "text", "Stage 1 moves") + Value("0"),
                    Line(IDC_TC_TIME1, "text", "Stage 1 time (h:mm:ss)") + Value("5:00"),
                    Line(IDC_TC_SECONDS1, "text", "Stage 1 increment or delay (seconds)") + Value("0"),
                    Line(IDC_TC_MOVES2, "text", "Stage 2 moves") + Value("0"),
                    Line(IDC_TC_TIME3, "text", "Stage 3 time (h:mm:ss)") + Value("0:00"),
                    Line(IDC_TC_ODDS, "checkbox", "Odds, time:"),
                    Line(IDC_TC_ODDS1, "text", "Odds, player 1 time (h:mm:ss)", false, true) + Value("5:00"),
                    Line(IDC_TC_ODDS1 + 5, "text", "Odds, player 6 time (h:mm:ss)", false, true) + Value("5:00"),
                    Line(IDC_TC_ODDS_SECONDS1 + 5, "text", "Odds, player 6 increment or delay (seconds)", false, true) + Value("0"),
                    Line(IDC_TC_MOVE_NUMBERS, "checkbox", "Show move numbers"),
                    Line(IDC_TC_STAGE1_LABEL, "static", "Stage 1"),
                    Line(IDC_TC_MODE_GROUP, "group", "Mode"),
                }));
            // What stands at the top of the tree: the preset, the four groups, the last box
            // and the buttons, in the order of Tab; the rest is inside the groups.
            std::vector<std::string> top;
            for (const std::string& line : lines) {
                if (line[0] != ' ')
                    top.push_back(line.substr(0, line.find(' ')));
            }
            EXPECT_EQ(top, (std::vector<std::string>{std::to_string(IDC_TC_PRESET_LABEL), std::to_string(IDC_TC_PRESET),
                               std::to_string(IDC_TC_MODE_GROUP), std::to_string(IDC_TC_OVERTIME_GROUP),
                               std::to_string(IDC_TC_STAGES_GROUP), std::to_string(IDC_TC_ODDS_GROUP),
                               std::to_string(IDC_TC_MOVE_NUMBERS), "1", "2"}));
            EXPECT_EQ(lines.size(), ControlsOf(dialog).size()) << "every control shown is in the tree once";
            // Every field and list of the template is named, by the name the template gives it.
            for (const CControlTemplate& control : TimeControlDialogTemplate().controls) {
                if (control.kind == ControlKind::Edit || control.kind == ControlKind::ComboBox) {
                    EXPECT_FALSE(control.name.empty()) << control.id;
                    EXPECT_EQ(ReadOut(ControlOf(dialog, control.id)).name, control.name) << control.id;
                }
            }
        });
}

// The small note a chosen time control puts on a face reads with its player.
TEST_F(AccessibilityTest, TimeControlNoteReadsItsPlayer)
{
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog] { PostMessageW(ControlOf(dialog, IDOK), BM_CLICK, 0, 0); });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.WaitFor([this] { return ReadOut(m_run.Item(IDC_NOTE2)).name == "Player 2 time control, move 1"; },
        "the notes read");
    m_run.Do([this] {
        EXPECT_EQ(Line(m_run.Item(IDC_NOTE1)), Line(IDC_NOTE1, "static", "Player 1 time control, move 1"));
        EXPECT_EQ(m_run.Text(IDC_NOTE1), "move 1");
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// The record's table, chart and summary by their names; the chart says the summary.
TEST_F(AccessibilityTest, GameRecordReadsItsTableChartAndSummary)
{
    m_run.Do([this] { CMainRun::Key(VK_SPACE); });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([this] { m_run.Tick(1, 1500ms); });
    m_run.Do([] { CMainRun::Key(VK_ESCAPE); });
    m_run.WaitFor([this] { return m_dlg.m_current == 2; }, "the move passed");
    OpenAndRead([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_GAMERECORD, 0); }, L"Game Record", [](HWND dialog) {
        const std::vector<std::string> lines = ReadWindow(dialog);
        Print("Game Record", lines);
        EXPECT_EQ(lines, (std::vector<std::string>{
                             Line(IDC_GR_TABLE, "list", "Moves and events"),
                             Line(IDC_GR_CHART, "static", "Time left by move"),
                             Line(IDC_GR_SUMMARY, "list", "Summary"),
                             Line(IDC_GR_COPY, "button", "Copy"),
                             Line(IDCANCEL, "button", "Close"),
                         }));
        EXPECT_EQ(Description(ControlOf(dialog, IDC_GR_CHART)),
            "PLAYER ONE: 1 move, 0:01.5 used, average 0:01.5, longest 0:01.5, 4:58 left. PLAYER TWO: no moves yet, 5:00 left.");
        // A row for the pass and one for the pause the dialog opened in.
        EXPECT_EQ(SendMessageW(ControlOf(dialog, IDC_GR_TABLE), LVM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(SendMessageW(ControlOf(dialog, IDC_GR_SUMMARY), LVM_GETITEMCOUNT, 0, 0), 2);
    });
}

} // namespace

