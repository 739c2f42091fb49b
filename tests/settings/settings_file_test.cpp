// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace quill::settings;
using namespace quill::testsupport;

namespace {

// Writes the content as Settings.ini inside dir and opens a SettingsFile on that path. The file
// stays in dir, which must outlive the test.
SettingsFile settingsWith(const TempDir& dir, std::string_view content)
{
    writeFile(dir / "Settings.ini", std::vector<std::uint8_t>(content.begin(), content.end()));
    return SettingsFile(dir / "Settings.ini");
}

} // namespace

// Section and key names match without regard to case, and "0" works as a key. A key present with
// an empty value gives "", not the default. A missing key or section gives the default.
TEST(SettingsFile, MatchesSectionsAndKeysWithoutRegardToCase)
{
    TempDir dir;
    const SettingsFile settings = settingsWith(dir, "[Weapons_LCS_id]\nKey=Pistol\n0=Fist\n\n[other]\nempty=\n");
    EXPECT_EQ(settings.readString("weapons_lcs_id", "key", "d"), "Pistol");
    EXPECT_EQ(settings.readString("WEAPONS_LCS_ID", "KEY", "d"), "Pistol");
    EXPECT_EQ(settings.readString("weapons_lcs_id", "0", "d"), "Fist");
    EXPECT_EQ(settings.readString("other", "empty", "d"), "");
    EXPECT_EQ(settings.readString("other", "missing", "d"), "d");
    EXPECT_EQ(settings.readString("missing", "key", "d"), "d");
}

// The byte-order mark before the first section is skipped and CR before LF is dropped. Spaces
// around keys and values are trimmed, so "1 = Idaho " gives "Idaho". UTF-8 bytes come back
// unchanged.
TEST(SettingsFile, ReadsWindowsLineEndingsAndAByteOrderMark)
{
    TempDir dir;
    const SettingsFile settings =
        settingsWith(dir, "\xEF\xBB\xBF[handling_vcs_id]\r\n0=Landstalker\r\n1 = Idaho \r\n2=\xC3\xA9t\xC3\xA9\r\n");
    EXPECT_EQ(settings.readString("handling_vcs_id", "0", "d"), "Landstalker");
    EXPECT_EQ(settings.readString("handling_vcs_id", "1", "d"), "Idaho");
    EXPECT_EQ(settings.readString("handling_vcs_id", "2", "d"), "\xC3\xA9t\xC3\xA9");
}

// A missing file, a SettingsFile built without a path, and a path that is a folder all give the
// default.
TEST(SettingsFile, MissingFileGivesTheDefaults)
{
    TempDir dir;
    EXPECT_EQ(SettingsFile(dir / "none.ini").readString("a", "b", "default"), "default");
    EXPECT_EQ(SettingsFile().readString("a", "b", ""), "");
    // A folder where the file should be reads as no file.
    EXPECT_EQ(SettingsFile(dir.path()).readString("a", "b", "default"), "default");
}
