// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"
#include "document/document.h"
#include "settings/window_settings.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace quill::app {

class ComparisonState;
class EditorParts;
class EditorSession;
class FileBar;
class PreferenceStore;
class RecentFiles;
class TableMenu;
class TableGrid;
class TexturePage;
struct SkinSet;

// The main window: menus, the "textures" and "settings" pages and the status
// bar over an editing session, which holds the open file. The window turns
// the user's commands into the session's and shows what the session announces.
// The session, the comparison, the recent files and the preferences are made
// beside it and outlive it (EditorParts).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(EditorParts& parts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Asks about unsaved changes, then opens `path`, as the Open command does after its dialog.
    void openFile(const QString& path);

    // Places the window in the middle of the desktop, as it opens.
    void centreOnScreen();

    EditorSession& session() const { return session_; }

    // The display mode and the backdrop, with the same effect as the user's
    // choice; kept in the settings file.
    settings::DisplayMode displayMode() const;
    void setDisplayMode(settings::DisplayMode mode);
    settings::Backdrop backdrop() const;
    void setBackdrop(settings::Backdrop backdrop);

    TexturePage& texturePage() const { return *texturePage_; }
    // The comparison with another file, and the menu items on the tables as a whole.
    ComparisonState& comparison() const { return comparison_; }
    TableMenu& tableMenu() const { return *tableMenu_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* closeAction() const { return closeAction_; }
    QString workModeText() const;
    QString unpackedSizeText() const;
    QString packedSizeText() const;
    QString fileNameText() const;
    // The room on disc of a game.dtz in a disc image (empty when not shown),
    // and the notice the status bar shows for a while.
    QString roomText() const;
    QString noticeText() const;

public slots:
    void chooseAndOpenFile();
    void closeFile();
    void saveFile();
    void showAbout();
    void showDescription();
    void applyPatch();
    void editPreferences();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void createHiddenMenus();
    void createEditMenu();
    void addCellEditItems(QMenu& edit);
    // The grid the "settings" page shows, brought forward; none with no file open.
    TableGrid* shownGrid();
    void changeSelectedCells();
    void fillDown();
    void fillRight();
    void createPages();
    QWidget* createSettingsPage();
    void createStatusBar();
    // The bar above the pages that tells of the open file changed on disk.
    void createFileBar();
    void showDiskState();
    void listenToSession();
    void showStatus(const document::StatusTexts& status);
    void setFileActionsEnabled(bool enabled);
    // The open file's game's grids are shown, the other game's hidden.
    void showGridsOf(tables::Game game);
    void hideGrids();
    // Shows the events of a save in order; a table writer's message comes
    // with its cell made current, and the bad cell's page is brought forward.
    void showSaveResult(const document::SaveResult& result);
    void showFailedCell(const document::TableFailure& failure);
    TableGrid* gridOf(GridRef grid) const;
    void createTableMenu();
    // The grid the "settings" page shows, of the open file's game.
    GridRef currentGrid() const;
    // Brings the page of `grid` forward, with the keyboard focus in it.
    void showGridPage(GridRef grid);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitSiteLink();
    // The status bar's boxes, left to right.
    std::array<QLabel*, 5> statusBoxes() const;

    EditorSession& session_;
    ComparisonState& comparison_;
    RecentFiles& recentFiles_;
    PreferenceStore& preferences_;
    std::shared_ptr<const SkinSet> skins_;
    QString programCaption_;
    QTabWidget* pageTabs_ = nullptr;
    QTabWidget* tableTabs_ = nullptr;
    TexturePage* texturePage_ = nullptr;
    TableMenu* tableMenu_ = nullptr;
    std::array<TableGrid*, 8> grids_{};
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* applyPatchAction_ = nullptr;
    QAction* saveCopyAction_ = nullptr;
    QAction* saveAndRunAction_ = nullptr;
    QAction* playerPatchAction_ = nullptr;
    std::vector<QAction*> cellEditActions_;
    QLabel* workModeBox_ = nullptr;
    QLabel* unpackedSizeBox_ = nullptr;
    QLabel* packedSizeBox_ = nullptr;
    QLabel* fileNameBox_ = nullptr;
    QLabel* roomBox_ = nullptr;
    QLabel* siteLink_ = nullptr;
    FileBar* fileBar_ = nullptr;
    // A close asked for while saving waits until the file is written.
    bool closeAfterSave_ = false;
};

} // namespace quill::app
