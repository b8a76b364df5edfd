// Cases for the library's start-up services, the exit list and the window thread's handler table, from their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_console.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/core/win_messages.h"
#include "tests/support/fresh_program.h"
#include "tests/support/hidden_bytes.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using platform::MessageId;

// The exit steps are plain functions that take and return nothing, so a shared list is the only
// place where they can leave their traces. It lives as long as the program, so a case clears it
// before reading it.
std::vector<int>& ran() {
    static std::vector<int> order;
    return order;
}

// Each N makes a function of its own, so the steps can be told apart by the number they push.
template <int N>
void exitStep() {
    ran().push_back(N);
}

// The comma fold goes from left to right, so the steps are registered in rising order and added[i]
// is the answer for exitStep<i>.
template <int... N>
std::vector<bool> addExitSteps(std::integer_sequence<int, N...>) {
    std::vector<bool> added;
    (added.push_back(addexitfunction(exitStep<N>)), ...);
    return added;
}

// Needs an exit list that starts out empty: with one function already in it, the addition at index
// 31 would be refused.
TEST(ExitList, RunsLastRegisteredFirstAndHoldsThirtyTwo) {
    ran().clear();
    const std::vector<bool> added = addExitSteps(std::make_integer_sequence<int, 33>());
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(added[i]) << i;
    }
    EXPECT_FALSE(added[32]) << "a 33rd function finds the list full";
    runexitfunctions();
    // Stops the case here when the count is wrong, since the loop below indexes 32 entries.
    ASSERT_EQ(ran().size(), 32U);
    for (int i = 0; i < 32; ++i) {
        // Step 31 was the last one accepted, so it runs first: ran()[0] is 31 and ran()[31] is 0.
        EXPECT_EQ(ran()[i], 31 - i);
    }
    // Drops the 32 numbers of the first run, so that anything found after the second run must come
    // from it.
    ran().clear();
    runexitfunctions();
    EXPECT_TRUE(ran().empty()) << "the list was emptied";
}

// Ends the process on the spot, with a status that differs from the 0 of a normal end, so the
// status alone tells that this function was called.
void exitWithSeven() {
    std::_Exit(7);
}

TEST(ExitList, EndingTheProgramRunsTheList) {
    // In this style the child process starts the test program anew and runs up to the statement,
    // instead of carrying on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            addexitfunction(exitWithSeven);
            exitprogram();
        },
        testing::ExitedWithCode(7), "");
    // The registration above took place in the child process only. This list does not hold
    // exitWithSeven, so the program ends with 0.
    EXPECT_EXIT(exitprogram(), testing::ExitedWithCode(0), "");
}

// The main region: class 0 "RAM" with 8-byte granularity, 32-byte alignment, a 16-byte trailer, end guard, source
// positions and names; class 1 is the same class.
TEST(MainMemory, IsClassNoughtWithItsAlias) {
    // The region's start is a multiple of 64, and so of 32 as well, which lets the case check a
    // block's alignment by its offset from the start. Static storage keeps the bytes in being
    // after the case has ended.
    alignas(64) static std::array<uint8_t, 4096> region{};
    // The start-up cost is 4096 - 3920 = 176 bytes.
    EXPECT_EQ(initmemoryat(region), 3920) << "4096 less the sentinels, laid out as for any class";
    void* viaAlias = reservememadr("ALIAS", 10, kMainMemClassAlias);
    void* viaMain = reservememadr("MAIN", 10, kMainMemClass);
    // Both pointers are used in arithmetic and read through below, so a failed reservation has to
    // end the case here.
    ASSERT_NE(viaAlias, nullptr);
    ASSERT_NE(viaMain, nullptr);
    EXPECT_EQ(findmemblock(viaAlias), viaAlias);
    // One block was taken through each class number. Equal figures show that both numbers draw on
    // the same space.
    EXPECT_EQ(classavailmem(kMainMemClass), classavailmem(kMainMemClassAlias));
    EXPECT_STREQ(memblockname(viaAlias), "ALIAS") << "names are kept";
    // Ten bytes were asked for, so the guard is expected at offset 10, directly behind the request
    // and not behind a size rounded up to the granularity.
    EXPECT_EQ(hiddenBytes(static_cast<const char*>(viaMain) + 10, 4), "BEND") << "with the end guard";
    EXPECT_EQ(static_cast<uint8_t*>(viaAlias) - region.data(), 128) << "the first block's data aligned to 32";
    EXPECT_TRUE(purgememadr(viaAlias));
    EXPECT_TRUE(purgememadr(viaMain));
    // With both blocks given back, the figure must return to the 3920 of the start, or a
    // reservation has cost space for good.
    EXPECT_EQ(classavailmem(kMainMemClass), 3920);
}

