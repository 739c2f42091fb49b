// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON form of a patch, and its reader's refusal of everything malformed.
#include "document/patch.h"

#include "support/synth.h"
#include "support/temp_dir.h"
#include "textures/tm2.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using namespace quill;
using namespace quill::document;
using dtz::WorkMode;
using tables::TableKind;
using textures::Dictionary;
using Json = nlohmann::ordered_json;

namespace {

// The fixed-size header from makeTm2Header is copied into a vector, the form a patch level keeps
// its TM2 bytes in.
std::vector<std::uint8_t> tm2Header()
{
    const auto header = textures::makeTm2Header(64, 8, 4, 4, 4);
    return {header.begin(), header.end()};
}

// A small valid LCS PS2 patch: one handling cell, one hud level.
Patch samplePatch()
{
    Patch patch;
    patch.mode = WorkMode::LcsPs2;
    // The last two texts are the cell's old and new values, "1.5" and "2.5".
    patch.cells.push_back({TableKind::Handling, tables::Game::Lcs, 1, 1, "row", "column", "1.5", "2.5"});
    patch.levels.push_back({Dictionary::Hud, "radar_disc", 0, textures::kFullSizeLevel, 5, tm2Header()});
    return patch;
}

// The message a reader gives for `text`, or "read" when it reads it.
std::string readingFault(const std::string& text)
{
    // Only PatchError is caught; any other exception leaves this helper and fails the test.
    try {
        patchFromJson(text);
        return "read";
    } catch (const PatchError& error) {
        return error.what();
    }
}

} // namespace

TEST(PatchJson, ReadsWhatItWrites)
{
    Patch patch;
    patch.mode = WorkMode::VcsPsp;
    // The new text holds non-ASCII letters, a quote and a tab, all of which must survive escaping.
    patch.cells.push_back(
        {TableKind::Pedstats, tables::Game::Vcs, 3, 0, "STAT_COP", "", "STAT_COP", "Ünïcode \"q\"\t"});
    // The length argument keeps the NUL byte, so the old text is 3 bytes long rather than the 1
    // byte it would be if cut at the NUL.
    patch.cells.push_back({TableKind::Weapons, tables::Game::Vcs, 2, 4, "", "", std::string("a\0b", 3), ""});
    // 0xFFFFFFFF is the largest value a 32-bit CRC field can hold.
    patch.levels.push_back({Dictionary::Menu, "cursor", 1, textures::kFullSizeLevel, 0xFFFFFFFF, tm2Header()});
    // An extra byte after the header shows that TM2 bytes past the header are carried unchanged.
    patch.levels[0].tm2.push_back(0xFF);
    EXPECT_EQ(patchFromJson(patchToJson(patch)), patch);
    EXPECT_EQ(patchFromJson(patchToJson(samplePatch())), samplePatch());

    // The exact text fixes the member order, the two-space indent, the empty lists and the final
    // newline.
    EXPECT_EQ(patchToJson(Patch{WorkMode::LcsPs2, {}, {}}),
              "{\n  \"format\": \"Quillmore patch\",\n  \"version\": 1,\n  \"workMode\": \"Work Mode: LCS PS2\",\n"
              "  \"cells\": [],\n  \"textures\": []\n}\n");
}

TEST(PatchJson, CaptionsMayBeLeftOut)
{
    // Json is nlohmann's ordered_json, so parsing and dumping again keeps the members in the
    // written order.
    Json json = Json::parse(patchToJson(samplePatch()));
    json["cells"][0].erase("rowCaption");
    json["cells"][0].erase("columnCaption");
    // The captions are taken out while the old and new texts stay; the read must still succeed.
    const Patch read = patchFromJson(json.dump());
    EXPECT_EQ(read.cells[0].rowCaption, "");
    EXPECT_EQ(read.cells[0].newText, "2.5");
}

TEST(PatchJson, TextThatIsNotUtf8CannotBeWritten)
{
    Patch patch = samplePatch();
    // A lone 0xFF byte can never be valid UTF-8, so writing refuses it rather than emitting
    // invalid JSON.
    patch.cells[0].newText = "\xFF";
    EXPECT_THROW(patchToJson(patch), PatchError);
}

