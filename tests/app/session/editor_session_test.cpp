// SPDX-License-Identifier: GPL-3.0-or-later
// The editing session on its own, as the window drives it but with no window:
// this program links no Qt Widgets.
#include "app/session/app_paths.h"
#include "app/session/editor_session.h"
#include "app/support/recording_channel.h"
#include "app/support/test_gui_application.h"

#include "document/document.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "tables/table_layout.h"
#include "textures/tm2.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

using namespace quill::app;
using quill::apptest::RecordingChannel;
using quill::dtz::WorkMode;
using quill::tables::CellPosition;
using quill::tables::Game;
using quill::tables::TableKind;
using namespace quill::testsupport;

namespace {

// The weapons table of the LCS game. Every test here edits this grid and reads it back through
// text() and textOnDisk().
constexpr GridRef kWeapons{TableKind::Weapons, Game::Lcs};
// Column 2, row 2. The tests that need a second cell use {3, 2}, its neighbour in the same row.
constexpr CellPosition kCell{2, 2}; // a float field of the second weapon

// What the session announced, in order.
struct Announcements {
    // The connections are made in the constructor, so an Announcements can only be built after the
    // session it listens to. Each handler appends one short entry to heard, so a test compares the
    // whole sequence of signals in order.
    explicit Announcements(EditorSession& session)
    {
        QObject::connect(&session, &EditorSession::opened, [this] { heard << "opened"; });
        QObject::connect(&session, &EditorSession::closed, [this] { heard << "closed"; });
        QObject::connect(&session, &EditorSession::cellsChanged,
                         [this](GridRef grid, CellPosition topLeft, CellPosition, bool reveal) {
                             // A cell change is written as "cells <kind> <column>,<row>", with "
                             // shown" added when the signal asks for the cell to be revealed; the
                             // bottom-right corner is ignored. For example, a paste at {2, 2} in
                             // the weapons grid reads "cells weapons 2,2 shown".
                             heard << QStringLiteral("cells %1 %2,%3%4")
                                          .arg(QString::fromLatin1(quill::tables::tableKindText(grid.kind).data()))
                                          .arg(topLeft.column)
                                          .arg(topLeft.row)
                                          .arg(reveal ? " shown" : "");
                         });
        QObject::connect(&session, &EditorSession::texturesChanged, [this] { heard << "textures"; });
        QObject::connect(&session, &EditorSession::saved, [this](const quill::document::SaveResult& result) {
            // The entry says whether a file was written, so a refused save still shows up, as "not
            // saved".
            heard << (result.fileWritten ? "saved" : "not saved");
        });
        // Only the new state is recorded, so each switch between unsaved and clean appears once,
        // in the order it happened.
        QObject::connect(&session, &EditorSession::unsavedChanged,
                         [this](bool unsaved) { heard << (unsaved ? "unsaved" : "clean"); });
    }
    // Hands back everything heard so far and empties the list, so each check covers only the
    // signals since the previous take.
    QStringList take() { return std::exchange(heard, {}); }
    QStringList heard;
};

class EditorSessionTest : public ::testing::Test {
protected:
    // Every call writes the same game.dtz in the temporary folder, replacing any earlier image,
    // and returns its path.
    std::filesystem::path writeGame(WorkMode mode = WorkMode::LcsPs2)
    {
        writeFile(dir / "game.dtz", makeGameDtz(mode));
        return dir / "game.dtz";
    }
    // Reads from the session's open document, so the result reflects edits, undo and redo that
    // have not been saved.
    std::string text(CellPosition cell) const
    {
        return session.document().tables().grid(kWeapons.kind, kWeapons.game).text(cell.column, cell.row);
    }
    // The text of a weapons cell as a fresh read of the file shows it.
    std::string textOnDisk(CellPosition cell) const
    {
        // A separate Document opens the file, so the check sees the bytes on disk rather than the
        // session's edited copy.
        quill::document::Document reread;
        EXPECT_TRUE(reread.open(dir / "game.dtz").ok());
        return reread.grid(TableKind::Weapons).text(cell.column, cell.row);
    }

    // Declaration order matters here: the folder comes first, the session takes the channel when
    // it is built, and announced connects to the session, so each member is built after the ones
    // it uses.
    TempDir dir;
    RecordingChannel channel;
    EditorSession session{channel};
    Announcements announced{session};
};

} // namespace

