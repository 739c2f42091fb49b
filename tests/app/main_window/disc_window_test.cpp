// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a game.dtz inside a disc image: the file box names the image
// and the path in it, the room on disc follows the edits and the saves, a
// save that does not fit asks before it moves the file, Save and run starts
// the emulator on the image, and a player patch is made from it.
#include "window_test_support.h"

#include "app/preferences/preferences.h"
#include "app/preferences/user_store.h"
#include "app/session/emulator.h"
#include "tables/layouts.h"

#include "support/disc_checks.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include <cstdlib>
#include <random>

using namespace quill::testsupport;
using quill::disctest::writeKilledAfter;
using quill::dtz::WorkMode;
using quill::tables::Game;
using quill::tables::TableKind;

namespace {

// A PSP work mode, so buildDisc's PSP disc suits the game file.
constexpr WorkMode kMode = WorkMode::LcsPsp;
// The disc's sector size in bytes, used to work out the room the window should show.
constexpr std::uint64_t kSector = 2048;

// English grouping matches the window's room text. For example, 32768 becomes "32,768".
QString grouped(std::uint64_t bytes)
{
    return QLocale(QLocale::English).toString(static_cast<qulonglong>(bytes));
}

// The number a "Room on disc: N bytes free after game.dtz" text gives.
std::uint64_t roomIn(const QString& text)
{
    const QString prefix = QStringLiteral("Room on disc: ");
    EXPECT_TRUE(text.startsWith(prefix) && text.endsWith(QStringLiteral(" bytes free after game.dtz"))) << text.toStdString();
    return text.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(',')).toULongLong();
}

