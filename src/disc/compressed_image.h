// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/block_codec.h"
#include "disc/image_file.h"
#include "disc/sector_device.h"

#include <array>
#include <optional>
#include <vector>

namespace quill::disc {

// The 24-byte header of a CSO or ZSO file: magic, header size (u32), image
// bytes (u64), block size (u32), version, index shift, two reserved bytes.
// One u32 index entry per block follows, and one more for the end: an entry
// shifted left by the index shift is the block's offset in the file, and its
// top bit marks a block stored as it is.
struct CompressedHeader {
    static constexpr std::size_t kSize = 24;
    static constexpr std::uint32_t kStoredFlag = 0x80000000u;

    ContainerKind kind = ContainerKind::Cso;
    std::array<std::uint8_t, kSize> bytes{}; // as read, written back unchanged but for the image size
    std::uint64_t imageBytes = 0;
    std::uint32_t blockSize = 0;
    std::uint8_t version = 0;
    std::uint8_t indexShift = 0;

    std::uint64_t blockCount() const { return (imageBytes + blockSize - 1) / blockSize; }
    std::uint64_t indexEnd() const { return kSize + (blockCount() + 1) * 4; }
};

// Reads and checks the header of a CSO or ZSO file of `fileBytes` bytes,
// named `name` in messages. Throws DiscError for a version it cannot read or
// a header that cannot be (a block index longer than the file).
CompressedHeader parseCompressedHeader(std::span<const std::uint8_t> header, std::uint64_t fileBytes, const std::string& name);

// Where a block lies in its file, checked against the file's size.
struct StoredBlock {
    std::uint64_t offset = 0;
    std::uint64_t length = 0; // to the next block, padding included
    bool stored = false;      // kept as it is, not compressed
};

// A CSO or ZSO file read block by block: the index is read in small windows
// and one decoded block is kept, so memory does not grow with the image.
class CompressedImage : public SectorDevice {
public:
    explicit CompressedImage(const std::filesystem::path& path);

    ContainerKind kind() const override { return header_.kind; }
    std::uint64_t sectorCount() const override { return (header_.imageBytes + kSectorSize - 1) / kSectorSize; }
    void readSectors(std::uint64_t first, std::uint64_t count, std::span<std::uint8_t> into) override;
    const std::string& name() const override { return name_; }

    const CompressedHeader& header() const { return header_; }
    // The image bytes block `block` holds (the last one may be short).
    std::uint32_t blockBytes(std::uint64_t block) const;
    StoredBlock storedBlock(std::uint64_t block);
    // The block's bytes in the file, padding included; valid until the next read.
    std::span<const std::uint8_t> storedBytes(const StoredBlock& stored);
    // The block decoded, blockBytes(block) bytes.
    void readBlock(std::uint64_t block, std::span<std::uint8_t> into);

private:
    std::uint32_t indexEntry(std::uint64_t entry);
    [[noreturn]] void damaged(const text::UserText& what) const;

    ImageFile file_;
    std::string name_;
    std::uint64_t fileBytes_;
    CompressedHeader header_;
    BlockDecoder decoder_;
    std::vector<std::uint32_t> indexWindow_;
    std::uint64_t windowFirst_ = 0;
    // Blocks are read ahead a window at a time: a file read one block after
    // the other takes one system call per window, not one per block.
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
    std::vector<std::uint8_t> block_;
    std::optional<std::uint64_t> cachedBlock_;
};

} // namespace quill::disc
