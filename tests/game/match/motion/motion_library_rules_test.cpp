// The motion library: finding clips by name whatever their case, binding and unbinding them, the motion clock, and
// the pool of states with its links, against cases worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/file/big_writer.h"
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

TEST_F(MotionLibrary, NamesAreFoundWhateverTheirCaseAndOnlyTenLettersCount) {
    std::vector<MotionEntry> table = {makeMotionEntry("RUNFAST"),    makeMotionEntry("KICK_LEFT"),
                                      makeMotionEntry("ABCDEFGHIJ"), makeMotionEntry("DUP"),
                                      makeMotionEntry("DUP"),        MotionEntry{}};
    table.back().name[0] = 0;
    MO_indexmotions(std::span(table.data(), table.size() - 1));
    constexpr struct {
        const char* name;
        const char* lookup;
        int index;  // -1: none
    } kCases[] = {
        {"as written", "RUNFAST", 0},
        {"in lower case", "runfast", 0},
        {"in mixed case", "RunFast", 0},
        {"with its underline", "kick_left", 1},
        {"a name of ten letters", "abcdefghij", 2},
        {"longer names agreeing in ten letters", "ABCDEFGHIJKL", 2},
        {"a shorter name is another", "RUNFAS", -1},
        {"a longer name is another", "RUNFASTER", -1},
        {"a name never entered", "WALK", -1},
        {"the first of two alike", "dup", 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const MotionEntry* found = MO_findmotion(c.lookup);
        if (c.index < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_EQ(found, &table[c.index]);
        }
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].index, i);
        EXPECT_EQ(table[i].handle, -1);
        EXPECT_EQ(MO_getmotion(i), &table[i]);
    }
    EXPECT_EQ(MO_getmotion(5), nullptr);
}

TEST_F(MotionLibrary, EveryNameOfABigTableIsFoundAlongItsProbes) {
    std::vector<MotionEntry> table;
    for (int i = 0; i < 3000; ++i) table.push_back(makeMotionEntry("M" + std::to_string(i)));
    MO_indexmotions(table);
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MO_findmotion("m" + std::to_string(i)), &table[i]);
    }
    EXPECT_EQ(MO_findmotion("M3000"), nullptr);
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
    EXPECT_FALSE(MO_available(nullptr));

    // Releasing the archive's bytes leaves its entries without data.
    MO_unbindrange(archive);
    EXPECT_FALSE(MO_available(&table[0]));
    EXPECT_NE(table[0].flags & kMotionEntryUnbound, 0u);

    EXPECT_TRUE(MO_bindclip(table[1], clip));
    EXPECT_TRUE(MO_available(&table[1]));
    MO_unbindall(table);
    for (const MotionEntry& entry : table) {
        EXPECT_FALSE(MO_available(&entry));
        EXPECT_FALSE(entry.data.has_value());
    }
}

TEST_F(MotionLibrary, StatesThatPlayALostMotionAreCounted) {
    const std::vector<uint8_t> clip = mkdata::motion::writeRestClip();
    std::vector<MotionEntry> table = {makeMotionEntry("STAND")};
    MO_indexmotions(table);
    ASSERT_TRUE(MO_bindclip(table[0], clip));
    MotionState& playing = MO_takestate();
    playing.motion = &table[0];
    MotionState& idle = MO_takestate();
    EXPECT_EQ(MO_missingcount(), 0);
    MO_unbindall(table);
    EXPECT_EQ(MO_missingcount(), 1);
    MO_freestate(playing);
    EXPECT_EQ(MO_missingcount(), 0);
    MO_freestate(idle);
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

TEST_F(MotionLibrary, TheClockIsSetAddedToAndResetWithThePool) {
    MO_settime(100);
    MO_addtime(28);
    EXPECT_EQ(MO_clock(), 128);
    MO_addtime(-28);
    EXPECT_EQ(MO_clock(), 100);
    MO_resetstates();
    EXPECT_EQ(MO_clock(), 0);
}

TEST_F(MotionLibrary, APushedStateIsLinkedAsTheNewerNeighbour) {
    MotionState& oldest = MO_takestate();
    EXPECT_NE(oldest.flags & kMotionInUse, 0u);
    EXPECT_EQ(oldest.time, 0);
    EXPECT_EQ(oldest.motion, nullptr);
    EXPECT_EQ(oldest.newer, nullptr);
    EXPECT_EQ(oldest.older, nullptr);
    MotionState& newest = MO_pushstate(oldest);
    EXPECT_EQ(newest.older, &oldest);
    EXPECT_EQ(oldest.newer, &newest);
    EXPECT_EQ(newest.newer, nullptr);
    // Pushed onto the oldest again, the new one goes between the two.
    MotionState& middle = MO_pushstate(oldest);
    EXPECT_EQ(middle.older, &oldest);
    EXPECT_EQ(middle.newer, &newest);
    EXPECT_EQ(newest.older, &middle);
    EXPECT_EQ(oldest.newer, &middle);

    // Freeing the middle joins its neighbours and gives the older one.
    EXPECT_EQ(MO_freestate(middle), &oldest);
    EXPECT_EQ(middle.flags & kMotionInUse, 0u);
    EXPECT_EQ(newest.older, &oldest);
    EXPECT_EQ(oldest.newer, &newest);
    // Freeing the oldest leaves the newest with nothing older, and gives the newer one.
    newest.flags |= kMotionHasOlder;
    EXPECT_EQ(MO_freestate(oldest), &newest);
    EXPECT_EQ(newest.older, nullptr);
    EXPECT_EQ(newest.flags & kMotionHasOlder, 0u);
    EXPECT_EQ(MO_freestate(newest), nullptr);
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

// Slot figure × 2 + layer of the pool, figures clamped to 0..22; the first slot taken after a reset is slot 0.
class PlayerSlots : public testing::Test {
protected:
    void SetUp() override {
        initmemory(1 << 20);
        MO_initstates(69, kMemLow);
    }
    void TearDown() override {
        MO_exitstates();
        freememory();
    }
};

TEST_F(PlayerSlots, AReplayBorrowsTheRingOfAFigureAndLayer) {
    MotionState& first = MO_takestate();
    MotionState& second = MO_takestate();
    first.cache = kMotionCacheRoot | kMotionCacheFrames;
    first.frame = 5;
    EXPECT_EQ(&MO_playerslot(0, 0), &first.ring);
    EXPECT_EQ(first.cache, 0u);
    EXPECT_EQ(first.frame, -1);
    EXPECT_EQ(&MO_playerslot(0, 1), &second.ring);
    EXPECT_EQ(&MO_playerslot(-1, 1), &second.ring);
    EXPECT_EQ(&MO_playerslot(30, 0), &MO_playerslot(22, 0));
    EXPECT_NE(&MO_playerslot(22, 0), &MO_playerslot(21, 0));
    EXPECT_NE(&MO_playerslot(22, 0), &MO_playerslot(22, 1));
}

TEST(MotionLibraryEnd, EndingWithoutAPoolFreesNothing) {
    MO_exitstates();
    MO_exitstates();
    initmemory(1 << 20);
    MO_initstates(3, kMemLow);
    int count = 0;
    while (MO_hasfreestate()) {
        MO_takestate();
        ++count;
    }
    EXPECT_EQ(count, 3);
    MO_exitstates();
    freememory();
}

}  // namespace
