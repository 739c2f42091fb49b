// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/byte_stream.h"
#include "text/user_text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quill::dtz {

// The four builds of the games, plus "none" when no image is open.
enum class WorkMode { None, LcsPsp, LcsPs2, VcsPsp, VcsPs2 };

// The English status-bar text of a work mode, as patch files hold it; every
// comparison in the program behaves as a comparison of these texts.
std::string_view workModeText(WorkMode mode);
// The same for the user: the status bar's caption, whose English is workModeText.
text::UserText workModeCaption(WorkMode mode);
// The game and platform alone, as in "LCS PS2"; "none" for None.
std::string_view workModeName(WorkMode mode);
std::optional<WorkMode> workModeFromText(std::string_view text);

constexpr bool isLcs(WorkMode mode) { return mode == WorkMode::LcsPsp || mode == WorkMode::LcsPs2; }
constexpr bool isVcs(WorkMode mode) { return mode == WorkMode::VcsPsp || mode == WorkMode::VcsPs2; }
constexpr bool isPs2(WorkMode mode) { return mode == WorkMode::LcsPs2 || mode == WorkMode::VcsPs2; }
constexpr bool isPsp(WorkMode mode) { return mode == WorkMode::LcsPsp || mode == WorkMode::VcsPsp; }

// The four recognised modes, in the order their identifying values are tried.
inline constexpr WorkMode kGameModes[] = {WorkMode::LcsPsp, WorkMode::LcsPs2, WorkMode::VcsPsp, WorkMode::VcsPs2};

// The value at image offset 12 that identifies a mode (0 for None).
std::uint32_t identifyingValue(WorkMode mode);

// Reads the identifying value at offset 12; None when it is unknown or the image
// is shorter than 16 bytes.
WorkMode recogniseWorkMode(std::span<const std::uint8_t> image);

struct ByteRun {
    std::uint32_t offset;
    std::uint32_t length;
};

// Byte runs the editor zeroes in every image it loads or saves, in writing order.
std::span<const ByteRun> zeroRuns(WorkMode mode);

// Zeroes the runs of `mode`; nothing for None. The image must be long enough
// (see requiredImageSize); it is never enlarged.
void clearZeroRuns(ByteStream& image, WorkMode mode);

enum class PackedDictionary { Fonts, Menu };

// Where a packed texture dictionary lies in the image and how many bytes are reserved for it.
struct PackedPlace {
    std::uint32_t offset;
    std::uint32_t maxPackedSize;
};
PackedPlace packedPlace(WorkMode mode, PackedDictionary dictionary);

// The smallest image that holds every fixed place of this layer (zero runs and
// the reserved room of both packed dictionaries) for `mode`.
std::uint64_t dtzPlacesEnd(WorkMode mode);

} // namespace quill::dtz
