// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/compression.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace quill::dtz {
namespace {

constexpr int kLevel = 9;
// The smallest block the inflater is given to write into.
constexpr std::size_t kSmallestInflateBlock = 64 * 1024;
// The least room the deflater is given when the destination has none left.
constexpr std::uint64_t kMinimumDeflateRoom = 64 * 1024;

// Hands zlib the input from `inPos` on, as much as one call takes (all of it
// below 4 GiB), and moves `inPos` past it.
void offerInput(z_stream& stream, std::span<const std::uint8_t> input, std::uint64_t& inPos)
{
    const auto piece = static_cast<uInt>(std::min<std::uint64_t>(input.size() - inPos, std::numeric_limits<uInt>::max()));
    stream.next_in = const_cast<Bytef*>(input.data() + inPos); // zlib never writes through next_in
    stream.avail_in = piece;
    inPos += piece;
}

std::string zlibMessage(const z_stream& stream, int code)
{
    if (stream.msg != nullptr)
        return stream.msg;
    switch (code) {
    case Z_MEM_ERROR: return "out of memory";
    case Z_BUF_ERROR: return "no progress possible";
    case Z_STREAM_ERROR: return "inconsistent stream state";
    default: return "zlib error " + std::to_string(code);
    }
}

// Releases the zlib state on every exit path.
template <int (*End)(z_streamp)>
struct ZStreamGuard {
    z_stream& stream;
    ~ZStreamGuard() { End(&stream); }
};

// Inflated bytes are gathered in blocks that are never moved; the finished
// content is then adopted or copied once into the destination. Growing one
// buffer instead would hold the old and the new buffer at once, three times the
// content at worst, and a refused stream twice the limit.
class InflatedBlocks {
public:
    explicit InflatedBlocks(std::uint64_t room) : room_(room) {}

    // Free space for the inflater: the rest of the last block, or a new block
    // as large as all before it (a first guess from `pendingInput` at the
    // start), never reaching past `room` bytes in all.
    std::span<std::uint8_t> freeSpace(std::uint64_t pendingInput)
    {
        if (blocks_.empty() || lastUsed_ == blocks_.back().size()) {
            const std::uint64_t wanted = std::max<std::uint64_t>(
                {blocks_.empty() ? pendingInput * 4 : total_, kSmallestInflateBlock});
            blocks_.emplace_back(static_cast<std::size_t>(std::min(wanted, room_ - total_)));
            lastUsed_ = 0;
        }
        return std::span(blocks_.back()).subspan(lastUsed_);
    }

    void used(std::size_t count)
    {
        lastUsed_ += count;
        total_ += count;
    }
    std::uint64_t total() const { return total_; }

    // Puts the content into `destination` from `start`: a first guess that
    // held it all becomes an empty destination's bytes; otherwise the blocks
    // are copied, each released once copied.
    void moveTo(ByteStream& destination, std::uint64_t start)
    {
        if (blocks_.size() == 1 && start == 0 && destination.size() == 0) {
            blocks_.front().resize(lastUsed_);
            destination = ByteStream(std::move(blocks_.front()));
        } else {
            destination.resize(std::max(destination.size(), start + total_));
            std::uint8_t* to = destination.bytes().data() + start;
            for (std::size_t i = 0; i < blocks_.size(); ++i) {
                const std::size_t count = i + 1 == blocks_.size() ? lastUsed_ : blocks_[i].size();
                to = std::copy_n(blocks_[i].data(), count, to);
                blocks_[i] = {};
            }
        }
        blocks_.clear();
    }

private:
    std::vector<std::vector<std::uint8_t>> blocks_;
    std::size_t lastUsed_ = 0;
    std::uint64_t total_ = 0;
    const std::uint64_t room_;
};

} // namespace

