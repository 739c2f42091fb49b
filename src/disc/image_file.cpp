// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/image_file.h"

#include "disc/disc_error.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>
#include <vector>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill::disc {
namespace {

// Turns an errno value into the system's text for it.
std::string reason(int error)
{
    return std::generic_category().message(error);
}

// A read or write may move fewer bytes than asked; an interrupted call is repeated.
template <typename Call>
ssize_t repeatInterrupted(Call call)
{
    // Only EINTR is retried. Any other failure is returned as it is, with errno left for the
    // caller.
    ssize_t done;
    do
        done = call();
    while (done < 0 && errno == EINTR);
    return done;
}

} // namespace

std::string shownPath(const std::filesystem::path& path)
{
    // The UTF-8 bytes are copied from char8_t into a plain std::string.
    const auto text = path.u8string();
    return {text.begin(), text.end()};
}

text::UserText cannotWriteText(const std::filesystem::path& path, const std::string& reason)
{
    return text::UserText(USER_TEXT("disc", "Cannot write %1: %2."), shownPath(path), reason);
}

std::optional<ImageIdentity> imageIdentity(const std::filesystem::path& path)
{
    struct stat status {};
    // A failed stat and anything that is not a regular file both count as no file.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // The modification time is kept as a single count of nanoseconds: seconds times 1e9 plus the
    // nanosecond part.
    return ImageIdentity{static_cast<std::uint64_t>(status.st_size),
                         std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec,
                         static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

ImageFile::ImageFile(const std::filesystem::path& path, Access access) : path_(path)
{
    // A failed open for ReadWrite is reported as a write failure, so the message says the file
    // cannot be written.
    fd_ = ::open(path.c_str(), (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd_ < 0)
        fail(access == Access::Read ? Action::Open : Action::Write, errno);
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        fail(Action::Open, errno);
    if (!S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw DiscError(text::UserText(USER_TEXT("disc", "Cannot open %1: it is not a file."), shownPath(path_)));
    }
}

ImageFile::~ImageFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void ImageFile::fail(Action action, int error) const
{
    switch (action) {
    case Action::Open:
        throw DiscError(text::UserText(USER_TEXT("disc", "Cannot open %1: %2."), shownPath(path_), reason(error)));
    case Action::Read:
        throw DiscError(text::UserText(USER_TEXT("disc", "Cannot read %1: %2."), shownPath(path_), reason(error)));
    // Write falls out of the switch to share cannotWriteText, so write failures read the same here
    // as in TemporaryFile.
    case Action::Write: break;
    }
    throw DiscError(cannotWriteText(path_, reason(error)));
}

std::uint64_t ImageFile::size() const
{
    // The size is asked of the open descriptor on each call, so it reflects any earlier resize or
    // write.
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        fail(Action::Read, errno);
    return static_cast<std::uint64_t>(status.st_size);
}

// pread works at an explicit offset and leaves the file position alone. A return of zero means end
// of file, so the loop stops short and returns what it read.
std::size_t ImageFile::readUpTo(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = repeatInterrupted(
            [&] { return ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done)); });
        if (n < 0)
            fail(Action::Read, errno);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void ImageFile::read(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    // For example, reading 2048 bytes at 32768 from a shorter file reports that the file ends
    // before byte 34816.
    if (readUpTo(offset, into) != into.size())
        throw DiscError(text::UserText(USER_TEXT("disc", "Cannot read %1: the file ends before byte %2."), shownPath(path_),
                                       offset + into.size()));
}

void ImageFile::write(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = repeatInterrupted(
            [&] { return ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done)); });
        if (n < 0)
            fail(Action::Write, errno);
        // A write that moves zero bytes is reported as EIO, because repeating it could loop
        // forever.
        if (n == 0)
            fail(Action::Write, EIO);
        done += static_cast<std::size_t>(n);
    }
}

void ImageFile::writeZeros(std::uint64_t offset, std::uint64_t length)
{
    // The zero buffer holds at most 1 MiB. For example, 3 MiB is written as three 1 MiB pieces,
    // and a length of 0 writes nothing.
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(std::min<std::uint64_t>(length, 1 << 20)), 0);
    while (length > 0) {
        const auto piece = std::min<std::uint64_t>(length, zeros.size());
        write(offset, std::span(zeros).first(static_cast<std::size_t>(piece)));
        offset += piece;
        length -= piece;
    }
}

void ImageFile::resize(std::uint64_t size)
{
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        fail(Action::Write, errno);
}

