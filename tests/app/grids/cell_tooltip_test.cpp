// SPDX-License-Identifier: GPL-3.0-or-later
// The field inspector: what a grid's cells and column captions tell in their
// tooltips, checked against the fixtures' own table places and values.
#include "app/grids/cell_tooltip.h"
#include "app/grids/table_grid_model.h"
#include "app/main_window/window_test_support.h"

#include "dtz/work_mode.h"
#include "support/synth_tables.h"
#include "tables/field_info.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

using namespace quill;
using namespace quill::app;
using namespace quill::testsupport;
using dtz::WorkMode;
using tables::Game;
using tables::TableKind;

namespace {

// Writes the low `size` bytes of `value`, least significant first; 0x1234ABCD with size 2 gives CD
// AB.
std::vector<std::uint8_t> littleEndian(std::uint32_t value, std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}

QString hex(std::uint64_t offset)
{
    // Formats with the same tables::hexOffsetText, so expected offsets match however the inspector
    // styles hex.
    return QString::fromStdString(tables::hexOffsetText(offset));
}

// A field of each table in both games, in a record of each piece of a split table.
struct FieldCase {
    TableKind kind;
    Game game;
    // 1-based grid column, as CellPosition uses; model and header indexes are this minus 1.
    int column;
    // Record number from 0; its grid row is record + 1, because row 0 holds the captions.
    std::uint32_t record;
    const char* field;
    // The field's key: an `_fXX` name even where `field` is a readable name.
    const char* key;
    const char* type;
    const char* form;
    // Byte offset of the field within its record; added to synthRecordOffset, it gives the image
    // offset.
    std::uint32_t recordOffset;
    std::uint32_t size;
};

// Each case runs only in the two work modes of its own game, so every field is checked in a PS2
// and a PSP build.
const FieldCase kCases[] = {
    {TableKind::Handling, Game::Lcs, 13, 2, "_f30", "_f30", "int32", "int as float", 0x30, 4},
    {TableKind::Handling, Game::Vcs, 24, 47, "_f5C", "_f5C", "uint32", "uint", 0x5C, 4},
    {TableKind::Weapons, Game::Lcs, 2, 3, "fRange", "_f4", "float32", "float", 0x4, 4},
    {TableKind::Weapons, Game::Vcs, 26, 39, "dwweapon_slot", "_f64", "uint32", "hex", 0x64, 4},
    {TableKind::Particle, Game::Lcs, 5, 36, "wInitAngle", "_f24", "uint16", "word", 0x24, 2},
    {TableKind::Particle, Game::Vcs, 11, 89, "bInitColourVar", "_f30", "uint8", "byte", 0x30, 1},
    {TableKind::Pedstats, Game::Lcs, 2, 35, "fFleeDistance", "_f1C", "float32", "float", 0x1C, 4},
    {TableKind::Pedstats, Game::Vcs, 10, 6, "btStatFlags", "_f14", "uint8", "byte", 0x14, 1},
};

class CellToolTip : public WindowTest {
protected:
    // Fails the test unless the synthesized file opens with no message shown.
    void open(WorkMode mode)
    {
        writeFile(dir / "game.dtz", makeGameDtz(mode));
        editor->openFile(qPath(dir / "game.dtz"));
        ASSERT_TRUE(session().isOpen());
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    TableGrid* gridOf(TableKind kind, Game game) const
    {
        return grid(gridName({kind, game}).toLatin1().constData());
    }
    static QString toolTipOf(const TableGrid& view, tables::CellPosition cell)
    {
        // The model is 0-based in both coordinates, hence the minus 1 on each side.
        return view.model()->index(cell.row - 1, cell.column - 1).data(Qt::ToolTipRole).toString();
    }
};

} // namespace

TEST_F(CellToolTip, EveryTableInBothGamesTellsItsFieldPlaceBytesAndText)
{
    for (const WorkMode mode : {WorkMode::LcsPs2, WorkMode::LcsPsp, WorkMode::VcsPs2, WorkMode::VcsPsp}) {
        // The file is written and opened again for each mode, so every mode starts from unchanged
        // tables.
        open(mode);
        for (const FieldCase& c : kCases) {
            if (c.game != tables::gameOf(mode))
                continue;
            SCOPED_TRACE(std::string(tables::tableKindText(c.kind)) + " column " + std::to_string(c.column) + " in " +
                         std::string(dtz::workModeName(mode)));
            const TableGrid* view = gridOf(c.kind, c.game);
            ASSERT_NE(view, nullptr);
            const int row = static_cast<int>(c.record) + 1;
            const tables::Grid& grid = session().document().grid(c.kind);
            // Where the field's bytes lie in the image: the record's synthesized offset plus the
            // field's offset within the record.
            const std::uint64_t imageOffset = synthRecordOffset(c.kind, mode, c.record) + c.recordOffset;
            // The expected stored bytes are the synthesized value cut to the field's size.
            const auto bytes = littleEndian(synthFieldValue(c.kind, c.game, c.record, c.column), c.size);
            const std::vector<InspectorLine> expected = {
                {"Caption", QString::fromStdString(grid.text(c.column, 0))},
                {"Field", c.field},
                {"Key", c.key},
                {"Type", c.type},
                {"Text form", c.form},
                {"Offset in record", hex(c.recordOffset)},
                {"Record", QStringLiteral("%1 (row %2)").arg(c.record).arg(row)},
                {"Image offset", hex(imageOffset)},
                {"Stored bytes", QString::fromStdString(tables::hexBytesText(bytes))},
                {"Text", QString::fromStdString(grid.text(c.column, row))},
            };
            EXPECT_EQ(toolTipOf(*view, {c.column, row}), inspectorToolTip(expected));
            // The column caption tells the field without a record.
            const std::vector<InspectorLine> column(expected.begin(), expected.begin() + 6);
            EXPECT_EQ(view->model()->headerData(c.column - 1, Qt::Horizontal, Qt::ToolTipRole).toString(),
                      inspectorToolTip(column));
        }
    }
}

TEST_F(CellToolTip, AChangedCellAFixedFieldAndARecordsNameSayMore)
{
    open(WorkMode::VcsPs2);
    TableGrid* weapons = gridOf(TableKind::Weapons, Game::Vcs);
    const std::string read = session().document().grid(TableKind::Weapons).text(3, 2);
    // Edits column 3, row 2 to 12.5; the tooltip must then show the new text, a "Read as" line and
    // the text first read.
    session().changeCells({TableKind::Weapons, Game::Vcs}, {{{3, 2}, {}, "12.5"}}, QStringLiteral("Edit"));
    const QString changed = toolTipOf(*weapons, {3, 2});
    EXPECT_TRUE(changed.contains(QStringLiteral("12.5"))) << changed.toStdString();
    EXPECT_TRUE(changed.contains(QStringLiteral("Read as"))) << changed.toStdString();
    EXPECT_TRUE(changed.contains(QString::fromStdString(read))) << changed.toStdString();
    // Row 41 of the weapons grid is expected to carry the note of a record that is only shown.
    EXPECT_TRUE(toolTipOf(*weapons, {3, 41}).contains(QStringLiteral("never: this record is shown only")));

    TableGrid* pedstats = gridOf(TableKind::Pedstats, Game::Vcs);
    // A pedstats cell at column 7 is expected to name the value it is always saved as.
    EXPECT_TRUE(toolTipOf(*pedstats, {7, 2}).contains(QStringLiteral("Always saved as")));
    // The row caption of a record with a name tells the name field; STAT_WOM is saved as another name.
    const QString name = pedstats->model()->headerData(16, Qt::Vertical, Qt::ToolTipRole).toString();
    EXPECT_TRUE(name.contains(QStringLiteral("char[26]"))) << name.toStdString();
    EXPECT_TRUE(name.contains(QStringLiteral("STAT_PROSTITUTE"))) << name.toStdString();
    // A caption from Settings.ini is no field of the record.
    const QString caption = weapons->model()->headerData(0, Qt::Vertical, Qt::ToolTipRole).toString();
    EXPECT_TRUE(caption.contains(QStringLiteral("row captions from Settings.ini"))) << caption.toStdString();
}

TEST_F(CellToolTip, HoveringACellOrACaptionShowsIt)
{
    open(WorkMode::LcsPs2);
    // The window has to be shown for the views to have geometry to hover over.
    activate();
    TableGrid* weapons = gridOf(TableKind::Weapons, Game::Lcs);
    // Tab 1 is made current, and showCell scrolls column 2, row 4 into view; that cell is model
    // index (3, 1).
    editor->findChild<QTabWidget*>(QStringLiteral("pageTabs"))->setCurrentIndex(1);
    weapons->showCell({2, 4});
    QCoreApplication::processEvents();

    const QModelIndex index = weapons->model()->index(3, 1);
    const QPoint at = weapons->visualRect(index).center();
    QHelpEvent hover(QEvent::ToolTip, at, weapons->viewport()->mapToGlobal(at));
    // Tooltip events are sent to the viewport, the widget that receives them for a view.
    QApplication::sendEvent(weapons->viewport(), &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), index.data(Qt::ToolTipRole).toString());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("fRange")));

    QHeaderView* captions = weapons->horizontalHeader();
    // Five pixels into section 1, halfway down the header, lands on the caption of column 2.
    const QPoint caption(captions->sectionViewportPosition(1) + 5, captions->height() / 2);
    QHelpEvent hoverCaption(QEvent::ToolTip, caption, captions->viewport()->mapToGlobal(caption));
    QApplication::sendEvent(captions->viewport(), &hoverCaption);
    EXPECT_EQ(QToolTip::text(), weapons->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString());
    // Hides the tooltip so it does not remain visible into later tests.
    QToolTip::hideText();
}
