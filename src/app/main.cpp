// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/look/theme.h"
#include "app/main_window/dialog_channel.h"
#include "app/main_window/main_window.h"
#include "app/main_window/window_settings_io.h"
#include "app/preferences/preferences.h"
#include "app/preferences/user_store.h"
#include "app/session/app_paths.h"
#include "app/session/editor_parts.h"
#include "app/startup/command_line.h"
#include "app/startup/greeting_window.h"
#include "app/startup/startup.h"
#include "language/language.h"
#include "settings/settings_file.h"

#include "quillmore_version.h"

#include <QApplication>
#include <QSettings>

#include <cstdlib>

using namespace quill::app;

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = answerHelpOrVersion(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    setProgramIdentity();
    QApplication::setApplicationVersion(QString::fromLatin1(quill::kVersion));
    const std::optional<QString> file = fileToOpen();
    if (!file)
        return EXIT_FAILURE;
    useApplicationIcon();
    useDotAsDecimalSeparator();
    const Preferences preferences = PreferenceStore().load();
    // Every text is translated as it is made, so the language is set before the first window.
    quill::language::useTranslation(app, preferences.language);
    applyTheme(preferences.theme);
    DialogChannel channel;

    // The run's kind is decided before any window exists. A first run writes the
    // skin pictures and shows only the greeting; its "Continue" starts a fresh
    // process and this one ends here.
    if (takeFirstRunMarker(*openUserStore())) {
        GreetingWindow intro;
        if (runFirstStart(appDataFolder(), intro, [&channel](const QString& text) { channel.showMessage(text); }))
            return EXIT_SUCCESS;
    }

    // The window sets its status texts and reads the grids' captions as it is
    // made; then the display settings and the size are applied from the same
    // Settings.ini, which receives them again whenever the window closes.
    const auto settingsPath = quill::settings::defaultSettingsPath();
    EditorParts parts(channel, settingsPath);
    MainWindow window(parts);
    channel.setWindow(&window);
    keepWindowSettings(window, settingsPath, [&channel](const QString& text) { channel.showMessage(text); });
    window.centreOnScreen();
    window.show();
    if (!file->isEmpty())
        window.openFile(*file);
    return QApplication::exec();
}
