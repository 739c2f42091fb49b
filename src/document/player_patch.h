// SPDX-License-Identifier: GPL-3.0-or-later
// A player patch: what an edited disc image changes in the original, as an
// xdelta3 (VCDIFF) file that players apply to their own copy of the disc with
// any xdelta tool, so that a mod is shared without sharing the game.
#pragma once

#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace quill::document {

// A player patch that was not made; the text is the user's, and nothing was
// written.
class PlayerPatchError : public text::UserError {
public:
    using text::UserError::UserError;
};

// Bytes of the edited image read so far and its size; false stops the run.
using PatchProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Runs `xdelta3 -e -S none -s ORIGINAL EDITED OUT` (xdelta3 found on PATH,
// given its arguments directly, never through a shell), its output going to a
// new file beside `out` that replaces `out` only once xdelta3 has succeeded.
// `progress` is called a few times a second once the run has taken a second.
// Returns false when `progress` stopped it. Throws PlayerPatchError when
// xdelta3 is not installed (naming its Debian package), fails (with its
// message) or cannot run on this system.
bool makePlayerPatch(const std::filesystem::path& original, const std::filesystem::path& edited,
                     const std::filesystem::path& out, const PatchProgress& progress = {});

} // namespace quill::document
