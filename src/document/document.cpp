// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"

#include "dtz/compression.h"
#include "dtz/file_io.h"
#include "dtz/file_name.h"
#include "textures/dictionary.h"
#include "textures/inspection.h"
#include "textures/texture_error.h"
#include "tables/layouts.h"

#include <algorithm>
#include <system_error>

namespace quill::document {

using namespace quill::dtz;

Document::Document(std::filesystem::path settingsPath)
    : settingsPath_(std::move(settingsPath)), tables_(settings::SettingsFile(settingsPath_))
{
}

std::uint64_t Document::requiredImageSize(WorkMode mode)
{
    return std::max({dtzPlacesEnd(mode), textures::texturePlacesEnd(mode), tables::tablesEnd(mode)});
}

std::string LoadResult::text() const
{
    return detail.empty() ? message : message + "\n\n" + detail;
}

LoadResult Document::open(const std::filesystem::path& path)
{
    close();
    LoadResult result;

    // Taken before reading: a change made while the file is read shows later as another time.
    const std::optional<FileStamp> stamp = fileStamp(path);
    ByteStream file;
    try {
        file = readWholeFileStream(path);
    } catch (const FileError& error) {
        result.outcome = LoadOutcome::CannotOpen;
        result.message = error.what();
        return result;
    }

    const FileIdentity identity = identityOf(stamp.value_or(FileStamp{file.size(), {}}), file.bytes());
    result.status.fileName = "   " + shortenedFileName(utf8Path(path));
    try {
        result.fileSize = file.size();
        result.status.packedSize = "Packed size: " + std::to_string(file.size());
        inflateImage(file, image_);
        result.status.unpackedSize = "Unpacked size: " + std::to_string(image_.size());
    } catch (const std::exception& error) {
        result.status.packedSize = "-1";
        result.status.unpackedSize = "-1";
        result.outcome = LoadOutcome::CompressionError;
        result.message = "Compression error";
        result.detail = error.what();
        close();
        return result;
    }
    result = readImage(path, std::move(result));
    if (result.ok()) {
        onDisk_ = identity;
        result.streamCheck = StreamCheck(path, std::move(file));
    }
    return result;
}

LoadResult Document::readImage(const std::filesystem::path& path, LoadResult result)
{
    const WorkMode mode = recogniseWorkMode(image_.bytes());
    if (mode == WorkMode::None) {
        result.outcome = LoadOutcome::UnknownVersion;
        result.message = "Unknown version";
        close();
        return result;
    }
    const std::uint64_t needed = requiredImageSize(mode);
    if (image_.size() < needed) {
        result.outcome = LoadOutcome::TooShort;
        result.message = "The image is too short for " + std::string(workModeName(mode)) + ": it holds " +
                         std::to_string(image_.size()) + " bytes, the game's data needs " + std::to_string(needed) +
                         ".";
        close();
        return result;
    }

    mode_ = mode;
    filePath_ = path;
    result.status.workMode = std::string(workModeText(mode));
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
        for (int row = 1; row < grid.rowCount(); ++row)
            for (int column = 1; column < grid.columnCount(); ++column)
                if (grid.isChanged(column, row))
                    return true;
    }
    return false;
}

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
    image_ = ByteStream();
    mode_ = WorkMode::None;
    filePath_.clear();
    onDisk_.reset();
    tables_.clearRecords();
    textures_ = textures::TextureBrowser();
    holdsShown_ = false;
    heldDictionaries_.clear();
}

void Document::selectDictionary(textures::Dictionary dictionary)
{
    if (dictionary == textures_.dictionary && holdsShown_)
        return;
    textures::TextureBrowser next;
    const auto held = heldDictionaries_.find(dictionary);
    if (held == heldDictionaries_.end())
        textures::showDictionary(next, image_, mode_, dictionary);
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
    if (textures_.dictionary == dictionary)
        return textures_;
    if (const auto held = heldDictionaries_.find(dictionary); held != heldDictionaries_.end())
        return held->second;
    return std::nullopt;
}