// A shell script that writes its arguments, one a line, to `record`.
std::filesystem::path writeRecordingScript(const std::filesystem::path& script, const std::filesystem::path& record)
{
    // The script writes to `record`.part and then moves it into place, so `record` only exists
    // once it is complete. The tests wait for it to exist and then read it whole.
    const std::string text = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + ".part'\n/bin/mv '" +
                             record.string() + ".part' '" + record.string() + "'\n";
    writeFile(script, bytesOf(text));
    // `owner_all` replaces the file's permissions, which makes the script executable by its owner.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// Gives an empty string when the file cannot be opened.
QString textOf(const std::filesystem::path& path)
{
    QFile file(qPath(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each test builds game.iso in the fixture's folder, opens it in the window, and checks the
// window's texts, the channel's questions and the files written.
class DiscWindowTest : public WindowTest {
protected:
    // A PSP disc holding `game` with `gapSectors` free sectors after it.
    std::filesystem::path buildDisc(const std::vector<std::uint8_t>& game, std::uint64_t gapSectors,
                                    const std::vector<DiscEntry>& more = {})
    {
        // Extra entries are added beside the game file. Each call writes the same game.iso path
        // again.
        DiscContents contents = gameDisc(DiscForm::Psp, game, gapSectors);
        contents.files.insert(contents.files.end(), more.begin(), more.end());
        buildDiscImage(contents, dir / "game.iso");
        return dir / "game.iso";
    }

    void open(const std::filesystem::path& path)
    {
        // Opening must succeed without any message. A question the channel answers is not a
        // message.
        editor->openFile(qPath(path));
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        ASSERT_TRUE(session().isOpen());
    }

    // Every float cell of the handling and weapons tables set to a number of
    // its own, so that the saved stream grows by some kilobytes; each is read
    // back as it was typed.
    void fillFloatsWithNoise()
    {
        // A fixed seed gives the same numbers on every run, so the grown stream and the room it
        // leaves are repeatable.
        std::mt19937 random(5);
        std::uniform_int_distribution<int> whole(0, 999'999);
        for (const TableKind kind : {TableKind::Handling, TableKind::Weapons}) {
            const auto& layout = quill::tables::tableLayout(kind, Game::Lcs);
            const auto& grid = session().document().grid(kind);
            std::vector<quill::app::CellChange> changes;
            // The loop starts at row 1 and skips grid row 0. Layout field `field` is grid column
            // `field + 1`. Float columns that have a `writtenAs` are left alone.
            for (int row = 1; row < grid.rowCount(); ++row)
                for (std::size_t field = 0; field < layout.columns.size(); ++field)
                    if (layout.columns[field].form == quill::tables::Form::Float && !layout.columns[field].writtenAs)
                        changes.push_back({{static_cast<int>(field) + 1, row},
                                           {},
                                           std::to_string(whole(random)) + ".5"});
            // One change per table, so each table's noise is a single undoable "Paste".
            session().changeCells({kind, Game::Lcs}, std::move(changes), QStringLiteral("Paste"));
        }
    }

    QString waitForRoomOtherThan(const QString& shown)
    {
        // The room after an edit is not shown at once. The text is polled for up to 20000 ms until
        // it differs from `shown`.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->roomText() != shown; }, 20000)) << "the room stayed " << shown.toStdString();
        return editor->roomText();
    }

    // Clicking the button goes through the same path a user takes, including questions and the
    // progress shown.
    void save() { child<QPushButton>("saveButton")->click(); }

    // Every box the status bar shows lies inside it and clear of the others.
    void expectStatusBoxesApart()
    {
        // The window is activated and both layouts are run so that the labels' geometry is current
        // before it is measured.
        QStatusBar* bar = editor->statusBar();
        activate();
        editor->layout()->activate();
        bar->layout()->activate();
        std::vector<QLabel*> shown;
        // Only direct children that are visible and show text are checked, since an empty label
        // takes no room the user can see.
        for (QLabel* label : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->isVisibleTo(bar) && !label->text().isEmpty())
                shown.push_back(label);
        // Each pair is checked once, and each label is checked against the bar's own rectangle.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(bar->rect().contains(shown[i]->geometry()))
                << shown[i]->objectName().toStdString() << " at x " << shown[i]->x() << ", width "
                << shown[i]->width() << ", in a bar " << bar->width() << " wide";
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->objectName().toStdString() << " and " << shown[j]->objectName().toStdString();
        }
    }
};

} // namespace

TEST_F(DiscWindowTest, TheRoomOnDiscFollowsTheEditsAndTheSave)
{
    const auto game = makeGameDtz(kMode);
    const auto iso = buildDisc(game, 16);
    open(iso);
    EXPECT_EQ(editor->fileNameText(), QStringLiteral("   game.iso \u203A DATA/GAME.DTZ"));
    EXPECT_EQ(child<QLabel>("fileNameBox")->toolTip(), qPath(iso) + QStringLiteral(" \u203A DATA/GAME.DTZ"));
    // The room is the unused tail of the file's last sector plus the 16 free sectors. For a
    // 5000-byte game, 5000 % 2048 = 904, and (2048 - 904) % 2048 = 1144, so 1144 + 32768 = 33912.
    // The outer `%` makes an exact multiple of 2048 give 0 rather than 2048.
    const std::uint64_t opened = (kSector - game.size() % kSector) % kSector + 16 * kSector;
    EXPECT_EQ(editor->roomText(), QStringLiteral("Room on disc: ") + grouped(opened) + QStringLiteral(" bytes free after game.dtz"));
    // At its minimum size the window gives the status boxes the least room, so overlaps show up
    // there.
    editor->resize(editor->minimumSize());
    expectStatusBoxesApart();

    fillFloatsWithNoise();
    // The room text shown after the edits is a prediction made before anything is written. The
    // save must leave exactly that much room.
    const QString predicted = waitForRoomOtherThan(editor->roomText());
    EXPECT_LT(roomIn(predicted), opened) << "the edits need room";

    save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(session().hasUnsavedChanges());
    EXPECT_EQ(editor->roomText(), predicted) << "what was worked out is what the save left";

    const std::string saved = session().document().grid(TableKind::Weapons).text(2, 3);
    // After a restart, the reopened image must hold the saved text and show the same room, so the
    // room is worked out from the image itself.
    editor.restart();
    open(iso);
    EXPECT_EQ(session().document().grid(TableKind::Weapons).text(2, 3), saved);
    EXPECT_EQ(editor->roomText(), predicted);

    // A game.dtz of its own has no room on disc to show.
    writeFile(dir / "game.dtz", game);
    open(dir / "game.dtz");
    EXPECT_EQ(editor->roomText(), QString());
}

TEST_F(DiscWindowTest, ASaveThatDoesNotFitMovesTheFileOnlyOnceAgreed)
{
    auto game = makeGameDtz(kMode);
    // The game is padded with zeros to a whole number of sectors. For example, 5000 bytes become
    // (5000 + 2047) / 2048 * 2048 = 6144. With a gap of 0, no byte is free after it.
    game.resize((game.size() + kSector - 1) / kSector * kSector, 0); // no room after it
    const auto iso = buildDisc(game, 0);
    const auto before = readImage(iso);
    open(iso);
    fillFloatsWithNoise();

    // No answer is queued, so the question to move the file is declined. The image must stay
    // byte-equal and the edits stay unsaved.
    save();
    ASSERT_EQ(channel.questions.size(), 1);
    EXPECT_TRUE(channel.questions.back().startsWith(QStringLiteral("DATA/GAME.DTZ needs ")));
    EXPECT_TRUE(channel.questions.back().endsWith(
        QStringLiteral(" fit where it lies on the disc; nothing was written. Move it to the end of the image? A "
                       "loader that reads the file by its sector address may then fail to find it.")));
    EXPECT_TRUE(messages.isEmpty()) << "the refusal is the question, told once";
    EXPECT_TRUE(readImage(iso) == before);
    EXPECT_TRUE(session().hasUnsavedChanges());

    // Agreeing moves the file to the end of the image, so the image grows.
    channel.answers = {QStringLiteral("Move to the end")};
    save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(session().hasUnsavedChanges());
    EXPECT_GT(readImage(iso).size(), before.size());
    const std::string saved = session().document().grid(TableKind::Handling).text(2, 2);
    editor.restart();
    open(iso);
    EXPECT_EQ(session().document().grid(TableKind::Handling).text(2, 2), saved);
}

TEST_F(DiscWindowTest, AnImageWithSeveralGameFilesAsksWhichOne)
{
    // The image holds two game files in different work modes.
    const auto iso = buildDisc(makeGameDtz(kMode), 0, {{"EXTRA/GAME.DTZ", makeGameDtz(WorkMode::VcsPsp)}});
    // No choice is set on the channel, so the choice is cancelled: nothing opens and no message is
    // given, but the offered list is recorded.
    editor->openFile(qPath(iso));
    EXPECT_FALSE(session().isOpen()) << "cancelled: nothing opens, nothing is told";
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(channel.choices.size(), 1u);
    EXPECT_EQ(channel.choices.back(), (QStringList{QStringLiteral("DATA/GAME.DTZ"), QStringLiteral("EXTRA/GAME.DTZ")}));

    // Choosing EXTRA/GAME.DTZ opens the VCS PSP file, which shows that the choice decides which
    // file opens.
    channel.choice = QStringLiteral("EXTRA/GAME.DTZ");
    open(iso);
    EXPECT_EQ(editor->workModeText(), QStringLiteral("Work Mode: VCS PSP"));
    EXPECT_EQ(editor->fileNameText(), QStringLiteral("   game.iso \u203A EXTRA/GAME.DTZ"));
}

TEST_F(DiscWindowTest, AnInterruptedWriteIsFinishedOrPutBackBeforeTheImageOpens)
{
    const auto game = makeGameDtz(kMode);
    // Each answer gets a fresh image, because the interrupted write is made anew on each round.
    for (const char* answer : {"Finish it", "Put the original back"}) {
        SCOPED_TRACE(answer);
        const auto iso = buildDisc(game, 8);
        auto edited = game;
        // One byte past the stream's end makes the new content differ from the old while still
        // opening as a game file.
        edited.push_back(0x5A); // past the stream's end: it still opens
        // The write of `edited` in place is stopped after its data step, which leaves the image in
        // the unfinished state the window must detect when it opens.
        ASSERT_TRUE(writeKilledAfter(iso, edited, quill::disc::Placement::InPlaceOnly,
                                     quill::disc::WriteStep::DataWritten, std::nullopt));
        channel.answers = {QString::fromLatin1(answer)};
        open(iso);
        EXPECT_TRUE(channel.questions.back().startsWith(QStringLiteral("game.iso has an unfinished write of DATA/GAME.DTZ")));
        // Finishing leaves the edited bytes in the image, and putting back leaves the original
        // bytes.
        EXPECT_EQ(readWith7z(iso, "iso").at("DATA/GAME.DTZ"), std::string(answer) == "Finish it" ? edited : game);
        // The file is closed so that the next round can rebuild game.iso.
        session().close();
    }
}

TEST_F(DiscWindowTest, SaveAndRunStartsTheEmulatorOnTheSavedImage)
{
    const auto iso = buildDisc(makeGameDtz(kMode), 16);
    const auto record = dir / "arguments.txt";
    const auto script = writeRecordingScript(dir / "fake-emulator", record);
    // `%f` is replaced by the image's path. The script records its arguments, and the shell has
    // already removed the quotes around `%f`.
    session().setEmulatorCommand(qPath(script) + QStringLiteral(" --fullscreen \"%f\""));
    open(iso);
    fillFloatsWithNoise();

    // The action saves before running, so the emulator gets the edited image.
    child<QAction>("saveAndRunAction")->trigger();
    EXPECT_FALSE(session().hasUnsavedChanges()) << "saved first";
    EXPECT_EQ(editor->noticeText(), QStringLiteral("Running game.iso with fake-emulator."));
    // The script is started separately, so the test waits up to 20000 ms for its record and then
    // for the notice that it ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(record); }, 20000));
    EXPECT_EQ(textOf(record), QStringLiteral("--fullscreen\n") + qPath(iso) + QLatin1Char('\n'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->noticeText() == QStringLiteral("fake-emulator has ended."); }, 20000))
        << editor->noticeText().toStdString();

    // A command that cannot start is told in the status bar.
    session().setEmulatorCommand(qPath(dir / "missing-emulator"));
    child<QAction>("saveAndRunAction")->trigger();
    EXPECT_TRUE(editor->noticeText().startsWith(QStringLiteral("missing-emulator could not be started: ")))
        << editor->noticeText().toStdString();

    // A game.dtz of its own cannot be run.
    writeFile(dir / "game.dtz", makeGameDtz(kMode));
    // A plain game.dtz has no disc image to run, so the action refuses with a message.
    open(dir / "game.dtz");
    child<QAction>("saveAndRunAction")->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Save and run needs a disc image: open the game.dtz inside the "
                                                   "game's disc image (ISO, CSO or ZSO), and the emulator runs that "
                                                   "image.")});
}

