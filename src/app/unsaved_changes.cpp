// SPDX-License-Identifier: GPL-3.0-or-later
#include "unsaved_changes.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>

UnsavedChanges::UnsavedChanges(QUndoStack& stack, QObject* parent) : QObject(parent), stack_(stack)
{
    // QUndoStack emits cleanChanged whenever a push, undo, redo, setClean or clear moves it onto
    // or off its clean state, so the stack keeps listeners current by itself, while the
    // outside-stack flag calls tell() directly.
    connect(&stack_, &QUndoStack::cleanChanged, this, [this] { tell(); });
}

bool UnsavedChanges::any() const
{
    // Either source is enough: after an applied patch, undoing back to the clean index still
    // leaves the document unsaved.
    return outsideStack_ || !stack_.isClean();
}

void UnsavedChanges::markChangedOutsideStack()
{
    outsideStack_ = true;
    tell();
}

void UnsavedChanges::markSaved()
{
    outsideStack_ = false;
    // If the stack was not clean, setClean also fires cleanChanged and the lambda above calls
    // tell(), so changed may be emitted twice with the same value.
    stack_.setClean();
    tell();
}

void UnsavedChanges::forget()
{
    outsideStack_ = false;
    // clear() empties the stack and leaves it clean, and the flag is reset first, so listeners
    // hear false.
    stack_.clear();
    tell();
}

void UnsavedChanges::tell()
{
    // Listeners always receive the combined state, never just which of the two sources moved.
    emit changed(any());
}

QString windowCaption(const QString& programName, bool unsaved)
{
    return unsaved ? programName + QStringLiteral(" *") : programName;
}

QString saveChangesQuestion(const QString& path)
{
    // Only the file name is shown, so "dir/game.dtz" gives "Save changes to game.dtz?".
    return QStringLiteral("Save changes to %1?").arg(QFileInfo(path).fileName());
}

UnsavedAnswer askSaveChangesBox(QWidget* parent, const QString& title, const QString& question)
{
    const auto answer = QMessageBox::question(parent, title, question,
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    switch (answer) {
    case QMessageBox::Save: return UnsavedAnswer::Save;
    case QMessageBox::Discard: return UnsavedAnswer::Discard;
    // Cancel and any other result of the box map to Cancel, so an unexpected answer keeps the
    // edits.
    default: return UnsavedAnswer::Cancel;
    }
}

std::optional<QString> droppedFile(const QMimeData* data)
{
    // Exactly one URL is accepted; a drag of two files yields nothing rather than the first.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().front();
    // Remote URLs and folders are refused before the local path is returned.
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return std::nullopt;
    return url.toLocalFile();
}
