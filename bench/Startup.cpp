// Start-up to the first frame at the X server and peak memory, against a bare dialog
// under the same X server, the two started in turn so that a warm cache favours neither.
// Both are measured from outside, the same way, as a player starts them: the program is
// the executable as installed, not this driver. The frame is timed from just before the
// program is started to the first report (DAMAGE extension) of drawing into a window it
// made; its peak memory is read from /proc once it has settled.
#include "bench/Children.h"
#include "bench/Modes.h"
#include "bench/Stats.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <array>
#include <csignal>
#include <ctime>
#include <fstream>
#include <optional>
#include <poll.h>
#include <thread>

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The peak resident memory of a process, in kB.
double PeakKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    }
    return NAN;
}

double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double oneMinute = NAN;
    loadavg >> oneMinute;
    return oneMinute;
}

struct CStart {
    double ms = NAN;
    double mappedMs = NAN; // to the window's map at the X server
    double peakKb = NAN;
};

// The moments, on the monotonic clock, a new window was mapped and first drawn into.
struct CFrame {
    std::optional<long long> mapped;
    std::optional<long long> drawn;
};

// Watches the windows made on the X server: each new top-level window gets a damage
// object as soon as the server tells of it, which is before the program that made it has
// mapped it, had it exposed and painted it.
class CFirstFrames {
public:
    explicit CFirstFrames(const std::string& display) : m_display(XOpenDisplay(display.c_str()))
    {
        int errorBase = 0;
        if (!m_display || !XDamageQueryExtension(m_display, &m_damageEvent, &errorBase))
            return;
        // A window may be gone before its damage is made or destroyed: no matter.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
        m_ready = true;
    }
    ~CFirstFrames()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    CFirstFrames(const CFirstFrames&) = delete;
    CFirstFrames& operator=(const CFirstFrames&) = delete;

    // The first map of a new window and the first drawing into one, waiting at most
    // `limitMs` for the drawing.
    CFrame Next(int limitMs)
    {
        CFrame frame;
        if (!m_ready)
            return frame;
        const long long until = MonotonicNs() + limitMs * 1000000LL;
        while (!frame.drawn && MonotonicNs() < until) {
            pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
            if (!XPending(m_display) && poll(&ready, 1, 10) <= 0)
                continue;
            const long long arrived = MonotonicNs();
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == CreateNotify)
                    XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
                else if (event.type == MapNotify && !frame.mapped)
                    frame.mapped = arrived;
                else if (event.type == m_damageEvent + XDamageNotify && !frame.drawn)
                    frame.drawn = arrived;
            }
            XFlush(m_display);
        }
        return frame;
    }

private:
    Display* m_display;
    int m_damageEvent = 0;
    bool m_ready = false;
};

CStart StartOnce(CFirstFrames& frames, const std::string& program, const std::map<std::string, std::string>& environment)
{
    const long long before = MonotonicNs();
    CChild child = Spawn({program}, environment);
    const CFrame frame = frames.Next(10000);
    CStart start;
    if (frame.drawn) {
        start.ms = double(*frame.drawn - before) / 1e6;
        // What it holds once settled: the first frame's work and what follows it at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        start.peakKb = PeakKb(child.pid);
    }
    if (frame.mapped)
        start.mappedMs = double(*frame.mapped - before) / 1e6;
    kill(child.pid, SIGTERM);
    Collect(child);
    return start;
}

} // namespace

CStartupFigures MeasureStartup(const std::map<std::string, std::string>& given, int runs)
{
    // Where no session bus is set, Qt starts dbus-launch to make one and waits for it:
    // the bare dialog would be timed on that (the program settles for no bus itself).
    // Both start with the bus named absent, as on a desktop both would find it at once.
    std::map<std::string, std::string> environment = given;
    environment.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    CFirstFrames frames(environment.at("DISPLAY"));
    // Each program's figures: frames, maps, peaks.
    std::array<std::array<std::vector<double>, 3>, 2> figures;
    const auto keep = [](std::vector<double>& values, double value) {
        if (!std::isnan(value))
            values.push_back(value);
    };
    CStartupFigures result;
    result.loadBefore = LoadAverage();
    for (int run = 0; run < runs; ++run) {
        const std::array<CStart, 2> starts{StartOnce(frames, ZANVIK_PROGRAM, environment), StartOnce(frames, ZANVIK_BARE_DIALOG, environment)};
        for (std::size_t which = 0; which < 2; ++which) {
            keep(figures[which][0], starts[which].ms);
            keep(figures[which][1], starts[which].mappedMs);
            keep(figures[which][2], starts[which].peakKb);
        }
    }
    result.loadAfter = LoadAverage();
    result.ms = Median(figures[0][0]);
    result.bareMs = Median(figures[1][0]);
    result.mappedMs = Median(figures[0][1]);
    result.bareMappedMs = Median(figures[1][1]);
    result.peakKb = Median(figures[0][2]);
    result.barePeakKb = Median(figures[1][2]);
    result.runs = runs;
    return result;
}
