// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/iso9660.h"

#include "disc/byte_order.h"
#include "disc/disc_error.h"
#include "disc/names.h"

#include <array>
#include <cstring>
#include <set>

namespace quill::disc {
namespace {

// The descriptor set starts after the system area of sectors 0 to 15. At most 64 descriptors are
// read.
constexpr std::uint64_t kFirstDescriptor = 16;
constexpr int kMostDescriptors = 64;
// Deeper than any real disc, shallow enough that a looping tree ends quickly.
constexpr std::size_t kDeepestPath = 64;
// A path table this long would list a million directories.
constexpr std::uint64_t kLongestPathTable = 16u << 20;
// The fixed part of a directory record comes before its name. Byte 32 of that part gives the
// name's length.
constexpr std::size_t kRecordHeader = 33;

// These are the volume descriptor type codes in byte 0 of a descriptor.
enum : std::uint8_t { kBootRecord = 0, kPrimary = 1, kSupplementary = 2, kTerminator = 255 };
// Record flags: bit 1 marks a directory, and bit 7 says the file goes on in the next record.
enum : std::uint8_t { kDirectoryFlag = 0x02, kMoreExtentsFlag = 0x80 };

using Sector = std::array<std::uint8_t, kSectorSize>;

std::uint64_t sectorsFor(std::uint64_t bytes)
{
    // Rounds up to whole sectors. For example, 2049 bytes take 2 sectors, and 0 bytes take 0.
    return (bytes + kSectorSize - 1) / kSectorSize;
}

// Joliet's escape sequences name UCS-2 at one of its three levels.
bool isJoliet(const Sector& descriptor)
{
    return descriptor[88] == '%' && descriptor[89] == '/' &&
           (descriptor[90] == '@' || descriptor[90] == 'C' || descriptor[90] == 'E');
}

// Reads the descriptor set first, then, for each tree, its path tables and its directories. It
// claims every structure and file in the shared space map as it goes. visited_ is shared across
// one tree's walk and cleared for the next tree.
class IsoReader {
public:
    IsoReader(SectorDevice& device, SpaceMap& space) : device_(device), space_(space) {}

    std::optional<IsoVolume> read();

private:
    struct Directory {
        std::uint64_t extent;
        std::uint64_t bytes;
        std::string path; // with a trailing slash, empty for the root
        // The root has depth 0.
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
    // `first` is tested alone and `count` against what is left, so the check cannot overflow. For
    // example, 1000 sectors, first 990 and count 20 give 20 > 10, which is damaged.
    void claimWithin(std::uint64_t first, std::uint64_t count, const text::UserText& what,
                     SpaceMap::Owner owner = SpaceMap::Owner::Structure)
    {
        if (first > device_.sectorCount() || count > device_.sectorCount() - first)
            damaged(text::UserText(USER_TEXT("disc", "%1 lies past the end of the image"), what));
        space_.claim(first, count, owner);
    }
    void readPathTables(const Sector& descriptor);
    void checkPathTable(std::uint64_t location, std::uint64_t bytes);
    IsoTree readTree(const Sector& descriptor, bool joliet);
    void readDirectory(const Directory& directory, bool joliet, std::vector<Directory>& pending, IsoTree& tree);

