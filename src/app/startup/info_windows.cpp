// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/info_windows.h"

#include "app/look/link_label.h"
#include "app/look/theme.h"
#include "app/look/maker.h"
#include "app/look/window_font.h"

#include "quillmore_version.h"

#include <QCoreApplication>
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
    // Customising the hints and naming only the title and close button leaves no minimise or
    // maximise buttons; with the fixed size set next, the user cannot resize the window either.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setFixedSize(clientSize);
    dialog.setModal(true);
}

// Both dialogs take their Close button from here, so its text is translated once, under the about
// box's context. The object name lets the button be found by name, and as the default button it
// answers Enter.
QPushButton* closeButton(QDialog& dialog)
{
    auto* button = new QPushButton(QCoreApplication::translate("quill::app::AboutWindow", "Close"), &dialog);
    button->setObjectName(QStringLiteral("closeButton"));
    button->setDefault(true);
    // The dialog is the button's parent and its receiver, so the button lives and dies with the
    // dialog it closes.
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::close);
    return button;
}

// The stretch before the widget takes all spare width and pushes the widget to the right edge. The
// returned row has no parent until the caller adds it to a layout.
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
    // Sets the caption, the fixed 671 by 478 size and modality before any child is made.
    makeFixedDialog(*this, tr("Description - Quillmore"), QSize(671, 478));

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("descriptionText"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text box is white with black text whatever the theme, so the description reads the same
    // in a dark palette.
    QPalette white = text->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    text->setPalette(white);
    // Each element becomes its own line, even where one sentence goes on in the next element. An
    // empty string gives a blank line between sections.
    text->setPlainText(lines().join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(rightAligned(closeButton(*this)));
}

// Static, so the text can be read without building a window. Each line is a separate tr() entry
// and is translated on its own, while the "======" rules stay untranslated. The version and both
// web addresses are filled in on every call.
QStringList DescriptionWindow::lines()
{
    return {
        tr("Quillmore is an advanced resource editor for GTA:LCS and GTA:VCS, which are contained in "
                       "game.dtz (on both platforms - "),
        tr("PSP and PS2). Textures "),
        tr("and configuration data settings (vehicle, weapon parameters, etc)."),
        QString(),
        tr("Version: %1 public").arg(QString::fromLatin1(quill::kVersion)),
        tr("Designer: Ravelin"),
        tr("Years: 2010-2013"),
        QString(),
        QStringLiteral("======"),
        tr("Supported platforms: PSP and PS2"),
        tr("Supported formats: *.dtz"),
        QString(),
        QStringLiteral("======"),
        tr("Features:"),
        tr("* Support for texture resources in game.dtz (hud, particle, generic, fonts, menu): preview, "
                       "import and export."),
        tr("* Support for configuration data resources in game.dtz (weapons, handling, particle, "
                       "pedstats): preview and edit."),
        QString(),
        QStringLiteral("======"),
        tr("Notes:"),
        tr("* Replaced textures should have the same parameters as the original ones."),
        tr("* Application is still on testing development stage. Possible buggs will be corrected in "
                       "future versions. In particular, it will support larger "),
        tr("amount of resources in "),
        tr("game.dtz."),
        tr("* Many fields of configuration data are not described. For clarification edit settings.ini. "
                       "Also it is better to publish descriptions in forum "),
        tr("thread (link below)."),
        tr("* If for some reason program run occurs errors, remove the registry key \"Run Mode\" at "
                       "\"HKEY_CURRENT_USER/Software/Ravelin "),
        tr("Quillmore\"."),
        QString(),
        tr("Ctrl+A - switching alpha modes in the texture editor module."),
        QString(),
        QStringLiteral("======"),
        tr("Web site: %1").arg(kMakerSite),
        tr("Forum thread: %1").arg(makerForumThread()),
        tr("Please spread a link to the site instead of the program itself."),
        tr("Application will be updated periodically."),
    };
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutWindow"));
    makeFixedDialog(*this, tr("About - Quillmore"), QSize(597, 408));
    // The background is filled from the palette rather than left to the parent, so the palette
    // colours set below sit on a matching ground.
    setAutoFillBackground(true);

    auto* version = new QLabel(tr("Version: %1 development").arg(QString::fromLatin1(quill::kVersion)), this);
    QFont versionFont(QStringLiteral("Calibri"), 14);
    versionFont.setBold(true);
    version->setFont(versionFont);

    auto* notice = new QLabel(tr("Quillmore is made by Ravelin, 2010-2013."), this);
    QPalette green = notice->palette();
    // The green is chosen against the palette the label inherits: a light green when the palette
    // is dark, and a darker green otherwise, so the notice stays readable in both.
    green.setColor(QPalette::WindowText, isDarkPalette(green) ? QColor(0x70, 0xD0, 0x70) : QColor(0, 128, 0));
    notice->setPalette(green);

    auto* heading = new QLabel(tr("CAUTION! ABOUT TEXTURE EDITOR MODULE."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    // The caution lines are joined with line breaks, so each line starts on a new row.
    auto* caution = new QLabel(cautionLines().join(QLatin1Char('\n')), this);
    caution->setObjectName(QStringLiteral("cautionText"));
    caution->setFont(windowFont(7));
    // The English lines fit as they are broken; a longer translation wraps.
    caution->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(notice);
    layout->addSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(caution);
    layout->addStretch();
    // The bottom row puts the site link at the left and the Close button at the right, with the
    // stretch taking the space between them.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new LinkLabel(kMakerSite, this));
    bottom->addStretch();
    bottom->addWidget(closeButton(*this));
    layout->addLayout(bottom);
}

// Static like the description's lines, and each line is a separate translation entry, joined in
// order by the constructor.
QStringList AboutWindow::cautionLines()
{
    return {
        tr("This program contains texture editor module which makes it possible to change in-game "
                       "textures."),
        tr("Please note several fundamentally important  issues  related  to  its  acceptable  usage."),
        tr("Developer   does not  endorse  or  encourage any usage of this program, which is not "
                       "consistent  with  human  moral"),
        tr("principles  or  which  can  insult  someone's  moral  dignity,  national  or  religious  "
                       "personality."),
        tr("This  primarily  applies  to  all  modified  in-game  textures.  This textures must not  "
                       "contain any  kinds of  obscenities, "),
        tr("abusive inscriptions or any other insulting materials. In any form, direct or indirectly "
                       "hidden ('pseudo-humorous', etc.)"),
    };
}

} // namespace quill::app
