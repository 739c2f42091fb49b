// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/text_escape.h"

#include <cstdio>

namespace quill::tables {

std::string escapedText(std::string_view text, EscapeRules rules)
{
    std::string out;
    // Escapes only lengthen the text, so its own size is a lower bound for the output.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // A tab-separated field does not end at a quote, so there the quote is kept as it is.
        case '"':
            out += rules == EscapeRules::Json ? "\\\"" : "\"";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out;
}

} // namespace quill::tables
