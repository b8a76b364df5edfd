// The motion library: motions are found by name whatever the case, a clip binds only to a motion that has none, the
// motion clock, and the pool of slots that hands out, links and takes back the states that play them. Expected values
// are worked out from the rules by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/big_writer.h"
#include "tests/game/match/motion/hand_clip.h"
#include "tools/mkdata/kinds/motion/clip_writer.h"

namespace {

class MotionLibrary : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(kSlots, kMemLow);
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }
    static constexpr int kSlots = 6;
};

TEST_F(MotionLibrary, EveryNameOfABigTableIsFoundAlongItsProbes) {
    // A big table, and one a name short of the most the names' hash holds.
    for (const int size : {3000, kMotionMaxNames - 1}) {
        SCOPED_TRACE(size);
        std::vector<MotionEntry> table;
        for (int i = 0; i < size; ++i) table.push_back(makeMotionEntry("M" + std::to_string(i)));
        MO_indexmotions(table);
        for (int i = 0; i < size; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(MO_findmotion("m" + std::to_string(i)), &table[i]);
        }
        EXPECT_EQ(MO_findmotion("M" + std::to_string(size)), nullptr);
    }
}

TEST_F(MotionLibrary, ArchiveMembersBindTheEntriesOfTheirNames) {
    const std::vector<uint8_t> clip = mkdata::motion::writeRestClip();
    std::vector<MotionEntry> table = {makeMotionEntry("STAND"), makeMotionEntry("WAVE"), makeMotionEntry("JUMP")};
    MO_indexmotions(table);
    for (const MotionEntry& entry : table) {
        EXPECT_FALSE(MO_available(&entry));
        EXPECT_NE(entry.flags & kMotionEntryUnbound, 0u);
    }
    const std::vector<BigMember> members = {{"stand", clip}, {"NOBODY", clip}, {"JUMP", {1, 2, 3}}};
    const std::vector<uint8_t> archive = writebigfile(members);
    std::string_view damaged;
    EXPECT_FALSE(MO_bindarchive(archive, &damaged));  // one member is damaged
    EXPECT_EQ(damaged, "JUMP");
    EXPECT_TRUE(MO_available(&table[0]));
    EXPECT_EQ(table[0].handle, 0);
    EXPECT_EQ(table[0].flags & kMotionEntryUnbound, 0u);
    // No member for it: never bound.
    EXPECT_FALSE(MO_available(&table[1]));
    EXPECT_EQ(table[1].handle, -1);
    EXPECT_NE(table[1].flags & kMotionEntryUnbound, 0u);
    // A damaged clip stays unbound.
    EXPECT_FALSE(MO_available(&table[2]));
    MO_unbindall(table);
}

// A slot taken again after use starts afresh: no motion, time 0, no neighbours, only the in-use flag.
TEST_F(MotionLibrary, ATakenSlotStartsAfresh) {
    const std::vector<uint8_t> clip = mkdata::motion::writeRestClip();
    std::vector<MotionEntry> table = {makeMotionEntry("STAND")};
    MO_indexmotions(table);
    ASSERT_TRUE(MO_bindclip(table[0], clip));
    MO_resetstates();
    MotionState& used = MO_takestate();
    used.motion = &table[0];
    used.time = 500;
    used.flags |= kMotionPastContact;
    MO_freestate(used);
    MotionState& again = MO_takestate();
    EXPECT_EQ(again.motion, nullptr);
    EXPECT_EQ(again.time, 0);
    EXPECT_EQ(again.flags, kMotionInUse);
    EXPECT_EQ(again.newer, nullptr);
    EXPECT_EQ(again.older, nullptr);
    MO_freestate(again);
    MO_unbindall(table);
}

TEST_F(MotionLibrary, ThePoolHoldsItsFirstSizeAndAFreedSlotIsTakenNext) {
    MO_initstates(kSlots + 10, kMemLow);  // a second start keeps the pool
    std::vector<MotionState*> taken;
    while (MO_hasfreestate()) taken.push_back(&MO_takestate());
    EXPECT_EQ(taken.size(), static_cast<size_t>(kSlots));
    MO_freestate(*taken[2]);
    ASSERT_TRUE(MO_hasfreestate());
    EXPECT_EQ(&MO_takestate(), taken[2]);
    EXPECT_FALSE(MO_hasfreestate());
    MO_resetstates();
    for (MotionState* state : taken) EXPECT_EQ(state->flags & kMotionInUse, 0u);
    // Slots are handed out from the first.
    EXPECT_EQ(&MO_takestate(), taken[0]);
}

