// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "tables/settings_file.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class TableGrid;
class TexturePage;

// The main window: menus, the "textures" and "settings" pages, the status bar
// and the open document.
class TFormCore : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormCore(QWidget* parent = nullptr);

    // Resets the views and loads `path`, as the Open command does after its dialog.
    void openFile(const QString& path);

    // Shows modal messages; tests replace it to record them instead.
    std::function<void(const QString&)> showMessage;
    // The open dialog of the Open command: the chosen path, or an empty text when cancelled.
    std::function<QString()> askOpenFile;

    // The display mode (1 colours, 2 alpha, 3 mixed) and the backdrop (0 to 7),
    // with the same effect as the user's choice; kept in the settings file.
    int displayMode() const;
    void setDisplayMode(int mode);
    int backdrop() const;
    void setBackdrop(int backdrop);

    const quill::document::Document& document() const { return document_; }
    TexturePage& texturePage() const { return *texturePage_; }
    QAction* saveAction() const { return Save1_; }
    QAction* closeAction() const { return Close1_; }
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
    // The general error handler: an unforeseen error of a command is shown in a
    // message box and the program goes on.
    void guarded(const std::function<void()>& command);
    bool eventFilter(QObject* watched, QEvent* event) override;

    quill::document::Document document_{quill::tables::defaultSettingsPath()};
    QTabWidget* PageControlMain_ = nullptr;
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
};
