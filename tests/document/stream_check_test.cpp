// SPDX-License-Identifier: GPL-3.0-or-later
// A stream libdeflate reads and the games' zlib refuses: the file opens, and
// the check kept apart from the open tells it in one wording.
#include "document/document.h"
#include "document/stream_check.h"

#include "dtz/compression.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>

using namespace quill::document;
using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

// The one wording expected for a file named game.dtz whose stream zlib refuses with an invalid bit
// length repeat; cases below compare against this whole text.
const std::string kWarning = "game.dtz opens here, but the games' zlib refuses its stream (invalid bit length "
                             "repeat), so the game would not load it. Saving writes a stream the game reads.";

// Turns a check's warning into its English text, or nullopt when the check finds nothing, so each
// case can compare with a plain optional string.
std::optional<std::string> englishWarning(const StreamCheck& check)
{
    const auto warning = check.warning();
    return warning ? std::optional(warning->english()) : std::nullopt;
}

} // namespace

TEST(StreamCheck, TheMalformedStreamIsReadByLibdeflateAndRefusedByZlib)
{
    const auto image = makeImage(WorkMode::VcsPsp);
    // The stream built here is one that refusalByZlib reports, yet inflateStream below still
    // unpacks back to the original image.
    const auto stream = zlibRefusedStream(image);
    EXPECT_EQ(quill::dtz::refusalByZlib(stream).value_or(quill::text::UserText()).english(),
              "invalid bit length repeat");
    quill::dtz::ByteStream source(stream);
    quill::dtz::ByteStream inflated;
    quill::dtz::inflateStream(source, inflated);
    EXPECT_EQ(inflated.vector(), image);
}

TEST(StreamCheck, AnOpenedFileWhoseStreamTheGamesRefuseIsWarnedOf)
{
    TempDir dir;
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        bool opens;
        std::optional<std::string> warning;
    } cases[] = {
        {"zlib's own stream", makeGameDtz(WorkMode::LcsPs2), true, std::nullopt},
        {"a stream zlib refuses", zlibRefusedStream(makeImage(WorkMode::LcsPs2)), true, kWarning},
        // Not opened, so not warned of: the load failure says why.
        {"no game, a stream zlib refuses", zlibRefusedStream(std::vector<std::uint8_t>(64, 7)), false, std::nullopt},
        {"no stream at all", {1, 2, 3}, false, std::nullopt},
    };
    // Each case rewrites the same file name before opening it, so every Document opens the bytes
    // written just before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir / "game.dtz", c.file);
        Document document;
        const LoadResult loaded = document.open(dir / "game.dtz");
        EXPECT_EQ(loaded.ok(), c.opens);
        // A file that fails to open carries no warning even when zlib would refuse its stream;
        // only an opened file is warned of.
        EXPECT_EQ(englishWarning(loaded.streamCheck), c.warning);
    }
}

TEST(StreamCheck, RunsOnAnotherThreadWithTheDocumentGoneOrTheFileChanged)
{
    TempDir dir;
    writeFile(dir / "game.dtz", zlibRefusedStream(makeImage(WorkMode::VcsPs2)));
    StreamCheck check;
    {
        Document document;
        // The check is copied out of the load result and outlives the Document that opened it,
        // which is destroyed at the closing brace.
        check = document.open(dir / "game.dtz").streamCheck;
    }
    // It holds the stream as it was opened.
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::VcsPs2));
    const StreamCheck copy = check;
    // The check and its copy are asked at once from two threads; both must warn of the refused
    // bytes first opened, not the good file now on disk.
    auto first = std::async(std::launch::async, [&] { return englishWarning(check); });
    auto second = std::async(std::launch::async, [&] { return englishWarning(copy); });
    EXPECT_EQ(first.get(), kWarning);
    EXPECT_EQ(second.get(), kWarning);
    // A default-made check holds no stream and gives no warning.
    EXPECT_EQ(StreamCheck().warning(), std::nullopt);
}

TEST(StreamCheck, TheWarningNamesTheFileAndZlibsWords)
{
    // The file name goes in as given, its case kept, and zlib's reason sits inside the
    // parentheses.
    EXPECT_EQ(zlibRefusalWarning("GAME.DTZ", quill::text::UserText::verbatim("invalid distance too far back")).english(),
              "GAME.DTZ opens here, but the games' zlib refuses its stream (invalid distance too far back), so the "
              "game would not load it. Saving writes a stream the game reads.");
}
