// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "texture_file_dialogs.h"
#include "textures/decoder.h"
#include "textures/texture_files.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabBar;
class QToolButton;
class PreviewPanel;

namespace quill::app {
struct SkinSet;
class TPageSelector;
}

// The "textures" page: the dictionary and texture lists, the preview with its
// display modes, backdrops and mip-level pages, and the export and import of a
// level as a TM2, PNG or BMP file.
class TexturePage : public QWidget {
    Q_OBJECT

public:
    TexturePage(quill::document::Document& document, QWidget* parent);

    // The hidden "View" menu's commands live in the main window's menu; the page drives them.
    void setViewActions(QAction* alphaMode, QAction* swizzled);

    // The pictures the page selector draws its ends with.
    void setSkins(std::shared_ptr<const quill::app::SkinSet> skins);

    // Back to the inert state of no open file.
    void reset();
    // Fills the lists after a file was opened and shows the first "hud" texture.
    void ReadTextures();

    // Display mode 1 (colours), 2 (alpha) or 3 (mixed), as its button does.
    int displayMode() const { return displayMode_; }
    void setDisplayMode(int mode);
    // Steps the display mode 1 -> 2 -> 3 -> 1 (Ctrl+A).
    void Alphamode1Click();
    // 0 is the checkerboard, 1 to 7 the plain colours.
    int backdrop() const;
    void setBackdrop(int backdrop);
    void Swizzled1Click();

    // Messages and file questions; tests replace them with recorded answers.
    std::function<void(const QString&)> showMessage;
    // The save dialog of the shown picture: returns the chosen path, or an empty text when cancelled.
    std::function<QString(const QString& proposedName)> askSaveFile;
    // The export's save dialog offering TM2, PNG and BMP; the chosen name's extension says which is written.
    std::function<QString(const QString& proposedName)> askExportFile;
    // The import's open dialog with its "Rebuild smaller levels" check box.
    std::function<ImportAnswer(const ImportQuestion& question)> askImportFile;

    // What the last import of the selected texture did ("Imported font3.png: palette kept"), or empty.
    QString importOutcome() const;

    // Runs an import of the texture at `row` of the list; the window makes it
    // an undo step. Unless set, the import just runs.
    std::function<void(int row, const QString& name, const std::function<void()>& import)> runImport;
    // The rows of a dictionary whose textures hold unsaved imports, marked in the list.
    std::function<std::set<int>(quill::textures::Dictionary)> unsavedRows;
    // Shows `dictionary`, as choosing it in the drop-down list does.
    void showDictionary(quill::textures::Dictionary dictionary);
    // Marks the rows with unsaved imports again (after an undo step or a save).
    void showUnsavedMarks();
    // After the shown stream changed outside the page (undo, redo): the marks and the preview again.
    void showTextureEdits();
    // After the document's texture browser changed outside the page (an applied patch): the list again.
    void showDocumentTextures() { showShownDictionaryInList(); }

    // How many times the preview was decoded, for checking what redraws.
    int redrawCount() const { return redrawCount_; }
    const PreviewPanel& preview() const { return *ViewPanel_; }

private:
    void createControls();
    void DictionaryChange(int row);
    void selectShownDictionaryRow();
    void showShownDictionaryInList();
    void TexturesClick();
    void TexturesDblClick();
    void tbtnExportClick();
    void tbtnImportClick();
    void ToolButton8Click();
    void Redraw();
    void showPreviewOf(const quill::textures::TexturePreview& preview);
    void writePreviewFiles(const quill::textures::TexturePreview& preview) const;
    void fillPages(const quill::textures::TextureEntry& entry);
    void resetPages();
    QString proposedFileName(const quill::textures::TextureEntry& entry, std::uint32_t page) const;
    // The line beside the page selector saying what the last import did; empty for another texture.
    void showImportOutcome(const QString& outcome);
    void rememberFile(const QString& path, quill::textures::TextureFileKind kind);
    void setTextureCommandsEnabled(bool enabled);
    void setValueLabels(const QString& width, const QString& height, const QString& bpp, const QString& offset);
    const quill::textures::TextureEntry* selectedEntry() const;
    std::uint32_t currentPage() const;
    // Runs a command; its errors are shown in a message box and the program goes on.
    void guarded(const std::function<void()>& command);

    quill::document::Document& document_;
    int displayMode_ = 1;
    int redrawCount_ = 0;
    // What the last redraw decoded, for saving the shown picture.
    std::optional<quill::textures::TexturePreview> shown_;
    // The folder and kind of the last exported or imported file, offered again by the next dialog.
    QString lastFolder_;
    quill::textures::TextureFileKind lastKind_ = quill::textures::TextureFileKind::Tm2;

    QComboBox* Dictionary_ = nullptr;
    QListWidget* Textures_ = nullptr;
    QLineEdit* TextureFilter_ = nullptr;
    QToolButton* tbtnExport_ = nullptr;
    QToolButton* tbtnImport_ = nullptr;
    QToolButton* ToolButton3_ = nullptr;
    QToolButton* ToolButton4_ = nullptr;
    QToolButton* ToolButton7_ = nullptr;
    QToolButton* ToolButton8_ = nullptr;
    PreviewPanel* ViewPanel_ = nullptr;
    QLabel* WidthValueLabel_ = nullptr;
    QLabel* HeightValueLabel_ = nullptr;
    QLabel* BPPValueLabel_ = nullptr;
    QLabel* lblOffsetParam_ = nullptr;
    QLabel* lblImportResult_ = nullptr;
    quill::app::TPageSelector* AeroPageManager_ = nullptr;
    QAction* Alphamode1_ = nullptr;
    QAction* Swizzled1_ = nullptr;
};
