// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/udf.h"

#include "disc/byte_order.h"
#include "disc/disc_error.h"
#include "disc/names.h"
#include "disc/udf_tag.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string_view>

namespace quill::disc {
namespace {

constexpr std::uint64_t kAnchorSector = 256;
// The recognition scan reads at most this many sectors.
constexpr std::uint64_t kLongestRecognition = 64;
// A descriptor sequence holds a handful of descriptors; the bound only stops a damaged length.
constexpr std::uint64_t kLongestSequence = 64;
// A directory larger than 16 MiB is treated as damage before any of it is read.
constexpr std::uint64_t kLargestDirectory = 16u << 20;
constexpr std::size_t kDeepestPath = 64;

// These are values of the low three bits of the ICB flags, as entryLayout extracts them.
enum : std::uint8_t { kShortAllocation = 0, kLongAllocation = 1, kEmbedded = 3 };
enum : std::uint8_t { kDirectoryType = 4 };
enum : std::uint8_t { kDeletedEntry = 0x04, kParentEntry = 0x08 };
// The top two bits of an extent length give the extent's type; readEntry rejects any value other
// than zero.
constexpr std::uint32_t kExtentLengthMask = 0x3FFFFFFF;

using Sector = std::array<std::uint8_t, kSectorSize>;

// A long allocation descriptor: extent length, block in the partition,
// partition reference number (the partition map's index).
struct LongAddress {
    std::uint32_t length = 0;
    std::uint32_t block = 0;
    std::uint16_t partition = 0;
};

// Only the first 10 bytes of the 16-byte descriptor are read; the rest is ignored.
LongAddress longAddress(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return {readU32(bytes, at), readU32(bytes, at + 4), readU16(bytes, at + 8)};
}

// The byte count rounds up to whole sectors. For example, 0 gives 0 and 2049 gives 2.
std::uint64_t sectorsFor(std::uint64_t bytes)
{
    return (bytes + kSectorSize - 1) / kSectorSize;
}

// `sector` is where the descriptor was found. contentsUse holds the 128 bytes at offset 56, where
// readPartitionMaps looks for space tables.
struct PartitionDescriptor {
    std::uint64_t sector;
    std::uint16_t number;
    std::uint64_t start;
    std::uint64_t length;
    std::array<std::uint8_t, 128> contentsUse;
};

// A one-use reader. The steps in read fill partitions_, then partitionStarts_, then volume_, and
// each later step depends on the earlier ones. Every sector it relies on is claimed in space_.
class UdfReader {
public:
    UdfReader(SectorDevice& device, SpaceMap& space) : device_(device), space_(space) {}

    std::optional<UdfVolume> read(std::uint64_t recognitionStart);

private:
    // A work item for the tree walk. The path is relative to the root with no leading slash, and
    // the root has an empty path.
    struct Pending {
        LongAddress icb;
        std::string path;
        std::size_t depth;
    };

    Sector sector(std::uint64_t number)
    {
        Sector bytes;
        device_.readSectors(number, 1, bytes);
        return bytes;
    }
    [[noreturn]] void damaged(const text::UserText& what) const
    {
        throw DiscError(damagedText(device_, what));
    }
    // A range reaching past the image throws before anything is claimed. The comparison is written
    // so that it cannot overflow.
    void claimWithin(std::uint64_t first, std::uint64_t count, const text::UserText& what,
                     SpaceMap::Owner owner = SpaceMap::Owner::Structure)
    {
        if (first > device_.sectorCount() || count > device_.sectorCount() - first)
            damaged(text::UserText(USER_TEXT("disc", "%1 lies past the end of the image"), what));
        space_.claim(first, count, owner);
    }
    // `reference` is the index of the partition map, not the partition's number.
    std::uint64_t partitionStart(std::uint16_t reference) const
    {
        if (reference >= partitionStarts_.size())
            damaged(text::UserText(USER_TEXT("disc", "a UDF address names partition %1, which the volume does not have"), reference));
        return partitionStarts_[reference];
    }

