// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grids/cell_tooltip.h"

#include "app/session/caption_text.h"

#include <QCoreApplication>

namespace quill::app {

namespace {

// The inspector's labels and notes share one translation context.
struct Inspector {
    // The translation context is the name CellInspector, not the struct's own name, so every label
    // and note below is looked up under that one context.
    Q_DECLARE_TR_FUNCTIONS(CellInspector)
};

// The offset's text form comes from the core's hexOffsetText; this only turns its std::string into
// a QString.
QString hex(std::uint64_t offset)
{
    return QString::fromStdString(tables::hexOffsetText(offset));
}

} // namespace

std::vector<InspectorLine> columnLines(const tables::FieldInfo& field)
{
    // The caption line comes first for every column, including column 0, which has no field of the
    // record.
    std::vector<InspectorLine> lines{{Inspector::tr("Caption"), captionText(field.caption)}};
    // With no field there is nothing more to tell, so such a column gets just the two lines of
    // caption and field.
    if (field.field.empty()) {
        // Column 0 of a table whose records have no name: the captions come from Settings.ini.
        lines.push_back({Inspector::tr("Field"), Inspector::tr("none; row captions from Settings.ini")});
        return lines;
    }
    lines.push_back({Inspector::tr("Field"), QString::fromStdString(field.field)});
    // A key line appears only for a field that has a non-empty key.
    if (!field.key.empty())
        lines.push_back({Inspector::tr("Key"), QString::fromStdString(field.key)});
    lines.push_back({Inspector::tr("Type"), QString::fromStdString(field.type)});
    lines.push_back({Inspector::tr("Text form"), QString::fromStdString(field.form)});
    // A field with no known place in the record adds no offset line.
    if (field.recordOffset)
        lines.push_back({Inspector::tr("Offset in record"), hex(*field.recordOffset)});
    return lines;
}

std::vector<InspectorLine> cellLines(const tables::CellInfo& cell, const QString* otherText)
{
    // A cell's lines start with its column's lines, so a cell of column 0 also begins with the
    // Settings.ini note.
    std::vector<InspectorLine> lines = columnLines(cell.field);
    // With record 5 and row 6 this reads "5 (row 6)".
    lines.push_back({Inspector::tr("Record"), Inspector::tr("%1 (row %2)").arg(cell.record).arg(cell.row)});
    // The image offset and the stored bytes come together: a cell with no place in the image shows
    // neither.
    if (cell.imageOffset) {
        lines.push_back({Inspector::tr("Image offset"), hex(*cell.imageOffset)});
        lines.push_back(
            {Inspector::tr("Stored bytes"), QString::fromStdString(tables::hexBytesText(cell.storedBytes))});
    }
    lines.push_back({Inspector::tr("Text"), captionText(cell.text)});
    if (cell.readText)
        lines.push_back({Inspector::tr("Read as"), captionText(*cell.readText)});
    if (cell.writtenAs)
        lines.push_back({Inspector::tr("Always saved as"), captionText(*cell.writtenAs)});
    if (!cell.saved)
        lines.push_back({Inspector::tr("Saved"), Inspector::tr("never: this record is shown only")});
    // A null pointer means no comparison and no line; a pointer to an empty text still adds the
    // line, with an empty value.
    if (otherText != nullptr)
        lines.push_back({Inspector::tr("Other file"), *otherText});
    return lines;
}

QString inspectorToolTip(const std::vector<InspectorLine>& lines)
{
    // Labels and values are HTML-escaped, so a text holding '<' or '&' shows as typed, and
    // white-space:pre keeps its runs of spaces.
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    // The right padding keeps the widest value clear of the tooltip's edge.
    for (const InspectorLine& line : lines)
        html += QStringLiteral("<tr><td>%1&nbsp;&nbsp;</td>"
                               "<td style=\"white-space:pre; padding-right:4px\">%2</td></tr>")
                    .arg(line.label.toHtmlEscaped(), line.value.toHtmlEscaped());
    return html + QStringLiteral("</table>");
}

} // namespace quill::app
