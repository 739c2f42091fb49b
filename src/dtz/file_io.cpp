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
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quill::dtz {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string errorText(int error)
{
    return std::generic_category().message(error);
}

// What could not be done, a whole sentence with the path as %1 and the system's reason as %2.
using Failure = text::Template;

constexpr Failure kCannotFollowLink = USER_TEXT("dtz", "Cannot follow the link %1: %2");
constexpr Failure kCannotCreateBeside = USER_TEXT("dtz", "Cannot create a file beside %1: %2");
constexpr Failure kCannotCreate = USER_TEXT("dtz", "Cannot create %1: %2");
constexpr Failure kCannotOpen = USER_TEXT("dtz", "Cannot open %1: %2");
constexpr Failure kCannotRead = USER_TEXT("dtz", "Cannot read %1: %2");
constexpr Failure kCannotWrite = USER_TEXT("dtz", "Cannot write %1: %2");
constexpr Failure kCannotReplace = USER_TEXT("dtz", "Cannot replace %1: %2");

[[noreturn]] void fail(Failure failure, const std::filesystem::path& path, int error)
{
    throw FileError(text::UserText(failure, utf8Path(path), errorText(error)));
}

int lastError()
{
    return errno ? errno : EIO;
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
            fail(kCannotFollowLink, path, ec.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    fail(kCannotFollowLink, path, ELOOP);
}

#ifndef _WIN32
std::string ownerName(uid_t uid)
{
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string groupName(gid_t gid)
{
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    if (getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

std::string ownerAndGroup(const struct stat& status)
{
    return ownerName(status.st_uid) + ":" + groupName(status.st_gid);
}

// Gives the new file the old one's owner and group. Only the superuser may give
// a file away; anyone else still keeps the group if it is one of theirs. The
// text says what could not be kept.
text::UserText keepOwner(std::FILE* file, const struct stat& old, const std::filesystem::path& shown)
{
    const int fd = fileno(file);
    if (fchown(fd, old.st_uid, old.st_gid) == 0)
        return {};
    const int error = errno;
    [[maybe_unused]] const int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    struct stat now {};
    if (fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid))
        return {};
    return text::UserText(
        USER_TEXT("dtz", "%1 was saved, but it could not keep its owner and group %2: it now belongs to %3 (%4)."),
        utf8Path(shown.filename()), ownerAndGroup(old), ownerAndGroup(now), errorText(error));
}

// A new name in a folder reaches the disk only when the folder itself is flushed.
void flushFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}
#endif

// A temporary file beside `path` that holds `bytes`, flushed to disk, with the
// permissions and, where allowed, the owner of the file at `like` when there is
// one; removed again unless released. Every failure names `path`.
class Temporary {
public:
    Temporary(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, const std::filesystem::path& like)
        : path_(path), temporary_(temporarySibling(path))
    {
        FileHandle file = open(temporary_, "wb");
        if (!file)
            fail(kCannotCreateBeside, path_, errno);
        created_ = true;
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            abandon(kCannotWrite, lastError());
        takeAttributes(file.get(), like);
        if (!flushToDisk(file.get()))
            abandon(kCannotWrite, lastError());
        if (std::fclose(file.release()) != 0)
            abandon(kCannotWrite, lastError());
        // A rename keeps the time, so this is the stamp of the file once in place.
        std::error_code ec;
        stamp_ = FileStamp{bytes.size(), std::filesystem::last_write_time(temporary_, ec)};
    }
    ~Temporary()
    {
        if (created_) {
            std::error_code ignored;
            std::filesystem::remove(temporary_, ignored);
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    const std::filesystem::path& path() const { return temporary_; }
    const FileStamp& stamp() const { return stamp_; }
    const text::UserText& ownerNote() const { return ownerNote_; }
    // The temporary file now has another name, or none: it is no longer removed.
    void release() { created_ = false; }

    [[noreturn]] void abandon(Failure failure, int error)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        created_ = false;
        fail(failure, path_, error);
    }

private:
    void takeAttributes(std::FILE* file, const std::filesystem::path& like)
    {
        std::error_code ec;
        const auto status = std::filesystem::status(like, ec);
        if (ec || !std::filesystem::exists(status))
            return;
#ifndef _WIN32
        // Before the permissions: a change of owner clears the set-user and set-group bits.
        struct stat old {};
        if (::stat(like.c_str(), &old) == 0)
            ownerNote_ = keepOwner(file, old, path_);
#else
        (void)file;
#endif
        std::filesystem::permissions(temporary_, status.permissions(), ec);
    }

    std::filesystem::path path_;
    std::filesystem::path temporary_;
    bool created_ = false;
    FileStamp stamp_;
    text::UserText ownerNote_;
};

} // namespace

std::optional<FileStamp> fileStamp(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::nullopt;
    const auto modified = std::filesystem::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    return FileStamp{size, modified};
}

bool nameTaken(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    // A name that cannot be looked at counts as taken: nothing is written over it.
    return status.type() != std::filesystem::file_type::not_found;
}

ByteStream readWholeFileStream(const std::filesystem::path& path, std::uint64_t room)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        fail(kCannotRead, path, EISDIR);
    FileHandle file = open(path, "rb");
    if (!file)
        fail(kCannotOpen, path, errno);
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
                fail(kCannotRead, path, lastError());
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
        fail(kCannotWrite, path, EISDIR);
    // Opening for update neither creates nor truncates the file.
    if (!open(path, "r+b"))
        fail(kCannotWrite, path, errno);
}

ReplacedFile replaceFileAtomically(const std::filesystem::path& named, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path path = followLinks(named);
    Temporary temporary(path, bytes, path);
    std::error_code ec;
    std::filesystem::rename(temporary.path(), path, ec);
    if (ec)
        temporary.abandon(kCannotReplace, ec.value());
    temporary.release();
    return {temporary.stamp(), temporary.ownerNote()};
}

void writeNewFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            const std::filesystem::path& like)
{
    if (nameTaken(path))
        fail(kCannotCreate, path, EEXIST);
    Temporary temporary(path, bytes, like);
#ifdef _WIN32
    std::error_code ec;
    if (nameTaken(path))
        temporary.abandon(kCannotCreate, EEXIST);
    std::filesystem::rename(temporary.path(), path, ec);
    if (ec)
        temporary.abandon(kCannotCreate, ec.value());
    temporary.release();
#else
    // A second name for the temporary file, which the system gives only while
    // the name is free: a file made meanwhile by someone else stays as it is.
    if (link(temporary.path().c_str(), path.c_str()) != 0) {
        const int error = errno;
        // File systems without hard links: the name was free a moment ago.
        std::error_code ec;
        if (error == EEXIST || nameTaken(path))
            temporary.abandon(kCannotCreate, EEXIST);
        std::filesystem::rename(temporary.path(), path, ec);
        if (ec)
            temporary.abandon(kCannotCreate, ec.value());
        temporary.release();
    }
    flushFolder(path.parent_path());
#endif
}

FileStamp overwriteFileInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    FileHandle file = open(path, "r+b");
    if (!file)
        fail(kCannotWrite, path, errno);
#ifndef _WIN32
    // A full disk is met here, before anything of the file has changed.
    struct stat status {};
    if (fstat(fileno(file.get()), &status) == 0 && static_cast<std::uint64_t>(status.st_size) < bytes.size()) {
        const int error = posix_fallocate(fileno(file.get()), 0, static_cast<off_t>(bytes.size()));
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            fail(kCannotWrite, path, error);
    }
#endif
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        fail(kCannotWrite, path, lastError());
    if (!flushToDisk(file.get()))
        fail(kCannotWrite, path, lastError());
    if (std::fclose(file.release()) != 0)
        fail(kCannotWrite, path, lastError());
    if (const auto stamp = fileStamp(path))
        return *stamp;
    return FileStamp{bytes.size(), {}};
}

} // namespace quill::dtz
