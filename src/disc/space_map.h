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
    enum class Owner { Structure, File };

    void claim(std::uint64_t first, std::uint64_t count, Owner owner = Owner::Structure);

    // The run of free sectors after the file that `file` holds, up to
    // `limit`. Every file range that starts where the file does is the
    // file's own (each tree claims it, one perhaps rounded up further), so
    // the run starts after the longest of them. Nothing when the file shares
    // a sector with anything else.
    std::optional<SectorRange> freeRunAfter(const SectorRange& file, std::uint64_t limit) const;
    // Whether anything but the file itself claims a sector of `file`.
    bool shared(const SectorRange& file) const;

private:
    struct Claim {
        SectorRange range;
        Owner owner;
    };
    bool ownedBy(const Claim& claim, const SectorRange& file) const
    {
        return claim.owner == Owner::File && claim.range.first == file.first;
    }
    std::uint64_t ownEnd(const SectorRange& file) const;

    std::vector<Claim> claims_;
};

} // namespace quill::disc
