// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/file_io.h"

#include "dtz/file_name.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quill::dtz {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const std::string& action, const std::filesystem::path& path, int error)
{
    throw FileError("Cannot " + action + " " + utf8Path(path) + ": " + std::generic_category().message(error));
}

FileHandle open(const std::filesystem::path& path, const char* mode)
{
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return FileHandle(_wfopen(path.c_str(), wmode.c_str()));
#else
    return FileHandle(std::fopen(path.c_str(), mode));
#endif
}

bool flushToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

std::filesystem::path temporarySibling(const std::filesystem::path& path)
{
    std::random_device random;
    const auto suffix = std::to_string(random()) + ".tmp";
    auto name = path.filename();
    name += "." + suffix;
    return path.parent_path() / name;
}

// The file a path names in the end: a symbolic link (also one to another link,
// or to a file not yet there) is followed, so that saving replaces the file
// and keeps the link.
std::filesystem::path followLinks(std::filesystem::path path)
{
    // As many steps as the system itself follows before it gives up.
    for (int step = 0; step < 40; ++step) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec)
            fail("follow the link", path, ec.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    fail("follow the link", path, ELOOP);
}

} // namespace

ByteStream readWholeFileStream(const std::filesystem::path& path, std::uint64_t room)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        fail("read", path, EISDIR);
    FileHandle file = open(path, "rb");
    if (!file)
        fail("open", path, errno);
    // Read in place: the known size at once, then more should the file have grown.
    ByteStream bytes;
    const auto size = std::filesystem::file_size(path, ec);
    std::uint64_t wanted = ec ? 64 * 1024 : size + 1;
    bytes.reserve(std::max(wanted, room));
    std::uint64_t filled = 0;
    for (;;) {
        bytes.resizeForOverwrite(wanted);
        const std::size_t n = std::fread(bytes.bytes().data() + filled, 1, wanted - filled, file.get());
        filled += n;
        if (filled < wanted) {
            bytes.resizeForOverwrite(filled);
            if (std::ferror(file.get()))
                fail("read", path, errno ? errno : EIO);
            return bytes;
        }
        wanted *= 2;
    }
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path)
{
    return readWholeFileStream(path).release();
}

void requireWritableFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        fail("write", path, EISDIR);
    // Opening for update neither creates nor truncates the file.
    if (!open(path, "r+b"))
        fail("write", path, errno);
}

void replaceFileAtomically(const std::filesystem::path& named, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path path = followLinks(named);
    const std::filesystem::path temporary = temporarySibling(path);
    FileHandle file = open(temporary, "wb");
    if (!file)
        fail("create a file beside", path, errno);

    auto abandon = [&](const std::string& action, int error) {
        file.reset();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        fail(action, path, error);
    };

    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        abandon("write", errno ? errno : EIO);
    if (!flushToDisk(file.get()))
        abandon("write", errno ? errno : EIO);
    if (std::fclose(file.release()) != 0)
        abandon("write", errno ? errno : EIO);

    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status))
        std::filesystem::permissions(temporary, status.permissions(), ec);
    std::filesystem::rename(temporary, path, ec);
    if (ec)
        abandon("replace", ec.value());
}

} // namespace quill::dtz
