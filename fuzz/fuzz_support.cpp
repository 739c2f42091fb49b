// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include "dtz/byte_stream.h"
#include "dtz/compression.h"
#include "dtz/endian.h"
#include "dtz/work_mode.h"
#include "support/synth.h"
#include "tables/table_layout.h"
#include "tables/layouts.h"
#include "textures/dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>
#include <zlib.h>

namespace quill::fuzz {

std::uint8_t Input::byte()
{
    // Past the end it returns 0 without moving, so a short input reads as if it were padded with
    // zeros.
    return at_ < bytes_.size() ? bytes_[at_++] : 0;
}

std::uint16_t Input::word()
{
    // The low byte is read in its own statement, because in one expression the order of the two
    // byte() calls would be unspecified. Bytes 34 12 give 0x1234; with one byte left, the high
    // byte is 0.
    const std::uint8_t low = byte();
    return static_cast<std::uint16_t>(low | (byte() << 8));
}

std::span<const std::uint8_t> Input::take(std::size_t count)
{
    // The count is clamped to what remains: with 10 bytes and the position at 8, take(5) returns 2
    // bytes and leaves the input at its end.
    const std::size_t start = std::min(at_, bytes_.size());
    const std::size_t n = std::min(count, bytes_.size() - start);
    at_ = start + n;
    return bytes_.subspan(start, n);
}

std::string_view Input::restText()
{
    const auto bytes = rest();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

dtz::WorkMode modeOf(std::uint8_t selector)
{
    // The selector is taken modulo the mode count, so every byte names a mode.
    return dtz::kGameModes[selector % std::size(dtz::kGameModes)];
}

namespace {

// The scratch files go when the fuzzer ends, so that runs do not fill the memory-backed folder.
std::vector<std::filesystem::path>& scratchFiles()
{
    static std::vector<std::filesystem::path> files;
    // The handler is registered once, on the first call, after `files` is constructed, so it runs
    // before the vector is destroyed. The error_code form keeps a missing file from throwing.
    static const int registered = std::atexit([] {
        std::error_code ignored;
        for (const auto& file : scratchFiles())
            std::filesystem::remove(file, ignored);
    });
    (void)registered;
    return files;
}

} // namespace

std::filesystem::path scratchFile(std::string_view name)
{
    const std::filesystem::path shm = "/dev/shm";
    // /dev/shm is used where it exists, otherwise the temporary folder, and the process id keeps
    // parallel fuzzer processes apart. The file is only named here and recorded for removal.
    const auto folder = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    auto path = folder / ("quillmore-fuzz-" + std::to_string(getpid()) + "-" + std::string(name));
    scratchFiles().push_back(path);
    return path;
}

void writeScratch(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<std::uint8_t>& baseImage(dtz::WorkMode mode)
{
    static std::map<dtz::WorkMode, std::vector<std::uint8_t>> images;
    // One image is built per mode, on first use. std::map nodes do not move, so the returned
    // reference stays valid.
    auto& image = images[mode];
    if (image.empty())
        image = testsupport::makeImage(mode);
    return image;
}

document::Document& openedGame(dtz::WorkMode mode)
{
    // One document is opened per mode and kept for the whole run, so a caller that changes it
    // changes it for every later call.
    static std::map<dtz::WorkMode, std::unique_ptr<document::Document>> documents;
    auto& document = documents[mode];
    if (!document) {
        const auto path = scratchFile("base.dtz");
        writeScratch(path, testsupport::makeGameDtz(mode));
        document = std::make_unique<document::Document>();
        document->open(path);
        // The scratch copy of the synthesised game.dtz is deleted as soon as open returns.
        std::filesystem::remove(path);
    }
    return *document;
}

namespace {

using textures::Dictionary;

std::uint64_t placeOffset(dtz::WorkMode mode, std::uint8_t place)
{
    // Places 0 to 4 and 7 to 10 give fixed offsets: three dictionary starts, two position words,
    // and the first piece of table kinds 0 to 3 (place 9 is kind 2). apply handles 5, 6, 12 and 13
    // itself, and every other place starts at 0.
    switch (place) {
    case 0: return textures::dictionaryStart(mode, Dictionary::Hud);
    case 1: return textures::dictionaryStart(mode, Dictionary::Generic);
    case 2: return textures::dictionaryStart(mode, Dictionary::Particle);
    case 3: return textures::positionWordPlace(mode, Dictionary::Fonts);
    case 4: return textures::positionWordPlace(mode, Dictionary::Menu);
    case 7: case 8: case 9: case 10: {
        const auto kind = static_cast<tables::TableKind>(place - 7);
        return tables::tableLayout(kind, tables::gameOf(mode)).pieces(mode).front().offset;
    }
    default: return 0; // 11: the image from its start, offsets counted in 128-byte steps
    }
}

// The inflated content of a packed dictionary, changed by `bytes` at `offset`
// and deflated again, cut to its room.
std::vector<std::uint8_t> patchedPackedDictionary(std::span<const std::uint8_t> image, dtz::PackedPlace place,
                                                  std::uint16_t offset, std::span<const std::uint8_t> bytes)
{
    dtz::ByteStream whole(std::vector<std::uint8_t>(image.begin() + place.offset,
                                                    image.begin() + place.offset + place.maxPackedSize));
    dtz::ByteStream inflated;
    dtz::inflateStream(whole, inflated);
    dtz::ByteStream content(inflated.release());
    content.seek(offset);
    content.write(bytes);
    // Packed quickly and small: what the inflater meets is a zlib stream all the same.
    const auto raw = content.bytes();
    z_stream zstream{};
    // The stream uses level 1, the zlib wrapper (window bits 15) and memory level 1.
    deflateInit2(&zstream, 1, Z_DEFLATED, 15, 1, Z_DEFAULT_STRATEGY);
    // deflateBound is the worst case, so one Z_FINISH call takes all the input.
    std::vector<std::uint8_t> stream(deflateBound(&zstream, static_cast<uLong>(raw.size())));
    zstream.next_in = const_cast<Bytef*>(raw.data());
    zstream.avail_in = static_cast<uInt>(raw.size());
    zstream.next_out = stream.data();
    zstream.avail_out = static_cast<uInt>(stream.size());
    deflate(&zstream, Z_FINISH);
    // The stream is cut to the room so the write never spills past it; a longer stream is left
    // incomplete.
    stream.resize(std::min<std::size_t>(zstream.total_out, place.maxPackedSize));
    deflateEnd(&zstream);
    return stream;
}

} // namespace

void ImagePatches::write(std::span<std::uint8_t> image, std::uint64_t at, std::span<const std::uint8_t> bytes)
{
    // The test avoids adding at and size, which could overflow. A patch that does not fit is
    // dropped whole, not clipped.
    if (at > image.size() || bytes.size() > image.size() - at)
        return;
    const auto target = image.subspan(static_cast<std::size_t>(at), bytes.size());
    // The bytes underneath are saved before they are overwritten, so undo can put them back.
    covered_.emplace_back(at, std::vector<std::uint8_t>(target.begin(), target.end()));
    std::copy(bytes.begin(), bytes.end(), target.begin());
}

void ImagePatches::apply(std::span<std::uint8_t> image, dtz::WorkMode mode, Input& input)
{
    // Each record is a place byte modulo kPlaceCount, an offset word, a length byte, and up to
    // that many bytes.
    while (!input.empty()) {
        const std::uint8_t place = input.byte() % kPlaceCount;
        const std::uint16_t offset = input.word();
        const auto bytes = input.take(input.byte());
        if (place == 5 || place == 6 || place == 12 || place == 13) {
            const Dictionary dictionary = place == 5 || place == 12 ? Dictionary::Fonts : Dictionary::Menu;
            const dtz::PackedPlace packed = dtz::packedPlace(mode, textures::packedDictionary(dictionary));
            // Places 12 and 13 write raw bytes into the packed room at the offset modulo its size.
            // Places 5 and 6 change the inflated content and pack it again; bytes of the room past
            // the new stream stay as they were.
            if (place >= 12) {
                write(image, packed.offset + offset % packed.maxPackedSize, bytes);
                continue;
            }
            try {
                write(image, packed.offset, patchedPackedDictionary(image, packed, offset, bytes));
            } catch (const dtz::CompressionError&) {
                // An earlier patch of this input damaged the stream: nothing to change inside it.
            }
            continue;
        }
        // Place 11 counts the offset in 128-byte steps: offset 3 writes at byte 384.
        write(image, placeOffset(mode, place) + (place == 11 ? std::uint64_t{offset} * 128 : offset), bytes);
    }
}

// If patch A at 10 saves the original bytes and patch B at 10 saves A's bytes, putting back B and
// then A leaves the original.
void ImagePatches::undo(std::span<std::uint8_t> image)
{
    // Latest first, so that overlapping patches give back the oldest bytes.
    for (auto patch = covered_.rbegin(); patch != covered_.rend(); ++patch)
        std::copy(patch->second.begin(), patch->second.end(), image.begin() + static_cast<std::ptrdiff_t>(patch->first));
    // The list is cleared, so touches sees only the patches of the next input.
    covered_.clear();
}

bool ImagePatches::touches(std::uint64_t begin, std::uint64_t end) const
{
    // The overlap test is half-open: a 4-byte patch at 100 covers 100 to 103, so touches(103, 110)
    // holds and touches(104, 110) does not.
    return std::ranges::any_of(covered_, [&](const auto& patch) {
        return patch.first < end && begin < patch.first + patch.second.size();
    });
}

SplicedGame& splicedGame(dtz::WorkMode mode)
{
    static std::map<dtz::WorkMode, std::unique_ptr<SplicedGame>> games;
    auto& game = games[mode];
    if (!game) {
        game = std::make_unique<SplicedGame>();
        dtz::ByteStream image(testsupport::makeImage(mode));
        // Zero runs are cleared before `pristine` is copied, so fuzz_open's periodic check
        // compares against the cleared image.
        dtz::clearZeroRuns(image, mode);
        game->pristine = image.vector();
        game->image = std::move(image);
    }
    return *game;
}

} // namespace quill::fuzz