    SectorDevice& device_;
    SpaceMap& space_;
    std::set<std::uint64_t> visited_;
};

std::optional<IsoVolume> IsoReader::read()
{
    std::vector<Sector> trees; // the primary descriptor, then a Joliet one
    std::optional<Sector> joliet;
    IsoVolume volume;
    std::uint64_t number = kFirstDescriptor;
    // The scan stops at the first sector without "CD001", after the terminator, after 64 sectors,
    // or at the image's end.
    for (; number < kFirstDescriptor + kMostDescriptors && number < device_.sectorCount(); ++number) {
        const Sector descriptor = sector(number);
        if (std::memcmp(descriptor.data() + 1, "CD001", 5) != 0)
            break;
        if (descriptor[0] == kTerminator) {
            ++number;
            break;
        }
        // Only the first primary descriptor is used. Every supplementary descriptor is recorded
        // because it holds a volume size, but only the first Joliet one gives a tree.
        if (descriptor[0] == kPrimary && trees.empty()) {
            trees.push_back(descriptor);
            volume.sizedDescriptors.push_back(number);
        } else if (descriptor[0] == kSupplementary) {
            volume.sizedDescriptors.push_back(number);
            if (isJoliet(descriptor) && !joliet)
                joliet = descriptor;
        }
    }
    // No descriptor at sector 16, or an image too short to have one, means this is not ISO 9660.
    // That is not an error, so nothing is returned.
    if (number == kFirstDescriptor)
        return std::nullopt;
    if (trees.empty())
        damaged(USER_TEXT("disc", "it has no ISO 9660 primary volume descriptor"));
    if (joliet)
        trees.push_back(*joliet);
    // With a terminator, this is the sector after it. Without one, it is the sector where the scan
    // stopped.
    volume.descriptorsEnd = number;
    // The system area and the descriptors are claimed as structure.
    space_.claim(0, kFirstDescriptor);
    space_.claim(kFirstDescriptor, number - kFirstDescriptor);

    const Sector& primary = trees.front();
    volume.volumeSectors = readU32(primary, 80);
    for (const Sector& descriptor : trees) {
        // Every tree's descriptor must use 2048-byte logical blocks.
        if (const std::uint16_t blockSize = readU16(descriptor, 128); blockSize != kSectorSize)
            damaged(text::UserText(USER_TEXT("disc", "its ISO 9660 logical block size is %1 bytes instead of 2048"), blockSize));
        readPathTables(descriptor);
        // Only the first tree is the primary one, so every later tree is Joliet.
        volume.trees.push_back(readTree(descriptor, &descriptor != &trees.front()));
    }
    return volume;
}

void IsoReader::readPathTables(const Sector& descriptor)
{
    // The path table's size is at byte 132, and its locations at 140, 144, 148 and 152. A location
    // of 0 means that table is absent.
    const std::uint64_t bytes = readU32(descriptor, 132);
    if (bytes == 0)
        return;
    if (bytes > kLongestPathTable)
        damaged(text::UserText(USER_TEXT("disc", "its path table is %1 bytes long"), bytes));
    // The little-endian table and its optional copy, then the big-endian pair.
    const std::uint64_t places[] = {readU32(descriptor, 140), readU32(descriptor, 144),
                                    readBig<std::uint32_t>(descriptor, 148), readBig<std::uint32_t>(descriptor, 152)};
    for (const std::uint64_t place : places)
        if (place != 0)
            claimWithin(place, sectorsFor(bytes), USER_TEXT("disc", "its path table"));
    // Only the first little-endian table is parsed. The others are claimed but not read.
    if (places[0] != 0)
        checkPathTable(places[0], bytes);
}

// Each entry: identifier length, extended attribute length, the directory's
// first sector, its parent's entry number (from 1), the identifier and a
// padding byte after an odd one. Every directory it lists is claimed.
void IsoReader::checkPathTable(std::uint64_t location, std::uint64_t bytes)
{
    // Whole sectors are read, but only the first `bytes` of them are parsed.
    std::vector<std::uint8_t> table(static_cast<std::size_t>(sectorsFor(bytes) * kSectorSize));
    device_.readSectors(location, sectorsFor(bytes), table);
    std::uint64_t at = 0;
    std::uint32_t entries = 0;
    while (at < bytes) {
        if (at + 8 > bytes)
            damaged(USER_TEXT("disc", "its path table ends inside an entry"));
        const std::uint8_t length = table[at];
        const std::uint32_t extent = readU32(table, at + 2);
        const std::uint16_t parent = readU16(table, at + 6);
        ++entries;
        // `entries` is counted before this check, so entry 1, the root, may name itself as its
        // parent. Any other entry must name one already read.
        if (length == 0 || at + 8 + length > bytes || parent == 0 || parent > entries)
            damaged(text::UserText(USER_TEXT("disc", "entry %1 of its path table is damaged"), entries));
        // Each listed directory's first sector is claimed.
        claimWithin(extent, 1, USER_TEXT("disc", "a directory its path table lists"));
        // Each entry is 8 header bytes, the name and a pad byte after an odd-length name. For
        // example, a name of length 5 moves on 14 bytes.
        at += 8 + length + (length & 1u);
    }
}

IsoTree IsoReader::readTree(const Sector& descriptor, bool joliet)
{
    // The root's record lies at byte 156 of the descriptor. It needs 34 bytes or more and the
    // directory flag. Its extent is at 158 and its size at 166.
    const std::uint8_t* root = descriptor.data() + 156;
    if (root[0] < 34 || !(root[25] & kDirectoryFlag))
        damaged(USER_TEXT("disc", "its root directory record is damaged"));
    IsoTree tree;
    tree.joliet = joliet;
    // Directories are keyed by first sector, so a directory reached twice is read once and a
    // looping tree ends. The set is cleared because the Joliet tree may share the primary tree's
    // directories.
    visited_.clear();
    std::vector<Directory> pending{{readU32(descriptor, 158), readU32(descriptor, 166), "", 0}};
    while (!pending.empty()) {
        // Taking from the back makes the walk depth-first.
        const Directory directory = pending.back();
        pending.pop_back();
        if (visited_.insert(directory.extent).second)
            readDirectory(directory, joliet, pending, tree);
    }
    return tree;
}

void IsoReader::readDirectory(const Directory& directory, bool joliet, std::vector<Directory>& pending, IsoTree& tree)
{
    const std::string shown = directory.path.empty() ? "/" : directory.path;
    // Even an empty directory holds its own and its parent's records, so a size of 0 is damage.
    if (directory.bytes == 0)
        damaged(text::UserText(USER_TEXT("disc", "its directory %1 is empty, without even its own record"), shown));
    const std::uint64_t sectors = sectorsFor(directory.bytes);
    claimWithin(directory.extent, sectors, text::UserText(USER_TEXT("disc", "its directory %1"), shown));

    IsoFile partial; // a file whose extents may go on in the next record
    bool partialOpen = false;
    auto finishFile = [&] {
        if (partialOpen)
            tree.files.push_back(std::move(partial));
        partialOpen = false;
    };
    for (std::uint64_t s = 0; s < sectors; ++s) {
        const Sector bytes = sector(directory.extent + s);
        // The last sector may be only partly inside the directory. For example, a 2500-byte
        // directory reads 2048 bytes, then 452.
        const std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(kSectorSize, directory.bytes - s * kSectorSize));
        // Records never cross a sector's end; a zero length pads up to it.
        for (std::size_t at = 0; at < limit && bytes[at] != 0;) {
            const std::size_t length = bytes[at];
            // A record needs at least 34 bytes, has to end inside its sector, and must hold its
            // whole name.
            if (length < kRecordHeader + 1 || at + length > kSectorSize || kRecordHeader + bytes[at + 32] > length)
                damaged(text::UserText(USER_TEXT("disc", "a record of its directory %1 is damaged"), shown));
            const std::size_t nameLength = bytes[at + 32];
            const std::span<const std::uint8_t> record(bytes.data() + at, length);
            const auto name = record.subspan(kRecordHeader, nameLength);
            // The record's place is taken before `at` moves past the record.
            const RecordPlace place{directory.extent + s, static_cast<std::uint32_t>(at)};
            at += length;
            // Single-byte names 0x00 and 0x01 are the directory itself and its parent.
            if (nameLength == 1 && name[0] <= 1)
                continue; // the directory itself and its parent
            const std::string text = withoutVersion(joliet ? utf16BigToUtf8(name) : latin1ToUtf8(name));
            if (!usableName(text))
                damaged(text::UserText(USER_TEXT("disc", "a name in its directory %1 is damaged"), shown));
            const std::string path = directory.path + text;
            const std::uint64_t extent = readU32(record, 2);
            const std::uint64_t size = readU32(record, 10);
            const std::uint8_t flags = record[25];
            if (flags & kDirectoryFlag) {
                // Children of the root get depth 1, so paths stop at depth 63.
                if (directory.depth + 1 >= kDeepestPath)
                    damaged(text::UserText(USER_TEXT("disc", "its directory %1 lies deeper than any disc's"), path));
                // A subdirectory is claimed and checked when it is taken from `pending`, not here.
                pending.push_back({extent, size, path + "/", directory.depth + 1});
                continue;
            }
            // The extended attribute length is counted in sectors here. The file's data starts
            // after those sectors.
            const std::uint32_t attributes = record[1];
            if (size > 0 || attributes > 0)
                claimWithin(extent, attributes + sectorsFor(size), text::UserText::verbatim(path), SpaceMap::Owner::File);
            // Records that follow each other with the same path are joined into one file. A
            // different path ends the open file even if its last record still set the more-extents
            // flag.
            if (partialOpen && partial.path != path)
                finishFile();
            if (!partialOpen) {
                partial = IsoFile{path, 0, {}, place, attributes};
                partialOpen = true;
            }
            // For example, records of 3000 and 1000 bytes give one file of 4000 bytes with two
            // extents.
            partial.size += size;
            partial.extents.push_back({extent + attributes, size});
            if (!(flags & kMoreExtentsFlag))
                finishFile();
        }
    }
    // A file still open when the directory ends is kept as it is.
    finishFile();
}

} // namespace

std::optional<IsoVolume> readIso9660(SectorDevice& device, SpaceMap& space)
{
    return IsoReader(device, space).read();
}

} // namespace quill::disc
