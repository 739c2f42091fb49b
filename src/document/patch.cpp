// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/patch.h"

#include "tables/editable_cells.h"
#include "tables/layouts.h"
#include "tables/table_io.h"
#include "tables/table_set.h"
#include "textures/texture_browser.h"
#include "textures/texture_error.h"
#include "textures/texture_level.h"
#include "textures/tm2.h"

#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>

namespace quill::document {
namespace {

using textures::Dictionary;
using textures::MipPage;
using textures::TextureBrowser;
using textures::TextureEntry;

// Copies the dictionary's name into a string for use as a message argument.
std::string dictionaryText(Dictionary dictionary)
{
    return std::string(textures::dictionaryName(dictionary));
}

// ---- Tables ----

// The first column a patch carries: the record's name in column 0 where the
// records store one (tables::CellSetter::Patch says why).
int firstDataColumn(tables::TableKind kind, tables::Game game)
{
    // Asks the layout for the first column that a patch may set; the columns before it are neither
    // compared nor set.
    return tables::firstSettableColumn(tables::tableLayout(kind, game), tables::CellSetter::Patch);
}

text::UserText cellText(const CellChange& cell, const tables::Grid& grid)
{
    // Row names come from column 0 of the grid and column headings from row 0. This gives, for
    // example, a table's row 3 "Name", column 5 "Speed".
    return text::UserText(USER_TEXT("document", "%1 row %2 \"%3\", column %4 \"%5\""), tables::tableKindText(cell.kind),
                          cell.row, grid.text(0, cell.row), cell.column, grid.text(cell.column, 0));
}

// The original's tables as they read after a save without edits, written
// into `image` (the original's or a copy of it). The writers store some
// fields as fixed values and cut long names, so every file the editor saved
// differs there from the game's own; such a cell is no edit.
tables::TableSet savedTables(Document& original, dtz::ByteStream& image, tables::TableSet& written)
{
    // Writes `written` into `image` with the writers and the document's save switches, then reads
    // the tables back from those bytes. The read uses default settings.
    tables::WriteCheck check;
    tables::WriterContext context{image, original.workMode(), check};
    tables::writeGameTables(written, context, original.saveSwitches());
    // Only the cells are compared, so the row captions may take their defaults.
    tables::TableSet saved;
    tables::readGameTables(saved, {image.bytes(), original.workMode(), settings::SettingsFile()});
    // Puts the stream back at its start after the round trip, for whoever reads it next.
    image.seek(0);
    return saved;
}

void diffGrid(const Document& original, const Document& edited, const tables::TableSet& saved, tables::TableKind kind,
              std::vector<CellChange>& cells)
{
    const tables::Game game = tables::gameOf(original.workMode());
    const tables::Grid& before = original.grid(kind);
    const tables::Grid& after = edited.grid(kind);
    const tables::Grid& afterSave = saved.grid(kind, game);
    // Only the rows and columns that both grids have are compared. Row 0 holds the headings, so it
    // is skipped.
    const int rows = std::min(before.rowCount(), after.rowCount());
    const int columns = std::min(before.columnCount(), after.columnCount());
    for (int row = 1; row < rows; ++row)
        for (int column = firstDataColumn(kind, game); column < columns; ++column) {
            const std::string& text = after.text(column, row);
            // A cell counts as a change only when the edited text differs both from the original
            // and from what a save of the original gives. For example, an original "Long name
            // here" saved as "Long name", with the edited cell "Long name", is no change.
            if (text != before.text(column, row) && text != afterSave.text(column, row))
                cells.push_back({kind, game, row, column, before.text(0, row), before.text(column, 0),
                                 before.text(column, row), text});
        }
}

// A fault that no --force goes over: the cell is not in the document's grid.
std::optional<text::UserText> cellFault(const Document& document, const CellChange& cell)
{
    const tables::Game game = tables::gameOf(document.workMode());
    const std::string table =
        std::string(tables::gameText(cell.game)) + " " + std::string(tables::tableKindText(cell.kind));
    // A game mismatch is reported first. The grid and layout lookups below use the document's
    // game.
    if (cell.game != game)
        return text::UserText(USER_TEXT("document", "The patch changes the %1 table, which %2 files do not have."),
                              table, dtz::workModeName(document.workMode()));
    const tables::Grid& grid = document.grid(cell.kind);
    const tables::TableLayout& layout = tables::tableLayout(cell.kind, game);
    // When the cell may be set, there is no fault. Otherwise the message names the row when it is
    // outside 1 to rowCount-1, and the column when it is not.
    if (tables::maySetCell(layout, grid, {cell.column, cell.row}, tables::CellSetter::Patch))
        return std::nullopt;
    if (cell.row < 1 || cell.row >= grid.rowCount())
        return text::UserText(
            USER_TEXT("document", "The patch changes row %1 of the %2 table, which has rows 1 to %3."), cell.row,
            table, grid.rowCount() - 1);
    return text::UserText(
        USER_TEXT("document", "The patch changes column %1 of the %2 table, which has columns %3 to %4."),
        cell.column, table, firstDataColumn(cell.kind, game), grid.columnCount() - 1);
}

bool writerTakes(const Document& document, const CellChange& cell)
{
    // Whether the table writer can store newText in that cell, judged by the layout of the cell's
    // own game.
    return tables::writerTakes(tables::tableLayout(cell.kind, cell.game), document.grid(cell.kind),
                               {cell.column, cell.row}, cell.newText);
}

// ---- Textures ----

// A dictionary as choosing it in the browser reads it (the core step behind
// Document::selectDictionary), into a browser of its own; one the document
// holds is taken as it holds it, since a packed one may hold unsaved imports.
TextureBrowser readDictionary(Document& document, Dictionary dictionary)
{
    // The held browser is moved out of the optional that heldDictionary returned.
    if (std::optional<TextureBrowser> held = document.heldDictionary(dictionary))
        return std::move(*held);
    TextureBrowser browser;
    textures::showDictionary(browser, document.image(), document.workMode(), dictionary);
    return browser;
}

std::span<const std::uint8_t> streamOf(const TextureBrowser& browser, const Document& document)
{
    // Level offsets are relative to this stream: the inflated bytes for a packed dictionary, or
    // the document's whole image otherwise.
    return textures::isPacked(browser.dictionary) ? browser.inflatedDictionary.bytes() : document.image().bytes();
}

struct StoredLevel {
    std::span<const std::uint8_t> texels;
    std::span<const std::uint8_t> palette;
};

// Throws TextureError when the level is not in the stream.
StoredLevel storedLevel(std::span<const std::uint8_t> stream, const TextureEntry& entry, dtz::WorkMode mode,
                        MipPage page)
{
    // checkedLevel checks the level against the stream's size before any subspan is taken. It
    // throws TextureError otherwise.
    const textures::LevelPlace place = textures::checkedLevel(entry, mode, page, stream.size());
    return {stream.subspan(static_cast<std::size_t>(place.offset), static_cast<std::size_t>(place.size)),
            stream.subspan(static_cast<std::size_t>(place.paletteOffset), place.paletteSize)};
}

bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    // The four-iterator form compares lengths too, so spans of different sizes are unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool sameTexture(const TextureEntry& a, const TextureEntry& b)
{
    // Only the name and shape are compared, not the pixels. A texture whose picture changed but
    // whose shape did not still matches.
    return a.name == b.name && a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
           a.mipMaps == b.mipMaps && a.swizzled == b.swizzled;
}

text::UserText levelText(Dictionary dictionary, const std::string& texture, MipPage page)
{
    return text::UserText(USER_TEXT("document", "page %1 of the texture \"%2\" in the %3 dictionary"), page.page(),
                          texture, dictionaryText(dictionary));
}

// The edited level as the TM2 file the editor exports of it. Swizzling
// round-trips on its grids and leaves levels off them as they are, so the
// import writes exactly the edited texels and palette back.
LevelChange carriedLevel(Dictionary dictionary, std::uint32_t index, MipPage page, dtz::WorkMode mode,
                         std::span<const std::uint8_t> beforeStream, const TextureEntry& before,
                         std::span<const std::uint8_t> afterStream, const TextureEntry& after, LevelDetail detail)
{
    // oldCrc32 is taken from the before stream, so applying can check that the target still holds
    // the picture the patch was made from. The TM2 file is filled only at Tm2File detail and is
    // empty otherwise.
    LevelChange level{dictionary, after.name, index, page, levelCrc32(beforeStream, before, mode, page), {}};
    if (detail == LevelDetail::Tm2File)
        level.tm2 = textures::exportTm2(afterStream, mode, after, page, after.swizzled);
    return level;
}

// The pages of one texture whose texels differ; page 0 also when only the
// palette differs, since every page's TM2 file carries the palette.
void diffTexture(Dictionary dictionary, std::uint32_t index, dtz::WorkMode mode,
                 std::span<const std::uint8_t> beforeStream, const TextureEntry& before,
                 std::span<const std::uint8_t> afterStream, const TextureEntry& after, LevelDetail detail,
                 std::vector<LevelChange>& levels)
{
    const auto carried = [&](MipPage page) {
        return carriedLevel(dictionary, index, page, mode, beforeStream, before, afterStream, after, detail);
    };
    const std::size_t first = levels.size();
    // The page count comes from the after entry. sameTexture has already required equal mip maps
    // in both entries.
    for (std::uint32_t number = 0; number < textures::pageCount(after); ++number) {
        const MipPage page = MipPage::fromPage(number);
        const StoredLevel a = storedLevel(beforeStream, before, mode, page);
        const StoredLevel b = storedLevel(afterStream, after, mode, page);
        if (!sameBytes(a.texels, b.texels))
            levels.push_back(carried(page));
    }
    const MipPage fullSize = textures::kFullSizeLevel;
    const bool paletteDiffers = !sameBytes(storedLevel(beforeStream, before, mode, fullSize).palette,
                                           storedLevel(afterStream, after, mode, fullSize).palette);
    // The palette is checked at the full-size level. It adds a level only when no page was added,
    // because each added page's TM2 already carries the palette. Texels of page 2 plus the palette
    // changed gives page 2 alone; the palette alone gives the full-size level.
    if (paletteDiffers && levels.size() == first)
        levels.push_back(carried(fullSize));
}

// A texture neither file lets the editor decode (a depth other than 4 or 8,
// levels outside the stream) is no part of a patch.
bool decodable(std::span<const std::uint8_t> stream, const TextureEntry& entry, dtz::WorkMode mode)
{
    // A check that throws TextureError means the texture is not decodable. The error itself is
    // dropped.
    try {
        textures::checkedLevel(entry, mode, textures::kFullSizeLevel, stream.size());
        return true;
    } catch (const textures::TextureError&) {
        return false;
    }
}

TextureBrowser readForDiff(Document& document, Dictionary dictionary)
{
    try {
        return readDictionary(document, dictionary);
    } catch (const textures::TextureError& error) {
        // A texture error while reading either file's dictionary becomes a PatchError carrying its
        // text.
        throw PatchError(text::errorText(error));
    }
}

void diffDictionary(Document& original, Document& edited, Dictionary dictionary, LevelDetail detail,
                    std::vector<LevelChange>& levels)
{
    const TextureBrowser before = readForDiff(original, dictionary);
    const TextureBrowser after = readForDiff(edited, dictionary);
    // A dictionary refused in both files is skipped silently. When only one is refused, no diff is
    // possible.
    if (before.refused && after.refused)
        return;
    if (before.refused || after.refused)
        throw PatchError(text::UserText(USER_TEXT("document", "The %1 dictionary opens in only one of the two files."),
                                        dictionaryText(dictionary)));
    const auto& a = before.index.entries;
    const auto& b = after.index.entries;
    // Both lists must hold the same textures in the same order and shape. The position i below
    // then names the same texture in both files.
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end(), sameTexture))
        throw PatchError(text::UserText(USER_TEXT("document", "The %1 dictionary lists other textures in the two "
                                                              "files; a patch carries changed pictures, not changed "
                                                              "lists."),
                                        dictionaryText(dictionary)));

