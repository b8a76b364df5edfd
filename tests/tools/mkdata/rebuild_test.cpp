/*
 * Runs the mkdata program on a small source tree in a scratch folder and judges it by its exit
 * status, its printed output and the files it leaves. A run that finds everything up to date
 * prints nothing, so the text tells which kinds were rebuilt. The records kept under data/.mkdata
 * are also examined through the library functions, and the last test installs files directly
 * without running the program.
 */
#include <gmock/gmock.h>

#include <map>

#include "tests/support/folders.h"
#include "tests/tools/mkdata/build_errors.h"
#include "tools/mkdata/core/manifest.h"

namespace mkdata {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Builder : public testing::Test {
protected:
    // The scratch folder is a member and so exists before this body runs.
    Builder() {
        fs::create_directory("assets");
        fs::copy(sourceFolder() / "assets/fonts", "assets/fonts");
        writeFileBytes("assets/strings/a.toml", asBytes("1 = 'One'"));
    }

    // What the real program prints.
    static std::string run(const std::string& dataFolder, bool succeeds = true, const std::string& options = "") {
        // Both output streams go to the log, which each run overwrites, so the text returned
        // belongs to this run alone.
        const std::string command =
            concat('\'', (toolFolder() / "mkdata").string(), "' --only strings --only fonts assets ", dataFolder, ' ',
                   options, " >log 2>&1");
        EXPECT_EQ(std::system(command.c_str()) == 0, succeeds);
        return std::string(asText(readFileBytes("log")));
    }

    // Paths are relative to the folder, so two data folders can be compared as maps. The records
    // of the build are included, while empty folders go unnoticed.
    static std::map<fs::path, Bytes> contentsOf(const fs::path& folder) {
        std::map<fs::path, Bytes> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = readFileBytes(entry);
        }
        return files;
    }

    ScratchFolder folder_;
};

TEST_F(Builder, GivesTheSameBytesTwice) {
    run("first");
    run("second");
    // Without this, two runs that made nothing would count as equal.
    EXPECT_TRUE(fs::exists("first/fe/pack/igfonts.big"));
    EXPECT_TRUE(contentsOf("first") == contentsOf("second"));
}

TEST_F(Builder, RebuildsOnlyTheKindThatAChangeTouches) {
    EXPECT_THAT(run("data"), AllOf(HasSubstr("strings:"), HasSubstr("fonts:")));
    // The changes build on each other: a.toml can be deleted only because b.toml was added before
    // it and leaves a source for strings.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"edited source", [] { writeFileBytes("assets/strings/a.toml", asBytes("1 = 'Uno'")); }},
        {"new source", [] { writeFileBytes("assets/strings/b.toml", asBytes("2 = 'Two'")); }},
        {"deleted source", [] { fs::remove("assets/strings/a.toml"); }},
        {"deleted output", [] { fs::remove("data/cmn/fe/kdger.bin"); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // An empty output shows that the previous change has been dealt with, so what is printed
        // next comes from the new change.
        EXPECT_EQ(run("data"), "");
        change();
        EXPECT_THAT(run("data"), AllOf(HasSubstr("strings:"), Not(HasSubstr("fonts:"))));
    }
    // The hash of the building program is part of the check, so the same files count as out of
    // date when the hash is another program's.
    const auto codeOf = [](const char* program) { return hashOfProgram(toolFolder() / "mkdata.d" / program); };
    EXPECT_TRUE(isUpToDate("assets", "data", "strings", codeOf("build_strings")));
    EXPECT_FALSE(isUpToDate("assets", "data", "strings", codeOf("build_fonts")));
}

// The build tool asks mkdata again only when one of these paths has a newer time than the rule, so a path left out
// would leave the data stale.
TEST_F(Builder, NamesEveryPathWhoseChangeCanPutAKindOutOfDate) {
    fs::create_directories("assets/strings/more/deeper");
    // Folders are expected in the result with their subfolders, since a new file changes only the
    // time of its folder. The source gone/away.toml does not exist and is left out, whereas the
    // output cmn/x.bin is listed although it was never written.
    writeFileBytes("data/.mkdata/listed", asBytes("code 1 listed\nsource 5 strings/\nsource 0 gone/away.toml\n"
                                                  "source 7 strings/a.toml\nfile 3 cmn/x.bin\n"));
    EXPECT_THAT(watchedPaths("assets", "data", "listed"),
                testing::ElementsAre("assets", "assets/strings", "assets/strings/a.toml", "assets/strings/more",
                                     "assets/strings/more/deeper", "data/.mkdata/listed", "data/cmn/x.bin"));
    EXPECT_THAT(watchedPaths("assets", "data", "never_built"), testing::IsEmpty());

    run("data", true, "--depfile 'rule with space.d'");
    const std::string rule(asText(readFileBytes("rule with space.d")));
    EXPECT_THAT(rule, AllOf(testing::StartsWith("rule\\ with\\ space.d: \\\n"), HasSubstr(" assets/strings/a.toml "),
                            HasSubstr("/mkdata.d/build_fonts "), HasSubstr(" data/.mkdata/fonts ")));
}

TEST_F(Builder, KeepsFailingAndTouchesNothingWhileASourceIsBad) {
    run("data");
    const auto before = contentsOf("data");
    // The first line is valid and changed, the second is not; nothing of the first may reach the
    // data.
    writeFileBytes("assets/strings/a.toml", asBytes("1 = 'Changed'\n2 = 'Unfinished"));
    EXPECT_THAT(run("data", false), HasSubstr("assets/strings/a.toml:2: error: "));
    // The second run must fail as well, so a failed build may not be recorded as done.
    run("data", false);
    EXPECT_TRUE(contentsOf("data") == before);
}

TEST_F(Builder, LeavesNoFileThatIsNoLongerMadeAndLetsNoKindTakeAnothers) {
    // Each call starts a new build with a single file, so a second call for the same kind no
    // longer makes the first file.
    const auto installFile = [](const char* kind, const char* path) {
        Build build("assets");
        build.output.write(path, {1});
        install(build, "data", kind, 1);
    };
    installFile("kits", "old.fsh");
    installFile("kits", "new.fsh");
    EXPECT_FALSE(fs::exists("data/old.fsh"));
    EXPECT_THAT(buildErrorOf([&] { installFile("flags", "new.fsh"); }), HasSubstr("both flags and kits"));
    installFile("flags", "flags.fsh");
    // Keeps only the kinds in the list, so the file of kits goes and that of flags stays.
    uninstallOthers("data", {"flags"});
    EXPECT_FALSE(fs::exists("data/new.fsh"));
    EXPECT_TRUE(fs::exists("data/flags.fsh"));
}

}  // namespace
}  // namespace mkdata