// A handler is a plain function pointer with no room for state, so its answer is a template
// argument. Different answers give different functions, which lets a case recognise a handler by
// its address as well as by its result.
template <intptr_t Answer>
bool answering(WinMessageId, uintptr_t, intptr_t, intptr_t& result) {
    result = Answer;
    return true;
}

// Writes a result and then returns false, meaning not handled. The 99 is there to show up if
// windowproc were to use the result of a handler that declined.
bool declining(WinMessageId, uintptr_t, intptr_t, intptr_t& result) {
    result = 99;
    return false;
}

// Different numbers give different ids: 0 gives 0x9000 and 500 gives 0x91F4.
WinMessageId idOf(int n) {
    return static_cast<WinMessageId>(0x9000 + n);
}

// Gives id n the handler that answers n, so windowproc(idOf(n), 0, 0) should return n, and counts
// how many of the additions were accepted.
template <int... N>
int addMany(std::integer_sequence<int, N...>) {
    int added = 0;
    ((added += addwinmessagehandler(idOf(N), answering<N>) ? 1 : 0), ...);
    return added;
}

class HandlerTable : public testing::Test {
protected:
    StartedMemory memory;
};

void fillTheTable();

TEST_F(HandlerTable, AddingReplacesAndRemovingNeedsAnEntry) {
    EXPECT_TRUE(addwinmessagehandler(idOf(1), answering<11>));
    EXPECT_EQ(windowproc(idOf(1), 0, 0), 11);
    EXPECT_TRUE(addwinmessagehandler(idOf(1), answering<12>)) << "the same id is replaced";
    EXPECT_EQ(findwinmessagehandler(idOf(1)), &answering<12>);
    EXPECT_EQ(windowproc(idOf(1), 0, 0), 12);
    // A null handler asks for removal, and the return value tells whether there was an entry to
    // remove. The same call is therefore true here and false when repeated below.
    EXPECT_TRUE(addwinmessagehandler(idOf(1), nullptr));
    EXPECT_EQ(findwinmessagehandler(idOf(1)), nullptr);
    EXPECT_EQ(windowproc(idOf(1), 0, 0), 0) << "nobody handles it";
    EXPECT_FALSE(addwinmessagehandler(idOf(1), nullptr)) << "removing an absent id";
    EXPECT_TRUE(addwinmessagehandler(idOf(2), declining));
    EXPECT_EQ(windowproc(idOf(2), 0, 0), 0) << "a handler that declines leaves the result to the default";
}

// The library's own handlers stay in the table from the first window on, so the table's size is seen from an empty
// one: in a fresh copy of this test program that runs this case alone.
TEST_F(HandlerTable, HoldsAHundredAndTwentyEightIds) {
    inAFreshProgram(fillTheTable);
}

// Relies on a table without entries: a single one already present would leave room for only 127 of
// the 128 ids.
void fillTheTable() {
    EXPECT_EQ(addMany(std::make_integer_sequence<int, 128>()), 128);
    EXPECT_FALSE(addwinmessagehandler(idOf(500), answering<500>)) << "a 129th id";
    EXPECT_EQ(findwinmessagehandler(idOf(500)), nullptr);
    // Replacing takes no new place, so it must work even when the table is full.
    EXPECT_TRUE(addwinmessagehandler(idOf(7), answering<70>)) << "a present id is still replaced";
    EXPECT_EQ(windowproc(idOf(7), 0, 0), 70);
    EXPECT_TRUE(addwinmessagehandler(idOf(3), nullptr));
    EXPECT_TRUE(addwinmessagehandler(idOf(500), answering<500>)) << "a removed id frees a place";
    // Lookups still find every id after the sorting that each change makes.
    for (const int n : {0, 1, 2, 4, 64, 126, 127}) {
        SCOPED_TRACE(n);
        EXPECT_NE(findwinmessagehandler(idOf(n)), nullptr);
    }
    EXPECT_EQ(windowproc(idOf(500), 0, 0), 500);
    // Ids 127 and 500 are the two largest in the table, so these last checks reach the far end of
    // the sorted order after a removal and an addition.
    EXPECT_EQ(windowproc(idOf(127), 0, 0), 127);
}

// The table is searched by halves: every id must be found wherever it was added and whatever was removed since. A
// removed entry must not pass for a handler of the largest id, nor may ids be compared by a difference that
// overflows: either would lose a handler.
struct TableOrderCase {
    const char* name;
    // Holds at most five ids, because the case that reads it has five handlers and picks one by
    // the id's place.
    std::vector<uint32_t> added;    // in this order, each with the handler of its place
    std::vector<uint32_t> removed;  // then these
};

