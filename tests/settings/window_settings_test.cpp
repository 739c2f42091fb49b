// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window_settings.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

using namespace quill::settings;
using namespace quill::testsupport;

namespace {

// Settings as the file stores them: the display mode and the backdrop by number.
WindowSettings stored(int displayMode, int backdrop, int width, int height)
{
    // Casts the numbers into the enums unchecked, so an expected value can hold any number the
    // file might store.
    return {static_cast<DisplayMode>(displayMode), static_cast<Backdrop>(backdrop), width, height};
}

// Writes the content as Settings.ini and reads window settings from it through a SettingsFile.
WindowSettings readFrom(const TempDir& dir, const std::string& content)
{
    writeFile(dir / "Settings.ini", std::vector<std::uint8_t>(content.begin(), content.end()));
    return readWindowSettings(SettingsFile(dir / "Settings.ini"));
}

} // namespace

// With no file, the results are display mode 1, backdrop 0, width 750 and height 400.
TEST(WindowSettings, NoFileGivesModeOneTransparentAndTheSmallestSize)
{
    TempDir dir;
    EXPECT_EQ(readWindowSettings(SettingsFile(dir / "Settings.ini")), stored(1, 0, 750, 400));
}

// Display modes 1 to 3 are kept, and 0 or 4 become 1. Backdrops 0 to 7 are kept, and −1 or 8
// become 1. A value that is not a number counts as missing, giving mode 1 and backdrop 0. A width
// of 100 and a height of −5 give 750 × 400. The height is read from "Weight", so "Height=600" is
// ignored.
TEST(WindowSettings, OutOfRangeValuesFallBack)
{
    struct Case {
        std::string content;
        WindowSettings expected;
    };
    const Case cases[] = {
        {"[DisplayMode]\nvalue=2\n[Background]\nvalue=7\n[form]\nWidth=900\nWeight=500\n", stored(2, 7, 900, 500)},
        {"[DisplayMode]\nvalue=0\n[Background]\nvalue=-1\n", stored(1, 1, 750, 400)},
        {"[DisplayMode]\nvalue=4\n[Background]\nvalue=8\n", stored(1, 1, 750, 400)},
        {"[DisplayMode]\nvalue=3\n[Background]\nvalue=0\n", stored(3, 0, 750, 400)},
        {"[DisplayMode]\nvalue=two\n[Background]\nvalue=\n", stored(1, 0, 750, 400)},
        {"[form]\nWidth=100\nWeight=-5\n", stored(1, 0, 750, 400)},
        {"[form]\nHeight=600\n", stored(1, 0, 750, 400)},
    };
    for (const Case& c : cases) {
        TempDir dir;
        EXPECT_EQ(readFrom(dir, c.content), c.expected) << c.content;
    }
}

// writeWindowSettings changes only the four values. "width" under "[FORM]" gets its new value and
// keeps its lowercase spelling. "Weight" is added after it. DisplayMode and Background are
// appended at the end with the file's CRLF. Every other byte stays as it was.
TEST(WindowSettings, WritingKeepsTheRestOfTheFileByteForByte)
{
    TempDir dir;
    const std::string before = "\xEF\xBB\xBF; captions\r\n[handling_lcs_definitions]\r\n_fDD=Flags\r\n\r\n"
                               "[FORM]\r\nwidth=800\r\n\r\n[weapons_lcs_id]\r\n0=Fist\r\n";
    // This call serves only to write the starting file, and its result is not used.
    readFrom(dir, before);
    writeWindowSettings(dir / "Settings.ini", stored(3, 5, 1024, 640));
    const auto bytes = readFile(dir / "Settings.ini");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "\xEF\xBB\xBF; captions\r\n[handling_lcs_definitions]\r\n_fDD=Flags\r\n\r\n"
              "[FORM]\r\nwidth=1024\r\nWeight=640\r\n\r\n[weapons_lcs_id]\r\n0=Fist\r\n"
              "[DisplayMode]\r\nvalue=3\r\n[Background]\r\nvalue=5\r\n");
    // Reading back gives exactly what was written, so writer and reader agree on all four values.
    EXPECT_EQ(readWindowSettings(SettingsFile(dir / "Settings.ini")), stored(3, 5, 1024, 640));
}
