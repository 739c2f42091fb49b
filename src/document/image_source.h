// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/disc_image.h"
#include "document/source.h"

namespace quill::document {

// A game.dtz inside a disc image (plain ISO, CSO, ZSO). A save writes it
// where it lies when it fits there, or at the image's end when
// WriteOptions::moveIfNeeded allows it; a plain image is changed in place
// under a journal, a CSO or ZSO rewritten whole (disc::writeFile).
class ImageSource : public Source {
public:
    // Opens the image and finds the file. Throws SourceError: for an
    // unfinished write beside the image, an image this program cannot read,
    // no such file in it, or several and none chosen.
    explicit ImageSource(const Location& location);

    Location location() const override { return {image_.path(), file_.path}; }
    // "game.iso › DATA/GAME.DTZ".
    std::string shownName() const override;
    std::string fileName() const override;
    // "game.iso.GAME.DTZ.bak" beside the image.
    std::filesystem::path backupPath() const override;
    dtz::ByteStream read() override;
    const dtz::FileIdentity& identity() const override { return identity_; }
    // Changed: the image is not the file it was when read or written (its
    // size, time or file id differ).
    dtz::DiskChange diskChange() override;
    bool writtenInPlace() const override { return false; }
    bool mayWriteAnew() const override { return false; }
    std::optional<std::uint64_t> roomAfter() const override { return room_; }
    std::optional<dtz::ByteStream> currentBytes(std::uint64_t room) override;
    // An image changed since it was read is read again first (the user agreed
    // to write over the change); the file is then found again by its path.
    void save(std::uint64_t room, const std::function<void(dtz::ByteStream&)>& putStream,
              const WriteOptions& options, SaveResult& result) override;

private:
    dtz::ByteStream readFile(std::uint64_t room);
    void readAgainIfChanged();

    disc::DiscImage image_;
    disc::DiscFile file_;
    std::uint64_t room_ = 0;
    dtz::FileIdentity identity_;
};

// Whether a write into the image at `image` was interrupted; throws
// disc::DiscError when its journal is damaged.
bool hasUnfinishedWrite(const std::filesystem::path& image);
// An interrupted write into the image at `image` (LoadOutcome::UnfinishedWrite):
// finished, when its new content reached the image whole, or undone. Throw
// disc::DiscError with the user's text.
void finishUnfinishedWrite(const std::filesystem::path& image);
void putBackUnfinishedWrite(const std::filesystem::path& image);

} // namespace quill::document
