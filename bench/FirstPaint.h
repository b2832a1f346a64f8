#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

inline long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

inline long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::char_traits<char>::length(field)));
    }
    return -1;
}

// Prints the moment the first top-level window paints (on the monotonic clock, which the
// parent shares) and, once the window has settled, the peak resident memory; then closes it.
class CFirstPaintReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow())
            return false;
        m_seen = true;
        std::printf("painted %lld\n", MonotonicNs());
        std::fflush(stdout);
        QTimer::singleShot(300, widget, [widget] {
            std::printf("hwm %ld\n", StatusKb("VmHWM:"));
            std::fflush(stdout);
            widget->close();
        });
        return false;
    }

private:
    bool m_seen = false;
};
