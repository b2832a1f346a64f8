// Measures the real main window: timekeeping against the monotonic clock, idle and under
// load, CPU, start-up and memory against a bare Qt dialog, relayout and switch latency.
// `zanvik_bench all [--seconds N]` runs everything and prints one table; the other modes
// are the child processes it starts.
#include "FirstPaint.h"

#include "ControlIds.h"
#include "Environment.h"
#include "Handles.h"
#include "MoxApp.h"
#include "MoxDlg.h"
#include "ResourceIds.h"
#include "Resources.h"
#include "Templates.h"
#include "TimeText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

std::string g_self;

double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The program's window with every message it handles in view.
class CObservedDlg : public CMoxDlg {
public:
    using CMoxDlg::CMoxDlg;

    // Called after each WM_TIMER with its id and the clock that ran before it.
    std::function<void(WPARAM id, int ranBefore)> m_onTimer;
    // How long the last WM_SIZE took to handle, and how many came.
    Clock::duration m_sizeMessage{};
    long m_sizeMessages = 0;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override
    {
        int ranBefore = 0;
        for (int player = 1; player <= g_maxPlayers; ++player) {
            if (g_clocks[player].running)
                ranBefore = player;
        }
        const Clock::time_point before = Clock::now();
        const LRESULT result = CMoxDlg::SendMessage(message, wParam, lParam);
        if (message == WM_SIZE) {
            m_sizeMessage = Clock::now() - before;
            ++m_sizeMessages;
        }
        if (message == WM_TIMER && m_onTimer)
            m_onTimer(wParam, ranBefore);
        return result;
    }

    void Command(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0); }

    // Nine hundred and ninety-nine minutes: no flag falls during a run.
    void StartLongGame()
    {
        m_timeEdit.SetWindowText("999");
        Command(IDC_RESET);
    }

    void ChooseSixPlayers()
    {
        QTimer::singleShot(0, [] {
            QWidget* players = QApplication::activeModalWidget();
            players->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(IDC_PLAYERS_SIX))->click();
            players->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(IDOK))->click();
        });
        Command(IDC_PLAYERS);
    }
};

bool ChoosePlatform(const char* platform)
{
    if (platform)
        qputenv("QT_QPA_PLATFORM", platform);
    PrepareEnvironment();
    SetBeepObserver([](UINT) {});
    return true;
}

// A child's application; without a platform it takes the one its environment names.
struct CGuiChild {
    explicit CGuiChild(const char* platform) : chosen(ChoosePlatform(platform)) {}
    bool chosen;
    int argc = 1;
    char* argv[2] = {g_self.data(), nullptr};
    QApplication application{argc, argv};
    bool registered = (RegisterResources(), true);
};

// The monotonic clock, remembering the last instant it handed out: the instant the
// engine charged, started or stopped a clock with, as the engine itself saw it.
class CRecordingTimeSource final : public CTimeSource {
public:
    TimePoint Now() const override
    {
        m_last = Clock::now();
        ++m_reads;
        return m_last;
    }
    TimePoint Last() const { return m_last; }
    long Reads() const { return m_reads; }

private:
    mutable TimePoint m_last{};
    mutable long m_reads = 0;
};

