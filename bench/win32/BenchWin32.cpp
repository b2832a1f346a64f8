// The Windows build's own window, measured under Wine: start-up to its first paint and its
// peak memory (the bare dialog reports the same way), how late its clock's texts and flag
// come against the true instants, and its quiet. scripts/bench-windows.sh starts each mode.
//   zanvik_bench_win32 startup
//   zanvik_bench_win32 timing SECONDS SHORT_GAMES [high-resolution | settimer | settimer-tick]
//   zanvik_bench_win32 quiet
#include "bench/win32/Modes.h"

#include "bench/win32/FirstPaintWin32.h"
#include "ui/MoxApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The program as it starts, reporting its first paint.
class CBenchApp : public CMoxApp {
public:
    BOOL InitInstance() override
    {
        WatchFirstPaint();
        return CMoxApp::InitInstance();
    }
};

} // namespace

int RunStartup()
{
    CBenchApp app;
    char name[] = "zanvik_bench_win32";
    char* argv[2] = {name, nullptr};
    return app.Run(1, argv);
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "startup") == 0)
        return RunStartup();
    if (argc > 3 && std::strcmp(argv[1], "timing") == 0)
        return RunTiming(std::atoi(argv[2]), std::atoi(argv[3]), argc > 4 ? argv[4] : "high-resolution");
    if (argc > 1 && std::strcmp(argv[1], "quiet") == 0)
        return RunQuiet();
    std::fprintf(stderr, "usage: zanvik_bench_win32 startup | timing SECONDS SHORT_GAMES [PATH] | quiet\n");
    return 2;
}
