// SPDX-License-Identifier: GPL-3.0-or-later
// The user's path through a synthesised 6 MiB image of each mode, and through
// one that barely packs (noise, 5.9 MB), against zlib's own inflate and
// level-9 deflate of the same data in the same run: our inflate (libdeflate),
// open to the first texture decoded (goal: at most 0.6 times zlib's inflate),
// a redraw of every texture and export and import of every texture (each a
// pass over the five dictionaries), and save (goal: at most 1.05 times the
// deflate); the thumbnails of a 200-texture dictionary against decoding the
// same full-size levels (goal: at most 2 times); then the peak memory of
// quillmore-cli (goal for info and save: at most 3 times the inflated image
// plus 16 MiB). Prints one table.
#include "timing.h"

#include "document/document.h"
#include "dtz/compression.h"
#include "support/synth.h"
#include "support/synth_textures.h"
#include "support/temp_dir.h"
#include "textures/decoder.h"
#include "textures/inspection.h"
#include "textures/texture_error.h"
#include "textures/tm2.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

using namespace quill;

namespace {

constexpr std::size_t kImageSize = 6 * 1024 * 1024;
constexpr int kRuns = 7;
constexpr std::size_t kGalleryTextures = 200;
// Work far shorter than the time slices other processes get on a shared
// machine is hit by one of them in some runs and not in others, so that its
// figures jump between runs. Such work is repeated to fill this many
// milliseconds in every timed run, and its figures are given per pass.
constexpr double kShortWorkMs = 40;

double mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

void row(const char* mode, const std::string& step, const bench::Comparison& c, const char* reference,
         const char* goal)
{
    std::printf("| %-7s | %-30s | %9.2f | %-12s %8.2f | %6.3f | %5.3f-%5.3f | %-7s |\n", mode, step.c_str(), c.ours,
                reference, c.reference, c.ratio, c.lowestRatio, c.highestRatio, goal);
}

struct Reference {
    std::function<void()> inflate;
    std::function<void()> deflate;
};

int passesToFill(const std::function<void()>& work)
{
    return std::max(1, static_cast<int>(kShortWorkMs / bench::medianMilliseconds(3, work)));
}

std::function<void()> repeated(int passes, const std::function<void()>& work)
{
    return [passes, work] {
        for (int pass = 0; pass < passes; ++pass)
            work();
    };
}

// Figures per pass of work timed `passes` at a time, on our side only or on both.
bench::Comparison perPass(bench::Comparison c, int passes, bool referenceRepeated)
{
    c.ours /= passes;
    if (referenceRepeated) {
        c.reference /= passes;
    } else {
        c.ratio /= passes;
        c.lowestRatio /= passes;
        c.highestRatio /= passes;
    }
    return c;
}

Reference zlibOwn(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& packed)
{
    return {[&image, &packed] {
                const auto out = std::make_unique_for_overwrite<std::uint8_t[]>(image.size());
                uLongf length = static_cast<uLongf>(image.size());
                if (uncompress(out.get(), &length, packed.data(), static_cast<uLong>(packed.size())) != Z_OK)
                    throw std::runtime_error("uncompress failed");
            },
            [&image] {
                uLongf length = compressBound(static_cast<uLong>(image.size()));
                const auto out = std::make_unique_for_overwrite<std::uint8_t[]>(length);
                if (compress2(out.get(), &length, image.data(), static_cast<uLong>(image.size()), 9) != Z_OK)
                    throw std::runtime_error("compress2 failed");
            }};
}

// Calls `visit` for level 1 of every listed texture of every dictionary.
template <typename Visit>
int forEveryTexture(document::Document& document, Visit visit)
{
    int count = 0;
    for (const textures::Dictionary dictionary : textures::kDictionaries) {
        document.selectDictionary(dictionary);
        for (const textures::TextureEntry& entry : document.textures().index.entries) {
            visit(document.textureStream().bytes(), entry);
            ++count;
        }
    }
    return count;
}

// The gallery's thumbnails of every texture of a 200-texture dictionary,
// against decoding the full-size levels they are made from.
void benchThumbnails(dtz::WorkMode mode)
{
    std::vector<std::uint8_t> stream(textures::kPackedDictionaryStart, 0);
    testsupport::writeDictionary(stream, mode, textures::kPackedDictionaryStart, textures::kPackedDictionaryStart + 16,
                                 testsupport::galleryTextures(mode, kGalleryTextures));
    const auto entries = textures::readTextureIndex(stream, mode, textures::kPackedDictionaryStart).entries;
    std::size_t made = 0; // read afterwards, so that no pixel is left unmade
    const std::function<void()> decodeAll = [&] {
        for (const textures::TextureEntry& entry : entries)
            made += textures::decodeLevel(stream, mode, entry, textures::kFullSizeLevel, entry.swizzled).indices.size();
    };
    const std::function<void()> thumbnailAll = [&] {
        for (const textures::TextureEntry& entry : entries)
            made += textures::textureThumbnail(stream, mode, entry).pixels.size();
    };
    const int passes = passesToFill(decodeAll);
    const auto thumbnails =
        bench::compareAlternately(kRuns, repeated(passes, thumbnailAll), repeated(passes, decodeAll));
    if (made == 0)
        throw std::runtime_error("no thumbnail was made");
    row(workModeName(mode).data(), "thumbnails of " + std::to_string(entries.size()) + " textures",
        perPass(thumbnails, passes, true), "decode", "<= 2");
}

void benchMode(dtz::WorkMode mode, const std::vector<std::uint8_t>& image, const char* name,
               const testsupport::TempDir& dir)
{
    const auto packed = testsupport::zlibCompress(image);
    const auto path = dir / "game.dtz";
    testsupport::writeFile(path, packed);
    const Reference zlib = zlibOwn(image, packed);

    dtz::ByteStream file(packed);
    const auto inflate = bench::compareAlternately(kRuns, [&] {
        file.seek(0);
        dtz::ByteStream memory;
        dtz::inflateImage(file, memory);
    }, zlib.inflate);
    row(name, "inflate (ours: libdeflate)", inflate, "inflate", "-");
    dtz::ByteStream source(image);
    const auto deflate = bench::compareAlternately(kRuns, [&] {
        source.seek(0);
        dtz::ByteStream out;
        dtz::deflateImage(source, out);
    }, zlib.deflate);
    row(name, "deflate (our zlib loop)", deflate, "deflate -9", "<= 1.05");

    const auto open = bench::compareAlternately(kRuns, [&] {
        document::Document document;
        if (!document.open(path).ok())
            throw std::runtime_error("the image did not open");
        const auto& entry = document.textures().index.entries.at(0);
        const auto stream = document.textureStream().bytes();
        textures::renderPreview(stream, mode, entry, textures::kFullSizeLevel, entry.swizzled);
    }, zlib.inflate);
    row(name, "open to first texture", open, "inflate", "<= 0.6");

    document::Document document;
    document.open(path);
    int textureCount = 0;
    const std::function<void()> redrawAll = [&] {
        textureCount = forEveryTexture(document, [&](auto stream, const textures::TextureEntry& entry) {
            textures::renderPreview(stream, mode, entry, textures::kFullSizeLevel, entry.swizzled);
        });
    };
    const int redrawPasses = passesToFill(redrawAll);
    const auto redraw = bench::compareAlternately(kRuns, repeated(redrawPasses, redrawAll), zlib.inflate);
    row(name, "redraw every texture (" + std::to_string(textureCount) + ")", perPass(redraw, redrawPasses, false),
        "inflate", "-");

    const std::function<void()> exchangeAll = [&] {
        forEveryTexture(document, [&](auto stream, const textures::TextureEntry& entry) {
            const auto tm2 = textures::exportTm2(stream, mode, entry, textures::kFullSizeLevel, entry.swizzled);
            textures::importTm2(stream, tm2, mode, entry, textures::kFullSizeLevel, entry.swizzled);
        });
    };
    const int exchangePasses = passesToFill(exchangeAll);
    const auto exchange = bench::compareAlternately(kRuns, repeated(exchangePasses, exchangeAll), zlib.inflate);
    row(name, "export+import every texture", perPass(exchange, exchangePasses, false), "inflate", "-");

    document.selectDictionary(textures::Dictionary::Hud);
    const auto save = bench::compareAlternately(kRuns, [&] {
        if (!document.saveCopyAs(dir / "saved.dtz").fileWritten)
            throw std::runtime_error("the save failed");
    }, zlib.deflate);
    row(name, "save", save, "deflate -9", "<= 1.05");
}

// Peak resident memory of a run of the command-line tool, in MiB; -1 if it
// could not run. The run goes through the small peak-memory helper, so that it
// does not inherit this process's peak.
double peakMemory(const std::vector<std::string>& args)
{
    std::string command = std::string(QUILLMORE_PEAK_MEMORY) + " " + QUILLMORE_CLI;
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    long kib = -1;
    if (!output || std::fscanf(output.get(), "%ld", &kib) != 1)
        return -1;
    return kib / 1024.0;
}

// A zlib stream of `size` zero bytes, made in pieces so the bench never holds them.
std::vector<std::uint8_t> zeroBomb(std::size_t size)
{
    z_stream stream{};
    deflateInit(&stream, 9);
    const std::vector<std::uint8_t> zeros(1024 * 1024, 0);
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[65536];
    for (std::size_t done = 0;;) {
        const std::size_t piece = std::min(zeros.size(), size - done);
        done += piece;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(piece);
        const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return out;
}

void memoryLine(const std::string& what, double peak, const std::string& goal)
{
    std::printf("| %-42s | %8.1f | %-18s |\n", what.c_str(), peak, goal.c_str());
}

// info and save -o of one image, against 3 times the image plus 16 MiB.
void memoryOfImage(const std::vector<std::uint8_t>& image, const char* what, const testsupport::TempDir& dir)
{
    const std::string game = (dir / "memory.dtz").string();
    const auto packed = testsupport::zlibCompress(image);
    testsupport::writeFile(game, packed);
    const double inflated = mib(static_cast<double>(image.size()));
    char goal[64];
    std::snprintf(goal, sizeof goal, "<= %.1f (3x + 16)", 3 * inflated + 16);
    char facts[96];
    std::snprintf(facts, sizeof facts, " (%s, %.1f of %.1f MiB)", what, mib(static_cast<double>(packed.size())), inflated);
    memoryLine("info" + std::string(facts), peakMemory({"info", game}), goal);
    memoryLine("save -o" + std::string(facts), peakMemory({"save", game, "-o", (dir / "out.dtz").string()}), goal);
}

void memoryTable(const testsupport::TempDir& dir)
{
    const dtz::WorkMode mode = dtz::WorkMode::LcsPs2;
    std::printf("\nPeak memory of quillmore-cli (%s images; packed of inflated size):\n\n", workModeName(mode).data());
    std::printf("| %-42s | %8s | %-18s |\n|%s|%s|%s|\n", "command", "peak MiB", "goal", std::string(44, '-').c_str(),
                std::string(10, '-').c_str(), std::string(20, '-').c_str());
    memoryLine("--version", peakMemory({"--version"}), "-");
    memoryOfImage(testsupport::makeFilledImage(mode, kImageSize), "image-like", dir);
    memoryOfImage(testsupport::makeNoiseImage(mode), "noise", dir);
    testsupport::writeFile(dir / "bomb.dtz", zeroBomb(300 * 1024 * 1024));
    memoryLine("info, 300 MiB zlib bomb (refused)", peakMemory({"info", (dir / "bomb.dtz").string()}), "<= 256 + 16");
}

std::string machine()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.starts_with("model name"))
            return line.substr(line.find(':') + 2);
    return "unknown CPU";
}

} // namespace

// With --memory only the memory table is made.
int main(int argc, char** argv)
{
    const bool memoryOnly = argc > 1 && std::string_view(argv[1]) == "--memory";
    testsupport::TempDir dir;
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    std::printf("Quillmore user path, release build, %s, %s, %ld cores; medians of %d alternating pairs\n\n", date,
                machine().c_str(), sysconf(_SC_NPROCESSORS_ONLN), kRuns);
    if (memoryOnly) {
        memoryTable(dir);
        return 0;
    }
    std::printf("| %-7s | %-30s | %9s | %-21s | %6s | %-11s | %-7s |\n", "mode", "step", "ours ms", "reference ms",
                "ratio", "spread", "goal");
    std::printf("|---------|--------------------------------|-----------|-----------------------|--------|-------------|---------|\n");
    for (const dtz::WorkMode mode : dtz::kGameModes) {
        benchMode(mode, testsupport::makeFilledImage(mode, kImageSize), workModeName(mode).data(), dir);
        benchThumbnails(mode);
    }
    benchMode(dtz::WorkMode::LcsPs2, testsupport::makeNoiseImage(dtz::WorkMode::LcsPs2), "noise", dir);
    memoryTable(dir);
    return 0;
}
