#pragma once

// The CPU time that all threads of this process have run, in seconds: what an
// idle window must not burn.

#include <ctime>

inline double ProcessCpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}
