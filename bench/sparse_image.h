// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quill::bench {

// A disc image NAME.iso in `folder` whose DATA/GAME.DTZ (`game`) lies after
// a filler of `fillerBytes` zeros, with the zeros left as holes in the file,
// as a dumped disc's padding often is. genisoimage's padding follows the
// file, so it has room to grow where it lies.
std::filesystem::path buildSparseImage(const std::filesystem::path& folder, const std::string& name,
                                       std::uint64_t fillerBytes, const std::vector<std::uint8_t>& game);

} // namespace quill::bench
