// Cases for fatal reports, the debug log and the debug text console, from their rules. A report that ends the program
// runs in a death test; its box goes to standard error as caption and text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/text_console.h"
#include "lib/win/core/threads.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// A fatal report ends the program with status 1, never 0: a report that read as success to whoever started the
// program would hide the failure.
constexpr int kFatalExitCode = 1;

constexpr SourcePosition kChecker = {"lib/cmn/core/checker", "checkthing", 123};

std::vector<std::string>& filtered() {
    static std::vector<std::string> texts;
    return texts;
}

// Swallows the first report it sees, and lets the rest through.
bool swallowFirst(const char* text) {
    filtered().emplace_back(text);
    // True lets the report go on and false swallows it. The count includes the text just added: 1
    // > 1 is false for the first report, 2 > 1 is true for the second.
    return filtered().size() > 1;
}

TEST(FatalReports, AFilteredReportLeavesTheProgramRunningAndTheNextIsShown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so the filter it sets never reaches the other tests.
    // Status 3 would mean that the second report returned, and would not match the expected 1.
    EXPECT_EXIT(
        {
            abortfilter = swallowFirst;
            abortmessageat(kChecker, "checkthing - FIRST COMPLAINT\n");
            std::fputs("still running\n", stderr);
            abortmessageat(kChecker, "checkthing - SECOND COMPLAINT\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(kFatalExitCode),
        "still running\n(.|\n)*Abort message:(.|\n)*checkthing - SECOND COMPLAINT\n"
        "FILE lib/cmn/core/checker LINE 123 FUNCTION checkthing\n");
}

TEST(FatalReports, TheFilterSeesTheMessageBeforeTheLocationIsAdded) {
    filtered().clear();
    // Returning false swallows each report, which is what lets this test go on in its own process
    // after a fatal one.
    abortfilter = [](const char* text) {
        filtered().emplace_back(text);
        return false;
    };
    abortmessageat(kChecker, "checkthing - BAD THING\n");
    abortmessage("checkthing - NUMBER %d IS WRONG\n", 42);
    abortfilter = nullptr;
    EXPECT_EQ(filtered(), (std::vector<std::string>{"checkthing - BAD THING\n", "checkthing - NUMBER 42 IS WRONG\n"}));
}

TEST(FatalReports, TheMessageIsCutAt511Characters) {
    filtered().clear();
    abortfilter = [](const char* text) {
        filtered().emplace_back(text);
        return false;
    };
    const std::string longest(511, 'x');
    abortmessage("%s", longest);
    // 513 characters go in and the first 511 come out; y and z, at places 512 and 513, are
    // dropped.
    abortmessage("%s", longest + "yz");
    abortfilter = nullptr;
    ASSERT_EQ(filtered().size(), 2U);
    EXPECT_EQ(filtered()[0], longest);
    EXPECT_EQ(filtered()[1], longest) << "no more than 511 characters of message";
}

constexpr SourcePosition kCaller = {"game/shell/app/caller", "startthings", 77};

TEST(FatalReports, TheCallerIsNamedWhenItIsSet) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            errorlocation.calledFrom = kCaller;
            abortmessageat(kChecker, "checkthing - BROKEN\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(kFatalExitCode),
        "checkthing - BROKEN\nFILE lib/cmn/core/checker LINE 123 FUNCTION checkthing\n"
        "CALLED FROM FILE game/shell/app/caller LINE 77 FUNCTION startthings\n");
}

TEST(FatalReports, WithoutLocationsOnlyTheMessageIsShown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // After the message the pattern takes no capital F up to the end, so a FILE or CALLED FROM
    // line would fail the match.
    EXPECT_EXIT(
        {
            abortlocation = false;
            abortmessageat(kChecker, "checkthing - PLAIN\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(kFatalExitCode), "checkthing - PLAIN\n[^F]*$");
}

// Status 7 lets the parent tell an exit that went through the list from the fatal status 1 and
// from a report that returned, 3.
void markExitList() {
    std::fputs("exit list ran\n", stderr);
    std::_Exit(7);
}

TEST(FatalReports, OnTheMainThreadTheExitListRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            addexitfunction(markExitList);
            abortmessageat(kChecker, "checkthing - MAIN THREAD\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(7), "exit list ran");
}

void reportFromAnotherThread() {
    abortmessageat(kChecker, "checkthing - OTHER THREAD\n");
}

TEST(FatalReports, OnAnotherThreadTheProcessEndsWithoutTheExitList) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit function is listed here too, so had the list run, the child would end with 7
    // instead of 1.
    EXPECT_EXIT(
        {
            StartedMemory memory;
            addexitfunction(markExitList);
            ThreadRecord record;
            if (createthread(reportFromAnotherThread, kDefaultStackSize, ThreadPriority::Normal, record)) {
                // Without the join the main thread could reach the exit with 3 before the other
                // thread has made its report.
                jointhread(record);
            }
            std::_Exit(3);
        },
        testing::ExitedWithCode(kFatalExitCode), "checkthing - OTHER THREAD");
}

TEST(FatalReports, ShutdownHooksRunInOrderAndAReportInsideOneReturns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            abortsoundhook = [] {
                std::fputs("sound hook\n", stderr);
                // A report made while another is being handled returns to the hook, so the
                // remaining hooks still run and the outer report ends the program.
                abortmessageat(kChecker, "checkthing - NESTED\n");
                std::fputs("nested report returned\n", stderr);
            };
            abortgraphicshook = []() -> CriticalSection* {
                std::fputs("graphics hook\n", stderr);
                return nullptr;
            };
            aborttimerhook = [] { std::fputs("timer hook\n", stderr); };
            abortmessageat(kChecker, "checkthing - OUTER\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(kFatalExitCode),
        "sound hook\nnested report returned\ngraphics hook\ntimer hook\n(.|\n)*checkthing - OUTER\n");
}

TEST(FatalReports, ChecksStaySilentWhileReportingIsOff) {
    RecordedReports reports;
    errorreporting = false;
    reporterror("checkthing - HIDDEN\n");
    errorreporting = true;
    EXPECT_TRUE(reports.empty());
    reporterror("checkthing - SHOWN\n");
    EXPECT_TRUE(reports.take("checkthing - SHOWN\n"));
}

std::string& written() {
    static std::string text;
    return text;
}

// A line is printed when there is no channel or when its level is not above the channel's: level 3
// passes a channel of 3, level 4 does not.
TEST(DebugLog, AChannelDropsWhatLiesAboveItsLevel) {
    debugdestination = DebugDestination::TextConsole;
    const DebugChannel quiet{0};
    const DebugChannel chatty{3};
    constexpr struct {
        const char* name;
        int which;  // 0 none, 1 quiet, 2 chatty
        int32_t level;
        bool prints;
    } kCases[] = {
        {"no channel, any level", 0, 99, true},        {"level 0 on a level-0 channel", 1, 0, true},
        {"level 1 on a level-0 channel", 1, 1, false}, {"level 3 on a level-3 channel", 2, 3, true},
        {"level 4 on a level-3 channel", 2, 4, false}, {"a negative level", 1, -1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        monoclear();
        // An empty write only places the cursor. With it on the first cell, a printed line shows
        // its '[' in page[0], and a dropped one leaves the 0 of the cleared page.
        monowriteat(0, 0, "");
        const DebugChannel* channel = c.which == 0 ? nullptr : c.which == 1 ? &quiet : &chatty;
        debuglog(channel, c.level, "[TEST] %s", std::string("m"));
        const MonoPage page = monopage();
        EXPECT_EQ(page[0].character == '[', c.prints);
    }
    debugdestination = DebugDestination::StandardOutput;
}

TEST(DebugLog, EachDestinationGetsTheText) {
    debugdestination = DebugDestination::StandardOutput;
    testing::internal::CaptureStdout();
    debuglog(nullptr, 0, "[WIND] starting message loop\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[WIND] starting message loop\n");
    debugdestination = DebugDestination::Nowhere;
    testing::internal::CaptureStdout();
    monoclear();
    monowriteat(0, 0, "");
    debuglog(nullptr, 0, "[WIND] lost\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(monopage()[0].character, 0) << "nor on the console";
    debugdestination = DebugDestination::StandardOutput;
}

TEST(DebugLog, PrintfGoesThroughTheReplaceableOutput) {
    written().clear();
    debugoutput = [](std::string_view text) {
        written() += text;
        return int32_t{42};
    };
    // The 42 comes from the replacement: debugprintf formats the text, hands it over and returns
    // the output function's own result.
    EXPECT_EQ(debugprintf("%d apples\n", 3), 42);
    EXPECT_EQ(written(), "3 apples\n");
    debugoutput = debugputs;
    testing::internal::CaptureStdout();
    EXPECT_EQ(debugprintf("%s", std::string("plain")), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "plain");
}

// The console: 80 x 25 cells, the cursor starting at the start of row 12 with attribute 7, tabs of 8.
int cell(int column, int row) {
    // Cells lie row after row, so column 5 of row 3 is 3 * 80 + 5 = 245.
    return row * kMonoColumns + column;
}

// Turns a row into text for comparing: a cell holding 0 becomes a dot, and the dots at the end are
// cut. A dot really written at the end would be cut too, so the console cases write none.
std::string rowText(const MonoPage& page, int row) {
    std::string text;
    for (int column = 0; column < kMonoColumns; ++column) {
        const uint8_t character = page[cell(column, row)].character;
        text += character ? static_cast<char>(character) : '.';
    }
    while (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The console's cursor, attribute, tab width, scroll region, page and cells live as long as the program. Its first
// settings are seen in a fresh program, and each later case starts from them on clear pages.
TEST(TextConsoleAtStart, StartsAtRowTwelveWithAttributeSevenAndTabsOfEight) {
    inAFreshProgram([] {
        monowrite("A\tb");
        const MonoPage page = monopage();
        EXPECT_EQ(page[cell(0, 12)].character, 'A');
        EXPECT_EQ(page[cell(0, 12)].attribute, 7);
        EXPECT_EQ(rowText(page, 12), "A.......b");
        // The literal is split because a hex escape takes in every hex digit that follows: joined,
        // \x0b and c would be read as one number.
        monowrite(
            "\x0b"
            "c");
        EXPECT_EQ(rowText(monopage(), 0), "c") << "the scroll region starts at the top row";
    });
}

class TextConsole : public testing::Test {
protected:
    // The level is set first, since below 2 the clearing would do nothing. Page 0 is cleared last
    // so that it is the current page when a case begins. The cursor is not placed here, so a case
    // places it with monowriteat.
    void SetUp() override {
        debuglevel = 2;
        for (const int32_t page : {1, 0}) {
            monosetpage(page);
            monoclear();
        }
        monosettop(0);
        monosetattr(7);
        monosettab(8);
    }
};

// A tab moves on even from a stop: from column 1 it goes to 8, and from 8 to 16. In the attribute
// case Z is taken as the attribute, so b lands right after a.
TEST_F(TextConsole, ControlBytesMoveTheCursor) {
    constexpr struct {
        const char* name;
        const char* text;
        int row;
        const char* shows;
    } kCases[] = {
        {"printable", "ab", 3, "ab"},
        {"backspace", "ab\bc", 3, "ac"},
        {"tab to the next stop", "a\tb", 3, "a.......b"},
        {"tab from a stop", "abcdefgh\tb", 3, "abcdefgh........b"},
        {"ignored controls",
         "a\r\x01\x07\x0f\x1f"
         "b",
         3, "ab"},
        {"an attribute byte is not shown",
         "a\x0e"
         "Zb",
         3, "ab"},
        {"a high byte is shown", "a\xE9", 3, "a\xE9"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        monoclear();
        monowriteat(0, 3, c.text);
        EXPECT_EQ(rowText(monopage(), c.row), c.shows);
    }
}

TEST_F(TextConsole, BackspaceStopsAtTheFirstCell) {
    monoclear();
    monowriteat(0, 0, "\b\bq");
    EXPECT_EQ(rowText(monopage(), 0), "q");
    // Backing up from column 0 of row 1 gives column 79 of row 0, so the row reads q, 78 empty
    // cells, q.
    monowriteat(0, 1, "\bq");
    EXPECT_EQ(rowText(monopage(), 0), "q" + std::string(78, '.') + "q")
        << "from the start of a row it goes back to the end of the row before";
}

TEST_F(TextConsole, TabWidthsAreSetAndIgnoredBelowOne) {
    monosettab(4);
    monoclear();
    monowriteat(0, 0, "a\tb");
    EXPECT_EQ(rowText(monopage(), 0), "a...b");
    monosettab(0);
    monosettab(-3);
    monowriteat(0, 1, "a\tb");
    EXPECT_EQ(rowText(monopage(), 1), "a...b") << "still 4";
    // With a stop at every column, a tab from column 1 might be expected to reach 2, but it stays,
    // and b follows a directly.
    monosettab(1);
    monowriteat(0, 2, "a\tb");
    EXPECT_EQ(rowText(monopage(), 2), "ab") << "a width of 1 makes tabs do nothing";
}

TEST_F(TextConsole, AttributesComeFromTheSetterOrTheEscapeByte) {
    monoclear();
    monosetattr(0x1F);
    // The escape byte 0x0E takes the next byte, 0x4E, as the attribute of what follows. Neither
    // fills a cell, so b sits in column 1.
    monowriteat(0, 0,
                "a\x0e\x4E"
                "b");
    const MonoPage page = monopage();
    EXPECT_EQ(page[cell(0, 0)].attribute, 0x1F);
    EXPECT_EQ(page[cell(1, 0)].character, 'b');
    EXPECT_EQ(page[cell(1, 0)].attribute, 0x4E);
}

TEST_F(TextConsole, NewlineHomeAndClear) {
    monoclear();
    monowriteat(5, 3, "a\nb");
    EXPECT_EQ(rowText(monopage(), 4), "b") << "a newline starts the next row";
    monowrite(
        "\x0b"
        "c");
    EXPECT_EQ(rowText(monopage(), 0), "c") << "11 goes to the top of the scroll region";
    // Rows 9 and 3 hold text before the clear, so finding them empty shows that more than the home
    // row was wiped.
    monowriteat(0, 9, "keep");
    monowrite(
        "\x0c"
        "d");
    const MonoPage page = monopage();
    EXPECT_EQ(rowText(page, 0), "d") << "12 clears, then goes home";
    EXPECT_EQ(rowText(page, 9), "");
    EXPECT_EQ(rowText(page, 3), "");
}

TEST_F(TextConsole, OneCharacterPastTheLastCellScrollsOnce) {
    monoclear();
    monowriteat(0, 0, "top");
    monowriteat(0, 1, "second");
    // The first 80 characters fill the last row; the 81st makes the page scroll and goes into
    // column 0 of the new row. A second scroll would have pushed "second" off the top.
    monowriteat(0, 24, std::string(81, 'x'));
    MonoPage page = monopage();
    EXPECT_EQ(rowText(page, 0), "second") << "every row moved up one";
    EXPECT_EQ(rowText(page, 23), std::string(80, 'x'));
    EXPECT_EQ(rowText(page, 24), "x");
    monowrite("Y");
    EXPECT_EQ(rowText(monopage(), 24), "xY") << "the cursor is after the first character of the new row";
}

TEST_F(TextConsole, ANewlineOnTheLastRowScrolls) {
    monoclear();
    monowriteat(0, 24, "last\nnext");
    const MonoPage page = monopage();
    EXPECT_EQ(rowText(page, 23), "last");
    EXPECT_EQ(rowText(page, 24), "next");
}

TEST_F(TextConsole, RowsAboveTheScrollRegionStay) {
    monoclear();
    for (int row = 0; row < kMonoRows; ++row) {
        monowriteat(0, row, std::string(1, static_cast<char>('A' + row)));
    }
    monosettop(5);
    monosettop(25);  // ignored
    monosettop(-1);  // ignored
    // The first z fills the last cell and the second scrolls rows 5 to 24. F is lost from row 5, G
    // takes its place, and Y with the first z moves to row 23.
    monowriteat(79, 24, "zz");
    const MonoPage page = monopage();
    EXPECT_EQ(rowText(page, 4), "E") << "above the region";
    EXPECT_EQ(rowText(page, 5), "G") << "the region's first row took the second's";
    EXPECT_EQ(rowText(page, 23), std::string("Y") + std::string(78, '.') + "z");
    EXPECT_EQ(rowText(page, 24), "z");
    monowrite(
        "\x0b"
        "h");
    EXPECT_EQ(monopage()[cell(0, 5)].character, 'h') << "home is the region's first row";
}

TEST_F(TextConsole, APlaceOffThePageLeavesTheCursor) {
    monoclear();
    monowriteat(2, 2, "a");
    constexpr struct {
        int32_t column;
        int32_t row;
    } kOff[] = {{80, 0}, {-1, 0}, {0, 25}, {0, -1}};
    for (const auto& off : kOff) {
        // Only the place is refused, not the text: each of the four writes puts its b at the
        // cursor, which starts after a in column 3.
        monowriteat(off.column, off.row, "b");
    }
    EXPECT_EQ(rowText(monopage(), 2), "..abbbb");
    // The last cell keeps its c because the page scrolls on the next character, not when the cell
    // is filled.
    monowriteat(79, 24, "c");
    EXPECT_EQ(monopage()[cell(79, 24)].character, 'c') << "the last cell is on the page";
}

TEST_F(TextConsole, APrintTakesAtMost255Characters) {
    monoclear();
    monowriteat(0, 0, "");
    // Characters 1 to 255 fill cells 0 to 254, running on over the row ends, so cell 254 is column
    // 14 of row 3.
    monoprintf("%s", std::string(300, 'p'));
    const MonoPage page = monopage();
    EXPECT_EQ(page[254].character, 'p');
    EXPECT_EQ(page[255].character, 0);
    // The limit counts the formatted text: 254 q and the two digits make 256, so the 1 is the last
    // to fit and the 2 is cut.
    monoprintfat(0, 10, "%s%d", std::string(254, 'q'), 12);
    EXPECT_EQ(monopage()[cell(0, 10) + 254].character, '1');
    EXPECT_EQ(monopage()[cell(0, 10) + 255].character, 0) << "the 256th character is cut";
}

TEST_F(TextConsole, NothingIsWrittenBelowLevelTwo) {
    monoclear();
    monowriteat(0, 0, "kept");
    // The write and the clear below are both made at level 1. Had the clear worked, "kept" would
    // be gone.
    debuglevel = 1;
    monowriteat(0, 1, "lost");
    monoclear();
    debuglevel = 2;
    const MonoPage page = monopage();
    EXPECT_EQ(rowText(page, 0), "kept") << "clearing does nothing either";
    EXPECT_EQ(rowText(page, 1), "");
}

TEST_F(TextConsole, EachPageHasItsOwnCells) {
    monoclear();
    monowriteat(0, 0, "zero");
    monosetpage(1);
    // SetUp cleared page 1 as well, which is why it is empty here whatever an earlier case left on
    // it.
    EXPECT_EQ(rowText(monopage(), 0), "");
    monowriteat(0, 0, "one");
    monosetpage(0);
    EXPECT_EQ(rowText(monopage(), 0), "zero");
    monosetpage(1);
    EXPECT_EQ(rowText(monopage(), 0), "one");
    monosetpage(0);
}

}  // namespace
