// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/compressed_image.h"

#include "disc/byte_order.h"
#include "disc/disc_error.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace quill::disc {
namespace {

// maxcso and its kin write blocks of 2 KiB to 128 KiB; the bound keeps a
// damaged header from asking for a huge buffer.
constexpr std::uint32_t kLargestBlock = 1u << 20;
// Index entries are read this many at a time, which is 4 KiB of the file per read.
constexpr std::uint64_t kIndexWindow = 1024;
// This is the minimum span of the file read into window_ per access. A longer block is read whole,
// and the span is capped at the end of the file.
constexpr std::uint64_t kReadAhead = 256u << 10;

} // namespace

// The kind comes from the magic alone: anything not starting "ZISO" is treated as CSO. Checks run
// in order: length, version, block size, index shift, index bounds.
CompressedHeader parseCompressedHeader(std::span<const std::uint8_t> header, std::uint64_t fileBytes, const std::string& name)
{
    CompressedHeader parsed;
    const bool zso = header.size() >= 4 && std::memcmp(header.data(), "ZISO", 4) == 0;
    parsed.kind = zso ? ContainerKind::Zso : ContainerKind::Cso;
    const std::string_view kindName = containerName(parsed.kind);
    // Checks both the span and the file. readHeader passes a span trimmed to the bytes actually
    // read, so a file under 24 bytes lands here.
    if (header.size() < CompressedHeader::kSize || fileBytes < CompressedHeader::kSize)
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 is damaged: its %2 header is cut short."), name, kindName));
    std::copy_n(header.begin(), CompressedHeader::kSize, parsed.bytes.begin());
    parsed.imageBytes = readU64(header, 8);
    parsed.blockSize = readU32(header, 16);
    parsed.version = header[20];
    parsed.indexShift = header[21];
    // CSO version 2 gets its own message first. A ZSO version 2 falls through to the general
    // version check below.
    if (parsed.version == 2 && !zso)
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 is a CSO version 2 image, which this program cannot open; "
                                                         "convert it to CSO version 1, ZSO or a plain ISO image."),
                                       name));
    if (parsed.version > 1)
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 is a %2 version %3 image, which this program cannot open; "
                                                         "convert it to CSO version 1, ZSO or a plain ISO image."),
                                       name, kindName, unsigned{parsed.version}));
    // The block size must be a power of two between one sector and 1 MiB, which bounds block_ and
    // the stored-length check in storedBlock.
    if (parsed.blockSize < kSectorSize || parsed.blockSize > kLargestBlock || !std::has_single_bit(parsed.blockSize))
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 is damaged: its %2 header gives a block size of %3 bytes."),
                                       name, kindName, parsed.blockSize));
    // A shift of 31 at most keeps an entry (31 bits once the flag is masked) shifted left within
    // 64 bits.
    if (parsed.indexShift > 31)
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 is damaged: its %2 header gives an index shift of %3."),
                                       name, kindName, unsigned{parsed.indexShift}));
    // Every block has an index entry, so the file's size bounds the image's.
    if (parsed.imageBytes / parsed.blockSize >= fileBytes / 4 || parsed.indexEnd() > fileBytes)
        throw DiscError(
            text::UserText(USER_TEXT("disc", "%1 is damaged: its block index runs past the end of the file."), name));
    return parsed;
}

namespace {

// readUpTo may return fewer than 24 bytes, and parseCompressedHeader then rejects the header as
// cut short.
CompressedHeader readHeader(const ImageFile& file, std::uint64_t fileBytes, const std::string& name)
{
    std::array<std::uint8_t, CompressedHeader::kSize> bytes{};
    const std::size_t got = file.readUpTo(0, bytes);
    return parseCompressedHeader(std::span(bytes).first(got), fileBytes, name);
}

} // namespace

// Members initialise in declaration order, so header_ is parsed from file_ and fileBytes_ before
// decoder_ is built. A bad header throws before any block is touched.
CompressedImage::CompressedImage(const std::filesystem::path& path)
    : file_(path, ImageFile::Access::Read), name_(shownPath(path.filename())), fileBytes_(file_.size()),
      header_(readHeader(file_, fileBytes_, name_)), decoder_(header_.kind)
{
    // A file cut short shows in the last entry, which gives the end of the last block.
    const std::uint64_t end = std::uint64_t{indexEntry(header_.blockCount()) & ~CompressedHeader::kStoredFlag}
                              << header_.indexShift;
    // The entry at blockCount() is the end of the last block. If it lies past fileBytes_, the file
    // was truncated after its index was written.
    if (end > fileBytes_)
        damaged(USER_TEXT("disc", "its blocks run past the end of the file, which may be cut short"));
    // block_ holds one whole decoded block for reads that cover only part of a block.
    block_.resize(header_.blockSize);
}

void CompressedImage::damaged(const text::UserText& what) const
{
    throw DiscError(damagedText(*this, what));
}

// Only the last block can be short. For example, with imageBytes 5000 and blockSize 2048 there are
// 3 blocks, and block 2 gives min(2048, 5000 − 4096) = 904. Valid only for block below
// blockCount().
std::uint32_t CompressedImage::blockBytes(std::uint64_t block) const
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(header_.blockSize, header_.imageBytes - block * header_.blockSize));
}

