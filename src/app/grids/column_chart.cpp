// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grids/column_chart.h"

#include "app/session/caption_text.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "tables/bulk_change.h"
#include "tables/layouts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <memory>
#include <vector>

namespace quill::app {

namespace {

// One record's point or bar, with the name hovering tells.
struct ChartValue {
    QString record;
    // Without a second column, x is the row number and y the column's number; with one, x is the
    // first column's number and y the second's.
    double x = 0;
    double y = 0;
};

// Which file's texts a series shows.
enum class Side { Open, Other };

std::string textOf(const EditorSession& session, const ComparisonState* comparison, GridRef grid,
                   tables::CellPosition cell, Side side)
{
    // The compared file's text is taken only for a cell listed as differing; any other cell falls
    // back to the open file's text. Only redraw asks for Side::Other, and only when the comparison
    // is not null.
    if (side == Side::Other) {
        if (const document::CellChange* differing = comparison->difference(grid, cell))
            return differing->newText;
    }
    return session.document().tables().grid(grid.kind, grid.game).text(cell.column, cell.row);
}

std::vector<ChartValue> chartValues(const EditorSession& session, const ComparisonState* comparison, GridRef grid,
                                    int column, std::optional<int> against, Side side)
{
    const tables::TableLayout& layout = tables::tableLayout(grid.kind, grid.game);
    const tables::Grid& table = session.document().tables().grid(grid.kind, grid.game);
    // Layout columns are counted from 1 here: column c reads layout.columns[c - 1], since column 0
    // is the record's name.
    const auto formOf = [&](int c) { return layout.columns[static_cast<std::size_t>(c - 1)].form; };
    std::vector<ChartValue> values;
    // Row 0 holds the column captions, which columnName reads, so the records start at row 1.
    for (int row = 1; row < table.rowCount(); ++row) {
        const auto first = tables::cellNumber(formOf(column), textOf(session, comparison, grid, {column, row}, side));
        // Without a second column, `second` is a fixed 0, so only the first column's text has to
        // read as a number.
        const auto second = against ? tables::cellNumber(formOf(*against),
                                                         textOf(session, comparison, grid, {*against, row}, side))
                                    : std::optional<double>(0);
        // A row whose text is no number, or is infinite or NaN, is skipped, so rows 1 to 4 with
        // row 3 unreadable give three values at x 1, 2 and 4.
        if (first && second && std::isfinite(*first) && std::isfinite(*second))
            values.push_back({captionText(table.text(0, row)), against ? *first : row, against ? *second : *first});
    }
    return values;
}

QString columnName(const EditorSession& session, GridRef grid, int column)
{
    return captionText(session.document().tables().grid(grid.kind, grid.game).text(column, 0));
}

} // namespace

ColumnChart::ColumnChart(EditorSession& session, ComparisonState* comparison, GridRef grid, int column,
                         std::optional<int> against, QWidget* parent)
    : QDialog(parent), session_(session), comparison_(comparison), grid_(grid), column_(column), against_(against),
      view_(new QChartView(this))
{
    setObjectName(QStringLiteral("columnChart"));
    // The dialog deletes itself when closed, so the session's closed signal below also ends it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view_);
    // Only changes to the charted grid redraw; edits in other grids are ignored.
    connect(&session_, &EditorSession::cellsChanged, this, [this](GridRef changed, tables::CellPosition, tables::CellPosition, bool) {
        if (changed == grid_)
            redraw();
    });
    connect(&session_, &EditorSession::tablesReset, this, &ColumnChart::redraw);
    connect(&session_, &EditorSession::opened, this, &ColumnChart::redraw);
    connect(&session_, &EditorSession::closed, this, &QWidget::close);
    if (comparison_ != nullptr)
        connect(comparison_, &ComparisonState::changed, this, &ColumnChart::redraw);
    redraw();
}

void ColumnChart::redraw()
{
    const QString first = columnName(session_, grid_, column_);
    const QString second = against_ ? columnName(session_, grid_, *against_) : QString();
    // The second column is named first in the title: charting "Speed" against "Cost" gives "Cost
    // against Speed", with Cost on the y axis.
    setWindowTitle(against_ ? tr("%1 against %2").arg(second, first) : first);
    // The other file first, so that the open file's points are drawn over its larger ones.
    std::vector<Side> sides{Side::Open};
    if (comparison_ != nullptr && comparison_->isComparing())
        sides.insert(sides.begin(), Side::Other);

    auto chart = std::make_unique<QChart>();
    // Bars stand one per record; a category axis without its labels has no room for a title of its own.
    chart->setTitle(against_ ? windowTitle() : tr("%1 per record").arg(first));
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(against_ ? second : first);
    yAxis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(yAxis, Qt::AlignLeft);
    // Points stand on a value axis of the first column; bars side by side, one category per record.
    QAbstractAxis* xAxis = nullptr;
    if (against_) {
        auto* values = new QValueAxis;
        values->setTitleText(first);
        values->setLabelFormat(QStringLiteral("%g"));
        xAxis = values;
    } else {
        auto* records = new QBarCategoryAxis;
        records->setLabelsVisible(false);
        records->setTitleVisible(false);
        xAxis = records;
    }
    chart->addAxis(xAxis, Qt::AlignBottom);

    // Bars exist only for a single column; each side then adds one bar set to this one series.
    auto* bars = against_ ? nullptr : new QBarSeries;
    for (const Side side : sides) {
        const std::vector<ChartValue> values = chartValues(session_, comparison_, grid_, column_, against_, side);
        const QString name = side == Side::Open ? tr("this file") : tr("other file");
        if (side == Side::Open)
            shownValues_ = static_cast<int>(values.size());
        // Each hover handler keeps its own copy of the side's values, and the index is checked
        // before a record's name is read.
        const auto tell = [values](int index, const QString& text) {
            if (index >= 0 && index < static_cast<int>(values.size()))
                QToolTip::showText(QCursor::pos(), values[static_cast<std::size_t>(index)].record + text);
        };
        if (against_) {
            auto* points = new QScatterSeries;
            points->setName(name);
            // The other file's markers are larger, so they stay visible around the open file's
            // points drawn on top of them.
            points->setMarkerSize(side == Side::Open ? 7 : 12);
            for (const ChartValue& value : values)
                points->append(value.x, value.y);
            connect(points, &QScatterSeries::hovered, this, [values, tell](const QPointF& at, bool entered) {
                if (!entered)
                    return QToolTip::hideText();
                // The hovered point is matched by exact coordinates, so of two records on the same
                // point, the first one's name is shown.
                for (std::size_t i = 0; i < values.size(); ++i)
                    if (values[i].x == at.x() && values[i].y == at.y())
                        return tell(static_cast<int>(i), QStringLiteral(": %1, %2").arg(at.x()).arg(at.y()));
            });
            chart->addSeries(points);
            points->attachAxis(xAxis);
            points->attachAxis(yAxis);
        } else {
            auto* set = new QBarSet(name);
            for (const ChartValue& value : values)
                set->append(value.y);
            connect(set, &QBarSet::hovered, this, [values, tell](bool entered, int index) {
                if (!entered)
                    return QToolTip::hideText();
                tell(index, QStringLiteral(": %1").arg(values[static_cast<std::size_t>(index)].y));
            });
            bars->append(set);
        }
    }
    if (bars != nullptr) {
        QStringList names;
        // The category names come from the open file's values only, and each set's bars are placed
        // by position against them.
        for (const ChartValue& value : chartValues(session_, comparison_, grid_, column_, against_, Side::Open))
            names << value.record;
        static_cast<QBarCategoryAxis*>(xAxis)->append(names);
        chart->addSeries(bars);
        bars->attachAxis(xAxis);
        bars->attachAxis(yAxis);
    }
    chart->legend()->setVisible(sides.size() > 1);
    // The view takes the new chart over and lets go of the old one without deleting it, so the old
    // chart is deleted here, after the new one is shown.
    QChart* old = view_->chart();
    view_->setChart(chart.release());
    delete old;
}

} // namespace quill::app
