// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/info_windows.h"

#include "app/look/link_label.h"
#include "app/look/theme.h"
#include "app/look/maker.h"
#include "app/look/window_font.h"

#include "quillmore_version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quill::app {

namespace {

// Fixed size, close box only.
void makeFixedDialog(QDialog& dialog, const QString& caption, QSize clientSize)
{
    dialog.setWindowTitle(caption);
    dialog.setFont(windowFont());
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(clientSize);
    dialog.setModal(true);
}

QPushButton* closeButton(QDialog& dialog)
{
    auto* button = new QPushButton(QStringLiteral("Close"), &dialog);
    button->setObjectName(QStringLiteral("closeButton"));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::close);
    return button;
}

QHBoxLayout* rightAligned(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    return row;
}

} // namespace

DescriptionWindow::DescriptionWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("descriptionWindow"));
    makeFixedDialog(*this, QStringLiteral("Description - Quillmore"), QSize(671, 478));

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("descriptionText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette white = text->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    text->setPalette(white);
    text->setPlainText(lines().join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(rightAligned(closeButton(*this)));
}

QStringList DescriptionWindow::lines()
{
    return {
        QStringLiteral("Quillmore is an advanced resource editor for GTA:LCS and GTA:VCS, which are contained in "
                       "game.dtz (on both platforms - "),
        QStringLiteral("PSP and PS2). Textures "),
        QStringLiteral("and configuration data settings (vehicle, weapon parameters, etc)."),
        QString(),
        QStringLiteral("Version: %1 public").arg(QString::fromLatin1(quill::kVersion)),
        QStringLiteral("Designer: Ravelin"),
        QStringLiteral("Years: 2010-2013"),
        QString(),
        QStringLiteral("======"),
        QStringLiteral("Supported platforms: PSP and PS2"),
        QStringLiteral("Supported formats: *.dtz"),
        QString(),
        QStringLiteral("======"),
        QStringLiteral("Features:"),
        QStringLiteral("* Support for texture resources in game.dtz (hud, particle, generic, fonts, menu): preview, "
                       "import and export."),
        QStringLiteral("* Support for configuration data resources in game.dtz (weapons, handling, particle, "
                       "pedstats): preview and edit."),
        QString(),
        QStringLiteral("======"),
        QStringLiteral("Notes:"),
        QStringLiteral("* Replaced textures should have the same parameters as the original ones."),
        QStringLiteral("* Application is still on testing development stage. Possible buggs will be corrected in "
                       "future versions. In particular, it will support larger "),
        QStringLiteral("amount of resources in "),
        QStringLiteral("game.dtz."),
        QStringLiteral("* Many fields of configuration data are not described. For clarification edit settings.ini. "
                       "Also it is better to publish descriptions in forum "),
        QStringLiteral("thread (link below)."),
        QStringLiteral("* If for some reason program run occurs errors, remove the registry key \"Run Mode\" at "
                       "\"HKEY_CURRENT_USER/Software/Ravelin "),
        QStringLiteral("Quillmore\"."),
        QString(),
        QStringLiteral("Ctrl+A - switching alpha modes in the texture editor module."),
        QString(),
        QStringLiteral("======"),
        QStringLiteral("Web site: ") + kMakerSite,
        QStringLiteral("Forum thread: ") + makerForumThread(),
        QStringLiteral("Please spread a link to the site instead of the program itself."),
        QStringLiteral("Application will be updated periodically."),
    };
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutWindow"));
    makeFixedDialog(*this, QStringLiteral("About - Quillmore"), QSize(597, 408));
    setAutoFillBackground(true);

    auto* version = new QLabel(QStringLiteral("Version: %1 development").arg(QString::fromLatin1(quill::kVersion)), this);
    QFont versionFont(QStringLiteral("Calibri"), 14);
    versionFont.setBold(true);
    version->setFont(versionFont);

    auto* notice = new QLabel(QStringLiteral("Quillmore is made by Ravelin, 2010-2013."), this);
    QPalette green = notice->palette();
    green.setColor(QPalette::WindowText, isDarkPalette(green) ? QColor(0x70, 0xD0, 0x70) : QColor(0, 128, 0));
    notice->setPalette(green);

    auto* heading = new QLabel(QStringLiteral("CAUTION! ABOUT TEXTURE EDITOR MODULE."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* caution = new QLabel(cautionLines().join(QLatin1Char('\n')), this);
    caution->setObjectName(QStringLiteral("cautionText"));
    caution->setFont(windowFont(7));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(notice);
    layout->addSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(caution);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new LinkLabel(kMakerSite, this));
    bottom->addStretch();
    bottom->addWidget(closeButton(*this));
    layout->addLayout(bottom);
}

QStringList AboutWindow::cautionLines()
{
    return {
        QStringLiteral("This program contains texture editor module which makes it possible to change in-game "
                       "textures."),
        QStringLiteral("Please note several fundamentally important  issues  related  to  its  acceptable  usage."),
        QStringLiteral("Developer   does not  endorse  or  encourage any usage of this program, which is not "
                       "consistent  with  human  moral"),
        QStringLiteral("principles  or  which  can  insult  someone's  moral  dignity,  national  or  religious  "
                       "personality."),
        QStringLiteral("This  primarily  applies  to  all  modified  in-game  textures.  This textures must not  "
                       "contain any  kinds of  obscenities, "),
        QStringLiteral("abusive inscriptions or any other insulting materials. In any form, direct or indirectly "
                       "hidden ('pseudo-humorous', etc.)"),
    };
}

} // namespace quill::app
