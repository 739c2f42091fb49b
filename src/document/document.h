// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/save_terms.h"
#include "document/source.h"
#include "document/stream_check.h"
#include "dtz/byte_stream.h"
#include "dtz/file_identity.h"
#include "dtz/work_mode.h"
#include "tables/table_set.h"
#include "textures/texture_browser.h"
#include "textures/palette_files.h"
#include "textures/texture_files.h"
#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quill::document {

// The four status-bar texts that describe the open file.
struct StatusTexts {
    text::UserText workMode{dtz::workModeCaption(dtz::WorkMode::None)};
    text::UserText unpackedSize{USER_TEXT("document", "Unpacked size: none")};
    text::UserText packedSize{USER_TEXT("document", "Packed size: none")};
    text::UserText fileName{USER_TEXT("document", "File: none")};
};

enum class LoadOutcome {
    Opened,
    CannotOpen,       // the file could not be read at all
    CompressionError, // not a complete zlib stream, or too large
    UnknownVersion,   // the identifying value is none of the four
    TooShort,         // the identifying value matches but the image lacks fixed places
    ImageError,       // a disc image this program does not read, a damaged one, or one without the file
    SeveralInImage,   // the image holds more than one GAME.DTZ and none was chosen
    UnfinishedWrite,  // an interrupted write waits beside the image: finish it or put the original back
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::CannotOpen;
    // The text the user is shown when the load fails ("Compression error", "Unknown version", ...).
    text::UserText message;
    // What exactly went wrong, where there is more to say than the message.
    text::UserText detail;
    StatusTexts status;
    std::uint64_t fileSize = 0; // the packed size, once the file was read
    // For an opened file, whether the games' zlib reads its stream, to run apart
    // from the open; it holds the packed bytes until it is dropped.
    StreamCheck streamCheck;
    // SeveralInImage: the paths inside the image to choose from, sorted.
    std::vector<std::string> pathsInImage;
    // UnfinishedWrite: whether the write can be finished (its new content is
    // whole); otherwise only putting the original back is left.
    bool writeCanFinish = false;

    bool ok() const { return outcome == LoadOutcome::Opened; }
    // What the user is told of a failed load, in the window and on the command
    // line alike: the message, then the detail after a blank line when there is one.
    text::UserText text() const;
};

// What a save does when a "fonts" or "menu" dictionary it packs deflates larger
// than its reserved room: the editor reports it and saves the rest; a caller
// that must not write half an edit can have nothing written at all.
enum class OversizedDictionary { SaveTheRest, WriteNothing };

// The status bar's room on disc for a game.dtz in a disc image, from
// Document::roomOnDisc() or roomLeftAfterSave(): "Room on disc: 14,336 bytes
// free after game.dtz", or when the edits no longer fit "Room on disc: 2,048
// bytes short after game.dtz".
text::UserText roomOnDiscText(std::int64_t bytesLeft);

// The size of the level-9 stream a save writes of `image`; takes as long as
// the deflate, so the window runs it on a worker thread.
std::uint64_t deflatedSize(const dtz::ByteStream& image);

// What an import writes into its dictionary's stream: the texture's bytes,
// from its first texel to the end of its palette, before and after.
struct TextureImport {
    textures::Dictionary dictionary = textures::Dictionary::Hud;
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    textures::TextureFileImport outcome;

    bool changesBytes() const { return before != after; }
};

// One open game.dtz: the inflated image and everything read from it. This is
// the one open/save sequence; the editor and the command-line tool both use it.
class Document {
public:
    // Row and column captions come from the Settings.ini at `settingsPath`; with
    // no path, or no file there, every caption takes its default.
    Document() = default;
    explicit Document(std::filesystem::path settingsPath);

    // Reads and inflates the file, recognises its work mode, clears the zero
    // runs, shows the "hud" textures and reads the four tables of its game. On
    // failure the document is left closed. A disc image, recognised by its
    // content, opens the game.dtz inside it (see Location).
    LoadResult open(const Location& location);
    LoadResult open(const std::filesystem::path& path) { return open(Location{path, {}}); }
    void close();

    // Writes the edits back into the image (the shown "fonts" or "menu" and
    // every edited held one packed again, the four table writers of the game,
    // then the zero runs) and, when every table parsed, deflates the image
    // over the open file from byte 0 without shortening it. The file is replaced through a temporary file,
    // keeping its permissions, owner and group, or, when it has other names
    // (hard links), written in place. A game.dtz in a disc image is written
    // where it lies when it fits there (see WriteOptions::moveIfNeeded), its
    // backup being "game.iso.GAME.DTZ.bak" beside the image. Save does not ask
    // whether the file was changed on disk meanwhile: the caller asks first
    // (writeRisks()).
    SaveResult save(OversizedDictionary oversized = OversizedDictionary::SaveTheRest,
                    const WriteOptions& options = {});
    // As save(), but the result goes to `target`, which becomes a copy of the
    // open file with the new stream over its start (just the new stream when the
    // open file is gone); the open file is untouched and nothing is backed up.
    // From a disc image the copy is a game.dtz of its own.
    SaveResult saveCopyAs(const std::filesystem::path& target,
                          OversizedDictionary oversized = OversizedDictionary::SaveTheRest);

