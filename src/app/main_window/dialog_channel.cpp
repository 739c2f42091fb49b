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
    case FilePurpose::OpenGame:
    case FilePurpose::SavePicture: break;
    }
    return {};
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
