// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/user_channel.h"
#include "settings/window_settings.h"
#include "textures/decoder.h"
#include "textures/dictionary.h"
#include "textures/inspection.h"
#include "textures/mip_page.h"
#include "textures/palette_files.h"
#include "textures/texture_files.h"
#include "textures/texture_index.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace quill::app {

class EditorSession;
class ExternalEdits;
struct ExternalEdit;

// How large the preview shows its level, as the page's zoom list offers it:
// kFitZoom fits the level into the panel, shrunk when it is larger; a factor
// of kZoomFactors shows each of its pixels as a square of that many screen
// pixels (100 % to 3200 %).
inline constexpr int kFitZoom = 0;
inline constexpr std::array<int, 6> kZoomFactors{1, 2, 4, 8, 16, 32};

// What the page tells of the selected texture beside its picture.
struct LevelFacts {
    QString width;  // of the level shown
    QString height; // of the level shown
    QString bitsPerPixel;
    QString offset; // of the texture's first texel: "0x4A1C04"
};

// The "textures" page without its widgets: which dictionary, texture and mip
// level are shown and how (display mode, backdrop, zoom, the swizzle choice,
// with or without the unsaved imports), the picture that makes, and the page's
// actions. Export, import and saving the shown picture are calls into the
// session, which owns the document and writes and reads the files; the page
// asks the user for a path through the session's UserChannel and hands it
// over. The page lays out the widgets, forwards their input here and shows
// what the signals announce.
class TextureController : public QObject {
    Q_OBJECT

public:
    explicit TextureController(EditorSession& session, QObject* parent = nullptr);

    // --- The lists ---

    // A file is open: the dictionaries can be chosen.
    bool isOpen() const;
    textures::Dictionary dictionary() const;
    // The rows of the texture list: the names, or the single refused row in the user's language.
    std::vector<std::string> textureRows() const;
    // The shown dictionary has textures to show, export and import (the refused row stands for none).
    bool hasTextures() const;
    bool isRefused() const;
    // Shows another dictionary and selects its first texture. Throws
    // TextureError, keeping the shown one, for a damaged packed dictionary.
    void selectDictionary(textures::Dictionary dictionary);

    // The row of the texture shown, -1 for none.
    int texture() const { return row_; }
    const textures::TextureEntry* selectedEntry() const;
    // Shows the texture at `row` at its full-size level, unswizzled as its
    // index says; a row that names no texture changes nothing.
    void selectTexture(int row);

    textures::MipPage level() const { return level_; }
    // The pages of the selected texture's levels, 0 with none selected.
    std::uint32_t levelCount() const;
    // A level the texture does not have changes nothing.
    void selectLevel(textures::MipPage level);

    // --- How it is shown ---

    settings::DisplayMode displayMode() const { return displayMode_; }
    void setDisplayMode(settings::DisplayMode mode);
    // Colours -> alpha -> mixed -> colours (Ctrl+A).
    void cycleDisplayMode();
    settings::Backdrop backdrop() const { return backdrop_; }
    // Only the panel behind the picture changes; nothing is decoded.
    void setBackdrop(settings::Backdrop backdrop);
    // kFitZoom or one of kZoomFactors; other values change nothing.
    int zoom() const { return zoom_; }
    void setZoom(int factor);
    // Whether the shown texture is unswizzled: its index's flag, until the
    // hidden "Swizzled" command changes it for this texture.
    bool swizzled() const { return swizzled_; }
    void setSwizzled(bool swizzled);
    void toggleSwizzled();

    // "Show as read": wanted while the page's toggle is on or Space is held;
    // shown only for a texture with an unsaved import.
    void setAsReadWanted(bool wanted);
    bool showsAsRead() const { return asReadShown_; }
    bool selectedHasUnsavedImport() const;
    // The rows of the shown dictionary whose textures hold unsaved imports.
    std::set<int> unsavedImportRows() const;

