// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace quill::bench {

// The middle value (the mean of the two middle ones for an even count).
double median(std::vector<double> values);

// The process's resident memory now, in MiB, from /proc/self/status (-1 where there is none).
double residentMib();

// Median wall-clock time of `runs` calls of `work`, in milliseconds.
double medianMilliseconds(int runs, const std::function<void()>& work);

// Two ways of doing the same work, timed in one loop that alternates them (and
// which goes first), so that both meet the same machine: the median time of
// each side, and the median, lowest and highest ratio ours / reference of the
// runs' pairs. The spread shows how far one run's figure can be trusted.
struct Comparison {
    double ours = 0;
    double reference = 0;
    double ratio = 0;
    double lowestRatio = 0;
    double highestRatio = 0;
};
Comparison compareAlternately(int runs, const std::function<void()>& ours, const std::function<void()>& reference);

} // namespace quill::bench