textures::TextureBrowser* Document::heldBrowser(textures::Dictionary dictionary)
{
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
    if (import.changesBytes())
        putTextureBytes(import.dictionary, import.offset, import.after);
    return import.outcome;
}

TextureImport Document::prepareTextureImport(const textures::TextureEntry& entry, textures::MipPage mipPage,
                                             bool swizzled, textures::TextureFileKind kind,
                                             std::span<const std::uint8_t> file,
                                             const textures::PictureImportOptions& options) const
{
    // Imported into a copy of the whole stream, so that it checks and tells
    // exactly what an import in place would.
    const std::span<const std::uint8_t> stream = textureStream().bytes();
    std::vector<std::uint8_t> imported(stream.begin(), stream.end());
    TextureImport import;
    import.dictionary = textures_.dictionary;
    import.outcome = textures::importTextureFile(imported, kind, file, mode_, entry, mipPage, swizzled, options);
    // An import writes only the texture's levels and its palette.
    const textures::TextureBytes range = textures::textureBytes(entry, mode_, stream.size());
    const auto begin = static_cast<std::ptrdiff_t>(range.offset);
    const auto end = static_cast<std::ptrdiff_t>(range.offset + range.size);
    import.offset = range.offset;
    import.before.assign(stream.begin() + begin, stream.begin() + end);
    import.after.assign(imported.begin() + begin, imported.begin() + end);
    return import;
}

std::vector<std::uint8_t> Document::exportTexture(const textures::TextureEntry& entry, textures::MipPage mipPage,
                                                  bool swizzled, textures::TextureFileKind kind) const
{
    return textures::exportTextureFile(kind, textureStream().bytes(), mode_, entry, mipPage, swizzled);
}

