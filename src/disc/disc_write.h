// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/disc_image.h"
#include "disc/write_options.h"
#include "disc/write_plan.h"

#include <filesystem>
#include <span>

namespace quill::disc {

// Writes `content` as `file` of `image`, where it lies or, when it does not
// fit and `placement` allows it, at the image's end. Every record describing
// the file is updated and sectors it no longer uses are zeroed; `image` is
// read again afterwards.
//
// Before anything is written it refuses, with DiscError and the image
// byte-identical: content that does not fit (doesNotFitText), a file this
// program cannot rewrite, an image that changed since `image` read it (its
// identity differs), an image that cannot be written, an unfinished write
// beside it, and a disk too full to hold the backup, the journal or the
// image's growth.
WriteResult writeFile(DiscImage& image, const DiscFile& file, std::span<const std::uint8_t> content, Placement placement,
                      const WriteOptions& options = {});

// "game.iso.GAME.DTZ.bak" beside "game.iso" for "DATA/GAME.DTZ".
std::filesystem::path backupPathFor(const std::filesystem::path& image, const DiscFile& file);

} // namespace quill::disc
