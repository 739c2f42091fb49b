// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/bulk_change.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quill::app {

// Edit > "Change selected cells…": which operation, and by how much. The
// value must be a number (tables::parseBulkOperand); OK stays greyed until it is.
class ChangeCellsDialog : public QDialog {
    Q_OBJECT

public:
    // `selectedText` tells what the change applies to: "12 cells of weapons".
    ChangeCellsDialog(const QString& selectedText, QWidget* parent = nullptr);

    // The change chosen; nothing while the value is no number.
    std::optional<tables::BulkChange> change() const;

    // For tests and for keeping the last choice: the operation and the value's text.
    void setChange(tables::BulkOperation operation, const QString& value);

private:
    void showValidity();

    QButtonGroup* operations_;
    QLineEdit* valueEdit_;
    QLabel* problemLabel_;
    QPushButton* okButton_ = nullptr;
};

} // namespace quill::app
