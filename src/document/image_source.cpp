// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/image_source.h"

#include "disc/disc_error.h"
#include "disc/disc_write.h"
#include "disc/journal.h"
#include "dtz/file_io.h"
#include "dtz/file_name.h"

namespace quill::document {
namespace {

using namespace quill::dtz;

// The file the games read their data from, as disc file systems name it.
constexpr std::string_view kGameFile = "GAME.DTZ";

// Takes only the image's file name, without its directories, as UTF-8. The messages and the shown
// name use it.
std::string imageName(const std::filesystem::path& image)
{
    return utf8Path(image.filename());
}

// Wraps every disc error raised while checking the journal or opening the image as an ImageError
// failure that carries the disc error's text.
disc::DiscImage openImage(const std::filesystem::path& image)
{
    try {
        // A journal left beside the image by an interrupted write is checked before the image is
        // opened, so such an image is refused rather than read. The failure's last field is true
        // when the pending state is DataWritten.
        if (const disc::PendingWrite pending = disc::pendingWrite(image); pending.state != disc::PendingState::None)
            throw SourceError({SourceFailure::Kind::UnfinishedWrite,
                               disc::unfinishedWriteText(image, pending), {},
                               pending.state == disc::PendingState::DataWritten});
        return disc::DiscImage(image);
    } catch (const disc::DiscError& error) {
        throw SourceError({SourceFailure::Kind::ImageError, text::errorText(error)});
    }
}

disc::DiscFile findGameFile(const disc::DiscImage& image, const std::string& pathInImage)
{
    // An empty pathInImage means the default name is searched for. Otherwise the given path is
    // searched, as readAgainIfChanged does with the file's former path.
    const std::string wanted = pathInImage.empty() ? std::string(kGameFile) : pathInImage;
    const std::vector<disc::DiscFile> found = image.findFiles(wanted);
    if (found.empty())
        throw SourceError({SourceFailure::Kind::ImageError,
                           text::UserText(USER_TEXT("document", "There is no %1 in %2."), wanted,
                                          imageName(image.path()))});
    // When several files match, each path goes both into pathsInImage and into the message, joined
    // with ", ", e.g. "A/GAME.DTZ, B/GAME.DTZ".
    if (found.size() > 1) {
        SourceFailure failure{SourceFailure::Kind::SeveralInImage, {}, {}, false};
        std::string list;
        for (const disc::DiscFile& file : found) {
            failure.pathsInImage.push_back(file.path);
            list += (list.empty() ? "" : ", ") + file.path;
        }
        failure.text =
            text::UserText(USER_TEXT("document", "%1 holds more than one %2: %3."), imageName(image.path()), wanted, list);
        throw SourceError(std::move(failure));
    }
    return found.front();
}

// Returns the text after the last '/', or the whole path when there is none: "DATA/GAME.DTZ" gives
// "GAME.DTZ", and "GAME.DTZ" stays as it is.
std::string lastName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// findGameFile reads image_, so image_ must be declared before file_. Members are initialised in
// declaration order, not in the order written here.
ImageSource::ImageSource(const Location& location)
    : image_(openImage(location.file)), file_(findGameFile(image_, location.pathInImage))
{
}

std::string ImageSource::shownName() const
{
    return imageName(image_.path()) + " \u203A " + file_.path;
}

std::string ImageSource::fileName() const
{
    return lastName(file_.path);
}

std::filesystem::path ImageSource::backupPath() const
{
    return disc::backupPathFor(image_.path(), file_);
}

// Reserves the larger of room and the file's size, so a caller's room for growth is taken at once.
// It then sizes the stream to exactly the file and fills it from the file's offset 0. With room 0
// the capacity is just the file's size.
ByteStream ImageSource::readFile(std::uint64_t room)
{
    ByteStream bytes;
    bytes.reserve(std::max(room, file_.size));
    bytes.resizeForOverwrite(file_.size);
    image_.read(file_, 0, bytes.bytes());
    return bytes;
}

ByteStream ImageSource::read()
{
    try {
        ByteStream bytes = readFile(0);
        // The room after the file and the identity are refreshed only after a successful read. A
        // failed read leaves the earlier values.
        room_ = image_.roomAfter(file_);
        // The identity is built from the stream's size with an empty time, plus the bytes. The
        // image's own time is not part of it.
        identity_ = identityOf({bytes.size(), {}}, bytes.bytes());
        return bytes;
    } catch (const disc::DiscError& error) {
        throw SourceError({SourceFailure::Kind::ImageError, text::errorText(error)});
    }
}

DiskChange ImageSource::diskChange()
{
    // Compares the image on disk with the identity the open DiscImage holds. No identity on disk
    // means the image is gone.
    const auto now = disc::imageIdentity(image_.path());
    if (!now)
        return DiskChange::Gone;
    return *now == image_.identity() ? DiskChange::Unchanged : DiskChange::Changed;
}

std::optional<ByteStream> ImageSource::currentBytes(std::uint64_t room)
{
    // A changed image is reopened before reading, so the returned bytes are those of the image as
    // it now is.
    if (diskChange() == DiskChange::Gone)
        return std::nullopt;
    readAgainIfChanged();
    return readFile(room);
}

void ImageSource::readAgainIfChanged()
{
    if (diskChange() != DiskChange::Changed)
        return;
    // After reopening, the file is looked up again by its former path, because its place in the
    // image may have moved. This throws SourceError when that path is now missing or matched more
    // than once.
    image_.reopen();
    file_ = findGameFile(image_, file_.path);
}

void ImageSource::save(std::uint64_t room, const std::function<void(ByteStream&)>& putStream,
                       const WriteOptions& options, SaveResult& result)
{
    if (diskChange() == DiskChange::Gone)
        throw SaveError(writeRefusalText(WriteRisk::Gone, image_.path()));
    readAgainIfChanged();
    // The stream starts as the file's current bytes with room reserved. putStream then changes it
    // in place, and its final size is what gets planned.
    ByteStream bytes = readFile(room);
    putStream(bytes);
    const disc::Placement placement =
        options.moveIfNeeded ? disc::Placement::MayMoveToEnd : disc::Placement::InPlaceOnly;
    const disc::WritePlan plan = disc::planWrite(image_, file_, bytes.size(), placement);
    // doesNotFitInPlace is set before the throw, so the caller's result still tells this case
    // apart from other disc errors.
    if (plan.fit == disc::Fit::DoesNotFit) {
        result.doesNotFitInPlace = true;
        throw disc::DiscError(disc::doesNotFitText(file_, plan));
    }
    disc::WriteOptions write{.progress = options.progress};
    if (options.keepBackup)
        write.backup = backupPath();
    const disc::WriteResult written = disc::writeFile(image_, file_, bytes.bytes(), placement, write);
    // The write may move the file to the image's end. file_, room_ and identity_ are therefore all
    // taken from the write's result and the written bytes.
    file_ = written.file;
    room_ = image_.roomAfter(file_);
    identity_ = identityOf({bytes.size(), {}}, bytes.bytes());
    result.movedToEnd = written.plan.fit == disc::Fit::MovedToEnd;
}

bool hasUnfinishedWrite(const std::filesystem::path& image)
{
    // Any pending state other than None counts, whether or not its data reached the image.
    return disc::pendingWrite(image).state != disc::PendingState::None;
}

void finishUnfinishedWrite(const std::filesystem::path& image)
{
    disc::finishPendingWrite(image);
}

void putBackUnfinishedWrite(const std::filesystem::path& image)
{
    disc::putBackPendingWrite(image);
}

} // namespace quill::document
