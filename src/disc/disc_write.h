// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/disc_image.h"
#include "disc/write_plan.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>

namespace quill::disc {

// The steps of a write, in order, each on disk before the next begins. A
// plain image: the original kept, the journal kept, the data written (in two
// parts at least), the records written, and for a moved file its old sectors
// cleared. A CSO or ZSO image: the original kept, the new image written
// beside the old one, then renamed over it.
enum class WriteStep {
    OriginalKept,
    JournalKept,
    DataPartlyWritten,
    DataWritten,
    RecordsWritten,
    OldSectorsCleared,
    CopyWritten,
};

struct WriteOptions {
    // Where the file's original content is kept: written once, when nothing
    // bears the name yet, and never overwritten (the editor names it
    // IMAGE.FILE.bak, see backupPathFor). None: no backup is kept, and a plain
    // image's write keeps a side copy of the original only until it is done.
    std::optional<std::filesystem::path> backup{};
    // Work done and work in all, for a progress bar when a write takes long.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress{};
    // Called once each step is on disk; the tests stop the program there.
    std::function<void(WriteStep)> afterStep{};
};

struct WriteResult {
    DiscFile file; // as the image now records it
    WritePlan plan;
    bool backupWritten = false;
};

// Writes `content` as `file` of `image`, where it lies or, when it does not
// fit and `placement` allows it, at the image's end. Every record describing
// the file is updated and sectors it no longer uses are zeroed; `image` is
// read again afterwards.
//
// Before anything is written it refuses, with DiscError and the image
// byte-identical: content that does not fit (doesNotFitText), a file this
// program cannot rewrite, an image that changed since `image` read it (its
// identity differs), an image that cannot be written, an unfinished write
// beside it, and a disk too full to hold the backup, the journal or the
// image's growth.
WriteResult writeFile(DiscImage& image, const DiscFile& file, std::span<const std::uint8_t> content, Placement placement,
                      const WriteOptions& options = {});

// "game.iso.GAME.DTZ.bak" beside "game.iso" for "DATA/GAME.DTZ".
std::filesystem::path backupPathFor(const std::filesystem::path& image, const DiscFile& file);

} // namespace quill::disc
