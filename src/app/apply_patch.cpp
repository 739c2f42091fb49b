// SPDX-License-Identifier: GPL-3.0-or-later
#include "apply_patch.h"

#include "document/patch.h"

#include <filesystem>

PatchApplication applyPatchFile(quill::document::Document& document, const QString& path)
{
    PatchApplication outcome;
    try {
        // The path goes through UTF-16, so characters outside Latin-1 in file names survive.
        const auto patch = quill::document::readPatchFile(std::filesystem::path(path.toStdU16String()));
        // false means the patch is not forced: a patch that fails a check comes back unapplied,
        // and the document is left unchanged.
        const auto result = quill::document::applyPatch(document, patch, false);
        outcome.applied = result.applied;
        if (result.applied)
            outcome.messages << QString::fromStdString(result.summary);
        else
            for (const auto& message : result.messages)
                outcome.messages << QString::fromStdString(message);
    } catch (const quill::document::PatchError& error) {
        outcome.messages << QString::fromUtf8(error.what());
    }
    // The heading goes first on every path that did not apply the patch, whether the patch was
    // refused or could not be read.
    if (!outcome.applied)
        outcome.messages.prepend(QStringLiteral("The patch was not applied; nothing changed:"));
    return outcome;
}
