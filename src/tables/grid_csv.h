// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/text_rows.h"

#include <string>
#include <string_view>

namespace quill::tables {

// The grid as RFC 4180 CSV in UTF-8 with CRLF line ends. Cells holding a comma,
// a quote, a line break or blanks at either end are quoted. U+0000 characters
// are left out, since spreadsheets cannot hold them.
std::string csvText(const TextRows& rows);

// Reads RFC 4180 CSV; lines may also end in a bare LF, a UTF-8 byte-order mark
// is skipped, and a last line break does not start another row. Throws
// GridFormatError.
TextRows parseCsv(std::string_view csv);

} // namespace quill::tables
