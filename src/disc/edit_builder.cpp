// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/edit_builder.h"

#include "disc/byte_order.h"
#include "disc/disc_error.h"
#include "disc/udf.h"
#include "disc/udf_tag.h"

#include <algorithm>
#include <array>

namespace quill::disc {
namespace {

using Sector = std::array<std::uint8_t, kSectorSize>;
// In an ECMA-167 extent length, the low 30 bits hold the length and the top two bits hold the
// extent type.
constexpr std::uint32_t kExtentLengthMask = 0x3FFFFFFF;

std::uint64_t sectorsFor(std::uint64_t bytes)
{
    return (bytes + kSectorSize - 1) / kSectorSize;
}

// Builds RecordChanges (offset, bytes before, bytes after) for the records that name `file_`, and
// appends them to an edit. It reads through the SectorDevice, so compressed containers work too.
// It holds references, so the image, the file and the plan must outlive it.
class EditBuilder {
public:
    EditBuilder(DiscImage& image, const DiscFile& file, const WritePlan& plan)
        : image_(image), device_(image.sectors()), file_(file), plan_(plan)
    {
    }

    void isoRecords(ImageEdit& edit);
    void udfEntries(ImageEdit& edit);
    void volumeSize(ImageEdit& edit);
    void udfPartition(ImageEdit& edit);
    std::vector<std::uint8_t> bytesAt(std::uint64_t offset, std::uint64_t length);

private:
    Sector sector(std::uint64_t number)
    {
        Sector bytes;
        device_.readSectors(number, 1, bytes);
        return bytes;
    }
    [[noreturn]] void disagree() const
    {
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 cannot be written: its records on the disc do not agree where "
                                                         "it lies or how long it is; %2 was left as it was."),
                                       file_.path, device_.name()));
    }
    // A UDF descriptor changed by `change`, sealed again at its own location.
    RecordChange udfChange(std::uint64_t number, std::size_t length, auto change)
    {
        // The length is widened to the tag plus the CRC length at tag bytes 10–11, so the change
        // covers every byte the CRC protects. sealTag is given the tag location from bytes 12–15.
        const Sector bytes = sector(number);
        length = std::max<std::size_t>(length, udf_tag::kSize + readU16(bytes, 10));
        RecordChange record{number * kSectorSize, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)}, {}};
        record.after = record.before;
        change(std::span(record.after));
        sealTag(record.after, readU32(bytes, 12));
        return record;
    }

    DiscImage& image_;
    SectorDevice& device_;
    const DiscFile& file_;
    const WritePlan& plan_;
};

// In a directory record, bytes 2–9 hold the extent location and bytes 10–17 the data length, each
// in both byte orders. The 34 is the smallest record size. The little-endian halves must match the
// tree, and the 16-byte change replaces both fields.
void EditBuilder::isoRecords(ImageEdit& edit)
{
    for (const RecordPlace& place : file_.isoRecords) {
        const Sector bytes = sector(place.sector);
        if (place.offset + 34 > kSectorSize)
            disagree();
        const auto record = std::span(bytes).subspan(place.offset);
        if (readU32(record, 2) != file_.firstSector() || readU32(record, 10) != file_.size)
            disagree();
        RecordChange change{place.sector * kSectorSize + place.offset + 2, {record.begin() + 2, record.begin() + 18}, {}};
        change.after.resize(16);
        writeBothU32(change.after, 0, static_cast<std::uint32_t>(plan_.firstSector));
        writeBothU32(change.after, 8, static_cast<std::uint32_t>(plan_.newSize));
        edit.records.push_back(std::move(change));
    }
}

// The entry's size, blocks recorded and its one allocation descriptor.
void EditBuilder::udfEntries(ImageEdit& edit)
{
    for (const UdfEntryPlace& place : file_.udfEntries) {
        const Sector bytes = sector(place.sector);
        const auto layout = entryLayout(bytes);
        // Form 0 uses 8-byte short descriptors and form 1 uses 16-byte long ones. The information
        // length at byte 56 must equal the tree's size.
        if (!layout || (layout->form != 0 && layout->form != 1) || readU64(bytes, 56) != file_.size)
            disagree();
        const std::size_t step = layout->form == 0 ? 8 : 16;
        const auto allocation = std::span(bytes).subspan(layout->allocationOffset, layout->allocationLength);
        if (allocation.size() < step)
            disagree();
        // Every descriptor after the first must have zero length, so the file has exactly one
        // extent.
        for (std::size_t at = step; at + step <= allocation.size(); at += step)
            if ((readU32(allocation, at) & kExtentLengthMask) != 0)
                disagree();
        const std::uint64_t block = readU32(allocation, 4);
        // A long descriptor may name another partition: its start follows from where the data lies now.
        const std::uint64_t partitionStart = layout->form == 0 ? place.partitionStart : file_.firstSector() - block;
        if (partitionStart + block != file_.firstSector() || plan_.firstSector < partitionStart)
            disagree();
        edit.records.push_back(udfChange(place.sector, layout->length, [&](std::span<std::uint8_t> entry) {
            writeLittle<std::uint64_t>(entry, 56, plan_.newSize);
            if (layout->extended)
                writeLittle<std::uint64_t>(entry, 64, plan_.newSize); // object size: the file has no streams
            writeLittle<std::uint64_t>(entry, layout->extended ? 72 : 64, sectorsFor(plan_.newSize));
            const std::size_t at = layout->allocationOffset;
            // The extent type bits are kept and only the length is replaced. The new block is
            // relative to the partition: with start 257 and new sector 1000 it is 743.
            const std::uint32_t type = readU32(entry, at) & ~kExtentLengthMask;
            writeLittle<std::uint32_t>(entry, at, type | static_cast<std::uint32_t>(plan_.newSize));
            writeLittle<std::uint32_t>(entry, at + 4, static_cast<std::uint32_t>(plan_.firstSector - partitionStart));
        }));
    }
}

