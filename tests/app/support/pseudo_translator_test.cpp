// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/support/pseudo_translator.h"
#include "app/support/test_application.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using quill::apptest::PseudoTranslator;

namespace {

// What must survive the lengthening as it was, in order.
struct Case {
    const char* source;
    // The pieces that must appear verbatim in the output, in this order. The newline is listed
    // because the lengthening copies it without counting it as visible.
    QStringList kept;
};

const Case kCases[] = {
    {"Save", {}},
    {"&Open", {"&O"}},
    {"Save copy as\u2026", {}},
    {"%1 was changed by another program.", {"%1"}},
    {"%L1 of %2 bytes && more", {"%L1", "%2", "&&"}},
    {"<b>Version:</b> 1.1.0 &amp; later", {"<b>", "</b>", "&amp;"}},
    {"first line\nsecond line", {"\n"}},
};

TEST(PseudoTranslator, lengthensByFortyPercentKeepingWhatCodeReadsInTheText)
{
    for (const Case& test : kCases) {
        const QString source = QString::fromUtf8(test.source);
        const QString lengthened = PseudoTranslator::lengthen(source);
        SCOPED_TRACE(lengthened.toStdString());
        EXPECT_TRUE(lengthened.startsWith(u'[') && lengthened.endsWith(u']'));
        qsizetype keptLength = 0;
        qsizetype from = 0;
        for (const QString& piece : test.kept) {
            // Searching from the end of the previous piece makes the pieces appear in order
            // without overlapping.
            const qsizetype at = lengthened.indexOf(piece, from);
            ASSERT_GE(at, 0) << piece.toStdString();
            from = at + piece.size();
            keptLength += piece.size();
        }
        // For "&Open": 5 characters less the 2 of "&O" leaves 3 visible.
        const qsizetype visible = source.size() - keptLength;
        // Output less its two brackets and the kept pieces must hold at least ceil(2/5) more than
        // the visible characters: "Save" has 4 visible, 4 + (8 + 4) / 5 = 6, and "[SSavve]" holds
        // 6 between its brackets.
        EXPECT_GE(lengthened.size() - 2 - keptLength, visible + (visible * 2 + 4) / 5);
    }
}

TEST(PseudoTranslator, answersForEveryContextButTheLayoutDirection)
{
    PseudoTranslator translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(QCoreApplication::translate("quill::app::MainWindow", "Save"), QStringLiteral("[SSavve]"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Open"), QStringLiteral("[&Oppenn]"));
    // "%n" is kept, and Qt puts 3 in its place after translating; the space, as the first visible
    // character, gets a "~" because it is not a letter.
    EXPECT_EQ(QCoreApplication::translate("Cells", "%n cells", nullptr, 3), QStringLiteral("[3 ~ceellss]"));
    // An empty answer makes Qt fall back to the source text, so the layout direction stays as
    // untranslated.
    EXPECT_EQ(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
              QStringLiteral("QT_LAYOUT_DIRECTION"));
    // Removing it keeps later tests in the same program from seeing lengthened texts.
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
