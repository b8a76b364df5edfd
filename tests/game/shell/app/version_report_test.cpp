// The version report that the option "MVER" asks for, and how a version is read from a module's tag: the expected texts
// are written out by hand from the tags of the modules and data sets.
#include "game/shell/app/version_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"

namespace {

TEST(VersionTag, ReadsTheNumbersAfterTheLastV) {
    constexpr struct {
        const char* name;
        const char* tag;
        int major, minor, build;
        char suffix;
    } kCases[] = {
        {"a module tag padded with blanks", "$VANTVER$AUDIOV8-0-11        ", 8, 0, 11, ' '},
        {"a data set of this edition", "$VANTVER$BEARTVdemo ", 0, 0, 0, 'd'},
        {"the front end's tag, whose word holds a V too", "$VANTFEVER$VERSIONV7-2-33      ", 7, 2, 33, ' '},
        {"the AI's tag with a dash in its word", "$VANTVER$AI-verV21-8-3      ", 21, 8, 3, ' '},
        {"a tag that ends at the numbers gives a blank", "$VANTVER$KDDBV12-9-8", 12, 9, 8, ' '},
        {"the letter after the numbers", "xV1-2-3b", 1, 2, 3, 'b'},
        {"repeated dashes are skipped", "xV1--2---3", 1, 2, 3, ' '},
        {"missing numbers read as zero", "xV12-", 12, 0, 0, ' '},
        {"a V at the very end", "xV", 0, 0, 0, ' '},
        {"only the last V counts", "xV1-2-3V4-5-6", 4, 5, 6, ' '},
        {"a V and one number", "V9", 9, 0, 0, ' '},
        // Each number is read as text-to-integer reads it, but only digits are stepped over after it: a sign or a
        // blank in front stays where it is, and the next number is read from the same place.
        {"a minus sign before the first number", "xV-3-4-5", -3, 3, 4, '-'},
        {"a plus sign before the first number", "xV+2-3-4", 2, 2, 2, '+'},
        {"a blank before the first number", "xV 5-6-7", 5, 5, 5, ' '},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<ParsedVersion> parsed = parseversion(c.tag);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->major, c.major);
        EXPECT_EQ(parsed->minor, c.minor);
        EXPECT_EQ(parsed->build, c.build);
        EXPECT_EQ(parsed->suffix, c.suffix);
    }
    EXPECT_FALSE(parseversion("$vantver$audio8-0-11").has_value()) << "a lower-case v is no version mark";
    EXPECT_FALSE(parseversion("").has_value());
}

// The whole report: the header with the game's version and build date, then each heading and each module's line in
// the order of the report, a line being two blanks, the 11-letter label, four blanks, a tab and the version.
constexpr std::string_view kReport =
    "VANT 31 PC-CD \nInternal Version 4-3-0\nNov 09 1998\n\n"
    "CODE       \n"
    "  AUDIO          \tV8-0-11 \n"
    "  FESKU          \tV9-12-1 \n"
    "  MISC           \tV15-0-0 \n"
    "  PAUSE          \tV8-0-7 \n"
    "  RENDER         \tV2-4-9 \n"
    "  VIDEO          \tV3-2-0 \n"
    "DATA       \n"
    "  FESKU          \tV0-0-0d\n"
    "  PLAYER         \tV0-0-0d\n"
    "  STADIUM        \tV0-0-0d\n"
    "  MISC INGAME    \tV0-0-0d\n"
    "  PAUSE          \tV0-0-0d\n"
    "  POPUPS         \tV0-0-0d\n"
    "  AUDIO          \tV0-0-0d\n"
    "  MUSIC          \tV0-0-0d\n"
    "  SPEECH         \tV2-0-2 \n"
    "  VIDEO          \tV2-8-3 \n"
    "  BE Art         \tV0-0-0d\n"
    "LIBS       \n"
    "  OQK            \tV3-1-2 \n"
    "  SND            \tV3-0-1 \n"
    "  GLAVN          \tV0-0-0d\n"
    "COMMON     \n"
    "  Motion         \tV6-1-1 \n"
    "  AI Audio       \tV19-1-32 \n"
    "  Camera         \tV14-0-30 \n"
    "  Replay         \tV14-2-2 \n"
    "  DB             \tV12-9-8 \n"
    "  Lang           \tV1-2-0 \n"
    "  TM             \tV14-5-7 \n"
    "IG         \n"
    "  FE Core        \tV0-0-0d\n"
    "COMMON DATA\n"
    "  Anim           \tV0-0-0d\n"
    "  AI Audio       \tV0-0-0d\n"
    "  DB             \tV0-0-0d\n"
    "  Lang           \tV0-0-0d\n"
    "  FE Core        \tV0-0-0d\n";

bool anyEnd(int) {
    return true;
}

TEST(VersionReport, WritesEveryModuleInOrderToTheReportFile) {
    ScratchFolder folder;
    EXPECT_EXIT(versionreport(), anyEnd, "Internal Version 4-3-0");
    const Bytes written = readFileBytes("mver.txt");
    EXPECT_EQ(std::string(written.begin(), written.end()), kReport);
}

TEST(VersionReport, PrintsTheReportFollowedByANewLine) {
    ScratchFolder folder;
    EXPECT_EXIT(
        {
            std::freopen("stdout.txt", "w", stdout);
            versionreport();
        },
        anyEnd, "");
    const Bytes printed = readFileBytes("stdout.txt");
    EXPECT_EQ(std::string(printed.begin(), printed.end()), std::string(kReport) + "\n");
}

TEST(VersionReport, StillShowsTheReportWhenItsFileCannotBeMade) {
    ScratchFolder folder;
    std::filesystem::create_directory("mver.txt");  // a folder in the way of the report file
    EXPECT_EXIT(versionreport(), anyEnd, "COMMON DATA");
    EXPECT_TRUE(std::filesystem::is_directory("mver.txt"));
}

TEST(VersionReport, ReplacesAnEarlierReportFileWhole) {
    ScratchFolder folder;
    writeFileBytes("mver.txt", Bytes(5000, 'x'));
    EXPECT_EXIT(versionreport(), anyEnd, "");
    const Bytes written = readFileBytes("mver.txt");
    EXPECT_EQ(std::string(written.begin(), written.end()), kReport);
}

// Asking for the report is no failure, so the program ends as a success, whether the message ends it or, when the
// message is declined, the report itself does.
TEST(VersionReport, EndsTheProgramAsASuccess) {
    ScratchFolder folder;
    EXPECT_EXIT(versionreport(), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            RecordedReports reports;
            versionreport();
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