TEST_F(DiscWindowTest, WithoutAnEmulatorSetOneFoundOnThePathIsOfferedAndKept)
{
    const auto iso = buildDisc(makeGameDtz(kMode), 0);
    const auto folder = dir / "bin";
    std::filesystem::create_directory(folder);
    const std::string path = std::getenv("PATH");
    // PATH is pointed at an empty folder so that no emulator is found, whatever is installed on
    // the machine.
    setenv("PATH", folder.c_str(), 1);
    session().setEmulatorCommand(QString());
    open(iso);

    child<QAction>("saveAndRunAction")->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.back().startsWith(QStringLiteral("No emulator is set in Edit > Preferences\u2026, and none "
                                                          "was found: PPSSPPSDL, PPSSPPQt or ppsspp run PSP images.")));

    const auto record = dir / "arguments.txt";
    // An executable named PPSSPPSDL in the PATH folder is found on the next trigger. The "Run"
    // answer accepts the offered command.
    writeRecordingScript(folder / "PPSSPPSDL", record);
    channel.answers = {QStringLiteral("Run")};
    child<QAction>("saveAndRunAction")->trigger();
    // PATH is restored only after the trigger, because the emulator is looked up during it.
    setenv("PATH", path.c_str(), 1);
    const QString offered = qPath(folder / "PPSSPPSDL") + QStringLiteral(" %f");
    // The question ends with the command it offers: the found program's path followed by " %f".
    EXPECT_TRUE(channel.questions.back().endsWith(QStringLiteral("\n\n") + offered));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(record); }, 20000));
    EXPECT_EQ(textOf(record), qPath(iso) + QLatin1Char('\n'));
    // The accepted command is stored in the preferences. The next line resets them so that later
    // tests do not inherit it.
    EXPECT_EQ(quill::app::loadPreferences(*quill::app::openUserStore()).emulatorCommand, offered);
    quill::app::storePreferences(*quill::app::openUserStore(), {});
}

