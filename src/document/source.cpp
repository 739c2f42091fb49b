// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/source.h"

#include "disc/container.h"
#include "disc/journal.h"
#include "document/image_source.h"
#include "document/loose_source.h"
#include "dtz/file_io.h"
#include "dtz/file_name.h"

namespace quill::document {

std::string locationText(const Location& location)
{
    const std::string file = dtz::utf8Path(location.file);
    return location.pathInImage.empty() ? file : file + " \u203A " + location.pathInImage;
}

std::unique_ptr<Source> openSource(const Location& location)
{
    // By content, never by name; an image whose write was interrupted is one
    // even when the write left it unreadable.
    if (!location.pathInImage.empty() || disc::looksLikeDiscImage(location.file) ||
        dtz::nameTaken(disc::journalPath(location.file)))
        return std::make_unique<ImageSource>(location);
    return std::make_unique<LooseSource>(location.file);
}

} // namespace quill::document