    const dtz::WorkMode mode = original.workMode();
    const auto beforeStream = streamOf(before, original);
    const auto afterStream = streamOf(after, edited);
    // A texture undecodable in both files is skipped, and one decodable in only one file is an
    // error. The position i becomes the level's index.
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool readable = decodable(beforeStream, a[i], mode);
        if (readable != decodable(afterStream, b[i], mode))
            throw PatchError(text::UserText(
                USER_TEXT("document",
                          "The texture \"%1\" of the %2 dictionary can be decoded in only one of the two files."),
                a[i].name, dictionaryText(dictionary)));
        if (readable)
            diffTexture(dictionary, static_cast<std::uint32_t>(i), mode, beforeStream, a[i], afterStream, b[i], detail,
                        levels);
    }
}

// ---- Applying ----

// The patch's levels of one dictionary, checked against the document and then
// imported into a working copy of their stream.
struct DictionaryPlan {
    Dictionary dictionary;
    TextureBrowser browser;
    // These point into the patch's own levels, so the patch must outlive the plan.
    std::vector<const LevelChange*> levels; // each names an entry of the browser's index
};

struct Problems {
    // Any fault refuses the patch. Stale entries refuse it only without force.
    std::vector<text::UserText> faults; // never applied
    std::vector<text::UserText> stale;  // applied only with force
};

