// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/sector_device.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quill::disc {

// The block compression of a container: raw deflate (no zlib header) for
// CSO, the LZ4 block format for ZSO. A block's stored bytes may be followed by
// padding up to the container's alignment, so decoding stops at the block's
// known size.
class BlockDecoder {
public:
    explicit BlockDecoder(ContainerKind kind);
    ~BlockDecoder();
    BlockDecoder(const BlockDecoder&) = delete;
    BlockDecoder& operator=(const BlockDecoder&) = delete;

    // Decodes `packed` into exactly `out.size()` bytes; false when they do not
    // decode to that many.
    bool decode(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out);

private:
    struct Inflater;
    ContainerKind kind_;
    std::unique_ptr<Inflater> inflater_;
};

// Levels of a container's codec, from the one used when none is known to the rest:
// zlib levels 9..1 for CSO, LZ4 HC 12..1 and plain LZ4 (level 0) for ZSO.
std::vector<int> codecLevels(ContainerKind kind);

// Compresses blocks of a container's codec, keeping the codec's state
// between blocks, which costs more to set up than a small block to compress.
class BlockEncoder {
public:
    explicit BlockEncoder(ContainerKind kind);
    ~BlockEncoder();
    BlockEncoder(const BlockEncoder&) = delete;
    BlockEncoder& operator=(const BlockEncoder&) = delete;

    // Compresses `block` at `level` (see codecLevels) into `out`, replacing its content.
    void encode(int level, std::span<const std::uint8_t> block, std::vector<std::uint8_t>& out);

private:
    struct Deflater;
    ContainerKind kind_;
    std::unique_ptr<Deflater> deflater_;
    std::vector<char> lz4State_;
};

} // namespace quill::disc