std::vector<uint8_t> oneFrameClip() {
    HandClip clip;
    clip.records.push_back(HandRecord{});
    return handClipBytes(clip);
}

class MotionNames : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(69, kMemLow);  // the names' hash is made with the pool
        table = {makeMotionEntry("RUNFAST"), makeMotionEntry("ABCDEFGHIJ"), makeMotionEntry("WALK"),
                 makeMotionEntry("WALK"),    makeMotionEntry("AAAAAA"),     makeMotionEntry("KICK_LEFT")};
        MO_indexmotions(table);
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }

    std::vector<MotionEntry> table;
};

TEST_F(MotionNames, LookupFoldsCaseAndComparesTenCharacters) {
    struct Row {
        const char* what;
        std::string_view asked;
        int found;  // index in the table, -1 for none
    };
    const Row rows[] = {
        {"the name as written", "RUNFAST", 0},
        {"lower case finds capitals", "runfast", 0},
        {"an underline is kept as it is", "kick_left", 5},
        {"mixed case finds capitals", "RuNfAsT", 0},
        {"a shorter name is another name", "RUNFAS", -1},
        {"a longer name is another name", "RUNFASTER", -1},
        {"a full ten-character name", "abcdefghij", 1},
        {"agreeing in the first ten characters is the same name", "ABCDEFGHIJKL", 1},
        {"a name in no entry", "JUMP", -1},
        {"of two entries of one name the earlier answers", "walk", 2},
    };
    for (const Row& row : rows) {
        const MotionEntry* entry = MO_findmotion(row.asked);
        if (row.found < 0) {
            EXPECT_EQ(entry, nullptr) << row.what;
        } else {
            EXPECT_EQ(entry, &table[row.found]) << row.what;
        }
    }
}

TEST_F(MotionNames, IndexingNumbersEntriesAndLeavesThemUnbound) {
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].index, static_cast<int16_t>(i));
        EXPECT_EQ(table[i].handle, -1);
        EXPECT_NE(table[i].flags & 0x8000u, 0u);
        EXPECT_FALSE(MO_available(&table[i]));
        EXPECT_EQ(MO_getmotion(static_cast<int>(i)), &table[i]);
    }
    EXPECT_FALSE(MO_available(nullptr));

    // Indexing a table again leaves its clips to be bound again.
    const std::vector<uint8_t> bytes = oneFrameClip();
    ASSERT_TRUE(MO_bindclip(table[0], bytes));
    ASSERT_TRUE(MO_available(&table[0]));
    MO_indexmotions(table);
    EXPECT_FALSE(MO_available(&table[0]));
}

TEST_F(MotionNames, BindingGivesDataOnceAndUnbindingTakesItAway) {
    const std::vector<uint8_t> first = oneFrameClip();
    const std::vector<uint8_t> second = oneFrameClip();
    ASSERT_TRUE(MO_bindclip(table[0], first));
    ASSERT_TRUE(MO_bindclip(table[2], second));
    EXPECT_EQ(table[0].handle, 0);
    EXPECT_EQ(table[0].flags & 0x8000u, 0u);
    EXPECT_TRUE(MO_available(&table[0]));
    EXPECT_FALSE(MO_available(&table[1]));  // no clip of its name

    // Releasing the bytes of one clip marks only the motion whose data lies in them.
    MO_unbindrange(first);
    EXPECT_FALSE(MO_available(&table[0]));
    EXPECT_NE(table[0].flags & 0x8000u, 0u);
    EXPECT_TRUE(MO_available(&table[2]));

    MO_unbindall(table);
    for (const MotionEntry& entry : table) {
        EXPECT_FALSE(MO_available(&entry));
        EXPECT_NE(entry.flags & 0x8000u, 0u);
        EXPECT_FALSE(entry.data.has_value());
    }
}

TEST_F(MotionNames, ASlotPlayingAMotionThatLostItsDataIsCountedMissing) {
    const std::vector<uint8_t> bytes = oneFrameClip();
    ASSERT_TRUE(MO_bindclip(table[0], bytes));
    MotionState& state = MO_takestate();
    state.motion = &table[0];
    MotionState& idle = MO_takestate();  // plays nothing, so is never missing
    EXPECT_EQ(MO_missingcount(), 0);
    MO_unbindrange(bytes);  // the recount finds the slot
    EXPECT_EQ(MO_missingcount(), 1);
    MO_freestate(state);
    EXPECT_EQ(MO_missingcount(), 0);
    MO_freestate(idle);
}

