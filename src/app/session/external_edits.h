// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textures/dictionary.h"
#include "textures/mip_page.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QTemporaryDir;
class QTimer;

namespace quill::app {

// One texture out in a paint program: which level of which texture its work file holds.
struct ExternalEdit {
    textures::Dictionary dictionary = textures::Dictionary::Hud;
    int row = 0;
    QString textureName;
    textures::MipPage level;
    bool swizzled = true;
    // The user chose once, when the edit began, to rebuild the smaller levels from every saved picture.
    bool rebuildSmallerLevels = false;
    QString workFile;
    // Why the work file's last save was not imported; empty after a good import.
    QString problem;
};

// The textures being edited in an outside program. Each has a PNG work file
// in a work folder of the open document under the per-user cache folder
// (never beside the game file); every save of it there, in place or by a new
// file renamed over it, is imported once the file has stopped changing for
// kSettleMs. The import itself is the owner's: `import` gets the edit and the
// file's bytes and throws, naming the fault, when they do not import.
class ExternalEdits : public QObject {
    Q_OBJECT

public:
    // How long a work file must stay unchanged before it is read: a paint
    // program still writing it is waited out.
    static constexpr int kSettleMs = 60;

    using Importer = std::function<void(const ExternalEdit& edit, const std::vector<std::uint8_t>& png)>;

    explicit ExternalEdits(Importer import, QObject* parent = nullptr);
    ~ExternalEdits() override;

    // Writes `png` as the edit's work file and watches it; an edit of the same
    // texture and level already out is written anew. Returns the work file's
    // path. Throws dtz::FileError when it cannot be written.
    QString begin(ExternalEdit edit, const std::vector<std::uint8_t>& png);
    // Stops watching one edit; its work file is removed.
    void stop(int index);
    // Stops every edit and removes the work folder (the document closes).
    void stopAll();

    const std::vector<ExternalEdit>& edits() const { return edits_; }
    // The open document's work folder; empty while no edit is out.
    QString workFolder() const;

signals:
    // An edit began, stopped, or its file was imported or refused.
    void editsChanged();

private:
    void noticeChange(const QString& path);
    void importSettled();
    void watch(const QString& path);
    int indexOf(const QString& workFile) const;

    Importer import_;
    std::unique_ptr<QTemporaryDir> folder_;
    QFileSystemWatcher* watcher_;
    QTimer* settle_;
    std::vector<ExternalEdit> edits_;
    // Per work file, the size and time it had when last seen changing.
    struct Seen {
        QString path;
        qint64 size = -1;
        QDateTime modified;
    };
    std::vector<Seen> pending_;
};

} // namespace quill::app
