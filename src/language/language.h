// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class QCoreApplication;

namespace quill::language {

// A translation built into the programs.
struct Translation {
    // The locale name its file is made for ("de").
    QString code;
    // The language's name in itself ("Deutsch"), as a list of languages shows it.
    QString ownName;
};

// The translations built into the programs, by code.
std::vector<Translation> builtInTranslations();

// Installs on `app` the programs' translation for `code` ("de"), or, when
// `code` is empty, the first that matches the system's languages (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG); Qt's own texts (standard buttons) follow in the
// same language when Qt's translations are installed. English needs nothing,
// so an unknown or English language leaves the texts as they are. The
// translators live as long as `app`. True when a translation of the programs'
// texts was installed.
bool useTranslation(QCoreApplication& app, const QString& code);

} // namespace quill::language
