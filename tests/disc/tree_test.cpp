// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a disc's trees: every file the independent readers list is found
// with its bytes, in both forms, by name anywhere in the tree.
#include "disc/disc_error.h"
#include "disc/disc_image.h"

#include "disc_checks.h"

using namespace quill;
using namespace quill::disctest;

TEST(DiscTree, EveryFileReadsAsTheIndependentReadersSeeIt)
{
    for (const DiscForm form : {DiscForm::Psp, DiscForm::Ps2}) {
        SCOPED_TRACE(formName(form));
        GameDisc disc(form, 10000);
        expectReadersSee(disc.iso, form, disc.files);
        disc::DiscImage image(disc.iso);
        EXPECT_EQ(image.tree().files.size(), disc.files.size());
        for (const auto& [path, bytes] : disc.files) {
            const auto found = image.findFiles(path);
            ASSERT_EQ(found.size(), 1u) << path;
            EXPECT_EQ(found.front().path, path);
            EXPECT_TRUE(image.read(found.front()) == bytes) << path;
            EXPECT_EQ(found.front().isoRecords.size(), 1u) << path;
            EXPECT_EQ(found.front().udfEntries.size(), form == DiscForm::Ps2 ? 1u : 0u) << path;
        }
    }
}
