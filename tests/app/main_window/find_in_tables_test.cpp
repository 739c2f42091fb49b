// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > "Find in tables…": a text or a number by value across the tables of
// the open game, and a found cell brought forward.
#include "app/main_window/find_in_tables_dialog.h"
#include "app/main_window/table_menu.h"
#include "app/main_window/window_test_support.h"

#include "document/table_tools.h"
#include "dtz/endian.h"
#include "support/synth_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <bit>

using namespace quill;
using namespace quill::app;
using namespace quill::testsupport;
using dtz::WorkMode;
using tables::FoundCell;
using tables::Game;
using tables::TableKind;

namespace {

// Thirty in three forms of the LCS weapons table: the float fRange of record
// 0, the int "iDamage" of record 1 and the hex "dwZero" of record 2.
const FoundCell kRange{TableKind::Weapons, Game::Lcs, 1, 2, "", "", "30"};
// FoundCell gives the row before the column, both one-based, so record 1 is row 2 and the int sits
// in column 6.
const FoundCell kDamage{TableKind::Weapons, Game::Lcs, 2, 6, "", "", "30"};
// The hex column shows 30 as $1E.
const FoundCell kZero{TableKind::Weapons, Game::Lcs, 3, 16, "", "", "$1E"};

// Writes 30 into three cells of the synthesised LCS PS2 weapons table: its float bits at byte 4 of
// record 0, the integer at byte 20 of record 1 and 0x1E at byte 60 of record 2.
std::vector<std::uint8_t> imageWithThirties()
{
    std::vector<std::uint8_t> image = makeImage(WorkMode::LcsPs2);
    const auto record = [](std::uint32_t index) { return synthRecordOffset(TableKind::Weapons, WorkMode::LcsPs2, index); };
    // The float is stored by its bit pattern, so the grid reads the cell back as 30.
    dtz::writeU32(image, record(0) + 4, std::bit_cast<std::uint32_t>(30.0f));
    dtz::writeU32(image, record(1) + 20, 30);
    dtz::writeU32(image, record(2) + 60, 0x1E);
    return image;
}

class FindInTables : public WindowTest {
protected:
    // Every test opens the file and then the Find dialog, which is not modal, so the grids stay
    // usable beside it.
    void SetUp() override
    {
        writeFile(dir / "game.dtz", zlibCompress(imageWithThirties()));
        editor->openFile(qPath(dir / "game.dtz"));
        ASSERT_TRUE(session().isOpen());
        child<QAction>("findInTablesAction")->trigger();
        dialog = &editor->tableMenu().findDialog();
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
    }

    // Types `text` with the options given and presses Enter in the text box.
    void find(const QString& text, bool wholeCell, bool byValue)
    {
        dialog->findChild<QCheckBox*>(QStringLiteral("wholeCellBox"))->setChecked(wholeCell);
        dialog->findChild<QCheckBox*>(QStringLiteral("byValueBox"))->setChecked(byValue);
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("findText"));
        box->setText(text);
        // Enter in the text box starts the search with the two boxes just set.
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Where a found cell stands in the list; -1 when it is not there.
    int listed(const FoundCell& wanted) const
    {
        // Only kind, row, column and text are compared, because the expected cells leave their
        // captions empty.
        const auto& found = dialog->found();
        const auto at = std::find_if(found.begin(), found.end(), [&](const FoundCell& cell) {
            return cell.kind == wanted.kind && cell.row == wanted.row && cell.column == wanted.column &&
                   cell.text == wanted.text;
        });
        // A missing cell gives -1, so tests check presence with EXPECT_GE and absence with
        // EXPECT_LT.
        return at == found.end() ? -1 : static_cast<int>(at - found.begin());
    }

    QTreeWidget* results() const { return dialog->findChild<QTreeWidget*>(QStringLiteral("foundCells")); }

    FindInTablesDialog* dialog = nullptr;
};

} // namespace

