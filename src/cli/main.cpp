// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include "language/language.h"

#include <QCoreApplication>
#include <QString>

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The application object only carries the translators: messages and help
    // follow the system's language.
    QCoreApplication app(argc, argv);
    // Qt takes the user's locale for the C library too; numbers written for
    // scripts keep the decimal point whatever the language.
    std::setlocale(LC_ALL, "C");
    quill::language::useTranslation(app, QString());
    return quill::cli::runCli(args, {std::cout, std::cerr});
}
