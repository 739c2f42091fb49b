// SPDX-License-Identifier: GPL-3.0-or-later
// Save from the main window: File > "Save", Ctrl+S and the "Save" button, as a user meets them.
#include "window_test_support.h"

#include "app/texture_page/texture_page.h"

#include "document/document.h"
#include "dtz/compression.h"
#include "dtz/endian.h"
#include "support/synth_tables.h"
#include "support/synth_textures.h"
#include "textures/dictionary.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace quill::testsupport;
using quill::dtz::WorkMode;
using quill::tables::CellPosition;
using quill::tables::TableKind;
using quill::textures::Dictionary;

namespace {

// The texts of the save's two reports, compared word for word with what the window shows.
constexpr char kWrongData[] = "Error, wrong data, need to be fixed";
constexpr char kTooLarge[] = "Compressed size is large then possible, impossible to save: ";

// The LCS grids in the order Save runs their writers.
const char* const kLcsGrids[] = {"GridHandlingLCS", "GridWeaponsLCS", "GridParticleLCS", "GridPedstatsLCS"};

// A cell of each LCS table and a text that parses into it.
struct TableEdit {
    TableKind kind;
    // Object name of the action that switches this table's writer off.
    const char* dontSave;
    // Column first, one-based.
    CellPosition cell;
    const char* text;
};
// One edit per LCS table, used both to change every table and to pick, in turn, the table whose
// writer is switched off.
const TableEdit kEdits[] = {
    {TableKind::Handling, "dontSaveHandlingAction", {2, 4}, "4321"},
    {TableKind::Weapons, "dontSaveWeaponsAction", {2, 5}, "123.5"},
    {TableKind::Particle, "dontSaveParticleAction", {3, 2}, "77"},
    {TableKind::Pedstats, "dontSavePedstatsAction", {2, 3}, "9"},
};

class WindowSaveTest : public WindowTest {
protected:
    // Each call writes the same dir/game.dtz again and returns its path.
    std::filesystem::path writeGame(const std::vector<std::uint8_t>& file)
    {
        writeFile(dir / "game.dtz", file);
        return dir / "game.dtz";
    }
    // ASSERT in a helper returns only from the helper, so after a message at opening the test
    // itself runs on.
    void open(const std::filesystem::path& path)
    {
        editor->openFile(qPath(path));
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    // Returns the bytes written, so a test can compare the file with them after a save that was
    // stopped.
    std::vector<std::uint8_t> openGame(WorkMode mode)
    {
        const auto file = makeGameDtz(mode);
        open(writeGame(file));
        return file;
    }
    void save() { child<QPushButton>("saveButton")->click(); }

    // Picks the dictionary by its shown name; a name not in the list gives findText's -1, which
    // leaves no dictionary chosen.
    void showDictionary(Dictionary shown)
    {
        auto* list = child<QComboBox>("dictionaryList");
        list->setCurrentIndex(list->findText(QString::fromUtf8(quill::textures::dictionaryName(shown).data())));
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    const quill::tables::Grid& table(TableKind kind) const { return editor.session().document().grid(kind); }
    // Gives a cell of the open game's table a text, as a paste does.
    void setCell(TableKind kind, CellPosition cell, const char* text)
    {
        // The game is taken from the open file's work mode, so the same helper serves LCS and VCS
        // files.
        const quill::app::GridRef grid{kind, quill::tables::gameOf(editor.session().document().workMode())};
        editor.session().changeCells(grid, {{cell, {}, text}}, QStringLiteral("Paste"));
    }
    // Exports the shown dictionary's texture at `row` and imports it again with its texels made noise.
    void importNoise(int row)
    {
        child<QListWidget>("textureList")->setCurrentRow(row);
        const auto& entry = editor.session().document().textures().index.entries.at(static_cast<std::size_t>(row));
        const auto tm2 = dir / "noise.tm2";
        // Both file questions are answered with the same .tm2 path, so the import reads what the
        // export wrote.
        channel.exportFile = [tm2](const QString&, const QString&) { return qPath(tm2); };
        channel.importFile = [tm2](const quill::app::ImportQuestion&) { return quill::app::ImportAnswer{qPath(tm2), false}; };
        child<QToolButton>("exportButton")->click();
        auto file = readFile(tm2);
        constexpr std::size_t kHeaderSize = 64;
        // Texel bytes follow the 64-byte header: a 128 by 64 texture at 8 bits per pixel, for
        // example, gives 128 * 64 * 8 / 8 = 8192 bytes.
        const std::size_t texels = std::size_t{entry.width} * entry.height * entry.bitsPerPixel / 8;
        ASSERT_GE(file.size(), kHeaderSize + texels);
        const auto noise = randomBytes(texels, 11);
        // Only the texel bytes are replaced; the header stays as the export wrote it.
        std::copy(noise.begin(), noise.end(), file.begin() + kHeaderSize);
        writeFile(tm2, file);
        child<QToolButton>("importButton")->click();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // The file on disk as a fresh window would read it.
    static quill::document::Document reopened(const std::filesystem::path& path)
    {
        // A separate Document opens the saved file, sharing no state with the window.
        quill::document::Document document;
        EXPECT_TRUE(document.open(path).ok());
        return document;
    }

    // The tab text of the shown inner page, such as handling.
    QString innerPage() const
    {
        auto* pages = child<QTabWidget>("tableTabs");
        return pages->tabText(pages->currentIndex());
    }
    QString mainPage() const
    {
        auto* pages = child<QTabWidget>("pageTabs");
        return pages->tabText(pages->currentIndex());
    }
};

// Packs the bytes with deflateWhole, as gameWithPacked does, and returns the length of the stream.
std::size_t packedSizeOf(std::span<const std::uint8_t> content)
{
    quill::dtz::ByteStream unpacked(std::vector<std::uint8_t>(content.begin(), content.end()));
    quill::dtz::ByteStream packed;
    quill::dtz::deflateWhole(unpacked, packed);
    return packed.size();
}

// The synthesised `dictionary` of `mode` followed by random bytes, which hardly
// compress: the shortest such content whose level-9 stream is exactly `size` bytes.
std::vector<std::uint8_t> dictionaryPackingTo(WorkMode mode, Dictionary dictionary, std::uint32_t size)
{
    // The noise is made as long as the target size, so at most `size` bytes can be added.
    const auto dictionaryBytes = synthPackedDictionary(mode, dictionary);
    const auto noise = randomBytes(size, 3);
    auto with = [&](std::size_t added) {
        auto whole = dictionaryBytes;
        whole.insert(whole.end(), noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(added));
        return whole;
    };
    // Each byte of noise adds about one byte to the stream: close in, then step.
    std::size_t count = size / 2;
    // Each round adds what the stream still lacks: with size 40000, if 20000 added bytes pack to
    // 20050, the next count is 20000 + 40000 - 20050 = 39950; signed arithmetic lets an overshoot
    // subtract instead of wrapping.
    for (int round = 0; round < 4; ++round)
        count = static_cast<std::size_t>(static_cast<std::int64_t>(count) + size -
                                         static_cast<std::int64_t>(packedSizeOf(with(count))));
    // The walk down ends at a count packing to at most size and the walk up at the first count
    // reaching at least size; the packed size can jump past size, which the check below reports.
    while (packedSizeOf(with(count)) > size)
        --count;
    while (packedSizeOf(with(count)) < size)
        ++count;
    EXPECT_EQ(packedSizeOf(with(count)), size) << "no count gives the exact size";
    return with(count);
}

// The game.dtz of makeImage(mode) with `content` packed into the room of `dictionary`.
std::vector<std::uint8_t> gameWithPacked(WorkMode mode, Dictionary dictionary, std::span<const std::uint8_t> content)
{
    auto image = makeImage(mode);
    // The dictionary's place in the image: the offset of its packed stream and the room it has.
    const auto place = quill::dtz::packedPlace(mode, quill::textures::packedDictionary(dictionary));
    quill::dtz::ByteStream unpacked(std::vector<std::uint8_t>(content.begin(), content.end()));
    quill::dtz::ByteStream packed;
    quill::dtz::deflateWhole(unpacked, packed);
    // The content must fit in its room.
    EXPECT_LE(packed.size(), place.maxPackedSize);
    // The stream is copied over the start of the room; the rest of the room keeps the image's
    // bytes.
    std::copy(packed.bytes().begin(), packed.bytes().end(), image.begin() + static_cast<std::ptrdiff_t>(place.offset));
    return zlibCompress(image);
}

} // namespace

TEST_F(WindowSaveTest, AWeaponsRangeTypedInAndSavedWithCtrlSIsThereAfterReopening)
{
    const auto path = writeGame(makeGameDtz(WorkMode::LcsPs2));
    open(path);
    activate();
    child<QTabWidget>("pageTabs")->setCurrentIndex(1);
    TableGrid* weapons = grid("GridWeaponsLCS");
    weapons->setFocus();
    weapons->showCell({2, 5});
    // F2 opens the cell editor, which takes the focus.
    QTest::keyClick(weapons, Qt::Key_F2);
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cellEditor, nullptr);
    cellEditor->selectAll();
    QTest::keyClicks(cellEditor, "123.5");
    QTest::keyClick(cellEditor, Qt::Key_Return);
    // Ctrl+S is sent to the grid, not to the window.
    QTest::keyClick(weapons, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Nothing else happens: no status text changes and the grid stays where it was.
    EXPECT_EQ(editor->packedSizeText(), QString("Packed size: %1").arg(makeGameDtz(WorkMode::LcsPs2).size()));
    // Return moved the current cell one row down, from row 5 to row 6.
    EXPECT_EQ(weapons->currentCell(), (CellPosition{2, 6}));

    EXPECT_EQ(reopened(path).grid(TableKind::Weapons).text(2, 5), "123.5");
    editor->openFile(qPath(path));
    EXPECT_EQ(table(TableKind::Weapons).text(2, 5), "123.5");
}

TEST_F(WindowSaveTest, EveryWayToSaveWritesTheFile)
{
    // Each way to save, named for the trace.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"File > Save", [this] { editor->saveAction()->trigger(); }},
        {"Ctrl+S", [this] { QTest::keyClick(editor.get(), Qt::Key_S, Qt::ControlModifier); }},
        {"the Save button", [this] { save(); }},
    };
    for (const auto& [way, press] : ways) {
        SCOPED_TRACE(way);
        // Every way gets a fresh VCS PSP file, opened again, so the edit of one round can't pass
        // for another's save.
        const auto path = writeGame(makeGameDtz(WorkMode::VcsPsp));
        open(path);
        activate();
        setCell(TableKind::Weapons, {2, 1}, "42");
        press();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(reopened(path).grid(TableKind::Weapons).text(2, 1), "42");
    }
}

TEST_F(WindowSaveTest, ABadHandlingCellStopsTheSaveAndIsShownOnItsPage)
{
    const auto original = openGame(WorkMode::LcsPsp);
    editor->resize(800, 500);
    editor->show();
    // Far down and to the right, so that showing it needs scrolling.
    const CellPosition bad{30, 70};
    // A comma in place of the decimal point makes the handling cell bad; 1.5 is accepted later.
    setCell(TableKind::Handling, bad, "1,5");
    // The weapons grid's current cell is set to 3,4 before the save.
    grid("GridWeaponsLCS")->showCell({3, 4});

    // What the window shows at each message: the pages and the four grids' current cells.
    const auto currentCell = [](const TableGrid& shown) {
        // The current index is zero-based and row first; the result is one-based and column first.
        return CellPosition{shown.currentIndex().column() + 1, shown.currentIndex().row() + 1};
    };
    struct Seen {
        QString message;
        QString mainPage;
        QString innerPage;
        std::vector<CellPosition> cells;
    };
    std::vector<Seen> seen;
    // Notes the pages and the four grids' current cells each time a message is shown.
    channel.onMessage = [&](const QString& text) {
        std::vector<CellPosition> cells;
        for (const char* name : kLcsGrids)
            cells.push_back(currentCell(*grid(name)));
        seen.push_back({text, mainPage(), innerPage(), cells});
    };
    save();

    // Four messages, one for each writer in kLcsGrids order, and at each of them the handling page
    // is shown with the bad cell current.
    ASSERT_EQ(seen.size(), 4u);
    const CellPosition first{1, 1};
    // Only the weapons grid changes between messages: it is at 3,4 at the first and at 1,1 from
    // the second on, while the particle and pedstats grids stay at 1,1.
    const std::vector<CellPosition> expectedCells[] = {
        {bad, {3, 4}, {1, 1}, {1, 1}}, {bad, first, {1, 1}, {1, 1}}, {bad, first, first, {1, 1}},
        {bad, first, first, first}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].message, kWrongData);
        EXPECT_EQ(seen[i].mainPage, "settings");
        EXPECT_EQ(seen[i].innerPage, "handling");
        EXPECT_EQ(seen[i].cells, expectedCells[i]);
    }
    TableGrid* handling = grid("GridHandlingLCS");
    const QModelIndex index = handling->model()->index(bad.row - 1, bad.column - 1);
    EXPECT_EQ(handling->currentIndex(), index);
    // Showing the bad cell scrolled it into view.
    EXPECT_TRUE(handling->viewport()->rect().contains(handling->visualRect(index)));
    EXPECT_EQ(readFile(dir / "game.dtz"), original);
    // Only game.dtz is left in the folder, with no backup or other file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

