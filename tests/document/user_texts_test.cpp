// SPDX-License-Identifier: GPL-3.0-or-later
// The document's texts reach the user as whole sentences to translate, each
// reason nested inside them translated on its own.
#include "document/patch.h"
#include "settings/settings_file.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace quill;
using namespace quill::document;

namespace {

// German for the few templates these tests meet; any other stays English.
std::string german(const char* context, const char* text)
{
    // Keys join the context and the English template with a bar, so the same text under two
    // contexts is looked up apart; a miss returns the English unchanged.
    static const std::map<std::string, std::string> known{
        {"document|The patch was not applied; nothing changed:", "Der Patch wurde nicht angewendet; nichts wurde geändert:"},
        {"document|The patch is for %1 files; this file is %2.",
         "Der Patch ist für %1-Dateien; diese Datei ist %2."},
        {"document|The patch is not valid: %1", "Der Patch ist ungültig: %1"},
        {"document|%1 must be a text, not %2.", "%1 muss ein Text sein, nicht %2."},
        {"document|a whole number", "eine ganze Zahl"},
        {"settings|Unable to write to %1", "%1 kann nicht geschrieben werden"},
    };
    const auto found = known.find(std::string(context) + '|' + text);
    return found == known.end() ? text : found->second;
}

// Parses the JSON and returns the PatchError's text; when parsing succeeds it returns an empty
// UserText instead of throwing.
text::UserText readingFault(const std::string& json)
{
    try {
        patchFromJson(json);
    } catch (const PatchError& error) {
        return error.text();
    }
    return {};
}

TEST(DocumentUserTexts, ARefusedPatchIsTranslatedWithEachReason)
{
    Document closed;
    // A default Document has no file open, so the patch is refused before its mode is compared;
    // the summary joins the heading and the reason with a newline.
    const ApplyResult result = applyPatch(closed, Patch{dtz::WorkMode::LcsPs2, {}, {}}, false);
    ASSERT_FALSE(result.applied);
    EXPECT_EQ(result.summary.english(), "The patch was not applied; nothing changed:\nNo file is open.");

    const text::UserText otherMode(USER_TEXT("document", "The patch is for %1 files; this file is %2."), "LCS PS2",
                                   "VCS PS2");
    // The heading and the nested mode reason are each translated on their own, while the arguments
    // LCS PS2 and VCS PS2 are inserted as given.
    EXPECT_EQ(patchRefusalText({otherMode}).shown(german),
              "Der Patch wurde nicht angewendet; nichts wurde geändert:\n"
              "Der Patch ist für LCS PS2-Dateien; diese Datei ist VCS PS2.");
}

TEST(DocumentUserTexts, AnInvalidPatchNamesItsMemberAndTypeInTheUsersLanguage)
{
    // format holds a number where a text is expected, so the reason names the member and the type
    // found.
    const std::string json = R"({"format": 3, "version": 1})";
    EXPECT_EQ(readingFault(json).english(), "The patch is not valid: format must be a text, not a whole number.");
    // Both the template and the nested type name are translated, giving a German sentence with a
    // German type.
    EXPECT_EQ(readingFault(json).shown(german), "Der Patch ist ungültig: format muss ein Text sein, nicht eine ganze Zahl.");
}

TEST(DocumentUserTexts, ASettingsFileThatCannotBeWrittenIsToldInTheUsersLanguage)
{
    testsupport::TempDir dir;
    // An empty file named blocker sits where a folder would have to be, so writing
    // blocker/Settings.ini cannot succeed.
    testsupport::writeFile(dir / "blocker", std::vector<std::uint8_t>{});
    const std::filesystem::path blocked = dir / "blocker" / "Settings.ini";
    try {
        settings::writeSettingsInteger(blocked, "form", "Width", 800);
        ADD_FAILURE() << "a folder was written as a file";
    } catch (const settings::SettingsWriteError& error) {
        // The path is inserted unchanged into the translated template.
        EXPECT_EQ(error.text().shown(german), blocked.string() + " kann nicht geschrieben werden");
    }
}

} // namespace
