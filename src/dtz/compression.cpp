// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/compression.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>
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

// zlib's own words where it has any.
text::UserText zlibMessage(const z_stream& stream, int code)
{
    if (stream.msg != nullptr)
        return text::UserText::verbatim(stream.msg);
    switch (code) {
    case Z_MEM_ERROR: return USER_TEXT("dtz", "out of memory");
    case Z_BUF_ERROR: return USER_TEXT("dtz", "no progress possible");
    case Z_STREAM_ERROR: return USER_TEXT("dtz", "inconsistent stream state");
    default: return text::UserText(USER_TEXT("dtz", "zlib error %1"), code);
    }
}

text::UserText inflaterNotStarted()
{
    return USER_TEXT("dtz", "cannot start the inflater");
}

text::UserText exceedsLimit(std::uint64_t limit)
{
    return text::UserText(USER_TEXT("dtz", "the unpacked data would exceed %1 MiB"), limit / (1024 * 1024));
}

text::UserText endsEarly()
{
    return USER_TEXT("dtz", "the compressed data ends before the end of its stream");
}

// Releases the zlib state on every exit path.
template <int (*End)(z_streamp)>
struct ZStreamGuard {
    z_stream& stream;
    ~ZStreamGuard() { End(&stream); }
};

// Puts `content` into `destination` from `start`, enlarging it no further than
// needed.
void putInflated(ByteStream& destination, std::uint64_t start, std::span<const std::uint8_t> content)
{
    if (destination.size() == 0 && start == 0)
        destination = ByteStream(content);
    else if (!content.empty()) {
        destination.resize(std::max(destination.size(), start + content.size()));
        std::copy(content.begin(), content.end(), destination.bytes().begin() + static_cast<std::ptrdiff_t>(start));
    }
    destination.seek(start + content.size());
}

// Inflated bytes are gathered in blocks that are never moved nor cleared
// beforehand, so that only what the stream fills is ever touched; the content
// is then copied once into the destination. Growing one buffer instead would
// hold the old and the new buffer at once, three times the content at worst,
// and a refused stream twice the limit.
class InflatedBlocks {
public:
    explicit InflatedBlocks(std::uint64_t room) : room_(room) {}

    // Free space for the inflater: the rest of the last block, or a new block
    // as large as all before it (a first guess from `pendingInput` at the
    // start), never reaching past `room` bytes in all.
    std::span<std::uint8_t> freeSpace(std::uint64_t pendingInput)
    {
        if (blocks_.empty() || lastUsed_ == blocks_.back().size) {
            const std::uint64_t wanted = std::max<std::uint64_t>(
                {blocks_.empty() ? pendingInput * 4 : total_, kSmallestInflateBlock});
            const auto size = static_cast<std::size_t>(std::min(wanted, room_ - total_));
            blocks_.push_back({std::make_unique_for_overwrite<std::uint8_t[]>(size), size});
            lastUsed_ = 0;
        }
        return std::span(blocks_.back().bytes.get(), blocks_.back().size).subspan(lastUsed_);
    }

    void used(std::size_t count)
    {
        lastUsed_ += count;
        total_ += count;
    }
    std::uint64_t total() const { return total_; }

    // Copies the content into `destination` from `start`, each block released once copied.
    void moveTo(ByteStream& destination, std::uint64_t start)
    {
        if (blocks_.size() == 1) {
            putInflated(destination, start, std::span(blocks_.front().bytes.get(), lastUsed_));
        } else {
            destination.resize(std::max(destination.size(), start + total_));
            std::uint8_t* to = destination.bytes().data() + start;
            for (std::size_t i = 0; i < blocks_.size(); ++i) {
                const std::size_t count = i + 1 == blocks_.size() ? lastUsed_ : blocks_[i].size;
                to = std::copy_n(blocks_[i].bytes.get(), count, to);
                blocks_[i].bytes.reset();
            }
            destination.seek(start + total_);
        }
        blocks_.clear();
    }

private:
    struct Block {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t lastUsed_ = 0;
    std::uint64_t total_ = 0;
    const std::uint64_t room_;
};

} // namespace