    bool readRecognition(std::uint64_t start);
    Sector readAnchor();
    void readSequence(std::uint64_t length, std::uint64_t location, bool main);
    void readPartitionMaps(const Sector& volume);
    void readIntegrity(const Sector& volume);
    void readTree(const LongAddress& root);
    void readEntry(const Pending& pending, std::vector<Pending>& queue);
    std::vector<std::uint8_t> directoryBytes(const std::vector<Extent>& extents, std::uint64_t size,
                                             std::span<const std::uint8_t> embedded, const std::string& path);
    void readIdentifiers(std::span<const std::uint8_t> directory, const Pending& parent, std::vector<Pending>& queue);

    SectorDevice& device_;
    SpaceMap& space_;
    UdfVolume volume_;
    std::vector<PartitionDescriptor> partitions_;
    std::optional<Sector> logicalVolume_;
    std::vector<std::uint64_t> partitionStarts_; // by partition reference number
    std::vector<std::uint16_t> partitionNumbers_;
    // Holds the absolute sectors of entries already read, so a loop or a repeated entry is not
    // walked twice.
    std::set<std::uint64_t> visited_;
};

std::optional<UdfVolume> UdfReader::read(std::uint64_t recognitionStart)
{
    // Returns nothing only when no NSR identifier is found. Every later problem throws DiscError.
    if (!readRecognition(recognitionStart))
        return std::nullopt;
    const Sector anchor = readAnchor();
    // The anchor holds the main sequence's length and location at offsets 16 and 20, and the
    // reserve's at 24 and 28. The main sequence is read first, so its logical volume descriptor is
    // the one kept.
    readSequence(readU32(anchor, 16), readU32(anchor, 20), true);
    readSequence(readU32(anchor, 24), readU32(anchor, 28), false);
    if (!logicalVolume_)
        damaged(USER_TEXT("disc", "its UDF volume descriptor sequence has no logical volume descriptor"));
    const Sector& volume = *logicalVolume_;
    // Offset 212 holds the logical block size.
    if (const std::uint32_t blockSize = readU32(volume, 212); blockSize != kSectorSize)
        damaged(text::UserText(USER_TEXT("disc", "its UDF logical block size is %1 bytes instead of 2048"), blockSize));
    readPartitionMaps(volume);

    // Offset 248 holds the file set's address.
    const LongAddress fileSet = longAddress(volume, 248);
    // partitionStart throws for an unknown reference, so indexing partitionNumbers_ below with it
    // is in range.
    const std::uint64_t fileSetSector = partitionStart(fileSet.partition) + fileSet.block;
    volume_.integrityIndex = fileSet.partition;
    // Every descriptor with a matching number is recorded, main and reserve alike; the other
    // volume fields keep the last match.
    for (const PartitionDescriptor& partition : partitions_)
        if (partition.number == partitionNumbers_[fileSet.partition]) {
            volume_.partitionDescriptors.push_back(partition.sector);
            volume_.partitionNumber = partition.number;
            volume_.partitionStart = partition.start;
            volume_.partitionLength = partition.length;
        }
    readIntegrity(volume);

    // Even a file set with length zero claims one sector.
    claimWithin(fileSetSector, std::max<std::uint64_t>(1, sectorsFor(fileSet.length & kExtentLengthMask)), USER_TEXT("disc", "its UDF file set"));
    const Sector fileSetDescriptor = sector(fileSetSector);
    if (!validTag(fileSetDescriptor, udf_tag::kFileSet, fileSet.block))
        damaged(USER_TEXT("disc", "its UDF file set descriptor is damaged"));
    // Offset 400 holds the address of the root directory's entry.
    readTree(longAddress(fileSetDescriptor, 400));
    return std::move(volume_);
}

// BEA01 opens the extended area, NSR02 or NSR03 names UDF, TEA01 closes it.
bool UdfReader::readRecognition(std::uint64_t start)
{
    bool udf = false;
    // The scan stops at the first unknown identifier, at 64 sectors, or at the image's end. Each
    // recognised sector is claimed, and the result is true once any NSR02 or NSR03 is seen.
    for (std::uint64_t number = start; number < start + kLongestRecognition && number < device_.sectorCount(); ++number) {
        const Sector descriptor = sector(number);
        const std::string_view id(reinterpret_cast<const char*>(descriptor.data()) + 1, 5);
        if (id != "BEA01" && id != "NSR02" && id != "NSR03" && id != "TEA01" && id != "BOOT2" && id != "CD001")
            break;
        space_.claim(number, 1);
        udf = udf || id == "NSR02" || id == "NSR03";
    }
    return udf;
}

// The anchor at sector 256, or where a volume keeps its others: at its last
// sector, and 256 sectors before that.
Sector UdfReader::readAnchor()
{
    std::optional<Sector> chosen;
    const std::uint64_t last = device_.sectorCount() - 1;
    for (const std::uint64_t place : {kAnchorSector, last, last - kAnchorSector}) {
        // This skips places past the end and below 256. On an image of 300 sectors, last - 256 =
        // 43 and is skipped; on one of under 256 sectors, that subtraction wraps and lands past
        // the end.
        if (place >= device_.sectorCount() || place < kAnchorSector)
            continue;
        const Sector bytes = sector(place);
        // On an image of 257 sectors, `last` is 256 again and is not recorded twice.
        if (!validTag(bytes, udf_tag::kAnchor, static_cast<std::uint32_t>(place)) ||
            std::ranges::find(volume_.anchors, place) != volume_.anchors.end())
            continue;
        volume_.anchors.push_back(place);
        space_.claim(place, 1);
        // The first valid anchor in the order 256, last, last - 256 is returned; every valid one
        // is recorded and claimed.
        if (!chosen)
            chosen = bytes;
    }
    if (!chosen)
        damaged(USER_TEXT("disc", "its UDF anchor at sector 256 is missing"));
    return *chosen;
}

void UdfReader::readSequence(std::uint64_t length, std::uint64_t location, bool main)
{
    const std::uint64_t sectors = std::min(sectorsFor(length), kLongestSequence);
    // An empty reserve sequence is skipped. An empty main sequence claims nothing, and the check
    // for a logical volume in read then fails.
    if (sectors == 0 && !main)
        return;
    claimWithin(location, sectors,
                main ? USER_TEXT("disc", "its UDF volume descriptor sequence") : USER_TEXT("disc", "its reserve UDF volume descriptor sequence"));
    for (std::uint64_t number = location; number < location + sectors; ++number) {
        const Sector descriptor = sector(number);
        const std::uint16_t id = tagAt(descriptor, static_cast<std::uint32_t>(number));
        // A zero identifier or a terminating descriptor ends the sequence.
        if (id == 0 || id == udf_tag::kTerminating)
            break;
        if (id == udf_tag::kPartition) {
            // Offsets 22, 188 and 192 hold the partition's number, start and length.
            PartitionDescriptor partition{number, readU16(descriptor, 22), readU32(descriptor, 188), readU32(descriptor, 192), {}};
            std::copy_n(descriptor.begin() + 56, partition.contentsUse.size(), partition.contentsUse.begin());
            partitions_.push_back(partition);
        } else if (id == udf_tag::kLogicalVolume && !logicalVolume_) {
            logicalVolume_ = descriptor;
        }
    }
}

// Type 1 maps name a partition by its number; the virtual, sparable and
// metadata partitions of type 2 belong to rewritable media and later UDF.
void UdfReader::readPartitionMaps(const Sector& volume)
{
    const std::uint32_t tableLength = readU32(volume, 264);
    const std::uint32_t count = readU32(volume, 268);
    // The maps start at offset 440 and must end within the sector, so the table can be at most
    // 1608 bytes.
    if (tableLength > kSectorSize - 440)
        damaged(USER_TEXT("disc", "its UDF partition maps do not fit their descriptor"));
    std::size_t at = 440;
    const std::size_t end = 440 + tableLength;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 2 > end)
            damaged(USER_TEXT("disc", "its UDF partition maps are cut short"));
        const std::uint8_t type = volume[at];
        const std::uint8_t length = volume[at + 1];
        if (type != 1)
            throw DiscError(text::UserText(
                USER_TEXT("disc", "%1 uses a UDF partition map of type %2, which this program cannot read."), device_.name(),
                unsigned{type}));
        // A type 1 map is 6 bytes long, and the partition number sits at +4.
        if (length != 6 || at + length > end)
            damaged(USER_TEXT("disc", "a UDF partition map is damaged"));
        const std::uint16_t number = readU16(volume, at + 4);
        const PartitionDescriptor* found = nullptr;
        // When several descriptors share a number, the last one found is used.
        for (const PartitionDescriptor& partition : partitions_)
            if (partition.number == number)
                found = &partition;
        if (!found)
            damaged(text::UserText(USER_TEXT("disc", "its UDF partition %1 has no partition descriptor"), number));
        partitionStarts_.push_back(found->start);
        partitionNumbers_.push_back(number);
        // A partition header's space tables and bitmaps, when the medium has them.
        for (std::size_t table = 0; table < 5; ++table) {
            const std::uint32_t bytes = readU32(found->contentsUse, table * 8) & kExtentLengthMask;
            if (bytes > 0)
                claimWithin(found->start + readU32(found->contentsUse, table * 8 + 4), sectorsFor(bytes),
                            USER_TEXT("disc", "a UDF space table"));
        }
        at += length;
    }
    if (partitionStarts_.empty())
        damaged(USER_TEXT("disc", "its UDF logical volume has no partition"));
}

