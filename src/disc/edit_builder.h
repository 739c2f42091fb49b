// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "disc/disc_image.h"
#include "disc/image_edit.h"
#include "disc/write_plan.h"

#include <span>

namespace quill::disc {

// What writing `content` as `file` by `plan` changes, read from the image's
// records as they are. Throws DiscError when a record does not describe the
// file as the tree read it (the trees disagree), naming the file.
ImageEdit buildEdit(DiscImage& image, const DiscFile& file, std::span<const std::uint8_t> content, const WritePlan& plan);

} // namespace quill::disc