    // A switched-off writer shows nothing; corrected, the next save goes through.
    messages.clear();
    channel.onMessage = nullptr;
    child<QAction>("dontSaveParticleAction")->trigger();
    save();
    // With the particle writer off, the three other writers still report.
    EXPECT_EQ(messages, QStringList(3, kWrongData));
    setCell(TableKind::Handling, bad, "1.5");
    messages.clear();
    save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The grid's text takes the column before the row.
    EXPECT_EQ(reopened(dir / "game.dtz").grid(TableKind::Handling).text(bad.column, bad.row), "1.5");
}

TEST_F(WindowSaveTest, EachSwitchSkipsItsWriterOnly)
{
    for (const TableEdit& skipped : kEdits) {
        SCOPED_TRACE(skipped.dontSave);
        // A fresh window each round, so no switch or edit of the previous round stays.
        editor.restart();
        const auto path = writeGame(makeGameDtz(WorkMode::LcsPs2));
        open(path);
        for (const TableEdit& edit : kEdits)
            setCell(edit.kind, edit.cell, edit.text);
        // A bad cell in the skipped table does not stop the save either.
        setCell(skipped.kind, {1, 1}, "bad");
        child<QAction>(skipped.dontSave)->trigger();
        save();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

        const auto saved = reopened(path);
        const auto before = makeImage(WorkMode::LcsPs2);
        for (const TableEdit& edit : kEdits) {
            const std::string text = saved.grid(edit.kind).text(edit.cell.column, edit.cell.row);
            if (edit.kind == skipped.kind)
                EXPECT_NE(text, edit.text) << "written although switched off";
            else
                EXPECT_EQ(text, edit.text);
        }
        // From the start of the skipped table's first record to the end of its last, the saved
        // image must hold the synthesised bytes.
        const auto image = zlibUncompress(readFile(path));
        const auto& place = synthTable(skipped.kind, quill::tables::Game::Lcs);
        const std::uint32_t start = synthRecordOffset(skipped.kind, WorkMode::LcsPs2, 0);
        const std::uint32_t end = synthRecordOffset(skipped.kind, WorkMode::LcsPs2, place.recordCount - 1) +
                                  place.recordSize;
        EXPECT_TRUE(std::equal(image.begin() + start, image.begin() + end, before.begin() + start))
            << "the skipped table's bytes changed";
    }
}

