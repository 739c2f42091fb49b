// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/column_captions.h"

namespace quill::tables {

void setColumnCaptions(const TableLayout& layout, const settings::SettingsFile& settings, Grid& grid)
{
    // setText throws for a cell outside the grid, so the grid needs at least one column more than
    // the layout has columns.
    grid.setText(0, 0, std::string(layout.cornerCaption));
    int column = 1;
    for (const Column& c : layout.columns) {
        // Field columns start at 1, since column 0 holds the row captions.
        const std::string name = layout.captionSection.empty()
                                     ? std::string(c.field)
                                     : settings.readString(layout.captionSection, captionKey(c), captionKey(c));
        grid.setText(column++, 0, "[" + name + "]");
    }
}

} // namespace quill::tables
