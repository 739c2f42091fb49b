// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"

#include <QString>
#include <QStringList>

// What File > "Apply patch…" tells the user.
struct PatchApplication {
    bool applied = false;
    // Applied: the summary. Refused or unreadable: "The patch was not applied;
    // nothing changed:" and every reason.
    QStringList messages;
};

// Reads the patch file at `path` and applies it to the open document with the
// command-line tool's checks and without forcing: a refused or unreadable
// patch leaves the document unchanged.
PatchApplication applyPatchFile(quill::document::Document& document, const QString& path);
