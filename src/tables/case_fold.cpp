// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quill::tables {

// Walks the text one code point at a time and appends the UTF-8 form of each code point's case
// folding.
std::string foldCase(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t next = 0;
    while (next < length) {
        const std::int32_t start = next;
        UChar32 character = 0;
        U8_NEXT(text.data(), next, length, character);
        // U8_NEXT gives a negative character for an ill-formed sequence and still moves `next`
        // past the bytes it took, and those bytes are copied as they stand.
        if (character < 0) {
            folded.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(next - start)));
            continue;
        }
        char bytes[U8_MAX_LENGTH];
        std::int32_t size = 0;
        // `bytes` holds U8_MAX_LENGTH, the most bytes one code point takes in UTF-8, so one append
        // always fits.
        U8_APPEND_UNSAFE(bytes, size, u_foldCase(character, U_FOLD_CASE_DEFAULT));
        folded.append(bytes, static_cast<std::size_t>(size));
    }
    return folded;
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    // Both texts are folded again on every call; an empty `part` is always found.
    return foldCase(text).find(foldCase(part)) != std::string::npos;
}

} // namespace quill::tables
