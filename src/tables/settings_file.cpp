// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/settings_file.h"

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#endif

namespace quill::tables {

// Deriving a named struct from the SimpleIni class lets the header forward-declare Ini without
// including SimpleIni.
struct SettingsFile::Ini : CSimpleIniA {};

SettingsFile::SettingsFile() : ini_(std::make_unique<Ini>())
{
    // UTF-8 text; a byte-order mark is skipped either way.
    ini_->SetUnicode(true);
}

// Delegating to the default constructor turns on UTF-8 mode before any data is loaded.
SettingsFile::SettingsFile(const std::filesystem::path& path) : SettingsFile()
{
    std::error_code error;
    // The error_code overload keeps a missing or inaccessible path from throwing; the document
    // simply stays empty.
    if (!std::filesystem::is_regular_file(path, error))
        return;
    // Binary mode passes the bytes unchanged, so the parser itself deals with CR LF endings and a
    // byte-order mark.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    // A file that cannot be read counts as missing.
    if (!file || ini_->LoadData(content.view().data(), content.view().size()) < 0)
        ini_->Reset();
}

SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;
SettingsFile& SettingsFile::operator=(SettingsFile&&) noexcept = default;

std::string SettingsFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    // GetValue gives null for a missing section or key, and only then is the default used.
    const char* value = ini_->GetValue(std::string(section).c_str(), std::string(key).c_str());
    return value ? std::string(value) : std::string(defaultValue);
}

std::filesystem::path programFolder()
{
#ifdef _WIN32
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // If the length equals the buffer size, the path may have been cut short, so the code falls
    // back to the current folder.
    if (length > 0 && length < buffer.size())
        return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
#else
    std::error_code error;
    // On systems without /proc/self/exe, this sets the error and the current folder is used
    // instead.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path();
#endif
    return std::filesystem::current_path();
}

std::filesystem::path defaultSettingsPath()
{
    return programFolder() / "Settings.ini";
}

} // namespace quill::tables
