// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"
#include "app/session/table_files.h"
#include "app/session/user_channel.h"
#include "document/compare.h"
#include "document/document.h"
#include "settings/settings_file.h"
#include "tables/bulk_change.h"
#include "textures/texture_files.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

class QUndoStack;

namespace quill::app {

class DiskWatch;
class EmulatorRun;
class RecoveryKeeper;
class RoomOnDisc;

// What File > "Apply patch…" did.
struct PatchApplication {
    bool applied = false;
    // Applied: the summary. Refused or unreadable: document::patchRefusalText(),
    // the heading and every reason.
    QStringList messages;
};

// The open file as the editor works on it: the document, its undo stack, its
// unsaved state and its save. Every change of the document goes through the
// session, which announces it by a signal; the window and its pages listen and
// redraw, and own no data. The session talks to the user only through its
// UserChannel and uses no widget.
class EditorSession : public QObject, private DocumentEditor {
    Q_OBJECT

public:
    // Row and column captions come from the Settings.ini at `settingsPath`.
    explicit EditorSession(UserChannel& channel,
                           std::filesystem::path settingsPath = settings::defaultSettingsPath(),
                           QObject* parent = nullptr);
    // A session over `document`, which has no file open: its grids show what
    // they hold until a file is opened (tests fill them so).
    EditorSession(UserChannel& channel, document::Document document, QObject* parent = nullptr);
    ~EditorSession() override;

    UserChannel& channel() const { return channel_; }
    // What the views read; every change goes through the session's calls.
    const document::Document& document() const { return document_; }
    QUndoStack& undoStack() const { return *undoStack_; }

    bool isOpen() const { return document_.isOpen(); }
    // True while Save writes the file or a player patch is made; the event loop then runs without user
    // input, and the session refuses what would change the document or set it
    // aside (open, close, cell edits, imports, patches): those calls return
    // as if there was nothing to do. Only the window's close waits for the end.
    bool isSaving() const { return saving_; }
    // Edits the file does not hold: steps since the last save, or an applied patch.
    bool hasUnsavedChanges() const;

    // Sets the open file aside without asking, then opens `path`. A failure is
    // told through the channel and leaves no file open. True when it opened.
    // Unsaved edits an earlier run kept for the file are then offered. A disc
    // image holding several game.dtz asks which; one whose write was cut short
    // asks whether to finish it or put the original back, then opens.
    bool open(const QString& path);
    // Sets the open file aside without asking.
    void close();
    // Before the open file is set aside: open edits are committed and, with
    // unsaved changes, the user is asked whether to save them. False when the
    // user cancels or the save fails.
    bool maySetAside();

    // Save: the edits go into the image at once; the deflate over the file,
    // which takes a moment on a real image, runs on a worker thread while the
    // event loop keeps painting but takes no user input. Announced by saved().
    // A file changed by another program since it was opened or saved, one that
    // is gone, and one with other names to be written in place without a
    // backup are each written only once the user agrees; so is a game.dtz
    // moved to the end of its disc image when it no longer fits where it lies.
    // A write that takes more than a second shows its progress.
    document::SaveResult save();
    // "Save copy as…": asks for a file and writes the open file with its edits
    // there as a game.dtz of its own (out of a disc image too); the open file
    // and its unsaved state stay as they are. The open file's own path is a Save.
    void saveCopyAs();
    // "Save and run": saves, then starts the emulator on the disc image
    // (setEmulatorCommand; when none is set, one found on PATH is offered and,
    // once agreed, announced by emulatorChosen()). Its start and end are
    // told by notice().
    void saveAndRun();
    void setEmulatorCommand(const QString& commandLine) { emulatorCommand_ = commandLine; }
    // "Export player patch…": asks for the original disc image and the patch
    // file, and makes the patch from the open image as saved, showing its
    // progress; the outcome is told by notice().
    void exportPlayerPatch();

    // Whether Save keeps the original as NAME.bak (the preference; on by default).
    void setKeepBackup(bool keep) { keepBackup_ = keep; }
    bool keepsBackup() const { return keepBackup_; }
    // The hidden "Dont save ..." switch of `kind`: on, Save leaves that table
    // in the file as it is, whatever its cells hold. Off at start.
    void setDontSave(tables::TableKind kind, bool dontSave);

    // Whether the open file on disk is still the one opened or last saved, as
    // last found; the file is watched, and checkDisk() looks at once.
    dtz::DiskChange diskState() const { return diskState_; }
    void checkDisk();

    // Keeps the unsaved edits for after a crash and offers them at the next open.
    RecoveryKeeper& recovery() const { return *recovery_; }
    // The room the open game.dtz has left in its disc image once saved.
    RoomOnDisc& roomOnDisc() const { return *room_; }

    // The warning that the open file's stream is one the games' zlib refuses
    // (document::StreamCheck); empty when it is not, not known yet, or saved since.
    const QString& streamWarning() const { return streamWarning_; }

