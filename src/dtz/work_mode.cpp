// SPDX-License-Identifier: GPL-3.0-or-later
#include "dtz/work_mode.h"

#include "dtz/endian.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace quill::dtz {
namespace {

// facts() indexes kModes by the enum's numeric value, so the rows must stay in the order of the
// enumerators.
struct ModeFacts {
    WorkMode mode;
    std::string_view text;
    std::uint32_t identifyingValue;
};

// workModeName cuts each text after ": ", and workModeFromText matches the whole text. Because of
// that, "Work Mode: none" maps back to WorkMode::None.
constexpr std::array<ModeFacts, 5> kModes{{
    {WorkMode::None, "Work Mode: none", 0},
    {WorkMode::LcsPsp, "Work Mode: LCS PSP", 0x00515FBC},
    {WorkMode::LcsPs2, "Work Mode: LCS PS2", 0x00523514},
    {WorkMode::VcsPsp, "Work Mode: VCS PSP", 0x0056B1DC},
    {WorkMode::VcsPs2, "Work Mode: VCS PS2", 0x005A69B0},
}};

const ModeFacts& facts(WorkMode mode)
{
    return kModes[static_cast<std::size_t>(mode)];
}

// Every zero run is this long except the last VCS PS2 run, which is 0x100 bytes.
constexpr std::uint32_t kRun = 64;

// These runs are not sorted. clearZeroRuns zeroes them in the order they are listed.
constexpr std::array<ByteRun, 8> kLcsPspRuns{{
    {0x3AB370, kRun}, {0x3AAB30, kRun}, {0x3AA2F0, kRun}, {0x3A9AB0, kRun},
    {0x3A71B0, kRun}, {0x394E30, kRun}, {0x3945F0, kRun}, {0x393DB0, kRun},
}};
constexpr std::array<ByteRun, 8> kLcsPs2Runs{{
    {0x34850, kRun}, {0x34010, kRun}, {0x337D0, kRun}, {0x32F90, kRun},
    {0x2FB50, kRun}, {0x1BB90, kRun}, {0x1B950, kRun}, {0x1B110, kRun},
}};
constexpr std::array<ByteRun, 7> kVcsPspRuns{{
    {0x41D100, kRun}, {0x41C8C0, kRun}, {0x40EC40, kRun}, {0x410290, kRun},
    {0x3F92F0, kRun}, {0x3FD0D0, kRun}, {0x3F82D0, kRun},
}};
constexpr std::array<ByteRun, 7> kVcsPs2Runs{{
    {0x94320, kRun}, {0x9D3C0, kRun}, {0x8D0C0, kRun}, {0x8A1E0, kRun},
    {0x77D40, kRun}, {0x77280, kRun}, {0x77F10, 0x100},
}};

struct PackedFacts {
    PackedPlace fonts;
    PackedPlace menu;
};

// Each place is an offset and the most bytes the packed dictionary may occupy there. dtzPlacesEnd
// adds the two to find where the place ends.
PackedFacts packedFacts(WorkMode mode)
{
    switch (mode) {
    case WorkMode::LcsPsp: return {{0x4E2B1C, 14357}, {0x4DA830, 33514}};
    case WorkMode::LcsPs2: return {{0x4EF4D8, 17293}, {0x4E4A30, 43687}};
    case WorkMode::VcsPsp: return {{0x530AFC, 38284}, {0x51D95C, 78238}};
    case WorkMode::VcsPs2: return {{0x57BE4C, 21731}, {0x581330, 68197}};
    case WorkMode::None: break;
    }
    throw std::invalid_argument("no packed dictionaries without a work mode");
}

} // namespace

std::string_view workModeText(WorkMode mode)
{
    return facts(mode).text;
}

text::UserText workModeCaption(WorkMode mode)
{
    if (mode == WorkMode::None)
        return USER_TEXT("dtz", "Work Mode: none");
    return text::UserText(USER_TEXT("dtz", "Work Mode: %1"), workModeName(mode));
}

std::string_view workModeName(WorkMode mode)
{
    std::string_view text = workModeText(mode);
    // Every text in the table contains ": ". "Work Mode: VCS PS2" becomes "VCS PS2".
    text.remove_prefix(text.find(": ") + 2);
    return text;
}

std::optional<WorkMode> workModeFromText(std::string_view text)
{
    for (const auto& f : kModes)
        if (f.text == text)
            return f.mode;
    return std::nullopt;
}

std::uint32_t identifyingValue(WorkMode mode)
{
    return facts(mode).identifyingValue;
}

WorkMode recogniseWorkMode(std::span<const std::uint8_t> image)
{
    // The value is the little-endian word at bytes 12 to 15. An image shorter than 16 bytes, or
    // one whose word matches no game mode, gives None.
    constexpr std::size_t kOffset = 12;
    if (image.size() < kOffset + 4)
        return WorkMode::None;
    const std::uint32_t value = readU32(image, kOffset);
    for (WorkMode mode : kGameModes)
        if (identifyingValue(mode) == value)
            return mode;
    return WorkMode::None;
}

std::span<const ByteRun> zeroRuns(WorkMode mode)
{
    switch (mode) {
    case WorkMode::LcsPsp: return kLcsPspRuns;
    case WorkMode::LcsPs2: return kLcsPs2Runs;
    case WorkMode::VcsPsp: return kVcsPspRuns;
    case WorkMode::VcsPs2: return kVcsPs2Runs;
    case WorkMode::None: break;
    }
    return {};
}

void clearZeroRuns(ByteStream& image, WorkMode mode)
{
    auto bytes = image.bytes();
    for (const ByteRun& run : zeroRuns(mode)) {
        // The sum is taken in 64 bits so that offset plus length cannot wrap. Runs before the one
        // that throws have already been zeroed.
        if (std::uint64_t{run.offset} + run.length > bytes.size())
            throw std::out_of_range("image too short for its zero runs");
        std::fill_n(bytes.begin() + run.offset, run.length, std::uint8_t{0});
    }
}

PackedPlace packedPlace(WorkMode mode, PackedDictionary dictionary)
{
    const PackedFacts f = packedFacts(mode);
    return dictionary == PackedDictionary::Fonts ? f.fonts : f.menu;
}

std::uint64_t dtzPlacesEnd(WorkMode mode)
{
    if (mode == WorkMode::None)
        return 0;
    // The end starts at 16 so that it covers the identifying word. For LCS PSP, the largest end is
    // fonts: 0x4E2B1C + 14357 = 0x4E6331, which is past every zero run and past menu's end at
    // 0x4E2B1A.
    std::uint64_t end = 16;
    for (const ByteRun& run : zeroRuns(mode))
        end = std::max<std::uint64_t>(end, std::uint64_t{run.offset} + run.length);
    for (PackedDictionary d : {PackedDictionary::Fonts, PackedDictionary::Menu}) {
        const PackedPlace place = packedPlace(mode, d);
        end = std::max<std::uint64_t>(end, std::uint64_t{place.offset} + place.maxPackedSize);
    }
    return end;
}

} // namespace quill::dtz
