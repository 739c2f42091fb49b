// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace quill::tables {

// A grid as text: rows of UTF-8 cells, row 0 and column 0 included.
using TextRows = std::vector<std::vector<std::string>>;

// Grid files saved by spreadsheets and editors may start with a UTF-8 byte-order mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

// A grid file that is not valid JSON or CSV; the message says where.
class GridFormatError : public text::UserError {
public:
    using text::UserError::UserError;
};

} // namespace quill::tables
