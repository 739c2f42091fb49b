// SPDX-License-Identifier: GPL-3.0-or-later
// The ISO 9660 reader: volume descriptors, path tables and directory records
// of any shape are read or refused with a DiscError, never read past the
// image, and every file it accepts lies inside the image.
// Input: a sparse image (see SparseImage), seeded with genisoimage's PSP form.
#include "disc_fuzz.h"

#include "disc/disc_error.h"
#include "disc/iso9660.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    fuzz::SparseImage image(input);
    try {
        disc::SpaceMap space;
        if (!disc::readIso9660(image, space))
            return 0;
        fuzz::checkTree(disc::readDiscTree(image), image);
    } catch (const disc::DiscError&) {
    }
    return 0;
}
