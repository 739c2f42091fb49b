// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/space_map.h"

#include <algorithm>

namespace quill::disc {

void SpaceMap::claim(std::uint64_t first, std::uint64_t count)
{
    if (count > 0)
        ranges_.push_back({first, count});
}

std::optional<SectorRange> SpaceMap::freeRunAfter(const SectorRange& file, std::uint64_t limit) const
{
    std::uint64_t ownEnd = file.end();
    for (const SectorRange& range : ranges_)
        if (range.first == file.first)
            ownEnd = std::max(ownEnd, range.end());
    std::uint64_t next = std::max(limit, ownEnd);
    for (const SectorRange& range : ranges_) {
        if (range.first == file.first)
            continue;
        if (range.first < ownEnd && range.end() > file.first)
            return std::nullopt;
        if (range.first >= ownEnd)
            next = std::min(next, range.first);
    }
    return SectorRange{ownEnd, next - ownEnd};
}

} // namespace quill::disc
