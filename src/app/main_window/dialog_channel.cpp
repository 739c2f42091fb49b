// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/dialog_channel.h"

#include "app/texture_page/import_preview_dialog.h"
#include "app/texture_page/texture_file_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>

namespace quill::app {

namespace {

// The filter text for each purpose, translated at the time of the call. SavePicture gets an empty
// string, which sets no filter at all.
QString fileFilter(FilePurpose purpose)
{
    switch (purpose) {
    case FilePurpose::OpenPatch:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "Patches (*.json);;All files (*)");
    // SaveGameCopy and CompareGame offer the same filter.
    case FilePurpose::SaveGameCopy:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "LCS and VCS game data (*.dtz);;All files (*)");
    case FilePurpose::CompareGame:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "LCS and VCS game data (*.dtz);;All files (*)");
    // No "All files" entry here. CSV comes first, which matches the "csv" default suffix that
    // askTableFileName starts with.
    case FilePurpose::ExportTable:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "CSV for spreadsheets (*.csv);;JSON (*.json)");
    case FilePurpose::ImportTable:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "Tables (*.csv *.json);;All files (*)");
    // What opens is decided by the content; the names only narrow the list.
    case FilePurpose::OpenGame:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "Game data and disc images "
                                           "(*.dtz *.DTZ *.iso *.ISO *.cso *.CSO *.zso *.ZSO);;All files (*)");
    case FilePurpose::OriginalImage:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "Disc images (*.iso *.ISO *.cso *.CSO *.zso *.ZSO);;All files (*)");
    case FilePurpose::PlayerPatch:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "xdelta patches (*.xdelta);;All files (*)");
    case FilePurpose::ExportPalette:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "GIMP palette (*.gpl);;PNG swatch strip (*.png)");
    case FilePurpose::ImportPalette:
        return QCoreApplication::translate("quill::app::DialogChannel",
                                           "Palettes (*.gpl *.png);;All files (*)");
    case FilePurpose::SavePicture: break;
    }
    return {};
}

// A progress dialog that appears once its task has taken a second; the
// dialog's own timer and value decide when.
class ProgressDialogView : public ProgressView {
public:
    // Progress runs from 0 to kSteps, whatever the task's own units. The dialog is parented to the
    // window but owned by this view, which deletes it.
    ProgressDialogView(QWidget* parent, const QString& title, const QString& text, bool cancellable)
        : dialog_(new QProgressDialog(text, QCoreApplication::translate("quill::app::DialogChannel", "Cancel"), 0,
                                      kSteps, parent))
    {
        dialog_->setWindowTitle(title);
        dialog_->setWindowModality(Qt::WindowModal);
        // The dialog stays hidden for short tasks; it shows only after this many milliseconds.
        dialog_->setMinimumDuration(1000);
        // Reaching the maximum neither hides nor resets the dialog. It stays until the view is
        // destroyed.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        if (!cancellable)
            dialog_->setCancelButton(nullptr);
        dialog_->setValue(0);
    }
    // dialog_ is a QPointer. If the parent window deleted the dialog first, it is null here, and
    // delete, setProgress() and cancelled() all cope with that.
    ~ProgressDialogView() override { delete dialog_; }
    ProgressDialogView(const ProgressDialogView&) = delete;
    ProgressDialogView& operator=(const ProgressDialogView&) = delete;

    void setProgress(std::uint64_t done, std::uint64_t total) override
    {
        if (dialog_ == nullptr)
            return;
        // Set even when how far is not known: a shown dialog takes its Cancel click while it is set.
        dialog_->setMaximum(total == 0 ? 0 : kSteps);
        // Scales to kSteps and clamps overshoot. Done 3 of 8 gives 3*1000/8 = 375; done 10 of 8
        // gives 1000. A total of 0 sets both range ends to 0, which shows a busy bar.
        dialog_->setValue(total == 0 ? 0 : static_cast<int>(std::min(done, total) * kSteps / total));
    }
    // Once the dialog is gone, the task always reads as not cancelled.
    bool cancelled() const override { return dialog_ != nullptr && dialog_->wasCanceled(); }

private:
    static constexpr int kSteps = 1000;
    QPointer<QProgressDialog> dialog_;
};

// A table's save dialog: a name typed without an extension gets the one of the chosen filter.
QString askTableFileName(QWidget* parent, const QString& proposedName)
{
    // proposedName goes in the directory argument; a file name in it becomes the preselected name.
    QFileDialog dialog(parent, QString(), proposedName, fileFilter(FilePurpose::ExportTable));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Choosing the JSON filter changes the suffix. "weapons" typed with JSON chosen is saved as
    // "weapons.json"; any other filter goes back to csv.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.json")) ? QStringLiteral("json")
                                                                           : QStringLiteral("csv"));
    });
    // Cancel, or no file chosen, gives an empty string, as getSaveFileName does.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

} // namespace

