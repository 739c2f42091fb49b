// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace quill::bench {

// Median wall-clock time of `runs` calls of `work`, in milliseconds.
double medianMilliseconds(int runs, const std::function<void()>& work);

// About 6 MiB shaped like a DTZ image: runs of zeros, repeated records and noisy texels.
std::vector<std::uint8_t> imageLikeData(std::size_t size);

} // namespace quill::bench
