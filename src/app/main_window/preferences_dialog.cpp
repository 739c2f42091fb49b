// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/preferences_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quill::app {

PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent), form_(new QFormLayout), keepBackup_(new QCheckBox(QStringLiteral("Keep a backup of the original file")))
{
    setObjectName(QStringLiteral("PreferencesForm"));
    setWindowTitle(QStringLiteral("Preferences - Quillmore"));

    keepBackup_->setObjectName(QStringLiteral("KeepBackup"));
    keepBackup_->setChecked(current.keepBackup);
    addRow(keepBackup_, QStringLiteral("Before the first save over a file, the file as it was is kept beside it "
                                       "(game.dtz as game.dtz.bak). An existing backup is never overwritten."));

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
    return chosen;
}

} // namespace quill::app