QWidget* DialogChannel::dialogParent() const
{
    // Before setWindow(), or after the window is destroyed (the QPointer then reads null), dialogs
    // sit over whatever window is active. If none is active, they are top-level.
    return window_ != nullptr ? window_.data() : QApplication::activeWindow();
}

QString DialogChannel::title() const
{
    const QWidget* parent = dialogParent();
    // Every dialog is titled with its parent's caption. With no parent at all, the application's
    // display name is used.
    return parent != nullptr ? parent->windowTitle() : QApplication::applicationDisplayName();
}

void DialogChannel::showMessage(const QString& text)
{
    QMessageBox::information(dialogParent(), title(), text);
}

UnsavedAnswer DialogChannel::askSaveChanges(const QString& question)
{
    // Enter saves. Escape, closing the box, or any other result is read as Cancel by the switch
    // below.
    const auto answer = QMessageBox::question(dialogParent(), title(), question,
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save: return UnsavedAnswer::Save;
    case QMessageBox::Discard: return UnsavedAnswer::Discard;
    default: return UnsavedAnswer::Cancel;
    }
}

// Each answer becomes a button in the given order, and the index of the clicked one is returned.
// Only cancelAnswer gets the reject role and the Escape key.
int DialogChannel::ask(const Question& question)
{
    QMessageBox box(QMessageBox::Question, title(), question.text, QMessageBox::NoButton, dialogParent());
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < question.answers.size(); ++i) {
        const bool cancels = question.cancelAnswer == i;
        buttons << box.addButton(question.answers[i], cancels ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (cancels)
            box.setEscapeButton(buttons.back());
    }
    // A defaultAnswer outside the button range, such as -1, sets no default button.
    if (question.defaultAnswer >= 0 && question.defaultAnswer < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[question.defaultAnswer]));
    box.exec();
    const int chosen = static_cast<int>(buttons.indexOf(box.clickedButton()));
    // If no listed button was clicked, the result falls back to cancelAnswer. Without one,
    // defaultAnswer is returned as given, even if it names no button.
    return chosen >= 0 ? chosen : question.cancelAnswer.value_or(question.defaultAnswer);
}

QString DialogChannel::askOpenFile(FilePurpose purpose)
{
    // An empty string means the user cancelled.
    return QFileDialog::getOpenFileName(dialogParent(), QString(), QString(), fileFilter(purpose));
}

QString DialogChannel::askSaveFile(FilePurpose purpose, const QString& proposedName)
{
    // Table export needs its own dialog so that the suffix can follow the chosen filter. The
    // static getSaveFileName offers no hook for that.
    if (purpose == FilePurpose::ExportTable)
        return askTableFileName(dialogParent(), proposedName);
    return QFileDialog::getSaveFileName(dialogParent(), QString(), proposedName, fileFilter(purpose));
}

QString DialogChannel::askTextureExportFile(const QString& folder, const QString& proposedName)
{
    TextureExportDialog dialog(dialogParent(), folder, proposedName);
    // Cancel gives an empty path.
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}

ImportAnswer DialogChannel::askTextureImportFile(const ImportQuestion& question)
{
    TextureImportDialog dialog(dialogParent(), question);
    // Cancel gives a default-constructed ImportAnswer.
    return dialog.exec() == QDialog::Accepted ? dialog.answer() : ImportAnswer{};
}

std::optional<ImportPreview> DialogChannel::confirmTextureImport(const ImportPreviewQuestion& question)
{
    ImportPreviewDialog dialog(dialogParent(), question);
    // An accepted dialog whose shown preview has no change also gives nothing, just like Cancel.
    if (dialog.exec() != QDialog::Accepted || !dialog.shown().change)
        return std::nullopt;
    return dialog.shown();
}

std::optional<int> DialogChannel::choose(const QString& text, const QStringList& items)
{
    bool ok = false;
    const QString chosen = QInputDialog::getItem(dialogParent(), title(), text, items, 0, false, &ok);
    // The list is not editable and starts at its first item. indexOf() finds the first equal text,
    // so duplicate items always map to the first one's index.
    return ok ? std::optional<int>(static_cast<int>(items.indexOf(chosen))) : std::nullopt;
}

std::unique_ptr<ProgressView> DialogChannel::showProgress(const QString& text, bool cancellable)
{
    // The parent and title are fixed now. The dialog lives as long as the returned view.
    return std::make_unique<ProgressDialogView>(dialogParent(), title(), text, cancellable);
}

std::optional<QColor> DialogChannel::askColour(const QString& title, const QColor& current)
{
    // The alpha channel is offered. Cancel yields an invalid colour, which becomes nothing.
    const QColor chosen = QColorDialog::getColor(current, dialogParent(), title, QColorDialog::ShowAlphaChannel);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

std::optional<QString> DialogChannel::askText(const QString& title, const QString& label, const QString& lastText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, label, QLineEdit::Normal, lastText, &ok);
    // An accepted empty text comes back as an empty string, which is not the same as nothing for
    // Cancel.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

} // namespace quill::app
