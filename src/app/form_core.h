// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "settings/settings_file.h"
#include "unsaved_changes.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QUndoStack;
class TableGrid;
class TexturePage;
namespace quill::app {
class RecentFiles;
struct SkinSet;
}

// The main window: menus, the "textures" and "settings" pages, the status bar
// and the open document.
class TFormCore : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormCore(QWidget* parent = nullptr);

    // Resets the views and loads `path`, as the Open command does after its dialog.
    void openFile(const QString& path);

    // Places the window in the middle of the desktop, as it opens.
    void centreOnScreen();

    // True while Save writes the file; the window paints but takes no input then.
    bool isSaving() const { return saving_; }

    // Shows modal messages; tests replace it to record them instead.
    std::function<void(const QString&)> showMessage;
    // The open dialog of the Open command: the chosen path, or an empty text when cancelled.
    std::function<QString()> askOpenFile;
    // "Save changes to game.dtz?" with Save, Discard and Cancel; tests answer it themselves.
    std::function<UnsavedAnswer(const QString& question)> askSaveChanges;
    // The open dialog of "Apply patch…": the chosen path, or an empty text when cancelled.
    std::function<QString()> askPatchFile;

    // The open document's undo stack, and whether it holds edits the file does not.
    QUndoStack* undoStack() const { return undoStack_; }
    bool hasUnsavedChanges() const;

    // The display mode (1 colours, 2 alpha, 3 mixed) and the backdrop (0 to 7),
    // with the same effect as the user's choice; kept in the settings file.
    int displayMode() const;
    void setDisplayMode(int mode);
    int backdrop() const;
    void setBackdrop(int backdrop);

    const quill::document::Document& document() const { return document_; }
    // The open document itself, for tests that change what no control reaches.
    quill::document::Document& document() { return document_; }
    TexturePage& texturePage() const { return *texturePage_; }
    QAction* saveAction() const { return Save1_; }
    QAction* closeAction() const { return Close1_; }
    ~TFormCore() override;
    QString workModeText() const;
    QString unpackedSizeText() const;
    QString packedSizeText() const;
    QString fileNameText() const;

public slots:
    void Open1Click();
    void Close1Click();
    void btnSaveClick();
    void About1Click();
    void Description1Click();
    void ApplyPatch1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void createHiddenMenus();
    void createPages();
    QWidget* createSettingsPage();
    void createStatusBar();
    void ResetViews();
    void LoadFile(const QString& path);
    void ReadGame(quill::tables::Game game);
    void showStatus(const quill::document::StatusTexts& status);
    void setSaveEnabled(bool enabled);
    void hideGrids();
    void refreshGrids();
    // Save's last step, deflating the image over the file, on a worker thread;
    // meanwhile the window keeps painting but takes no input.
    void writeImageKeepingWindowPainted(quill::document::SaveResult& result);
    // Shows the messages of a save in order; a table writer's message comes
    // with its cell made current, and the bad cell's page is brought forward.
    void showSaveResult(const quill::document::SaveResult& result);
    void showFailedCell(const quill::document::TableFailure& failure);
    TableGrid* gridOf(quill::tables::TableKind kind, quill::tables::Game game) const;
    // The general error handler: an unforeseen error of a command is shown in a
    // message box and the program goes on.
    void guarded(const std::function<void()>& command);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The undo stack, the Edit menu, recent files, Apply patch and the unsaved-changes caption.
    void createEditing();
    // Before the open document is closed: commits an open cell edit and asks
    // whether to save unsaved changes. False when the user cancels or the save fails.
    bool maySetDocumentAside();
    void commitOpenEdits();
    // After a save: the stack is clean when the file holds every edit.
    void noteSave(const quill::document::SaveResult& result);

    quill::document::Document document_{quill::settings::defaultSettingsPath()};
    std::shared_ptr<const quill::app::SkinSet> skins_;
    QTabWidget* PageControlMain_ = nullptr;
    QTabWidget* PageControl1_ = nullptr;
    TexturePage* texturePage_ = nullptr;
    std::array<TableGrid*, 8> grids_{};
    QPushButton* btnSave_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    QAction* Save1_ = nullptr;
    QAction* Close1_ = nullptr;
    QLabel* WorkPlatform_ = nullptr;
    QLabel* SizeStatus_ = nullptr;
    QLabel* PackedSizeStatus_ = nullptr;
    QLabel* lblFileName_ = nullptr;
    bool saving_ = false;
    // A close asked for while saving waits until the file is written.
    bool closeAfterSave_ = false;
    QUndoStack* undoStack_ = nullptr;
    UnsavedChanges* unsaved_ = nullptr;
    std::unique_ptr<quill::app::RecentFiles> recentFiles_;
};
