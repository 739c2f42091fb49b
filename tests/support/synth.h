// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace quill::testsupport {

// Fill byte of the zero runs in a synthesised image, so that clearing them shows.
inline constexpr std::uint8_t kRunFill = 0xA5;
// The byte just before and just after every zero run.
inline constexpr std::uint8_t kRunNeighbour = 0x5A;

// A DTZ image for `mode`: its identifying value at 12, every zero run filled
// with kRunFill between kRunNeighbour bytes, room for every fixed place of the
// mode, the four tables of its game (synth_tables.h) and the mode's texture
// dictionaries (synth_textures.h). For WorkMode::None the image is small and
// carries no known value.
std::vector<std::uint8_t> makeImage(dtz::WorkMode mode);

// `size` bytes shaped like a DTZ image in 4 KiB blocks: runs of zeros,
// repeated records and texels with few distinct values. The same bytes every time.
std::vector<std::uint8_t> imageLikeBytes(std::size_t size);

// As makeImage, at least `size` bytes long, with the bytes outside the game's
// structures shaped like a real image (runs of zeros, repeated records, noisy
// texels) rather than zero, so that it packs about as a real one does.
std::vector<std::uint8_t> makeFilledImage(dtz::WorkMode mode, std::size_t size);

// The size of a real image that packs badly; the memory goals are measured on it.
inline constexpr std::size_t kNoiseImageSize = 5'900'000;

// As makeFilledImage, but the bytes outside the game's structures and the
// texels of every texture are noise, so that the image barely packs: the worst
// case for the memory an open or a save holds beside the image.
std::vector<std::uint8_t> makeNoiseImage(dtz::WorkMode mode, std::size_t size = kNoiseImageSize);

// zlib's own level-9 stream of `data` (compress2), the reference for our deflater.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);
// zlib's own inflate of a whole stream.
std::vector<std::uint8_t> zlibUncompress(std::span<const std::uint8_t> stream);
// A zlib stream of `data` that libdeflate reads and zlib, which the games
// inflate with, refuses ("invalid bit length repeat"): an empty dynamic block
// whose last run of code lengths repeats past the end of its table, then zlib's
// own level-9 deflate of `data`.
std::vector<std::uint8_t> zlibRefusedStream(std::span<const std::uint8_t> data);

// The game.dtz of makeImage(mode).
std::vector<std::uint8_t> makeGameDtz(dtz::WorkMode mode);

// `size` pseudo-random bytes, the same for the same seed.
std::vector<std::uint8_t> randomBytes(std::size_t size, unsigned seed);

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

} // namespace quill::testsupport
