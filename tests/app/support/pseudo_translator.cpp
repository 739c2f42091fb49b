// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/support/pseudo_translator.h"

#include <QRegularExpression>

namespace quill::apptest {

namespace {

// What a translator must leave as it is: HTML tags and entities, placeholders,
// an accelerator with its letter and the doubled ampersand that shows one.
const QRegularExpression& keptPieces()
{
    static const QRegularExpression pieces(
        QStringLiteral(R"(<[^>]*>|&#?[A-Za-z0-9]+;|%L?[0-9]{1,2}|%n|&&|&[^\s&])"));
    return pieces;
}

// One more character for every two and a half visible ones (rounded up), spread over the
// text so that every line and every word grows, not only the end.
void appendLengthened(QString& out, QStringView plain, qsizetype& visible)
{
    for (const QChar c : plain) {
        out += c;
        if (c == QLatin1Char('\n'))
            continue;
        ++visible;
        if ((visible * 2 + 4) / 5 > (visible * 2 + 2) / 5)
            out += c.isLetter() ? c : QChar(u'~');
    }
}

} // namespace

QString PseudoTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    // Qt asks for the layout direction by this text; a translation answers "LTR" or "RTL".
    if (sourceText == nullptr || *sourceText == '\0' || qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
        return {};
    // A file dialog's filter list ends in its patterns, which a bracket after them would break; each filter is
    // lengthened on its own, its patterns kept.
    const QString text = QString::fromUtf8(sourceText);
    static const QRegularExpression filter(QStringLiteral("^(.*\\S)( \\([^()]*\\))$"));
    if (text.contains(QStringLiteral("(*"))) {
        QStringList filters = text.split(QStringLiteral(";;"));
        for (QString& one : filters)
            if (const QRegularExpressionMatch match = filter.match(one); match.hasMatch())
                one = lengthen(match.captured(1)) + match.captured(2);
        return filters.join(QStringLiteral(";;"));
    }
    return lengthen(text);
}

QString PseudoTranslator::lengthen(const QString& text)
{
    QString out = QStringLiteral("[");
    qsizetype visible = 0;
    qsizetype at = 0;
    for (auto pieces = keptPieces().globalMatch(text); pieces.hasNext();) {
        const QRegularExpressionMatch piece = pieces.next();
        appendLengthened(out, QStringView(text).sliced(at, piece.capturedStart() - at), visible);
        out += piece.captured();
        at = piece.capturedEnd();
    }
    appendLengthened(out, QStringView(text).sliced(at), visible);
    return out + QLatin1Char(']');
}

} // namespace quill::apptest
