// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_core.h"
#include "intro_form.h"
#include "startup.h"
#include "window_settings_io.h"

#include "settings/settings_file.h"
#include "quillmore_version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The editor's command line: the game.dtz to open, --help and --version.
void describeCommandLine(QCommandLineParser& parser)
{
    // Qt's own window options (-style, -reverse) are words, never bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Quillmore opens, shows and edits game.dtz, the zlib-packed data container of the\n"
                       "PlayStation games LCS and VCS (PS2 and PSP builds): the textures of its texture\n"
                       "dictionaries and its handling, weapon, particle and pedestrian tables."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The game.dtz to open at start."),
                                 QStringLiteral("[file]"));
}

// --help and --version are answered before the window's QApplication exists,
// so that they need no display: the manual page is made from them at build time.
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

// The file to open at start ("" for none), or nothing when an unknown option was given.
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

// Every window (the main window, the greeting, the about box, the description)
// carries the program's icon, rendered in several sizes at build time. The
// desktop entry's name lets the desktop shell match the window to its menu entry.
void useApplicationIcon()
{
    QIcon icon;
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files))
        icon.addFile(picture.filePath());
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QString::fromLatin1(quill::kApplicationId));
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = answerHelpOrVersion(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    quill::app::setProgramIdentity();
    QApplication::setApplicationVersion(QString::fromLatin1(quill::kVersion));
    const std::optional<QString> file = fileToOpen();
    if (!file)
        return EXIT_FAILURE;
    useApplicationIcon();
    quill::app::useDotAsDecimalSeparator();

    // The run's kind is decided before any window exists. A first run writes the
    // skin pictures and shows only the greeting; its "Continue" starts a fresh
    // process and this one ends here.
    if (quill::app::takeFirstRunMarker(*quill::app::openRunModeStore())) {
        quill::app::TIntroForm intro;
        const auto showMessage = [](const QString& text) {
            QMessageBox::critical(nullptr, QStringLiteral("Quillmore"), text);
        };
        if (quill::app::runFirstStart(quill::app::applicationDataFolder(), intro, showMessage))
            return 0;
    }

    // The window sets its status texts and reads the grids' captions as it is
    // made; then the display settings and the size are applied from the same
    // Settings.ini, which receives them again whenever the window closes.
    TFormCore window;
    quill::app::keepWindowSettings(window, quill::settings::defaultSettingsPath(),
                                   [&window](const QString& text) { window.showMessage(text); });
    window.centreOnScreen();
    window.show();
    if (!file->isEmpty())
        window.openFile(*file);
    return QApplication::exec();
}