void inflateStreamWithZlib(ByteStream& source, ByteStream& destination, std::uint64_t limit,
                           std::uint64_t expectedStreamSize)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw CompressionError(inflaterNotStarted());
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
            throw CompressionError(exceedsLimit(limit));
        if (code == Z_STREAM_END)
            break;
        if (code == Z_BUF_ERROR && stream.avail_in == 0 && inPos == input.size())
            throw CompressionError(endsEarly());
        if (code != Z_OK && code != Z_BUF_ERROR)
            throw CompressionError(zlibMessage(stream, code));
    }
    inflated.moveTo(destination, destination.position());
    // Leave the source just after the stream, like a reader that stopped at its end.
    source.seek(inPos - stream.avail_in);
}

std::optional<text::UserText> refusalByZlib(std::span<const std::uint8_t> stream, std::uint64_t limit)
{
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK)
        return inflaterNotStarted();
    ZStreamGuard<inflateEnd> guard{inflater};
    // zlib keeps its own window of what it wrote, so one scratch block serves
    // the whole stream.
    constexpr std::size_t kScratchSize = 64 * 1024;
    const auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(kScratchSize);
    std::uint64_t inPos = 0;
    std::uint64_t inflated = 0;
    for (;;) {
        if (inflater.avail_in == 0)
            offerInput(inflater, stream, inPos);
        inflater.next_out = scratch.get();
        inflater.avail_out = static_cast<uInt>(kScratchSize);
        const int code = inflate(&inflater, Z_NO_FLUSH);
        inflated += kScratchSize - inflater.avail_out;
        if (inflated > limit)
            return exceedsLimit(limit);
        if (code == Z_STREAM_END)
            return std::nullopt;
        if (code == Z_BUF_ERROR && inflater.avail_in == 0 && inPos == stream.size())
            return endsEarly();
        if (code != Z_OK && code != Z_BUF_ERROR)
            return zlibMessage(inflater, code);
    }
}

namespace {

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The zlib header's window size: 32 KiB in every stream zlib writes by default.
// A stream that announces a smaller window is left to zlib as before: whether
// zlib takes one that reaches further back than it announced depends on how it
// is handed its output, which libdeflate does not follow.
bool announcesFullWindow(std::span<const std::uint8_t> stream)
{
    return stream.size() >= 2 && (stream[0] >> 4) == 7;
}

// Room for a first try: four times the packed size holds a game image, which
// packs about 3 to 1. Room that is not written is never touched.
std::uint64_t firstRoom(std::uint64_t packedSize, std::uint64_t limit)
{
    return std::min(limit, std::max<std::uint64_t>(packedSize * 4, 64 * 1024));
}

// One libdeflate inflate of `input` into `room` bytes at the end of `output`,
// which keeps the content on success; false, with `output` back at its old
// size, when libdeflate refuses the stream or the room is too small.
bool libdeflateAppend(libdeflate_decompressor* decompressor, std::span<const std::uint8_t> input, std::uint64_t room,
                      ByteStream& output, std::size_t& streamLength, libdeflate_result& result)
{
    const auto start = static_cast<std::size_t>(output.size());
    output.resizeForOverwrite(start + room);
    std::size_t contentLength = 0;
    result = libdeflate_zlib_decompress_ex(decompressor, input.data(), input.size(), output.bytes().data() + start,
                                           static_cast<std::size_t>(room), &streamLength, &contentLength);
    output.resizeForOverwrite(start + (result == LIBDEFLATE_SUCCESS ? contentLength : 0));
    return result == LIBDEFLATE_SUCCESS;
}

// libdeflate's inflate of a whole stream, about twice as fast as zlib's,
// straight into the end of `output`. It tries a room fit for a game image
// first and, while the content outgrows it, eight times that, up to the limit
// (a refused stream has then touched at most the limit). False, with `output`
// as it was, when libdeflate refuses the stream for any reason.
bool libdeflateInflate(std::span<const std::uint8_t> input, ByteStream& output, std::uint64_t limit,
                       std::uint64_t expectedStreamSize, std::size_t& streamLength)
{
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        return false;
    const std::uint64_t oldSize = output.size();
    const std::uint64_t oldPosition = output.position();
    try {
        const std::uint64_t packedSize =
            expectedStreamSize == 0 ? input.size() : std::min<std::uint64_t>(expectedStreamSize, input.size());
        for (std::uint64_t room = firstRoom(packedSize, limit);; room = room > limit / 8 ? limit : room * 8) {
            libdeflate_result result = LIBDEFLATE_SUCCESS;
            if (libdeflateAppend(decompressor.get(), input, room, output, streamLength, result))
                return true;
            if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room == limit)
                break;
        }
    } catch (const std::bad_alloc&) {
    }
    // What the refused stream wrote into the room goes with the room.
    ByteStream before(output.bytes().first(static_cast<std::size_t>(std::min(oldSize, output.size()))));
    before.seek(oldPosition);
    output = std::move(before);
    return false;
}