    // The cells of `grid` get the texts of `changes` as one undo step named
    // `text`. Each change's `before` is taken from the grid; cells that cannot
    // be edited or keep their text are left out, and no step is made when no
    // cell changes.
    void changeCells(GridRef grid, std::vector<CellChange> changes, const QString& text);
    // A typed edit: `cell` gets `text` byte for byte as an undo step named
    // "Edit weapons cell fRange". Typing into the cell the last typed step
    // changed merges into that step (unless the file was saved in between),
    // and one back to the cell's first text takes the step away. A caption
    // cell, or the text the cell holds, changes nothing.
    void typeCell(GridRef grid, tables::CellPosition cell, std::string text);
    // Edit > "Change selected cells…": `change` applied to `cells` of `grid`
    // by tables::bulkChange as one undo step "Change weapons cells", and the
    // number of cells changed told by notice(). A refusal is told through the
    // channel and changes nothing. The number of cells changed, or nothing
    // when refused.
    std::optional<std::size_t> changeCellValues(GridRef grid, std::span<const tables::CellPosition> cells,
                                                const tables::BulkChange& change);

    // Shows another dictionary. Throws TextureError, with the shown one kept,
    // for a damaged packed dictionary.
    void selectDictionary(textures::Dictionary dictionary);
    // Writes level `page` of the shown dictionary's texture at `row` to
    // `path`, of the kind its name says (chosenFileKind): the bytes
    // `quillmore-cli export` writes. Throws TextureError or dtz::FileError,
    // with nothing written.
    void exportTexture(int row, textures::MipPage page, bool swizzled, const QString& path) const;
    // Imports `file` over level `page` of the shown dictionary's texture at
    // `row` as one undo step "Import texture NAME". The new bytes are worked
    // out first: a file that does not fit throws TextureError with nothing
    // changed, and an import that changes no byte makes no step.
    textures::TextureFileImport importTexture(int row, textures::MipPage page, bool swizzled,
                                              textures::TextureFileKind kind, std::span<const std::uint8_t> file,
                                              const textures::PictureImportOptions& options);
    // What importTexture would write, worked out without changing anything;
    // throws as importTexture does.
    document::TextureImport prepareTextureImport(int row, textures::MipPage page, bool swizzled,
                                                 textures::TextureFileKind kind, std::span<const std::uint8_t> file,
                                                 const textures::PictureImportOptions& options) const;
    // Writes a prepared import of the texture at `row` as one undo step
    // "Import texture NAME"; one that changes no byte makes no step.
    void applyTextureImport(int row, document::TextureImport import);
    // The palette of the shown dictionary's texture at `row` as palette files
    // show it. Throws TextureError when it cannot be read.
    std::vector<textures::PaletteColour> texturePalette(int row) const;
    // Sets the palette of the shown dictionary's texture at `row` as one undo
    // step named `stepName` ("Change palette of font3"). Throws TextureError,
    // with nothing changed, for a palette that does not fit; one that changes
    // no byte makes no step.
    void setTexturePalette(int row, std::span<const textures::PaletteColour> colours, const QString& stepName);
    // The rows of `dictionary` whose textures hold unsaved imports.
    std::set<int> unsavedImportRows(textures::Dictionary dictionary) const;
    // The bytes of the shown dictionary's texture at `row` (textureBytes) as
    // the file holds them, without its unsaved imports. They decode as the
    // texture did with an entry whose dataOffset is made 0. Throws
    // TextureError as decodeLevel does.
    std::vector<std::uint8_t> textureBytesAsRead(int row) const;

    // File > "Export table…": writes `grid` into `path`, CSV for a .csv name,
    // JSON for a .json name; any other name is refused. Failures are told
    // through the channel. True when the file was written.
    bool exportTable(GridRef grid, const QString& path);
    // File > "Import table…": gives the cells of `grid` the texts of the CSV
    // or JSON grid file at `path` as one undo step "Import table NAME"; its
    // caption row and column are ignored. A file of another shape, or with a
    // cell that does not parse, changes nothing and is told through the
    // channel, a bad cell by its row and column.
    TableImport importTable(GridRef grid, const QString& path);

    // What differs between the open file and `other`, a file of its work mode
    // opened for the comparison (document::compareWith). Throws PatchError as that does.
    document::Comparison compareWith(document::Document& other);

