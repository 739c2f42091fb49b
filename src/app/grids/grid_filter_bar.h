// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;

namespace quill::app {

// The line above a grid that filters its rows: a text, and where to look for
// it, "Any column" or one column by its caption. Named after its grid:
// "GridWeaponsLCSFilter".
class GridFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit GridFilterBar(const QString& gridName, QWidget* parent = nullptr);

    // Offers the grid's column captions, in order, keeping the choice where it still exists.
    void setColumnCaptions(const QStringList& captions);
    // What to look for and where: a grid column, or none for any cell.
    QString text() const;
    std::optional<int> column() const;

    QLineEdit* textEdit() const { return textEdit_; }
    QComboBox* columnBox() const { return columnBox_; }

signals:
    void filterChanged();

private:
    QLineEdit* textEdit_;
    QComboBox* columnBox_;
};

} // namespace quill::app
