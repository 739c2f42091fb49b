// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/language.h"

#include "app/support/application_environment.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace language = quill::language;

namespace {

// Registers a global environment that sets up a QCoreApplication for all tests. The pointer is
// kept only so that the call runs during static initialisation, and Google Test owns the
// environment.
const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new quill::testsupport::ApplicationEnvironment<QCoreApplication>);

// The translators useTranslation() left on the application.
int installedTranslators()
{
    // Counts the QTranslator objects that are children of the application, which is how installed
    // translators are found here.
    return static_cast<int>(QCoreApplication::instance()->findChildren<QTranslator*>().size());
}

} // namespace

// German must come first among the built-in translations, with the code "de" and its name written
// in German.
TEST(LanguageTest, GermanIsBuiltInUnderItsOwnName)
{
    const std::vector<language::Translation> translations = language::builtInTranslations();
    ASSERT_FALSE(translations.empty());
    EXPECT_EQ(translations.front().code, "de");
    EXPECT_EQ(translations.front().ownName, "Deutsch");
}

// "de_AT" installs a translator just as "de" does, while "en" and "xx" install none. The return
// value and the count of translators must agree in every case.
TEST(LanguageTest, OnlyALanguageWithATranslationInstallsOne)
{
    struct Case {
        const char* code;
        bool installed;
    };
    for (const Case& each : {Case{"de", true}, Case{"de_AT", true}, Case{"en", false}, Case{"xx", false}}) {
        EXPECT_EQ(language::useTranslation(*QCoreApplication::instance(), QString::fromLatin1(each.code)),
                  each.installed)
            << each.code;
        EXPECT_EQ(installedTranslators() > 0, each.installed) << each.code;
        // Deletes every translator after each case, so the next case counts only what it installed
        // itself.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
    }
}

// When no code is given, the system language decides. Here that language is C, so nothing is
// installed.
TEST(LanguageTest, TheSystemLanguageIsTakenWhenNoneIsChosen)
{
    // The tests run with LANGUAGE=C, as on a machine set to no language.
    EXPECT_FALSE(language::useTranslation(*QCoreApplication::instance(), QString()));
    EXPECT_EQ(installedTranslators(), 0);
}
