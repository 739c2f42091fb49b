// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

namespace quill::dtz {

// A file that cannot be read, written or replaced; the text names the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole file. Throws FileError.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path);
// The same into a byte stream at position 0, read straight into its own bytes,
// with room for at least `room` bytes, so that a stream written over it up to
// there moves nothing.
ByteStream readWholeFileStream(const std::filesystem::path& path, std::uint64_t room = 0);

// Throws FileError unless `path` names an existing file that can be opened for
// reading and writing, as saving over it requires.
void requireWritableFile(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes` so that it is never left half-written:
// the bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over `path`. A symbolic link is followed, so that the file it
// names is replaced and the link stays. An existing file keeps its permissions. On any
// failure the temporary file is removed, `path` is untouched and FileError is thrown.
void replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace quill::dtz
