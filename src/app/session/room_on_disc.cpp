// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/room_on_disc.h"
#include "language/shown_text.h"

#include <QTimer>

namespace quill::app {

RoomOnDisc::RoomOnDisc(const document::Document& document, QObject* parent)
    : QObject(parent), document_(document), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(kDefaultDelay);
    connect(timer_, &QTimer::timeout, this, &RoomOnDisc::workOut);
    worker_.setMaxThreadCount(1);
}

RoomOnDisc::~RoomOnDisc()
{
    // A round still running posts to this object: it ends while the object is whole.
    worker_.clear();
    worker_.waitForDone();
}

void RoomOnDisc::setDelay(std::chrono::milliseconds delay)
{
    timer_->setInterval(delay);
}

void RoomOnDisc::reset()
{
    hold();
    const auto room = document_.isOpen() ? document_.roomOnDisc() : std::nullopt;
    show(room ? language::shownText(document::roomOnDiscText(static_cast<std::int64_t>(*room))) : QString());
}

void RoomOnDisc::editMade()
{
    if (document_.isOpen() && document_.roomOnDisc())
        timer_->start();
}

void RoomOnDisc::hold()
{
    timer_->stop();
    ++round_;
}

void RoomOnDisc::workOut()
{
    // The copy is made here, where the document is edited; the deflate of it runs apart.
    auto saved = document_.imageAsSaved();
    if (!saved)
        return; // a cell that does not parse: the save would write nothing either
    const std::uint64_t round = ++round_;
    worker_.clear();
    worker_.start([this, round, image = std::move(*saved)] {
        const std::uint64_t streamBytes = document::deflatedSize(image);
        QMetaObject::invokeMethod(
            this,
            [this, round, streamBytes] {
                if (round != round_)
                    return;
                if (const auto left = document_.roomLeftAfterSave(streamBytes))
                    show(language::shownText(document::roomOnDiscText(*left)));
            },
            Qt::QueuedConnection);
    });
}

void RoomOnDisc::show(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    emit changed(text);
}

} // namespace quill::app