void UdfReader::readIntegrity(const Sector& volume)
{
    // The integrity sequence's length and location sit at offsets 432 and 436, and the length is
    // capped at 64 sectors.
    const std::uint64_t sectors = std::min(sectorsFor(readU32(volume, 432)), kLongestSequence);
    const std::uint64_t location = readU32(volume, 436);
    claimWithin(location, sectors, USER_TEXT("disc", "its UDF integrity sequence"));
    for (std::uint64_t number = location; number < location + sectors; ++number) {
        const Sector descriptor = sector(number);
        const std::uint16_t id = tagAt(descriptor, static_cast<std::uint32_t>(number));
        if (id != udf_tag::kIntegrity)
            break;
        // Free space and size tables hold one u32 per partition.
        const std::uint32_t partitions = readU32(descriptor, 72);
        // A descriptor is kept only if it has an entry for the file set's partition and its two
        // per-partition tables fit. For example, 1 partition needs 80 + 8 = 88 bytes.
        if (volume_.integrityIndex < partitions && 80 + std::uint64_t{partitions} * 8 <= kSectorSize)
            volume_.integrityDescriptors.push_back(number);
    }
}

void UdfReader::readTree(const LongAddress& root)
{
    // popping from the back walks the tree depth-first, which sets the order of volume_.files.
    std::vector<Pending> queue{{root, "", 0}};
    while (!queue.empty()) {
        const Pending pending = std::move(queue.back());
        queue.pop_back();
        readEntry(pending, queue);
    }
}

