// Wake-ups and CPU of the whole process, counted from outside as /proc shows them: the
// parent drives the window through its standard input and samples between commands, so
// neither the commands nor their answers fall inside a measured stretch.
#include "bench/Children.h"
#include "bench/Modes.h"
#include "bench/Stats.h"
#include "bench/Window.h"

#include "platform/qt/Handles.h"

#include <QScreen>
#include <QSocketNotifier>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

int RunQuiet()
{
    CGuiChild gui(nullptr);
    g_clocks = CClockTable();
    const CSteadyTimeSource steady;
    CObservedDlg dialog(steady);
    dialog.Create();
    // Nine hundred and ninety-nine minutes for the game, typed before the caret's ten
    // seconds: a new text in the focused field would start it blinking again.
    dialog.m_timeEdit.SetWindowText("999");
    QSocketNotifier commands(0, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        std::string command;
        if (!std::getline(std::cin, command) || command == "quit") {
            gui.application.quit();
            return;
        }
        if (command == "game") {
            // The right clock runs.
            dialog.Command(IDC_RESET);
            dialog.Command(IDC_SWITCH_LEFT);
        } else if (command == "ending") {
            // Moretime leaves the running clock ten seconds, and it runs on into the flag.
            const int player = RunningPlayer();
            dialog.m_moretime = MoretimeAnswer{0, 10 - g_clocks[player].time / 10};
            dialog.Command(IDC_MORETIME);
            dialog.Command(IDC_RUN);
        } else if (command == "full") {
            // The whole screen, as F11 gives it under a window manager (this server has none).
            QWidget* window = WidgetOf(dialog.GetSafeHwnd());
            window->setGeometry(window->screen()->geometry());
        }
        const QWidget* window = WidgetOf(dialog.GetSafeHwnd());
        std::printf("caret_stopped %d running %d width %d height %d\n", QApplication::cursorFlashTime() == 0 ? 1 : 0, RunningPlayer(),
            window->width(), window->height());
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    gui.application.exec();
    return 0;
}

namespace {

// Voluntary context switches and nanoseconds on a CPU, summed over the process's threads.
struct CUsage {
    double switches = 0;
    double cpuNs = 0;
};

CUsage UsageOf(pid_t pid)
{
    CUsage usage;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                usage.switches += std::stod(line.substr(line.find(':') + 1));
        }
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns)
            usage.cpuNs += ns;
    }
    return usage;
}

CQuietStretch Measure(pid_t pid, double seconds)
{
    const CUsage before = UsageOf(pid);
    std::this_thread::sleep_for(Seconds(seconds));
    const CUsage after = UsageOf(pid);
    return {(after.switches - before.switches) / seconds, (after.cpuNs - before.cpuNs) / 1e9 / seconds * 100};
}

} // namespace

CQuietFigures MeasureQuiet(const std::map<std::string, std::string>& environment)
{
    CChild child = Spawn({g_self, "quiet"}, environment, true);
    CQuietFigures figures;
    const auto command = [&](const char* text) {
        WriteLine(child, text);
        return ReadValues(child);
    };
    ReadLine(child);
    // The caret of the focused field stops blinking after ten seconds without input, and
    // Qt's pixmap cache lets go of what the first paints left about half a minute later.
    std::this_thread::sleep_for(std::chrono::seconds(45));
    std::map<std::string, double> state = command("state");
    figures.caretStopped = state["caret_stopped"] == 1;
    // The child goes back to sleep after its answer: that is not the window's own.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    figures.ready = Measure(child.pid, 20);

    state = command("game");
    figures.gameRan = state["running"] != 0;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    figures.running = Measure(child.pid, 20);

    state = command("ending");
    figures.endingRan = state["running"] != 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    figures.lastTen = Measure(child.pid, 9);

    // The clock has flagged: the game waits for the other one, and nothing runs.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    state = command("state");
    figures.caretStopped = figures.caretStopped && state["caret_stopped"] == 1;
    figures.flagged = state["running"] == 0;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    figures.afterFlag = Measure(child.pid, 20);

    // The same game on the whole screen.
    state = command("full");
    figures.fullWidth = int(state["width"]);
    figures.fullHeight = int(state["height"]);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    state = command("game");
    figures.fullGameRan = state["running"] != 0;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    figures.fullRunning = Measure(child.pid, 20);
    state = command("ending");
    figures.fullGameRan = figures.fullGameRan && state["running"] != 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    figures.fullLastTen = Measure(child.pid, 9);
    WriteLine(child, "quit");
    figures.exit = Collect(child).at("exit");
    return figures;
}
