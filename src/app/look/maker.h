// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quill::app {

// The maker's web site, shown by every link label and named in the description.
inline const QString kMakerSite = QStringLiteral("https://ravelin.example.org");
// The forum thread about the program on the maker's site.
inline QString makerForumThread()
{
    return kMakerSite + QStringLiteral("/forum/quillmore");
}

} // namespace quill::app