TEST(PatchJson, MalformedTextIsRefusedWithItsFault)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // Columns count from 1. In `{"format": ` the text ends after column 11, so the missing value
    // is reported at column 12. In `  "b": x` the x sits at column 8. In the 1e999 case the number
    // runs from column 13 to 17, where the overflow is reported.
    const Case kCases[] = {
        {"", "The patch is not valid JSON: line 1, column 1: unexpected end of "
             "input; expected '[', '{', or a literal."},
        {"{\"format\": ", "The patch is not valid JSON: line 1, column 12: "
                        "unexpected end of input; expected '[', '{', or a literal."},
        {"{} trailing", "The patch is not valid JSON: line 1, column 6: invalid "
                        "literal."},
        {"{\n  \"a\": 1,\n  \"b\": x\n}", "The patch is not valid JSON: line 3, column 8: "
                                          "invalid literal."},
        {"\"\xC3\x28\"", "The patch is not valid JSON: line 1, column 3: invalid "
                         "string: ill-formed UTF-8 byte."},
        {"{\"version\": 1e999}", "The patch is not valid JSON: line 1, column 17: a number beyond the range of a "
                               "double."},
        {"[]", "The patch is not valid: the whole text must be an object, not a list."},
        {"null", "The patch is not valid: the whole text must be an object, not null."},
        {"{}", "The patch is not valid: format is missing."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readingFault(c.text), c.message);
    }
    // A fault after kilobytes of base64 and bytes that are no UTF-8 is told in
    // a few words, echoing none of them.
    const std::string damaged = "{\"tm2\": \"" + std::string(4700, 'Q') + "\xFF\xFE\x01\"}";
    const std::string fault = readingFault(damaged);
    EXPECT_EQ(fault, "The patch is not valid JSON: line 1, column 4710: invalid "
                     "string: ill-formed UTF-8 byte.");
    // Deep nesting is read without recursion and refused as any other list.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Even 100000 nested lists give the same message as "[]".
    EXPECT_EQ(readingFault(deep), "The patch is not valid: the whole text must be an object, not a list.");
}

TEST(PatchJson, MalformedMembersAreRefusedWithTheirPlace)
{
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* message;
    };
    // One byte more than the 80 a texture name may have.
    const std::string longName(81, 'n');
    // Messages are matched as substrings, so several entries give only a start or a fragment of
    // the full text. The version-2 entries show that a newer version is reported before any
    // unknown member.
    const Case kCases[] = {
        {"unknown member", [](Json& j) { j["extra"] = 1; }, "extra is not a member the patch format knows."},
        {"another format", [](Json& j) { j["format"] = "Other patch"; },
         "format must be \"Quillmore patch\": this is not a Quillmore patch."},
        {"format not text", [](Json& j) { j["format"] = 3; }, "format must be a text, not a whole number."},
        {"newer version", [](Json& j) { j["version"] = 2; },
         "The patch is of format version 2; this Quillmore reads version 1."},
        {"newer version with a member of its own", [](Json& j) { j["version"] = 2; j["authors"] = Json::array(); },
         "The patch is of format version 2; this Quillmore reads version 1."},
        {"another kind of file", [](Json& j) { j = Json{{"name", "quillmore"}, {"version", "1.0.0"}}; },
         "format is missing."},
        {"version as text", [](Json& j) { j["version"] = "1"; }, "version must be a whole number, not a text."},
        {"no version", [](Json& j) { j.erase("version"); }, "version is missing."},
        {"mode none", [](Json& j) { j["workMode"] = "Work Mode: none"; },
         "workMode must name a game's work mode, as \"Work Mode: LCS PS2\", not \"Work Mode: none\"."},
        {"mode without prefix", [](Json& j) { j["workMode"] = "LCS PS2"; }, "workMode must name a game's work mode"},
        {"cells not a list", [](Json& j) { j["cells"] = Json::object(); }, "cells must be a list, not an object."},
        {"textures missing", [](Json& j) { j.erase("textures"); }, "textures is missing."},
        {"cell not an object", [](Json& j) { j["cells"][0] = 7; }, "cells[0] must be an object, not a whole number."},
        {"unknown cell member", [](Json& j) { j["cells"][0]["colour"] = "red"; },
         "cells[0].colour is not a member the patch format knows."},
        {"unknown table", [](Json& j) { j["cells"][0]["table"] = "cars"; },
         "cells[0].table must be handling, weapons, particle or pedstats, not \"cars\"."},
        {"other game", [](Json& j) { j["cells"][0]["game"] = "VCS"; },
         "cells[0].game is \"VCS\", but a LCS PS2 patch changes LCS tables."},
        {"row 0", [](Json& j) { j["cells"][0]["row"] = 0; }, "cells[0].row must be a whole number from 1 to "},
        {"row past the table", [](Json& j) { j["cells"][0]["row"] = 100000; },
         "cells[0].row must be a whole number from 1 to "},
        {"negative row", [](Json& j) { j["cells"][0]["row"] = -1; }, ", not -1."},
        {"row with a fraction", [](Json& j) { j["cells"][0]["row"] = 1.5; },
         "not a number with a fraction or an exponent."},
        {"row beyond 64 bits", [](Json& j) { j["cells"][0]["row"] = 1e30; },
         "not a number with a fraction or an exponent."},
        {"row as text", [](Json& j) { j["cells"][0]["row"] = "1"; }, "cells[0].row must be a whole number from 1 to "},
        {"caption column of handling", [](Json& j) { j["cells"][0]["column"] = 0; },
         "cells[0].column must be a whole number from 1 to "},
        {"column past the table", [](Json& j) { j["cells"][0]["column"] = 500; },
         "cells[0].column must be a whole number"},
        {"old text missing", [](Json& j) { j["cells"][0].erase("old"); }, "cells[0].old is missing."},
        {"new text null", [](Json& j) { j["cells"][0]["new"] = nullptr; }, "cells[0].new must be a text, not null."},
        {"caption not text", [](Json& j) { j["cells"][0]["rowCaption"] = true; },
         "cells[0].rowCaption must be a text, not true or false."},
        {"cell twice", [](Json& j) { j["cells"].push_back(j["cells"][0]); },
         "cells[1] changes a cell that an earlier entry changes."},
        {"unknown dictionary", [](Json& j) { j["textures"][0]["dictionary"] = "cars"; },
         "textures[0].dictionary must be hud, generic, particle, fonts or menu, not \"cars\"."},
        {"name too long", [&](Json& j) { j["textures"][0]["texture"] = longName; },
         "textures[0].texture is longer than the 80 bytes a texture name can have."},
        {"negative index", [](Json& j) { j["textures"][0]["index"] = -3; },
         "textures[0].index must be a whole number from 0 to 4095, not -3."},
        {"page 15", [](Json& j) { j["textures"][0]["page"] = 15; },
         "textures[0].page must be a whole number from 0 to 14, not 15."},
        {"CRC past 32 bits", [](Json& j) { j["textures"][0]["oldCrc32"] = 4294967296; },
         "textures[0].oldCrc32 must be a whole number from 0 to 4294967295, not 4294967296."},
        {"CRC as text", [](Json& j) { j["textures"][0]["oldCrc32"] = "5"; },
         "textures[0].oldCrc32 must be a whole number"},
        {"TM2 missing", [](Json& j) { j["textures"][0].erase("tm2"); }, "textures[0].tm2 is missing."},
        {"TM2 outside the alphabet", [](Json& j) { j["textures"][0]["tm2"] = "VElNMg#="; },
         "textures[0].tm2 is not base64: character 7 is '#'."},
        {"TM2 cut short", [](Json& j) { j["textures"][0]["tm2"] = "VElNM"; },
         "textures[0].tm2 is not base64: its length 5 is not a multiple of 4."},
        {"TM2 padded inside", [](Json& j) { j["textures"][0]["tm2"] = "VE==VElN"; },
         "textures[0].tm2 is not base64: character 3 is '='."},
        {"TM2 not a TM2 file", [](Json& j) { j["textures"][0]["tm2"] = "aGVsbG8gd29ybGQh"; },
         "textures[0].tm2 is not a TM2 file: it must start with \"TIM2\" and hold a 64-byte header."},
        {"TM2 only its magic", [](Json& j) { j["textures"][0]["tm2"] = "VElNMg=="; },
         "textures[0].tm2 is not a TM2 file"},
        {"level twice", [](Json& j) { j["textures"].push_back(j["textures"][0]); },
         "textures[1] replaces a texture level that an earlier entry replaces."},
    };
    // Each case spoils its own copy of a valid sample, so exactly one fault is present when the
    // text is read.
    const Json valid = Json::parse(patchToJson(samplePatch()));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Json spoilt = valid;
        c.spoil(spoilt);
        // The spoilt document is dumped back to text, and the reader sees it as a file would hold
        // it.
        const std::string fault = readingFault(spoilt.dump());
        EXPECT_NE(fault.find(c.message), std::string::npos) << fault;
    }
}

