// SPDX-License-Identifier: GPL-3.0-or-later
// The table tools of the open file: what a cell stands for, and finding a text
// or value in its tables. The window and the command line both call these.
#pragma once

#include "document/document.h"
#include "tables/field_info.h"
#include "tables/table_search.h"

#include <optional>
#include <vector>

namespace quill::document {

// What the columns of `kind`'s grid stand for; a file must be open.
std::vector<tables::FieldInfo> fieldInfos(const Document& document, tables::TableKind kind);
// What a record cell of `kind`'s grid stands for, with its bytes in the open
// image; nothing for row 0 or a cell outside the grid. A file must be open.
std::optional<tables::CellInfo> cellInfo(const Document& document, tables::TableKind kind, tables::CellPosition cell);

// The cells of the open file's four tables that the query meets; none when no file is open.
std::vector<tables::FoundCell> findInTables(const Document& document, const tables::FindQuery& query);

} // namespace quill::document
