// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the four tables of a 6 MiB image against inflating the
// same image. Goal: tables at most a tenth of the inflate time.
#include "timing.h"

#include "dtz/compression.h"
#include "dtz/endian.h"
#include "tables/table_set.h"

#include "support/synth.h"
#include "support/synth_tables.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

using namespace quill;

namespace {

constexpr int kRuns = 15;

// The mode's identifying value goes in as a 32-bit value at byte offset 12, and then the mode's
// synthesised tables are written, so the reader below finds tables of the mode it is given.
std::vector<std::uint8_t> gameImage(dtz::WorkMode mode)
{
    auto image = testsupport::imageLikeBytes(6 * 1024 * 1024);
    dtz::writeU32(image, 12, dtz::identifyingValue(mode));
    testsupport::writeSynthTables(image, mode);
    return image;
}

// The image is packed only once, at level 9, outside the timing. Each timed run inflates into a
// fresh memory stream, so growing the output is counted in every run.
double inflateMilliseconds(const std::vector<std::uint8_t>& image)
{
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(image.size())));
    uLongf length = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &length, image.data(), static_cast<uLong>(image.size()), 9) != Z_OK)
        throw std::runtime_error("compress2 failed");
    // Trimmed to the length compress2 reported, so the inflate sees only the stream and not the
    // rest of the bound-sized buffer.
    packed.resize(length);
    dtz::ByteStream file(packed);
    return bench::medianMilliseconds(kRuns, [&] {
        // Without the rewind, every run after the first would start at the end of the stream the
        // previous run consumed.
        file.seek(0);
        dtz::ByteStream memory;
        dtz::inflateImage(file, memory);
    });
}

// Every cell typed anew (a leading blank is allowed in every number), so that
// the writers parse all of them.
void touchEveryCell(tables::TableSet& set, tables::Game game)
{
    for (const tables::TableKind kind : tables::kTableKinds) {
        tables::Grid& grid = set.grid(kind, game);
        // Counting starts at 1, so row 0 and column 0 are left as they are.
        for (int row = 1; row < grid.rowCount(); ++row)
            for (int column = 1; column < grid.columnCount(); ++column)
                grid.setText(column, row, " " + grid.text(column, row));
    }
}

} // namespace

int main()
{
    for (const dtz::WorkMode mode : {dtz::WorkMode::LcsPs2, dtz::WorkMode::VcsPs2}) {
        const auto image = gameImage(mode);
        const double inflate = inflateMilliseconds(image);

        dtz::ByteStream memory(image);
        const settings::SettingsFile settings;
        // One set is filled by every read run and then kept for the writes, so both writes
        // serialise what the last read produced.
        tables::TableSet set;
        const double read = bench::medianMilliseconds(kRuns, [&] {
            tables::readGameTables(set, {memory.bytes(), mode, settings});
        });
        const auto writeAll = [&] {
            tables::WriteCheck check;
            tables::WriterContext context{memory, mode, check};
            tables::writeGameTables(set, context, {});
            // A table that failed to parse stops the bench, so a partial write is never timed.
            if (!check.allWritten)
                throw std::runtime_error("a table did not parse");
        };
        const double write = bench::medianMilliseconds(kRuns, writeAll);
        touchEveryCell(set, tables::gameOf(mode));
        // This is timed after touchEveryCell, so it differs from `write` only by the cost of the
        // edited cells.
        const double writeParsed = bench::medianMilliseconds(kRuns, writeAll);

        std::printf("%s: inflate %.2f ms; tables read %.3f ms, write %.3f ms (every cell edited: %.3f ms)\n",
                    std::string(dtz::workModeText(mode)).c_str(), inflate, read, write, writeParsed);
        // Example: inflate 20 ms, read 0.5 ms and write 1.0 ms give 1.5 / 20 = 0.075, within the
        // goal.
        std::printf("  read + write / inflate = %.4f (goal < 0.1)\n", (read + write) / inflate);
    }
    return 0;
}
