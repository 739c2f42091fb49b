// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quill::document {
struct TextureImport;
}

namespace quill::app {

// What the user answers to "Save changes to game.dtz?".
enum class UnsavedAnswer { Save, Discard, Cancel };

// What a plain file dialog is asked for; each purpose has its own filter.
enum class FilePurpose {
    OpenGame,    // File > Open
    OpenPatch,   // File > "Apply patch…"
    SaveGameCopy, // File > "Save copy as…": a game.dtz of its own
    SavePicture, // a double-clicked texture, saved as shown
    CompareGame, // File > "Compare with…"
    ExportTable, // File > "Export table…": CSV or JSON, the name's extension says which
    ImportTable, // File > "Import table…"
    OriginalImage, // File > "Export player patch…": the disc image as the game came
    PlayerPatch,   // File > "Export player patch…": the xdelta file to write
    ExportPalette, // the texture page's "Export palette…": a GIMP palette or a PNG swatch strip
    ImportPalette, // the texture page's "Import palette…"
};

// A question with answers of its own ("Overwrite", "Cancel"), one button each.
struct Question {
    QString text;
    QStringList answers;
    // The button Enter presses.
    int defaultAnswer = 0;
    // The answer Escape gives; without one, Escape does nothing and a box
    // closed otherwise gives the default answer.
    std::optional<int> cancelAnswer;
};

// What the texture import asks about besides the file.
struct ImportQuestion {
    QString folder;
    QString proposedName;
    // Smaller levels follow the one imported, so they can be rebuilt from it.
    bool rebuildOffered = false;
    // The dither choice the user made last.
    bool dither = true;
};

struct ImportAnswer {
    // Empty when the dialog was cancelled.
    QString path;
    bool rebuildSmallerLevels = false;
    // "Keep this texture's palette": colours it lacks take its nearest entries.
    bool keepPalette = false;
    // Dither (libimagequant's) when a new palette is made.
    bool dither = true;
};

// What an import with one set of choices makes, worked out before the user
// confirms it: confirming writes exactly `change`, so the picture shown is
// the texture the import leaves.
struct ImportPreview {
    ImportAnswer choices;
    // The level after the import in the page's display mode; null when refused.
    QImage after;
    // Why these choices import nothing; empty when they do.
    QString refusal;
    std::shared_ptr<const document::TextureImport> change;
};

// The before/after step of a texture import: the level as it is, and the
// result of each set of choices the user tries.
struct ImportPreviewQuestion {
    QString fileName;
    QImage before;
    bool rebuildOffered = false;
    // The result of the choices made in the file dialog.
    ImportPreview first;
    // Works out the result of other choices; the file stays the one chosen.
    std::function<ImportPreview(const ImportAnswer& choices)> preview;
};

// A long task's progress as the user sees it: shown once the task has taken a
// second, with a Cancel button. Gone when destroyed.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // `total` 0: how far it is not known.
    virtual void setProgress(std::uint64_t done, std::uint64_t total) = 0;
    // Whether the user asked to stop.
    virtual bool cancelled() const = 0;
};

// The one way the editor talks to its user: messages, questions and file
// dialogs. The window, its pages and the editing session all go through it;
// the window's implementation shows dialogs, tests record and answer.
// A path of an empty text means the user cancelled.
class UserChannel {
public:
    virtual ~UserChannel() = default;

    virtual void showMessage(const QString& text) = 0;
    // Save, Discard or Cancel; closing the question is Cancel.
    virtual UnsavedAnswer askSaveChanges(const QString& question) = 0;
    // The index of the answer chosen.
    virtual int ask(const Question& question) = 0;
    virtual QString askOpenFile(FilePurpose purpose) = 0;
    virtual QString askSaveFile(FilePurpose purpose, const QString& proposedName) = 0;
    // The texture export's save dialog offering TM2, PNG and BMP; the chosen
    // name's extension says which is written.
    virtual QString askTextureExportFile(const QString& folder, const QString& proposedName) = 0;
    // The texture import's open dialog with its "Rebuild smaller levels" check box.
    virtual ImportAnswer askTextureImportFile(const ImportQuestion& question) = 0;
    // The import's result beside the level as it is, its choices still
    // changeable; the preview confirmed, or nothing when the user cancels.
    virtual std::optional<ImportPreview> confirmTextureImport(const ImportPreviewQuestion& question) = 0;
    // A colour with its alpha (0-255), offering `current`; nothing when the user cancels.
    virtual std::optional<QColor> askColour(const QString& title, const QColor& current) = 0;
    // A line of text, offering `lastText`; nothing when the user cancels.
    virtual std::optional<QString> askText(const QString& title, const QString& label, const QString& lastText) = 0;
    // One of `items` ("DATA/GAME.DTZ"), from a list under `text`; nothing when the user cancels.
    virtual std::optional<int> choose(const QString& text, const QStringList& items) = 0;
    // The progress of the task `text` names ("Writing game.cso"), until the
    // view is destroyed; without `cancellable` it has no Cancel button.
    virtual std::unique_ptr<ProgressView> showProgress(const QString& text, bool cancellable) = 0;
};

// The general error handler: runs a command, and an unforeseen error it
// throws is shown through `channel` while the program goes on.
void guarded(UserChannel& channel, const std::function<void()>& command);

// "Save changes to game.dtz?" for a file's path.
QString saveChangesQuestion(const QString& path);

} // namespace quill::app
