// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include <optional>

using quill::tables::CellPosition;
using namespace quill::app;
using namespace quill::apptest;

namespace {

// The weapons grid with the rows named as a game names them, padded with zero characters.
quill::tables::Grid namedRows()
{
    quill::tables::Grid grid = makeReadGrid();
    const char* names[] = {"Pistol", "Uzi", "Shotgun", "SAWNOFF SHOTGUN", "Rocket"};
    for (int row = 1; row <= 5; ++row)
        grid.setText(0, row, std::string(names[row - 1]) + std::string(4, '\0'));
    return grid;
}

class GridFind : public GridFixture {
protected:
    explicit GridFind(quill::tables::Grid start = namedRows()) : GridFixture(std::move(start)) {}
};

// Row 2 named "ÉCLAIR".
quill::tables::Grid accentedRow()
{
    quill::tables::Grid grid = namedRows();
    grid.setText(0, 2, "\xC3\x89" "CLAIR");
    return grid;
}

class GridFindOfAnAccentedName : public GridFind {
protected:
    GridFindOfAnAccentedName() : GridFind(accentedRow()) {}
};

} // namespace

TEST_F(GridFind, JumpsToTheNextMatchingRowAndWrapsRound)
{
    view.showCell({4, 1});
    EXPECT_TRUE(view.findRow(QStringLiteral("shotgun")));
    EXPECT_EQ(view.currentCell(), (CellPosition{4, 3})); // the column stays
    EXPECT_TRUE(view.findRow(QStringLiteral("shotgun")));
    EXPECT_EQ(view.currentCell(), (CellPosition{4, 4}));
    EXPECT_TRUE(view.findRow(QStringLiteral("shotgun")));
    EXPECT_EQ(view.currentCell(), (CellPosition{4, 3}));

    view.showCell({2, 5});
    EXPECT_TRUE(view.findRow(QStringLiteral("UZI")));
    EXPECT_EQ(view.currentCell(), (CellPosition{2, 2}));
    // The only match is the current row: found again after going round.
    EXPECT_TRUE(view.findRow(QStringLiteral("uz")));
    EXPECT_EQ(view.currentCell(), (CellPosition{2, 2}));
    EXPECT_EQ(view.currentIndex(), indexOf({2, 2}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GridFind, TellsWhenNoRowMatches)
{
    view.showCell({3, 2});
    EXPECT_FALSE(view.findRow(QStringLiteral("minigun")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), "No row caption contains \"minigun\".");
    EXPECT_EQ(view.currentCell(), (CellPosition{3, 2}));
    // The zero characters padding the names are not part of them.
    EXPECT_FALSE(view.findRow(QString(QChar(u'\0'))));

    // A table with no records (no file open) has nothing to find.
    session.close();
    messages.clear();
    EXPECT_FALSE(view.findRow(QStringLiteral("uzi")));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(GridFind, CtrlFAsksForTheText)
{
    std::vector<QString> offered;
    std::optional<QString> answer = QStringLiteral("rock");
    channel.textAnswer = [&](const QString& last) {
        offered.push_back(last);
        return answer;
    };
    showFocused();
    view.showCell({1, 1});
    QTest::keyClick(&view, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(view.currentCell(), (CellPosition{1, 5}));

    // The last text is offered again; a cancelled or empty answer does nothing.
    answer.reset();
    view.findAction()->trigger();
    answer = QString();
    view.findAction()->trigger();
    EXPECT_EQ(view.currentCell(), (CellPosition{1, 5}));
    EXPECT_EQ(offered, (std::vector<QString>{QString(), QStringLiteral("rock"), QStringLiteral("rock")}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GridFindOfAnAccentedName, SetsLetterCaseAsideAsFindInTablesDoes)
{
    view.showCell({1, 1});
    EXPECT_TRUE(view.findRow(QStringLiteral("\u00e9cl")));
    EXPECT_EQ(view.currentCell(), (CellPosition{1, 2}));
}