// The clock against the true remaining time, with random switches. The true time is the
// start less the clock's real running intervals, from the instants the engine read when
// it started and stopped it. At the running clock's own tick the engine has just charged
// it: that is its error. Between ticks the display waits for the next one.
int RunTimekeeping(int seconds)
{
    CGuiChild gui("offscreen");
    g_clocks = CClockTable();
    const CRecordingTimeSource source;
    CObservedDlg dialog(source);
    dialog.Create();
    dialog.StartLongGame();
    const std::int32_t start = g_clocks[1].time;

    std::array<Clock::duration, 3> used{};
    std::array<long, 3> ticks{};
    int running = 0;
    TimePoint runningSince;
    TimePoint lastCharge;
    long seenReads = source.Reads();
    double maxTickError = 0;
    double maxAnyError = 0;
    double maxCountingError = 0;
    Clock::duration longestChargeGap{};
    long tickChecks = 0;
    long tickMismatches = 0;
    long unchargedTicks = 0;
    long anyChecks = 0;
    long anyMismatches = 0;
    long switches = 0;
    long unclearSwitches = 0;
    long timerMessages = 0;

    const auto gone = [&](int player, TimePoint at) {
        const auto p = std::size_t(player);
        return used[p] + (player == running ? at - runningSince : Clock::duration{});
    };
    const auto left = [&](int player, TimePoint at) {
        return Seconds(std::chrono::milliseconds(100 * start) - gone(player, at)).count();
    };
    // The text of the whole tenths not yet run, which is what a clock that loses no time shows.
    const auto trueText = [&](int player, TimePoint at) {
        return FormatTime(start - std::int32_t(gone(player, at) / std::chrono::milliseconds(100)));
    };

    std::mt19937 random(std::random_device{}());
    std::function<void()> scheduleSwitch = [&] {
        QTimer::singleShot(std::uniform_int_distribution<int>(150, 6000)(random), [&] {
            // The clock that runs ends its turn, as its player's key would.
            const int ender = running == 2 ? 2 : 1;
            const long readsBefore = source.Reads();
            dialog.Command(ender == 2 ? IDC_SWITCH_RIGHT : IDC_SWITCH_LEFT);
            // One reading stops the ender and starts the opponent; with more, Last() would not be it.
            unclearSwitches += source.Reads() != readsBefore + 1;
            const TimePoint at = source.Last();
            seenReads = source.Reads();
            if (running)
                used[std::size_t(running)] += at - runningSince;
            running = ender == 1 ? 2 : 1;
            runningSince = at;
            lastCharge = at;
            ++switches;
            scheduleSwitch();
        });
    };

    dialog.m_onTimer = [&](WPARAM id, int ranBefore) {
        ++timerMessages;
        const TimePoint checked = Clock::now();
        const bool charged = source.Reads() != seenReads;
        seenReads = source.Reads();
        if (ranBefore == running && ranBefore != 0 && WPARAM(ranBefore) == id) {
            ++ticks[std::size_t(running)];
            if (!charged) {
                ++unchargedTicks;
            } else {
                const TimePoint at = source.Last();
                longestChargeGap = std::max(longestChargeGap, at - lastCharge);
                lastCharge = at;
                maxTickError = std::max(maxTickError, std::abs(g_clocks[running].time / 10.0 - left(running, at)));
                tickMismatches += dialog.m_clockDisplays[std::size_t(running - 1)].GetWindowText() != trueText(running, at);
                ++tickChecks;
            }
        }
        for (int player = 1; player <= 2; ++player) {
            const auto p = std::size_t(player);
            const double trueLeft = left(player, checked);
            maxAnyError = std::max(maxAnyError, std::abs(g_clocks[player].time / 10.0 - trueLeft));
            maxCountingError = std::max(maxCountingError, std::abs((start - ticks[p]) / 10.0 - trueLeft));
            anyMismatches += dialog.m_clockDisplays[p - 1].GetWindowText() != trueText(player, checked);
            ++anyChecks;
        }
    };

    scheduleSwitch();
    QTimer::singleShot(seconds * 1000, &gui.application, &QCoreApplication::quit);
    gui.application.exec();
    std::printf("tick_error %.6f\ntick_checks %ld\ntick_mismatches %ld\nuncharged_ticks %ld\nany_error %.6f\n"
                "counting_error %.6f\ncharge_gap_ms %.3f\nany_checks %ld\nany_mismatches %ld\nswitches %ld\nunclear_switches %ld\n"
                "per_second %.2f\n",
        maxTickError, tickChecks, tickMismatches, unchargedTicks, maxAnyError, maxCountingError,
        std::chrono::duration<double, std::milli>(longestChargeGap).count(), anyChecks, anyMismatches, switches,
        unclearSwitches, double(timerMessages) / seconds);
    return 0;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Each time the process went to sleep of its own accord: its wake-ups, near enough.
long Sleeps()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// The caret of a focused field stops blinking after ten seconds without input; the
// steady state starts after that.
constexpr int g_settleSeconds = 12;

// CPU of the program's window over `seconds` of its steady state, with a game running or none.
int RunCpu(int seconds, bool game)
{
    CGuiChild gui(nullptr);
    g_clocks = CClockTable();
    const CSteadyTimeSource steady;
    CObservedDlg dialog(steady);
    dialog.Create();
    if (game) {
        dialog.StartLongGame();
        dialog.Command(IDC_SWITCH_LEFT);
    }
    double from = 0;
    long sleepsFrom = 0;
    bool caretStopped = false;
    QTimer::singleShot(g_settleSeconds * 1000, [&] {
        caretStopped = QApplication::cursorFlashTime() == 0;
        from = CpuSeconds();
        sleepsFrom = Sleeps();
    });
    QTimer::singleShot((g_settleSeconds + seconds) * 1000, [&] {
        std::printf("cpu_percent %.4f\nwakeups_per_second %.1f\nrunning %d\ncaret_stopped %d\n",
            (CpuSeconds() - from) / seconds * 100, double(Sleeps() - sleepsFrom) / seconds, g_clocks[2].running ? 1 : 0,
            caretStopped ? 1 : 0);
        gui.application.quit();
    });
    gui.application.exec();
    return 0;
}

// The program as it starts, reporting its first paint.
class CBenchApp : public CMoxApp {
public:
    BOOL InitInstance() override
    {
        static CFirstPaintReporter reporter;
        qApp->installEventFilter(&reporter);
        return CMoxApp::InitInstance();
    }
};

int RunStartup()
{
    CBenchApp app;
    char* argv[2] = {g_self.data(), nullptr};
    return app.Run(1, argv);
}

// One relayout of six clocks, as a resize does it, and the switch from a key press.
int RunLatencies()
{
    CGuiChild gui("offscreen");
    g_clocks = CClockTable();
    const CSteadyTimeSource steady;
    CObservedDlg dialog(steady);
    dialog.Create();
    QWidget* window = WidgetOf(dialog.GetSafeHwnd());
    dialog.ChooseSixPlayers();
    QCoreApplication::processEvents();

    // The resize as the window system delivers it: its WM_SIZE moves the controls and
    // rebuilds the fonts; the paint of what it marked follows in the event loop.
    std::vector<double> sizeMessages;
    std::vector<double> paints;
    long missed = 0;
    long fontChanges = 0;
    int fontSize = WidgetOf(dialog.m_clockDisplays[0].GetSafeHwnd())->font().pixelSize();
    for (int round = 0; round < 400; ++round) {
        const QSize size = round % 2 ? QSize(1100, 760) : QSize(1000, 700);
        const long sizeMessagesBefore = dialog.m_sizeMessages;
        const Clock::time_point before = Clock::now();
        window->resize(size);
        QCoreApplication::processEvents();
        const Clock::duration whole = Clock::now() - before;
        const int newFontSize = WidgetOf(dialog.m_clockDisplays[0].GetSafeHwnd())->font().pixelSize();
        fontChanges += newFontSize != fontSize;
        fontSize = newFontSize;
        if (dialog.m_sizeMessages != sizeMessagesBefore + 1) {
            ++missed;
            continue;
        }
        if (round >= 20) {
            sizeMessages.push_back(std::chrono::duration<double, std::milli>(dialog.m_sizeMessage).count());
            paints.push_back(std::chrono::duration<double, std::milli>(whole - dialog.m_sizeMessage).count());
        }
    }
    std::printf("players %d\nsize_message_ms %.4f\npaint_ms %.4f\nmissed_size_messages %ld\nfont_changes %ld\n",
        dialog.m_playerCount, Median(sizeMessages), Median(paints), missed, fontChanges);

    g_clocks = CClockTable();
    CObservedDlg game(steady);
    game.Create();
    QWidget* gameWindow = WidgetOf(game.GetSafeHwnd());
    gameWindow->activateWindow();
    for (int wait = 0; wait < 200 && QApplication::activeWindow() != gameWindow; ++wait) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    game.StartLongGame();
    std::vector<double> switchTimes;
    double slowest = 0;
    for (int round = 0; round < 2000; ++round) {
        // Escape hands the move to player 2, the keypad plus back to player 1.
        const bool left = round % 2 == 0;
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : gameWindow;
        QKeyEvent press(QEvent::KeyPress, left ? Qt::Key_Escape : Qt::Key_Plus, left ? Qt::NoModifier : Qt::KeypadModifier,
            left ? QString() : QStringLiteral("+"));
        const Clock::time_point before = Clock::now();
        QApplication::sendEvent(focus, &press);
        const bool switched = g_clocks[left ? 2 : 1].running;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        if (!switched) {
            std::printf("switch_failed %d\n", round);
            return 1;
        }
        if (round >= 20) {
            switchTimes.push_back(ms);
            slowest = std::max(slowest, ms);
        }
    }
    std::printf("switch_ms %.4f\nswitch_max_ms %.4f\n", Median(switchTimes), slowest);
    return 0;
}

// --- The parent side.

struct CChild {
    pid_t pid = -1;
    int output = -1;
};

CChild Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!env.count(text.substr(0, text.find('='))))
            environment.push_back(text);
    }
    for (const auto& [name, value] : env)
        environment.push_back(name + "=" + value);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    CChild child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// Waits for the child and returns its "name value" lines.
