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
// anew. It also says when the games' zlib would refuse the open file's stream.
// Hidden while there is nothing to say, and once closed until what it says
// changes.
class FileBar : public QFrame {
    Q_OBJECT

public:
    explicit FileBar(QWidget* parent = nullptr);

    // What `change` of the file named `fileName` means, with or without unsaved edits.
    void showChange(dtz::DiskChange change, bool unsaved, const QString& fileName);
    // The stream warning of the open file, below the change; empty: none.
    void showStreamWarning(const QString& warning);
    QString text() const;

signals:
    void reloadRequested();

private:
    void dismiss();
    void showTexts();

    QLabel* text_;
    QPushButton* reload_;
    QToolButton* close_;
    dtz::DiskChange shown_ = dtz::DiskChange::Unchanged;
    QString changeText_;
    QString streamWarning_;
    bool dismissed_ = false;
};

} // namespace quill::app
