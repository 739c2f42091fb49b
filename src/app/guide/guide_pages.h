// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QUrl>

class QTextDocument;

namespace quill::app {

// Where the guide's pages and pictures are built into the program.
inline constexpr char kGuideRoot[] = "qrc:/guide/";

// The sections the dialogs' Help buttons open.
namespace guide_section {
inline constexpr char kPreferences[] = "getting-started.md#preferences";
inline constexpr char kFindInTables[] = "tables.md#find-in-tables";
inline constexpr char kChangeCells[] = "tables.md#change-selected-cells";
inline constexpr char kImportPicture[] = "textures.md#import-a-picture";
} // namespace guide_section

// A page of the guide and a heading in it, as "tables.md#find-in-tables"; an empty section is the first page.
QUrl guideUrl(const QString& section);

// The name a heading is linked by, as GitHub makes it, so that the same links work
// there and in the program: "Find in tables…" gives "find-in-tables".
QString headingAnchor(const QString& heading);

// The heading of a page whose anchor is `anchor`; an invalid block when there is none.
QTextBlock findHeading(const QTextDocument& page, const QString& anchor);

// Every page of the guide, as "index.md".
QStringList guidePages();

} // namespace quill::app
