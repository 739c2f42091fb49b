// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "textures/mip_page.h"
#include "textures/picture_import.h"
#include "textures/texture_index.h"
#include "text/user_text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::textures {

// The files a texture level is exchanged as.
enum class TextureFileKind { Tm2, Png, Bmp };

inline constexpr TextureFileKind kTextureFileKinds[] = {TextureFileKind::Tm2, TextureFileKind::Png,
                                                        TextureFileKind::Bmp};

// ".tm2", ".png" or ".bmp".
std::string_view extensionOf(TextureFileKind kind);
// The kind a file's extension names, in any letter case; nothing for other extensions.
std::optional<TextureFileKind> textureFileKind(const std::filesystem::path& path);

// The name a texture level's file gets, wherever it is exported or proposed:
// the texture name with characters that a folder path or a file system would
// take otherwise made "_" (an empty name, "." and ".." become "_"), then
// "_P" for page P above 0, then the kind's extension: "font3_2.tm2".
std::string textureFileName(std::string_view textureName, MipPage page, TextureFileKind kind);
// "stem.ext" for page 0, "stem_P.ext" for page P, `stem` taken as it is. A
// texture name goes through textureFileName instead; only the window still
// calls this, until it proposes names through textureFileName.
std::string pagedFileName(std::string_view stem, std::uint32_t page, std::string_view extension);

// A texture level as a file: the TM2 file, the PNG of the mixed view (colours
// with their alpha, as the preview shows them) or the indexed BMP of the colour
// view. Throws TextureError when the texture cannot be decoded.
std::vector<std::uint8_t> exportTextureFile(TextureFileKind kind, std::span<const std::uint8_t> stream,
                                            dtz::WorkMode mode, const TextureEntry& entry, MipPage mipPage,
                                            bool swizzled);
struct TextureFileImport {
    TextureFileKind kind = TextureFileKind::Tm2;
    // For a TM2 file the palette counts as kept when the file's palette equals it.
    PictureImportResult result;
};

// Imports a TM2, PNG or BMP file over level `mipPage`: importTm2 for a TM2
// file (its own palette, and the smaller levels rebuilt from it when asked),
// importPicture for a picture. Throws TextureError, with nothing written, when
// the file does not fit.
TextureFileImport importTextureFile(std::span<std::uint8_t> stream, TextureFileKind kind,
                                    std::span<const std::uint8_t> file, dtz::WorkMode mode, const TextureEntry& entry,
                                    MipPage mipPage, bool swizzled, const PictureImportOptions& options = {});

// What an import did, for a summary: "palette kept", "quantised to 256 colours",
// "TM2 file", each with ", 3 smaller levels rebuilt" when some were.
text::UserText importSummary(const TextureFileImport& import, std::uint32_t bitsPerPixel);

} // namespace quill::textures