void UdfReader::readEntry(const Pending& pending, std::vector<Pending>& queue)
{
    const std::string shown = pending.path.empty() ? "/" : pending.path;
    const std::uint64_t start = partitionStart(pending.icb.partition);
    const std::uint64_t number = start + pending.icb.block;
    if (!visited_.insert(number).second)
        return;
    claimWithin(number, 1, text::UserText(USER_TEXT("disc", "the UDF entry of %1"), shown));
    const Sector entry = sector(number);
    const auto layout = entryLayout(entry);
    // Offset 12 holds the block the entry records for itself, and it must match the address that
    // led here.
    if (!layout || readU32(entry, 12) != pending.icb.block)
        damaged(text::UserText(USER_TEXT("disc", "the UDF entry of %1 is damaged"), shown));
    // The ICB tag begins at offset 16: +4 holds the strategy type and +11 the file type. Only
    // strategy 4 is read.
    if (const std::uint16_t strategy = readU16(entry, 16 + 4); strategy != 4)
        throw DiscError(text::UserText(
            USER_TEXT("disc", "%1 records %2 with UDF strategy %3, which this program cannot read."), device_.name(), shown,
            strategy));
    const std::uint8_t fileType = entry[16 + 11];
    const std::uint8_t form = layout->form;
    const std::uint64_t size = readU64(entry, 56);
    const std::uint64_t descriptors = layout->allocationLength;
    const auto allocation = std::span(entry).subspan(layout->allocationOffset, layout->allocationLength);

    std::vector<Extent> extents;
    std::uint64_t recorded = 0;
    // Embedded data lies in the allocation area itself, so the size must fit within it.
    if (form == kEmbedded) {
        if (size > descriptors)
            damaged(text::UserText(USER_TEXT("disc", "the UDF entry of %1 holds less than its size"), shown));
    } else if (form == kShortAllocation || form == kLongAllocation) {
        // A short descriptor takes 8 bytes and stays in the entry's own partition. A long one
        // takes 16 bytes and names its partition at +8.
        const std::size_t step = form == kShortAllocation ? 8 : 16;
        for (std::size_t at = 0; at + step <= allocation.size(); at += step) {
            const std::uint32_t lengthField = readU32(allocation, at);
            const std::uint64_t bytes = lengthField & kExtentLengthMask;
            // A zero length ends the list.
            if (bytes == 0)
                break;
            if ((lengthField >> 30) != 0)
                throw DiscError(text::UserText(
                    USER_TEXT("disc", "%1 records %2 with unrecorded or continued extents, which this program cannot read."),
                    device_.name(), shown));
            const std::uint64_t first = form == kShortAllocation
                                            ? start + readU32(allocation, at + 4)
                                            : partitionStart(readU16(allocation, at + 8)) + readU32(allocation, at + 4);
            // Directory data is claimed as Structure and file data as File, so SpaceMap treats a
            // file's sectors as its own.
            claimWithin(first, sectorsFor(bytes), text::UserText::verbatim(shown),
                        fileType == kDirectoryType ? SpaceMap::Owner::Structure : SpaceMap::Owner::File);
            extents.push_back({first, bytes});
            recorded += bytes;
        }
        // The extents may hold more than the size, but not less.
        if (size > recorded)
            damaged(text::UserText(USER_TEXT("disc", "%1 is longer than the extents its UDF entry records"), shown));
    } else {
        throw DiscError(text::UserText(
            USER_TEXT("disc", "%1 records %2 with extended allocation descriptors, which this program cannot read."),
            device_.name(), shown));
    }

    if (fileType == kDirectoryType) {
        // A directory at depth 63 is already refused.
        if (pending.depth + 1 >= kDeepestPath)
            damaged(text::UserText(USER_TEXT("disc", "its directory %1 lies deeper than any disc's"), shown));
        // A directory's children are queued, and the directory itself is not added to the file
        // list.
        readIdentifiers(directoryBytes(extents, size, allocation, shown), pending, queue);
        return;
    }
    // Records where the entry lives and where its allocation area starts within it.
    const UdfEntryPlace place{number, start, static_cast<std::uint32_t>(layout->allocationOffset)};
    volume_.files.push_back({pending.path, size, std::move(extents), place, form == kEmbedded});
}

