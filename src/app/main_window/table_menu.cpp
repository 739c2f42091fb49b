// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/table_menu.h"

#include "app/main_window/find_in_tables_dialog.h"
#include "app/session/app_paths.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "textures/dictionary.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <map>

namespace quill::app {

namespace {

QString nameOf(tables::TableKind kind)
{
    const std::string_view name = tables::tableKindText(kind);
    // Table kind names are read as Latin-1 and dictionary names as UTF-8, both with the view's
    // explicit length.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString nameOf(textures::Dictionary dictionary)
{
    const std::string_view name = textures::dictionaryName(dictionary);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// "handling 1, weapons 2": each key's name and count.
template <typename Key> QString countsText(const std::map<Key, int>& counts)
{
    // std::map iterates in key order, so the parts come out in key order. An empty map gives an
    // empty string.
    QStringList parts;
    for (const auto& [key, count] : counts)
        parts << QStringLiteral("%1 %2").arg(nameOf(key)).arg(count);
    return parts.join(QStringLiteral(", "));
}

// "weapons.csv" in the folder of the open file.
QString proposedTablePath(const EditorSession& session, GridRef grid)
{
    const QString name = nameOf(grid.kind) + QStringLiteral(".csv");
    const QString game = fromPath(session.document().filePath());
    // With no open file's path, only the bare name such as "weapons.csv" is proposed.
    return game.isEmpty() ? name : QFileInfo(game).absolutePath() + QLatin1Char('/') + name;
}

} // namespace

// The find dialog is parented to the window. The connections below keep each action's enabled
// state in step with the session opening or closing and with the comparison changing.
TableMenu::TableMenu(EditorSession& session, ComparisonState& comparison, CurrentGrid currentGrid,
                     QWidget* window)
    : QObject(window), session_(session), comparison_(comparison), currentGrid_(std::move(currentGrid)),
      findDialog_(new FindInTablesDialog(session, window))
{
    findInTablesAction_ =
        makeAction(tr("Find in tables\u2026"), "findInTablesAction", &TableMenu::findInTables);
    findInTablesAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    compareWithAction_ =
        makeAction(tr("Compare with\u2026"), "compareWithAction", &TableMenu::chooseAndCompare);
    stopComparingAction_ = makeAction(tr("Stop comparing"), "stopComparingAction", &TableMenu::stopComparing);
    exportTableAction_ =
        makeAction(tr("Export table\u2026"), "exportTableAction", &TableMenu::exportShownTable);
    importTableAction_ =
        makeAction(tr("Import table\u2026"), "importTableAction", &TableMenu::importShownTable);

    connect(findDialog_, &FindInTablesDialog::cellChosen, this, &TableMenu::cellChosen);
    connect(&session_, &EditorSession::opened, this, &TableMenu::setActionsEnabled);
    connect(&session_, &EditorSession::closed, this, &TableMenu::setActionsEnabled);
    connect(&comparison_, &ComparisonState::changed, this, &TableMenu::setActionsEnabled);
    setActionsEnabled();
}

// `run` is a pointer to one of this class's member functions, and every trigger calls it through
// guarded() with the session's channel.
QAction* TableMenu::makeAction(const QString& text, const char* name, void (TableMenu::*run)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, run] { guarded(session_.channel(), [&] { (this->*run)(); }); });
    return action;
}

void TableMenu::addFileItems(QMenu& file)
{
    file.addSeparator();
    file.addActions({compareWithAction_, stopComparingAction_});
    file.addSeparator();
    file.addActions({exportTableAction_, importTableAction_});
}

void TableMenu::addEditItems(QMenu& edit)
{
    edit.addSeparator();
    edit.addAction(findInTablesAction_);
}

void TableMenu::setActionsEnabled()
{
    // Four actions follow whether a file is open. "Stop comparing" follows the comparison alone.
    const bool open = session_.isOpen();
    for (QAction* action : {findInTablesAction_, compareWithAction_, exportTableAction_, importTableAction_})
        action->setEnabled(open);
    stopComparingAction_->setEnabled(comparison_.isComparing());
}

void TableMenu::findInTables()
{
    // These slots are public, so each one checks again that a file is open rather than relying on
    // the disabled action.
    if (session_.isOpen())
        findDialog_->showReady();
}

void TableMenu::chooseAndCompare()
{
    if (!session_.isOpen())
        return;
    const QString path = session_.channel().askOpenFile(FilePurpose::CompareGame);
    // The summary is shown only when compareWith() returns true. A cancelled dialog gives an empty
    // path and does nothing.
    if (!path.isEmpty() && comparison_.compareWith(path))
        session_.channel().showMessage(comparisonSummary());
}

void TableMenu::stopComparing()
{
    comparison_.stop();
}

void TableMenu::exportShownTable()
{
    if (!session_.isOpen())
        return;
    // The grid is taken when the action runs, so it is whichever grid is current at that moment.
    const GridRef grid = currentGrid_();
    const QString path = session_.channel().askSaveFile(FilePurpose::ExportTable, proposedTablePath(session_, grid));
    if (!path.isEmpty())
        session_.exportTable(grid, path);
}

void TableMenu::importShownTable()
{
    if (!session_.isOpen())
        return;
    const QString path = session_.channel().askOpenFile(FilePurpose::ImportTable);
    if (path.isEmpty())
        return;
    const GridRef grid = currentGrid_();
    const TableImport imported = session_.importTable(grid, path);
    // A bad cell brings its page forward with that cell current. A changed grid brings its page
    // forward. An unchanged import emits nothing.
    if (imported.badCell)
        emit cellChosen(grid, *imported.badCell);
    else if (imported.changed)
        emit gridChosen(grid);
}

QString TableMenu::comparisonSummary() const
{
    const document::Comparison& differences = comparison_.comparison();
    const QString name = QFileInfo(comparison_.otherPath()).fileName();
    // With no differing cells and no differing texture levels, a shorter message is shown instead
    // of the counts.
    if (differences.cells().empty() && differences.levels().empty())
        return tr("%1 holds the same tables and textures as the open file. Changes made now are marked "
                              "as they differ from it; File > \"Stop comparing\" ends the comparison.")
            .arg(name);
    std::map<tables::TableKind, int> cells;
    // The differences are counted per table kind and per dictionary, which gives the parts of the
    // summary.
    for (const document::CellChange& cell : differences.cells())
        ++cells[cell.kind];
    std::map<textures::Dictionary, int> levels;
    for (const document::LevelChange& level : differences.levels())
        ++levels[level.dictionary];
    // " (handling 1, weapons 2)" after a count, when there is any.
    const auto partsText = [](const QString& counts) { return counts.isEmpty() ? counts : tr(" (%1)").arg(counts); };
    // For example, 3 differing cells (weapons 2, handling 1) and no levels give "3 cell(s) differ
    // (…), 0 texture level(s)." The kinds inside the brackets follow map key order.
    return tr("Comparing with %1:\n\n%2 cell(s) differ%3, %4 texture level(s)%5.\n\nThey are drawn in blue. A cell's "
              "tooltip shows the other file's text, and \"Take from other file\" in a grid's context menu copies it "
              "into the selected cells. File > \"Stop comparing\" ends the comparison.")
        .arg(name, QString::number(differences.cells().size()), partsText(countsText(cells)),
             QString::number(differences.levels().size()), partsText(countsText(levels)));
}

} // namespace quill::app