    // Reads a patch file and applies it with the command-line tool's checks,
    // without forcing. An applied patch is no undo step: the steps before it
    // are dropped, as it may touch every table and dictionary.
    PatchApplication applyPatchFile(const QString& path);

signals:
    // A file was opened: the views read it.
    void opened();
    // No file is open any more: the views empty themselves.
    void closed();
    // The four status-bar texts changed.
    void statusChanged(const quill::document::StatusTexts& status);
    // Open in-place edits are to be ended now, each committed by one
    // typeCell: a save, a question about unsaved changes or a change of many
    // cells follows.
    void editsCommitRequested();
    // The cells of `grid` are about to be set by an undo step: an edit still
    // open there must not write over them.
    void cellsAboutToChange(quill::app::GridRef grid);
    // Cells of `grid` changed, within the rectangle from `topLeft` to
    // `bottomRight`. `reveal`: an undo step or a paste changed them, so the
    // view shows them selected; typing, which the user watches, does not.
    void cellsChanged(quill::app::GridRef grid, quill::tables::CellPosition topLeft,
                      quill::tables::CellPosition bottomRight, bool reveal);
    // Any cell of any grid may have changed (an applied patch).
    void tablesReset();
    // An import, its undo or its redo changed the texture at `row` of `dictionary`.
    void texturesChanged(quill::textures::Dictionary dictionary, int row);
    // The whole texture browser may have changed (an applied patch).
    void texturesReset();
    // A save ended; its events are to be shown in order.
    void saved(const quill::document::SaveResult& result);
    // Whether there are unsaved changes changed.
    void unsavedChanged(bool unsaved);
    // The open file on disk was changed or removed by another program, or is
    // again the file the editor knows (saved, reopened, closed: Unchanged).
    void diskChanged(quill::dtz::DiskChange change);
    // The stream check of a file just opened found that the games' zlib
    // refuses its stream: `warning` says so. Checked on a worker thread once
    // the file is shown, and told only while that file is still open. An empty
    // warning: it no longer holds (the file was saved, closed or another opened).
    void streamWarningChanged(const QString& warning);
    // A line for the status bar: an emulator started or ended, a player patch written.
    void notice(const QString& text);
    // The user agreed to run the image with `commandLine`, found on PATH: it is the preference from now on.
    void emulatorChosen(const QString& commandLine);

private:
    void putCellTexts(GridRef grid, const std::vector<CellChange>& changes, ChangeSide side) override;
    void putTextureBytes(const TextureBytesChange& change, ChangeSide side) override;
    bool isEditableCell(GridRef grid, tables::CellPosition cell) const;
    // The name of a typed edit, as "Edit weapons cell fRange".
    QString typedEditText(GridRef grid, tables::CellPosition cell);
    // The shown dictionary's texture at `row`; throws TextureError for a row that names none.
    const textures::TextureEntry& shownEntry(int row) const;
    tables::Grid& gridOf(GridRef grid) { return document_.tables().grid(grid.kind, grid.game); }
    // Deflates the image over the file on a worker thread while the event loop runs without user input.
    void writeImageKeepingEventsFlowing(document::SaveResult& result, document::WriteOptions options);
    // After a save: the stack is clean when the file holds every edit.
    void noteSave(const document::SaveResult& result);
    void forgetEdits();
    void markChangedOutsideStack();
    void tellUnsaved();
    // The questions before a save over the file; false when the user declines.
    bool mayWriteFile(document::WriteOptions& options);
    // Opens `location`, settling first what the open asks of the user.
    document::LoadResult openAsked(document::Location location);
    // An interrupted write beside an image: finished or put back, as the user chooses. False when nothing was done.
    bool settleUnfinishedWrite(const std::filesystem::path& image, const document::LoadResult& result);
    // A save that did not fit where the file lies: moved to the image's end once the user agrees.
    void offerMoveToEnd(document::SaveResult& result, document::WriteOptions& options);
    // The emulator's command line, asking to take one found on PATH when none is set; empty when there is none.
    QString emulatorCommand();
    // Runs `work` on a worker thread while the event loop takes no user input but the progress dialog's.
    void runKeepingEventsFlowing(const std::function<void()>& work);
    // Asks whether to save despite `risk`; a yes goes into `options`.
    bool agreesToWrite(document::WriteRisk risk, document::WriteOptions& options);
    void setDiskState(dtz::DiskChange change);
    // Runs the check on a worker thread; its warning comes back only for the file it was made for.
    void checkStreamInBackground(document::StreamCheck check);
    void setStreamWarning(const QString& warning);

    UserChannel& channel_;
    document::Document document_;
    QUndoStack* undoStack_;
    // A change that is no step of the stack (an applied patch).
    bool changedOutsideStack_ = false;
    // What unsavedChanged() said last, so that it speaks only of a change.
    bool toldUnsaved_ = false;
    bool saving_ = false;
    // Whether changed cells are to be shown selected (not while a typed edit is committed).
    bool revealChanges_ = true;
    bool keepBackup_ = true;
    dtz::DiskChange diskState_ = dtz::DiskChange::Unchanged;
    // Per dictionary, the rows whose textures hold unsaved imports, each with
    // the texture's bytes as the file holds them; kept by the import steps'
    // redo and undo, and emptied by a save that writes them.
    std::map<textures::Dictionary, std::map<int, std::vector<std::uint8_t>>> unsavedTextures_;
    RecoveryKeeper* recovery_;
    RoomOnDisc* room_;
    EmulatorRun* emulator_;
    QString emulatorCommand_;
    DiskWatch* diskWatch_;
    QString streamWarning_;
    // Counts the files shown: each open, close and save over the file makes
    // another, so that a check of an earlier stream tells nothing.
    std::uint64_t shownFile_ = 0;
    // One check at a time; the session waits for it before it goes.
    QThreadPool streamChecks_;
};

// The kind a chosen texture file is read or written as: the one its extension
// names; a TM2 file, the one kind the import took before pictures, for any other name.
textures::TextureFileKind chosenFileKind(const QString& path);

} // namespace quill::app