TEST_F(WindowSaveTest, APackedDictionaryIsSavedWhenItFitsToTheLastByte)
{
    for (const Dictionary dictionary : {Dictionary::Fonts, Dictionary::Menu}) {
        SCOPED_TRACE(std::string(quill::textures::dictionaryName(dictionary)));
        const auto place = quill::dtz::packedPlace(WorkMode::VcsPs2, quill::textures::packedDictionary(dictionary));
        // Content whose stream fills the dictionary's room to the last byte.
        const auto content = dictionaryPackingTo(WorkMode::VcsPs2, dictionary, place.maxPackedSize);
        const auto path = writeGame(gameWithPacked(WorkMode::VcsPs2, dictionary, content));
        open(path);
        showDictionary(dictionary);
        // A table edit for the save to write beside the full dictionary.
        setCell(TableKind::Weapons, {2, 1}, "85");
        save();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const auto image = zlibUncompress(readFile(path));
        // The room's bytes unpack to the same content as before the save.
        EXPECT_EQ(zlibUncompress(std::span(image).subspan(place.offset, place.maxPackedSize)), content);
        EXPECT_EQ(reopened(path).grid(TableKind::Weapons).text(2, 1), "85");
    }
}

TEST_F(WindowSaveTest, APackedDictionaryThatNoLongerFitsIsReportedAndTheTablesAreStillSaved)
{
    // "menu" packs to the last byte of its room, so noise imported into it no longer fits.
    const auto place = quill::dtz::packedPlace(WorkMode::LcsPs2, quill::dtz::PackedDictionary::Menu);
    const auto path = writeGame(
        gameWithPacked(WorkMode::LcsPs2, Dictionary::Menu,
                       dictionaryPackingTo(WorkMode::LcsPs2, Dictionary::Menu, place.maxPackedSize)));
    open(path);
    const auto oldImage = zlibUncompress(readFile(path));
    showDictionary(Dictionary::Menu);
    importNoise(0);
    // The length the dictionary with the imported noise would pack to, which must exceed the room.
    const std::size_t packedSize = packedSizeOf(editor.session().document().textures().inflatedDictionary.bytes());
    ASSERT_GT(packedSize, place.maxPackedSize);
    setCell(TableKind::Weapons, {2, 1}, "8.5");
    save();
    // The report gives the new packed size and the room's size; the tables are still written.
    EXPECT_EQ(messages, QStringList{kTooLarge + QString::number(packedSize) + ">43687"});
    const auto image = zlibUncompress(readFile(path));
    // The room keeps the old stream.
    EXPECT_TRUE(std::equal(image.begin() + place.offset, image.begin() + place.offset + place.maxPackedSize,
                           oldImage.begin() + place.offset));
    EXPECT_EQ(reopened(path).grid(TableKind::Weapons).text(2, 1), "8.5");
    // The import stays unsaved in the session, since it is not in the file.
    EXPECT_TRUE(editor.session().hasUnsavedChanges()) << "the import is not in the file";
}

