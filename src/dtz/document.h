// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"
#include "dtz/work_mode.h"
#include "textures/texture_browser.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quill::dtz {

// The four status-bar texts that describe the open file.
struct StatusTexts {
    std::string workMode{"Work Mode: none"};
    std::string unpackedSize{"Unpacked size: none"};
    std::string packedSize{"Packed size: none"};
    std::string fileName{"File: none"};
};

enum class LoadOutcome {
    Opened,
    CannotOpen,       // the file could not be read at all
    CompressionError, // not a complete zlib stream, or too large
    UnknownVersion,   // the identifying value is none of the four
    TooShort,         // the identifying value matches but the image lacks fixed places
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::CannotOpen;
    // The text the user is shown when the load fails ("Compression error", "Unknown version", ...).
    std::string message;
    // What exactly went wrong, where there is more to say than the message.
    std::string detail;
    StatusTexts status;

    bool ok() const { return outcome == LoadOutcome::Opened; }
};

// What a save does when the shown "fonts" or "menu" dictionary deflates larger
// than its reserved room: the editor reports it and saves the rest; a caller
// that must not write half an edit can have nothing written at all.
enum class OversizedDictionary { SaveTheRest, WriteNothing };

struct SaveResult {
    bool fileWritten = false;
    // Messages to show, in the order they arose.
    std::vector<std::string> messages;
};

// One open game.dtz: the inflated image and everything read from it. This is
// the one open/save sequence; the editor and the command-line tool both use it.
class Document {
public:
    // Reads and inflates the file, recognises its work mode, clears the zero
    // runs and shows the "hud" textures. On failure the document is left closed.
    LoadResult LoadFile(const std::filesystem::path& path);
    void close();

    // Writes the edits back into the image and, when everything parsed, deflates
    // the image over the open file from byte 0 without shortening it.
    SaveResult save(OversizedDictionary oversized = OversizedDictionary::SaveTheRest);
    // As save(), but the result goes to `target`, which becomes a copy of the
    // open file with the new stream over its start; the open file is untouched.
    SaveResult saveCopyAs(const std::filesystem::path& target,
                          OversizedDictionary oversized = OversizedDictionary::SaveTheRest);

    bool isOpen() const { return mode_ != WorkMode::None; }
    WorkMode workMode() const { return mode_; }
    const std::filesystem::path& filePath() const { return filePath_; }
    ByteStream& memory() { return memory_; }
    const ByteStream& memory() const { return memory_; }

    // The texture browser: opening shows "hud"; selectDictionary shows another
    // (throws textures::TextureError when a packed dictionary is damaged).
    const textures::TextureBrowser& textures() const { return textures_; }
    void selectDictionary(textures::Dictionary dictionary);
    // The stream the shown dictionary's textures live in: the inflated packed
    // dictionary for "fonts" and "menu", the image otherwise.
    ByteStream& textureStream() { return textures::textureStream(textures_, memory_); }

    // The shortest image that holds every fixed place of `mode`: zero runs,
    // packed dictionaries, texture dictionary headers and position words.
    static std::uint64_t requiredImageSize(WorkMode mode);

private:
    SaveResult saveTo(const std::filesystem::path& target, OversizedDictionary oversized);
    // Save's first step: packs a shown "fonts" or "menu" back into the image
    // when it fits. False when the save must stop here.
    bool storeShownDictionary(SaveResult& result, OversizedDictionary oversized);

    std::filesystem::path filePath_;
    ByteStream memory_;
    WorkMode mode_ = WorkMode::None;
    textures::TextureBrowser textures_;
};

} // namespace quill::dtz
