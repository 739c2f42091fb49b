// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/disc_tree.h"

#include "disc/disc_error.h"
#include "disc/names.h"

#include <algorithm>
#include <map>
#include <vector>

namespace quill::disc {
namespace {

// ISO 9660 volume descriptors start at this sector. The UDF search also starts here when there is
// no ISO volume.
constexpr std::uint64_t kFirstVolumeSector = 16;
// Free sectors are looked at this many at a time for UDF descriptors.
constexpr std::uint64_t kScanBatch = 32;

// Merges the records of every tree into one DiscFile per data start. It keeps indexes into
// `files_`, not pointers, because push_back may reallocate; for the same reason, a reference
// returned by place is only good until the next call.
class FilePairing {
public:
    explicit FilePairing(std::vector<DiscFile>& files) : files_(files) {}

    // The file whose data starts at the first extent's sector, or for an
    // empty file the one of the same path, made when there is none yet.
    DiscFile& place(const std::string& path, std::uint64_t size, const std::vector<Extent>& extents)
    {
        // When the entry is made, it records `files_.size()`, which is the index the push_back
        // below gives the new file.
        if (size > 0 && !extents.empty()) {
            const auto [found, made] = bySector_.try_emplace(extents.front().firstSector, files_.size());
            if (!made)
                return files_[found->second];
        } else {
            // Empty files share no data sector, so they are paired by name instead, with a linear
            // scan.
            for (DiscFile& file : files_)
                if (file.size == 0 && sameName(file.path, path))
                    return file;
        }
        // The first tree to place a file sets its path and extents. ISO trees are placed before
        // UDF, so an ISO name wins.
        files_.push_back({path, size, extents, {}, {}, 0, false});
        return files_.back();
    }

private:
    std::vector<DiscFile>& files_;
    std::map<std::uint64_t, std::size_t> bySector_;
};

// The sector after the last one a file may reach where it lies without changing the volume.
std::uint64_t volumeLimit(const DiscTree& tree, const DiscFile& file)
{
    // The limit is the smallest of the image's end, the ISO volume's end and, only for a file with
    // UDF entries, the UDF partition's end.
    std::uint64_t limit = tree.imageSectors;
    if (tree.iso)
        limit = std::min(limit, tree.iso->volumeSectors);
    if (tree.udf && !file.udfEntries.empty())
        limit = std::min(limit, tree.udf->partitionStart + tree.udf->partitionLength);
    return limit;
}

std::string_view baseName(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

DiscTree readDiscTree(SectorDevice& device)
{
    DiscTree tree;
    tree.imageSectors = device.sectorCount();
    tree.iso = readIso9660(device, tree.space);
    // The UDF search starts where the ISO descriptors end, or at sector 16 when there is no ISO
    // volume.
    tree.udf = readUdf(device, tree.space, tree.iso ? tree.iso->descriptorsEnd : kFirstVolumeSector);
    if (!tree.iso && !tree.udf)
        throw DiscError(notDiscImageText(device.name()));

    FilePairing pairing(tree.files);
    if (tree.iso) {
        for (IsoTree& isoTree : tree.iso->trees) {
            for (IsoFile& file : isoTree.files) {
                DiscFile& paired = pairing.place(file.path, file.size, file.extents);
                paired.isoRecords.push_back(file.record);
                // Each tree's files are moved into `files` and then cleared, so the records are
                // not held twice. The attribute sector count keeps the largest that any tree
                // records.
                paired.attributeSectors = std::max(paired.attributeSectors, file.attributeSectors);
            }
            isoTree.files.clear();
        }
    }
    if (tree.udf) {
        for (UdfFile& file : tree.udf->files) {
            DiscFile& paired = pairing.place(file.path, file.size, file.extents);
            paired.udfEntries.push_back(file.entry);
            paired.embedded = paired.embedded || file.embedded;
        }
        tree.udf->files.clear();
    }
    return tree;
}

std::vector<DiscFile> findFiles(const DiscTree& tree, std::string_view name)
{
    // Leading slashes are stripped, so "/DATA/GAME.DTZ" matches as "DATA/GAME.DTZ". A remaining
    // slash switches the match from the base name to the whole path.
    while (name.starts_with('/'))
        name.remove_prefix(1);
    const bool wholePath = name.find('/') != std::string_view::npos;
    std::vector<DiscFile> found;
    for (const DiscFile& file : tree.files)
        if (sameName(wholePath ? std::string_view(file.path) : baseName(file.path), name))
            found.push_back(file);
    std::ranges::sort(found, {}, &DiscFile::path);
    return found;
}

std::uint64_t roomAfter(const DiscTree& tree, SectorDevice& device, const DiscFile& file)
{
    // Only a non-empty file with one extent, no embedded data and no extended attribute record can
    // have room.
    if (file.extents.size() != 1 || file.size == 0 || file.embedded || file.attributeSectors > 0)
        return 0;
    const std::uint64_t first = file.firstSector();
    auto run = tree.space.freeRunAfter({first, file.sectors()}, volumeLimit(tree, file));
    if (!run)
        return 0;
    if (tree.udf) {
        std::vector<std::uint8_t> batch(kScanBatch * kSectorSize);
        // In a UDF volume the free run is read in batches of kScanBatch sectors. The first sector
        // that holds a descriptor cuts the run there, so `end()` becomes that sector.
        for (std::uint64_t at = run->first; at < run->end(); at += kScanBatch) {
            const std::uint64_t count = std::min(kScanBatch, run->end() - at);
            device.readSectors(at, count, batch);
            for (std::uint64_t s = 0; s < count; ++s) {
                const auto sector = std::span(batch).subspan(static_cast<std::size_t>(s * kSectorSize), kSectorSize);
                if (holdsUdfDescriptor(sector, at + s, tree.udf->partitionStart)) {
                    run->count = at + s - run->first;
                    return (run->end() - first) * kSectorSize - file.size;
                }
            }
        }
    }
    // Take a file at sector 100 of size 1.5 sectors, which occupies two sectors, and a run that
    // ends at sector 105. The room is (105 − 100) × kSectorSize − 1.5 sectors, which is 3.5
    // sectors.
    return (run->end() - first) * kSectorSize - file.size;
}

} // namespace quill::disc
