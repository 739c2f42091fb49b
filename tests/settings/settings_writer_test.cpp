// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

using namespace quill::settings;
using namespace quill::testsupport;

namespace {

#ifdef _WIN32
// The line ending the writer uses when the file has none to copy. The empty and
// byte-order-mark-only cases below expect it.
constexpr std::string_view kNewLine = "\r\n";
#else
constexpr std::string_view kNewLine = "\n";
#endif

// Writes the text's bytes as they are, with no line-ending conversion, so tests control CR and LF
// exactly.
void writeText(const std::filesystem::path& path, std::string_view text)
{
    writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Returns the file's bytes as a string, so comparisons are byte for byte.
std::string readText(const std::filesystem::path& path)
{
    const auto bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// withSettingsValue works on the text in memory. It replaces only the value of a matching key, or
// adds the key as the last entry of its section. A missing section is appended at the end.
TEST(SettingsWriter, ChangesOnlyTheValueOrAddsTheKeyWhereItBelongs)
{
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // Case one shows what a change keeps: the byte-order mark, comments, the key's own spelling
    // and its spaces around "=". It drops the old trailing spaces and uses the line's own CRLF.
    // Later cases show that new lines copy the file's ending: LF, a lone CR, or CRLF.
    const Case cases[] = {
        {"names matched without regard to case, spelling and spacing kept",
         bom + "; mine\r\n[FORM]\r\nwidth = 800  \r\nWeight=400\r\n\r\n[handling_lcs_definitions]\r\n_f0=fMass\r\n",
         "form", "Width",
         bom + "; mine\r\n[FORM]\r\nwidth = 900\r\nWeight=400\r\n\r\n[handling_lcs_definitions]\r\n_f0=fMass\r\n"},
        {"a missing key goes after the section's last entry", "[form]\nWidth=1\n\n[x]\na=b\n", "form", "Weight",
         "[form]\nWidth=1\nWeight=900\n\n[x]\na=b\n"},
        {"a missing section goes at the end, after a line end", "[x]\na=b", "form", "Width",
         "[x]\na=b\n[form]\nWidth=900\n"},
        {"the same key in another section is left alone", "[DisplayMode]\nvalue=2\n[Background]\nvalue=3\n",
         "Background", "value", "[DisplayMode]\nvalue=2\n[Background]\nvalue=900\n"},
        {"a commented-out key is not the key", "[form]\n;Width=1\n# Width=2\n", "form", "Width",
         "[form]\n;Width=1\n# Width=2\nWidth=900\n"},
        {"lone carriage returns are kept", "[form]\rWidth=1\r", "form", "Weight", "[form]\rWidth=1\rWeight=900\r"},
        {"an empty value is filled", "[form]\nWidth=\n", "form", "Width", "[form]\nWidth=900\n"},
        {"a section named twice gets the value in both", "[form]\nWidth=1\n[Form]\nWidth=2\n", "form", "Width",
         "[form]\nWidth=900\n[Form]\nWidth=900\n"},
        {"a spaced section name matches", "[ form ]\r\nWidth=1\r\n", "form", "Width", "[ form ]\r\nWidth=900\r\n"},
        {"a byte-order mark alone stays in front", bom, "form", "Width",
         bom + "[form]" + std::string(kNewLine) + "Width=900" + std::string(kNewLine)},
    };
    // Every case writes the same value, 900, so only where it lands and what stays around it
    // differ.
    for (const Case& c : cases)
        EXPECT_EQ(withSettingsValue(c.before, c.section, c.key, "900"), c.after) << c.what;
}

// writeSettingsInteger creates the missing folders and then the file. New sections are appended in
// the order they are first written. Writing DisplayMode again updates it in place rather than
// adding a second entry.
TEST(SettingsWriter, WritesAtOnceAndTheReaderSeesIt)
{
    TempDir dir;
    const auto path = dir / "new" / "folder" / "Settings.ini";
    writeSettingsInteger(path, "DisplayMode", "value", 2);
    // Reading with different case finds what was just written, so the writer and the reader agree.
    EXPECT_EQ(SettingsFile(path).readInteger("displaymode", "VALUE", 0), 2);
    writeSettingsInteger(path, "Background", "value", -1);
    writeSettingsInteger(path, "DisplayMode", "value", 3);
    const SettingsFile settings(path);
    EXPECT_EQ(settings.readInteger("DisplayMode", "value", 0), 3);
    EXPECT_EQ(settings.readInteger("Background", "value", 0), -1);
    // The file holds only what the three writes made, with the platform's line ending, since there
    // was no file to copy one from.
    EXPECT_EQ(readText(path), "[DisplayMode]" + std::string(kNewLine) + "value=3" + std::string(kNewLine) +
                                  "[Background]" + std::string(kNewLine) + "value=-1" + std::string(kNewLine));
}

// Three ways writing can fail: the parent is a file, the target is a folder, or the target is
// read-only. Each must throw SettingsWriteError. The read-only file must keep its old content.
TEST(SettingsWriter, ReportsAFileItCannotWriteAndLeavesItAlone)
{
    TempDir dir;
    writeText(dir / "blocker", "not a folder");
    EXPECT_THROW(writeSettingsInteger(dir / "blocker" / "Settings.ini", "form", "Width", 1), SettingsWriteError);

    std::filesystem::create_directory(dir / "Settings.ini");
    EXPECT_THROW(writeSettingsInteger(dir / "Settings.ini", "form", "Width", 1), SettingsWriteError);

    // The superuser ignores permission bits, so the read-only check would not fail when run as
    // root.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes to read-only files";
    const auto readOnly = dir / "readonly.ini";
    writeText(readOnly, "[form]\nWidth=800\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    try {
        writeSettingsInteger(readOnly, "form", "Width", 1);
        ADD_FAILURE() << "no error for a read-only file";
    } catch (const SettingsWriteError& error) {
        // The message is "Unable to write to " followed by the path as given.
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + readOnly.string());
    }
    EXPECT_EQ(readText(readOnly), "[form]\nWidth=800\n");
}

// readInteger accepts only a whole value that is an integer. Trailing text ("12abc"), an empty
// value, words, a value too large for an int (99999999999 is more than 2147483647) and a missing
// key all give the default, 5. " 7 " counts because the reader trims spaces first.
TEST(SettingsFile, ReadsIntegersOnlyWhenTheWholeValueIsOne)
{
    TempDir dir;
    writeText(dir / "Settings.ini", "[n]\na=12\nb=-3\nc=12abc\nd=\ne=text\nf=99999999999\ng= 7 \n");
    const SettingsFile settings(dir / "Settings.ini");
    EXPECT_EQ(settings.readInteger("n", "a", 5), 12);
    EXPECT_EQ(settings.readInteger("n", "b", 5), -3);
    for (const char* key : {"c", "d", "e", "f", "missing"})
        EXPECT_EQ(settings.readInteger("n", key, 5), 5) << key;
    EXPECT_EQ(settings.readInteger("n", "g", 5), 7);
}

// defaultSettingsPath prefers a Settings.ini beside the program when that file exists and can be
// written. Otherwise it uses Settings.ini in the per-user folder under $HOME/.config.
TEST(SettingsLocation, PortableFileBesideTheProgramElseThePerUserFolder)
{
    const auto portable = programFolder() / "Settings.ini";
    // The test needs no portable file to start with, or the first check of the default path would
    // see it.
    ASSERT_FALSE(std::filesystem::exists(portable));
    const std::filesystem::path home = std::getenv("HOME");
    EXPECT_EQ(userConfigFolder(), (home / ".config" / "Ravelin" / "Quillmore").lexically_normal());
    EXPECT_EQ(defaultSettingsPath(), userConfigFolder() / "Settings.ini");

    // The portable half needs to create a file in the program's folder, so it is skipped when that
    // folder cannot be written.
    if (access(programFolder().c_str(), W_OK) != 0)
        GTEST_SKIP() << "the test's own folder is not writable";
    writeText(portable, "[form]\n");
    EXPECT_EQ(defaultSettingsPath(), portable);
    if (geteuid() != 0) {
        // A portable file made read-only is passed over for the per-user path. This is checked
        // only when not root, since root could still write it.
        std::filesystem::permissions(portable, std::filesystem::perms::owner_read);
        EXPECT_EQ(defaultSettingsPath(), userConfigFolder() / "Settings.ini");
    }
    // Removes the portable file so later tests and later runs start without it again.
    std::filesystem::remove(portable);
}
