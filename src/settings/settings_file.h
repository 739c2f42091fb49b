// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quill::settings {

// The maker and program names under which the per-user settings, the first-run
// marker and the application data are kept.
inline constexpr std::string_view kOrganisationName = "Ravelin";
inline constexpr std::string_view kApplicationName = "Quillmore";

// Settings.ini: sections of key=value lines. Section and key names match
// without regard to letter case; Windows line endings and a UTF-8 byte-order
// mark are read as such. A missing file, section or key gives the default.
class SettingsFile {
public:
    // No file: every read gives its default.
    SettingsFile();
    // Reads the file now; a missing or unreadable file reads as empty.
    explicit SettingsFile(const std::filesystem::path& path);
    ~SettingsFile();
    SettingsFile(SettingsFile&&) noexcept;
    SettingsFile& operator=(SettingsFile&&) noexcept;

    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // A decimal integer; anything else (empty, text, out of range) gives the default.
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;

private:
    struct Ini; // the SimpleIni document, kept out of this header
    std::unique_ptr<Ini> ini_;
};

// A write that could not reach the settings file; its text is shown to the user.
class SettingsWriteError : public text::UserError {
public:
    using text::UserError::UserError;
};

// Sets key=value in the section of an INI text and changes nothing else: other
// lines, comments, letter case of existing names, line endings and a byte-order
// mark stay as they were. Names match without regard to letter case; every line
// of the key in every section of that name gets the value (the reader takes the
// last one). A missing key is added after the last entry of the last section of
// that name; a missing section is added at the end. New lines take the text's
// first line ending, or the platform's in a text without one.
std::string withSettingsValue(std::string_view text, std::string_view section, std::string_view key,
                              std::string_view value);

// Writes an integer to section/key of the file at `path` at once, creating the
// folder, the file, the section or the key as needed and keeping everything
// else byte for byte. Throws SettingsWriteError when the file cannot be read
// back first or cannot be written; the file is then unchanged.
void writeSettingsInteger(const std::filesystem::path& path, std::string_view section, std::string_view key,
                          int value);

// The folder of the running executable (the current folder if the system cannot tell).
std::filesystem::path programFolder();

// The per-user configuration folder of Ravelin's Quillmore, the same folder Qt
// calls the application's configuration location (on Linux $XDG_CONFIG_HOME,
// or ~/.config, followed by "Ravelin/Quillmore").
std::filesystem::path userConfigFolder();

// Where Settings.ini lives, for the editor and the command-line tool alike:
// beside the executable when a writable Settings.ini is there (portable use),
// otherwise in the per-user configuration folder, since an installed program's
// folder is usually not writable and the two programs must share one file.
std::filesystem::path defaultSettingsPath();

// Whether the file exists and this process may write to it.
bool isWritableFile(const std::filesystem::path& path);

} // namespace quill::settings
