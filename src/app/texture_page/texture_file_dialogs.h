// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/editor_session.h"
#include "app/session/user_channel.h"
#include "textures/texture_files.h"

#include <QFileDialog>
#include <QString>

class QCheckBox;
class QComboBox;

namespace quill::app {

// The name filter offering one kind of texture file, "PNG pictures (*.png)" and so on.
QString textureFileFilter(quill::textures::TextureFileKind kind);

// The export's save dialog: TM2, PNG and BMP, one filter each, the filter of the
// proposed name's kind chosen. Choosing another filter gives the name in the file
// box that filter's extension, so the name always says what will be written.
class TextureExportDialog : public QFileDialog {
    Q_OBJECT

public:
    TextureExportDialog(QWidget* parent, const QString& folder, const QString& proposedName);

    // The chosen file; a name without one of the three extensions gets the chosen filter's.
    QString chosenPath() const;

private:
    void useFilterExtension(const QString& filter);
};

// The import's open dialog: TM2, PNG and BMP files, and below the file list a
// "Rebuild smaller levels" check box, ticked when offered, the palette choice
// ("New palette" or "Keep this texture's palette") and "Dither".
class TextureImportDialog : public QFileDialog {
    Q_OBJECT

public:
    TextureImportDialog(QWidget* parent, const ImportQuestion& question);

    // The file and the check box's state once the dialog was accepted.
    ImportAnswer answer() const;
    QCheckBox* rebuildBox() const { return rebuildBox_; }
    QComboBox* paletteChoice() const { return paletteChoice_; }
    QCheckBox* ditherBox() const { return ditherBox_; }

private:
    QCheckBox* rebuildBox_ = nullptr;
    QComboBox* paletteChoice_ = nullptr;
    QCheckBox* ditherBox_ = nullptr;
};

} // namespace quill::app
