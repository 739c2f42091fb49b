// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quill::tables {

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

private:
    struct Ini; // the SimpleIni document, kept out of this header
    std::unique_ptr<Ini> ini_;
};

// The folder of the running executable (the current folder if the system cannot tell).
std::filesystem::path programFolder();

// Settings.ini beside the executable: the editor and the command-line tool both keep it there.
std::filesystem::path defaultSettingsPath();

} // namespace quill::tables
