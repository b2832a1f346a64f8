// Start-up to the first paint and peak memory, against a bare dialog under the same X
// server, the two started in turn so that a warm cache favours neither.
#include "Children.h"
#include "FirstPaint.h"
#include "Modes.h"
#include "MoxApp.h"
#include "Stats.h"

#include <QApplication>

namespace {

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

struct CStart {
    double ms = NAN;
    double peakKb = NAN;
};

CStart StartOnce(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment)
{
    const long long before = MonotonicNs();
    CChild child = Spawn(args, environment);
    const std::map<std::string, double> values = Collect(child);
    if (!values.count("painted"))
        return {};
    return {(values.at("painted") - double(before)) / 1e6, values.count("hwm") ? values.at("hwm") : NAN};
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
    std::vector<double> times, bareTimes, peaks, barePeaks;
    for (int run = 0; run < runs; ++run) {
        const CStart program = StartOnce({g_self, "startup"}, environment);
        const CStart bare = StartOnce({ZANVIK_BARE_DIALOG}, environment);
        times.push_back(program.ms);
        peaks.push_back(program.peakKb);
        bareTimes.push_back(bare.ms);
        barePeaks.push_back(bare.peakKb);
    }
    return {Median(times), Median(bareTimes), Median(peaks), Median(barePeaks)};
}
