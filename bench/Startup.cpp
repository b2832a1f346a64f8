// Start-up to the first frame at the X server and peak memory, against a bare dialog
// under the same X server, the two started in turn so that a warm cache favours neither.
// The frame is timed from outside, as a player sees it: from just before the program is
// started to the first report (DAMAGE extension) of drawing into a window it made.
#include "bench/Children.h"
#include "bench/FirstPaint.h"
#include "bench/Modes.h"
#include "bench/Stats.h"
#include "ui/MoxApp.h"

#include <QApplication>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <array>
#include <fstream>
#include <optional>
#include <poll.h>

namespace {

// The program as it starts, reporting its peak memory once it has settled.
class CBenchApp : public CMoxApp {
public:
    BOOL InitInstance() override
    {
        static CFirstPaintReporter reporter;
        qApp->installEventFilter(&reporter);
        return CMoxApp::InitInstance();
    }
};

struct CStart {
    double ms = NAN;
    double paintMs = NAN; // to the first paint event inside the process
    double peakKb = NAN;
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

    // The monotonic instant the first drawing into a new window arrived, waiting at most
    // `limitMs`; nothing if none came.
    std::optional<long long> Next(int limitMs)
    {
        if (!m_ready)
            return std::nullopt;
        const long long until = MonotonicNs() + limitMs * 1000000LL;
        std::optional<long long> frame;
        while (!frame && MonotonicNs() < until) {
            pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
            if (!XPending(m_display) && poll(&ready, 1, 10) <= 0)
                continue;
            const long long arrived = MonotonicNs();
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == CreateNotify)
                    XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
                else if (event.type == m_damageEvent + XDamageNotify && !frame)
                    frame = arrived;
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

CStart StartOnce(CFirstFrames& frames, const std::vector<std::string>& args, const std::map<std::string, std::string>& environment)
{
    const long long before = MonotonicNs();
    CChild child = Spawn(args, environment);
    const std::optional<long long> frame = frames.Next(10000);
    const std::map<std::string, double> values = Collect(child);
    CStart start;
    if (frame)
        start.ms = double(*frame - before) / 1e6;
    if (values.count("painted"))
        start.paintMs = (values.at("painted") - double(before)) / 1e6;
    if (values.count("hwm"))
        start.peakKb = values.at("hwm");
    return start;
}

double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double oneMinute = NAN;
    loadavg >> oneMinute;
    return oneMinute;
}

} // namespace

int RunStartup()
{
    CBenchApp app;
    char* argv[2] = {g_self.data(), nullptr};
    return app.Run(1, argv);
}

CStartupFigures MeasureStartup(const std::map<std::string, std::string>& environment, int runs)
{
    CFirstFrames frames(environment.at("DISPLAY"));
    // Each program's figures: frames, paints, peaks.
    std::array<std::array<std::vector<double>, 3>, 2> figures;
    const auto keep = [](std::vector<double>& values, double value) {
        if (!std::isnan(value))
            values.push_back(value);
    };
    CStartupFigures result;
    result.loadBefore = LoadAverage();
    for (int run = 0; run < runs; ++run) {
        const std::array<CStart, 2> starts{StartOnce(frames, {g_self, "startup"}, environment), StartOnce(frames, {ZANVIK_BARE_DIALOG}, environment)};
        for (std::size_t which = 0; which < 2; ++which) {
            keep(figures[which][0], starts[which].ms);
            keep(figures[which][1], starts[which].paintMs);
            keep(figures[which][2], starts[which].peakKb);
        }
    }
    result.loadAfter = LoadAverage();
    result.ms = Median(figures[0][0]);
    result.bareMs = Median(figures[1][0]);
    result.paintMs = Median(figures[0][1]);
    result.barePaintMs = Median(figures[1][1]);
    result.peakKb = Median(figures[0][2]);
    result.barePeakKb = Median(figures[1][2]);
    result.runs = runs;
    return result;
}
