// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace quill::bench {

namespace {

// Measures one call's wall-clock time on steady_clock, so clock adjustments during the call do not
// skew it.
double milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// The values are taken by copy, so sorting leaves the caller's order alone. {3, 1, 2} sorts to 1 2
// 3 with middle 1, giving 2; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double residentMib()
{
    // A line reads like "VmRSS:   2048 kB": stod skips the spaces and stops at the unit, and 2048
    // kB gives 2.0 MiB.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

double medianMilliseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(milliseconds(work));
    return median(times);
}

// Each pair's ratio is taken before any median, so the median ratio need not equal the ratio of
// the two medians. A pair of 10 ms and 8 ms gives 1.25.
Comparison compareAlternately(int runs, const std::function<void()>& ours, const std::function<void()>& reference)
{
    // One unmeasured round warms caches and the allocator for both sides.
    ours();
    reference();
    std::vector<double> oursTimes, referenceTimes, ratios;
    for (int i = 0; i < runs; ++i) {
        double o = 0, r = 0;
        // Even runs time ours first and odd runs the reference first, so any gain from going first
        // or second falls on both sides.
        if (i % 2 == 0) {
            o = milliseconds(ours);
            r = milliseconds(reference);
        } else {
            r = milliseconds(reference);
            o = milliseconds(ours);
        }
        oursTimes.push_back(o);
        referenceTimes.push_back(r);
        ratios.push_back(o / r);
    }
    return {median(oursTimes), median(referenceTimes), median(ratios), *std::min_element(ratios.begin(), ratios.end()),
            *std::max_element(ratios.begin(), ratios.end())};
}

} // namespace quill::bench