bool namesTexture(const TextureBrowser& browser, const LevelChange& level)
{
    const auto& entries = browser.index.entries;
    // Requires both an index within the list and the same name there. A texture that moved or was
    // renamed is then a fault, not a wrong import.
    return level.index < entries.size() && entries[level.index].name == level.texture;
}

void checkLevel(const Document& document, DictionaryPlan& plan, const LevelChange& level, Problems& problems)
{
    // A level with a fault is not added to the plan, but checking continues so every fault is
    // reported.
    if (!namesTexture(plan.browser, level)) {
        problems.faults.emplace_back(USER_TEXT("document", "The %1 dictionary has no texture \"%2\" at position %3."),
                                     dictionaryText(level.dictionary), level.texture, level.index);
        return;
    }
    const TextureEntry& entry = plan.browser.index.entries[level.index];
    const auto stream = streamOf(plan.browser, document);
    try {
        textures::checkedLevel(entry, document.workMode(), level.page, stream.size());
    } catch (const textures::TextureError& error) {
        problems.faults.push_back(text::errorText(error));
        return;
    }
    // A level whose CRC differs is stale, yet it is still planned, so that force applies it.
    if (levelCrc32(stream, entry, document.workMode(), level.page) != level.oldCrc32)
        problems.stale.emplace_back(USER_TEXT("document", "The %1 is not the picture the patch was made from."),
                                    levelText(level.dictionary, level.texture, level.page));
    plan.levels.push_back(&level);
}

