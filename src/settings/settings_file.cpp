// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#define NOMINMAX
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace quill::settings {

// Deriving from CSimpleIniA lets the header name Ini without including SimpleIni; the destructor
// and moves are defaulted below, where this type is complete, because unique_ptr must see it to
// delete it.
struct SettingsFile::Ini : CSimpleIniA {};

SettingsFile::SettingsFile() : ini_(std::make_unique<Ini>())
{
    // UTF-8 text; a byte-order mark is skipped either way.
    ini_->SetUnicode(true);
}

// Delegating first means ini_ exists and is in Unicode mode before anything is loaded, and also
// when the file is skipped.
SettingsFile::SettingsFile(const std::filesystem::path& path) : SettingsFile()
{
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined, a folder or a
    // missing file leaves the document empty.
    if (!std::filesystem::is_regular_file(path, error))
        return;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    // The whole file is read as bytes; the stream's state afterwards tells whether reading failed.
    content << file.rdbuf();
    // A file that cannot be read counts as missing.
    if (!file || ini_->LoadData(content.view().data(), content.view().size()) < 0)
        ini_->Reset();
}

// Defined here rather than in the header, where Ini is incomplete.
SettingsFile::~SettingsFile() = default;
SettingsFile::SettingsFile(SettingsFile&&) noexcept = default;
SettingsFile& SettingsFile::operator=(SettingsFile&&) noexcept = default;

std::string SettingsFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const char* value = ini_->GetValue(std::string(section).c_str(), std::string(key).c_str());
    return value ? std::string(value) : std::string(defaultValue);
}

int SettingsFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    // An empty default sends a missing key to the empty-text case below, which gives defaultValue.
    const std::string text = readString(section, key, "");
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes an optional '-' but no '+', blanks or hex prefix, and gives
    // result_out_of_range beyond int. Requiring stop == end refuses trailing text: "42" gives 42,
    // while "42x", " 42" and "+1" give the default.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? value : defaultValue;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

#ifdef _WIN32
constexpr std::string_view kPlatformLineEnd = "\r\n";
#else
constexpr std::string_view kPlatformLineEnd = "\n";
#endif

// Strips spaces and tabs at both ends; " a b\t" gives "a b", and all-blank text gives an empty
// view.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Equal length and equal bytes after std::tolower, which is how section and key names are matched
// everywhere in this file.
bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::ranges::equal(a, b, {}, lower, lower);
}

// One line of the text: its content and the line ending that follows it (empty on the last line).
struct IniLine {
    std::string content;
    std::string end;
};

// Splits at "\r\n", a lone "\r" or "\n", and each line keeps its own ending, so joining contents
// and endings rebuilds the text byte for byte. A final line break adds no empty line: "a\nb\n"
// gives two lines, each ending "\n"; an empty text gives no lines.
std::vector<IniLine> splitLines(std::string_view text)
{
    std::vector<IniLine> lines;
    while (!text.empty()) {
        const auto stop = text.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines.push_back({std::string(text), ""});
            break;
        }
        // substr is safe at the very end: a trailing "\r" gives a one-character view and so a
        // length of 1.
        const std::size_t endLength = text.substr(stop, 2) == "\r\n" ? 2 : 1;
        lines.push_back({std::string(text.substr(0, stop)), std::string(text.substr(stop, endLength))});
        text.remove_prefix(stop + endLength);
    }
    return lines;
}

// New lines copy this ending, so a file written with "\r\n" stays that way.
std::string_view firstLineEnd(const std::vector<IniLine>& lines)
{
    for (const IniLine& line : lines)
        if (!line.end.empty())
            return line.end;
    return kPlatformLineEnd;
}

// The name of a "[name]" line; nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view content)
{
    const std::string_view text = trimmed(content);
    const auto close = text.find(']');
    if (!text.starts_with('[') || close == std::string_view::npos)
        return std::nullopt;
    // The name runs from after '[' to the first ']', trimmed; text after ']' is ignored. "[ form ]
    // ;x" gives "form" and "[]" an empty name; close is at least 1 because the text starts with
    // '['.
    return trimmed(text.substr(1, close - 1));
}

// Where the value of a "key=value" line starts; nothing for comments and other lines.
std::optional<std::size_t> valueStart(std::string_view content, std::string_view key)
{
    const std::string_view text = trimmed(content);
    // '=' is searched in the untrimmed content so that the offset returned indexes the line
    // itself, which withSettingsValue replaces from.
    const auto equals = content.find('=');
    if (text.empty() || text.starts_with(';') || text.starts_with('#') || equals == std::string_view::npos ||
        !sameName(trimmed(content.substr(0, equals)), key))
        return std::nullopt;
    // The value starts after the blanks that follow '=': in "Width = 650" it starts at '6', so
    // "Width = " is kept as written. A line ending at '=' gives content.size(), so the new value
    // is appended.
    const auto value = content.find_first_not_of(kBlanks, equals + 1);
    return value == std::string_view::npos ? content.size() : value;
}

} // namespace