// In the wide rows, 0xF0000000 - 1 is 0xEFFFFFFF, which is negative as a signed 32-bit number. A
// comparison by difference would put 0xF0000000 before 1, and a search by halves would then turn
// the wrong way.
const TableOrderCase kTableOrderCases[] = {
    {"ids added in falling order", {900, 700, 500, 300, 100}, {}},
    {"ids added out of order, a middle one removed", {400, 100, 900, 300, 700}, {300}},
    {"the first and the last removed", {10, 20, 30, 40, 50}, {10, 50}},
    {"the largest signed id beside others, another removed", {0x7FFFFFFF, 5, 6, 7}, {6}},
    {"ids further apart than half the range", {1, 0x80000001, 0xF0000000, 2}, {}},
    {"ids further apart than half the range, one removed", {1, 0x80000001, 0xF0000000, 2}, {2}},
};

TEST_F(HandlerTable, EveryIdIsFoundWhereverItWasAdded) {
    const WinMessageHandler kHandlers[] = {answering<0>, answering<1>, answering<2>, answering<3>, answering<4>};
    for (const auto& c : kTableOrderCases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.added.size(); ++i) {
            ASSERT_TRUE(addwinmessagehandler(static_cast<WinMessageId>(c.added[i]), kHandlers[i]));
        }
        for (const uint32_t gone : c.removed) {
            EXPECT_TRUE(addwinmessagehandler(static_cast<WinMessageId>(gone), nullptr));
        }
        for (size_t i = 0; i < c.added.size(); ++i) {
            const auto id = static_cast<WinMessageId>(c.added[i]);
            const bool removed = std::ranges::count(c.removed, c.added[i]) > 0;
            SCOPED_TRACE(testing::Message() << "id " << c.added[i]);
            // The handler in place 0 answers 0, just as windowproc does when nobody handles the
            // id. For that place only this comparison of addresses tells a lost handler from a
            // found one.
            EXPECT_EQ(findwinmessagehandler(id), removed ? nullptr : kHandlers[i]);
            EXPECT_EQ(windowproc(id, 0, 0), removed ? 0 : static_cast<intptr_t>(i));
        }
        // Empties the table of this row's ids before the next row. Those already removed are asked
        // for again and answer false, which is why the result is not checked.
        for (const uint32_t added : c.added) addwinmessagehandler(static_cast<WinMessageId>(added), nullptr);
    }
}

// The activation callback is a lambda without captures, so it needs shared storage for what it was
// told, kept in the order of the calls.
std::vector<bool>& activations() {
    static std::vector<bool> seen;
    return seen;
}

// The memory member is built before SetUp and destroyed after TearDown, so the window opens and
// closes while the library's memory is there.
class OpenWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(openmainwindow(640, 480, false)); }
    void TearDown() override {
        // The callback goes first, because closing the window with one still installed is
        // reported.
        setactivatecallback(nullptr);
        closemainwindow();
    }
    StartedMemory memory;
};

TEST_F(OpenWindow, TheLibraryAnswersPowerAndStopRequests) {
    EXPECT_EQ(windowproc(MessageId::Power, 0, 0), 0x424D5144) << "BROADCAST_QUERY_DENY";
    EXPECT_NE(findwinmessagehandler(MessageId::StopWindowThread), nullptr);
    // These messages are only looked up, not sent: Close, for one, would set the program on its
    // way to its end.
    for (const MessageId id :
         {MessageId::Destroy, MessageId::Activate, MessageId::Paint, MessageId::Close, MessageId::ActivateApp,
          MessageId::KeyDown, MessageId::KeyUp, MessageId::Char, MessageId::SystemKeyDown, MessageId::SystemKeyUp,
          MessageId::PointerMove, MessageId::LeftDown, MessageId::MiddleDoubleClick}) {
        SCOPED_TRACE(static_cast<int>(id));
        EXPECT_NE(findwinmessagehandler(id), nullptr);
    }
}

