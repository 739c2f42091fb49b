// SPDX-License-Identifier: GPL-3.0-or-later
// A patch as JSON text, and the reader that checks every member of one.
#include "document/base64.h"
#include "document/patch.h"
#include "document/utc_time.h"

#include "dtz/file_io.h"
#include "dtz/file_name.h"
#include "textures/texture_index.h"
#include "textures/texture_level.h"
#include "textures/tm2.h"
#include "tables/editable_cells.h"
#include "tables/json_fault.h"
#include "tables/layouts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <tuple>

namespace quill::document {
namespace {

using Json = nlohmann::ordered_json;

// The writer puts this name in "format", and readFormat refuses any file whose "format" differs
// before it looks at any other member.
constexpr std::string_view kFormatName = "Quillmore patch";
// Written by patchToJson and required exactly by readFormat, so raising it makes files of the
// earlier version unreadable; they get their own message rather than the "not valid" one.
constexpr std::int64_t kFormatVersion = 1;

// A PS2 raster counts up to 15 mip levels.
constexpr std::int64_t kLastPage = 14;
// A texture name fills at most the record's 80 bytes.
constexpr std::size_t kMaxTextureName = 80;
// The largest level the editor decodes, with its header and a 256-colour palette.
constexpr std::size_t kMaxTm2Size =
    textures::kTm2HeaderSize + std::size_t{textures::kMaxTextureSide} * textures::kMaxTextureSide + 1024;

// `reason` names the member as %1: "%1 is missing."
template <typename... Values>
[[noreturn]] void fail(text::Template reason, const Values&... values)
{
    // Every reader fault goes through here, wrapped in "The patch is not valid: …". The function
    // is [[noreturn]], so code after a fail() call may rely on the check having held.
    throw PatchError(
        text::UserText(USER_TEXT("document", "The patch is not valid: %1"), text::UserText(reason, values...)));
}

// Names a JSON value's kind in the user's words for the "must be X, not Y" messages; null keeps
// its JSON spelling, and anything not matched above is called an object.
text::UserText typeText(const Json& value)
{
    if (value.is_number_integer())
        return USER_TEXT("document", "a whole number");
    if (value.is_number_float())
        return USER_TEXT("document", "a number with a fraction or an exponent");
    if (value.is_string())
        return USER_TEXT("document", "a text");
    if (value.is_boolean())
        return USER_TEXT("document", "true or false");
    if (value.is_null())
        return text::UserText::verbatim("null");
    if (value.is_array())
        return USER_TEXT("document", "a list");
    return USER_TEXT("document", "an object");
}

// At the top level `where` is empty, so "version" stays bare; inside an entry it gives paths such
// as "cells[3].row".
std::string memberPath(const std::string& where, std::string_view key)
{
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// A missing member fails here with its full path, so a missing member and one of the wrong type
// give different messages.
const Json& member(const Json& object, std::string_view key, const std::string& where)
{
    const auto found = object.find(std::string(key));
    if (found == object.end())
        fail(USER_TEXT("document", "%1 is missing."), memberPath(where, key));
    return *found;
}

// Unknown keys are refused as well, so a misspelt member is reported as unknown instead of being
// ignored. Callers run this before reading members, so a misspelt key is reported before the
// member it replaces is reported missing.
void requireObject(const Json& value, const std::string& where, std::initializer_list<std::string_view> keys)
{
    if (!value.is_object())
        fail(USER_TEXT("document", "%1 must be an object, not %2."), where, typeText(value));
    for (const auto& [key, ignored] : value.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            fail(USER_TEXT("document", "%1 is not a member the patch format knows."), memberPath(where, key));
}

// Only a JSON string passes; a number or null where text belongs is named by its kind.
std::string textMember(const Json& object, std::string_view key, const std::string& where)
{
    const Json& value = member(object, key, where);
    if (!value.is_string())
        fail(USER_TEXT("document", "%1 must be a text, not %2."), memberPath(where, key), typeText(value));
    return value.get<std::string>();
}

// An absent member reads as an empty string, but a present one must still be text. Only the
// captions use this, since they just help a reader find the cell.
std::string optionalText(const Json& object, std::string_view key, const std::string& where)
{
    return object.contains(std::string(key)) ? textMember(object, key, where) : std::string();
}

// The bounds are inclusive. Whole-valued floats such as 3.0 are refused, because nlohmann does not
// count them as integers.
std::int64_t wholeMember(const Json& object, std::string_view key, const std::string& where, std::int64_t lowest,
                         std::int64_t highest)
{
    const Json& value = member(object, key, where);
    if (!value.is_number_integer())
        fail(USER_TEXT("document", "%1 must be a whole number from %2 to %3, not %4."), memberPath(where, key), lowest,
             highest, typeText(value));
    // A parsed number from 0 on is unsigned and may lie beyond the signed range.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest) &&
                                   static_cast<std::int64_t>(value.get<std::uint64_t>()) >= lowest
                             : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
    // value.dump() shows the number as the file wrote it, e.g. "-1" or "99999999999999999999".
    if (!inRange)
        fail(USER_TEXT("document", "%1 must be a whole number from %2 to %3, not %4."), memberPath(where, key), lowest,
             highest, value.dump());
    // The value is already inside [lowest, highest], so this read is exact. All callers pass
    // ranges that fit their own casts to int or uint32.
    return value.get<std::int64_t>();
}

// Returns the array itself so callers can index it; its entries are checked one by one by the
// caller.
const Json& listMember(const Json& object, std::string_view key, const std::string& where)
{
    const Json& value = member(object, key, where);
    if (!value.is_array())
        fail(USER_TEXT("document", "%1 must be a list, not %2."), memberPath(where, key), typeText(value));
    return value;
}

// ---- Writing ----

Json cellJson(const CellChange& cell)
{
    // These keys must match the set readCell passes to requireObject; renaming one on only one
    // side makes written patches unreadable.
    return Json{{"table", std::string(tables::tableKindText(cell.kind))},
                {"game", std::string(tables::gameText(cell.game))},
                {"row", cell.row},
                {"column", cell.column},
                {"rowCaption", cell.rowCaption},
                {"columnCaption", cell.columnCaption},
                {"old", cell.oldText},
                {"new", cell.newText}};
}

Json recoveryJson(const RecoveryNote& note)
{
    // The Stored form is the one parseStoredUtcText accepts when the note is read back.
    return Json{{"file", note.file}, {"written", utcText(note.written, UtcForm::Stored)}};
}

Json levelJson(const LevelChange& level)
{
    // The page goes out as its page number, which readLevel turns back with MipPage::fromPage; the
    // TM2 bytes go out as base64 text.
    return Json{{"dictionary", std::string(textures::dictionaryName(level.dictionary))},
                {"texture", level.texture},
                {"index", level.index},
                {"page", level.page.page()},
                {"oldCrc32", level.oldCrc32},
                {"tm2", base64Encode(level.tm2)}};
}

// ---- Reading ----

dtz::WorkMode readWorkMode(const Json& root)
{
    // workModeFromText may yield None, which is refused as well: a patch must name a game's mode,
    // since the tables and rows it checks depend on it.
    const std::string text = textMember(root, "workMode", "");
    const auto mode = dtz::workModeFromText(text);
    if (!mode || *mode == dtz::WorkMode::None)
        fail(USER_TEXT("document", "%1 must name a game's work mode, as \"Work Mode: LCS PS2\", not \"%2\"."),
             "workMode", text);
    return *mode;
}

void readFormat(const Json& root)
{
    // Checked before requireObject, so a later version's extra members bring the version message
    // instead of an "unknown member" one.
    if (textMember(root, "format", "") != kFormatName)
        fail(USER_TEXT("document", "%1 must be \"%2\": this is not a Quillmore patch."), "format", kFormatName);
    const Json& version = member(root, "version", "");
    if (!version.is_number_integer())
        fail(USER_TEXT("document", "%1 must be a whole number, not %2."), "version", typeText(version));
    // Compares the JSON number with the constant; any other whole number is refused with its
    // written form.
    if (version != kFormatVersion)
        throw PatchError(
            text::UserText(USER_TEXT("document", "The patch is of format version %1; this Quillmore reads version %2."),
                           version.dump(), kFormatVersion));
}

// The table is read before row and column because their ranges come from that table's layout. The
// game is not taken from the file: it follows from the mode, and the file's "game" only has to
// agree with it.
CellChange readCell(const Json& value, const std::string& where, dtz::WorkMode mode)
{
    requireObject(value, where, {"table", "game", "row", "column", "rowCaption", "columnCaption", "old", "new"});
    CellChange cell;
    const std::string table = textMember(value, "table", where);
    const auto kind = tables::tableKindFromText(table);
    if (!kind)
        fail(USER_TEXT("document", "%1 must be handling, weapons, particle or pedstats, not \"%2\"."),
             memberPath(where, "table"), table);
    cell.kind = *kind;
    cell.game = tables::gameOf(mode);
    const std::string game = textMember(value, "game", where);
    if (game != tables::gameText(cell.game))
        fail(USER_TEXT("document", "%1 is \"%2\", but a %3 patch changes %4 tables."), memberPath(where, "game"), game,
             dtz::workModeName(mode), tables::gameText(cell.game));
    const tables::TableLayout& layout = tables::tableLayout(cell.kind, cell.game);
    // Rows run from 1 to recordCount inclusive, so 0 and recordCount + 1 are both refused.
    cell.row = static_cast<int>(wholeMember(value, "row", where, 1, layout.recordCount));
    // Columns before the first one a patch may set are refused here, at read time, not when the
    // patch is applied.
    const int firstColumn = tables::firstSettableColumn(layout, tables::CellSetter::Patch);
    cell.column = static_cast<int>(wholeMember(value, "column", where, firstColumn, layout.gridColumns() - 1));
    cell.rowCaption = optionalText(value, "rowCaption", where);
    cell.columnCaption = optionalText(value, "columnCaption", where);
    cell.oldText = textMember(value, "old", where);
    cell.newText = textMember(value, "new", where);
    return cell;
}

std::vector<std::uint8_t> readTm2(const Json& value, const std::string& where)
{
    const std::string text = textMember(value, "tm2", where);
    const std::string path = memberPath(where, "tm2");
    // Bounds the text before it is decoded: (n + 2) / 3 * 4 is the base64 length of n bytes,
    // rounded up to whole groups. For example, 3 bytes give 4 characters and 4 bytes give 8.
    if (text.size() > (kMaxTm2Size + 2) / 3 * 4)
        fail(USER_TEXT("document", "%1 is larger than the TM2 file of any texture level."), path);
    Base64Decoded decoded = base64Decode(text);
    if (!decoded.ok())
        fail(USER_TEXT("document", "%1 is not base64: %2."), path, decoded.fault);
    constexpr std::string_view kMagic = "TIM2";
    // The size test comes first, so std::equal never reads past a buffer shorter than the magic.
    // Only the header is checked here; whether the file fits its level is left to applying the
    // patch.
    if (decoded.bytes.size() < textures::kTm2HeaderSize ||
        !std::equal(kMagic.begin(), kMagic.end(), decoded.bytes.begin()))
        fail(USER_TEXT("document", "%1 is not a TM2 file: it must start with \"TIM2\" and hold a 64-byte header."), path);
    return std::move(decoded.bytes);
}

LevelChange readLevel(const Json& value, const std::string& where)
{
    requireObject(value, where, {"dictionary", "texture", "index", "page", "oldCrc32", "tm2"});
    LevelChange level;
    const std::string dictionary = textMember(value, "dictionary", where);
    const auto known = textures::dictionaryFromName(dictionary);
    if (!known)
        fail(USER_TEXT("document", "%1 must be hud, generic, particle, fonts or menu, not \"%2\"."),
             memberPath(where, "dictionary"), dictionary);
    level.dictionary = *known;
    level.texture = textMember(value, "texture", where);
    // Counted in bytes of the UTF-8 text, not characters.
    if (level.texture.size() > kMaxTextureName)
        fail(USER_TEXT("document", "%1 is longer than the 80 bytes a texture name can have."),
             memberPath(where, "texture"));
    // The range keeps the index within a dictionary's record count; the name is not matched
    // against that index here.
    level.index = static_cast<std::uint32_t>(
        wholeMember(value, "index", where, 0, static_cast<std::int64_t>(textures::kMaxDictionaryRecords) - 1));
    level.page =
        textures::MipPage::fromPage(static_cast<std::uint32_t>(wholeMember(value, "page", where, 0, kLastPage)));
    // Allows the full 32-bit range; a JSON value of 4294967296 or above is refused by wholeMember.
    level.oldCrc32 = static_cast<std::uint32_t>(wholeMember(value, "oldCrc32", where, 0, 0xFFFFFFFF));
    level.tm2 = readTm2(value, where);
    return level;
}

// The note is optional. When present it must be an object with only "file" and "written"; a
// missing one of those fails in textMember. The path is taken as text, unchecked.
std::optional<RecoveryNote> readRecoveryNote(const Json& root)
{
    const auto found = root.find("recovery");
    if (found == root.end())
        return std::nullopt;
    requireObject(*found, "recovery", {"file", "written"});
    RecoveryNote note;
    note.file = textMember(*found, "file", "recovery");
    const std::string written = textMember(*found, "written", "recovery");
    const auto moment = parseStoredUtcText(written);
    if (!moment)
        fail(USER_TEXT("document", "%1 must be a UTC time as \"2026-12-13T03:15:07Z\", not \"%2\"."),
             "recovery.written", written);
    note.written = *moment;
    return note;
}

// Gives "cells[0]", "textures[2]" and the like, the paths used in every message about an entry.
std::string itemPath(std::string_view list, std::size_t i)
{
    return std::string(list) + "[" + std::to_string(i) + "]";
}

void readCells(const Json& root, Patch& patch)
{
    const Json& list = listMember(root, "cells", "");
    // The key leaves out the game because every cell of one patch has the mode's game. Texts and
    // captions are not in it either, so two entries for one cell are refused even when they agree.
    std::set<std::tuple<tables::TableKind, int, int>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        CellChange cell = readCell(list[i], itemPath("cells", i), patch.mode);
        if (!seen.emplace(cell.kind, cell.row, cell.column).second)
            fail(USER_TEXT("document", "%1 changes a cell that an earlier entry changes."), itemPath("cells", i));
        patch.cells.push_back(std::move(cell));
    }
}

void readLevels(const Json& root, Patch& patch)
{
    // Levels are stored under "textures", not "levels", in both the writer and the reader.
    const Json& list = listMember(root, "textures", "");
    // The texture name is not part of the key, so one index and page named twice under different
    // names still counts as a duplicate. The same texture at two pages is allowed.
    std::set<std::tuple<textures::Dictionary, std::uint32_t, textures::MipPage>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        LevelChange level = readLevel(list[i], itemPath("textures", i));
        if (!seen.emplace(level.dictionary, level.index, level.page).second)
            fail(USER_TEXT("document", "%1 replaces a texture level that an earlier entry replaces."),
                 itemPath("textures", i));
        patch.levels.push_back(std::move(level));
    }
}

// The parser's own text without its "[json.exception.parse_error.101] " tag.
std::string parseErrorText(const nlohmann::json::exception& error)
{
    // Drops everything up to the first "] "; a text without one is kept whole.
    const std::string text = error.what();
    const auto tagEnd = text.find("] ");
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

} // namespace

// ordered_json keeps insertion order, so the written file always lists format, version, workMode,
// cells, textures and then recovery.
std::string patchToJson(const Patch& patch, const std::optional<RecoveryNote>& recovery)
{
    Json cells = Json::array();
    for (const CellChange& cell : patch.cells)
        cells.push_back(cellJson(cell));
    Json levels = Json::array();
    for (const LevelChange& level : patch.levels)
        levels.push_back(levelJson(level));
    Json root{{"format", std::string(kFormatName)},
                    {"version", kFormatVersion},
                    {"workMode", std::string(dtz::workModeText(patch.mode))},
                    {"cells", std::move(cells)},
                    {"textures", std::move(levels)}};
    if (recovery)
        root["recovery"] = recoveryJson(*recovery);
    // With its default error handler, dump throws type_error on a string that is not valid UTF-8;
    // that is the only failure caught here.
    try {
        // Two-space indent, plus the final line break the header promises.
        return root.dump(2) + "\n";
    } catch (const nlohmann::json::type_error& error) {
        throw PatchError(
            text::UserText(USER_TEXT("document", "The patch cannot be written as JSON: %1"), parseErrorText(error)));
    }
}

PatchFile patchFileFromJson(std::string_view text)
{
    Json root;
    try {
        // The message is built by tables::jsonFault from the text, not from the exception's own
        // wording.
        root = Json::parse(text);
    } catch (const nlohmann::json::exception&) {
        // A syntax error, or a number beyond the range of a double (out_of_range).
        throw PatchError(
            text::UserText(USER_TEXT("document", "The patch is not valid JSON: %1."), tables::jsonFault(text)));
    }
    // The format and version first: another kind of file, or a later version
    // with members of its own, is named as such.
    if (!root.is_object())
        fail(USER_TEXT("document", "the whole text must be an object, not %1."), typeText(root));
    // The order matters: object first, then format and version, then allowed members, then
    // content. Each check assumes the earlier ones have passed.
    readFormat(root);
    requireObject(root, "", {"format", "version", "workMode", "cells", "textures", "recovery"});
    PatchFile file;
    file.patch.mode = readWorkMode(root);
    // Cells are read before levels, so a fault in both is reported for the cells.
    readCells(root, file.patch);
    readLevels(root, file.patch);
    file.recovery = readRecoveryNote(root);
    return file;
}

Patch patchFromJson(std::string_view text)
{
    return patchFileFromJson(text).patch;
}

Patch readPatchFile(const std::filesystem::path& path)
{
    return loadPatchFile(path).patch;
}

PatchFile loadPatchFile(const std::filesystem::path& path)
{
    std::error_code error;
    // The size is checked before any byte is read. If the size cannot be found, the check is
    // skipped and readWholeFile reports the problem.
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxPatchFileSize)
        throw PatchError(text::UserText(USER_TEXT("document", "The patch file %1 holds %2 bytes, more than any "
                                                              "game.dtz needs (%3 at most); it was not read."),
                                        dtz::utf8Path(path), size, kMaxPatchFileSize));
    std::vector<std::uint8_t> bytes;
    try {
        bytes = dtz::readWholeFile(path);
    } catch (const dtz::FileError& fileError) {
        throw PatchError(text::errorText(fileError));
    }
    // Bytes are read as chars unchanged; the parser sees any encoding fault.
    return patchFileFromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void writePatchFile(const std::filesystem::path& path, const Patch& patch, const std::optional<RecoveryNote>& recovery)
{
    // The JSON is built first, so text that is not UTF-8 throws before the file is touched.
    const std::string json = patchToJson(patch, recovery);
    try {
        // Replacing the file in one step is what keeps it from ever being left half-written.
        dtz::replaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
    } catch (const dtz::FileError& error) {
        throw PatchError(text::errorText(error));
    }
}

} // namespace quill::document