std::string withSettingsValue(std::string_view text, std::string_view section, std::string_view key,
                              std::string_view value)
{
    // The mark is taken off so the first line parses as a header, and put back in front of the
    // result below.
    const bool hasByteOrderMark = text.starts_with(kByteOrderMark);
    if (hasByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::vector<IniLine> lines = splitLines(text);
    // Taken before anything is added, so the ending comes from the text as it was given.
    const std::string lineEnd(firstLineEnd(lines));

    bool inSection = false;
    bool keyFound = false;
    std::optional<std::size_t> insertAfter; // the last header or entry of the last matching section
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& content = lines[i].content;
        // Each header turns inSection on or off; a later section of the same name turns it on
        // again and moves insertAfter there, so a missing key goes into the last such section.
        if (const auto name = sectionName(content)) {
            inSection = sameName(*name, section);
            if (inSection)
                insertAfter = i;
        } else if (const auto start = inSection ? valueStart(content, key) : std::nullopt) {
            content.replace(*start, std::string::npos, value);
            keyFound = true;
        } else if (inSection && !trimmed(content).empty()) {
            insertAfter = i;
        }
    }

    if (!keyFound) {
        std::vector<IniLine> added;
        if (!insertAfter)
            added.push_back({"[" + std::string(section) + "]", lineEnd});
        added.push_back({std::string(key) + "=" + std::string(value), lineEnd});
        // With an empty text lines.size() - 1 wraps around, but anchor is then never used: the
        // test below and the insert position both check for an empty list first.
        const std::size_t anchor = insertAfter ? *insertAfter : lines.size() - 1;
        // A last line without an ending gets one so the added line does not join it:
        // "[form]\nWidth=1" plus Weight=2 gives "[form]\nWidth=1\nWeight=2\n".
        if (!lines.empty() && lines[anchor].end.empty())
            lines[anchor].end = lineEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lines.empty() ? 0 : anchor + 1), added.begin(),
                     added.end());
    }

    std::string result(hasByteOrderMark ? kByteOrderMark : "");
    for (const IniLine& line : lines)
        result += line.content + line.end;
    return result;
}

void writeSettingsInteger(const std::filesystem::path& path, std::string_view section, std::string_view key,
                          int value)
{
    // Built once, so both failure points below throw the same message naming the path.
    const SettingsWriteError failure(text::UserText(USER_TEXT("settings", "Unable to write to %1"), path.string()));
    std::error_code error;
    std::string text;
    if (std::filesystem::exists(path, error)) {
        // What cannot be read first would be lost by the rewrite.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        // Both checks come after the read and before the file is opened for writing, so a failure
        // here throws with the file untouched.
        if (!file || !std::filesystem::is_regular_file(path, error))
            throw failure;
        text = std::move(content).str();
    } else {
        // Errors are ignored here; a folder that could not be made makes the open below fail,
        // which throws.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    const std::string updated = withSettingsValue(text, section, key, std::to_string(value));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(updated.data(), static_cast<std::streamsize>(updated.size()));
    // The flush surfaces a write error in the stream's state before the check; the destructor's
    // close would report nothing.
    file.flush();
    if (!file)
        throw failure;
}

std::filesystem::path programFolder()
{
#ifdef _WIN32
    // 32768 wide characters is the longest path Windows allows; a result that fills the whole
    // buffer means the name was cut short, so it is not used.
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length > 0 && length < buffer.size())
        return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
#else
    std::error_code error;
    // On Linux this link points to the running executable; where it cannot be read the current
    // folder is used below.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path();
#endif
    return std::filesystem::current_path();
}

namespace {

std::filesystem::path environmentFolder(const char* name)
{
    // An unset variable gives an empty path, which the callers treat as absent.
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

// The user's configuration root, found as Qt finds it.
std::filesystem::path configurationRoot()
{
#ifdef _WIN32
    return environmentFolder("LOCALAPPDATA");
#else
    std::filesystem::path home = environmentFolder("HOME");
    // Without HOME the root folder stands in as home.
    if (home.empty())
        home = "/";
#ifdef __APPLE__
    return home / "Library" / "Preferences";
#else
    const std::filesystem::path configHome = environmentFolder("XDG_CONFIG_HOME");
    return configHome.empty() ? home / ".config" : configHome;
#endif
#endif
}

} // namespace

std::filesystem::path userConfigFolder()
{
    // lexically_normal folds "." and ".." parts and doubled separators that an environment value
    // may bring in.
    return (configurationRoot() / kOrganisationName / kApplicationName).lexically_normal();
}

bool isWritableFile(const std::filesystem::path& path)
{
    std::error_code error;
    // A folder or a missing path counts as not writable, so defaultSettingsPath then falls back to
    // the per-user folder.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
#ifdef _WIN32
    // Mode 2 is _waccess's write check, the counterpart of W_OK below.
    return _waccess(path.c_str(), 2) == 0;
#else
    return access(path.c_str(), W_OK) == 0;
#endif
}

std::filesystem::path defaultSettingsPath()
{
    // The portable file must already exist; a writable program folder without Settings.ini does
    // not make the program portable.
    const std::filesystem::path portable = programFolder() / "Settings.ini";
    return isWritableFile(portable) ? portable : userConfigFolder() / "Settings.ini";
}

} // namespace quill::settings