// Valid entries run from 0 to blockCount() inclusive. On a miss the window reloads starting at
// `entry`, for example count = min(1024, 3001 − 2500) = 501 with 3000 blocks. The empty initial
// window makes the first call always load.
std::uint32_t CompressedImage::indexEntry(std::uint64_t entry)
{
    if (entry < windowFirst_ || entry >= windowFirst_ + indexWindow_.size()) {
        windowFirst_ = entry;
        const std::uint64_t count = std::min(kIndexWindow, header_.blockCount() + 1 - entry);
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(count * 4));
        file_.read(CompressedHeader::kSize + entry * 4, raw);
        indexWindow_.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < indexWindow_.size(); ++i)
            indexWindow_[i] = readU32(raw, i * 4);
    }
    return indexWindow_[static_cast<std::size_t>(entry - windowFirst_)];
}

// A block's length is the distance to the next entry's offset, with the stored flag masked off
// both entries, so padding is included.
StoredBlock CompressedImage::storedBlock(std::uint64_t block)
{
    const std::uint32_t entry = indexEntry(block);
    const std::uint32_t next = indexEntry(block + 1);
    StoredBlock stored;
    stored.stored = (entry & CompressedHeader::kStoredFlag) != 0;
    stored.offset = std::uint64_t{entry & ~CompressedHeader::kStoredFlag} << header_.indexShift;
    const std::uint64_t end = std::uint64_t{next & ~CompressedHeader::kStoredFlag} << header_.indexShift;
    const std::uint64_t alignment = std::uint64_t{1} << header_.indexShift;
    // The start must lie past the index, entries must not go backwards and the end must be inside
    // the file. Length is capped at two blocks plus one alignment unit, for example 2×2048 + 4 =
    // 4100 with shift 2.
    if (stored.offset < header_.indexEnd() || end < stored.offset || end > fileBytes_ ||
        end - stored.offset > 2 * std::uint64_t{header_.blockSize} + alignment)
        damaged(text::UserText(USER_TEXT("disc", "the index entry of block %1 points outside the file"), block));
    stored.length = end - stored.offset;
    // A block stored as it is is copied directly, so it must cover every image byte of its block.
    if (stored.stored && stored.length < blockBytes(block))
        damaged(text::UserText(USER_TEXT("disc", "block %1 is shorter than a block"), block));
    return stored;
}

// On a miss the window restarts at this block's offset. The returned span points into window_ and
// dies on the next reload.
std::span<const std::uint8_t> CompressedImage::storedBytes(const StoredBlock& stored)
{
    if (stored.offset < windowStart_ || stored.offset + stored.length > windowStart_ + window_.size()) {
        // This cannot underflow, because storedBlock already checked that the block ends within
        // fileBytes_.
        window_.resize(static_cast<std::size_t>(std::min(std::max(stored.length, kReadAhead), fileBytes_ - stored.offset)));
        windowStart_ = stored.offset;
        file_.read(windowStart_, window_);
    }
    return std::span(window_).subspan(static_cast<std::size_t>(stored.offset - windowStart_), static_cast<std::size_t>(stored.length));
}

void CompressedImage::readBlock(std::uint64_t block, std::span<std::uint8_t> into)
{
    // A hit copies from block_. This is why readSectors resets cachedBlock_ before decoding into
    // block_ itself.
    if (cachedBlock_ == block) {
        std::copy_n(block_.begin(), blockBytes(block), into.begin());
        return;
    }
    const StoredBlock stored = storedBlock(block);
    const std::uint32_t bytes = blockBytes(block);
    const auto packed = storedBytes(stored);
    // Padding after a stored block's bytes is dropped by copying only `bytes`.
    if (stored.stored) {
        std::copy_n(packed.begin(), bytes, into.begin());
        return;
    }
    // The decoder gets the padded bytes and must produce exactly `bytes` bytes.
    if (!decoder_.decode(packed, into.first(bytes)))
        damaged(text::UserText(USER_TEXT("disc", "block %1 does not decompress"), block));
}

void CompressedImage::readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into)
{
    // Written as a subtraction so that first + count cannot overflow. first == sectorCount() with
    // count 0 is allowed.
    if (first > sectorCount() || count > sectorCount() - first)
        throw DiscError(pastEndText(*this, std::max(first, sectorCount())));
    std::uint64_t at = first * kSectorSize;
    // When imageBytes is not a whole number of sectors, the last sector is only partly backed by
    // blocks.
    const std::uint64_t end = std::min((first + count) * kSectorSize, header_.imageBytes);
    std::size_t out = 0;
    while (at < end) {
        const std::uint64_t block = at / header_.blockSize;
        const std::uint64_t inBlock = at - block * header_.blockSize;
        const std::uint32_t bytes = blockBytes(block);
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(bytes - inBlock, end - at));
        // Whole blocks bypass block_ and leave the cache as it was.
        if (inBlock == 0 && piece == bytes) {
            // A whole block goes straight to the caller.
            readBlock(block, into.subspan(out, bytes));
        } else {
            // Resetting first means a failed decode leaves no block marked as cached, and
            // readBlock decodes rather than copying block_ onto itself.
            if (cachedBlock_ != block) {
                cachedBlock_.reset();
                readBlock(block, block_);
                cachedBlock_ = block;
            }
            std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(inBlock), piece, into.begin() + static_cast<std::ptrdiff_t>(out));
        }
        at += piece;
        out += piece;
    }
    // Zero-fills the tail of the last sector beyond imageBytes. This is a no-op when the image
    // ends on a sector boundary.
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(out), into.begin() + static_cast<std::ptrdiff_t>(count * kSectorSize), 0);
}

} // namespace quill::disc
