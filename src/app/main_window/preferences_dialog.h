// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/preferences/preferences.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

namespace quill::app {

// Edit > "Preferences…": one row of a form per preference, OK and Cancel.
// A new preference adds its row in the constructor and reads it back in
// preferences().
class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    PreferencesDialog(const Preferences& current, QWidget* parent = nullptr);

    // The preferences as the dialog shows them.
    Preferences preferences() const;

private:
    // A row of the form: `control`, with a line that explains it below.
    void addRow(QWidget* control, const QString& explanation);

    QFormLayout* form_;
    QCheckBox* keepBackup_;
    QComboBox* theme_;
    QLineEdit* emulatorCommand_;
    QLineEdit* textureEditor_;
    QComboBox* language_;
    Preferences current_;
};

} // namespace quill::app
