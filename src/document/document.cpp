// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"

#include "disc/container.h"
#include "disc/journal.h"
#include "disc/names.h"
#include "disc/write_plan.h"
#include "document/image_source.h"
#include "document/loose_source.h"
#include "dtz/compression.h"
#include "dtz/file_io.h"
#include "dtz/file_name.h"
#include "textures/decoder.h"
#include "textures/dictionary.h"
#include "textures/inspection.h"
#include "textures/texture_error.h"
#include "tables/layouts.h"

#include <algorithm>
#include <system_error>

namespace quill::document {

using namespace quill::dtz;

// tables_ starts from the settings read at construction; readTables reads them again at each open.
Document::Document(std::filesystem::path settingsPath)
    : settingsPath_(std::move(settingsPath)), tables_(settings::SettingsFile(settingsPath_))
{
}

// The image must reach past the end of each of the three regions read, so the largest end counts.
std::uint64_t Document::requiredImageSize(WorkMode mode)
{
    return std::max({dtzPlacesEnd(mode), textures::texturePlacesEnd(mode), tables::tablesEnd(mode)});
}

text::UserText LoadResult::text() const
{
    if (detail.empty())
        return message;
    return text::UserText(USER_TEXT("document", "%1\n\n%2"), message, detail);
}

namespace {

// By content, never by name; an image whose write was interrupted is one even
// when the write left it unreadable. Reads nothing of the game.dtz yet.
std::unique_ptr<Source> openSource(const Location& location)
{
    // A path inside an image, content that looks like a disc image, or a leftover journal beside
    // the file chooses ImageSource. Anything else is opened as a loose file.
    if (!location.pathInImage.empty() || disc::looksLikeDiscImage(location.file) ||
        nameTaken(disc::journalPath(location.file)))
        return std::make_unique<ImageSource>(location);
    return std::make_unique<LooseSource>(location.file);
}

} // namespace

LoadResult Document::open(const Location& location)
{
    // Closing first means a failed open leaves the document closed, not still holding the previous
    // file.
    close();
    LoadResult result;

    std::unique_ptr<Source> source;
    ByteStream file;
    try {
        source = openSource(location);
        file = source->read();
    } catch (const SourceError& error) {
        const SourceFailure& failure = error.failure();
        // Maps each failure kind to its outcome. The message, the image's paths and whether the
        // write can finish are passed to the caller.
        switch (failure.kind) {
        case SourceFailure::Kind::CannotRead: result.outcome = LoadOutcome::CannotOpen; break;
        case SourceFailure::Kind::ImageError: result.outcome = LoadOutcome::ImageError; break;
        case SourceFailure::Kind::SeveralInImage: result.outcome = LoadOutcome::SeveralInImage; break;
        case SourceFailure::Kind::UnfinishedWrite: result.outcome = LoadOutcome::UnfinishedWrite; break;
        }
        result.message = failure.text;
        result.pathsInImage = failure.pathsInImage;
        result.writeCanFinish = failure.canFinish;
        return result;
    }

    result.status.fileName = text::UserText::verbatim("   " + source->shownName());
    try {
        result.fileSize = file.size();
        result.status.packedSize = text::UserText(USER_TEXT("document", "Packed size: %1"), file.size());
        // Any exception while inflating, not only a compression fault, is reported as
        // CompressionError with both sizes shown as "-1".
        inflateImage(file, image_);
        result.status.unpackedSize = text::UserText(USER_TEXT("document", "Unpacked size: %1"), image_.size());
    } catch (const std::exception& error) {
        result.status.packedSize = text::UserText::verbatim("-1");
        result.status.unpackedSize = text::UserText::verbatim("-1");
        result.outcome = LoadOutcome::CompressionError;
        result.message = USER_TEXT("document", "Compression error");
        result.detail = text::errorText(error);
        close();
        return result;
    }
    // Location, stream check and source are taken over only on success. A failed readImage has
    // already closed the document, so source_ stays empty.
    result = readImage(std::move(result));
    if (result.ok()) {
        location_ = source->location();
        result.streamCheck = StreamCheck(source->fileName(), std::move(file));
        source_ = std::move(source);
    }
    return result;
}

LoadResult Document::readImage(LoadResult result)
{
    // The work mode is recognised from the inflated content; an unknown one closes the document.
    const WorkMode mode = recogniseWorkMode(image_.bytes());
    if (mode == WorkMode::None) {
        result.outcome = LoadOutcome::UnknownVersion;
        result.message = USER_TEXT("document", "Unknown version");
        close();
        return result;
    }
    const std::uint64_t needed = requiredImageSize(mode);
    // For example, if the regions end at 1000 bytes and the image holds 900, the open fails as
    // TooShort and nothing is shown.
    if (image_.size() < needed) {
        result.outcome = LoadOutcome::TooShort;
        result.message = text::UserText(
            USER_TEXT("document", "The image is too short for %1: it holds %2 bytes, the game's data needs %3."),
            workModeName(mode), image_.size(), needed);
        close();
        return result;
    }

    // mode_ is set before the zero runs are cleared, the first dictionary is shown and the tables
    // are read, because each of these uses it.
    mode_ = mode;
    result.status.workMode = dtz::workModeCaption(mode);
    clearZeroRuns(image_, mode_);
    textures::showFirstDictionary(textures_, image_, mode_);
    readTables();
    result.outcome = LoadOutcome::Opened;
    return result;
}

void Document::readTables()
{
    // Read afresh at every open, so that new row names show without a restart.
    const settings::SettingsFile settings(settingsPath_);
    tables::readGameTables(tables_, {image_.bytes(), mode_, settings});
}

bool Document::anyCellChanged() const
{
    const tables::Game game = tables::gameOf(mode_);
    for (const tables::TableKind kind : tables::kTableKinds) {
        const tables::Grid& grid = tables_.grid(kind, game);
        // Row 0 and column 0 hold the headers (writeTables reads them as names), so the loops
        // start at 1.
        for (int row = 1; row < grid.rowCount(); ++row)
            for (int column = 1; column < grid.columnCount(); ++column)
                if (grid.isChanged(column, row))
                    return true;
    }
    return false;
}

// After a save, a changed cell whose text reads back the same from the saved image is marked as
// read. A grid whose size differs from the shown one is left untouched.
void Document::takeSavedTablesAsRead()
{
    // Reading the tables again is the costly part; most saves carry no cell edits.
    if (!isOpen() || !anyCellChanged())
        return;
    const settings::SettingsFile settings(settingsPath_);
    tables::TableSet saved(settings);
    tables::readGameTables(saved, {image_.bytes(), mode_, settings});
    const tables::Game game = tables::gameOf(mode_);
    for (const tables::TableKind kind : tables::kTableKinds) {
        tables::Grid& shown = tables_.grid(kind, game);
        const tables::Grid& read = saved.grid(kind, game);
        // Grids of another shape cannot be matched cell by cell, so they keep their marks.
        if (read.rowCount() != shown.rowCount() || read.columnCount() != shown.columnCount())
            continue;
        for (int row = 1; row < shown.rowCount(); ++row) {
            for (int column = 1; column < shown.columnCount(); ++column) {
                const auto value = read.unchangedValue(column, row);
                // A text the reader would show otherwise ("350.0" read as "350") stays changed.
                if (shown.isChanged(column, row) && value && read.text(column, row) == shown.text(column, row))
                    shown.setReadText(column, row, shown.text(column, row), *value);
            }
        }
    }
}

const tables::TableLayout& Document::layout(tables::TableKind kind) const
{
    return tables::tableLayout(kind, tables::gameOf(mode_));
}

void Document::close()
{
    // Every member but settingsPath_ and saveSwitches_ is reset, and the table records are cleared
    // rather than the TableSet being replaced.
    image_ = ByteStream();
    mode_ = WorkMode::None;
    source_.reset();
    location_ = {};
    tables_.clearRecords();
    textures_ = textures::TextureBrowser();
    holdsShown_ = false;
    heldDictionaries_.clear();
}

void Document::selectDictionary(textures::Dictionary dictionary)
{
    // Reselecting the shown dictionary returns only when it holds edits; otherwise it is read
    // again from the image.
    if (dictionary == textures_.dictionary && holdsShown_)
        return;
    textures::TextureBrowser next;
    const auto held = heldDictionaries_.find(dictionary);
    // The new dictionary is read before anything moves, so if showDictionary throws, the shown and
    // held dictionaries stay as they were.
    if (held == heldDictionaries_.end())
        textures::showDictionary(next, image_, mode_, dictionary);
    // The shown browser is parked only when it holds edits. Otherwise it is dropped, because the
    // image can give it again.
    if (holdsShown_)
        heldDictionaries_.insert_or_assign(textures_.dictionary, std::move(textures_));
    holdsShown_ = held != heldDictionaries_.end();
    if (holdsShown_) {
        textures_ = std::move(held->second);
        heldDictionaries_.erase(held);
    } else {
        textures_ = std::move(next);
    }
}

std::optional<textures::TextureBrowser> Document::heldDictionary(textures::Dictionary dictionary) const
{
    // A copy is returned. The shown browser is returned even when refused, unlike heldBrowser.
    if (textures_.dictionary == dictionary)
        return textures_;
    if (const auto held = heldDictionaries_.find(dictionary); held != heldDictionaries_.end())
        return held->second;
    return std::nullopt;
}

textures::TextureBrowser* Document::heldBrowser(textures::Dictionary dictionary)
{
    // A refused shown browser is not offered for writing, and nullptr means the dictionary is
    // neither shown nor held.
    if (textures_.dictionary == dictionary && !textures_.refused)
        return &textures_;
    const auto held = heldDictionaries_.find(dictionary);
    return held == heldDictionaries_.end() ? nullptr : &held->second;
}

bool Document::isPackedEdited(textures::Dictionary dictionary) const
{
    if (textures_.dictionary == dictionary)
        return textures_.packedEdited;
    const auto held = heldDictionaries_.find(dictionary);
    return held != heldDictionaries_.end() && held->second.packedEdited;
}

textures::TextureFileImport Document::importTexture(const textures::TextureEntry& entry, textures::MipPage mipPage,
                                                    bool swizzled, textures::TextureFileKind kind,
                                                    std::span<const std::uint8_t> file,
                                                    const textures::PictureImportOptions& options)
{
    TextureImport import = prepareTextureImport(entry, mipPage, swizzled, kind, file, options);
    // The bytes are written only when the import changes them, so an identical import leaves the
    // packed-edited state alone.
    if (import.changesBytes())
        putTextureBytes(import.dictionary, import.offset, import.after);
    return import.outcome;
}

TextureImport Document::prepareTextureImport(const textures::TextureEntry& entry, textures::MipPage mipPage,
                                             bool swizzled, textures::TextureFileKind kind,
                                             std::span<const std::uint8_t> file,
                                             const textures::PictureImportOptions& options) const
{
    textures::TextureFileImport outcome;
    TextureImport import = prepareTextureEdit(entry, [&](std::span<std::uint8_t> stream) {
        outcome = textures::importTextureFile(stream, kind, file, mode_, entry, mipPage, swizzled, options);
    });
    import.outcome = outcome;
    return import;
}

TextureImport Document::prepareTextureEdit(const textures::TextureEntry& entry,
                                           const std::function<void(std::span<std::uint8_t>)>& edit) const
{
    // Edited in a copy of the whole stream, so that it checks and tells
    // exactly what an edit in place would.
    const std::span<const std::uint8_t> stream = textureStream().bytes();
    // The edit runs on a copy of the whole stream. Only the texture's range is then cut from the
    // stream before and after the edit.
    std::vector<std::uint8_t> edited(stream.begin(), stream.end());
    edit(edited);
    TextureImport import;
    import.dictionary = textures_.dictionary;
    // An edit writes only the texture's levels and its palette.
    const textures::TextureBytes range = textures::textureBytes(entry, mode_, stream.size());
    const auto begin = static_cast<std::ptrdiff_t>(range.offset);
    const auto end = static_cast<std::ptrdiff_t>(range.offset + range.size);
    import.offset = range.offset;
    import.before.assign(stream.begin() + begin, stream.begin() + end);
    import.after.assign(edited.begin() + begin, edited.begin() + end);
    return import;
}

std::vector<textures::PaletteColour> Document::texturePalette(const textures::TextureEntry& entry) const
{
    return textures::paletteColours(textures::decodePalette(textureStream().bytes(), mode_, entry), mode_);
}

TextureImport Document::prepareTexturePalette(const textures::TextureEntry& entry,
                                              std::span<const textures::PaletteColour> colours) const
{
    const std::vector<textures::Rgba> current = textures::decodePalette(textureStream().bytes(), mode_, entry);
    // The stored palette is worked out from the chosen colours and the current palette.
    const std::vector<textures::Rgba> stored = textures::storedPalette(colours, current, mode_);
    return prepareTextureEdit(entry,
                              [&](std::span<std::uint8_t> stream) { textures::writePalette(stream, mode_, entry, stored); });
}

void Document::setTexturePalette(const textures::TextureEntry& entry, std::span<const textures::PaletteColour> colours)
{
    const TextureImport change = prepareTexturePalette(entry, colours);
    if (change.changesBytes())
        putTextureBytes(change.dictionary, change.offset, change.after);
}

std::vector<std::uint8_t> Document::exportTexture(const textures::TextureEntry& entry, textures::MipPage mipPage,
                                                  bool swizzled, textures::TextureFileKind kind) const
{
    return textures::exportTextureFile(kind, textureStream().bytes(), mode_, entry, mipPage, swizzled);
}

void Document::putTextureBytes(textures::Dictionary dictionary, std::uint64_t offset,
                               std::span<const std::uint8_t> bytes)
{
    // An unpacked dictionary's bytes go straight into image_ at the offset.
    if (!textures::isPacked(dictionary)) {
        image_.seek(offset);
        image_.write(bytes);
        return;
    }
    textures::TextureBrowser* browser = heldBrowser(dictionary);
    if (browser == nullptr)
        throw textures::TextureError(text::UserText(
            USER_TEXT("document", "The %1 dictionary is neither shown nor held."), textures::dictionaryName(dictionary)));
    // The check is written so it cannot overflow. For example, with 100 bytes, offset 90 and 20
    // bytes, 20 > 100 − 90 throws.
    if (offset > browser->inflatedDictionary.size() || bytes.size() > browser->inflatedDictionary.size() - offset)
        throw textures::TextureError(text::UserText(USER_TEXT("document", "The bytes lie outside the %1 dictionary."),
                                                    textures::dictionaryName(dictionary)));
    browser->inflatedDictionary.seek(offset);
    browser->inflatedDictionary.write(bytes);
    // Marking the shown browser as held makes selectDictionary park it instead of dropping its
    // edit.
    if (browser == &textures_)
        holdsShown_ = true;
    // Packing an unchanged stream again could give other bytes than the game's own.
    textures::TextureBrowser stored;
    // The stored stream is inflated afresh. An edit that brings back the game's bytes clears
    // packedEdited, so the dictionary is not repacked.
    try {
        textures::showDictionary(stored, image_, mode_, dictionary);
    } catch (const textures::TextureError&) {
        stored.refused = true;
    }
    browser->packedEdited =
        stored.refused || !std::ranges::equal(stored.inflatedDictionary.bytes(), browser->inflatedDictionary.bytes());
}

void Document::adoptTextureEdits(std::optional<ByteStream> image, std::map<textures::Dictionary, ByteStream> packed)
{
    // The image is replaced only when given. Each browser then takes its new stream and is marked
    // unedited, because the image already holds the packed form.
    if (image)
        image_ = std::move(*image);
    for (auto& [dictionary, stream] : packed) {
        textures::TextureBrowser* browser = heldBrowser(dictionary);
        if (browser == nullptr) // read from the image when it is next shown
            continue;
        browser->inflatedDictionary = std::move(stream);
        browser->packedEdited = false;
    }
}

SaveResult Document::save(OversizedDictionary oversized, const WriteOptions& options)
{
    SaveResult result = putEditsIntoImage(oversized);
    writeImageToFile(result, options);
    return result;
}

SaveResult Document::saveCopyAs(const std::filesystem::path& target, OversizedDictionary oversized)
{
    SaveResult result = putEditsIntoImage(oversized);
    // A copy named as the open file itself is a save over it, without a backup.
    if (location_.pathInImage.empty() && target == location_.file)
        writeImageToFile(result, WriteOptions{.keepBackup = false});
    else
        writeCopy(target, result);
    return result;
}

DiskChange Document::diskChange()
{
    if (!isOpen() || !source_)
        return DiskChange::Unchanged;
    return source_->diskChange();
}

std::optional<FileIdentity> Document::fileIdentity() const
{
    return source_ ? std::optional(source_->identity()) : std::nullopt;
}

std::string Document::fileName() const
{
    return source_ ? source_->fileName() : std::string();
}

std::filesystem::path Document::backupFile() const
{
    return source_ ? source_->backupPath() : std::filesystem::path();
}

std::optional<std::uint64_t> Document::roomOnDisc() const
{
    return source_ ? source_->roomAfter() : std::nullopt;
}

std::vector<textures::Dictionary> Document::dictionariesToPack() const
{
    std::vector<textures::Dictionary> toPack;
    for (textures::Dictionary dictionary : textures::kDictionaries) {
        if (!textures::isPacked(dictionary))
            continue;
        // A shown packed dictionary that opened is always packed. A held one is packed only when
        // packedEdited is set. Unpacked dictionaries are never packed.
        const bool shown = textures_.dictionary == dictionary && !textures_.refused;
        const auto held = heldDictionaries_.find(dictionary);
        if (shown || (held != heldDictionaries_.end() && held->second.packedEdited))
            toPack.push_back(dictionary);
    }
    return toPack;
}

std::optional<ByteStream> Document::imageAsSaved() const
{
    if (!isOpen())
        return std::nullopt;
    ByteStream image = image_;
    for (textures::Dictionary dictionary : dictionariesToPack()) {
        // dictionariesToPack lists only shown or held dictionaries, so the optional always has a
        // value here.
        textures::TextureBrowser browser = *heldDictionary(dictionary);
        // A dictionary that does not apply or does not fit stays as the image copy holds it.
        if (const textures::PackedSave packed = textures::packShownDictionary(browser, mode_);
            packed.applies && packed.fits())
            textures::storePackedDictionary(packed, image);
    }
    tables::TableSet tables = tables_;
    tables::WriteCheck check;
    tables::WriterContext context{image, mode_, check};
    tables::writeGameTables(tables, context, saveSwitches_);
    // Any cell the writer could not write makes the whole preview unavailable.
    if (!check.allWritten)
        return std::nullopt;
    clearZeroRuns(image, mode_);
    return image;
}

std::optional<std::int64_t> Document::roomLeftAfterSave(std::uint64_t streamBytes) const
{
    const std::optional<std::uint64_t> room = roomOnDisc();
    if (!room)
        return std::nullopt;
    // The stream goes over the file's bytes, so the file grows only by what passes its end.
    const std::uint64_t fileBytes = source_->identity().stamp.size;
    // For example, with a file of 1000 bytes, a stream of 1200 and 500 bytes of room, the growth
    // is 200, leaving 300. A smaller stream gives no growth.
    const std::uint64_t growth = streamBytes > fileBytes ? streamBytes - fileBytes : 0;
    return static_cast<std::int64_t>(*room) - static_cast<std::int64_t>(growth);
}

text::UserText roomOnDiscText(std::int64_t bytesLeft)
{
    constexpr std::string_view kFile = "game.dtz";
    // A negative value is reported as the size of the shortfall.
    if (bytesLeft >= 0)
        return disc::roomOnDiscText(static_cast<std::uint64_t>(bytesLeft), kFile);
    return text::UserText(USER_TEXT("document", "Room on disc: %1 bytes short after %2"),
                          disc::groupedNumber(static_cast<std::uint64_t>(-bytesLeft)), kFile);
}

std::uint64_t deflatedSize(const ByteStream& image)
{
    // The image is deflated from a copy, so image_'s position is untouched; only the size is kept.
    ByteStream source = image;
    ByteStream stream;
    stream.reserve(deflateBound(image.size()));
    source.seek(0);
    deflateImage(source, stream);
    return stream.size();
}

std::vector<WriteRisk> Document::writeRisks(const WriteOptions& options)
{
    std::vector<WriteRisk> risks;
    if (!isOpen())
        return risks;
    switch (diskChange()) {
    case DiskChange::Unchanged: break;
    case DiskChange::Changed: risks.push_back(WriteRisk::ChangedOnDisk); break;
    // A gone file returns here, before the in-place backup check.
    case DiskChange::Gone:
        // Written anew, a gone file has no other names. A disc image cannot be
        // written anew: the save refuses it by itself.
        if (!options.writeGoneFile && source_->mayWriteAnew())
            risks.push_back(WriteRisk::Gone);
        return risks;
    }
    if (source_->writtenInPlace() && !options.keepBackup && !options.writeLinkedFileInPlace)
        risks.push_back(WriteRisk::InPlaceWithoutBackup);
    return risks;
}

bool Document::storePackedDictionaries(SaveResult& result, OversizedDictionary oversized)
{
    std::vector<std::pair<textures::TextureBrowser*, textures::PackedSave>> packs;
    for (textures::Dictionary dictionary : dictionariesToPack()) {
        textures::TextureBrowser* browser = heldBrowser(dictionary);
        // dictionariesToPack lists only shown or held dictionaries, so heldBrowser does not return
        // null here.
        textures::PackedSave packed = textures::packShownDictionary(*browser, mode_);
        if (packed.applies)
            packs.emplace_back(browser, std::move(packed));
    }
    bool allFit = true;
    for (const auto& [browser, packed] : packs) {
        if (!packed.fits()) {
            result.events.emplace_back(SaveMessage{packed.tooLargeText()});
            allFit = false;
        }
    }
    // With WriteNothing, a single oversized dictionary stops all of them, and tables are then not
    // written. Otherwise the fitting dictionaries are stored and each oversized one keeps its
    // message.
    if (!allFit && oversized == OversizedDictionary::WriteNothing)
        return false;
    for (const auto& [browser, packed] : packs) {
        if (packed.fits()) {
            textures::storePackedDictionary(packed, image_);
            browser->packedEdited = false;
        }
    }
    return true;
}

SaveResult Document::putEditsIntoImage(OversizedDictionary oversized)
{
    SaveResult result;
    if (!isOpen()) {
        result.events.emplace_back(SaveMessage{USER_TEXT("document", "No file is open.")});
        return result;
    }
    if (!storePackedDictionaries(result, oversized))
        return result;
    // The tables are written only after the packed dictionaries are in place. writeImageToFile
    // checks tablesWritten before writing the file.
    result.tablesWritten = writeTables(result);
    clearZeroRuns(image_, mode_);
    image_.seek(0);
    return result;
}

void Document::writeImageToFile(SaveResult& result, const WriteOptions& options)
{
    if (!isOpen() || !result.tablesWritten)
        return;
    try {
        // The source is given an upper bound for the deflated size, and a callback that deflates
        // image_ over the file buffer it provides.
        source_->save(deflateBound(image_.size()), [this](ByteStream& file) { deflateOver(file); }, options, result);
        result.fileWritten = true;
    } catch (const std::exception& error) {
        result.events.emplace_back(SaveFileError{text::errorText(error)});
    }
    image_.seek(0);
}

void Document::deflateOver(ByteStream& file)
{
    file.seek(0);
    image_.seek(0);
    deflateImage(image_, file);
}

void Document::writeCopy(const std::filesystem::path& target, SaveResult& result)
{
    if (!isOpen() || !result.tablesWritten)
        return;
    try {
        // A disc image is never written over with a game.dtz.
        std::error_code ec;
        // The equivalence check compares files rather than spellings. An error_code from
        // equivalent counts as not the same file.
        if (!location_.pathInImage.empty() && std::filesystem::equivalent(target, location_.file, ec))
            throw SaveError(text::UserText(
                USER_TEXT("document", "%1 is the disc image %2 is in; save the copy as another file."),
                utf8Path(target.filename()), source_->fileName()));
        // A copy of the open file, or of just the new stream when the file is gone.
        ByteStream file = source_->currentBytes(deflateBound(image_.size())).value_or(ByteStream());
        // deflateOver writes from offset 0, so the new stream overlays the start of the current
        // bytes.
        deflateOver(file);
        // The target is replaced as a whole. The owner note, when present, is passed on as a
        // message.
        const ReplacedFile written = replaceFileAtomically(target, file.bytes());
        if (!written.ownerNote.empty())
            result.events.emplace_back(SaveMessage{written.ownerNote});
        result.fileWritten = true;
    } catch (const std::exception& error) {
        result.events.emplace_back(SaveFileError{text::errorText(error)});
    }
    image_.seek(0);
}

bool Document::writeTables(SaveResult& result)
{
    tables::WriteCheck check;
    tables::WriterContext context{image_, mode_, check};
    tables::writeGameTables(tables_, context, saveSwitches_);
    for (const tables::WriterFailure& failure : check.failures) {
        // Each failure is reported with its row header (column 0), its column header (row 0) and
        // the cell's text.
        const tables::Grid& failedGrid = tables_.grid(failure.kind, failure.game);
        const auto [column, row] = failure.cell;
        result.events.emplace_back(TableFailure{failure.kind, failure.game, failure.cell, failure.cellIsBad,
                                                failedGrid.text(0, row), failedGrid.text(column, 0),
                                                failedGrid.text(column, row)});
    }
    return check.allWritten;
}

} // namespace quill::document
