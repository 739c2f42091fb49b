// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/compression.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace quill::dtz {
namespace {

constexpr int kLevel = 9;
// Inflated or deflated bytes are gathered here before they go to the destination.
constexpr std::size_t kOutputBufferSize = 64 * 1024;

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

} // namespace

void InflateStream(ByteStream& source, ByteStream& destination, std::uint64_t limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw CompressionError("cannot start the inflater");
    ZStreamGuard<inflateEnd> guard{stream};

    const auto input = source.bytes();
    std::uint64_t inPos = std::min<std::uint64_t>(source.position(), input.size());
    const std::uint64_t originalSize = destination.size();
    const std::uint64_t start = destination.position();
    std::uint64_t written = 0;

    // The inflater writes straight into the destination, which grows as needed;
    // room for one byte past the limit tells a stream that is too large.
    const std::uint64_t room = limit + 1;
    auto makeRoom = [&] {
        const std::uint64_t wanted = std::max<std::uint64_t>({written * 2, (input.size() - inPos) * 4, kOutputBufferSize});
        destination.resize(std::max(destination.size(), start + std::min(wanted, room)));
    };

    try {
        for (;;) {
            if (stream.avail_in == 0) {
                const auto chunk = static_cast<uInt>(std::min<std::uint64_t>(kChunkSize, input.size() - inPos));
                stream.next_in = const_cast<Bytef*>(input.data() + inPos); // zlib never writes through next_in
                stream.avail_in = chunk;
                inPos += chunk;
            }
            if (start + written >= destination.size())
                makeRoom();
            const std::uint64_t free = std::min(destination.size() - start, room) - written;
            stream.next_out = destination.bytes().data() + start + written;
            stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(free, std::numeric_limits<uInt>::max()));
            const uInt offered = stream.avail_out;
            const int code = inflate(&stream, Z_NO_FLUSH);
            written += offered - stream.avail_out;
            if (written > limit)
                throw CompressionError("the unpacked data would exceed " + std::to_string(limit / (1024 * 1024)) + " MiB");
            if (code == Z_STREAM_END)
                break;
            if (code == Z_BUF_ERROR && stream.avail_in == 0 && inPos == input.size())
                throw CompressionError("the compressed data ends before the end of its stream");
            if (code != Z_OK && code != Z_BUF_ERROR)
                throw CompressionError(zlibMessage(stream, code));
        }
    } catch (...) {
        // What was inflated before the error stays; the spare room goes.
        destination.resize(std::max(originalSize, start + std::min(written, limit)));
        throw;
    }
    destination.resize(std::max(originalSize, start + written));
    destination.seek(start + written);
    // Leave the source just after the stream, like a reader that stopped at its end.
    source.seek(inPos - stream.avail_in);
}

void DeflateStream(ByteStream& source, ByteStream& destination)
{
    z_stream stream{};
    if (deflateInit(&stream, kLevel) != Z_OK)
        throw CompressionError("cannot start the deflater");
    ZStreamGuard<deflateEnd> guard{stream};

    // Nothing is flushed before the end, so handing the data over in chunks
    // gives the same stream as zlib's one-call compress2.
    const auto input = source.bytes();
    std::uint64_t inPos = std::min<std::uint64_t>(source.position(), input.size());
    std::array<std::uint8_t, kOutputBufferSize> out{};
    int flush = Z_NO_FLUSH;
    do {
        const auto chunk = static_cast<uInt>(std::min<std::uint64_t>(kChunkSize, input.size() - inPos));
        flush = chunk < kChunkSize ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(input.data() + inPos); // zlib never writes through next_in
        stream.avail_in = chunk;
        inPos += chunk;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            if (deflate(&stream, flush) == Z_STREAM_ERROR)
                throw CompressionError(zlibMessage(stream, Z_STREAM_ERROR));
            destination.write(out.data(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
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
