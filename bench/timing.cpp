// SPDX-License-Identifier: GPL-3.0-or-later
#include "timing.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace quill::bench {

double medianMilliseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<std::uint8_t> imageLikeData(std::size_t size)
{
    std::mt19937 random(42);
    std::vector<std::uint8_t> data(size, 0);
    for (std::size_t block = 0; block < size; block += 4096) {
        const std::size_t end = std::min(size, block + 4096);
        switch ((block / 4096) % 4) {
        case 0: break; // zeros
        case 1: // repeated records
            for (std::size_t i = block; i < end; ++i)
                data[i] = static_cast<std::uint8_t>((i % 112) * 3);
            break;
        default: // texels with few distinct values
            for (std::size_t i = block; i < end; ++i)
                data[i] = static_cast<std::uint8_t>(random() % 24);
        }
    }
    return data;
}

} // namespace quill::bench
