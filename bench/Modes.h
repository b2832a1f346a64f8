#pragma once

// The benchmark's child processes, and the measurements the parent makes of them.

#include <map>
#include <string>

// Children: each prints "name value" lines for the parent.
int RunTimekeeping(int seconds);
int RunScreen(int seconds);
int RunQuiet();
int RunLatencies();
int RunRecord();

// One stretch of the quiet run: wake-ups per second and percent of a core.
struct CQuietStretch {
    double wakeups = 0;
    double cpuPercent = 0;
};

struct CQuietFigures {
    CQuietStretch ready;    // before any game, the caret stopped
    CQuietStretch running;  // a clock with more than ten seconds
    CQuietStretch lastTen;  // a clock in its last ten seconds
    CQuietStretch afterFlag; // a flag has fallen and nothing runs
    // The running and last ten seconds again with the window on the whole screen.
    CQuietStretch fullRunning;
    CQuietStretch fullLastTen;
    int fullWidth = 0;
    int fullHeight = 0;
    bool fullGameRan = false;
    bool caretStopped = false;
    bool gameRan = false;
    bool endingRan = false;
    bool flagged = false;
    double exit = 0;
};

// The program under the X server the environment names.
CQuietFigures MeasureQuiet(const std::map<std::string, std::string>& environment);

// Start-up: exec to the first frame at the X server, and peak memory; medians.
struct CStartupFigures {
    double ms = 0;
    double bareMs = 0;
    double mappedMs = 0; // to the window's map at the X server
    double bareMappedMs = 0;
    double peakKb = 0;
    double barePeakKb = 0;
    int runs = 0;
    // The system's load average over one minute as the runs began and ended.
    double loadBefore = 0;
    double loadAfter = 0;
};

// The installed program and the bare dialog, alternated, each started `runs` times.
CStartupFigures MeasureStartup(const std::map<std::string, std::string>& environment, int runs);
