// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/write_plan.h"

#include "disc/disc_error.h"
#include "disc/names.h"

#include <algorithm>

namespace quill::disc {
namespace {

// An ISO 9660 record's size is a u32; a UDF allocation descriptor keeps 30 bits of length.
constexpr std::uint64_t kLargestIsoFile = 0xFFFFFFFFu;
// Rounded down to whole sectors so the limit is a length made only of full sectors. Were
// kSectorSize 2048, 1,073,741,823 would become 1,073,739,776.
constexpr std::uint64_t kLargestUdfExtent = 0x3FFFFFFFu / kSectorSize * kSectorSize;

// The checks run in order and the first failure throws DiscError. The size limit is tested only
// after the layout checks pass.
void requireRewritable(const DiscFile& file, std::uint64_t newSize)
{
    if (file.embedded)
        throw DiscError(
            text::UserText(USER_TEXT("disc", "%1 is kept inside its UDF entry, which this program cannot rewrite."), file.path));
    if (file.size == 0 || file.extents.empty())
        throw DiscError(
            text::UserText(USER_TEXT("disc", "%1 is empty on the disc, so it has no place to be rewritten in."), file.path));
    if (file.extents.size() > 1)
        throw DiscError(text::UserText(
            USER_TEXT("disc", "%1 lies in several pieces on the disc, which this program cannot rewrite."), file.path));
    if (file.attributeSectors > 0)
        throw DiscError(text::UserText(
            USER_TEXT("disc", "%1 has an extended attribute record, which this program cannot rewrite."), file.path));
    // A file with any UDF entry must also fit one UDF allocation descriptor, which is the smaller
    // limit.
    const std::uint64_t largest = file.udfEntries.empty() ? kLargestIsoFile : kLargestUdfExtent;
    if (newSize > largest)
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 bytes are more than one file on this disc can hold (%2)."),
                                       groupedNumber(newSize), groupedNumber(largest)));
}

// Rounds up, so 2,049 bytes need 2 sectors and 0 bytes need 0.
std::uint64_t sectorsFor(std::uint64_t bytes)
{
    return (bytes + kSectorSize - 1) / kSectorSize;
}

} // namespace

WritePlan planWrite(DiscImage& image, const DiscFile& file, std::uint64_t newSize, Placement placement)
{
    requireRewritable(file, newSize);
    const DiscTree& tree = image.tree();
    // Sectors shared with a directory or another file would be written, and
    // after a move cleared, under it.
    if (tree.space.shared({file.firstSector(), file.sectors()}))
        throw DiscError(text::UserText(USER_TEXT("disc", "%1 shares its sectors with another file or a directory, which "
                                                         "this program cannot rewrite."),
                                       file.path));
    WritePlan plan;
    plan.newSize = newSize;
    // `available` is set before any return, so a DoesNotFit plan still tells doesNotFitText how
    // much room there was.
    plan.available = file.size + image.roomAfter(file);
    plan.firstSector = file.firstSector();
    plan.imageSectors = sectorsFor(imageBytes(image));
    // Fitting in place keeps the default InPlace, the file's own first sector and the current
    // image length.
    if (newSize <= plan.available)
        return plan;
    if (placement == Placement::InPlaceOnly) {
        plan.fit = Fit::DoesNotFit;
        return plan;
    }
    plan.fit = Fit::MovedToEnd;
    // The moved data starts past both the image's current end and the ISO volume's recorded size.
    // For example, an image of 1,000 sectors with a volume of 1,200 places it at sector 1,200.
    plan.firstSector = std::max(plan.imageSectors, tree.iso ? tree.iso->volumeSectors : 0);
    // A UDF volume keeps an anchor at its last sector.
    plan.imageSectors = plan.firstSector + sectorsFor(newSize) + (tree.udf ? 1 : 0);
    // Were kSectorSize 2048, a first sector of 1,200 and 5,000 bytes on a UDF image would give
    // 1,200 + 3 + 1 = 1,204 sectors.
    return plan;
}

text::UserText roomOnDiscText(std::uint64_t bytes, std::string_view fileName)
{
    return text::UserText(USER_TEXT("disc", "Room on disc: %1 bytes free after %2"), groupedNumber(bytes), fileName);
}

text::UserText doesNotFitText(const DiscFile& file, const WritePlan& plan)
{
    // Reads `newSize` and `available` from the plan, so it is meant for a plan that planWrite
    // returned as DoesNotFit.
    return text::UserText(
        USER_TEXT("disc", "%1 needs %2 bytes, but only %3 fit where it lies on the disc; nothing was written."), file.path,
        groupedNumber(plan.newSize), groupedNumber(plan.available));
}

} // namespace quill::disc
