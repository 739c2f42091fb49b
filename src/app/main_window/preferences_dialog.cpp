// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/preferences_dialog.h"

#include "app/guide/guide_pages.h"
#include "app/guide/guide_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quill::app {

PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent), form_(new QFormLayout), keepBackup_(new QCheckBox(QStringLiteral("Keep a backup of the original file"))),
      current_(current)
{
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences - Quillmore"));

    keepBackup_->setObjectName(QStringLiteral("keepBackupBox"));
    keepBackup_->setChecked(current.keepBackup);
    addRow(keepBackup_, QStringLiteral("Before the first save over a file, the file as it was is kept beside it "
                                       "(game.dtz as game.dtz.bak). An existing backup is never overwritten."));

    theme_ = new QComboBox(this);
    theme_->setObjectName(QStringLiteral("themeList"));
    for (Theme theme : {Theme::System, Theme::Light, Theme::Dark})
        theme_->addItem(themeName(theme), QVariant::fromValue(static_cast<int>(theme)));
    theme_->setCurrentIndex(theme_->findData(static_cast<int>(current.theme)));
    auto* themeRow = new QHBoxLayout;
    auto* themeLabel = new QLabel(QStringLiteral("Theme:"), this);
    themeLabel->setBuddy(theme_);
    themeRow->addWidget(themeLabel);
    themeRow->addWidget(theme_);
    themeRow->addStretch(1);
    form_->addRow(themeRow);
    auto* themeNote = new QLabel(QStringLiteral("System follows the desktop's colours; Light and Dark look alike on "
                                                "every desktop."),
                                 this);
    themeNote->setWordWrap(true);
    themeNote->setContentsMargins(0, 0, 0, 6);
    form_->addRow(themeNote);

    emulatorCommand_ = new QLineEdit(current.emulatorCommand, this);
    emulatorCommand_->setObjectName(QStringLiteral("emulatorCommandBox"));
    emulatorCommand_->setPlaceholderText(QStringLiteral("PPSSPPSDL %f"));
    auto* emulatorLabel = new QLabel(QStringLiteral("Emulator:"), this);
    emulatorLabel->setBuddy(emulatorCommand_);
    auto* emulatorRow = new QHBoxLayout;
    emulatorRow->addWidget(emulatorLabel);
    emulatorRow->addWidget(emulatorCommand_, 1);
    form_->addRow(emulatorRow);
    auto* emulatorNote = new QLabel(QStringLiteral("The command line File > \"Save and run\" starts on the saved disc "
                                                   "image, %f standing for the image (at the end when left out). "
                                                   "Left empty, an emulator found on the system is offered."),
                                    this);
    emulatorNote->setWordWrap(true);
    emulatorNote->setContentsMargins(0, 0, 0, 6);
    form_->addRow(emulatorNote);

    textureEditor_ = new QLineEdit(current.textureEditor, this);
    textureEditor_->setObjectName(QStringLiteral("textureEditorBox"));
    textureEditor_->setPlaceholderText(QStringLiteral("gimp"));
    auto* textureEditorLabel = new QLabel(QStringLiteral("Paint program:"), this);
    textureEditorLabel->setBuddy(textureEditor_);
    auto* textureEditorRow = new QHBoxLayout;
    textureEditorRow->addWidget(textureEditorLabel);
    textureEditorRow->addWidget(textureEditor_, 1);
    form_->addRow(textureEditorRow);
    auto* textureEditorNote =
        new QLabel(QStringLiteral("The program \"Edit in external program\" opens a texture's PNG with, the file "
                                  "given as its one argument. Left empty, the desktop's program for PNG files."),
                   this);
    textureEditorNote->setWordWrap(true);
    textureEditorNote->setContentsMargins(0, 0, 0, 6);
    form_->addRow(textureEditorNote);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    offerGuideHelp(*buttons, guide_section::kPreferences);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void PreferencesDialog::addRow(QWidget* control, const QString& explanation)
{
    form_->addRow(control);
    auto* note = new QLabel(explanation, this);
    note->setWordWrap(true);
    // Indented under the control's text.
    note->setContentsMargins(22, 0, 0, 6);
    form_->addRow(note);
}

Preferences PreferencesDialog::preferences() const
{
    // What the dialog does not show (the import's dither choice) stays as it was.
    Preferences chosen = current_;
    chosen.keepBackup = keepBackup_->isChecked();
    chosen.theme = static_cast<Theme>(theme_->currentData().toInt());
    chosen.emulatorCommand = emulatorCommand_->text().trimmed();
    chosen.textureEditor = textureEditor_->text().trimmed();
    return chosen;
}

} // namespace quill::app
