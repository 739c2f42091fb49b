// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"
#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quill::dtz {

// A file that cannot be read, written or replaced; the text names the file and the reason.
class FileError : public text::UserError {
public:
    using text::UserError::UserError;
    // A text already in the user's language, which no translation changes.
    explicit FileError(const std::string& shown)
        : text::UserError(text::UserText::verbatim(shown))
    {
    }
};

// A file's size and modification time: a cheap sign that nobody has written it.
struct FileStamp {
    std::uint64_t size = 0;
    std::filesystem::file_time_type modified{};

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at `path` (a symbolic link is followed), or
// nothing when there is none there or it cannot be looked at.
std::optional<FileStamp> fileStamp(const std::filesystem::path& path);

// Whether anything at all, even a dangling symbolic link, bears the name `path`.
bool nameTaken(const std::filesystem::path& path);

// Reads a whole file. Throws FileError.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path);
// The same into a byte stream at position 0, read straight into its own bytes,
// with room for at least `room` bytes, so that a stream written over it up to
// there moves nothing.
ByteStream readWholeFileStream(const std::filesystem::path& path, std::uint64_t room = 0);

// Throws FileError unless `path` names an existing file that can be opened for
// reading and writing, as saving over it requires.
void requireWritableFile(const std::filesystem::path& path);

struct ReplacedFile {
    FileStamp stamp; // of the file as written
    // Empty, or why the file could not keep its owner and group, for the user:
    // only the superuser may give a file away.
    text::UserText ownerNote;
};

// Replaces the file at `path` with `bytes` so that it is never left half-written:
// the bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over `path`. A symbolic link is followed, so that the file it
// names is replaced and the link stays. An existing file keeps its permissions,
// and its owner and group where the system allows it. On any failure the
// temporary file is removed, `path` is untouched and FileError is thrown.
ReplacedFile replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Writes `bytes` as a new file at `path` the same way, taking the permissions,
// owner and group of the file at `like`, and flushes the folder too, so that
// the new name is on disk when this returns. Throws FileError, writing
// nothing, when anything bears the name `path` already: an existing file is
// never overwritten.
void writeNewFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            const std::filesystem::path& like);

// Writes `bytes` over the start of the existing file at `path`, in place, so
// that every name of the file (its hard links) sees them; a longer file keeps
// its bytes beyond them. Room for a longer file is claimed before the first
// byte is written where the system allows it, and the file is flushed to disk.
// Throws FileError; an interrupted write may leave the file partly written, so
// the caller keeps a copy first.
FileStamp overwriteFileInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace quill::dtz
