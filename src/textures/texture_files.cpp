// SPDX-License-Identifier: GPL-3.0-or-later
#include "textures/texture_files.h"

#include "textures/decoder.h"
#include "textures/image_files.h"
#include "textures/palette.h"
#include "textures/texture_level.h"
#include "textures/tm2.h"

#include <algorithm>
#include <cctype>

namespace quill::textures {

// Each enumerator has its own case. The empty view after the switch is reached only by a value
// outside the enum.
std::string_view extensionOf(TextureFileKind kind)
{
    switch (kind) {
    case TextureFileKind::Tm2: return ".tm2";
    case TextureFileKind::Png: return ".png";
    case TextureFileKind::Bmp: return ".bmp";
    }
    return {};
}

std::optional<TextureFileKind> textureFileKind(const std::filesystem::path& path)
{
    // path.extension() keeps the dot and only the last extension, so "hud.backup.PNG" gives
    // ".PNG", which is lowered to ".png" and matched as Png.
    std::string extension = path.extension().string();
    // Casting to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A name with no extension gives an empty string, which matches none of the three extensions
    // and yields nullopt.
    for (TextureFileKind kind : kTextureFileKinds)
        if (extension == extensionOf(kind))
            return kind;
    return std::nullopt;
}

namespace {

// A texture name with the characters a folder path or a file system would take made "_".
std::string textureFileStem(std::string_view textureName)
{
    // Control characters below 0x20 and each of these reserved characters become "_", so
    // "menu/bg:1" gives "menu_bg_1".
    constexpr std::string_view kReserved = "/\\:*?\"<>|";
    std::string stem(textureName);
    for (char& c : stem)
        if (static_cast<unsigned char>(c) < 0x20 || kReserved.find(c) != std::string_view::npos)
            c = '_';
    // An empty name, ".", or ".." would name no file or a folder, so these become "_".
    if (stem.empty() || stem == "." || stem == "..")
        return "_";
    return stem;
}

} // namespace

std::string pagedFileName(std::string_view stem, std::uint32_t page, std::string_view extension)
{
    std::string name(stem);
    // Page 0 keeps the bare stem. Page 2 of "font3" with ".tm2" gives "font3_2.tm2".
    if (page > 0)
        name.append("_").append(std::to_string(page));
    return name.append(extension);
}

std::string textureFileName(std::string_view textureName, MipPage page, TextureFileKind kind)
{
    return pagedFileName(textureFileStem(textureName), page.page(), extensionOf(kind));
}

std::vector<std::uint8_t> exportTextureFile(TextureFileKind kind, std::span<const std::uint8_t> stream,
                                            dtz::WorkMode mode, const TextureEntry& entry, MipPage mipPage,
                                            bool swizzled)
{
    // A TM2 file is written straight from the stream's bytes, while PNG and BMP both decode the
    // level first.
    if (kind == TextureFileKind::Tm2)
        return exportTm2(stream, mode, entry, mipPage, swizzled);
    const DecodedLevel level = decodeLevel(stream, mode, entry, mipPage, swizzled);
    if (kind == TextureFileKind::Png)
        return encodePng(mixedView(level, mode));
    return viewBmp(level, mode, false);
}

TextureFileImport importTextureFile(std::span<std::uint8_t> stream, TextureFileKind kind,
                                    std::span<const std::uint8_t> file, dtz::WorkMode mode, const TextureEntry& entry,
                                    MipPage mipPage, bool swizzled, const PictureImportOptions& options)
{
    TextureFileImport import{kind, {}};
    // Pictures go through importPicture, which takes the import options itself.
    if (kind != TextureFileKind::Tm2) {
        import.result = importPicture(stream, readPicture(file), mode, entry, mipPage, swizzled, options);
        return import;
    }
    // The level is located first so that its palette bytes can be copied before importTm2 writes
    // over them.
    const LevelPlace place = checkedLevel(entry, mode, mipPage, stream.size());
    const auto palette = stream.subspan(static_cast<std::size_t>(place.paletteOffset), place.paletteSize);
    const std::vector<std::uint8_t> before(palette.begin(), palette.end());
    importTm2(stream, file, mode, entry, mipPage, swizzled);
    import.result.paletteKept = std::equal(before.begin(), before.end(), palette.begin());
    // The smaller levels are rebuilt from the imported one only when asked. Otherwise
    // levelsRebuilt stays 0.
    if (options.rebuildMips)
        import.result.levelsRebuilt = rebuildMipLevels(stream, mode, entry, mipPage, swizzled);
    return import;
}

text::UserText importSummary(const TextureFileImport& import, std::uint32_t bitsPerPixel)
{
    text::UserText summary;
    // The base phrase is chosen in order: TM2 first, then mapped to the palette, then palette
    // kept. Otherwise it reports quantising to the entry count for the depth.
    if (import.kind == TextureFileKind::Tm2)
        summary = import.result.paletteKept ? USER_TEXT("textures", "TM2 file, palette unchanged")
                                            : USER_TEXT("textures", "TM2 file with its own palette");
    else if (import.result.mappedToPalette)
        summary = USER_TEXT("textures", "mapped to the texture's palette");
    else if (import.result.paletteKept)
        summary = USER_TEXT("textures", "palette kept");
    else
        summary = text::UserText(USER_TEXT("textures", "quantised to %1 colours"), paletteEntries(bitsPerPixel));
    // Suffixes are added in this order, so a scaled picture with its palette kept and 3 levels
    // rebuilt reads "palette kept, scaled, 3 smaller level(s) rebuilt".
    if (import.result.scaled)
        summary = text::UserText(USER_TEXT("textures", "%1, scaled"), summary);
    if (import.result.levelsRebuilt > 0)
        summary = text::UserText(USER_TEXT("textures", "%1, %2 smaller level(s) rebuilt"), summary,
                                 import.result.levelsRebuilt);
    return summary;
}

} // namespace quill::textures
