// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/window_settings.h"
#include "textures/mip_page.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace quill::app {

class ComparisonState;
class FlowLayout;
class EditorSession;
class MipPageSelector;
class PaletteView;
class PreviewPanel;
class TextureController;
class ThumbnailCache;
struct SkinSet;

// The "textures" page's widgets: the dictionary and texture lists, the
// preview with its display modes, backdrops, zoom and mip-level pages, the
// palette and the pixel readout. What is shown and the export and import live
// in its TextureController; the page lays the widgets out, hands their input
// to it, asks the user for files through the session's channel and shows what
// the controller announces.
class TexturePage : public QWidget {
    Q_OBJECT

public:
    TexturePage(EditorSession& session, QWidget* parent);

    TextureController& controller() const { return *controller_; }

    // The hidden "View" menu's commands live in the main window's menu; the page drives them.
    void setViewActions(QAction* alphaMode, QAction* swizzled);
    // Ctrl+A and the hidden "Swizzled" command.
    void cycleDisplayMode();
    void toggleSwizzled();

    // Marks the textures that differ in the compared file.
    void setComparison(const ComparisonState& comparison);

    // The pictures the page selector draws its ends with.
    void setSkins(std::shared_ptr<const SkinSet> skins);

    const PreviewPanel& preview() const { return *previewPanel_; }
    PreviewPanel& preview() { return *previewPanel_; }
    // The line under the preview telling the pixel under the pointer, empty elsewhere.
    QString pixelReadout() const;
    // The thumbnails of the shown dictionary, made on demand.
    ThumbnailCache& thumbnails() const { return *thumbnails_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createInspectionControls();
    void createShortcuts();
    void listenToController();

    // What the controller announces.
    void showLists();
    void showDictionaryRow();
    void showSelectedTexture(int row);
    void showLevel();
    void showDisplayMode(settings::DisplayMode mode);
    void showSwizzled(bool swizzled);
    void showUnsavedMarks();
    void showComparedMarks();
    void fillPages();
    // One page with an empty caption, disabled: no texture, no levels.
    void resetPages();
    void showImportOutcome(const QString& outcome);

    // The user's input.
    void chooseDictionaryRow(int row);
    void exportTexture();
    void importTexture();
    void saveShownPicture();
    // The palette: one entry through the colour dialog, or the whole palette to and from a file.
    void editPaletteEntry(std::uint8_t index);
    void exportPalette();
    void importPalette();
    void createPaletteActions();
    // "Edit in external program" (Ctrl+E), and the bar listing the textures out, each with "Stop".
    void editExternally();
    void showExternalEdits();
    void showPixelReadout(QPoint pixel);
    // The readout of a new level (as read, another page) tells the pixel the pointer rests on now.
    void showReadoutUnderPointer();
    void markChosenPixels();
    // Shows the level as read while the toggle is on or Space is held over the preview.
    void setAsReadHeld(bool held);
    void askForAsRead();
    bool pointerOverPreview() const;
    // Runs a command; its errors are told the user and the program goes on.
    void guarded(const std::function<void()>& command);

    EditorSession& session_;
    TextureController* controller_;
    const ComparisonState* comparison_ = nullptr;
    bool spaceHeld_ = false;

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
    FlowLayout* valueFlow_ = nullptr; // the four captions with their values
    QLabel* importOutcomeLabel_ = nullptr;
    QLabel* pixelReadoutLabel_ = nullptr;
    PaletteView* palette_ = nullptr;
    QToolButton* galleryButton_ = nullptr;
    QToolButton* showAsReadButton_ = nullptr;
    ThumbnailCache* thumbnails_ = nullptr;
    MipPageSelector* mipPageSelector_ = nullptr;
    QAction* exportPaletteAction_ = nullptr;
    QAction* editExternallyAction_ = nullptr;
    QToolButton* externalEditButton_ = nullptr;
    QWidget* externalEditBar_ = nullptr;
    QAction* importPaletteAction_ = nullptr;
    QAction* displayModeAction_ = nullptr;
    QAction* swizzledAction_ = nullptr;
};

} // namespace quill::app