    // save() in its two halves, for a window that stays painted while the file
    // is written. putEditsIntoImage() runs the steps inside the image (packed
    // dictionary, table writers, zero runs); when its result's `tablesWritten` holds,
    // writeImageToFile() deflates the image over the open file. The second half
    // uses only the image and the file, so it may run on another thread as long
    // as nothing else touches the document until it returns.
    SaveResult putEditsIntoImage(OversizedDictionary oversized = OversizedDictionary::SaveTheRest);
    void writeImageToFile(SaveResult& result, const WriteOptions& options = {});

    // Whether the open file on disk is still the file as it was opened or last
    // saved (dtz::compareWithDisk: a file only touched is unchanged). Reads the
    // file only when its size is the same and its time is not. For a game.dtz
    // in a disc image, whether the image is.
    dtz::DiskChange diskChange();
    // What the document knows of the open game.dtz's bytes; nothing when none is open.
    std::optional<dtz::FileIdentity> fileIdentity() const;
    // What a save over the open file with `options` needs a yes to, as the file
    // stands on disk now, in the order to ask: changed or gone, then written in
    // place without a backup. Risks `options` already agrees to are left out; a
    // change on disk is always told, as save() does not look for one. Save
    // refuses the other two by itself, with writeRefusalText().
    std::vector<WriteRisk> writeRisks(const WriteOptions& options);

    bool isOpen() const { return mode_ != dtz::WorkMode::None; }
    dtz::WorkMode workMode() const { return mode_; }
    // The file on disk: the game.dtz, or the disc image holding it.
    const std::filesystem::path& filePath() const { return location_.file; }
    const Location& location() const { return location_; }
    // The open game.dtz's own name, as messages give it ("game.dtz", "GAME.DTZ").
    std::string fileName() const;
    // Where the first save keeps the original ("game.dtz.bak", "game.iso.GAME.DTZ.bak").
    std::filesystem::path backupFile() const;
    // Bytes the open game.dtz may grow by where it lies in its disc image, as
    // opened or last saved; nothing for a file of its own.
    std::optional<std::uint64_t> roomOnDisc() const;
    // The image as a save would deflate it now, the document left as it is;
    // nothing when a table does not parse.
    std::optional<dtz::ByteStream> imageAsSaved() const;
    // Room on disc left after a save of an image whose stream takes
    // `streamBytes` (see deflatedSize): roomOnDisc() less what the file would
    // grow by; negative when it would not fit. Nothing for a file of its own.
    std::optional<std::int64_t> roomLeftAfterSave(std::uint64_t streamBytes) const;
    // The Settings.ini the captions come from.
    const std::filesystem::path& settingsPath() const { return settingsPath_; }
    dtz::ByteStream& image() { return image_; }
    const dtz::ByteStream& image() const { return image_; }

    // The eight grids; those of the open file's game hold its tables.
    tables::TableSet& tables() { return tables_; }
    const tables::TableSet& tables() const { return tables_; }
    // The grid of `kind` for the open file's game; a file must be open.
    tables::Grid& grid(tables::TableKind kind) { return tables_.grid(kind, tables::gameOf(mode_)); }
    const tables::Grid& grid(tables::TableKind kind) const { return tables_.grid(kind, tables::gameOf(mode_)); }
    // The record layout of `kind` in the open file's game; a file must be open.
    const tables::TableLayout& layout(tables::TableKind kind) const;
    // The hidden "Dont save ..." switches; all off unless changed.
    tables::SaveSwitches& saveSwitches() { return saveSwitches_; }

    // The texture browser: opening shows "hud"; selectDictionary shows another
    // (throws textures::TextureError, with nothing changed, when a packed
    // dictionary is damaged). A "fonts" or "menu" that an import reached is
    // held inflated until the file is closed, shown or not: it is shown again
    // from there, so choosing dictionaries never packs anything, and Save packs
    // it back while it is edited.
    const textures::TextureBrowser& textures() const { return textures_; }
    void selectDictionary(textures::Dictionary dictionary);
    // The dictionary as showing it would show it, when the document holds it
    // already: the shown one, or a held "fonts" or "menu" with its imports.
    // Nothing for a dictionary that is read from the image.
    std::optional<textures::TextureBrowser> heldDictionary(textures::Dictionary dictionary) const;
    // Whether "fonts" or "menu" holds imports that the image does not hold packed.
    bool isPackedEdited(textures::Dictionary dictionary) const;

