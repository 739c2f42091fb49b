// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/user_channel.h"

#include <QPointer>
#include <QWidget>

namespace quill::app {

// The editor's user channel on screen: message boxes, questions and file
// dialogs over the main window (or, before there is one, the active window),
// titled with its caption.
class DialogChannel : public UserChannel {
public:
    void setWindow(QWidget* window) { window_ = window; }

    void showMessage(const QString& text) override;
    UnsavedAnswer askSaveChanges(const QString& question) override;
    int ask(const Question& question) override;
    QString askOpenFile(FilePurpose purpose) override;
    QString askSaveFile(FilePurpose purpose, const QString& proposedName) override;
    QString askTextureExportFile(const QString& folder, const QString& proposedName) override;
    ImportAnswer askTextureImportFile(const ImportQuestion& question) override;
    std::optional<ImportPreview> confirmTextureImport(const ImportPreviewQuestion& question) override;
    std::optional<QColor> askColour(const QString& title, const QColor& current) override;
    std::optional<QString> askText(const QString& title, const QString& label, const QString& lastText) override;
    std::optional<int> choose(const QString& text, const QStringList& items) override;
    std::unique_ptr<ProgressView> showProgress(const QString& text, bool cancellable) override;

private:
    QWidget* dialogParent() const;
    QString title() const;

    QPointer<QWidget> window_;
};

} // namespace quill::app
