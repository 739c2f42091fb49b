// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_io.h"

#include <ostream>

namespace quill::cli {

// Prints load failures itself, and hands the full result back through `loaded` only when the
// caller passes a place for it.
bool openDocument(dtz::Document& document, const std::string& path, Io io, dtz::LoadResult* loaded)
{
    dtz::LoadResult result = document.LoadFile(path);
    if (!result.ok()) {
        io.err << result.message << '\n';
        if (!result.detail.empty())
            io.err << result.detail << '\n';
    }
    // The status is read before the move below, because the moved-from result may no longer hold
    // it.
    const bool ok = result.ok();
    if (loaded)
        *loaded = std::move(result);
    return ok;
}

bool saveAsAsked(dtz::Document& document, const std::optional<std::string>& target, dtz::OversizedDictionary oversized,
                 Io io)
{
    // With a target, the copy goes to that path and the open file is left as it was. The messages
    // are printed whether or not the file was written.
    const dtz::SaveResult result = target ? document.saveCopyAs(*target, oversized) : document.save(oversized);
    for (const auto& message : result.messages)
        io.err << message << '\n';
    return result.fileWritten;
}

} // namespace quill::cli
