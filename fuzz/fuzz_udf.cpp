// SPDX-License-Identifier: GPL-3.0-or-later
// The UDF reader: anchors, the volume descriptor sequences, partition maps,
// the integrity sequence, the file set, File Entries and File Identifier
// Descriptors of any shape are read or refused with a DiscError, and the
// room after each file is looked for without leaving the image.
// Input: a sparse image (see SparseImage), seeded with genisoimage's PS2 form.
#include "disc_fuzz.h"

#include "disc/disc_error.h"
#include "disc/udf.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    fuzz::SparseImage image(input);
    try {
        disc::SpaceMap space;
        if (!disc::readUdf(image, space, 16))
            return 0;
        fuzz::checkTree(disc::readDiscTree(image), image);
    } catch (const disc::DiscError&) {
    }
    return 0;
}