TEST_F(MotionNames, ASecondStartKeepsTheFirstPoolAndResetsIt) {
    MO_settime(5000);
    MO_takestate();
    MO_initstates(8, kMemLow);
    EXPECT_EQ(MO_clock(), 0);
    int taken = 0;
    while (MO_hasfreestate()) {
        MO_takestate();
        ++taken;
    }
    EXPECT_EQ(taken, 69);  // all the first pool's slots free again, and no more
}

TEST_F(MotionNames, TheClockIsSetAndAddedTo) {
    MO_settime(1000);
    MO_addtime(256);
    EXPECT_EQ(MO_clock(), 1256);
    MO_addtime(-56);
    EXPECT_EQ(MO_clock(), 1200);
    MO_resetstates();
    EXPECT_EQ(MO_clock(), 0);
}

TEST_F(MotionNames, StoppingWithoutAPoolLeavesNothingToFree) {
    MO_exitstates();
    MO_exitstates();
    MO_initstates(2, kMemLow);  // a pool can be made again afterwards
    EXPECT_TRUE(MO_hasfreestate());
}

TEST_F(MotionNames, TakingPushingAndFreeingKeepTheChainLinked) {
    MotionState& head = MO_takestate();
    EXPECT_EQ(head.newer, nullptr);
    EXPECT_EQ(head.older, nullptr);
    EXPECT_EQ(head.motion, nullptr);
    EXPECT_EQ(head.time, 0);
    EXPECT_NE(head.flags & kMotionInUse, 0u);

    // Pushing on a state that has no newer neighbour puts the new one above it.
    MotionState& top = MO_pushstate(head);
    EXPECT_EQ(top.older, &head);
    EXPECT_EQ(top.newer, nullptr);
    EXPECT_EQ(head.newer, &top);

    // Pushing on a state that has one slides the new one in between.
    MotionState& middle = MO_pushstate(head);
    EXPECT_EQ(middle.older, &head);
    EXPECT_EQ(middle.newer, &top);
    EXPECT_EQ(top.older, &middle);
    EXPECT_EQ(head.newer, &middle);

    // Freeing the one in between joins its neighbours and answers its older one.
    EXPECT_EQ(MO_freestate(middle), &head);
    EXPECT_EQ(middle.flags & kMotionInUse, 0u);
    EXPECT_EQ(top.older, &head);
    EXPECT_EQ(head.newer, &top);

    // Freeing the oldest answers its newer one, which no longer has older states.
    top.flags |= kMotionHasOlder;
    EXPECT_EQ(MO_freestate(head), &top);
    EXPECT_EQ(top.older, nullptr);
    EXPECT_EQ(top.flags & kMotionHasOlder, 0u);

    // Freeing the last of a chain answers none.
    EXPECT_EQ(MO_freestate(top), nullptr);
}

TEST_F(MotionNames, TheReplayBorrowsTheRingOfAFixedSlotPerFigureAndLayer) {
    std::vector<MotionState*> slots;
    while (MO_hasfreestate()) slots.push_back(&MO_takestate());  // in pool order, from a fresh free list
    ASSERT_EQ(slots.size(), 69u);
    struct Row {
        const char* what;
        int figure, layer, slot;
    };
    const Row rows[] = {
        {"the first figure's first layer", 0, 0, 0},
        {"a figure's second layer is the next slot", 3, 1, 7},
        {"the last figure", 22, 1, 45},
        {"a figure past the last is the last", 30, 0, 44},
        {"a figure below the first is the first", -1, 1, 1},
    };
    for (const Row& row : rows) {
        MotionState& slot = *slots[static_cast<size_t>(row.slot)];
        slot.cache = kMotionCacheFrames | kMotionCacheRoot;
        slot.frame = 5;
        EXPECT_EQ(&MO_playerslot(row.figure, row.layer), &slot.ring) << row.what;
        EXPECT_EQ(slot.cache, 0u) << row.what;
        EXPECT_EQ(slot.frame, -1) << row.what;
    }
}

}  // namespace
