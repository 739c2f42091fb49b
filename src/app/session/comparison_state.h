// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/session/edit_targets.h"
#include "document/compare.h"
#include "document/document.h"

#include <QObject>
#include <QString>

#include <memory>
#include <span>

namespace quill::app {

class EditorSession;

// The open file compared with another file of its work mode (File > "Compare
// with…"): which cells and textures differ, and the other file's texts. The
// other file is kept, read-only, so that the differences are worked out again
// after every change of the open file (an edit, undo, redo, an import, a
// save) and stay exactly what diff would list. Opening or closing a file ends
// the comparison. Announced by changed(); the grids and the texture list listen.
class ComparisonState : public QObject {
    Q_OBJECT

public:
    explicit ComparisonState(EditorSession& session, QObject* parent = nullptr);
    ~ComparisonState() override;

    // Reads `path` and compares the open file with it. A file that cannot be
    // read, or that diff refuses (another work mode), is told through the
    // session's channel and leaves the state as it was. True when comparing.
    bool compareWith(const QString& path);
    void stop();

    bool isComparing() const { return other_ != nullptr; }
    // The other file's path; empty when not comparing.
    const QString& otherPath() const { return otherPath_; }
    // What differs; empty when not comparing.
    const document::Comparison& comparison() const { return comparison_; }

    // The other file's difference at a cell of `grid`; nullptr where the files
    // agree, when not comparing, or for a grid of the game not open.
    const document::CellChange* difference(GridRef grid, tables::CellPosition cell) const;
    bool textureDiffers(textures::Dictionary dictionary, std::uint32_t index) const;

    // Gives the chosen cells of `grid` the other file's texts, as one undo
    // step "Take from other file"; cells that agree or that a user may not set
    // are left out. False when no cell changed.
    bool takeFromOther(GridRef grid, std::span<const tables::CellPosition> chosen);

signals:
    // Comparing began or ended, or what differs was worked out again.
    void changed();

private:
    // Works the differences out again after the open file changed.
    void refresh();
    bool isOpenGame(GridRef grid) const;

    EditorSession& session_;
    std::unique_ptr<document::Document> other_;
    QString otherPath_;
    document::Comparison comparison_;
};

} // namespace quill::app