    // --- The level shown ---

    // The picture of the display mode; null when no level is shown.
    const QImage& picture() const { return picture_; }
    // Why the selected level cannot be shown; empty when it is shown.
    const QString& failure() const { return failure_; }
    // The level as decoded, for the pixel readout and the palette's marks.
    const std::optional<textures::DecodedLevel>& shownLevel() const { return shownLevel_; }
    // Empty texts when no texture is selected.
    LevelFacts facts() const;
    // The palette of the shown level as swatches; none when no level is shown.
    std::vector<textures::PaletteSwatch> swatches() const;
    // "X: 12  Y: 7  Index: 17  #FF8000  Alpha: 128" for a pixel of the shown level; empty outside it.
    QString pixelReadout(std::uint32_t x, std::uint32_t y) const;
    // The pixels of the shown level that use palette entry `index` (textures::pixelsUsingIndex).
    std::vector<std::uint8_t> pixelsUsing(std::uint8_t index) const;
    // The gallery's thumbnail of the texture at `row`; a null image when it cannot be shown.
    QImage thumbnail(int row) const;
    // How many pictures of the shown level were made, for checking what redraws.
    int redrawCount() const { return redrawCount_; }
    // What the last import of the selected texture did ("Imported font3.png: palette kept"), or empty.
    const QString& importOutcome() const { return importOutcome_; }

    // --- Actions ---

