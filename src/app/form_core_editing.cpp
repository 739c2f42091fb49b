// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's editing comfort: the undo stack and the Edit menu, the
// unsaved-changes question, dropped files, recent files and Apply patch.
#include "form_core.h"

#include "apply_patch.h"
#include "edit_menu.h"
#include "recent_files.h"
#include "table_grid.h"
#include "texture_import_command.h"
#include "texture_page.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUndoStack>

TFormCore::~TFormCore()
{
    // The stack goes first, quietly: nothing of the window may answer its last signals.
    for (TableGrid* grid : grids_)
        grid->setUndoStack(nullptr);
    undoStack_->disconnect();
    delete unsaved_;
    delete undoStack_;
    // The pages show the document's tables and textures: they go before it does.
    delete takeCentralWidget();
}

void TFormCore::createEditing()
{
    undoStack_ = new QUndoStack(this);
    unsaved_ = new UnsavedChanges(*undoStack_, this);
    recentFiles_ = std::make_unique<quill::app::RecentFiles>();
    askSaveChanges = [this](const QString& question) { return askSaveChangesBox(this, windowTitle(), question); };
    askPatchFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Patches (*.json);;All files (*)"));
    };
    for (TableGrid* grid : grids_)
        grid->setUndoStack(undoStack_);

    const TextureView view{
        .showDictionary = [this](quill::textures::Dictionary dictionary) { texturePage_->showDictionary(dictionary); },
        .redraw = [this] { texturePage_->showTextureEdits(); },
        .showMessage = [this](const QString& text) { showMessage(text); },
    };
    texturePage_->runImport = [this, view](int row, const QString& name, const std::function<void()>& import) {
        if (auto change = recordTextureImport(document_, import))
            undoStack_->push(new TextureImportCommand(document_, view, std::move(*change), row, name));
    };
    texturePage_->unsavedRows = [this](quill::textures::Dictionary dictionary) {
        return unsavedImportRows(*undoStack_, dictionary);
    };
    connect(undoStack_, &QUndoStack::indexChanged, texturePage_, &TexturePage::showUnsavedMarks);

    const QString programCaption = windowTitle();
    connect(unsaved_, &UnsavedChanges::changed, this, [this, programCaption](bool unsaved) {
        setWindowTitle(windowCaption(programCaption, unsaved));
        texturePage_->showUnsavedMarks();
    });

    // File: "Recent files" below Open, "Apply patch…" below Close.
    auto* file = qobject_cast<QMenu*>(Save1_->parent());
    QMenu* recent = quill::app::createRecentFilesMenu(*recentFiles_, [this](const QString& path) { openFile(path); }, file);
    file->insertMenu(Save1_, recent);
    auto* applyPatch = new QAction(QString::fromUtf8("Apply patch\u2026"), file);
    applyPatch->setObjectName(QStringLiteral("ApplyPatch1"));
    applyPatch->setEnabled(Close1_->isEnabled());
    connect(applyPatch, &QAction::triggered, this, &TFormCore::ApplyPatch1Click);
    connect(Close1_, &QAction::enabledChanged, applyPatch, &QAction::setEnabled);
    const QList<QAction*> fileItems = file->actions();
    const qsizetype afterClose = fileItems.indexOf(Close1_) + 1;
    file->insertAction(afterClose < fileItems.size() ? fileItems[afterClose] : nullptr, applyPatch);

    // Edit between File and Help.
    QMenu* edit = createEditMenu(undoStack_, this);
    const QList<QAction*> menus = menuBar()->actions();
    menuBar()->insertMenu(menus.size() > 1 ? menus[1] : nullptr, edit);
    addActions(edit->actions());

    setAcceptDrops(true);
}

bool TFormCore::hasUnsavedChanges() const
{
    return unsaved_->any();
}

void TFormCore::commitOpenEdits()
{
    for (TableGrid* grid : grids_)
        grid->commitOpenEdit();
}

bool TFormCore::maySetDocumentAside()
{
    commitOpenEdits();
    if (!document_.isOpen() || !unsaved_->any())
        return true;
    switch (askSaveChanges(saveChangesQuestion(QString::fromStdU16String(document_.filePath().u16string())))) {
    case UnsavedAnswer::Cancel: return false;
    case UnsavedAnswer::Discard: return true;
    case UnsavedAnswer::Save: break;
    }
    btnSaveClick();
    return !unsaved_->any();
}

void TFormCore::noteSave(const quill::document::SaveResult& result)
{
    // A "fonts" or "menu" too large to pack back stays unsaved although the rest was written.
    if (!result.fileWritten)
        return;
    document_.takeSavedTablesAsRead();
    if (!document_.textures().packedEdited)
        unsaved_->markSaved();
}

void TFormCore::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void TFormCore::dropEvent(QDropEvent* event)
{
    const auto path = droppedFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    // Opened after the drop has ended, so that the question and any message are not asked inside it.
    QMetaObject::invokeMethod(this, [this, file = *path] { openFile(file); }, Qt::QueuedConnection);
}

void TFormCore::ApplyPatch1Click()
{
    if (!document_.isOpen())
        return;
    commitOpenEdits();
    const QString path = askPatchFile();
    if (path.isEmpty())
        return;
    guarded([&] {
        const PatchApplication outcome = applyPatchFile(document_, path);
        if (outcome.applied) {
            // A patch reaches every table and dictionary; it is no undo step, and the steps before it no longer fit.
            undoStack_->clear();
            unsaved_->markChangedOutsideStack();
            refreshGrids();
            texturePage_->showDocumentTextures();
        }
        showMessage(outcome.messages.join(QLatin1Char('\n')));
    });
}
