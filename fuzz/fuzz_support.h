// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: reading their input, synthesised game images to
// change, and running everything a user can reach on an open file.
#pragma once

#include "document/document.h"
#include "dtz/work_mode.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace quill::fuzz {

// Takes numbers and bytes from the front of the fuzz input; past its end every read gives zeros.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}
    std::uint8_t byte();
    std::uint16_t word();
    std::span<const std::uint8_t> take(std::size_t count);
    std::span<const std::uint8_t> rest() { return take(bytes_.size()); }
    std::string_view restText();
    bool empty() const { return at_ >= bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The game mode a selector byte picks.
dtz::WorkMode modeOf(std::uint8_t selector);

// A file of this process in a memory-backed folder, for the functions that read paths.
std::filesystem::path scratchFile(std::string_view name);
void writeScratch(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The synthesised image of `mode` (tests/support), made once.
const std::vector<std::uint8_t>& baseImage(dtz::WorkMode mode);
// The synthesised game.dtz of `mode`, opened once.
document::Document& openedGame(dtz::WorkMode mode);

// The places a patch can aim at: the dictionary headers, the position words,
// the insides of the packed dictionaries, the tables and the image as a whole.
inline constexpr std::uint8_t kPlaceCount = 12;

// Changes the image by the patches of the input, each a place byte, a 16-bit
// offset from that place, a length byte and that many bytes. A patch inside
// "fonts" or "menu" is made to their inflated content, which is then deflated
// back into its place (cut to the room reserved there).
void applyPatches(std::vector<std::uint8_t>& image, dtz::WorkMode mode, Input& input);

// A zlib stream of `data` at level 0: quick to make and to inflate, so that the
// fuzzer's time goes to what the image holds.
std::vector<std::uint8_t> storedZlibStream(std::span<const std::uint8_t> data);

// Every dictionary shown in turn and every level of every listed texture
// redrawn and exported as TM2, as the texture browser and the CLI do.
void visitEveryTexture(document::Document& document);

} // namespace quill::fuzz
