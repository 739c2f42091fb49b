// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/command_line.h"

#include "quillmore_version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace quill::app {

namespace {

// The editor's command line: the game.dtz to open, --help and --version.
// It is answered before the application object exists, so no translator is
// installed yet and the help stays English; the texts are marked for one.
void describeCommandLine(QCommandLineParser& parser)
{
    const auto text = [](const char* source) { return QCoreApplication::translate("quill::app::CommandLine", source); };
    // Qt's own window options (-style, -reverse) are words, never bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        text(QT_TRANSLATE_NOOP("quill::app::CommandLine",
                               "Quillmore opens, shows and edits game.dtz, the zlib-packed data container of the\n"
                               "PlayStation games LCS and VCS (PS2 and PSP builds): the textures of its texture\n"
                               "dictionaries and its handling, weapon, particle and pedestrian tables.")));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      text(QT_TRANSLATE_NOOP("quill::app::CommandLine", "Show this help and exit."))});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      text(QT_TRANSLATE_NOOP("quill::app::CommandLine", "Show the version and exit."))});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 text(QT_TRANSLATE_NOOP("quill::app::CommandLine", "The game.dtz to open at start.")),
                                 QStringLiteral("[file]"));
}

} // namespace

std::optional<int> answerHelpOrVersion(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    describeCommandLine(parser);
    // Qt's window options are unknown here: wrong options are reported once the window's QApplication exists.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("quillmore %s\n", quill::kVersion);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        int count = argc;
        const QCoreApplication named(count, argv); // the usage line names the program as it was called
        std::fputs(qPrintable(parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

std::optional<QString> fileToOpen()
{
    QCommandLineParser parser;
    describeCommandLine(parser);
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "quillmore: %s\nTry 'quillmore --help'.\n", qPrintable(parser.errorText()));
        return std::nullopt;
    }
    return parser.positionalArguments().value(0);
}

// The icon is rendered in several sizes at build time.
void useApplicationIcon()
{
    QIcon icon;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files))
        icon.addFile(picture.filePath());
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(quill::kApplicationId));
}

} // namespace quill::app