TEST_F(WindowSaveTest, ARefusedPackedDictionaryIsNotPackedBack)
{
    auto image = makeImage(WorkMode::VcsPsp);
    // With this value at the menu dictionary's position word, the window lists the dictionary as
    // protected.
    quill::dtz::writeU32(image, quill::textures::positionWordPlace(WorkMode::VcsPsp, Dictionary::Menu), 0x12345678);
    const auto path = writeGame(zlibCompress(image));
    open(path);
    showDictionary(Dictionary::Menu);
    ASSERT_EQ(child<QListWidget>("textureList")->item(0)->text(), "protected, prohibited to open");
    save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const auto place = quill::dtz::packedPlace(WorkMode::VcsPsp, quill::dtz::PackedDictionary::Menu);
    const auto saved = zlibUncompress(readFile(path));
    // The room's bytes are left as the image had them.
    EXPECT_TRUE(std::equal(saved.begin() + place.offset, saved.begin() + place.offset + place.maxPackedSize,
                           image.begin() + place.offset));
}

TEST_F(WindowSaveTest, AShorterStreamLeavesTheOldTrailingBytes)
{
    auto original = makeGameDtz(WorkMode::LcsPs2);
    // 5000 bytes of 0x77 after the end of the stream.
    const std::vector<std::uint8_t> tail(5000, 0x77);
    original.insert(original.end(), tail.begin(), tail.end());
    const auto path = writeGame(original);
    open(path);
    save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const auto saved = readFile(path);
    // The saved file keeps the old file's length.
    ASSERT_EQ(saved.size(), original.size());
    // The new stream ends before the old one did; every byte after it is the old file's.
    const std::size_t streamEnd = zlibCompress(zlibUncompress(saved)).size();
    ASSERT_LT(streamEnd, original.size() - tail.size());
    EXPECT_TRUE(std::equal(saved.begin() + static_cast<std::ptrdiff_t>(streamEnd), saved.end(),
                           original.begin() + static_cast<std::ptrdiff_t>(streamEnd)));
    // The file with the old tail opens again with no message.
    editor->openFile(qPath(path));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(WindowSaveTest, AFileThatCannotBeReplacedIsReportedAndLeftAsItWas)
{
    const auto original = openGame(WorkMode::VcsPs2);
    const auto path = dir / "game.dtz";

    // The file is gone: Save asks first, and declined, nothing is made in its place.
    std::filesystem::rename(path, dir / "moved.dtz");
    save();
    ASSERT_EQ(channel.questions.size(), 1);
    EXPECT_TRUE(channel.questions[0].startsWith("game.dtz is no longer there")) << channel.questions[0].toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(std::filesystem::exists(path));

    // A folder now stands at the file's path: told to overwrite it, Save still leaves it as it is.
    std::filesystem::create_directory(path);
    messages.clear();
    channel.answers = {QStringLiteral("Overwrite")};
    save();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(qPath(path))) << messages[0].toStdString();
    // The folder stays empty after the refused save.
    EXPECT_TRUE(std::filesystem::is_empty(path));
    std::filesystem::remove(path);
    // The file is put back for the read-only cases below.
    std::filesystem::rename(dir / "moved.dtz", path);

#ifndef _WIN32
    // Root is not held back by permission bits, so the read-only cases are skipped for it.
    if (geteuid() == 0) {
        std::printf("[ SKIPPED  ] the read-only folder case: root writes into read-only folders\n");
        return;
    }
    // A read-only folder: the new file cannot be made beside the old one.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    messages.clear();
    save();
    // The permissions are given back before the asserts, so a failing ASSERT can't leave the test
    // folder unremovable.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(qPath(path))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Permission denied")) << messages[0].toStdString();
    EXPECT_EQ(readFile(path), original);

    // A read-only file in a writable folder is refused too, although a rename could replace it.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    messages.clear();
    save();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Permission denied")) << messages[0].toStdString();
    EXPECT_EQ(readFile(path), original);
#endif
}

