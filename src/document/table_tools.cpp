// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/table_tools.h"

namespace quill::document {

std::vector<tables::FieldInfo> fieldInfos(const Document& document, tables::TableKind kind)
{
    // The columns depend only on the layout and the grid of `kind`.
    return tables::fieldInfos(document.layout(kind), document.grid(kind));
}

std::optional<tables::CellInfo> cellInfo(const Document& document, tables::TableKind kind, tables::CellPosition cell)
{
    // A cell also needs the open image's bytes and the work mode.
    return tables::cellInfo(document.layout(kind), document.grid(kind), document.image().bytes(),
                            document.workMode(), cell);
}

std::vector<tables::FoundCell> findInTables(const Document& document, const tables::FindQuery& query)
{
    // Only this tool checks for a closed document and answers with an empty list.
    if (!document.isOpen())
        return {};
    return tables::findInTables(document.tables(), tables::gameOf(document.workMode()), query);
}

} // namespace quill::document
