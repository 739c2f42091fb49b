// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/dialog_channel.h"

#include "app/texture_page/texture_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace quill::app {

namespace {

QString fileFilter(FilePurpose purpose)
{
    switch (purpose) {
    case FilePurpose::OpenPatch: return QStringLiteral("Patches (*.json);;All files (*)");
    case FilePurpose::CompareGame: return QStringLiteral("LCS and VCS game data (*.dtz);;All files (*)");
    case FilePurpose::ExportTable: return QStringLiteral("CSV for spreadsheets (*.csv);;JSON (*.json)");
    case FilePurpose::ImportTable: return QStringLiteral("Tables (*.csv *.json);;All files (*)");
    case FilePurpose::OpenGame:
    case FilePurpose::SavePicture: break;
    }
    return {};
}

// A table's save dialog: a name typed without an extension gets the one of the chosen filter.
QString askTableFileName(QWidget* parent, const QString& proposedName)
{
    QFileDialog dialog(parent, QString(), proposedName, fileFilter(FilePurpose::ExportTable));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.json")) ? QStringLiteral("json")
                                                                           : QStringLiteral("csv"));
    });
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

} // namespace

QWidget* DialogChannel::dialogParent() const
{
    return window_ != nullptr ? window_.data() : QApplication::activeWindow();
}

QString DialogChannel::title() const
{
    const QWidget* parent = dialogParent();
    return parent != nullptr ? parent->windowTitle() : QApplication::applicationDisplayName();
}

void DialogChannel::showMessage(const QString& text)
{
    QMessageBox::information(dialogParent(), title(), text);
}

UnsavedAnswer DialogChannel::askSaveChanges(const QString& question)
{
    const auto answer = QMessageBox::question(dialogParent(), title(), question,
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save: return UnsavedAnswer::Save;
    case QMessageBox::Discard: return UnsavedAnswer::Discard;
    default: return UnsavedAnswer::Cancel;
    }
}

QString DialogChannel::askOpenFile(FilePurpose purpose)
{
    return QFileDialog::getOpenFileName(dialogParent(), QString(), QString(), fileFilter(purpose));
}

QString DialogChannel::askSaveFile(FilePurpose purpose, const QString& proposedName)
{
    if (purpose == FilePurpose::ExportTable)
        return askTableFileName(dialogParent(), proposedName);
    return QFileDialog::getSaveFileName(dialogParent(), QString(), proposedName, fileFilter(purpose));
}

QString DialogChannel::askTextureExportFile(const QString& folder, const QString& proposedName)
{
    TextureExportDialog dialog(dialogParent(), folder, proposedName);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}

ImportAnswer DialogChannel::askTextureImportFile(const ImportQuestion& question)
{
    TextureImportDialog dialog(dialogParent(), question);
    return dialog.exec() == QDialog::Accepted ? dialog.answer() : ImportAnswer{};
}

std::optional<QString> DialogChannel::askText(const QString& title, const QString& label, const QString& lastText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, label, QLineEdit::Normal, lastText, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

} // namespace quill::app
