// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/change_cells_dialog.h"

#include "app/guide/guide_pages.h"
#include "app/guide/guide_window.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quill::app {

namespace {

// The four choices in the order their radio buttons appear. Each operation's enum value is also
// its button id in the group, which lets change() and setChange() convert between the two with a
// cast. The texts are only marked here; tr() translates them when the buttons are made, under the
// same class context.
constexpr struct {
    tables::BulkOperation operation;
    const char* text;
    const char* name;
} kChoices[] = {
    {tables::BulkOperation::Set, QT_TRANSLATE_NOOP("quill::app::ChangeCellsDialog", "Set to"),
     "setChoice"},
    {tables::BulkOperation::Add, QT_TRANSLATE_NOOP("quill::app::ChangeCellsDialog", "Add"),
     "addChoice"},
    {tables::BulkOperation::Multiply, QT_TRANSLATE_NOOP("quill::app::ChangeCellsDialog", "Multiply by"),
     "multiplyChoice"},
    {tables::BulkOperation::Percent, QT_TRANSLATE_NOOP("quill::app::ChangeCellsDialog", "Change by %"),
     "percentChoice"},
};

} // namespace

ChangeCellsDialog::ChangeCellsDialog(const QString& selectedText, QWidget* parent)
    : QDialog(parent), operations_(new QButtonGroup(this)), valueEdit_(new QLineEdit(this)),
      problemLabel_(new QLabel(this))
{
    setObjectName(QStringLiteral("changeCellsDialog"));
    setWindowTitle(tr("Change selected cells"));
    auto* layout = new QVBoxLayout(this);
    auto* what = new QLabel(tr("Change %1:").arg(selectedText), this);
    what->setObjectName(QStringLiteral("selectedCellsLabel"));
    layout->addWidget(what);
    for (const auto& choice : kChoices) {
        auto* button = new QRadioButton(tr(choice.text), this);
        button->setObjectName(QString::fromLatin1(choice.name));
        operations_->addButton(button, static_cast<int>(choice.operation));
        layout->addWidget(button);
    }
    // Percent starts checked, and the group is exclusive, so from here on exactly one button is
    // checked and checkedId() always names an operation.
    operations_->button(static_cast<int>(tables::BulkOperation::Percent))->setChecked(true);
    valueEdit_->setObjectName(QStringLiteral("valueEdit"));
    valueEdit_->setPlaceholderText(tr("a number, as 10 or -0.5"));
    layout->addWidget(valueEdit_);
    problemLabel_->setObjectName(QStringLiteral("problemLabel"));
    layout->addWidget(problemLabel_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // okButton_ must be set before showValidity() runs at the end of the constructor, which
    // enables or greys it.
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    offerGuideHelp(*buttons, guide_section::kChangeCells);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(valueEdit_, &QLineEdit::textChanged, this, &ChangeCellsDialog::showValidity);
    showValidity();
}

std::optional<tables::BulkChange> ChangeCellsDialog::change() const
{
    // Spaces around the value are ignored; parseBulkOperand alone decides what counts as a number.
    // Empty or non-numeric text gives nothing.
    const auto operand = tables::parseBulkOperand(valueEdit_->text().trimmed().toStdString());
    if (!operand)
        return std::nullopt;
    // The cast is sound because one of the kChoices buttons is always checked, as set up in the
    // constructor.
    return tables::BulkChange{static_cast<tables::BulkOperation>(operations_->checkedId()), *operand};
}

void ChangeCellsDialog::setChange(tables::BulkOperation operation, const QString& value)
{
    // The operation must be one of the four in kChoices, since button() only finds the ids added
    // there.
    operations_->button(static_cast<int>(operation))->setChecked(true);
    // Setting the text emits textChanged, so showValidity() updates OK and the problem label here
    // too.
    valueEdit_->setText(value);
}

void ChangeCellsDialog::showValidity()
{
    const bool valid = change().has_value();
    okButton_->setEnabled(valid);
    // An empty box greys OK but names no problem. Only a non-empty non-number is named: "abc"
    // gives "\"abc\" is no number."
    problemLabel_->setText(valid || valueEdit_->text().isEmpty()
                               ? QString()
                               : tr("\"%1\" is no number.").arg(valueEdit_->text()));
}

} // namespace quill::app