std::vector<DictionaryPlan> planLevels(Document& document, const Patch& patch, Problems& problems)
{
    std::vector<DictionaryPlan> plans;
    for (Dictionary dictionary : textures::kDictionaries) {
        const auto inDictionary = [&](const LevelChange& level) { return level.dictionary == dictionary; };
        // Dictionaries the patch does not touch are never read.
        if (std::none_of(patch.levels.begin(), patch.levels.end(), inDictionary))
            continue;
        DictionaryPlan plan{dictionary, {}, {}};
        try {
            plan.browser = readDictionary(document, dictionary);
        } catch (const textures::TextureError& error) {
            problems.faults.push_back(text::errorText(error));
            continue;
        }
        if (plan.browser.refused) {
            problems.faults.emplace_back(
                USER_TEXT("document",
                          "The patch changes textures of the %1 dictionary, which this file does not let open (%2)."),
                dictionaryText(dictionary), textures::refusedRow());
            continue;
        }
        for (const LevelChange& level : patch.levels)
            if (level.dictionary == dictionary)
                checkLevel(document, plan, level, problems);
        plans.push_back(std::move(plan));
    }
    return plans;
}

// What the checked patch will write: the image with the new "hud", "generic"
// and "particle" levels, and each changed packed dictionary deflated again.
struct PreparedTextures {
    // Stays empty unless a dictionary that is not packed has levels. In that case one copy of the
    // document's image takes all such imports.
    std::optional<dtz::ByteStream> image;
    std::vector<textures::PackedSave> packed;
    // The inflated streams of the packed dictionaries, with the patch's levels.
    std::map<Dictionary, dtz::ByteStream> inflated;
};

void importLevels(const Document& document, DictionaryPlan& plan, dtz::ByteStream& stream, Problems& problems)
{
    for (const LevelChange* change : plan.levels) {
        const LevelChange& level = *change;
        const TextureEntry& entry = plan.browser.index.entries[level.index];
        try {
            // Imports into the given working stream only. A failed import is recorded, and the
            // remaining levels are still tried.
            textures::importTm2(stream.bytes(), level.tm2, document.workMode(), entry, level.page, entry.swizzled);
        } catch (const textures::TextureError& error) {
            problems.faults.emplace_back(USER_TEXT("document", "The TM2 file for the %1 does not fit: %2"),
                                         levelText(level.dictionary, level.texture, level.page),
                                         text::errorText(error));
        }
    }
}

