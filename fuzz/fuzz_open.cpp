// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game.dtz end to end: inflating, the work mode, the zero runs, every
// table reader, every dictionary's index (the packed ones included) and every
// level of every listed texture.
// Input: a selector byte; 0 to 3 pick a synthesised image of that mode, changed
// by the patches that follow (see applyPatches); any other value makes the
// rest of the input the file itself.
#include "fuzz_support.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t selector = input.byte();
    std::vector<std::uint8_t> file;
    if (selector < 4) {
        const dtz::WorkMode mode = fuzz::modeOf(selector);
        std::vector<std::uint8_t> image = fuzz::baseImage(mode);
        fuzz::applyPatches(image, mode, input);
        file = fuzz::storedZlibStream(image);
    } else {
        const auto rest = input.rest();
        file.assign(rest.begin(), rest.end());
    }
    static const auto path = fuzz::scratchFile("game.dtz");
    fuzz::writeScratch(path, file);
    document::Document document;
    if (document.LoadFile(path).ok())
        fuzz::visitEveryTexture(document);
    return 0;
}
