// SPDX-License-Identifier: GPL-3.0-or-later
#include "sparse_image.h"

#include "support/disc_fixtures.h"
#include "support/synth.h"

#include <fstream>
#include <stdexcept>

namespace quill::bench {

namespace fs = std::filesystem;

// Everything is made inside `folder`: the tree NAME-tree, which is removed once the image is
// built, and the sort file NAME.sort, which stays.
std::filesystem::path buildSparseImage(const std::filesystem::path& folder, const std::string& name,
                                       std::uint64_t fillerBytes, const std::vector<std::uint8_t>& game)
{
    const fs::path tree = folder / (name + "-tree");
    fs::create_directories(tree / "DATA");
    testsupport::writeFile(tree / "DATA" / "GAME.DTZ", game);
    {
        // Opening the stream creates FILLER.BIN empty, and the scope closes it before resize_file
        // extends it with zeros.
        std::ofstream filler(tree / "FILLER.BIN", std::ios::binary);
    }
    fs::resize_file(tree / "FILLER.BIN", fillerBytes);
    const fs::path iso = folder / (name + ".iso");
    const auto sort = folder / (name + ".sort");
    // genisoimage's sort file places higher weights first, so the filler (weight 2) comes before
    // GAME.DTZ (weight 1).
    std::ofstream(sort) << (tree / "FILLER.BIN").string() << " 2\n" << (tree / "DATA" / "GAME.DTZ").string() << " 1\n";
    // genisoimage runs first, then fallocate --dig-holes turns the image's zero runs into holes.
    // The first tool with a nonzero status throws with its name, and the tree is then not removed.
    for (const std::vector<std::string>& command : {
             std::vector<std::string>{"genisoimage", "-quiet", "-sort", sort.string(), "-o", iso.string(), tree.string()},
             std::vector<std::string>{"fallocate", "--dig-holes", iso.string()},
         })
        if (testsupport::runTool(command).status != 0)
            throw std::runtime_error(command.front() + " failed");
    fs::remove_all(tree);
    return iso;
}

} // namespace quill::bench
