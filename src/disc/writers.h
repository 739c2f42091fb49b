// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways a write reaches an image, behind writeFile (disc_write.h).
#pragma once

#include "disc/disc_error.h"
#include "disc/disc_image.h"
#include "disc/image_edit.h"
#include "disc/write_options.h"

namespace quill::disc {

struct KeptOriginal {
    std::filesystem::path path;
    bool side = false; // a side copy, removed once the write is done
    bool backupWritten = false;
};

// Keeps the file's original content: in the backup when none is there yet.
// With `needCopy`, there must be a copy to put back from: the backup when it
// holds these very bytes, else a side copy beside the image.
KeptOriginal keepOriginal(const std::filesystem::path& image, std::span<const std::uint8_t> original,
                          const std::optional<std::filesystem::path>& backup, bool needCopy);

void reportStep(const WriteOptions& options, WriteStep step);

// A failure before the image changed, with the image named as left alone.
text::UserText nothingWrittenText(const DiscError& error, const std::string& imageName);

// In place, under a journal.
void writePlainImage(DiscImage& image, const DiscFile& file, const ImageEdit& edit, const WriteOptions& options,
                     WriteResult& result);
// A new container beside the old one, renamed over it.
void rewriteCompressedImage(DiscImage& image, const DiscFile& file, const ImageEdit& edit, const WriteOptions& options,
                            WriteResult& result);

} // namespace quill::disc