TEST_F(DiscWindowTest, APlayerPatchIsMadeFromTheSavedImage)
{
    const auto iso = buildDisc(makeGameDtz(kMode), 16);
    const auto original = dir / "original.iso";
    // The copy keeps the image as it was before the edits. The patch is made against this copy.
    std::filesystem::copy_file(iso, original);
    const auto patch = dir / "mod.xdelta";
    channel.openFile = [&](quill::app::FilePurpose) { return qPath(original); };
    channel.saveFile = [&](quill::app::FilePurpose, const QString&) { return qPath(patch); };
    open(iso);
    fillFloatsWithNoise();

    // The file has unsaved edits. The "Save" answer saves it first, so the patch carries the
    // edits.
    channel.answers = {QStringLiteral("Save")};
    child<QAction>("playerPatchAction")->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(session().hasUnsavedChanges());
    // The proposed name is the image's base name with the xdelta extension, and the patch's size
    // in bytes is reported in the notice.
    EXPECT_EQ(channel.proposals.back(), QStringLiteral("game.xdelta"));
    EXPECT_EQ(editor->noticeText(), QStringLiteral("Player patch written to mod.xdelta (") +
                                        grouped(std::filesystem::file_size(patch)) + QStringLiteral(" bytes)."));
    ASSERT_FALSE(channel.progress.empty());
    EXPECT_TRUE(channel.progress.back().cancellable);

    const auto rebuilt = dir / "rebuilt.iso";
    // xdelta3 decodes the patch against the original copy. The rebuilt image must match the saved
    // one, which shows that the patch holds every change.
    const auto applied = runTool({"xdelta3", "-d", "-s", original.string(), patch.string(), rebuilt.string()});
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_TRUE(readImage(rebuilt) == readImage(iso));
}

