// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/file_identity.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

namespace quill::app {

// The bar above the pages that says when another program changed or removed
// the open file: changed, it offers "Reload" and, with unsaved edits, warns
// that saving will ask first; removed, it says that saving writes the file
// anew. Hidden while the file on disk is the one the editor knows, and once
// closed until the file's state changes again.
class FileBar : public QFrame {
    Q_OBJECT

public:
    explicit FileBar(QWidget* parent = nullptr);

    // What `change` of the file named `fileName` means, with or without unsaved edits.
    void showChange(dtz::DiskChange change, bool unsaved, const QString& fileName);
    QString text() const;

signals:
    void reloadRequested();

private:
    void dismiss();

    QLabel* text_;
    QPushButton* reload_;
    QToolButton* close_;
    dtz::DiskChange shown_ = dtz::DiskChange::Unchanged;
    bool dismissed_ = false;
};

} // namespace quill::app