PreparedTextures prepareTextures(const Document& document, std::vector<DictionaryPlan>& plans, Problems& problems)
{
    PreparedTextures prepared;
    for (DictionaryPlan& plan : plans) {
        // For dictionaries that are not packed, the levels go into the shared image copy. The
        // document's own image is not changed here.
        if (!textures::isPacked(plan.dictionary)) {
            if (!prepared.image)
                prepared.image.emplace(document.image().bytes());
            importLevels(document, plan, *prepared.image, problems);
            continue;
        }
        importLevels(document, plan, plan.browser.inflatedDictionary, problems);
        // A packed dictionary is imported into the browser's inflated copy and then deflated
        // again. A result that does not fit becomes a fault, and its inflated stream is not kept.
        textures::PackedSave packed = textures::packShownDictionary(plan.browser, document.workMode());
        if (packed.fits()) {
            prepared.packed.push_back(std::move(packed));
            prepared.inflated.emplace(plan.dictionary, std::move(plan.browser.inflatedDictionary));
        } else {
            problems.faults.push_back(packed.tooLargeText());
        }
    }
    return prepared;
}

void commitTextures(Document& document, PreparedTextures& prepared)
{
    for (const textures::PackedSave& packed : prepared.packed)
        textures::storePackedDictionary(packed, prepared.image ? *prepared.image : document.image());
    document.adoptTextureEdits(std::move(prepared.image), std::move(prepared.inflated));
    document.image().seek(0);
}

text::UserText summaryOf(const Patch& patch)
{
    // Only a count of exactly 1 takes the singular, so 0 reads "0 cells". An example result: "2
    // cells set, 1 texture level imported (hud 1)."
    const text::UserText cells = patch.cells.size() == 1
                                     ? text::UserText(USER_TEXT("document", "%1 cell"), patch.cells.size())
                                     : text::UserText(USER_TEXT("document", "%1 cells"), patch.cells.size());
    const text::UserText levels =
        patch.levels.size() == 1 ? text::UserText(USER_TEXT("document", "%1 texture level"), patch.levels.size())
                                 : text::UserText(USER_TEXT("document", "%1 texture levels"), patch.levels.size());
    // The dictionaries and their counts are names and numbers: "hud 1, fonts 1".
    std::string perDictionary;
    for (Dictionary dictionary : textures::kDictionaries) {
        const auto count = std::count_if(patch.levels.begin(), patch.levels.end(),
                                         [&](const LevelChange& level) { return level.dictionary == dictionary; });
        if (count > 0)
            perDictionary +=
                (perDictionary.empty() ? "" : ", ") + dictionaryText(dictionary) + " " + std::to_string(count);
    }
    if (perDictionary.empty())
        return text::UserText(USER_TEXT("document", "%1 set, %2 imported."), cells, levels);
    return text::UserText(USER_TEXT("document", "%1 set, %2 imported (%3)."), cells, levels, perDictionary);
}

ApplyResult refused(std::vector<text::UserText> messages)
{
    ApplyResult result;
    // The summary and the message list hold the same reasons.
    result.summary = patchRefusalText(messages);
    result.messages = std::move(messages);
    return result;
}

} // namespace

text::UserText patchRefusalText(const std::vector<text::UserText>& reasons)
{
    // Each reason is appended on a line of its own after the heading.
    text::UserText text(USER_TEXT("document", "The patch was not applied; nothing changed:"));
    for (const text::UserText& reason : reasons)
        text = text::UserText(USER_TEXT("document", "%1\n%2"), text, reason);
    return text;
}

std::uint32_t levelCrc32(std::span<const std::uint8_t> stream, const textures::TextureEntry& entry, dtz::WorkMode mode,
                         MipPage page)
{
    const StoredLevel level = storedLevel(stream, entry, mode, page);
    // Starts from zlib's initial CRC, then covers the texels and then the palette. A change to
    // either one gives another CRC.
    uLong crc = crc32_z(0, Z_NULL, 0);
    crc = crc32_z(crc, level.texels.data(), level.texels.size());
    crc = crc32_z(crc, level.palette.data(), level.palette.size());
    return static_cast<std::uint32_t>(crc);
}

