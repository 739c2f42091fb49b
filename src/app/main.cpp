// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_core.h"
#include "intro_form.h"
#include "startup.h"
#include "window_settings_io.h"

#include "settings/settings_file.h"
#include "quillmore_version.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quill::app::setProgramIdentity();
    QApplication::setApplicationVersion(QString::fromLatin1(quill::kVersion));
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
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !args.at(1).isEmpty())
        window.openFile(args.at(1));
    return QApplication::exec();
}
