// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/disc_image.h"

#include "disc/compressed_image.h"
#include "disc/container.h"
#include "disc/disc_error.h"
#include "disc/journal.h"
#include "disc/udf.h"

#include <algorithm>
#include <array>

namespace quill::disc {

DiscImage::DiscImage(const std::filesystem::path& path) : path_(path)
{
    reopen();
}

// Reopening refuses while a journal of an unfinished write lies beside the image, so a
// half-written image is never read as if it were whole.
void DiscImage::reopen()
{
    if (const PendingWrite pending = pendingWrite(path_); pending.state != PendingState::None)
        throw DiscError(unfinishedWriteText(path_, pending));
    // The identity is taken before the container is opened and compared again once the trees are
    // read. If it could not be taken, or if it changed in between, the call throws. The members
    // are assigned only after every check passes, so a failed reopen leaves the previous device,
    // tree and identity in place.
    const auto before = imageIdentity(path_);
    auto device = openSectorDevice(path_);
    DiscTree tree = readDiscTree(*device);
    if (!before || imageIdentity(path_) != before)
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 changed while it was being read; open it again."),
                                       shownPath(path_.filename())));
    device_ = std::move(device);
    tree_ = std::move(tree);
    identity_ = *before;
}

std::vector<DiscFile> DiscImage::findFiles(std::string_view name) const
{
    return disc::findFiles(tree_, name);
}

std::uint64_t DiscImage::roomAfter(const DiscFile& file)
{
    return disc::roomAfter(tree_, *device_, file);
}

void DiscImage::read(const DiscFile& file, std::uint64_t offset, std::span<std::uint8_t> into)
{
    // The offset is checked first, so `file.size - offset` cannot wrap. For example, with size
    // 100, offset 90 and 20 bytes asked, 20 > 10 throws.
    if (offset > file.size || into.size() > file.size - offset)
        throw DiscError(text::UserText(USER_TEXT("disc", "Cannot read bytes %1 to %2 of %3, which holds %4."), offset,
                                       offset + into.size(), file.path, file.size));
    std::array<std::uint8_t, kSectorSize> sector;
    // An embedded file's bytes lie inside its first UDF entry's sector. One read of that sector
    // serves any range, indexed by the offset that was checked above.
    if (file.embedded) {
        device_->readSectors(file.udfEntries.front().sector, 1, sector);
        const auto data = embeddedData(sector);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return;
    }
    std::size_t done = 0;
    // Extents lying wholly before the offset only reduce it. Once an extent has supplied bytes,
    // the offset is reset to 0 below, so each later extent is read from its start.
    for (const Extent& extent : file.extents) {
        if (done == into.size())
            break;
        if (offset >= extent.bytes) {
            offset -= extent.bytes;
            continue;
        }
        while (done < into.size() && offset < extent.bytes) {
            const std::uint64_t at = extent.firstSector + offset / kSectorSize;
            const std::size_t within = static_cast<std::size_t>(offset % kSectorSize);
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(into.size() - done, extent.bytes - offset));
            // Suppose 2.5 sectors are wanted from a sector boundary. Two whole sectors are read
            // straight into `into`. The next pass reads the remaining half sector through
            // `sector`.
            if (within == 0 && wanted >= kSectorSize) {
                // Whole sectors go straight into the caller's buffer.
                const std::size_t whole = wanted / kSectorSize * kSectorSize;
                device_->readSectors(at, whole / kSectorSize, into.subspan(done, whole));
                done += whole;
                offset += whole;
            } else {
                // The piece ends at the sector's end or at what is still wanted, whichever comes
                // first.
                const std::size_t piece = std::min(wanted, kSectorSize - within);
                device_->readSectors(at, 1, sector);
                std::copy_n(sector.begin() + static_cast<std::ptrdiff_t>(within), piece, into.begin() + static_cast<std::ptrdiff_t>(done));
                done += piece;
                offset += piece;
            }
        }
        offset = 0;
    }
}

std::vector<std::uint8_t> DiscImage::read(const DiscFile& file)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size));
    read(file, 0, bytes);
    return bytes;
}

// A CompressedImage reports its uncompressed size from its header. Any other container uses the
// file size recorded at the last open, not the size now on disk.
std::uint64_t imageBytes(DiscImage& image)
{
    if (const auto* compressed = dynamic_cast<const CompressedImage*>(&image.sectors()))
        return compressed->header().imageBytes;
    return image.identity().size;
}

} // namespace quill::disc