namespace {

Patch comparable(const Document& original, const Document& edited)
{
    // Both files must be open and of one work mode. The patch records that mode, and applyPatch
    // checks it against the target.
    if (!original.isOpen() || !edited.isOpen())
        throw PatchError(USER_TEXT("document", "Both files must be open to compare them."));
    if (original.workMode() != edited.workMode())
        throw PatchError(text::UserText(
            USER_TEXT("document", "The files are of different work modes, %1 and %2; a patch joins two files of one mode."),
            dtz::workModeName(original.workMode()), dtz::workModeName(edited.workMode())));
    Patch patch;
    patch.mode = original.workMode();
    return patch;
}

void diffCells(const Document& original, const Document& edited, const tables::TableSet& saved, Patch& patch)
{
    for (tables::TableKind kind : tables::kTableKinds)
        diffGrid(original, edited, saved, kind, patch.cells);
}

void diffLevels(Document& original, Document& edited, LevelDetail detail, Patch& patch)
{
    try {
        for (Dictionary dictionary : textures::kDictionaries)
            diffDictionary(original, edited, dictionary, detail, patch.levels);
    } catch (const textures::TextureError& error) {
        throw PatchError(text::errorText(error));
    }
}

} // namespace

Patch diff(Document& original, Document& edited)
{
    // Uses the full detail, so each changed level carries its TM2 file.
    return differences(original, edited, LevelDetail::Tm2File);
}

Patch differences(Document& original, Document& edited, LevelDetail detail)
{
    Patch patch = comparable(original, edited);
    {
        // The tables are written into copies of the original's image and tables, so the original
        // is left unchanged. The braces end both copies before the textures are compared.
        dtz::ByteStream image(original.image().bytes());
        tables::TableSet written = original.tables();
        diffCells(original, edited, savedTables(original, image, written), patch);
    }
    diffLevels(original, edited, detail, patch);
    return patch;
}

Patch diffAgainstScratch(Document& original, Document& edited)
{
    Patch patch = comparable(original, edited);
    // The pictures first: the tables a save gives are then written into the original's own image.
    diffLevels(original, edited, LevelDetail::Tm2File, patch);
    // No copies are made here. The writers receive the original's own image and tables, which is
    // why the pictures were compared before this step.
    const tables::TableSet saved = savedTables(original, original.image(), original.tables());
    diffCells(original, edited, saved, patch);
    return patch;
}

ApplyResult applyPatch(Document& document, const Patch& patch, bool force)
{
    // Refusals are returned as results rather than thrown.
    if (!document.isOpen())
        return refused({USER_TEXT("document", "No file is open.")});
    if (document.workMode() != patch.mode)
        return refused({text::UserText(USER_TEXT("document", "The patch is for %1 files; this file is %2."),
                                       dtz::workModeName(patch.mode), dtz::workModeName(document.workMode()))});

    Problems problems;
    for (const CellChange& cell : patch.cells) {
        // A cell outside the grid skips the further checks. An unwritable value is a fault, but
        // the cell is still compared with oldText.
        if (const auto fault = cellFault(document, cell)) {
            problems.faults.push_back(*fault);
            continue;
        }
        if (!writerTakes(document, cell))
            problems.faults.emplace_back(
                USER_TEXT("document", "The patch sets the cell %1 to \"%2\", which is no value of that column."),
                cellText(cell, document.grid(cell.kind)), cell.newText);
        const std::string& current = document.grid(cell.kind).text(cell.column, cell.row);
        if (current != cell.oldText)
            problems.stale.emplace_back(USER_TEXT("document", "The cell %1 holds \"%2\"; the patch expects \"%3\"."),
                                        cellText(cell, document.grid(cell.kind)), current, cell.oldText);
    }
    std::vector<DictionaryPlan> plans = planLevels(document, patch, problems);
    // Any fault refuses the patch, as do stale entries without force. The stale texts are then
    // listed after the faults in the refusal.
    if (!problems.faults.empty() || (!problems.stale.empty() && !force)) {
        problems.faults.insert(problems.faults.end(), problems.stale.begin(), problems.stale.end());
        return refused(std::move(problems.faults));
    }
    // Preparing can still add faults, for example a packed dictionary that no longer fits. Until
    // this point nothing in the document has changed, so a refusal here leaves it untouched.
    PreparedTextures prepared = prepareTextures(document, plans, problems);
    if (!problems.faults.empty())
        return refused(std::move(problems.faults));

    // Cells are set only once every check and every texture import has passed.
    for (const CellChange& cell : patch.cells)
        document.grid(cell.kind).setText(cell.column, cell.row, cell.newText);
    commitTextures(document, prepared);

    ApplyResult result;
    result.applied = true;
    // With force, the stale warnings that were overridden are returned as messages.
    result.messages = std::move(problems.stale);
    result.cellsSet = patch.cells.size();
    // The counts are the patch's sizes, not counts of values that actually differed.
    result.levelsImported = patch.levels.size();
    result.summary = summaryOf(patch);
    return result;
}

} // namespace quill::document
