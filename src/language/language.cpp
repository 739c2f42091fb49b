// SPDX-License-Identifier: GPL-3.0-or-later
#include "language/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quill::language {

namespace {

// Where the build puts the .qm files in the programs' resources.
constexpr char kResourceFolder[] = ":/i18n";
constexpr char kProgramPrefix[] = "quillmore_";

bool installFrom(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    // Installed even while it holds no text yet (installTranslator() then says
    // false): it is the language asked for all the same.
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

std::vector<Translation> builtInTranslations()
{
    std::vector<Translation> translations;
    const QString prefix = QLatin1String(kProgramPrefix);
    const QStringList files = QDir(QLatin1String(kResourceFolder))
                                  .entryList({prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString code = file.mid(prefix.size()).chopped(3);
        translations.push_back({code, QLocale(code).nativeLanguageName()});
    }
    return translations;
}

bool useTranslation(QCoreApplication& app, const QString& code)
{
    const QLocale locale = code.isEmpty() ? QLocale::system() : QLocale(code);
    const bool found = installFrom(app, locale, QStringLiteral("quillmore"), QLatin1String(kResourceFolder));
    // Only beside a translation of our own: Qt's buttons alone in another
    // language would make a mixed window.
    if (found)
        installFrom(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return found;
}

} // namespace quill::language
