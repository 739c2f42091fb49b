// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/disc_tree.h"
#include "disc/write_plan.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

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

} // namespace quill::disc
