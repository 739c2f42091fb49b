// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/source.h"

#include "dtz/file_name.h"

namespace quill::document {

std::string locationText(const Location& location)
{
    const std::string file = dtz::utf8Path(location.file);
    // A file of its own is shown as its path alone; for an image, the separator and the path
    // inside it are added.
    return location.pathInImage.empty() ? file : file + " \u203A " + location.pathInImage;
}

} // namespace quill::document