    // Imports a TM2, PNG or BMP file over level `mipPage` of a texture of the
    // shown dictionary (throws textures::TextureError, with nothing written,
    // when the file does not fit the texture).
    textures::TextureFileImport importTexture(const textures::TextureEntry& entry, textures::MipPage mipPage,
                                              bool swizzled, textures::TextureFileKind kind,
                                              std::span<const std::uint8_t> file,
                                              const textures::PictureImportOptions& options = {});
    // What importTexture would write, worked out without writing anything:
    // everything that can fail happens here. Throws as importTexture does.
    TextureImport prepareTextureImport(const textures::TextureEntry& entry, textures::MipPage mipPage, bool swizzled,
                                       textures::TextureFileKind kind, std::span<const std::uint8_t> file,
                                       const textures::PictureImportOptions& options = {}) const;
    // The palette of a texture of the shown dictionary as palette files show
    // it. Throws textures::TextureError when it cannot be read.
    std::vector<textures::PaletteColour> texturePalette(const textures::TextureEntry& entry) const;
    // What setting the palette of a texture of the shown dictionary to
    // `colours` would write, worked out without writing anything
    // (textures::storedPalette). Throws textures::TextureError, for a wrong
    // count say, with nothing changed.
    TextureImport prepareTexturePalette(const textures::TextureEntry& entry,
                                        std::span<const textures::PaletteColour> colours) const;
    void setTexturePalette(const textures::TextureEntry& entry, std::span<const textures::PaletteColour> colours);
    // Level `mipPage` of a texture of the shown dictionary as a TM2, PNG or BMP
    // file: the bytes `quillmore-cli export` writes. Throws textures::TextureError
    // when the texture cannot be decoded.
    std::vector<std::uint8_t> exportTexture(const textures::TextureEntry& entry, textures::MipPage mipPage,
                                            bool swizzled, textures::TextureFileKind kind) const;
    // The stream the shown dictionary's textures live in: the inflated packed
    // dictionary for "fonts" and "menu", the image otherwise.
    dtz::ByteStream& textureStream() { return textures::textureStream(textures_, image_); }
    const dtz::ByteStream& textureStream() const
    {
        return textures::isPacked(textures_.dictionary) ? textures_.inflatedDictionary : image_;
    }

    // After a save over the open file: cells that the readers now show as they
    // stand count as read, so only later edits show as changed. Run it where
    // the grids are read from (the window's thread), not inside the save.
    void takeSavedTablesAsRead();
    // Whether a cell of the open game's tables shows other text than was read.
    bool anyCellChanged() const;

    // Writes `bytes` at `offset` of the stream `dictionary`'s textures live in,
    // as an import and its undo and redo do. A packed dictionary must be shown
    // or held (throws textures::TextureError otherwise) and is held from then
    // on; it counts as edited unless its stream is again exactly what the image
    // holds packed.
    void putTextureBytes(textures::Dictionary dictionary, std::uint64_t offset, std::span<const std::uint8_t> bytes);

    // Takes texture edits made on copies (a patch, a batch import): `image`,
    // when given, replaces the image, and `packed` holds the inflated streams
    // of the "fonts" and "menu" dictionaries whose edits the image now holds
    // packed.
    void adoptTextureEdits(std::optional<dtz::ByteStream> image,
                           std::map<textures::Dictionary, dtz::ByteStream> packed);

    // The shortest image that holds every fixed place of `mode`: zero runs,
    // packed dictionaries, texture dictionary headers, position words and tables.
    static std::uint64_t requiredImageSize(dtz::WorkMode mode);

private:
    // open()'s steps after the inflate: work mode, zero runs, textures, tables.
    LoadResult readImage(LoadResult result);
    // The new stream over a copy of the open file's bytes, written to `target`.
    void writeCopy(const std::filesystem::path& target, SaveResult& result);
    // Deflates the image over `file` from byte 0.
    void deflateOver(dtz::ByteStream& file);
    // Save's first step: packs the shown "fonts" or "menu" and every edited
    // held one back into the image, each when it fits. False when the save
    // must stop here.
    bool storePackedDictionaries(SaveResult& result, OversizedDictionary oversized);
    // The packed dictionaries a save packs back: the shown "fonts" or "menu"
    // whether edited or not, a held one only when edited.
    std::vector<textures::Dictionary> dictionariesToPack() const;
    // The shown or held browser of a packed dictionary; nothing when it is neither.
    textures::TextureBrowser* heldBrowser(textures::Dictionary dictionary);
    // The bytes `edit` changes in a texture of the shown dictionary, run on a
    // copy of its stream: the texture's levels and palette before and after.
    TextureImport prepareTextureEdit(const textures::TextureEntry& entry,
                                     const std::function<void(std::span<std::uint8_t>)>& edit) const;
    void readTables();
    // Runs the table writers; false when one of them met a bad cell.
    bool writeTables(SaveResult& result);

    std::filesystem::path settingsPath_;
    tables::TableSet tables_;
    tables::SaveSwitches saveSwitches_;
    // The open file as it was opened or last saved.
    std::unique_ptr<Source> source_;
    Location location_;
    dtz::ByteStream image_;
    dtz::WorkMode mode_ = dtz::WorkMode::None;
    textures::TextureBrowser textures_;
    // The shown "fonts" or "menu" is held when another dictionary is shown: an import reached it.
    bool holdsShown_ = false;
    // The held "fonts" and "menu" while another dictionary is shown.
    std::map<textures::Dictionary, textures::TextureBrowser> heldDictionaries_;
};

} // namespace quill::document
