// The window's handler table is searched by halves, so every id must be found wherever it was added, whatever was
// removed since, and at the far ends of the id range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/win/core/win_messages.h"

namespace {

template <int N>
bool numberedHandler(WinMessageId, uintptr_t, intptr_t, intptr_t& result) {
    result = N;
    return true;
}
bool declining(WinMessageId, uintptr_t, intptr_t, intptr_t& result) {
    result = 55;
    return false;
}

WinMessageId id(uint32_t value) {
    return static_cast<WinMessageId>(value);
}

struct TableCase {
    const char* name;
    std::vector<uint32_t> added;    // in this order, each with the handler of its place
    std::vector<uint32_t> removed;  // then these
};

const TableCase kTableCases[] = {
    {"ids added in falling order", {900, 700, 500, 300, 100}, {}},
    {"ids added out of order, a middle one removed", {400, 100, 900, 300, 700}, {300}},
    {"the first and the last removed", {10, 20, 30, 40, 50}, {10, 50}},
    // A removed entry must not be confused with a real handler of the largest id, nor ids compared by a difference
    // that overflows: either would lose a handler.
    {"the largest signed id beside others, another removed", {0x7FFFFFFF, 5, 6, 7}, {6}},
    {"ids further apart than half the range", {1, 0x80000001, 0xF0000000, 2}, {}},
    {"ids further apart than half the range, one removed", {1, 0x80000001, 0xF0000000, 2}, {2}},
};

bool (*const kHandlers[])(WinMessageId, uintptr_t, intptr_t, intptr_t&) = {
    numberedHandler<0>, numberedHandler<1>, numberedHandler<2>, numberedHandler<3>, numberedHandler<4>};

TEST(HandlerOrder, EveryIdIsFoundWhereverItWasAdded) {
    for (const auto& c : kTableCases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.added.size(); ++i) ASSERT_TRUE(addwinmessagehandler(id(c.added[i]), kHandlers[i]));
        for (const uint32_t gone : c.removed) EXPECT_TRUE(addwinmessagehandler(id(gone), nullptr));
        for (size_t i = 0; i < c.added.size(); ++i) {
            const bool removed = std::ranges::count(c.removed, c.added[i]) > 0;
            SCOPED_TRACE(testing::Message() << "id " << c.added[i]);
            EXPECT_EQ(findwinmessagehandler(id(c.added[i])), removed ? nullptr : kHandlers[i]);
            EXPECT_EQ(windowproc(id(c.added[i]), 0, 0), removed ? 0 : static_cast<intptr_t>(i));
        }
        for (size_t i = 0; i < c.added.size(); ++i) addwinmessagehandler(id(c.added[i]), nullptr);
    }
}

TEST(HandlerOrder, AHandlerThatDeclinesLeavesNoResult) {
    ASSERT_TRUE(addwinmessagehandler(id(4000), declining));
    EXPECT_EQ(windowproc(id(4000), 1, 2), 0) << "its result word is not used";
    EXPECT_EQ(windowproc(id(4001), 1, 2), 0) << "no handler at all";
}

TEST(HandlerOrder, AFullTableReplacesButTakesNoNewId) {
    for (uint32_t i = 0; i < 128; ++i) ASSERT_TRUE(addwinmessagehandler(id(5000 + 3 * i), numberedHandler<1>));
    EXPECT_FALSE(addwinmessagehandler(id(4999), numberedHandler<2>)) << "a 129th id";
    EXPECT_EQ(findwinmessagehandler(id(4999)), nullptr);
    EXPECT_TRUE(addwinmessagehandler(id(5000 + 3 * 127), numberedHandler<3>)) << "replacing needs no place";
    EXPECT_EQ(windowproc(id(5000 + 3 * 127), 0, 0), 3);
    EXPECT_FALSE(addwinmessagehandler(id(4998), nullptr)) << "removing an absent id";
    EXPECT_TRUE(addwinmessagehandler(id(5000 + 3 * 64), nullptr));
    EXPECT_TRUE(addwinmessagehandler(id(4999), numberedHandler<2>)) << "a removed id frees a place";
    EXPECT_EQ(windowproc(id(4999), 0, 0), 2);
    EXPECT_EQ(windowproc(id(5000), 0, 0), 1);
    EXPECT_EQ(windowproc(id(5000 + 3 * 126), 0, 0), 1);
}

}  // namespace
