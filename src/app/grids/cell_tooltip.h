// SPDX-License-Identifier: GPL-3.0-or-later
// The field inspector: what a grid column or cell stands for in the file, as
// a tooltip. Everything it tells comes from the core's record layouts.
#pragma once

#include "document/patch.h"
#include "tables/field_info.h"

#include <QString>

#include <vector>

namespace quill::app {

// One line of the inspector: "Image offset" and "0x40A998".
struct InspectorLine {
    QString label;
    QString value;
    bool operator==(const InspectorLine&) const = default;
};

// A column caption's lines: caption, field, key, type, text form and offset
// in the record (the last four only for a field of the record).
std::vector<InspectorLine> columnLines(const tables::FieldInfo& field);
// A cell's lines: the column's, then the record's number and row, the field's
// offset in the image, its stored bytes, the cell's whole text, the text as
// read for a changed cell, what every save stores there instead, whether the
// record is saved at all, and `otherText`, the compared file's text, when given.
std::vector<InspectorLine> cellLines(const tables::CellInfo& cell, const QString* otherText = nullptr);

// The lines as a tooltip: a small two-column table.
QString inspectorToolTip(const std::vector<InspectorLine>& lines);

} // namespace quill::app