// The volume space size that every ISO 9660 volume descriptor records.
void EditBuilder::volumeSize(ImageEdit& edit)
{
    const DiscTree& tree = image_.tree();
    if (!tree.iso)
        return;
    for (const std::uint64_t number : tree.iso->sizedDescriptors) {
        const Sector bytes = sector(number);
        // Bytes 80–87 of a volume descriptor hold the volume space size in both byte orders.
        RecordChange change{number * kSectorSize + 80, {bytes.begin() + 80, bytes.begin() + 88}, std::vector<std::uint8_t>(8)};
        writeBothU32(change.after, 0, static_cast<std::uint32_t>(plan_.imageSectors));
        edit.records.push_back(std::move(change));
    }
}

// The partition grows over the moved file (in both descriptor sequences and
// the integrity descriptors' size tables), and a new anchor stands at the
// volume's new last sector.
void EditBuilder::udfPartition(ImageEdit& edit)
{
    const DiscTree& tree = image_.tree();
    if (!tree.udf)
        return;
    const UdfVolume& udf = *tree.udf;
    // Take partition start 257, length 700, new sector 1000 and a 3-sector file. Needed is 746,
    // which is more than 700, so 746 is written at byte 192 of each partition descriptor.
    const std::uint64_t needed = plan_.firstSector + sectorsFor(plan_.newSize) - udf.partitionStart;
    if (needed > udf.partitionLength) {
        const auto length = static_cast<std::uint32_t>(needed);
        for (const std::uint64_t number : udf.partitionDescriptors)
            edit.records.push_back(udfChange(number, 196, [&](std::span<std::uint8_t> descriptor) {
                writeLittle<std::uint32_t>(descriptor, 192, length);
            }));
        for (const std::uint64_t number : udf.integrityDescriptors) {
            // An integrity descriptor's size table follows its free space table at byte 80. The
            // count of partitions at byte 72 gives that table's length.
            const std::size_t at = 80 + 4 * std::size_t{readU32(sector(number), 72)} + 4 * std::size_t{udf.integrityIndex};
            edit.records.push_back(udfChange(number, at + 4, [&](std::span<std::uint8_t> descriptor) {
                writeLittle<std::uint32_t>(descriptor, at, length);
            }));
        }
    }
    const std::uint64_t last = plan_.imageSectors - 1;
    const Sector anchor = sector(udf.anchors.front());
    // The first anchor is copied to the new last sector with its tag location resealed. The before
    // bytes are left empty.
    RecordChange change{last * kSectorSize, {}, {anchor.begin(), anchor.end()}};
    sealTag(change.after, static_cast<std::uint32_t>(last));
    edit.records.push_back(std::move(change));
}

std::vector<std::uint8_t> EditBuilder::bytesAt(std::uint64_t offset, std::uint64_t length)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (length == 0)
        return bytes;
    const std::uint64_t first = offset / kSectorSize;
    // For an offset of one sector plus 100 bytes and a length of 3 sectors, sectors 1 to 4 are
    // read, a count of 4.
    const std::uint64_t count = sectorsFor(offset + length) - first;
    std::vector<std::uint8_t> sectors(static_cast<std::size_t>(count * kSectorSize));
    device_.readSectors(first, count, sectors);
    std::copy_n(sectors.begin() + static_cast<std::ptrdiff_t>(offset - first * kSectorSize), bytes.size(), bytes.begin());
    return bytes;
}

} // namespace

ImageEdit buildEdit(DiscImage& image, const DiscFile& file, std::span<const std::uint8_t> content, const WritePlan& plan)
{
    const bool moved = plan.fit == Fit::MovedToEnd;
    ImageEdit edit;
    edit.target = file.path;
    edit.bytesBefore = imageBytes(image);
    edit.bytesAfter = moved ? plan.imageSectors * kSectorSize : edit.bytesBefore;
    const std::uint64_t oldSectors = file.sectors();
    const std::uint64_t newSectors = sectorsFor(plan.newSize);
    edit.dataOffset = plan.firstSector * kSectorSize;
    // In place, a shrinking file's former sectors stay in the written region and are zeroed. For
    // an old size of 2.5 sectors and a new size of 1 sector, three sectors are written, and
    // oldTail holds the half sector past the old end.
    edit.dataLength = (moved ? newSectors : std::max(oldSectors, newSectors)) * kSectorSize;
    edit.content = content;
    edit.oldOffset = file.firstSector() * kSectorSize;
    edit.oldLength = moved ? oldSectors * kSectorSize : edit.dataLength;
    edit.oldFileBytes = file.size;
    edit.clearOld = moved;

    EditBuilder builder(image, file, plan);
    edit.oldTail = builder.bytesAt(edit.oldOffset + file.size, edit.oldLength - file.size);
    builder.isoRecords(edit);
    builder.udfEntries(edit);
    // Only a moved file changes the volume size and can grow the UDF partition.
    if (moved) {
        builder.volumeSize(edit);
        builder.udfPartition(edit);
    }
    return edit;
}

} // namespace quill::disc
