// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/user_channel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;

namespace quill::app {

// The import's last step: the level as it is beside what the import makes of
// it, with the choices of the file dialog still open. Each change of a choice
// works the result out again; "Import" confirms the result shown, so the
// import writes exactly what the user saw.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT

public:
    ImportPreviewDialog(QWidget* parent, const ImportPreviewQuestion& question);

    // The result of the choices shown now.
    const ImportPreview& shown() const { return shown_; }
    QLabel* beforePicture() const { return beforePicture_; }
    QLabel* afterPicture() const { return afterPicture_; }
    QCheckBox* rebuildBox() const { return rebuildBox_; }
    QComboBox* paletteChoice() const { return paletteChoice_; }
    QCheckBox* ditherBox() const { return ditherBox_; }

private:
    ImportAnswer choices() const;
    void showChoices(const ImportAnswer& choices);
    void showResult(ImportPreview result);
    void previewChoices();

    std::function<ImportPreview(const ImportAnswer&)> preview_;
    ImportPreview shown_;
    QLabel* beforePicture_;
    QLabel* afterPicture_;
    QCheckBox* rebuildBox_;
    QComboBox* paletteChoice_;
    QCheckBox* ditherBox_;
    QDialogButtonBox* buttons_;
};

} // namespace quill::app
