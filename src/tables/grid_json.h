// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/text_rows.h"

#include <string>
#include <string_view>

namespace quill::tables {

// `text` (UTF-8) as a JSON string literal, quotes included; control characters,
// U+0000 among them, are written as \uXXXX escapes.
std::string jsonString(std::string_view text);

// The grid as a JSON array of rows, each an array of strings, one row a line.
std::string jsonRows(const TextRows& rows);

// Reads a JSON array of arrays of strings (escapes, \u0000 and surrogate pairs
// included; a UTF-8 byte-order mark is skipped). Text that is not JSON, ill-formed
// UTF-8 among it, throws GridFormatError naming the line and column; another
// shape throws it naming the row. What jsonRows writes of a grid's text, which is
// always well-formed UTF-8, reads back unchanged.
TextRows parseJsonRows(std::string_view json);

} // namespace quill::tables