std::vector<std::uint8_t> UdfReader::directoryBytes(const std::vector<Extent>& extents, std::uint64_t size,
                                                    std::span<const std::uint8_t> embedded, const std::string& path)
{
    if (size > kLargestDirectory)
        damaged(text::UserText(USER_TEXT("disc", "its directory %1 is %2 bytes long"), path, size));
    // readEntry has already checked that `size` fits in the allocation area.
    if (extents.empty())
        return {embedded.begin(), embedded.begin() + static_cast<std::ptrdiff_t>(size)};
    std::vector<std::uint8_t> bytes;
    Sector buffer;
    for (const Extent& extent : extents) {
        for (std::uint64_t s = 0; s < sectorsFor(extent.bytes) && bytes.size() < size; ++s) {
            device_.readSectors(extent.firstSector + s, 1, buffer);
            // Takes the least of a sector, what remains of the extent, and what remains of `size`.
            // For example, an extent of 3000 bytes with a size of 2500 gives pieces of 2048 and
            // then 452.
            const auto piece = std::min<std::uint64_t>({kSectorSize, extent.bytes - s * kSectorSize, size - bytes.size()});
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(piece));
        }
    }
    return bytes;
}

// File Identifier Descriptors: tag, version, characteristics, identifier
// length, the entry's long address, implementation use length, then that use
// and the identifier, padded to four bytes.
void UdfReader::readIdentifiers(std::span<const std::uint8_t> directory, const Pending& parent, std::vector<Pending>& queue)
{
    const std::string shown = parent.path.empty() ? "/" : parent.path;
    std::size_t at = 0;
    // At least the 38-byte fixed part must remain.
    while (at + 38 <= directory.size()) {
        const auto identifier = directory.subspan(at);
        const std::uint8_t characteristics = identifier[18];
        const std::size_t nameLength = identifier[19];
        const std::size_t useLength = readU16(identifier, 36);
        const std::size_t length = 38 + useLength + nameLength;
        // The tag and the full length are checked before the name is sliced out.
        if (readU16(identifier, 0) != udf_tag::kFileIdentifier || length > identifier.size())
            damaged(text::UserText(USER_TEXT("disc", "an entry of its UDF directory %1 is damaged"), shown));
        // Lengths round up to four bytes. For example, 38 + 0 + 11 = 49 advances by 52.
        at += (length + 3) & ~std::size_t{3};
        // Parent and deleted entries are skipped only after `at` has moved past them.
        if (characteristics & (kParentEntry | kDeletedEntry))
            continue;
        const auto name = identifier.subspan(38 + useLength, nameLength);
        // The first byte of the name says whether 8-bit or 16-bit characters follow; the
        // characters are decoded without it.
        if (name.empty() || (name[0] != 8 && name[0] != 16))
            damaged(text::UserText(USER_TEXT("disc", "a name in its UDF directory %1 is damaged"), shown));
        const std::string text = name[0] == 8 ? latin1ToUtf8(name.subspan(1)) : utf16BigToUtf8(name.subspan(1));
        if (!usableName(text))
            damaged(text::UserText(USER_TEXT("disc", "a name in its UDF directory %1 is damaged"), shown));
        queue.push_back({longAddress(identifier, 20), parent.path.empty() ? text : parent.path + "/" + text, parent.depth + 1});
    }
}

} // namespace