TEST_F(FindInTables, ANumberIsFoundByValueWhateverItsForm)
{
    // Decimal, float, 0x hex and $ hex with lower-case letters: each form by value must give the
    // same cells as the document's own finder and hit all three.
    for (const QString& query : {QStringLiteral("30"), QStringLiteral("30.0"), QStringLiteral("0x1E"),
                                 QStringLiteral("$1e")}) {
        SCOPED_TRACE(query.toStdString());
        find(query, false, true);
        EXPECT_EQ(dialog->found(), document::findInTables(session().document(), {query.toStdString(),
                                                                                  tables::FindMatch::Value}));
        EXPECT_GE(listed(kRange), 0);
        EXPECT_GE(listed(kDamage), 0);
        EXPECT_GE(listed(kZero), 0);
        // The list holds one row for each found cell.
        EXPECT_EQ(results()->topLevelItemCount(), static_cast<int>(dialog->found().size()));
    }
}

TEST_F(FindInTables, TextIsFoundAsPartOfACellOrAsTheWholeCell)
{
    // Part of the text: 1e is found in $1E only when letter case is ignored, and the float's 30
    // has no such part.
    find(QStringLiteral("1e"), false, false);
    EXPECT_EQ(dialog->found(), document::findInTables(session().document(), {"1e", tables::FindMatch::PartOfText}));
    EXPECT_GE(listed(kZero), 0) << "letter case aside";
    EXPECT_LT(listed(kRange), 0);

    // As the whole cell, 30 matches the float and the int cells but not the hex cell's $1E.
    find(QStringLiteral("30"), true, false);
    EXPECT_EQ(dialog->found(), document::findInTables(session().document(), {"30", tables::FindMatch::WholeCell}));
    EXPECT_GE(listed(kRange), 0);
    EXPECT_LT(listed(kZero), 0);
    for (const FoundCell& cell : dialog->found())
        EXPECT_EQ(cell.text, "30");

    // The list shows table, row caption and number, column caption and text.
    const QTreeWidgetItem* item = results()->topLevelItem(listed(kDamage));
    const tables::Grid& weapons = session().document().grid(TableKind::Weapons);
    EXPECT_EQ(item->text(0), "weapons");
    EXPECT_EQ(item->text(1), QString::fromStdString(weapons.text(0, 2)) + " (row 2)");
    EXPECT_EQ(item->text(2), QString::fromStdString(weapons.text(6, 0)));
    EXPECT_EQ(item->text(3), "30");

    find(QStringLiteral("no such text"), false, false);
    EXPECT_TRUE(dialog->found().empty());
    EXPECT_EQ(results()->topLevelItemCount(), 0);
}

TEST_F(FindInTables, EnterOrADoubleClickBringsTheCellForward)
{
    find(QStringLiteral("0x1E"), false, true);
    auto* main = child<QTabWidget>("pageTabs");
    auto* tables = child<QTabWidget>("tableTabs");
    // Another inner page is shown first, so bringing the cell forward has to switch the inner page
    // as well.
    tables->setCurrentIndex(1); // handling
    ASSERT_EQ(main->currentIndex(), 0);

    results()->setFocus();
    results()->setCurrentItem(results()->topLevelItem(listed(kZero)));
    // Enter on the current item brings column 16 of row 3 forward in the weapons grid.
    QTest::keyClick(results(), Qt::Key_Return);
    EXPECT_EQ(main->currentWidget(), tables);
    TableGrid* weapons = grid("GridWeaponsLCS");
    EXPECT_EQ(tables->currentWidget(), weapons->parentWidget());
    EXPECT_EQ(grid("GridWeaponsLCS")->currentCell(), (tables::CellPosition{16, 3}));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open for the next cell";

    const QModelIndex damage = results()->model()->index(listed(kDamage), 0);
    results()->scrollTo(damage);
    const QPoint at = results()->visualRect(damage).center();
    // The click makes the item current, and the double click on the same point brings column 6 of
    // row 2 forward.
    QTest::mouseClick(results()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(results()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(grid("GridWeaponsLCS")->currentCell(), (tables::CellPosition{6, 2}));
}

TEST_F(FindInTables, WhatWasFoundGoesWithTheFile)
{
    find(QStringLiteral("30"), false, true);
    ASSERT_FALSE(dialog->found().empty());
    editor->closeFile();
    // Closing the file empties the results and the list, and disables the Find action.
    EXPECT_TRUE(dialog->found().empty());
    EXPECT_EQ(results()->topLevelItemCount(), 0);
    EXPECT_FALSE(child<QAction>("findInTablesAction")->isEnabled());
}
