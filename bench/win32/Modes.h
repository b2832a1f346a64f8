#pragma once

// The modes of zanvik_bench_win32; the parent (scripts/bench-windows.sh) starts each in turn.
int RunStartup();
int RunTiming(int seconds, int shortGames);
int RunQuiet();
