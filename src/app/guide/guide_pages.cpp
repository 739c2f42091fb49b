// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guide/guide_pages.h"

#include <QDir>
#include <QTextDocument>

namespace quill::app {

QUrl guideUrl(const QString& section)
{
    // Resolved against the resource root, so "tables.md#find-in-tables" becomes
    // "qrc:/guide/tables.md#find-in-tables".
    return QUrl(QString::fromLatin1(kGuideRoot)).resolved(QUrl(section.isEmpty() ? QStringLiteral("index.md") : section));
}

QString headingAnchor(const QString& heading)
{
    QString anchor;
    // Letters, digits, '-' and '_' are kept, spaces become '-' and anything else is dropped, so
    // "…" vanishes.
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

QTextBlock findHeading(const QTextDocument& page, const QString& anchor)
{
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        // Only heading blocks are compared, and the first heading with a matching anchor wins.
        if (block.blockFormat().headingLevel() > 0 && headingAnchor(block.text()) == anchor)
            return block;
    }
    return {};
}

QStringList guidePages()
{
    // Files only, sorted by name.
    return QDir(QStringLiteral(":/guide")).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

} // namespace quill::app