TEST_F(WindowSaveTest, TheWindowKeepsPaintingButTakesNoCommandsWhileTheFileIsWritten)
{
    // A large image that hardly compresses keeps the deflate busy for a while.
    auto image = makeImage(WorkMode::LcsPs2);
    // 3 MiB of random bytes after the image, which hardly compress.
    const auto noise = randomBytes(3 * 1024 * 1024, 3);
    image.insert(image.end(), noise.begin(), noise.end());
    const auto path = writeGame(zlibCompress(image));
    // The file the blocked open would have read.
    writeFile(dir / "other.dtz", makeGameDtz(WorkMode::VcsPs2));
    open(path);
    editor->show();
    setCell(TableKind::Weapons, {2, 1}, "8.5");

    bool ranWhileSaving = false;
    // The timer is queued before save() and fires while the save keeps events running, which is
    // how it finds isSaving() true.
    QTimer::singleShot(0, editor.get(), [&] {
        ranWhileSaving = editor.session().isSaving();
        // The wait cursor is shown while the file is written.
        EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::WaitCursor);
        // Neither another file, another save nor an edit can start, and a close waits for the file.
        editor->openFile(qPath(dir / "other.dtz"));
        editor->saveAction()->trigger();
        editor.session().changeCells({TableKind::Weapons, quill::tables::Game::Lcs}, {{{2, 1}, {}, "9"}},
                                     QStringLiteral("Paste"));
        // The close is refused for now and done once the save has finished.
        EXPECT_FALSE(editor->close());
        EXPECT_TRUE(editor->isVisible());
    });
    save();
    EXPECT_TRUE(ranWhileSaving);
    EXPECT_FALSE(editor.session().isSaving());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(editor->isVisible()) << "the close asked for during the save did not follow it";
    // Still the LCS PS2 file, so the open of other.dtz during the save did not happen.
    EXPECT_EQ(editor->workModeText(), "Work Mode: LCS PS2");
    EXPECT_EQ(reopened(path).grid(TableKind::Weapons).text(2, 1), "8.5");
    // The edit to 9 made during the save was not taken; the grid keeps the saved 8.5.
    EXPECT_EQ(editor.session().document().grid(TableKind::Weapons).text(2, 1), "8.5");
}