// Inflates with libdeflate where it can: into the destination itself when the
// content goes at its end (opening a file, a packed dictionary), otherwise
// through a scratch stream. False, with nothing changed, when libdeflate
// refuses the stream: zlib then decides, so that a damaged, cut short or too
// large stream gets zlib's own message.
bool inflateWithLibdeflate(ByteStream& source, ByteStream& destination, std::uint64_t limit,
                           std::uint64_t expectedStreamSize)
{
    const auto input = source.bytes().subspan(std::min<std::uint64_t>(source.position(), source.size()));
    if (!announcesFullWindow(input) || limit > std::numeric_limits<std::size_t>::max())
        return false;
    const std::uint64_t start = destination.position();
    std::size_t streamLength = 0;
    if (start == destination.size()) {
        if (!libdeflateInflate(input, destination, limit, expectedStreamSize, streamLength))
            return false;
        destination.seek(destination.size());
    } else {
        ByteStream content;
        if (!libdeflateInflate(input, content, limit, expectedStreamSize, streamLength))
            return false;
        putInflated(destination, start, content.bytes());
    }
    // Leave the source just after the stream, like a reader that stopped at its end.
    source.seek(source.position() + streamLength);
    return true;
}

} // namespace

void inflateStream(ByteStream& source, ByteStream& destination, std::uint64_t limit, std::uint64_t expectedStreamSize)
{
    if (!inflateWithLibdeflate(source, destination, limit, expectedStreamSize))
        inflateStreamWithZlib(source, destination, limit, expectedStreamSize);
}

void deflateStream(ByteStream& source, ByteStream& destination)
{
    z_stream stream{};
    if (deflateInit(&stream, kLevel) != Z_OK)
        throw CompressionError(text::UserText(USER_TEXT("dtz", "cannot start the deflater")));
    ZStreamGuard<deflateEnd> guard{stream};

    // The whole input is offered at once and the stream goes straight into the
    // destination, over its own bytes; nothing is flushed before the end, so this
    // is the same stream as compress2 makes. When the stream outruns the
    // destination, it gets room for zlib's bound of the rest at once (nothing
    // moves again); the room is not cleared, so what the stream does not fill
    // is never touched.
    const auto input = source.bytes();
    std::uint64_t inPos = std::min<std::uint64_t>(source.position(), input.size());
    const std::uint64_t start = destination.position();
    if (start > destination.size())
        destination.resize(start); // the gap before the stream reads as zeros
    const std::uint64_t originalSize = destination.size();
    std::uint64_t written = 0;
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        if (stream.avail_in == 0)
            offerInput(stream, input, inPos);
        if (destination.size() <= start + written) {
            const std::uint64_t remaining = input.size() - inPos + stream.avail_in;
            const std::uint64_t room = start + written + std::max<std::uint64_t>(
                                                             deflateBound(&stream, static_cast<uLong>(remaining)),
                                                             kMinimumDeflateRoom);
            destination.reserve(room); // just this, not the vector's doubling
            destination.resizeForOverwrite(room);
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

std::uint64_t deflateBound(std::uint64_t size)
{
    return compressBound(static_cast<uLong>(std::min<std::uint64_t>(size, std::numeric_limits<uLong>::max())));
}

void inflateImage(ByteStream& source, ByteStream& memory)
{
    memory.seek(0);
    inflateStream(source, memory);
}

void deflateImage(ByteStream& source, ByteStream& file)
{
    deflateStream(source, file);
}

void deflateWhole(ByteStream& source, ByteStream& memory)
{
    memory.seek(0);
    source.seek(0);
    deflateStream(source, memory);
}

} // namespace quill::dtz