TEST_F(EditorSessionTest, EditsUndoRedoSaveAndCloseWithoutAWindow)
{
    // The check below expects opening to emit closed and then opened, even though no file was open
    // before.
    ASSERT_TRUE(session.open(fromPath(writeGame())));
    const std::string read = text(kCell);
    EXPECT_EQ(announced.take(), (QStringList{"closed", "opened"}));

    // The last argument becomes the undo step's text, as the undoText check confirms.
    session.changeCells(kWeapons, {{kCell, {}, "12.5"}}, QStringLiteral("Paste"));
    EXPECT_EQ(text(kCell), "12.5");
    EXPECT_TRUE(session.hasUnsavedChanges());
    EXPECT_EQ(session.undoStack().undoText(), "Paste");
    // A paste reveals the changed cell, which is why " shown" appears, and this first edit
    // switches the session from clean to unsaved.
    EXPECT_EQ(announced.take(), (QStringList{"cells weapons 2,2 shown", "unsaved"}));

    // Undoing back to the opened state makes the session clean again. The unsaved flag follows the
    // undo stack's position, not a count of edits.
    session.undoStack().undo();
    EXPECT_EQ(text(kCell), read);
    EXPECT_FALSE(session.hasUnsavedChanges());
    session.undoStack().redo();
    EXPECT_EQ(text(kCell), "12.5");
    // Undo and redo both reveal the cell, and each one flips the unsaved flag.
    EXPECT_EQ(announced.take(), (QStringList{"cells weapons 2,2 shown", "clean", "cells weapons 2,2 shown", "unsaved"}));

    // The expected order is "clean" and then "saved": the clean state is announced before the save
    // result.
    const auto saved = session.save();
    EXPECT_TRUE(saved.fileWritten);
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_EQ(announced.take(), (QStringList{"clean", "saved"}));
    EXPECT_EQ(textOnDisk(kCell), "12.5");

    // Undone after the save, the edit is unsaved again; closing forgets it.
    session.undoStack().undo();
    EXPECT_TRUE(session.hasUnsavedChanges());
    // Closing empties the undo stack and clears the unsaved flag without writing, so the file
    // keeps the saved 12.5 although the edit had been undone.
    session.close();
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(session.undoStack().count(), 0);
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_EQ(textOnDisk(kCell), "12.5");
    // The channel collects messages meant for the user, so an empty list means no step reported a
    // failure. On failure the streamed text shows what was reported.
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
}

TEST_F(EditorSessionTest, TypingIntoOneCellIsOneStepThatGoesWhenTypedBack)
{
    ASSERT_TRUE(session.open(fromPath(writeGame())));
    const std::string read = text(kCell);
    announced.take();
    // Both typings into the same cell merge into one undo step labelled "Edit weapons cell ...".
    // Only the first switches to unsaved; typing reports the cell without " shown".
    session.typeCell(kWeapons, kCell, "4");
    session.typeCell(kWeapons, kCell, "42");
    EXPECT_EQ(text(kCell), "42");
    ASSERT_EQ(session.undoStack().count(), 1);
    EXPECT_TRUE(session.undoStack().undoText().startsWith("Edit weapons cell ")) << session.undoStack().undoText().toStdString();
    EXPECT_EQ(announced.take(), (QStringList{"cells weapons 2,2", "unsaved", "cells weapons 2,2"}));

    // Undo and redo as often as asked.
    for (int round = 0; round < 2; ++round) {
        // Each round checks that the merged step stays whole: undo returns the opened text and
        // redo the last typed "42", never the intermediate "4".
        session.undoStack().undo();
        EXPECT_EQ(text(kCell), read);
        session.undoStack().redo();
        EXPECT_EQ(text(kCell), "42");
    }

    // Another cell is a step of its own; typing the first text back takes the step away.
    session.typeCell(kWeapons, {3, 2}, "7.25");
    // A different cell starts a step of its own, so the stack now holds two steps.
    session.typeCell(kWeapons, {3, 2}, "8.25");
    EXPECT_EQ(session.undoStack().count(), 2);
    // Undoing removes the {3, 2} step and leaves the kCell step on top, ready to merge with the
    // typing that follows.
    session.undoStack().undo();
    // "1" merges into the kCell step. Typing the opened text back then leaves the step changing
    // nothing, and the session drops it: the stack ends empty and the session clean.
    session.typeCell(kWeapons, kCell, "1");
    session.typeCell(kWeapons, kCell, read);
    EXPECT_EQ(text(kCell), read);
    EXPECT_EQ(session.undoStack().count(), 0);
    EXPECT_FALSE(session.hasUnsavedChanges());
}

TEST_F(EditorSessionTest, TypingAfterASaveIsANewStep)
{
    ASSERT_TRUE(session.open(fromPath(writeGame())));
    session.typeCell(kWeapons, kCell, "4");
    // The save marks the clean point between the two typings, so "5" cannot merge into the step of
    // "4".
    ASSERT_TRUE(session.save().fileWritten);
    session.typeCell(kWeapons, kCell, "5");
    EXPECT_EQ(session.undoStack().count(), 2);
    // Undoing the "5" step returns exactly to the saved state, so the session is clean although
    // one step remains.
    session.undoStack().undo();
    EXPECT_EQ(text(kCell), "4");
    EXPECT_FALSE(session.hasUnsavedChanges());
}

