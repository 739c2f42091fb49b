// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>

namespace quill::apptest {

// A stand-in for a real translation into a wordier language: every text of
// every context comes back 40 % longer and in brackets, so that a text the
// layout cuts shows at once and a text left untranslated stands out by its
// missing brackets. Placeholders (%1, %L2, %n), accelerators (&Open, &&),
// HTML tags and entities stay as they were, so .arg(), mnemonics and rich
// text work as with a real translation.
class PseudoTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

    // `text` lengthened by 40 % of its visible characters and bracketed.
    static QString lengthen(const QString& text);
};

} // namespace quill::apptest
