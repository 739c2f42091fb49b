// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"
#include "dtz/work_mode.h"
#include "textures/dictionary.h"

#include <cstdint>
#include <span>

namespace quill::textures {

// A packed dictionary inflates to well under a megabyte; a stream that would
// inflate past this is refused instead of exhausting memory.
inline constexpr std::uint64_t kMaxUnpackedDictionarySize = 32ull * 1024 * 1024;

// The browser opens "fonts" or "menu" only when the image word at its position
// word place holds the dictionary's known packed position.
bool positionWordMatches(std::span<const std::uint8_t> image, dtz::WorkMode mode, Dictionary dictionary);

// Inflates the zlib stream at `offset` of `source` and appends the content to
// `destination`; `source`'s position ends after the zlib stream. `packedRoom`, the
// room the stream was saved into, sizes the buffers the content is gathered in
// (0: the stream may run to the end of `source`); a stream longer than its room
// is still read whole. Throws dtz::CompressionError when the stream is damaged,
// cut short or larger than kMaxUnpackedDictionarySize.
void inflateAt(std::uint64_t offset, dtz::ByteStream& source, dtz::ByteStream& destination,
               std::uint64_t packedRoom = 0);

} // namespace quill::textures
