// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <cstdint>

class QTimer;

namespace quill::app {

// The room a game.dtz in a disc image has left where it lies once the
// current edits are saved ("Room on disc: 14,336 bytes free after game.dtz").
// What the edits need takes a deflate of the whole image, so it is worked out
// on a worker thread a moment after the last edit; as opened or saved, the
// room is known at once.
class RoomOnDisc : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultDelay{400};

    explicit RoomOnDisc(const document::Document& document, QObject* parent = nullptr);
    ~RoomOnDisc() override;

    // Empty for a file of its own, and with no file open.
    const QString& text() const { return text_; }
    void setDelay(std::chrono::milliseconds delay);

public slots:
    // The document was opened, saved or closed: the room it knows, at once.
    void reset();
    // An edit was made: the room is worked out again once the delay passes without another.
    void editMade();
    // Nothing is worked out until the next reset or edit (a save is reading the image).
    void hold();

signals:
    void changed(const QString& text);

private:
    void workOut();
    void show(const QString& text);

    const document::Document& document_;
    QTimer* timer_;
    QThreadPool worker_;
    // Counts the rounds, so that a result of an earlier one is dropped.
    std::uint64_t round_ = 0;
    QString text_;
};

} // namespace quill::app