std::optional<UdfVolume> readUdf(SectorDevice& device, SpaceMap& space, std::uint64_t recognitionStart)
{
    return UdfReader(device, space).read(recognitionStart);
}

// A File Entry keeps its lengths at offsets 168 and 172 and its area at 176. An Extended File
// Entry uses 208, 212 and 216. The extended attributes and allocation descriptors must end within
// the sector. The form comes from the low three bits at offset 34.
std::optional<EntryLayout> entryLayout(std::span<const std::uint8_t> sector)
{
    if (sector.size() < kSectorSize)
        return std::nullopt;
    const std::uint16_t id = tagAt(sector, readU32(sector, 12));
    if (id != udf_tag::kFileEntry && id != udf_tag::kExtendedFileEntry)
        return std::nullopt;
    EntryLayout layout;
    layout.extended = id == udf_tag::kExtendedFileEntry;
    layout.form = readU16(sector, 16 + 18) & 7;
    const std::uint64_t attributes = readU32(sector, layout.extended ? 208 : 168);
    const std::uint64_t descriptors = readU32(sector, layout.extended ? 212 : 172);
    const std::uint64_t base = layout.extended ? 216 : 176;
    if (base + attributes + descriptors > kSectorSize)
        return std::nullopt;
    layout.allocationOffset = static_cast<std::size_t>(base + attributes);
    layout.allocationLength = static_cast<std::size_t>(descriptors);
    layout.length = layout.allocationOffset + layout.allocationLength;
    return layout;
}

std::span<const std::uint8_t> embeddedData(std::span<const std::uint8_t> sector)
{
    // Gives an empty span for a sector that is not an entry or whose data is not embedded.
    const auto layout = entryLayout(sector);
    if (!layout || layout->form != kEmbedded)
        return {};
    // The size is clamped to the allocation area, so the span stays within the sector.
    const std::uint64_t size = std::min<std::uint64_t>(readU64(sector, 56), layout->allocationLength);
    return sector.subspan(layout->allocationOffset, static_cast<std::size_t>(size));
}

bool holdsUdfDescriptor(std::span<const std::uint8_t> sector, std::uint64_t number, std::uint64_t partitionStart)
{
    // tagAt is asked with the absolute sector number first, and then, for sectors at or after the
    // partition start, with the number relative to it.
    if (tagAt(sector, static_cast<std::uint32_t>(number)) != 0)
        return true;
    return number >= partitionStart && tagAt(sector, static_cast<std::uint32_t>(number - partitionStart)) != 0;
}

} // namespace quill::disc
