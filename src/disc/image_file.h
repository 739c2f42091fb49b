// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace quill::disc {

// The path as the user's messages show it.
std::string shownPath(const std::filesystem::path& path);

// "Cannot write game.iso: " and the system's reason.
text::UserText cannotWriteText(const std::filesystem::path& path, const std::string& reason);

// What tells cheaply whether a file is still the one a program opened: a
// write changes its size or modification time, a replacement its file id.
struct ImageIdentity {
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t device = 0;
    std::uint64_t fileId = 0; // the inode, where the system has one

    bool operator==(const ImageIdentity&) const = default;
};

// The identity of the file at `path` (a symbolic link is followed), or
// nothing when there is no file there.
std::optional<ImageIdentity> imageIdentity(const std::filesystem::path& path);

// An open file read and written at explicit offsets. Every failure throws
// DiscError naming the file and the system's reason.
class ImageFile {
public:
    enum class Access { Read, ReadWrite };

    ImageFile(const std::filesystem::path& path, Access access);
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::uint64_t size() const;

    // Reads `into.size()` bytes at `offset`; a file that ends first is an error.
    void read(std::uint64_t offset, std::span<std::uint8_t> into) const;
    // Reads what there is up to `into.size()` bytes; returns the count.
    std::size_t readUpTo(std::uint64_t offset, std::span<std::uint8_t> into) const;
    void write(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void writeZeros(std::uint64_t offset, std::uint64_t length);
    void resize(std::uint64_t size);
    // Claims room on the disk for [offset, offset + length) without changing
    // the file's size, so that a full disk is met before anything is written.
    // Where the file system cannot claim room ahead, this does nothing.
    void reserve(std::uint64_t offset, std::uint64_t length);
    void sync();
    // Gives this file the permissions and, where the system allows it, the
    // owner and group of the file at `other`.
    void takePermissionsOf(const std::filesystem::path& other);

private:
    enum class Action { Open, Read, Write };
    [[noreturn]] void fail(Action action, int error) const;

    std::filesystem::path path_;
    int fd_ = -1;
};

// Flushes a folder, so that a name just made or removed in it is on disk.
void syncFolder(const std::filesystem::path& folder);

// A new file beside `beside`, made with a name nothing bears yet and removed
// again unless kept: where a whole new file is written before it takes its
// real name.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& beside);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    ImageFile& file() { return *file_; }
    // Flushes the file and gives it the name `path`, replacing what bears
    // it. Throws DiscError, and the temporary file is removed.
    void replace(const std::filesystem::path& path);
    // The same, but never over an existing file: throws DiscError when anything bears the name.
    void keepAs(const std::filesystem::path& path);

private:
    std::filesystem::path path_;
    std::unique_ptr<ImageFile> file_;
    bool kept_ = false;
};

// Writes `bytes` as the file `path` so that it is either whole or not there:
// through a temporary file beside it, flushed, then named, and the folder
// flushed. `replace` allows an existing file to be replaced; otherwise one is
// never touched and DiscError is thrown.
void writeFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool replace);

// Removes a file and flushes its folder; a file already gone is no failure.
void removeFile(const std::filesystem::path& path);

} // namespace quill::disc
