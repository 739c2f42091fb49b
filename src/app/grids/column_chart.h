// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"

#include <QDialog>

#include <optional>

class QChartView;

namespace quill::app {

class ComparisonState;
class EditorSession;

// "Chart column": a grid column's values per record as bars or, with a second
// column, each record as a point of the second against the first; hovering
// tells the record's name and values. With a comparison open the other file's
// values are drawn beside them. It follows every edit, undo and comparison,
// and reads the table only: cells that hold no number are left out.
class ColumnChart : public QDialog {
    Q_OBJECT

public:
    ColumnChart(EditorSession& session, ComparisonState* comparison, GridRef grid, int column,
                std::optional<int> against, QWidget* parent = nullptr);

    // How many values of the open file the chart shows.
    int shownValues() const { return shownValues_; }

private:
    void redraw();

    EditorSession& session_;
    ComparisonState* comparison_;
    GridRef grid_;
    int column_;
    std::optional<int> against_;
    QChartView* view_;
    int shownValues_ = 0;
};

} // namespace quill::app
