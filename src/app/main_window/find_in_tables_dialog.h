// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"
#include "tables/table_search.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quill::app {

class EditorSession;

// Edit > "Find in tables…" (Ctrl+Shift+F): finds a text, or a number by its
// value, in the four tables of the open game and lists the cells it meets.
// Enter or a double-click on a found cell asks for it to be shown. The dialog
// is not modal: the window stays at hand while it is open.
class FindInTablesDialog : public QDialog {
    Q_OBJECT

public:
    FindInTablesDialog(EditorSession& session, QWidget* parent);

    // Shows the dialog with the text box ready for typing.
    void showReady();
    // Finds what the text box and the options ask for and lists it.
    void find();
    // What the options ask for.
    tables::FindQuery query() const;
    // The cells listed, in order.
    const std::vector<tables::FoundCell>& found() const { return found_; }
    // Asks for the found cell of row `row` of the list to be shown.
    void chooseFound(int row);

signals:
    // A found cell is to be shown on its page, current.
    void cellChosen(quill::app::GridRef grid, quill::tables::CellPosition cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void placeBesideWindow();
    void showFound();
    void forget();

    EditorSession& session_;
    std::vector<tables::FoundCell> found_;
    QLineEdit* text_ = nullptr;
    QCheckBox* wholeCell_ = nullptr;
    QCheckBox* byValue_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QLabel* summary_ = nullptr;
    // Placed beside the window when first shown; where the user moves it, it stays.
    bool placed_ = false;
};

} // namespace quill::app
