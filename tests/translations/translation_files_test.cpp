// SPDX-License-Identifier: GPL-3.0-or-later
// The translation files against the sources: every text the programs
// translate is in them, and the German one translates them all.
#include "support/temp_dir.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

using quill::testsupport::TempDir;

namespace {

// Where the build keeps the tools, the committed file and the list of the translated sources.
const QString kLupdate = QStringLiteral(QUILLMORE_LUPDATE);
const QString kGermanFile = QStringLiteral(QUILLMORE_GERMAN_TS);
const QString kSourceList = QStringLiteral(QUILLMORE_TRANSLATED_SOURCES);

// One message element of a translation file, keyed by the context name seen before it;
// `unfinished` is true only when its translation element carries type="unfinished".
struct Message {
    QString context;
    QString source;
    bool unfinished = false;
};

// Parses the file as a stream of start elements, so a `name` element sets the context for every
// message after it until the next `name`. `source` and `translation` elements seen before any
// message are ignored. A file that fails to open is recorded as a non-fatal failure and parsing
// still runs.
std::vector<Message> readMessages(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        // Only start elements matter; readElementText consumes the text up to the matching end
        // element.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages.push_back({context, {}, false});
        else if (xml.name() == QLatin1String("source") && !messages.empty())
            messages.back().source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !messages.empty())
            messages.back().unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
    }
    // The loop also ends on a parse error, so the error is checked once the loop has finished.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

using TextSet = std::set<std::pair<QString, QString>>;

// Messages with the same context and source collapse into one entry, and std::set keeps the pairs
// sorted, which the set differences in the first test require.
TextSet textsOf(const std::vector<Message>& messages)
{
    TextSet texts;
    for (const Message& message : messages)
        texts.emplace(message.context, message.source);
    return texts;
}

// Each pair goes on its own indented line for a failure message; an empty set gives an empty
// string.
std::string listed(const TextSet& texts)
{
    std::string list;
    for (const auto& [context, source] : texts)
        list += "\n  " + context.toStdString() + ": " + source.toStdString();
    return list;
}

} // namespace

// lupdate runs on a temporary copy, so the committed file is never changed. The test then compares
// the texts of the copy with those of the committed file.
TEST(TranslationFilesTest, TheGermanFileHoldsExactlyTheTextsOfTheSources)
{
    const TempDir dir;
    const QString fresh = QString::fromStdString((dir / "quillmore_de.ts").string());
    ASSERT_TRUE(QFile::copy(kGermanFile, fresh));
    QProcess lupdate;
    // The options update_translations runs lupdate with, `|` between them.
    QStringList arguments = QStringLiteral(QUILLMORE_LUPDATE_OPTIONS).split(QLatin1Char('|'));
    // The '@' prefix makes lupdate read the source file names from the list file.
    arguments << QStringLiteral("-silent") << QLatin1Char('@') + kSourceList << QStringLiteral("-ts") << fresh;
    lupdate.start(kLupdate, arguments);
    // A timeout of -1 waits however long lupdate takes; the call returns false if the process
    // could not be started.
    ASSERT_TRUE(lupdate.waitForFinished(-1));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const TextSet committed = textsOf(readMessages(kGermanFile));
    const TextSet current = textsOf(readMessages(fresh));
    TextSet added;
    TextSet gone;
    // `added` holds texts only in the fresh copy, and `gone` holds texts only in the committed
    // file.
    std::ranges::set_difference(current, committed, std::inserter(added, added.end()));
    std::ranges::set_difference(committed, current, std::inserter(gone, gone.end()));
    EXPECT_TRUE(added.empty() && gone.empty())
        << "translations/quillmore_de.ts is behind the sources; build the target update_translations and commit it."
        << "\nNew texts:" << listed(added) << "\nTexts no longer in the sources:" << listed(gone);
}

// Reads only the committed file; every message whose translation is marked unfinished is collected
// and listed.
TEST(TranslationFilesTest, TheGermanTranslationIsComplete)
{
    TextSet unfinished;
    for (const Message& message : readMessages(kGermanFile))
        if (message.unfinished)
            unfinished.emplace(message.context, message.source);
    EXPECT_TRUE(unfinished.empty()) << "Untranslated:" << listed(unfinished);
}
