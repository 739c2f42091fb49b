// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QMimeData;
class QUndoStack;
class QWidget;

// What the user answers to "Save changes to game.dtz?".
enum class UnsavedAnswer { Save, Discard, Cancel };

// Whether the open document holds edits the file does not: steps on the undo
// stack since the last save, or a change kept outside it (an applied patch).
class UnsavedChanges : public QObject {
    Q_OBJECT

public:
    UnsavedChanges(QUndoStack& stack, QObject* parent);

    bool any() const;
    // A change that is no step of the stack.
    void markChangedOutsideStack();
    // The file now holds everything: the stack's present state is its clean state.
    void markSaved();
    // Another file, or none: no steps and no changes.
    void forget();

signals:
    // Emitted whenever any() may have changed.
    void changed(bool unsaved);

private:
    void tell();

    QUndoStack& stack_;
    bool outsideStack_ = false;
};

// The window's caption: the program's name, with " *" while there are unsaved changes.
QString windowCaption(const QString& programName, bool unsaved);

// "Save changes to game.dtz?" for the open file's path.
QString saveChangesQuestion(const QString& path);

// The question as a message box with Save, Discard and Cancel.
UnsavedAnswer askSaveChangesBox(QWidget* parent, const QString& title, const QString& question);

// The one local file a drag carries; nothing for several files, a folder or no file.
std::optional<QString> droppedFile(const QMimeData* data);
