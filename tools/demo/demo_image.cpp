// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo_image.h"

#include "document/document.h"
#include "dtz/byte_stream.h"
#include "dtz/compression.h"
#include "dtz/endian.h"

namespace quill::demo {

std::vector<std::uint8_t> makeDemoImage(dtz::WorkMode mode)
{
    // Some room after the last fixed place, as a real image has.
    std::vector<std::uint8_t> image(document::Document::requiredImageSize(mode) + 4096, 0);
    dtz::writeU32(image, 12, dtz::identifyingValue(mode));
    writeDemoTables(image, mode);
    // The same dictionaries as the synthesised test images, with pictures that show something.
    testsupport::addTextures(image, mode, testsupport::synthTextures, demoPainting());
    return image;
}

std::vector<std::uint8_t> makeDemoDtz(dtz::WorkMode mode)
{
    dtz::ByteStream image(makeDemoImage(mode));
    dtz::ByteStream file;
    dtz::deflateWhole(image, file);
    return file.release();
}

} // namespace quill::demo
