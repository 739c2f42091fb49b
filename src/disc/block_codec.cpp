// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/block_codec.h"

#include "disc/disc_error.h"

#include <lz4.h>
#include <lz4hc.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace quill::disc {
namespace {

text::UserText zlibFailed()
{
    return USER_TEXT("disc", "zlib could not compress a block.");
}

} // namespace

// Holds a raw-deflate inflater (negative window bits mean no zlib header or checksum). It is ended
// only when its init succeeded.
struct BlockDecoder::Inflater {
    z_stream stream{};
    bool ready = false;
    Inflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
};

BlockDecoder::BlockDecoder(ContainerKind kind) : kind_(kind)
{
    // Only CSO needs the inflater. A ZSO decoder holds none, and the LZ4 branch of decode never
    // touches inflater_.
    if (kind_ == ContainerKind::Cso) {
        inflater_ = std::make_unique<Inflater>();
        if (!inflater_->ready)
            throw DiscError(USER_TEXT("disc", "Not enough memory to read a CSO image."));
    }
}

BlockDecoder::~BlockDecoder() = default;

bool BlockDecoder::decode(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out)
{
    // zlib and LZ4 take int-sized lengths, so spans beyond INT_MAX are refused rather than cut
    // short by the casts.
    if (packed.size() > INT_MAX || out.size() > INT_MAX)
        return false;
    if (kind_ == ContainerKind::Zso) {
        // Partial decoding stops once the block is whole, before the padding.
        // A damaged block may count bytes it never wrote: they read as zeros,
        // never as what the buffer held before.
        std::ranges::fill(out, 0);
        const int got = LZ4_decompress_safe_partial(reinterpret_cast<const char*>(packed.data()),
                                                    reinterpret_cast<char*>(out.data()), static_cast<int>(packed.size()),
                                                    static_cast<int>(out.size()), static_cast<int>(out.size()));
        // Success needs exactly out.size() bytes; a block that decodes to fewer is treated as
        // damaged.
        return got == static_cast<int>(out.size());
    }
    z_stream& stream = inflater_->stream;
    // One stream is reused for every block; the reset clears the previous block's state without
    // allocating again.
    if (inflateReset(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    // A stream that goes on after the block is whole says nothing more of it.
    return stream.avail_out == 0 && (result == Z_STREAM_END || result == Z_OK || result == Z_BUF_ERROR);
}

// Levels run from strongest to weakest. For ZSO, 0 selects LZ4's fast mode in encode and the
// others select HC mode; CSO uses zlib levels 9 to 1.
std::vector<int> codecLevels(ContainerKind kind)
{
    if (kind == ContainerKind::Zso)
        return {LZ4HC_CLEVEL_MAX, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    return {9, 8, 7, 6, 5, 4, 3, 2, 1};
}

// zlib's defaults besides the level (window 15, memory level 8), as CSO
// writers built on zlib use them.
struct BlockEncoder::Deflater {
    z_stream stream{};
    int level = 9;
    bool ready = false;
    Deflater() { ready = deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater()
    {
        if (ready)
            deflateEnd(&stream);
    }
};

BlockEncoder::BlockEncoder(ContainerKind kind) : kind_(kind)
{
    if (kind_ == ContainerKind::Zso) {
        // One buffer serves both LZ4 modes, so it is sized for the larger of the two states.
        lz4State_.resize(static_cast<std::size_t>(std::max(LZ4_sizeofStateHC(), LZ4_sizeofState())));
        return;
    }
    deflater_ = std::make_unique<Deflater>();
    if (!deflater_->ready)
        throw DiscError(USER_TEXT("disc", "Not enough memory to compress a CSO block."));
}

BlockEncoder::~BlockEncoder() = default;

void BlockEncoder::encode(int level, std::span<const std::uint8_t> block, std::vector<std::uint8_t>& out)
{
    const auto in = reinterpret_cast<const char*>(block.data());
    const int size = static_cast<int>(block.size());
    if (kind_ == ContainerKind::Zso) {
        // The buffer is sized to LZ4's worst case so compression cannot run out of room, then
        // shrunk to what was written.
        out.resize(static_cast<std::size_t>(LZ4_compressBound(size)));
        const auto dst = reinterpret_cast<char*>(out.data());
        const int capacity = static_cast<int>(out.size());
        // Level 0 uses the fast compressor with acceleration 1, its default speed.
        const int written = level == 0 ? LZ4_compress_fast_extState(lz4State_.data(), in, dst, size, capacity, 1)
                                       : LZ4_compress_HC_extStateHC(lz4State_.data(), in, dst, size, capacity, level);
        if (written <= 0)
            throw DiscError(USER_TEXT("disc", "LZ4 could not compress a block."));
        out.resize(static_cast<std::size_t>(written));
        return;
    }
    z_stream& stream = deflater_->stream;
    // A reset stream has nothing pending, so its level can change at once.
    if (deflateReset(&stream) != Z_OK ||
        (level != deflater_->level && deflateParams(&stream, level, Z_DEFAULT_STRATEGY) != Z_OK))
        throw DiscError(zlibFailed());
    deflater_->level = level;
    // deflateBound leaves room for a single Z_FINISH call to finish, so any result other than
    // Z_STREAM_END is a failure.
    out.resize(deflateBound(&stream, static_cast<uLong>(block.size())));
    stream.next_in = const_cast<Bytef*>(block.data());
    stream.avail_in = static_cast<uInt>(block.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw DiscError(zlibFailed());
    // total_out counts from the last reset, so it is this block's size alone.
    out.resize(stream.total_out);
}

} // namespace quill::disc
