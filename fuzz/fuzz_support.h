// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: reading their input, synthesised game images to
// change and put back.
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
// the insides of the packed dictionaries, the tables, the image as a whole and
// the packed dictionaries' streams themselves.
inline constexpr std::uint8_t kPlaceCount = 14;

// Changes an image in place by the patches of an input and puts it back
// afterwards, so that one image built once serves every input.
class ImagePatches {
public:
    // Applies the patches of the input, each a place byte, a 16-bit offset
    // from that place, a length byte and that many bytes. A patch inside
    // "fonts" or "menu" is made to their inflated content, which is then
    // deflated back into its place (cut to the room reserved there); the
    // places 12 and 13 write into their packed streams as they are.
    void apply(std::span<std::uint8_t> image, dtz::WorkMode mode, Input& input);
    // Puts back every byte the patches and anything after them (the zero runs
    // cleared at opening) may have changed.
    void undo(std::span<std::uint8_t> image);
    // Whether a patch wrote inside [begin, end).
    bool touches(std::uint64_t begin, std::uint64_t end) const;

private:
    void write(std::span<std::uint8_t> image, std::uint64_t at, std::span<const std::uint8_t> bytes);
    std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> covered_;
};

// The synthesised image of `mode` as every open leaves it (zero runs
// cleared), ready to be patched in place and put back.
struct SplicedGame {
    dtz::ByteStream image;
    std::vector<std::uint8_t> pristine;
};
SplicedGame& splicedGame(dtz::WorkMode mode);

} // namespace quill::fuzz
