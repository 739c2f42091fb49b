// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include "dtz/work_mode.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using quill::testsupport::runCli;

namespace {

// Marks every text of the tool's translation context, as a translation would change it.
class MarkingTranslator : public QTranslator {
public:
    // Runs the whole command-line tool through runCli and checks its general help, each command's
    // help, the version line and usage errors. Help gives status 0, a command that fails gives 1
    // and wrong usage gives 2. MarkingTranslator prefixes @@ to every text of the cli translation
    // context and returns nothing for other contexts, so a marked text in the output shows it went
    // through translation. It loads no file and reports itself non-empty regardless.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Qt treats an empty result as no translation, so texts of other contexts keep their
        // source wording.
        return std::string_view(context) == "cli" ? QStringLiteral("@@") + QString::fromUtf8(sourceText) : QString();
    }
};

// All eleven commands; both help tests check each one.
const char* const kCommands[] = {"info",   "save",   "table", "apply", "fields",
                                 "textures", "export", "import", "palette", "diff", "patch"};

} // namespace

TEST(Cli, HelpListsEveryCommandWithAnExample)
{
    const auto run = runCli({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* command : kCommands) {
        // Two spaces before the name and one after match it as a listed entry, not as part of
        // another word.
        EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        EXPECT_NE(run.out.find(std::string("Example: quillmore-cli ") + command), std::string::npos) << command;
    }
    // The same text whichever way it is asked for, also before a command's name.
    for (const auto& args : {std::vector<std::string>{"-h"}, {"help"}, {"help", "info"}, {"--help", "info"}}) {
        const auto same = runCli(args);
        EXPECT_EQ(same.status, 0) << args.front();
        EXPECT_EQ(same.out, run.out) << args.front();
        EXPECT_TRUE(same.err.empty());
    }
    // With no arguments the general help goes to standard error, with status 2.
    const auto none = runCli({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, run.out);
}

TEST(Cli, EachCommandHasItsOwnHelpWithAnExample)
{
    for (const char* command : kCommands) {
        const auto run = runCli({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        // rfind at position 0 tests that the output begins with the usage line.
        EXPECT_EQ(run.out.rfind(std::string("Usage: quillmore-cli ") + command + " ", 0), 0u) << run.out;
        EXPECT_NE(run.out.find(std::string("\n      Example: quillmore-cli ") + command + " "), std::string::npos)
            << run.out;
        EXPECT_TRUE(run.err.empty());
    }
}

TEST(Cli, VersionAndWrongUsage)
{
    EXPECT_EQ(runCli({"--version"}).out, "quillmore-cli " QUILLMORE_TEST_VERSION "\n");
    // --version is answered even when a command follows it.
    EXPECT_EQ(runCli({"--version", "info"}).out, "quillmore-cli " QUILLMORE_TEST_VERSION "\n");
    const struct {
        std::initializer_list<std::string> args;
        const char* text;
    } cases[] = {
        {{}, "Usage"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"frobnicate", "info", "a.dtz"}, "unknown command 'frobnicate'"},
        {{"--frob"}, "unknown command '--frob'"},
        {{"info", "a.dtz", "--version"}, "unknown option --version"},
        {{"info", "a.dtz", "-h"}, "unknown option -h"},
        {{"info"}, "missing argument"},
        {{"info", "a.dtz", "b.dtz"}, "unexpected argument"},
        {{"info", "a.dtz", "--yaml"}, "unknown option --yaml"},
        {{"save", "a.dtz", "-o"}, "option -o needs a value"},
        {{"import", "a.dtz", "--dict", "hud", "--index", "0", "a.gif"}, "must end in .tm2, .png or .bmp"},
        {{"import", "a.dtz", "--all"}, "option --all needs a value"},
        {{"export", "a.dtz", "--dict", "hud", "--all", "out", "--format", "gif"}, "unknown format 'gif'"},
        {{"diff", "a.dtz"}, "missing argument"},
        {{"patch", "a.dtz", "p.json", "--forced"}, "unknown option --forced"},
    };
    // Every wrong usage gives status 2, names the problem on standard error and prints nothing to
    // standard output.
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(Cli, AUsageErrorShowsTheCommandsUsage)
{
    const auto run = runCli({"info", "a.dtz", "--yaml"});
    EXPECT_EQ(run.status, 2);
    // The exact form is the tool and command name, then the message, then the command's usage
    // line.
    EXPECT_EQ(run.err, "quillmore-cli info: unknown option --yaml\nUsage: quillmore-cli info GAME.DTZ [--json]\n");
}

TEST(Cli, ArgumentsNamedLikeCommandsOrOptionsAreTheCommandsOwn)
{
    // No such file: the command runs and says so (status 1), no usage error.
    const struct {
        std::initializer_list<std::string> args;
        const char* missing;
    } cases[] = {
        {{"diff", "info", "help"}, "Cannot open info:"},
        {{"info", "--", "--help"}, "Cannot open --help:"},
    };
    // A missing file is a command failure: status 1, with an error that starts by naming the file
    // it could not open.
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.rfind(c.missing, 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// A translator installed as the program starts reaches the help and the
// messages, which are made after that, and never the data output.
TEST(Cli, HelpAndMessagesAreTranslatedAndDataIsNot)
{
    int argc = 1;
    char name[] = "cli_tests";
    // argc and argv are declared before the application, so they outlive it.
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const quill::testsupport::TempDir dir;
    quill::testsupport::writeFile(dir / "game.dtz", quill::testsupport::makeGameDtz(quill::dtz::WorkMode::LcsPsp));
    const std::string game = (dir / "game.dtz").string();
    // The table output without a translator, compared at the end with the output printed under
    // one.
    const auto plainTable = runCli({"table", game, "weapons"});
    ASSERT_EQ(plainTable.status, 0) << plainTable.err;

    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    const struct {
        std::initializer_list<std::string> args;
        const char* marked;
    } cases[] = {
        {{"--help"}, "@@Prints the KIND grid"},
        {{"--help"}, "@@Example: quillmore-cli info"},
        {{"info", "--help"}, "@@Usage: quillmore-cli info"},
        {{"info", "a.dtz", "--yaml"}, "@@unknown option --yaml"},
        {{"table", game, "frob"}, "@@unknown table 'frob'"},
        {{"fields", game, "weapons", "--row", "999"}, "@@There is no row 999 in the weapons table"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        // Help goes to standard output and errors to standard error, so the mark is searched for
        // in both together.
        EXPECT_NE((run.out + run.err).find(c.marked), std::string::npos) << run.out << run.err;
    }
    const auto translatedTable = runCli({"table", game, "weapons"});
    QCoreApplication::removeTranslator(&marking);
    // The table printed under the translator must equal the plain one, since data output is never
    // translated.
    EXPECT_EQ(translatedTable.out, plainTable.out);
}