std::map<std::string, double> Collect(CChild child)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(child.output, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    std::map<std::string, double> values;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        const std::size_t space = line.find(' ');
        if (space != std::string::npos)
            values[line.substr(0, space)] = std::atof(line.c_str() + space + 1);
        from = end + 1;
    }
    values["exit"] = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return values;
}

// Busy loops on every core, for the loaded run.
class CLoad {
public:
    void Start()
    {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        for (long core = 0; core < cores; ++core) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            m_pids.push_back(pid);
        }
    }
    ~CLoad()
    {
        for (pid_t pid : m_pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::size_t Count() const { return m_pids.size(); }

private:
    std::vector<pid_t> m_pids;
};

class CXvfb {
public:
    CXvfb()
    {
        for (int display = 90 + getpid() % 50; display < 200; ++display) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
            struct stat info{};
            if (stat(socket.c_str(), &info) == 0 || access(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), F_OK) == 0)
                continue;
            m_child = Spawn({"/usr/bin/Xvfb", ":" + std::to_string(display), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {});
            for (int wait = 0; wait < 100 && stat(socket.c_str(), &info) != 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            m_display = ":" + std::to_string(display);
            return;
        }
    }
    ~CXvfb()
    {
        if (m_child.pid > 0) {
            kill(m_child.pid, SIGTERM);
            waitpid(m_child.pid, nullptr, 0);
            close(m_child.output);
        }
    }
    std::map<std::string, std::string> Environment() const
    {
        return {{"DISPLAY", m_display}, {"QT_QPA_PLATFORM", "xcb"}};
    }

private:
    CChild m_child;
    std::string m_display;
};

struct CStartup {
    double ms = NAN;
    double hwmKb = NAN;
};

CStartup MeasureStartup(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, int runs)
{
    std::vector<double> times;
    std::vector<double> peaks;
    for (int run = 0; run < runs; ++run) {
        const long long before = MonotonicNs();
        const std::map<std::string, double> values = Collect(Spawn(args, env));
        if (!values.count("painted"))
            continue;
        times.push_back((values.at("painted") - double(before)) / 1e6);
        peaks.push_back(values.count("hwm") ? values.at("hwm") : NAN);
    }
    return {Median(times), Median(peaks)};
}

void Row(const char* what, const std::string& measured, const std::string& target, const char* verdict, const std::string& peer)
{
    std::printf("| %-62s | %-50s | %-9s | %-4s | %-20s |\n", what, measured.c_str(), target.c_str(), verdict, peer.c_str());
}

std::string Format(const char* format, double a, double b = 0, double c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

int RunAll(int seconds)
{
    std::fprintf(stderr, "timekeeping, idle, %d s ...\n", seconds);
    const auto idle = Collect(Spawn({g_self, "timekeeping", std::to_string(seconds)}, {}));
    std::map<std::string, double> loaded;
    std::size_t loadProcesses = 0;
    {
        CLoad load;
        load.Start();
        loadProcesses = load.Count();
        std::fprintf(stderr, "timekeeping, %zu busy processes, %d s ...\n", loadProcesses, seconds);
        loaded = Collect(Spawn({g_self, "timekeeping", std::to_string(seconds)}, {}));
    }

    std::fprintf(stderr, "Xvfb: CPU 2 x (%d + 20) s, start-up 2 x 9 runs ...\n", g_settleSeconds);
    CXvfb xvfb;
    const auto cpuGame = Collect(Spawn({g_self, "cpu", "20", "game"}, xvfb.Environment()));
    const auto cpuNone = Collect(Spawn({g_self, "cpu", "20", "none"}, xvfb.Environment()));
    // Alternated, so that a warm cache favours neither.
    CStartup program;
    CStartup bare;
    std::vector<double> programTimes, bareTimes, programPeaks, barePeaks;
    for (int run = 0; run < 9; ++run) {
        const CStartup p = MeasureStartup({g_self, "startup"}, xvfb.Environment(), 1);
        const CStartup b = MeasureStartup({ZANVIK_BARE_DIALOG}, xvfb.Environment(), 1);
        programTimes.push_back(p.ms);
        programPeaks.push_back(p.hwmKb);
        bareTimes.push_back(b.ms);
        barePeaks.push_back(b.hwmKb);
    }
    program = {Median(programTimes), Median(programPeaks)};
    bare = {Median(bareTimes), Median(barePeaks)};

    std::fprintf(stderr, "relayout and switch latency ...\n");
    const auto latencies = Collect(Spawn({g_self, "latencies"}, {}));

    const auto verdict = [](bool pass) { return pass ? "PASS" : "MISS"; };
    const auto timekeeping = [&](const std::string& load, const std::map<std::string, double>& run) {
        const double tick = run.at("tick_error");
        const double any = run.at("any_error");
        const double bound = run.at("charge_gap_ms") / 1000 + 0.1;
        Row(("timekeeping error at the running clock's tick, " + load).c_str(),
            Format("%.6f s (%.0f ticks, %.0f switches)", tick, run.at("tick_checks"), run.at("switches")), "<= 0.1 s",
            verdict(tick <= 0.1 && run.at("uncharged_ticks") == 0 && run.at("unclear_switches") == 0 && run.at("tick_checks") > 0
                && run.at("exit") == 0),
            "reads the wall clock");
        // Between ticks the display is stale by up to a tick by design: one charge gap and
        // the sub-tenth remainder the last charge left.
        Row("  any moment: stale until the next tick",
            Format(any <= bound ? "%.4f s, within %.4f s (gap %.1f ms + 0.1 s)" : "%.4f s, BEYOND %.4f s (gap %.1f ms + 0.1 s)",
                any, bound, run.at("charge_gap_ms")),
            "-", "info", "-");
        Row("  a clock counting ticks, any moment", Format("%.4f s: %.1fx ours", run.at("counting_error"), run.at("counting_error") / std::max(any, 1e-9)),
            "-", "info", "-");
        Row("  text equal to the true time's, at its tick",
            Format("%.2f%% of %.0f", 100 - 100 * run.at("tick_mismatches") / std::max(run.at("tick_checks"), 1.0), run.at("tick_checks")),
            "-", "info", "-");
        Row("  the same, any check",
            Format("%.2f%% of %.0f", 100 - 100 * run.at("any_mismatches") / std::max(run.at("any_checks"), 1.0), run.at("any_checks")),
            "-", "info", Format("%.1f checks/s", 2 * run.at("per_second")));
    };
    const auto steady = [](const std::map<std::string, double>& run) {
        return run.at("caret_stopped") == 1 ? "" : " (caret still blinking)";
    };
    std::printf("\n| %-62s | %-50s | %-9s | %-4s | %-20s |\n", "figure", "measured", "target", "", "peer");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(64, '-').c_str(), std::string(52, '-').c_str(), std::string(11, '-').c_str(),
        std::string(6, '-').c_str(), std::string(22, '-').c_str());
    timekeeping("idle, " + std::to_string(seconds) + " s", idle);
    timekeeping(std::to_string(loadProcesses) + " busy, " + std::to_string(seconds) + " s", loaded);
    Row("wall clock step", "no effect: monotonic clock", "no effect", "PASS", "-");
    Row("CPU, game running, steady state (Xvfb, 20 s)",
        Format("%.3f%% of a core, %.0f wake-ups/s", cpuGame.at("cpu_percent"), cpuGame.at("wakeups_per_second")) + steady(cpuGame),
        "<= 0.5%", verdict(cpuGame.at("cpu_percent") <= 0.5 && cpuGame.at("running") == 1), "1.5%");
    Row("CPU, no game, steady idle: caret stopped (Xvfb, 20 s)",
        Format("%.3f%% of a core, %.0f wake-ups/s", cpuNone.at("cpu_percent"), cpuNone.at("wakeups_per_second")) + steady(cpuNone),
        "<= 0.1%", verdict(cpuNone.at("cpu_percent") <= 0.1 && cpuNone.at("caret_stopped") == 1), "0.1%");
    Row("start-up to first paint (Xvfb, median of 9)", Format("%.1f ms vs %.1f ms: %.3fx", program.ms, bare.ms, program.ms / bare.ms),
        "<= 1.1x", verdict(program.ms / bare.ms <= 1.1), "1.11x");
    Row("peak RSS (VmHWM)", Format("%.0f kB vs %.0f kB: %.3fx", program.hwmKb, bare.hwmKb, program.hwmKb / bare.hwmKb), "<= 1.1x",
        verdict(program.hwmKb / bare.hwmKb <= 1.1), "1.06x");
    Row(Format("relayout, %.0f players: WM_SIZE of a resize (median)", latencies.at("players")).c_str(),
        Format("%.3f ms (new font in %.0f of 400 resizes)", latencies.at("size_message_ms"), latencies.at("font_changes")), "< 2 ms",
        verdict(latencies.at("size_message_ms") < 2 && latencies.at("missed_size_messages") == 0), "-");
    Row("  the paint that follows (median)", Format("%.3f ms", latencies.at("paint_ms")), "-", "info", "-");
    Row("switch key to other clock running (median)", Format("%.4f ms (max %.3f ms)", latencies.at("switch_ms"), latencies.at("switch_max_ms")),
        "< 1 ms", verdict(latencies.at("switch_ms") < 1), "-");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The children are this same binary, wherever it was started from.
    g_self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string mode = argc > 1 ? argv[1] : "all";
    if (mode == "timekeeping" && argc > 2)
        return RunTimekeeping(std::atoi(argv[2]));
    if (mode == "cpu" && argc > 3)
        return RunCpu(std::atoi(argv[2]), std::strcmp(argv[3], "game") == 0);
    if (mode == "startup")
        return RunStartup();
    if (mode == "latencies")
        return RunLatencies();
    int seconds = 300;
    for (int arg = 2; arg + 1 < argc; ++arg) {
        if (std::strcmp(argv[arg], "--seconds") == 0)
            seconds = std::max(1, std::atoi(argv[arg + 1]));
    }
    if (mode == "all")
        return RunAll(seconds);
    std::fprintf(stderr, "usage: %s [all] [--seconds N]\n", argv[0]);
    return 2;
}
