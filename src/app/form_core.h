// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "tables/settings_file.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;

// The main window: menus, status bar and the open document.
class TFormCore : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormCore(QWidget* parent = nullptr);

    // Resets the views and loads `path`, as the Open command does after its dialog.
    void openFile(const QString& path);

    // Shows modal messages; tests replace it to record them instead.
    std::function<void(const QString&)> showMessage;

    const quill::document::Document& document() const { return document_; }
    QAction* saveAction() const { return actSave_; }
    QAction* closeAction() const { return actClose_; }
    QString workModeText() const;
    QString unpackedSizeText() const;
    QString packedSizeText() const;
    QString fileNameText() const;

public slots:
    void Open1Click();
    void Close1Click();
    void btnSaveClick();

private:
    void createMenus();
    void createStatusBar();
    void ResetViews();
    void LoadFile(const QString& path);
    void showStatus(const quill::document::StatusTexts& status);
    void setFileCommandsEnabled(bool enabled);
    // The general error handler: an unforeseen error of a command is shown in a
    // message box and the program goes on.
    void guarded(const std::function<void()>& command);

    quill::document::Document document_{quill::tables::defaultSettingsPath()};
    QAction* actSave_ = nullptr;
    QAction* actClose_ = nullptr;
    QLabel* WorkPlatform_ = nullptr;
    QLabel* SizeStatus_ = nullptr;
    QLabel* PackedSizeStatus_ = nullptr;
    QLabel* lblFileName_ = nullptr;
};
