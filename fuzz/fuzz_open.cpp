// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game.dtz end to end once it is inflated: the work mode, the zero
// runs, every table reader, every dictionary's index (the packed ones inflated)
// and every level of every listed texture redrawn and exported.
// Input: a mode byte, then patches (see ImagePatches) spliced into that mode's
// synthesised image, which is built once and put back after every input, so
// that the fuzzer's time goes to what varies between files. The file's own
// stream is fuzz_inflate's.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const dtz::WorkMode mode = fuzz::modeOf(input.byte());
    fuzz::SplicedGame& game = fuzz::splicedGame(mode);
    fuzz::ImagePatches patches;
    patches.apply(game.image.bytes(), mode, input);

    if (game.document.openImage(std::move(game.image), "game.dtz").ok()) {
        fuzz::visitEveryTexture(game.document);
        game.image = std::move(game.document.memory());
    } else {
        // A refused image is dropped by the document: it is built again.
        game.image = dtz::ByteStream(game.pristine);
    }
    game.document.close();
    patches.undo(game.image.bytes());
    game.image.seek(0);

    // Now and then, make sure the image really is back as it was.
    static unsigned runs = 0;
    if (++runs % 4096 == 0 && game.image.vector() != game.pristine) {
        std::fprintf(stderr, "the spliced image was not put back as it was\n");
        std::abort();
    }
    return 0;
}
