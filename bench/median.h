#pragma once

// The median of measured durations, for the benchmarks that time the window.

#include <algorithm>
#include <cstddef>
#include <vector>

// Nanoseconds (as QElapsedTimer gives them) in, milliseconds out.
inline double MedianMs(std::vector<long long> nanoseconds)
{
    std::ranges::sort(nanoseconds);
    const std::size_t middle = nanoseconds.size() / 2;
    const double median = nanoseconds.size() % 2 != 0
                              ? static_cast<double>(nanoseconds[middle])
                              : (static_cast<double>(nanoseconds[middle - 1]) + static_cast<double>(nanoseconds[middle])) / 2;
    return median / 1e6;
}
