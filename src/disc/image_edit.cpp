// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/image_edit.h"

#include <algorithm>

namespace quill::disc {
namespace {

// The part of [start, start + length) inside [offset, offset + size), as
// offsets from `offset`; empty when they do not meet.
struct Overlap {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
};
// Both ends are clipped to the window and then made relative to `offset`. For example, offset
// 4096, size 2048, start 5000 and length 100 give {904, 1004}. Ranges that only touch end to end
// give {0, 0}.
Overlap overlap(std::uint64_t offset, std::uint64_t size, std::uint64_t start, std::uint64_t length)
{
    const std::uint64_t from = std::max(offset, start);
    const std::uint64_t to = std::min(offset + size, start + length);
    return from < to ? Overlap{from - offset, to - offset} : Overlap{};
}

} // namespace

bool ImageEdit::touches(std::uint64_t offset, std::uint64_t length) const
{
    // Bytes past the old end are new, so the image has to grow there whatever else the edit holds.
    if (offset + length > bytesBefore)
        return true;
    // An overlap that is not empty always has `to` above `from`, so `to > 0` is enough to tell
    // that the ranges meet.
    const auto meets = [&](std::uint64_t start, std::uint64_t size) { return overlap(offset, length, start, size).to > 0; };
    if (meets(dataOffset, dataLength) || (clearOld && meets(oldOffset, oldLength)))
        return true;
    return std::ranges::any_of(records, [&](const RecordChange& r) { return meets(r.offset, r.after.size()); });
}

void ImageEdit::apply(std::uint64_t offset, std::span<std::uint8_t> bytes) const
{
    const auto begin = bytes.begin();
    // The order is old zeros, then data, then records. Where regions share bytes, the later step's
    // bytes stand, so record bytes win over everything else.
    if (clearOld) {
        const Overlap old = overlap(offset, bytes.size(), oldOffset, oldLength);
        std::fill(begin + static_cast<std::ptrdiff_t>(old.from), begin + static_cast<std::ptrdiff_t>(old.to), 0);
    }
    const Overlap data = overlap(offset, bytes.size(), dataOffset, dataLength);
    for (std::uint64_t at = data.from; at < data.to; ++at) {
        // Data bytes past the content are the zero padding up to whole sectors. For example, 3000
        // bytes of content in a 4096-byte region leave bytes 3000 to 4095 zero.
        const std::uint64_t inData = offset + at - dataOffset;
        bytes[static_cast<std::size_t>(at)] = inData < content.size() ? content[static_cast<std::size_t>(inData)] : 0;
    }
    for (const RecordChange& record : records) {
        const Overlap part = overlap(offset, bytes.size(), record.offset, record.after.size());
        for (std::uint64_t at = part.from; at < part.to; ++at)
            bytes[static_cast<std::size_t>(at)] = record.after[static_cast<std::size_t>(offset + at - record.offset)];
    }
}

} // namespace quill::disc
