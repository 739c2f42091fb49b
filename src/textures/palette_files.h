// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/picture.h"
#include "textures/texture_index.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::textures {

// A palette as palette files and the colour dialog hold it: plain order,
// alpha 0 to 255 whatever the platform stores (see paletteAlphaShown).
struct PaletteColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // Nothing for a file without alpha (a plain GIMP palette): the entry keeps the texture's alpha.
    std::optional<std::uint8_t> alpha;
    friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
};

// PS2 alpha runs from 0 to 128 (opaque); palettes are shown and written with
// alpha 0 to 255, 128 as 255. Stored values above 128, which the PS2 does not
// use, show as 255. PSP alpha is stored as shown.
std::uint8_t paletteAlphaShown(std::uint8_t stored, dtz::WorkMode mode);
// The stored alpha of a shown one; every stored 0 to 128 comes back from its shown value.
std::uint8_t paletteAlphaStored(std::uint8_t shown, dtz::WorkMode mode);

// The texture's palette (plain order, as stored) as palette files show it.
std::vector<PaletteColour> paletteColours(std::span<const Rgba> stored, dtz::WorkMode mode);
// A palette from a file or the colour dialog, as the game stores it. An entry
// that shows as the current one does keeps its stored bytes, so a palette
// written out and read back changes no byte. Throws TextureError naming both
// counts when the file holds another number of entries than the texture.
std::vector<Rgba> storedPalette(std::span<const PaletteColour> colours, std::span<const Rgba> current,
                                dtz::WorkMode mode);

// Writes a palette (plain order, as stored) over the texture's palette in
// `stream`, in the platform's order. Throws TextureError, with nothing
// written, when the texture cannot be located or the count is not its own.
void writePalette(std::span<std::uint8_t> stream, dtz::WorkMode mode, const TextureEntry& entry,
                  std::span<const Rgba> stored);

// Palette files: GIMP's .gpl, with the alpha as a fourth column after the
// blue ("Channels: RGBA", as other tools extend it; GIMP reads it as part of
// the entry's name), and a PNG swatch strip of one pixel per entry, 16 x 16
// for 256 entries and 4 x 4 for 16.
enum class PaletteFileKind { Gpl, Png };
// The kind a path's extension names (.gpl or .png, any case); nothing for another.
std::optional<PaletteFileKind> paletteFileKind(const std::filesystem::path& path);

std::vector<std::uint8_t> writeGpl(std::span<const PaletteColour> colours, std::string_view name);
std::vector<std::uint8_t> writePaletteStrip(std::span<const PaletteColour> colours);
std::vector<std::uint8_t> writePaletteFile(PaletteFileKind kind, std::span<const PaletteColour> colours,
                                           std::string_view name);
// Reads a palette file. Throws TextureError saying what is wrong with it.
std::vector<PaletteColour> readGpl(std::span<const std::uint8_t> file);
std::vector<PaletteColour> readPaletteStrip(std::span<const std::uint8_t> file);
std::vector<PaletteColour> readPaletteFile(PaletteFileKind kind, std::span<const std::uint8_t> file);

} // namespace quill::textures