TEST(PatchJson, PatchFiles)
{
    quill::testsupport::TempDir dir;
    writePatchFile(dir / "mod.json", samplePatch());
    EXPECT_EQ(readPatchFile(dir / "mod.json"), samplePatch());

    try {
        // The message names the file that could not be read.
        readPatchFile(dir / "missing.json");
        FAIL() << "a missing file was read";
    } catch (const PatchError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.json"), std::string::npos) << error.what();
    }
    // Writing into a folder that does not exist raises PatchError.
    EXPECT_THROW(writePatchFile(dir / "no folder" / "mod.json", samplePatch()), PatchError);

    // The two bytes make valid JSON that lacks every member, so the first fault is the missing
    // format.
    quill::testsupport::writeFile(dir / "bad.json", std::vector<std::uint8_t>{'{', '}'});
    try {
        readPatchFile(dir / "bad.json");
        FAIL() << "a file without a format was read";
    } catch (const PatchError& error) {
        EXPECT_STREQ(error.what(), "The patch is not valid: format is missing.");
    }

    // A file beyond the limit is refused by its size, before it is read.
    std::filesystem::resize_file(dir / "bad.json", kMaxPatchFileSize + 1);
    try {
        readPatchFile(dir / "bad.json");
        FAIL() << "an oversized file was read";
    } catch (const PatchError& error) {
        EXPECT_NE(std::string(error.what()).find("holds 33554433 bytes, more than any game.dtz needs (33554432 at most)"),
                  std::string::npos)
            << error.what();
    }
}
