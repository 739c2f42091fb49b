// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game.dtz is read from and saved to: a file of its own, or a file
// inside a disc image. The document opens and saves through this one
// interface and knows no more of the kind than the texts it shows.
#pragma once

#include "document/save_terms.h"
#include "dtz/byte_stream.h"
#include "dtz/file_identity.h"
#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quill::document {

// Where a game.dtz is.
struct Location {
    // The game.dtz itself, or the disc image that holds it.
    std::filesystem::path file;
    // Its path inside the image ("DATA/GAME.DTZ"); empty for a file of its own.
    // Asked to open, an empty path stands for the one GAME.DTZ an image holds
    // when `file` turns out to be a disc image; a name without a folder
    // ("GAME.DTZ") stands for the one file of that name anywhere in it.
    std::string pathInImage;

    bool operator==(const Location&) const = default;
};

// The location as the user reads it: a file's path, or the image's path, " › "
// and the path inside it ("/games/game.iso › DATA/GAME.DTZ").
std::string locationText(const Location& location);

// Why a source could not be opened; the text is the user's.
struct SourceFailure {
    enum class Kind {
        CannotRead,     // the file could not be read at all
        ImageError,     // a disc image this program does not read, a damaged one, or one without the file
        SeveralInImage, // more than one GAME.DTZ and none chosen; `pathsInImage` lists them
        UnfinishedWrite // an interrupted write waits beside the image; `canFinish` tells whether it can be finished
    };
    Kind kind = Kind::CannotRead;
    text::UserText text;
    std::vector<std::string> pathsInImage{};
    bool canFinish = false;
};

class SourceError : public text::UserError {
public:
    explicit SourceError(SourceFailure failure) : text::UserError(failure.text), failure_(std::move(failure)) {}
    const SourceFailure& failure() const { return failure_; }

private:
    SourceFailure failure_;
};

// The bytes of a game.dtz on disk, read whole and written whole.
class Source {
public:
    virtual ~Source() = default;

    virtual Location location() const = 0;
    // The status bar's file box without its three leading spaces: a file's
    // shortened name, or the image's name and the path inside it.
    virtual std::string shownName() const = 0;
    // The name the file's own messages use: "game.dtz", "GAME.DTZ".
    virtual std::string fileName() const = 0;
    // The file the backup of the first save goes to.
    virtual std::filesystem::path backupPath() const = 0;

    // The game.dtz's bytes as they are now; what is read here is what
    // identity() and diskChange() then describe. Throws SourceError.
    virtual dtz::ByteStream read() = 0;
    // The bytes as read or as last written.
    virtual const dtz::FileIdentity& identity() const = 0;
    // Whether the file on disk is still as read or as last written.
    virtual dtz::DiskChange diskChange() = 0;
    // Whether a save writes the bytes over the file where it is instead of
    // replacing it (a file with other names), so that without a backup an
    // interrupted save could leave it damaged.
    virtual bool writtenInPlace() const = 0;
    // Whether a save may write the file anew when it is gone.
    virtual bool mayWriteAnew() const = 0;
    // Bytes the game.dtz may grow by where it lies in its disc image, as last
    // read or written; nothing for a file of its own, which may grow freely.
    virtual std::optional<std::uint64_t> roomAfter() const = 0;

    // The bytes a save's stream goes over: the file as it is now with room
    // for `room` bytes, or nothing when it is gone.
    virtual std::optional<dtz::ByteStream> currentBytes(std::uint64_t room) = 0;
    // Saves over the source: reads its bytes as they are now (with room for
    // `room` bytes), keeps the backup when options ask for one, lets
    // `putStream` write the new stream over their start and writes them back.
    // Throws (SaveError, dtz::FileError, disc::DiscError) with the user's text; the file
    // is then as it was.
    virtual void save(std::uint64_t room, const std::function<void(dtz::ByteStream&)>& putStream,
                      const WriteOptions& options, SaveResult& result) = 0;
};

} // namespace quill::document
