// SPDX-License-Identifier: GPL-3.0-or-later
// Grid files as the apply command takes them: JSON or CSV parsed, applied to a
// grid of an opened file, written by the table writer and read back.
// Input: mode, table and format selector bytes, then the EDITS file.
#include "fuzz_support.h"

#include "tables/grid_files.h"
#include "tables/table_io.h"
#include "tables/table_layout.h"
#include "tables/layouts.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    document::Document& document = fuzz::openedGame(fuzz::modeOf(input.byte()));
    const auto kind = static_cast<tables::TableKind>(input.byte() % 4);
    // By extension, or by content when the name has neither.
    static const char* const kNames[] = {"edits.json", "edits.csv", "edits"};
    const char* name = kNames[input.byte() % 3];

    tables::Grid grid = document.grid(kind);
    const dtz::WorkMode mode = document.workMode();
    const tables::TableLayout& layout = tables::tableLayout(kind, tables::gameOf(mode));
    try {
        tables::importGridFile(tables::parseGridFile(name, input.restText()), layout, grid);
    } catch (const tables::GridFormatError&) {
        return 0;
    }
    dtz::ByteStream image(fuzz::baseImage(mode));
    tables::WriteCheck check;
    tables::WriterContext writer{image, mode, check};
    tables::writeTable(layout, writer, grid);
    tables::Grid readBack = document.grid(kind);
    const settings::SettingsFile settings;
    tables::readTable(layout, {image.bytes(), mode, settings}, readBack);
    return 0;
}
