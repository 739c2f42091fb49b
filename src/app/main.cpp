// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_core.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmore"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMORE_VERSION));

    TFormCore window;
    window.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !args.at(1).isEmpty())
        window.openFile(args.at(1));
    return QApplication::exec();
}