void ImageFile::reserve(std::uint64_t offset, std::uint64_t length)
{
    if (length == 0)
        return;
#ifdef __linux__
    // FALLOC_FL_KEEP_SIZE allocates the space without changing the file's size.
    if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset), static_cast<off_t>(length)) == 0)
        return;
    // A file system that cannot allocate ahead is silently skipped. Any other error, such as a
    // full disk, throws.
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        fail(Action::Write, errno);
#else
    (void)offset;
#endif
}

void ImageFile::sync()
{
    if (::fsync(fd_) != 0)
        fail(Action::Write, errno);
}

void ImageFile::takePermissionsOf(const std::filesystem::path& other)
{
    struct stat status {};
    // When `other` cannot be stat'ed, nothing changes. Masking with 07777 keeps the permission,
    // setuid, setgid and sticky bits and drops the file-type bits.
    if (::stat(other.c_str(), &status) != 0)
        return;
    ::fchmod(fd_, status.st_mode & 07777);
    // Only the superuser may give a file away; anyone else keeps their own.
    [[maybe_unused]] const int ignored = ::fchown(fd_, status.st_uid, status.st_gid);
}

void syncFolder(const std::filesystem::path& folder)
{
    // The parent of a bare file name is empty, which means the current folder. Failures here are
    // ignored.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The name is "<name>.quillmore-<random>.tmp" in the same folder, so the later rename never
// crosses file systems.
TemporaryFile::TemporaryFile(const std::filesystem::path& beside)
{
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
        auto name = beside.filename();
        name += ".quillmore-" + std::to_string(random()) + ".tmp";
        path_ = beside.parent_path() / name;
        // O_EXCL fails when the name already exists. On EEXIST a new name is tried, up to 17
        // attempts.
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        if (errno != EEXIST || attempt == 16)
            throw DiscError(
                text::UserText(USER_TEXT("disc", "Cannot create a file beside %1: %2."), shownPath(beside), reason(errno)));
    }
    try {
        // The file is reopened through ImageFile, which also checks that it is a regular file.
        file_ = std::make_unique<ImageFile>(path_, ImageFile::Access::ReadWrite);
    } catch (...) {
        ::unlink(path_.c_str());
        throw;
    }
}

TemporaryFile::~TemporaryFile()
{
    // The descriptor is closed before the file is unlinked.
    file_.reset();
    if (!kept_)
        ::unlink(path_.c_str());
}

void TemporaryFile::replace(const std::filesystem::path& path)
{
    // The data is flushed before the rename, so the name never points at unflushed bytes.
    file_->sync();
    if (::rename(path_.c_str(), path.c_str()) != 0)
        throw DiscError(cannotWriteText(path, reason(errno)));
    // kept_ is set only after the rename succeeds. On failure, the destructor removes the
    // temporary file.
    kept_ = true;
    // Flushing the folder makes the new name last.
    syncFolder(path.parent_path());
}

void TemporaryFile::keepAs(const std::filesystem::path& path)
{
    file_->sync();
    // Never over an existing file. Where the file system cannot be asked to
    // refuse a taken name (FAT and exFAT, where many disc images live, know
    // neither that nor hard links), the name is looked at first.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        // These errors mean the file system or kernel cannot do RENAME_NOREPLACE, so the name is
        // checked by hand. Any other error is a real failure.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            throw DiscError(cannotWriteText(path, reason(errno)));
        std::error_code ec;
        // symlink_status does not follow links, so a symbolic link, even a dangling one, counts as
        // taking the name.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            throw DiscError(cannotWriteText(path, reason(EEXIST)));
        if (::rename(path_.c_str(), path.c_str()) != 0)
            throw DiscError(cannotWriteText(path, reason(errno)));
    }
    kept_ = true;
    syncFolder(path.parent_path());
}

void writeFileWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool replace)
{
    // If the write or the naming throws, the temporary's destructor removes it, so `path` is left
    // as it was.
    TemporaryFile temporary(path);
    temporary.file().write(0, bytes);
    if (replace)
        temporary.replace(path);
    else
        temporary.keepAs(path);
}

void removeFile(const std::filesystem::path& path)
{
    // ENOENT means the file is already gone, which is not a failure.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw DiscError(text::UserText(USER_TEXT("disc", "Cannot remove %1: %2."), shownPath(path), reason(errno)));
    syncFolder(path.parent_path());
}

} // namespace quill::disc
