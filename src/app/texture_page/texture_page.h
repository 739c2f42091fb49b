// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/window_settings.h"
#include "textures/decoder.h"
#include "textures/dictionary.h"
#include "textures/texture_files.h"

#include <QImage>

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace quill::app {

class ComparisonState;
class EditorSession;
class PaletteView;
class PreviewPanel;
class ThumbnailCache;
class MipPageSelector;
struct SkinSet;

// The "textures" page: the dictionary and texture lists, the preview with its
// display modes, backdrops and mip-level pages, and the export and import of a
// level as a TM2, PNG or BMP file. It shows what the session holds and
// announces; imports go to the session as undo steps.
class TexturePage : public QWidget {
    Q_OBJECT

public:
    TexturePage(EditorSession& session, QWidget* parent);

    // The hidden "View" menu's commands live in the main window's menu; the page drives them.
    void setViewActions(QAction* alphaMode, QAction* swizzled);

    // Marks the textures that differ in the compared file.
    void setComparison(const ComparisonState& comparison);

    // The pictures the page selector draws its ends with.
    void setSkins(std::shared_ptr<const SkinSet> skins);

    // The display mode, as its button sets it.
    settings::DisplayMode displayMode() const { return displayMode_; }
    void setDisplayMode(settings::DisplayMode mode);
    // Steps the display mode colours -> alpha -> mixed -> colours (Ctrl+A).
    void cycleDisplayMode();
    settings::Backdrop backdrop() const;
    void setBackdrop(settings::Backdrop backdrop);
    void toggleSwizzled();

    // What the last import of the selected texture did ("Imported font3.png: palette kept"), or empty.
    QString importOutcome() const;

    // How many times the preview was decoded, for checking what redraws.
    int redrawCount() const { return redrawCount_; }
    const PreviewPanel& preview() const { return *previewPanel_; }
    PreviewPanel& preview() { return *previewPanel_; }
    // The line under the preview telling the pixel under the pointer, empty elsewhere.
    QString pixelReadout() const;
    // Whether the preview shows the selected texture as the file holds it, without its unsaved imports.
    bool showsAsRead() const { return asReadShown_; }
    // The thumbnails of the shown dictionary, made on demand.
    ThumbnailCache& thumbnails() const { return *thumbnails_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void listenToSession();
    // Back to the inert state of no open file.
    void reset();
    // Fills the lists after a file was opened and shows the first "hud" texture.
    void listDictionaries();
    void chooseDictionaryRow(int row);
    void selectShownDictionaryRow();
    void showShownDictionaryInList();
    // Marks the rows with unsaved imports again (after an undo step or a save).
    void showUnsavedMarks();
    void showComparedMarks();
    // After the shown stream changed (an import, undo, redo): the marks and the preview again.
    void showTextureEdits();
    void showSelectedTexture();
    void saveShownPicture();
    void exportTexture();
    void importTexture();
    void applySwizzledChoice();
    void redraw();
    void showPreviewOf(const textures::TexturePreview& preview);
    void writePreviewFiles(const textures::TexturePreview& preview) const;
    void fillPages(const textures::TextureEntry& entry);
    void resetPages();
    QString proposedFileName(const textures::TextureEntry& entry, textures::MipPage page) const;
    // The line beside the page selector saying what the last import did; empty for another texture.
    void showImportOutcome(const QString& outcome);
    void rememberFile(const QString& path, textures::TextureFileKind kind);
    void setTextureButtonsEnabled(bool enabled);
    void createInspectionControls();
    void createShortcuts();
    QImage makeThumbnail(int row) const;
    // The level shown now: from the stream, or from the bytes as read while "Show as read" is on.
    textures::DecodedLevel decodeShownLevel(const textures::TextureEntry& entry, textures::MipPage page) const;
    void showPixelReadout(QPoint pixel);
    void showReadoutUnderPointer();
    // No level shown: no palette, no readout.
    void forgetShownLevel();
    void markChosenPixels();
    // Shows the level as read while the toggle is on or Space is held over the preview.
    void setAsReadHeld(bool held);
    bool pointerOverPreview() const;
    void showAsReadIfWanted();
    bool asReadWanted() const;
    bool selectedHasUnsavedImport() const;
    void setValueLabels(const QString& width, const QString& height, const QString& bpp, const QString& offset);
    const textures::TextureEntry* selectedEntry() const;
    textures::MipPage currentPage() const;
    // Runs a command; its errors are told the user and the program goes on.
    void guarded(const std::function<void()>& command);

    EditorSession& session_;
    const ComparisonState* comparison_ = nullptr;
    settings::DisplayMode displayMode_ = settings::DisplayMode::Colours;
    int redrawCount_ = 0;
    // What the last redraw decoded, for saving the shown picture.
    std::optional<textures::TexturePreview> shown_;
    // The level the preview shows, for its pixel readout and marks.
    std::optional<textures::DecodedLevel> shownLevel_;
    bool asReadShown_ = false;
    bool spaceHeld_ = false;
    // The folder and kind of the last exported or imported file, offered again by the next dialog.
    QString lastFolder_;
    textures::TextureFileKind lastKind_ = textures::TextureFileKind::Tm2;

    QComboBox* dictionaryList_ = nullptr;
    QListWidget* textureList_ = nullptr;
    QLineEdit* textureFilter_ = nullptr;
    QToolButton* exportButton_ = nullptr;
    QToolButton* importButton_ = nullptr;
    QToolButton* coloursButton_ = nullptr;
    QToolButton* alphaButton_ = nullptr;
    QToolButton* mixedButton_ = nullptr;
    QToolButton* swizzledButton_ = nullptr;
    PreviewPanel* previewPanel_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    QLabel* bitsPerPixelLabel_ = nullptr;
    QLabel* offsetLabel_ = nullptr;
    QLabel* importOutcomeLabel_ = nullptr;
    QLabel* pixelReadoutLabel_ = nullptr;
    PaletteView* palette_ = nullptr;
    QToolButton* galleryButton_ = nullptr;
    QToolButton* showAsReadButton_ = nullptr;
    ThumbnailCache* thumbnails_ = nullptr;
    MipPageSelector* mipPageSelector_ = nullptr;
    QAction* displayModeAction_ = nullptr;
    QAction* swizzledAction_ = nullptr;
};

} // namespace quill::app
