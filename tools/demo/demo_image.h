// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/synth_textures.h"

#include "dtz/work_mode.h"

#include <cstdint>
#include <vector>

namespace quill::demo {

// The work mode of the demo file the build makes.
inline constexpr dtz::WorkMode kDemoMode = dtz::WorkMode::LcsPs2;

// A game image to show the program with: believable tables and textures that
// show something (letters in the fonts, a radar disc and an arrow in the hud,
// colour bars), laid out as the synthesised test images are.
std::vector<std::uint8_t> makeDemoImage(dtz::WorkMode mode);
// The game.dtz of makeDemoImage(mode), deflated by the program's own compression.
std::vector<std::uint8_t> makeDemoDtz(dtz::WorkMode mode);

// The demo's tables, written into `image` through the grids and the table writers.
void writeDemoTables(std::vector<std::uint8_t>& image, dtz::WorkMode mode);
// What the demo's textures show.
testsupport::TexturePainting demoPainting();

} // namespace quill::demo