TEST_F(EditorSessionTest, CaptionsAndCellsThatKeepTheirTextAreNoEdit)
{
    ASSERT_TRUE(session.open(fromPath(writeGame())));
    // The block holds a cell in column 0, a cell in row 0, and kCell given its own text. None of
    // them counts as an edit, so the paste adds no undo step.
    session.changeCells(kWeapons, {{{0, 2}, {}, "name"}, {{3, 0}, {}, "caption"}, {kCell, {}, text(kCell)}},
                        QStringLiteral("Paste as block"));
    // Typing into column 0 is refused as well, and its text stays as it was, as the last check
    // shows.
    session.typeCell(kWeapons, {0, 1}, "typed");
    session.typeCell(kWeapons, kCell, text(kCell));
    EXPECT_EQ(session.undoStack().count(), 0);
    EXPECT_FALSE(session.hasUnsavedChanges());
    EXPECT_NE(text({0, 1}), "typed");
}

TEST_F(EditorSessionTest, AQuestionComesOnlyWithUnsavedChanges)
{
    ASSERT_TRUE(session.open(fromPath(writeGame())));
    // With nothing unsaved, setting the file aside is allowed without asking anything.
    EXPECT_TRUE(session.maySetAside());
    EXPECT_TRUE(channel.questions.isEmpty());

    session.changeCells(kWeapons, {{kCell, {}, "9.5"}}, QStringLiteral("Paste"));
    // The recording channel answers the save-changes question with saveChangesAnswer. Cancel makes
    // maySetAside refuse.
    channel.saveChangesAnswer = UnsavedAnswer::Cancel;
    EXPECT_FALSE(session.maySetAside());
    // The question names the file by its name only, without the folder.
    EXPECT_EQ(channel.questions, QStringList{"Save changes to game.dtz?"});
    channel.saveChangesAnswer = UnsavedAnswer::Discard;
    // Discard allows setting the file aside without writing. The edit is not dropped either, since
    // the Save answer below still writes 9.5.
    EXPECT_TRUE(session.maySetAside());
    EXPECT_NE(textOnDisk(kCell), "9.5");
    channel.saveChangesAnswer = UnsavedAnswer::Save;
    EXPECT_TRUE(session.maySetAside());
    EXPECT_EQ(textOnDisk(kCell), "9.5");
}

TEST_F(EditorSessionTest, ABadCellStopsTheSaveAndIsReportedAsAnEvent)
{
    ASSERT_TRUE(session.open(fromPath(writeGame())));
    const auto before = readFile(dir / "game.dtz");
    // The paste is accepted as it is; the text is only found bad when the save encodes the cell.
    session.changeCells(kWeapons, {{kCell, {}, "not a number"}}, QStringLiteral("Paste"));
    const auto result = session.save();
    EXPECT_FALSE(result.fileWritten);
    // Each failure names a cell; here the first one is kCell, marked as a bad cell.
    const auto failures = result.tableFailures();
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front().cell, kCell);
    EXPECT_TRUE(failures.front().cellIsBad);
    EXPECT_TRUE(session.hasUnsavedChanges());
    // The refused save leaves the file byte for byte as it was and the session still unsaved.
    EXPECT_EQ(readFile(dir / "game.dtz"), before);
}

TEST_F(EditorSessionTest, AFileThatDoesNotOpenIsToldAndLeavesNoneOpen)
{
    // Three bytes that are no valid game image. Opening fails, no document stays open, and exactly
    // one message, starting "Compression error", reaches the channel.
    writeFile(dir / "broken.dtz", std::vector<std::uint8_t>{1, 2, 3});
    EXPECT_FALSE(session.open(fromPath(dir / "broken.dtz")));
    EXPECT_FALSE(session.isOpen());
    ASSERT_EQ(channel.messages.size(), 1);
    EXPECT_TRUE(channel.messages.front().startsWith("Compression error")) << channel.messages.front().toStdString();
}

