// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"
#include "text/user_text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quill::document {

// Whether the games would load the stream of a file opened here. Opening
// inflates with libdeflate, which also reads a few malformed streams that
// zlib, the games' inflater, refuses (dtz::refusalByZlib). Reading a stream
// again with zlib takes longer than the open, so the check is kept apart from
// it: it holds the packed bytes and nothing else, copies share them, and it may
// run on any thread while the document goes on.
class StreamCheck {
public:
    // Nothing to check.
    StreamCheck() = default;
    // `fileName` names the file in the warning ("game.dtz", "GAME.DTZ").
    StreamCheck(std::string fileName, dtz::ByteStream packed);

    // Inflates the whole stream with zlib: the warning when zlib refuses it,
    // nothing when the games read it or there is nothing to check.
    std::optional<text::UserText> warning() const;

private:
    std::string fileName_;
    std::shared_ptr<const dtz::ByteStream> packed_;
};

// The one text of a stream the games' zlib refuses, in the window and on the
// command line alike: "game.dtz opens here, but the games' zlib refuses its
// stream (invalid bit length repeat), so the game would not load it. Saving
// writes a stream the game reads."
text::UserText zlibRefusalWarning(std::string_view fileName, const text::UserText& refusal);

} // namespace quill::document