TEST_F(DiscWindowTest, ACompressedImageIsRewrittenWithItsProgressShown)
{
    const auto iso = buildDisc(makeGameDtz(kMode), 16);
    const auto packed = dir / "game.cso";
    // The image is compressed as CSO with 2048-byte blocks, so saving has to write the compressed
    // file again.
    compressIso(iso, packed, BlockFormat::Cso, 2048);
    open(packed);
    EXPECT_EQ(editor->fileNameText(), QStringLiteral("   game.cso \u203A DATA/GAME.DTZ"));
    fillFloatsWithNoise();

    save();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(channel.progress.size(), 1u);
    const auto& shown = channel.progress.back();
    EXPECT_EQ(shown.text, QStringLiteral("Writing game.cso"));
    EXPECT_FALSE(shown.cancellable) << "a write under way is not stopped halfway";
    ASSERT_FALSE(shown.steps.empty());
    // The last progress step's first and second values are equal, so the progress bar reached its
    // end.
    EXPECT_EQ(shown.steps.back().first, shown.steps.back().second);

    const std::string saved = session().document().grid(TableKind::Handling).text(2, 2);
    editor.restart();
    open(packed);
    EXPECT_EQ(session().document().grid(TableKind::Handling).text(2, 2), saved);
}

TEST_F(DiscWindowTest, SaveCopyAsWritesAGameFileOfItsOwnAndLeavesTheImageAlone)
{
    const auto iso = buildDisc(makeGameDtz(kMode), 16);
    const auto imageBefore = readFile(iso);
    open(iso);
    // Weapons grid column 3, row 2 is set to "77", so the copy has an edit that the image lacks.
    session().typeCell({TableKind::Weapons, Game::Lcs}, {3, 2}, "77");
    const auto copy = dir / "copy.dtz";
    channel.saveFile = [&](quill::app::FilePurpose purpose, const QString&) {
        EXPECT_EQ(purpose, quill::app::FilePurpose::SaveGameCopy);
        return qPath(copy);
    };

    child<QAction>("saveCopyAction")->trigger();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The proposed name is game.dtz in the image's folder.
    EXPECT_EQ(channel.proposals.back(), qPath(dir / "game.dtz"));
    // The image keeps its bytes and the edit stays unsaved. Only the copy received it.
    EXPECT_EQ(readFile(iso), imageBefore);
    EXPECT_TRUE(session().hasUnsavedChanges()) << "the image still lacks the edit";
    EXPECT_EQ(editor->noticeText(), QStringLiteral("A copy was saved as ") + QDir::toNativeSeparators(qPath(copy)) +
                                        QStringLiteral("."));
    quill::document::Document saved;
    // The copy opens as a game file of its own and holds the edited text.
    ASSERT_TRUE(saved.open({copy}).ok());
    EXPECT_EQ(saved.grid(TableKind::Weapons).text(3, 2), session().document().grid(TableKind::Weapons).text(3, 2));

    // The image itself is no place for a lone game.dtz.
    channel.saveFile = [&](quill::app::FilePurpose, const QString&) { return qPath(iso); };
    child<QAction>("saveCopyAction")->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("save the copy as another file"))) << messages.front().toStdString();
    EXPECT_EQ(readFile(iso), imageBefore);
}
