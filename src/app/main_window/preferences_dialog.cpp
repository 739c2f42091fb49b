// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quill::app {

PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent), form_(new QFormLayout), keepBackup_(new QCheckBox(QStringLiteral("Keep a backup of the original file")))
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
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
    Preferences chosen;
    chosen.keepBackup = keepBackup_->isChecked();
    chosen.theme = static_cast<Theme>(theme_->currentData().toInt());
    return chosen;
}

} // namespace quill::app