void Document::putTextureBytes(textures::Dictionary dictionary, std::uint64_t offset,
                               std::span<const std::uint8_t> bytes)
{
    if (!textures::isPacked(dictionary)) {
        image_.seek(offset);
        image_.write(bytes);
        return;
    }
    textures::TextureBrowser* browser = heldBrowser(dictionary);
    if (browser == nullptr)
        throw textures::TextureError("The " + std::string(textures::dictionaryName(dictionary)) +
                                     " dictionary is neither shown nor held.");
    if (offset > browser->inflatedDictionary.size() || bytes.size() > browser->inflatedDictionary.size() - offset)
        throw textures::TextureError("The bytes lie outside the " + std::string(textures::dictionaryName(dictionary)) +
                                     " dictionary.");
    browser->inflatedDictionary.seek(offset);
    browser->inflatedDictionary.write(bytes);
    if (browser == &textures_)
        holdsShown_ = true;
    // Packing an unchanged stream again could give other bytes than the game's own.
    textures::TextureBrowser stored;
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

std::string saveEventText(const SaveEvent& event)
{
    struct Text {
        std::string operator()(const SaveMessage& message) const { return message.text; }
        std::string operator()(const TableFailure&) const { return std::string(tables::kWrongDataMessage); }
        std::string operator()(const SaveFileError& error) const { return error.text; }
    };
    return std::visit(Text{}, event);
}

std::vector<std::string> SaveResult::texts() const
{
    std::vector<std::string> all;
    for (const SaveEvent& event : events)
        all.push_back(saveEventText(event));
    return all;
}

std::vector<TableFailure> SaveResult::tableFailures() const
{
    std::vector<TableFailure> failures;
    for (const SaveEvent& event : events)
        if (const auto* failure = std::get_if<TableFailure>(&event))
            failures.push_back(*failure);
    return failures;
}

std::filesystem::path backupPath(const std::filesystem::path& file)
{
    std::filesystem::path backup = file;
    backup += ".bak";
    return backup;
}

SaveResult Document::save(OversizedDictionary oversized, const WriteOptions& options)
{
    return saveTo(filePath_, oversized, options);
}

SaveResult Document::saveCopyAs(const std::filesystem::path& target, OversizedDictionary oversized)
{
    return saveTo(target, oversized, WriteOptions{.keepBackup = false});
}

DiskChange Document::diskChange()
{
    if (!isOpen() || !onDisk_)
        return DiskChange::Unchanged;
    return compareWithDisk(filePath_, *onDisk_);
}

namespace {

std::uint64_t linkCount(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto count = std::filesystem::hard_link_count(path, ec);
    return ec ? 1 : count;
}

std::string fileNameOf(const std::filesystem::path& path)
{
    return utf8Path(path.filename());
}

// A file with other names is written in place; without a backup only once agreed.
bool inPlaceWithoutBackupUnagreed(const WriteOptions& options, bool inPlace)
{
    return inPlace && !options.keepBackup && !options.writeLinkedFileInPlace;
}

} // namespace

std::string writeRiskText(WriteRisk risk, const std::filesystem::path& file)
{
    const std::string name = fileNameOf(file);
    switch (risk) {
    case WriteRisk::ChangedOnDisk: return name + " was changed by another program since it was opened.";
    case WriteRisk::Gone: return name + " is no longer there: it was deleted or moved away since it was opened.";
    case WriteRisk::InPlaceWithoutBackup:
        return name + " has other names (hard links), so it is written in place for every name to see the save. "
                      "Backups are turned off, so no copy of the file is kept first, and an interrupted save could "
                      "leave it damaged.";
    }
    return {};
}

std::string writeRefusalText(WriteRisk risk, const std::filesystem::path& file, std::string_view instead)
{
    const std::string refused = writeRiskText(risk, file) + " Nothing was written";
    return instead.empty() ? refused + "." : refused + "; " + std::string(instead) + ".";
}

std::vector<WriteRisk> Document::writeRisks(const WriteOptions& options)
{
    std::vector<WriteRisk> risks;
    if (!isOpen())
        return risks;
    switch (diskChange()) {
    case DiskChange::Unchanged: break;
    case DiskChange::Changed: risks.push_back(WriteRisk::ChangedOnDisk); break;
    case DiskChange::Gone:
        // Written anew, a gone file has no other names.
        if (!options.writeGoneFile)
            risks.push_back(WriteRisk::Gone);
        return risks;
    }
    if (inPlaceWithoutBackupUnagreed(options, linkCount(filePath_) > 1))
        risks.push_back(WriteRisk::InPlaceWithoutBackup);
    return risks;
}

bool Document::storePackedDictionaries(SaveResult& result, OversizedDictionary oversized)
{
    // The shown one is packed whether it was edited or not, a held one only when edited.
    std::vector<std::pair<textures::TextureBrowser*, textures::PackedSave>> packs;
    for (textures::Dictionary dictionary : textures::kDictionaries) {
        textures::TextureBrowser* browser = textures::isPacked(dictionary) ? heldBrowser(dictionary) : nullptr;
        if (browser == nullptr || (browser != &textures_ && !browser->packedEdited))
            continue;
        textures::PackedSave packed = textures::packShownDictionary(*browser, mode_);
        if (packed.applies)
            packs.emplace_back(browser, std::move(packed));
    }
    bool allFit = true;
    for (const auto& [browser, packed] : packs) {
        if (!packed.fits()) {
            result.events.emplace_back(SaveMessage{packed.tooLargeMessage()});
            allFit = false;
        }
    }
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

SaveResult Document::saveTo(const std::filesystem::path& target, OversizedDictionary oversized,
                            const WriteOptions& options)
{
    SaveResult result = putEditsIntoImage(oversized);
    if (result.tablesWritten)
        writeImageTo(target, result, options);
    return result;
}

SaveResult Document::putEditsIntoImage(OversizedDictionary oversized)
{
    SaveResult result;
    if (!isOpen()) {
        result.events.emplace_back(SaveMessage{"No file is open."});
        return result;
    }
    if (!storePackedDictionaries(result, oversized))
        return result;
    result.tablesWritten = writeTables(result);
    clearZeroRuns(image_, mode_);
    image_.seek(0);
    return result;
}

void Document::writeImageTo(const std::filesystem::path& target, SaveResult& result, const WriteOptions& options)
{
    if (!isOpen() || !result.tablesWritten)
        return;
    try {
        if (target == filePath_)
            writeOverOpenFile(result, options);
        else
            writeCopy(target, result);
        result.fileWritten = true;
    } catch (const std::exception& error) {
        result.events.emplace_back(SaveFileError{error.what()});
    }
    image_.seek(0);
}

void Document::deflateOver(ByteStream& file)
{
    file.seek(0);
    image_.seek(0);
    deflateImage(image_, file);
}

void Document::writeOverOpenFile(SaveResult& result, const WriteOptions& options)
{
    const std::string name = fileNameOf(filePath_);
    std::error_code ec;
    if (!std::filesystem::exists(filePath_, ec) && !ec) {
        if (!options.writeGoneFile)
            throw FileError(writeRefusalText(WriteRisk::Gone, filePath_));
        ByteStream file;
        file.reserve(deflateBound(image_.size()));
        deflateOver(file);
        const ReplacedFile written = replaceFileAtomically(filePath_, file.bytes());
        onDisk_ = identityOf(written.stamp, file.bytes());
        return;
    }

    requireWritableFile(filePath_);
    // The new stream goes over the file's own bytes, which stay beyond its end;
    // the room it may need is taken at once, the same every save.
    ByteStream file = readWholeFileStream(filePath_, deflateBound(image_.size()));
    const bool inPlace = linkCount(filePath_) > 1;
    if (inPlaceWithoutBackupUnagreed(options, inPlace))
        throw FileError(writeRefusalText(WriteRisk::InPlaceWithoutBackup, filePath_));
    const std::filesystem::path backup = backupPath(filePath_);
    if (options.keepBackup && !nameTaken(backup)) {
        try {
            writeNewFileAtomically(backup, file.bytes(), filePath_);
        } catch (const FileError& error) {
            throw FileError("The backup " + fileNameOf(backup) + " could not be written, so " + name +
                            " was left as it was. " + error.what());
        }
    }
    deflateOver(file);
    if (inPlace) {
        onDisk_ = identityOf(overwriteFileInPlace(filePath_, file.bytes()), file.bytes());
        return;
    }
    const ReplacedFile written = replaceFileAtomically(filePath_, file.bytes());
    onDisk_ = identityOf(written.stamp, file.bytes());
    if (!written.ownerNote.empty())
        result.events.emplace_back(SaveMessage{written.ownerNote});
}

void Document::writeCopy(const std::filesystem::path& target, SaveResult& result)
{
    // A copy of the open file, or of just the new stream when the file is gone.
    std::error_code ec;
    ByteStream file;
    if (std::filesystem::exists(filePath_, ec) || ec)
        file = readWholeFileStream(filePath_, deflateBound(image_.size()));
    deflateOver(file);
    const ReplacedFile written = replaceFileAtomically(target, file.bytes());
    if (!written.ownerNote.empty())
        result.events.emplace_back(SaveMessage{written.ownerNote});
}

bool Document::writeTables(SaveResult& result)
{
    tables::WriteCheck check;
    tables::WriterContext context{image_, mode_, check};
    tables::writeGameTables(tables_, context, saveSwitches_);
    for (const tables::WriterFailure& failure : check.failures) {
        const tables::Grid& failedGrid = tables_.grid(failure.kind, failure.game);
        const auto [column, row] = failure.cell;
        result.events.emplace_back(TableFailure{failure.kind, failure.game, failure.cell, failure.cellIsBad,
                                                failedGrid.text(0, row), failedGrid.text(column, 0),
                                                failedGrid.text(column, row)});
    }
    return check.allWritten;
}

} // namespace quill::document
