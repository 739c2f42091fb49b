// SPDX-License-Identifier: GPL-3.0-or-later
// A game.dtz that is a file of its own.
#include "document/loose_source.h"

#include "dtz/file_io.h"
#include "dtz/file_name.h"

#include <system_error>

namespace quill::document {
namespace {

using namespace quill::dtz;

// A count that cannot be read is taken as 1. Such a file is then treated as having one name and is
// replaced rather than written in place.
std::uint64_t linkCount(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto count = std::filesystem::hard_link_count(path, ec);
    return ec ? 1 : count;
}

std::string fileNameOf(const std::filesystem::path& path)
{
    return utf8Path(path.filename());
}

// True only when the file is reported absent without an error. A failed check, such as a denied
// directory, counts as present.
bool isGone(const std::filesystem::path& path)
{
    std::error_code ec;
    return !std::filesystem::exists(path, ec) && !ec;
}

} // namespace

LooseSource::LooseSource(std::filesystem::path path) : path_(std::move(path)) {}

std::string LooseSource::shownName() const
{
    return shortenedFileName(utf8Path(path_));
}

std::string LooseSource::fileName() const
{
    return fileNameOf(path_);
}

std::filesystem::path LooseSource::backupPath() const
{
    return document::backupPath(path_);
}

ByteStream LooseSource::read()
{
    // Taken before reading: a change made while the file is read shows later as another time.
    const std::optional<FileStamp> stamp = fileStamp(path_);
    ByteStream file;
    try {
        file = readWholeFileStream(path_);
    } catch (const FileError& error) {
        throw SourceError({SourceFailure::Kind::CannotRead, text::errorText(error)});
    }
    // Without a stamp, the identity falls back to the size read and an empty time.
    identity_ = identityOf(stamp.value_or(FileStamp{file.size(), {}}), file.bytes());
    return file;
}

DiskChange LooseSource::diskChange()
{
    return compareWithDisk(path_, identity_);
}

bool LooseSource::writtenInPlace() const
{
    // More than one hard link means the file has other names. Replacing it through a temporary
    // file would detach them, so it is written in place.
    return linkCount(path_) > 1;
}

std::optional<ByteStream> LooseSource::currentBytes(std::uint64_t room)
{
    // The room is passed on, so the stream has that capacity reserved, as in save.
    if (isGone(path_))
        return std::nullopt;
    return readWholeFileStream(path_, room);
}

void LooseSource::save(std::uint64_t room, const std::function<void(ByteStream&)>& putStream,
                       const WriteOptions& options, SaveResult& result)
{
    // A file gone from disk is written anew only when the options allow it. There is nothing to
    // back up, so the stream starts empty with room reserved.
    if (isGone(path_)) {
        if (!options.writeGoneFile)
            throw SaveError(writeRefusalText(WriteRisk::Gone, path_));
        ByteStream file;
        file.reserve(room);
        putStream(file);
        const ReplacedFile written = replaceFileAtomically(path_, file.bytes());
        identity_ = identityOf(written.stamp, file.bytes());
        return;
    }

    // Checked before anything is read or a backup is written, so a file that cannot be written is
    // refused untouched.
    requireWritableFile(path_);
    // The new stream goes over the file's own bytes, which stay beyond its end;
    // the room it may need is taken at once, the same every save.
    ByteStream file = readWholeFileStream(path_, room);
    const bool inPlace = writtenInPlace();
    // A linked file is overwritten in place with no way back, so without a backup this needs
    // writeLinkedFileInPlace.
    if (inPlace && !options.keepBackup && !options.writeLinkedFileInPlace)
        throw SaveError(writeRefusalText(WriteRisk::InPlaceWithoutBackup, path_));
    const std::filesystem::path backup = backupPath();
    // An existing file at the backup name is left alone, so a backup keeps the bytes from before
    // the save that first made it.
    if (options.keepBackup && !nameTaken(backup)) {
        try {
            writeNewFileAtomically(backup, file.bytes(), path_);
        } catch (const FileError& error) {
            // The backup is written before putStream changes the bytes. A failure here therefore
            // stops the save with the file unchanged.
            throw SaveError(text::UserText(
                USER_TEXT("document", "The backup %1 could not be written, so %2 was left as it was. %3"),
                fileNameOf(backup), fileName(), text::errorText(error)));
        }
    }
    // putStream runs only after the backup is written, so the backup holds the bytes before the
    // edit.
    putStream(file);
    if (inPlace) {
        // In place, the identity takes the stamp that overwriteFileInPlace returns.
        identity_ = identityOf(overwriteFileInPlace(path_, file.bytes()), file.bytes());
        return;
    }
    const ReplacedFile written = replaceFileAtomically(path_, file.bytes());
    identity_ = identityOf(written.stamp, file.bytes());
    // A non-empty owner note from the replacement is passed on as a save message.
    if (!written.ownerNote.empty())
        result.events.emplace_back(SaveMessage{written.ownerNote});
}

} // namespace quill::document
