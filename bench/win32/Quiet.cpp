// The program's window kept quiet or running on command, so that the parent can count the
// process's wake-ups from /proc between commands. A line on standard input is a command; the
// answer is one line of counts of what the thread took from its queue. A thread of ours
// waits on the input, blocked, and hands each line to the window's thread.
#include "bench/win32/Modes.h"
#include "bench/win32/Watch.h"

#include "engine/ControlIds.h"

#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr UINT g_command = WM_APP;

// Lines of standard input, each handed to the driver window as it comes. The C++ streams
// would stretch the start-up of every mode with their locale set-up.
void ReadCommands(HWND driver)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string line;
    char c = 0;
    DWORD got = 0;
    while (ReadFile(input, &c, 1, &got, nullptr) && got == 1) {
        if (c == '\r')
            continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        PostMessageW(driver, g_command, 0, reinterpret_cast<LPARAM>(new std::string(line)));
        line.clear();
    }
    PostMessageW(driver, g_command, 0, reinterpret_cast<LPARAM>(new std::string("quit")));
}

void Answer(const char* what)
{
    const CTaken& taken = CWatch::s_taken;
    std::printf("%s running %d messages %ld clock_timers %ld other_timers %ld system_timers %ld\n", what, RunningPlayer(),
        taken.messages, taken.clockTimers, taken.otherTimers, taken.systemTimers);
    std::fflush(stdout);
}

} // namespace

int RunQuiet()
{
    g_clocks = CClockTable();
    const CSteadyTimeSource steady;
    CWatchedDlg dialog(steady);
    const HWND driver = CreateDriverWindow([&](UINT message, WPARAM, LPARAM line) {
        if (message != g_command)
            return;
        const std::unique_ptr<std::string> command(reinterpret_cast<std::string*>(line));
        if (*command == "game") {
            // Nine hundred and ninety-nine minutes: the right clock runs with hours to go.
            StartGame(dialog, "999");
        } else if (*command == "ending") {
            // A game with no time has ten seconds, all of them shown in tenths; its flag ends it.
            StartGame(dialog, "0");
        } else if (*command == "button") {
            // The focus on a button: no caret blinks anywhere.
            dialog.m_runButton.SetFocus();
        } else if (*command == "quit") {
            PostMessageW(dialog.GetSafeHwnd(), WM_CLOSE, 0, 0);
        }
        Answer(command->c_str());
    });
    CWatch::Start(driver);
    std::thread(ReadCommands, driver).detach();
    PostMessageW(driver, g_command, 0, reinterpret_cast<LPARAM>(new std::string("ready")));
    dialog.DoModal();
    return 0;
}
