// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "dtz/byte_stream.h"
#include "textures/dictionary.h"
#include "textures/picture_import.h"
#include "textures/texture_files.h"
#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quill::document {

// A folder of texture files in the layout a full export writes: one folder per
// dictionary ("hud", "generic", ...) holding each level's file under the name
// textures::textureFileName gives it (NAME.tm2, NAME.png or NAME.bmp for page 0
// and NAME_P.* for page P); the extension may be in any letter case.
struct BatchRequest {
    std::filesystem::path folder;
    // When set, `folder` holds this dictionary's files itself, not one folder per dictionary.
    std::optional<textures::Dictionary> dictionary;
    textures::PictureImportOptions options;
};

struct ImportedFile {
    textures::Dictionary dictionary;
    std::string texture;
    textures::MipPage page;
    std::filesystem::path file;
    text::UserText outcome; // importSummary's text
};

// A batch worked out on copies of the image and of the packed dictionaries:
// either problems, one per file or dictionary that cannot be imported (then
// nothing may be applied), or the imports and the image holding them.
struct BatchImport {
    std::vector<text::UserText> problems;
    std::vector<ImportedFile> imported;
    // The edited image; every packed dictionary it touches is packed back in already.
    dtz::ByteStream image;
    // The new inflated streams of the "fonts" and "menu" dictionaries the batch changed.
    std::map<textures::Dictionary, dtz::ByteStream> packed;

    bool ok() const { return problems.empty(); }
    // One line per dictionary ("hud: 3 files imported") followed by one per file.
    std::vector<text::UserText> summary() const;
};

// Finds every texture file of the request, checks it against its texture and
// imports it into copies: the document is not changed. A batch without files
// reports that as its problem.
BatchImport prepareBatchImport(const Document& document, const BatchRequest& request);

// Puts a prepared batch without problems into the document (Save then writes
// it); the edited image moves out of the batch, its summary stays.
void commitBatchImport(Document& document, BatchImport& batch);

// Both steps: the document changes only when the batch has no problems.
BatchImport importFolder(Document& document, const BatchRequest& request);

} // namespace quill::document
