// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"
#include "text/user_text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quill::dtz {

// A zlib stream that is damaged, cut short or too large, or a failure of zlib itself.
class CompressionError : public text::UserError {
public:
    using text::UserError::UserError;
};

// A real image is about 6 MiB; a stream that inflates past this is refused
// rather than allowed to exhaust memory.
inline constexpr std::uint64_t kMaxInflatedSize = 256ull * 1024 * 1024;

// Inflates the zlib stream that starts at `source`'s position and writes the
// content at `destination`'s position. Bytes after the end of the stream are
// left unread. Throws CompressionError when the stream is damaged, ends before
// its trailer, or would write more than `limit` bytes; the destination is then
// left as it was, and no more than `limit` bytes were ever held. The stream is
// read by libdeflate; a stream it refuses is read again by zlib, whose words
// the error carries (inflateStreamWithZlib).
//
// The first try makes room for four times `expectedStreamSize`, then more.
// 0 means the stream runs to the end of the source, as a whole game.dtz does;
// a stream inside a larger buffer (a packed dictionary in the image) passes its
// own likely size, so that a few KiB of content do not cost room sized from
// megabytes of bytes that follow it.
void inflateStream(ByteStream& source, ByteStream& destination, std::uint64_t limit = kMaxInflatedSize,
                   std::uint64_t expectedStreamSize = 0);

// The same with zlib's inflate alone, which is slower but names exactly why a
// stream fails. inflateStream gives zlib's verdict on every stream but a few
// malformed ones that libdeflate reads and zlib refuses: a Huffman code the
// format leaves undefined (a single-code alphabet read through its unused
// half, reserved symbols) or a run of code lengths repeated past the end of
// the table, in a stream whose Adler-32 still holds. Damage does not make such
// a stream, but the games inflate with zlib and would refuse it:
// refusalByZlib tells them.
void inflateStreamWithZlib(ByteStream& source, ByteStream& destination, std::uint64_t limit = kMaxInflatedSize,
                           std::uint64_t expectedStreamSize = 0);

// What zlib's inflate says of the stream at the start of `stream`: nothing
// when it reads the stream whole within `limit` bytes, else its refusal, word
// for word as inflateStreamWithZlib throws it. The content is not kept, so it
// needs no room beyond zlib's own window and is safe to run on another thread.
std::optional<text::UserText> refusalByZlib(std::span<const std::uint8_t> stream,
                                            std::uint64_t limit = kMaxInflatedSize);

// Deflates `source` from its position to its end at level 9 (default window,
// memory level and strategy) and writes the zlib stream at `destination`'s
// position, without truncating it. Throws CompressionError if zlib fails.
void deflateStream(ByteStream& source, ByteStream& destination);

// The most bytes deflateStream can make of `size` bytes (zlib's bound).
std::uint64_t deflateBound(std::uint64_t size);

// Inflates a whole game.dtz (its bytes in `source`, at its position) into `memory` from position 0.
void inflateImage(ByteStream& source, ByteStream& memory);
// Deflates the image from its position over the file's bytes from the file's position.
void deflateImage(ByteStream& source, ByteStream& file);
// Deflates all of `source` into `memory` from position 0.
void deflateWhole(ByteStream& source, ByteStream& memory);

} // namespace quill::dtz
