// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"
#include "dtz/work_mode.h"
#include "textures/dictionary.h"
#include "textures/texture_index.h"
#include "text/user_text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quill::textures {

// The texture browser's state for the open file: which dictionary is shown,
// its index and the stream its textures live in.
struct TextureBrowser {
    Dictionary dictionary = Dictionary::Hud;
    TextureIndex index;
    // The inflated "fonts" or "menu" dictionary: its textures are decoded
    // from here and imports land here until Save packs it back. "hud",
    // "generic" and "particle" live in the image itself.
    dtz::ByteStream inflatedDictionary;
    // The shown packed dictionary was refused because its position word did not
    // hold its position. The index is then empty, so no texture command can act
    // on the entries of a dictionary shown before.
    bool refused = false;
    // The packed dictionary holds imports that are not yet packed back into the image.
    bool packedEdited = false;
};

// The rows of the texture list: the names (which no language changes), or the single refused row.
std::vector<text::UserText> textureRows(const TextureBrowser& browser);
// The refused row for the user.
text::UserText refusedRow();

// Shows "hud", as opening a file does. Nothing is read in "Work Mode: none".
void showFirstDictionary(TextureBrowser& browser, dtz::ByteStream& image, dtz::WorkMode mode);

// Shows another dictionary: "hud", "generic" and "particle" are read from the
// image at the mode's start position; "fonts" and "menu" are inflated from the
// image, when their position word checks out, and read at 0x20 of the inflated
// stream. A damaged packed stream throws TextureError and leaves the browser as it was.
void showDictionary(TextureBrowser& browser, dtz::ByteStream& image, dtz::WorkMode mode, Dictionary dictionary);

// The stream the shown dictionary's textures are decoded from, exported from and imported into.
dtz::ByteStream& textureStream(TextureBrowser& browser, dtz::ByteStream& image);

// Save's first step: an opened packed dictionary is deflated again and goes
// back into the image only if it fits the room reserved for it.
struct PackedSave {
    bool applies = false;
    dtz::PackedPlace place{};
    dtz::ByteStream deflated;

    bool fits() const { return deflated.size() <= place.maxPackedSize; }
    // "Compressed size is large then possible, impossible to save: " + size + ">" + maximum.
    text::UserText tooLargeText() const;
};
PackedSave packShownDictionary(TextureBrowser& browser, dtz::WorkMode mode);
// Writes a packed dictionary that fits at its place; the reserved bytes after it keep their content.
void storePackedDictionary(const PackedSave& packed, dtz::ByteStream& image);

} // namespace quill::textures