    // The export's proposed name: the texture's, with its page number above
    // page 0 and the kind used last ("font3_2.png"); and the folder used last.
    QString proposedFileName() const;
    QString lastFolder() const { return lastFolder_; }
    // What the import dialog is asked: the folder and name as for the export,
    // and the rebuild of the smaller levels offered when there are any.
    ImportQuestion importQuestion() const;
    // Writes the shown level to `path`, of the kind its name says, as
    // `quillmore-cli export` does. Throws when the file cannot be written.
    void exportTexture(const QString& path);
    // Imports the answer's file over the shown level as one undo step, its
    // palette and dither choices taken (the dither choice is kept for the next
    // import). A picture of another size than the level is scaled to it when
    // the user agrees, and not imported otherwise. Throws, with nothing
    // changed, when the file cannot be read or does not fit.
    //
    // Before anything is written the user sees the result beside the level as
    // it is (UserChannel::confirmTextureImport) and may change the choices;
    // cancelling there changes nothing.
    void importTexture(const ImportAnswer& answer);
    // What importing `file` with `choices` over the shown level makes, worked
    // out without changing the document: the very bytes applyImport writes.
    // `scale` scales a picture of another size. Throws as importTexture does.
    ImportPreview previewImport(const ImportAnswer& choices, std::span<const std::uint8_t> file, bool scale) const;
    // Writes a confirmed preview's import as one undo step.
    void applyImport(const ImportPreview& preview);
    // The palette of the shown texture as palette files show it (alpha 0-255); empty with none shown.
    std::vector<textures::PaletteColour> paletteColours() const;
    // Sets entry `index` of the shown texture's palette as one undo step
    // "Change palette of NAME". Throws TextureError, with nothing changed,
    // when the palette cannot be written.
    void setPaletteEntry(std::uint8_t index, const textures::PaletteColour& colour);
    // "font3.gpl": the name "Export palette…" proposes.
    QString proposedPaletteName() const;
    // Writes the shown texture's palette to `path`: a GIMP palette for .gpl, a
    // PNG swatch strip for .png. Throws TextureError for another name,
    // dtz::FileError when the file cannot be written.
    void exportPalette(const QString& path);
    // Reads a palette file as the shown texture's palette, one undo step
    // "Import palette NAME". Throws, with nothing changed, when it cannot be
    // read or holds another number of entries.
    void importPalette(const QString& path);
    // "Edit in external program": writes the shown level as a PNG work file
    // and opens it in the paint program set in Preferences (empty: the
    // desktop's program for PNG files). Every save of it there is imported as
    // Import does, one undo step each, the smaller levels rebuilt when the
    // user says so now. Throws when the work file cannot be written.
    void editExternally();
    // The textures out in a paint program, for the bar that lists them.
    ExternalEdits& externalEdits() const { return *externalEdits_; }
    // The name the shown picture is proposed under: "font3.png".
    QString proposedPictureName() const;
    // Saves the picture as shown: a PNG for a name ending in .png, a BMP for
    // .bmp, and the view's own format (the BMP of colours and alpha, the PNG of
    // the mixed view) for any other. The preview files follow it.
    void saveShownPicture(const QString& path);
    // Writes the five preview files of the shown level into the
    // application-data folder, as the program before this one left them after
    // every redraw; nothing when no level is shown. Throws std::runtime_error
    // naming a file that cannot be written.
    void writePreviewFiles() const;

signals:
    // The lists are to be filled again: a file was opened or closed, another
    // dictionary is shown, or a patch changed them all. No texture is selected yet.
    void texturesListed();
    // Another texture is shown, at its full-size level.
    void textureSelected(int row);
    void levelSelected(quill::textures::MipPage level);
    void displayModeChanged(quill::settings::DisplayMode mode);
    void backdropChanged(quill::settings::Backdrop backdrop);
    void zoomChanged(int factor);
    void swizzledChanged(bool swizzled);
    // The level is shown as the file holds it, or again with its unsaved imports.
    void asReadChanged(bool shown);
    // A new picture, or a failure, for the shown level: the picture, facts,
    // swatches and readout are to be shown again.
    void levelShown();
    // The bytes of the shown dictionary's textures changed (an import, an
    // undo, a redo): thumbnails are made again.
    void texturesEdited();
    // The rows with unsaved imports may have changed (an edit, a save).
    void unsavedRowsChanged();
    void importOutcomeChanged(const QString& outcome);

private:
    void listenToSession();
    // Imports a saved work file over its texture, showing that texture's dictionary first.
    void importExternalEdit(const ExternalEdit& edit, const std::vector<std::uint8_t>& png);
    void openInPaintProgram(const QString& workFile) const;
    void forgetShown();
    void listShownDictionary();
    // After an import, its undo or its redo: its texture comes into view.
    void showEditedTexture(textures::Dictionary dictionary, int row);
    void showUnsavedRows();
    void showAsReadIfWanted();
    // True when that changes what is shown.
    bool setAsReadShown(bool shown);
    // Decodes the shown level again.
    void redraw();
    // Makes the picture of the display mode from the decoded level.
    void makePicture();
    textures::DecodedLevel decodeShownLevel(const textures::TextureEntry& entry) const;
    void setImportOutcome(const QString& outcome);
    void rememberFile(const QString& path);
    void rememberDither(bool dither);
    // Whether the picture at `path` is to be scaled: false when it has the
    // level's size; for another size the user is asked, and saying no throws
    // ImportCancelled.
    bool scaleAgreed(const QString& path) const;
    void writePreviewFiles(const textures::TexturePreview& preview) const;

    EditorSession& session_;
    ExternalEdits* externalEdits_;
    int row_ = -1;
    textures::MipPage level_;
    settings::DisplayMode displayMode_ = settings::DisplayMode::Colours;
    settings::Backdrop backdrop_ = settings::Backdrop::LightGreen;
    int zoom_ = kFitZoom;
    bool swizzled_ = true;
    bool asReadWanted_ = false;
    bool asReadShown_ = false;
    std::optional<textures::DecodedLevel> shownLevel_;
    QImage picture_;
    QString failure_;
    int redrawCount_ = 0;
    QString importOutcome_;
    // The folder and kind of the last exported or imported file, offered again by the next dialog.
    QString lastFolder_;
    textures::TextureFileKind lastKind_ = textures::TextureFileKind::Tm2;
};

} // namespace quill::app
