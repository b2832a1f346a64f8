#pragma once

// The modes of zanvik_bench_win32; the parent (scripts/bench-windows.sh) starts each in turn.
int RunStartup();
// PATH: the timers as the program has them ("high-resolution"), or SetTimer's, as where the
// system refuses high-resolution timers, firing as Wine's do ("settimer") or on Windows'
// 15.625 ms tick ("settimer-tick"), through the backend's test-only setting.
int RunTiming(int seconds, int shortGames, const char* path);
int RunQuiet();