void InflateStream(ByteStream& source, ByteStream& destination, std::uint64_t limit, std::uint64_t expectedStreamSize)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw CompressionError("cannot start the inflater");
    ZStreamGuard<inflateEnd> guard{stream};

    // The whole input is offered at once: zlib's fast path needs long runs of
    // input and output, and the pieces do not change what comes out.
    const auto input = source.bytes();
    std::uint64_t inPos = std::min<std::uint64_t>(source.position(), input.size());
    // Room for one byte past the limit tells a stream that is too large; no
    // more than that is ever held.
    InflatedBlocks inflated(limit + 1);
    for (;;) {
        if (stream.avail_in == 0)
            offerInput(stream, input, inPos);
        const std::uint64_t pending = input.size() - inPos + stream.avail_in;
        const auto space = inflated.freeSpace(expectedStreamSize == 0 ? pending : std::min(pending, expectedStreamSize));
        stream.next_out = space.data();
        stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(space.size(), std::numeric_limits<uInt>::max()));
        const uInt offered = stream.avail_out;
        const int code = inflate(&stream, Z_NO_FLUSH);
        inflated.used(offered - stream.avail_out);
        if (inflated.total() > limit)
            throw CompressionError("the unpacked data would exceed " + std::to_string(limit / (1024 * 1024)) + " MiB");
        if (code == Z_STREAM_END)
            break;
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && inPos == input.size())
            throw CompressionError("the compressed data ends before the end of its stream");
        if (code != Z_OK && code != Z_BUF_ERROR)
            throw CompressionError(zlibMessage(stream, code));
    }
    const std::uint64_t start = destination.position();
    inflated.moveTo(destination, start);
    destination.seek(start + inflated.total());
    // Leave the source just after the stream, like a reader that stopped at its end.
    source.seek(inPos - stream.avail_in);
}

void DeflateStream(ByteStream& source, ByteStream& destination)
{
    z_stream stream{};
    if (deflateInit(&stream, kLevel) != Z_OK)
        throw CompressionError("cannot start the deflater");
    ZStreamGuard<deflateEnd> guard{stream};

    // The whole input is offered at once and the stream goes straight into the
    // destination, over its own bytes; nothing is flushed before the end, so this
    // is the same stream as compress2 makes. When the stream outruns the
    // destination, room for zlib's bound is reserved once (nothing moves again)
    // but cleared only as it is needed, doubling: clearing the whole bound would
    // touch far more memory than a game file ever packs into.
    const auto input = source.bytes();
    std::uint64_t inPos = std::min<std::uint64_t>(source.position(), input.size());
    const std::uint64_t originalSize = destination.size();
    const std::uint64_t start = destination.position();
    std::uint64_t written = 0;
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        if (stream.avail_in == 0)
            offerInput(stream, input, inPos);
        if (destination.size() <= start + written) {
            const std::uint64_t remaining = input.size() - inPos + stream.avail_in;
            destination.reserve(start + written + deflateBound(&stream, static_cast<uLong>(remaining)));
            destination.resize(start + written + std::max(written, kMinimumDeflateRoom));
        }
        const std::uint64_t free = destination.size() - start - written;
        stream.next_out = destination.bytes().data() + start + written;
        stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(free, std::numeric_limits<uInt>::max()));
        const uInt offered = stream.avail_out;
        code = deflate(&stream, inPos == input.size() ? Z_FINISH : Z_NO_FLUSH);
        written += offered - stream.avail_out;
        if (code == Z_STREAM_ERROR) {
            destination.resize(std::max(originalSize, start + written));
            throw CompressionError(zlibMessage(stream, code));
        }
    }
    // The room zlib did not need goes; the destination's own later bytes stay.
    destination.resize(std::max(originalSize, start + written));
    destination.seek(start + written);
    source.seek(inPos);
}

void DecompressFileToMemory(ByteStream& source, ByteStream& memory)
{
    memory.seek(0);
    InflateStream(source, memory);
}

void CompressFileFromMemory(ByteStream& source, ByteStream& file)
{
    DeflateStream(source, file);
}

void CompressMemoryFromMemory(ByteStream& source, ByteStream& memory)
{
    memory.seek(0);
    source.seek(0);
    DeflateStream(source, memory);
}

} // namespace quill::dtz
