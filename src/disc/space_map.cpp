// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/space_map.h"

#include <algorithm>

namespace quill::disc {

// Empty ranges are not stored. Overlapping or repeated claims are kept as they are.
void SpaceMap::claim(std::uint64_t first, std::uint64_t count, Owner owner)
{
    if (count > 0)
        claims_.push_back({{first, count}, owner});
}

// Returns the end of the longest File claim that starts where the file starts, and never less than
// file.end().
std::uint64_t SpaceMap::ownEnd(const SectorRange& file) const
{
    std::uint64_t end = file.end();
    for (const Claim& claim : claims_)
        if (ownedBy(claim, file))
            end = std::max(end, claim.range.end());
    return end;
}

bool SpaceMap::shared(const SectorRange& file) const
{
    const std::uint64_t end = ownEnd(file);
    return std::ranges::any_of(claims_, [&](const Claim& claim) {
        // Uses half-open overlap: a foreign claim [first, end) counts when it meets [file.first,
        // ownEnd).
        return !ownedBy(claim, file) && claim.range.first < end && claim.range.end() > file.first;
    });
}

std::optional<SectorRange> SpaceMap::freeRunAfter(const SectorRange& file, std::uint64_t limit) const
{
    if (shared(file))
        return std::nullopt;
    const std::uint64_t end = ownEnd(file);
    // If limit lies below the file's own end, the run is empty. For example, a file at 100 with 5
    // sectors, another claim at 120 and a limit of 200 gives {105, 15}.
    std::uint64_t next = std::max(limit, end);
    for (const Claim& claim : claims_)
        if (!ownedBy(claim, file) && claim.range.first >= end)
            next = std::min(next, claim.range.first);
    return SectorRange{end, next - end};
}

} // namespace quill::disc
