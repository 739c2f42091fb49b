// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_core.h"
#include "intro_form.h"
#include "startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    quill::app::setProgramIdentity();
    QApplication::setApplicationVersion(QStringLiteral(QUILLMORE_VERSION));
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

    TFormCore window;
    // TODO(main window): once TFormCore offers displayMode()/setDisplayMode() and
    // backdrop()/setBackdrop(), one call applies the stored settings (after the
    // caption step) and stores them whenever the window closes:
    //   quill::app::keepWindowSettings(window, quill::tables::defaultSettingsPath(), window.showMessage);
    // (window_settings_io.h). The status-bar boxes become TStatusBox with
    // loadSkinSet(quill::app::applicationDataFolder()) and the page selector
    // draws paintPageSelectorEnds (skins.h).
    window.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !args.at(1).isEmpty())
        window.openFile(args.at(1));
    return QApplication::exec();
}
