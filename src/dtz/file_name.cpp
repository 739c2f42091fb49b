// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/file_name.h"

#include <vector>

namespace quill::dtz {
namespace {

// Splits UTF-8 text into its characters, each kept as its own bytes.
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> result;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // A byte of the form 10xxxxxx continues the character before it, so each piece is a lead
        // byte plus its continuation bytes. "é" (0xC3 0xA9) is one piece. The bytes are grouped,
        // not validated.
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

} // namespace

std::string utf8Path(const std::filesystem::path& path)
{
    // u8string yields char8_t. Copying into std::string keeps the same bytes.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string shortenedFileName(std::string_view path)
{
    // A path that ends in a separator gives an empty name, which is returned as is.
    const auto lastSeparator = path.find_last_of("\\/");
    const std::string_view name = lastSeparator == std::string_view::npos ? path : path.substr(lastSeparator + 1);

    constexpr std::size_t kLongest = 20;
    constexpr std::size_t kCutStart = 19; // 0-based index of character 20
    constexpr std::size_t kCutLength = 30;
    const auto chars = characters(name);
    if (chars.size() <= kLongest)
        return std::string(name);
    std::string shown;
    // Indices 19 to 48 are dropped. A 60-character name keeps 0 to 18 and 49 to 59, which is 30
    // characters plus "...". A 21-character name keeps only its first 19.
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (i < kCutStart || i >= kCutStart + kCutLength)
            shown += chars[i];
    return shown + "...";
}

} // namespace quill::dtz
