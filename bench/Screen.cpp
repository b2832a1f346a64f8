// How late the X server shows each change of a clock's text. A thread with its own
// connection asks the server (DAMAGE extension) to report every drawing into the window;
// when one touches a clock, it reads that clock's pixels back from the server and a change
// of them is a new frame, stamped when the report arrived: the server had drawn it by then,
// so the stamp is never early. The frames of each clock are paired in order with the texts
// the window set, and a text set by a tick is as late as its frame is after the instant the
// true time took that text.
#include "bench/Modes.h"
#include "bench/Scenario.h"
#include "bench/Stats.h"
#include "platform/qt/Handles.h"

#include <QThread>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <atomic>
#include <functional>
#include <poll.h>
#include <string_view>
#include <thread>

namespace {

struct CFrame {
    int player;
    TimePoint at;
};

class CFrameWatcher {
public:
    CFrameWatcher(unsigned long window, std::array<QRect, 2> clocks) : m_window(window), m_clocks(clocks)
    {
        m_thread = std::thread([this] { Watch(); });
        while (!m_ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CFrameWatcher() { Stop(); }
    CFrameWatcher(const CFrameWatcher&) = delete;
    CFrameWatcher& operator=(const CFrameWatcher&) = delete;

    // The frames, once the watching has stopped.
    const std::vector<CFrame>& Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_frames;
    }

private:
    void Watch();
    std::size_t Pixels(Display* display, int player) const;

    const unsigned long m_window;
    const std::array<QRect, 2> m_clocks;
    std::thread m_thread;
    std::atomic<bool> m_ready = false;
    std::atomic<bool> m_stop = false;
    std::vector<CFrame> m_frames;
};

std::size_t CFrameWatcher::Pixels(Display* display, int player) const
{
    const QRect& clock = m_clocks[std::size_t(player - 1)];
    XImage* image = XGetImage(display, m_window, clock.x(), clock.y(), unsigned(clock.width()), unsigned(clock.height()), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const std::size_t hash = std::hash<std::string_view>()(std::string_view(image->data, std::size_t(image->bytes_per_line) * std::size_t(image->height)));
    XDestroyImage(image);
    return hash;
}

void CFrameWatcher::Watch()
{
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        m_ready = true;
        return;
    }
    const Damage damage = XDamageCreate(display, m_window, XDamageReportRawRectangles);
    std::array<std::size_t, 2> shown{Pixels(display, 1), Pixels(display, 2)};
    m_ready = true;
    const int socket = ConnectionNumber(display);
    while (!m_stop) {
        pollfd ready{socket, POLLIN, 0};
        if (!XPending(display) && poll(&ready, 1, 100) <= 0)
            continue;
        // Whatever is queued arrived by now; what a read-back lets in arrives by its end.
        TimePoint arrived = Clock::now();
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify)
                continue;
            const XRectangle& area = reinterpret_cast<XDamageNotifyEvent&>(event).area;
            const QRect drawn(area.x, area.y, area.width, area.height);
            for (int player = 1; player <= 2; ++player) {
                if (!drawn.intersects(m_clocks[std::size_t(player - 1)]))
                    continue;
                const std::size_t pixels = Pixels(display, player);
                if (pixels != shown[std::size_t(player - 1)])
                    m_frames.push_back({player, arrived});
                shown[std::size_t(player - 1)] = pixels;
                arrived = Clock::now();
            }
        }
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
}

struct CChange {
    TimePoint set;
    // For a text a tick set: when the true time took it.
    std::optional<TimePoint> due;
};

struct CPairing {
    std::vector<double> lateness;
    long unshown = 0; // texts from ticks
    long extraFrames = 0;
};

// Each text pairs with the first new frame of its clock after it was set, unless the next
// text was set before that frame came.
void Pair(const std::vector<CChange>& changes, const std::vector<CFrame>& frames, int player, CPairing& pairing)
{
    std::vector<TimePoint> own;
    for (const CFrame& frame : frames) {
        if (frame.player == player)
            own.push_back(frame.at);
    }
    std::size_t next = 0;
    for (std::size_t change = 0; change < changes.size(); ++change) {
        for (; next < own.size() && own[next] < changes[change].set; ++next)
            ++pairing.extraFrames;
        if (next == own.size() || (change + 1 < changes.size() && own[next] > changes[change + 1].set)) {
            // A command may set a text and at once another; a tick's text has to show.
            pairing.unshown += changes[change].due.has_value();
            continue;
        }
        if (changes[change].due)
            pairing.lateness.push_back(Milliseconds(own[next] - *changes[change].due).count());
        ++next;
    }
    pairing.extraFrames += long(own.size() - next);
}

} // namespace

int RunScreen(int seconds)
{
    CGuiChild gui(nullptr);
    g_clocks = CClockTable();
    const CRecordingTimeSource source;
    CObservedDlg dialog(source);
    dialog.Create();
    QWidget* window = WidgetOf(dialog.GetSafeHwnd());
    // Shown, laid out and painted before the watching starts.
    for (const auto until = Clock::now() + std::chrono::milliseconds(700); Clock::now() < until;) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    std::array<QRect, 2> clocks;
    for (int player = 1; player <= 2; ++player) {
        const QWidget* display = WidgetOf(dialog.m_clockDisplays[std::size_t(player - 1)].GetSafeHwnd());
        clocks[std::size_t(player - 1)] = QRect(display->mapTo(window, QPoint()), display->size());
    }

    CScenario scenario(dialog, source, seconds);
    std::array<std::vector<CChange>, 2> changes;
    std::array<std::string, 2> shown{dialog.ClockText(1), dialog.ClockText(2)};
    WPARAM tick = 0;
    dialog.m_beforeTimer = [&](WPARAM id) { tick = id; };
    dialog.m_afterMessage = [&](UINT message) {
        for (int player = 1; player <= 2; ++player) {
            const std::string text = dialog.ClockText(player);
            if (text == shown[std::size_t(player - 1)])
                continue;
            shown[std::size_t(player - 1)] = text;
            CChange change{Clock::now(), std::nullopt};
            if (message == WM_TIMER && tick == WPARAM(player))
                change.due = scenario.Truth().BecameText(player, text, g_clocks[player].time);
            changes[std::size_t(player - 1)].push_back(change);
        }
    };

    CFrameWatcher watcher(window->winId(), clocks);
    scenario.Play();
    gui.application.exec();
    const std::vector<CFrame>& frames = watcher.Stop();

    CPairing pairing;
    long ticked = 0;
    for (int player = 1; player <= 2; ++player) {
        Pair(changes[std::size_t(player - 1)], frames, player, pairing);
        for (const CChange& change : changes[std::size_t(player - 1)])
            ticked += change.due.has_value();
    }
    Report("changes", double(changes[0].size() + changes[1].size()));
    Report("ticked_changes", double(ticked));
    Report("measured", double(pairing.lateness.size()));
    Report("late_median_ms", Median(pairing.lateness));
    Report("late_max_ms", Max(pairing.lateness));
    Report("unshown", double(pairing.unshown));
    Report("extra_frames", double(pairing.extraFrames));
    return 0;
}
