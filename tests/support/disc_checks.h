// SPDX-License-Identifier: GPL-3.0-or-later
// What the disc tests share: a game disc built in a folder of its own, and
// the checks that every independent reader sees the files a write should leave.
#pragma once

#include "disc/disc_image.h"
#include "disc/disc_write.h"
#include "support/disc_fixtures.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace quill::disctest {

namespace fs = std::filesystem;
using testsupport::DiscFiles;
using testsupport::DiscForm;

inline const char* formName(DiscForm form)
{
    return form == DiscForm::Ps2 ? "PS2 (ISO 9660 and UDF)" : "PSP (ISO 9660)";
}

// A disc image in a folder of its own, with the files it was built from.
struct GameDisc {
    testsupport::TempDir dir;
    fs::path iso = dir / "game.iso";
    DiscForm form;
    DiscFiles files;

    GameDisc(DiscForm discForm, std::size_t gameBytes, std::uint64_t gapSectors = 0) : form(discForm)
    {
        build(testsupport::gameDisc(discForm, testsupport::randomBytes(gameBytes, 7), gapSectors));
    }
    explicit GameDisc(const testsupport::DiscContents& contents) : form(contents.form) { build(contents); }

    const std::vector<std::uint8_t>& game() const { return files.at("DATA/GAME.DTZ"); }

private:
    void build(const testsupport::DiscContents& contents)
    {
        testsupport::buildDiscImage(contents, iso);
        for (const auto& entry : contents.files)
            if (std::ranges::find(contents.gaps, entry.path) == contents.gaps.end())
                files[entry.path] = entry.bytes;
    }
};

// The one file called `name`; a test fails when there is not exactly one.
inline disc::DiscFile onlyFile(const disc::DiscImage& image, const std::string& name = "GAME.DTZ")
{
    const auto found = image.findFiles(name);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " files called " << name;
        return {};
    }
    return found.front();
}

// Every reader that knows the image's trees sees exactly `expected`: 7z and
// libcdio through ISO 9660, isoinfo, and on the PS2 form 7z and libudf through UDF.
inline void expectReadersSee(const fs::path& iso, DiscForm form, const DiscFiles& expected)
{
    const auto compare = [&](const char* reader, const DiscFiles& seen) {
        SCOPED_TRACE(reader);
        EXPECT_EQ(seen.size(), expected.size());
        for (const auto& [path, bytes] : expected) {
            const auto found = seen.find(path);
            if (found == seen.end()) {
                ADD_FAILURE() << path << " is missing";
                continue;
            }
            EXPECT_EQ(found->second.size(), bytes.size()) << path;
            EXPECT_TRUE(found->second == bytes) << path << " holds other bytes";
        }
    };
    compare("7z (ISO 9660)", testsupport::readWith7z(iso, "iso"));
    compare("isoinfo", testsupport::readWithIsoinfo(iso));
    compare("libiso9660", testsupport::readWithLibiso9660(iso));
    if (form == DiscForm::Ps2) {
        compare("7z (UDF)", testsupport::readWith7z(iso, "udf"));
        compare("libudf", testsupport::readWithLibudf(iso));
    }
}

// Root may write anywhere: a test of a refusal runs as an ordinary user.
inline void becomeOrdinaryUser()
{
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        _exit(3);
}

// Runs `work` in a child process, which first runs `prepare`, and returns the
// text of the exception it ended with, or "" when it ended without one.
inline std::string failureInChild(const std::function<void()>& prepare, const std::function<void()>& work)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        prepare();
        std::string message;
        try {
            work();
        } catch (const std::exception& error) {
            message = error.what();
        }
        [[maybe_unused]] const auto written = write(ends[1], message.data(), message.size());
        _exit(0);
    }
    close(ends[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return message;
}

// Writes in a child process that dies on the spot once `step` is on disk:
// no destructor runs and nothing is cleaned up, as when the program is killed.
// Returns whether the child got that far.
inline bool writeKilledAfter(const fs::path& iso, std::span<const std::uint8_t> content, disc::Placement placement,
                             disc::WriteStep step, const std::optional<fs::path>& backup)
{
    const pid_t child = fork();
    if (child == 0) {
        try {
            disc::DiscImage image(iso);
            const auto dieAfterStep = [&](disc::WriteStep done) {
                if (done == step)
                    _exit(0);
            };
            disc::writeFile(image, onlyFile(image), content, placement, {.backup = backup, .afterStep = dieAfterStep});
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace quill::disctest
