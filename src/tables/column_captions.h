// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"
#include "settings/settings_file.h"
#include "tables/table_layout.h"

namespace quill::tables {

// Sets row 0 of a table's grid: cell (0, 0) to the table's fixed text and each
// field column to "[" + name + "]", the name read from the table's caption
// section under the column's key (the key itself when missing), or the field's
// own name for tables without a caption section.
void setColumnCaptions(const TableLayout& layout, const settings::SettingsFile& settings, Grid& grid);

} // namespace quill::tables
