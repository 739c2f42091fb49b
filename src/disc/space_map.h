// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quill::disc {

struct SectorRange {
    std::uint64_t first = 0;
    std::uint64_t count = 0;

    std::uint64_t end() const { return first + count; }
    bool operator==(const SectorRange&) const = default;
};

// The sectors a disc's structures and files claim. A sector no range holds
// is free: a file may grow into it.
class SpaceMap {
public:
    void claim(std::uint64_t first, std::uint64_t count);
    const std::vector<SectorRange>& ranges() const { return ranges_; }

    // The run of free sectors after the file that `file` holds, up to
    // `limit`. Every range that starts where the file does is the file's own
    // (each tree claims it, one perhaps rounded up further), so the run
    // starts after the longest of them. Nothing when another range overlaps
    // the file's.
    std::optional<SectorRange> freeRunAfter(const SectorRange& file, std::uint64_t limit) const;

private:
    std::vector<SectorRange> ranges_;
};

} // namespace quill::disc
