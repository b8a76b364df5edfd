// A team sheet handed back during a match, and the takers chosen afresh for the roles it leaves open.
#include <gtest/gtest.h>

#include "game/match/control/places.h"
#include "game/match/control/sheet.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int kTeam = 0;

// Squad entries 0..10 start, 11..15 sit on the bench.
class SheetRulesTest : public MatchTest {
protected:
    void SetUp() override {
        startMatch();
        for (int position = 0; position < 11; ++position) {
            ASSERT_EQ(sheet().onPitch[position], position);
            ASSERT_EQ(sheet().confirmed[position], position);
            ASSERT_EQ(sheet().pending[position], position);
        }
        ASSERT_EQ(matchsettings.sides[kTeam].squadsize, 16);
        sheet().remaining = 3;
        sheet().waiting = 0;
        sheet().pendingCount = 0;
        matchclock.matchseconds = 600;
        foulrecord = {};
    }
    static SheetState& sheet() { return sheetstates[kTeam]; }
};

// The team-management screens hand a sheet back during a match: every set takes the record's formation number and the
// offsets of all its places, the set in force stays in force, and a taker who is not on the pitch becomes nobody in the
// record and leaves the side's sheet.
TEST_F(SheetRulesTest, ASheetHandedBackTakesEveryPlacesOffsetsAndDropsTakersOffThePitch) {
    KddbTeamSheet& own = matchteams[kTeam].teamsheet;
    const uint8_t inForce = own.currentSet;
    KddbTeamSheet record = own;
    for (int set = 0; set < kTacticSetCount; ++set) {
        record.sets[set].formation = static_cast<uint8_t>(set + 1);
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            record.sets[set].slots[place].x = static_cast<int8_t>(set * kFormationPlaceCount + place - 25);
            record.sets[set].slots[place].y = static_cast<int8_t>(25 - place - set);
        }
    }
    record.takers[0] = 13;  // on the bench
    record.takers[1] = 4;   // on the pitch
    SHEET_setformations(record, kTeam);
    for (int set = 0; set < kTacticSetCount; ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(own.sets[set].formation, set + 1);
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            EXPECT_EQ(own.sets[set].slots[place].x, set * kFormationPlaceCount + place - 25) << "place " << place;
            EXPECT_EQ(own.sets[set].slots[place].y, 25 - place - set) << "place " << place;
        }
    }
    EXPECT_EQ(own.currentSet, inForce);
    EXPECT_EQ(record.takers[0], kNobody);
    EXPECT_NE(own.takers[0], 13);  // the role check then fills the empty role from the pitch
    EXPECT_EQ(own.takers[1], 4);
}

TEST_F(SheetRulesTest, FurtherTakersNeverRepeat) {
    const auto& takers = matchteams[kTeam].teamsheet.takers;
    for (int role = 4; role <= 8; ++role) {
        EXPECT_NE(takers[role], kNobody) << "role " << role << ": eleven players leave five to take them";
        for (int other = 4; other < role; ++other) {
            EXPECT_NE(takers[role], takers[other]) << "roles " << other << " and " << role;
        }
    }
}

// The takers chosen afresh: every player kicks 5 for power and accuracy unless a case says otherwise.
class TakerRulesTest : public SheetRulesTest {
protected:
    void SetUp() override {
        SheetRulesTest::SetUp();
        for (int position = 0; position < matchteams[kTeam].playerCount; ++position) {
            PlayerAttributes& skills = *player(kTeam, position).attributes;
            skills.skill15 = 5;
            skills.skill16 = 5;
            skills.attrflags.clear(AttrFlag::Injured);
        }
        matchteams[kTeam].teamsheet.takers.fill(kNobody);
    }
    static const TacticSet& tactics() { return currentTactics(matchteams[kTeam]); }
    // The figure of the player whom a place of the current set names.
    static MatchPlayer& inPlace(int place) {
        const int entry = tactics().slots[place].player;
        for (int position = 0; position < matchteams[kTeam].playerCount; ++position) {
            if (sheet().onPitch[position] == entry) return player(kTeam, position);
        }
        ADD_FAILURE() << "nobody in place " << place;
        return player(kTeam, 0);
    }
    // The first used place of an order.
    static int firstUsed(std::initializer_list<int> order) {
        for (const int place : order) {
            if (tactics().slots[place].used) return place;
        }
        return -1;
    }
};

// Held at 0, the goalkeeper loses the free kick to an outfield player whose longest kick scores but 1 (0 x 100 + 1).
TEST_F(TakerRulesTest, TheGoalkeepersCapAtNothingLosesToTheLeastKick) {
    for (int position = 0; position < matchteams[kTeam].playerCount; ++position) {
        player(kTeam, position).attributes->skill15 = 0;
        player(kTeam, position).attributes->skill16 = 0;
    }
    const int feeble = firstUsed({10, 9, 8, 7, 11});
    ASSERT_GE(feeble, 0);
    inPlace(feeble).attributes->skill15 = 1;
    SHEET_checkroles(kTeam);
    EXPECT_EQ(matchteams[kTeam].teamsheet.takers[2], tactics().slots[feeble].player);
}

}  // namespace