TEST_F(OpenWindow, ActivationTellsTheCallbackAndForgetsKeys) {
    activations().clear();
    setactivatecallback([](bool active) { activations().push_back(active); });
    // These messages drive isappactive. What they tell the callback is not checked, since each row
    // below clears the list first. The last one leaves the application active for the rows.
    windowproc(MessageId::ActivateApp, 1, 0);
    EXPECT_TRUE(isappactive());
    windowproc(MessageId::ActivateApp, 0, 0);
    EXPECT_FALSE(isappactive());
    windowproc(MessageId::ActivateApp, 1, 0);

    // The rows build on one another, and the callback is told only of a change. The low half of
    // wparam is the activation state and the high half is non-zero for a minimised window, so
    // 0x10001 counts as inactive: after row three it tells nothing, but after the click it tells
    // false.
    const struct {
        const char* name;
        uintptr_t wparam;
        std::vector<bool> told;
    } kCases[] = {
        {"activated", 1, {true}},
        {"deactivated", 0, {false}},
        {"deactivated again: nothing to tell", 0, {}},
        {"activated while minimised counts as not", 1 | (1u << 16), {}},
        {"activated by a click", 2, {true}},
        {"minimised", 1 | (1u << 16), {false}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        activations().clear();
        // Presses A anew in each row, so that there is a key to forget. The scan code sits from
        // bit 16 up, and the 1 in the low bits is the repeat count.
        windowproc(MessageId::KeyDown, static_cast<uintptr_t>(ScanCode::A),
                   int{static_cast<int>(ScanCode::A)} << 16 | 1);
        windowproc(MessageId::Activate, c.wparam, 0);
        EXPECT_EQ(activations(), c.told);
        if (c.wparam == 0 || (c.wparam >> 16) != 0) {
            EXPECT_FALSE(keystate(ScanCode::A)) << "the key-state table is cleared on deactivation";
        }
    }
}

// SetUp has already opened a 640 by 480 window that is not full screen. The second call succeeds
// and takes over the new size, but not the new mode.
TEST_F(OpenWindow, ASecondOpenWithTheOtherScreenModeOnlyReplacesTheWindow) {
    EXPECT_TRUE(openmainwindow(800, 600, true));
    const MainWindowState state = mainwindowstate();
    EXPECT_TRUE(state.open);
    EXPECT_FALSE(state.fullscreen) << "re-placed, not remade full screen";
    EXPECT_EQ(state.width, 800);
    EXPECT_EQ(state.height, 600);
    closemainwindow();
}

TEST_F(OpenWindow, ClosingWithTheSoundCallbackStillInstalledIsReported) {
    // A callback that does nothing is enough, as its mere presence at closing is what gets
    // reported.
    setactivatecallback([](bool) {});
    RecordedReports reports;
    closemainwindow();
    EXPECT_TRUE(reports.take("closemainwindow - YOU MUST SHUT DOWN AUDIO FIRST.  CALL SNDrestore()\n"));
    setactivatecallback(nullptr);
    // Opening must still work after the reported close, and it gives TearDown a window to close.
    EXPECT_TRUE(openmainwindow(640, 480, false));
}

// The death test compares its pattern with what the child writes to stderr. That stream is
// unbuffered, so the text is out before _Exit, which flushes nothing, ends the process.
void exitAtTick() {
    std::fprintf(stderr, "ended after %d ticks\n", static_cast<int>(timerticks));
    std::_Exit(7);
}

// The quit message installs a task that ends the program 10 ticks on, from the main thread's wait loop.
TEST_F(OpenWindow, AQuitMessageEndsTheProgramTenTicksLater) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The ticks are reset just before the message is sent, so the count printed at the end is the
    // delay itself, with one tick of leeway either way.
    EXPECT_EXIT(
        {
            inittimer(100);
            addexitfunction(exitAtTick);
            resetticks();
            sendwinmessage(MessageId::Close, 0, 0);
            for (int tick = 0; tick < 100; ++tick) {
                // The task gets its turn during these waits. After 100 of them the child gives up
                // with status 3, so a missing exit fails the case instead of hanging it.
                waitticks(1);
            }
            std::_Exit(3);
        },
        testing::ExitedWithCode(7), "ended after (9|10|11) ticks");
}

TEST_F(OpenWindow, TheDetectionsWarnAndAnswerYes) {
    monoclear();
    monowriteat(0, 0, "");
    EXPECT_TRUE(detectdirectdraw());
    EXPECT_TRUE(detectdirect3d());
    EXPECT_TRUE(detectdirectsound());
    const MonoPage page = monopage();
    std::string text;
    for (const MonoCell& cell : page) {
        // Empty cells hold 0 and become blanks. The rows are joined without a break, so a warning
        // is found only if its characters lie in consecutive cells.
        text += cell.character ? static_cast<char>(cell.character) : ' ';
    }
    EXPECT_NE(text.find("WARNING:  detectdirectdraw NOT IMPLEMENTED IN LIBRARY."), std::string::npos);
    EXPECT_NE(text.find("WARNING:  detectdirect3d NOT IMPLEMENTED IN LIBRARY."), std::string::npos);
    EXPECT_NE(text.find("WARNING:  detectdirectsound NOT IMPLEMENTED IN LIBRARY."), std::string::npos);
}

}  // namespace