TEST_F(EditorSessionTest, AnImportIsOneStepThatPutsTheExactBytesBack)
{
    // In VCS PS2 mode this test reads and compares the texture bytes through document.image().
    ASSERT_TRUE(session.open(fromPath(writeGame(WorkMode::VcsPs2))));
    const auto& document = session.document();
    const auto entry = document.textures().index.entries.at(0);
    const std::vector<std::uint8_t> before(document.image().bytes().begin(), document.image().bytes().end());
    // Exported at full size with the entry's own swizzle, the TM2 can be imported back as it is,
    // apart from the byte changed below.
    auto tm2 = quill::textures::exportTm2(document.image().bytes(), document.workMode(), entry, quill::textures::kFullSizeLevel, entry.swizzled);
    // The assertion guarantees offset 64 exists; flipping its two low bits makes the import differ
    // from the current texture.
    ASSERT_GT(tm2.size(), 64u);
    tm2[64] ^= 0x03;
    announced.take();

    session.importTexture(0, quill::textures::kFullSizeLevel, entry.swizzled, quill::textures::TextureFileKind::Tm2, tm2, {});
    EXPECT_EQ(session.undoStack().undoText(), QStringLiteral("Import texture %1").arg(QString::fromStdString(entry.name)));
    // Row 0 of the Hud dictionary is listed as an unsaved import until it is undone or saved.
    EXPECT_EQ(session.unsavedImportRows(quill::textures::Dictionary::Hud), std::set<int>{0});
    EXPECT_NE(std::vector<std::uint8_t>(document.image().bytes().begin(), document.image().bytes().end()), before);

    session.undoStack().undo();
    EXPECT_EQ(std::vector<std::uint8_t>(document.image().bytes().begin(), document.image().bytes().end()), before);
    EXPECT_TRUE(session.unsavedImportRows(quill::textures::Dictionary::Hud).empty());
    // Texture steps announce "textures" rather than cell changes, and undoing the only step
    // returns the session to clean.
    EXPECT_EQ(announced.take(), (QStringList{"textures", "unsaved", "textures", "clean"}));
}

// Undoing a "fonts" import while "menu" is shown once had to pack "fonts" back
// and could fail; now the step's bytes go back into the held dictionary.
TEST_F(EditorSessionTest, AnImportIntoAPackedDictionaryIsUndoneWhileAnotherIsShown)
{
    ASSERT_TRUE(session.open(fromPath(writeGame(WorkMode::LcsPs2))));
    const auto& document = session.document();
    // After selecting fonts, textureStream() holds the fonts dictionary, and the export and import
    // below work on it.
    session.selectDictionary(quill::textures::Dictionary::Fonts);
    const auto entry = document.textures().index.entries.at(0);
    // A copy of the fonts bytes before the import, to compare with after the undo.
    const auto fonts = document.textureStream().vector();
    auto tm2 = quill::textures::exportTm2(document.textureStream().bytes(), document.workMode(), entry,
                                          quill::textures::kFullSizeLevel, entry.swizzled);
    tm2[64] ^= 0x03;
    session.importTexture(0, quill::textures::kFullSizeLevel, entry.swizzled, quill::textures::TextureFileKind::Tm2,
                          tm2, {});
    // A copy of the fonts bytes after the import, to compare with after the redo.
    const auto imported = document.textureStream().vector();
    // Once menu is shown, fonts is held aside, and its bytes are reached through heldDictionary.
    session.selectDictionary(quill::textures::Dictionary::Menu);
    const auto image = document.image().vector();
    announced.take();

    // The lambda reads the held fonts again on each call, so every check sees the bytes as undo or
    // redo left them.
    const auto heldFonts = [&] { return document.heldDictionary(quill::textures::Dictionary::Fonts)->inflatedDictionary.vector(); };
    session.undoStack().undo();
    EXPECT_EQ(heldFonts(), fonts);
    EXPECT_TRUE(session.unsavedImportRows(quill::textures::Dictionary::Fonts).empty());
    session.undoStack().redo();
    EXPECT_EQ(heldFonts(), imported);
    EXPECT_EQ(session.unsavedImportRows(quill::textures::Dictionary::Fonts), std::set<int>{0});
    // Undo and redo of the fonts step leave the shown dictionary, menu, and its image bytes
    // untouched.
    EXPECT_EQ(document.textures().dictionary, quill::textures::Dictionary::Menu);
    EXPECT_EQ(document.image().vector(), image);
    EXPECT_EQ(announced.take(), (QStringList{"textures", "clean", "textures", "unsaved"}));

    // Save packs it back although "menu" is shown; the step then undoes against the saved file.
    ASSERT_TRUE(session.save().fileWritten);
    // After the save, no row counts as an unsaved import.
    EXPECT_TRUE(session.unsavedImportRows(quill::textures::Dictionary::Fonts).empty());
    session.undoStack().undo();
    EXPECT_EQ(heldFonts(), fonts);
    // Undoing after the save makes the held fonts differ from the saved file again, so row 0 is
    // unsaved once more.
    EXPECT_EQ(session.unsavedImportRows(quill::textures::Dictionary::Fonts), std::set<int>{0});
    EXPECT_TRUE(session.hasUnsavedChanges());
    EXPECT_TRUE(channel.messages.isEmpty()) << channel.messages.join('\n').toStdString();
}
