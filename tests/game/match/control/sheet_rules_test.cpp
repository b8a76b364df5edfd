// Changes of players as a manager makes them: edited, confirmed, and carried out at a stoppage; and the own place
// that marks an opposing one.
#include <gtest/gtest.h>

#include <vector>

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
    static std::pair<ChangeVerdict, ChangeEffect> check(int a, int b) {
        ChangeEffect effect = ChangeEffect::NoChange;
        const ChangeVerdict verdict = SHEET_checkchange(kTeam, a, b, effect);
        return {verdict, effect};
    }
    // The slot of the current set that names an entry; -1 when none.
    static int slotNaming(int set, int entry) {
        const TacticSet& tactics = matchteams[kTeam].teamsheet.sets[set];
        for (int slot = 0; slot < kFormationPlaceCount; ++slot) {
            if (tactics.slots[slot].used && tactics.slots[slot].player == entry) return slot;
        }
        return -1;
    }
};

TEST_F(SheetRulesTest, NoSubstitutionsLeft) {
    sheet().remaining = 0;
    EXPECT_EQ(check(3, 12).first, ChangeVerdict::NoSubstitutionsLeft) << "none allowed";
    sheet().remaining = 1;
    EXPECT_EQ(check(3, 12).first, ChangeVerdict::Allowed) << "one allowed";
    EXPECT_EQ(SHEET_subsleft(kTeam), 1);
    ASSERT_TRUE(SHEET_changeplayers(kTeam, 3, 12));
    EXPECT_EQ(SHEET_subsleft(kTeam), 0) << "the pending one counts";
    // Another bench player in place of the pending one would not change the count, but none is left.
    EXPECT_EQ(check(12, 13).first, ChangeVerdict::NoSubstitutionsLeft);
    EXPECT_EQ(check(13, 12).first, ChangeVerdict::NoSubstitutionsLeft);
    EXPECT_FALSE(SHEET_changeplayers(kTeam, 12, 13));
    EXPECT_EQ(sheet().pending[3], 12) << "a refused change leaves the pending line-up";
}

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
    // The first used place of an order, skipping one.
    static int firstUsed(std::initializer_list<int> order, int skipped = -1) {
        for (const int place : order) {
            if (place != skipped && tactics().slots[place].used) return place;
        }
        return -1;
    }
};

constexpr std::initializer_list<int> kCornerOrderA = {16, 11, 10, 6, 5, 15, 14, 1, 9, 4, 13, 8, 3, 12, 7, 2, 0};
constexpr std::initializer_list<int> kCornerOrderB = {12, 7, 8, 2, 3, 13, 14, 1, 9, 4, 15, 10, 5, 16, 11, 6, 0};

// A role that names someone outside the current set is chosen afresh, whichever role it is: the corner takers by their
// orders, the free kick and the penalty by the longest kick (all alike here, so the first outfield place), the five
// further takers by power x accuracy in place order. One named inside the set keeps his role, and a further taker
// kept so is not chosen again.
TEST_F(TakerRulesTest, ATakerOutsideTheSetIsChosenAfreshAndOneInsideItStays) {
    auto& takers = matchteams[kTeam].teamsheet.takers;
    std::vector<int> outfield;
    for (int place = 1; place < kFormationPlaceCount; ++place) {
        if (tactics().slots[place].used) outfield.push_back(place);
    }
    ASSERT_GE(outfield.size(), 6U);
    int benched = 0;
    while (placeOfEntry(tactics(), benched)) ++benched;
    const int fresh[kSheetTakerCount] = {firstUsed(kCornerOrderA),
                                         firstUsed(kCornerOrderB),
                                         outfield[0],
                                         outfield[0],
                                         outfield[0],
                                         outfield[1],
                                         outfield[2],
                                         outfield[3],
                                         outfield[4]};
    for (int role = 0; role < kSheetTakerCount; ++role) {
        SCOPED_TRACE(testing::Message() << "role " << role);
        takers.fill(kNobody);
        takers[role] = static_cast<uint8_t>(benched);
        SHEET_checkroles(kTeam);
        EXPECT_EQ(takers[role], tactics().slots[fresh[role]].player) << "chosen afresh";

        const int last = outfield.back();
        takers.fill(kNobody);
        takers[role] = tactics().slots[last].player;
        SHEET_checkroles(kTeam);
        EXPECT_EQ(takers[role], tactics().slots[last].player) << "kept";
        for (int other = 4; other < kSheetTakerCount; ++other) {
            if (other != role && role >= 4) {
                EXPECT_NE(takers[other], tactics().slots[last].player) << "not chosen again as taker " << other;
            }
        }
    }
}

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

TEST_F(SheetRulesTest, ASentOffPlayerLeavesTheLineUp) {
    MatchPlayer* before[11];
    for (int position = 0; position < 11; ++position) before[position] = &player(kTeam, position);
    const int sheetPlayers = matchteams[kTeam].teamsheet.players;
    // A substitution for him waits; it is dropped with him.
    ASSERT_TRUE(SHEET_changeplayers(kTeam, 3, 12));
    ASSERT_EQ(SHEET_applychanges(kTeam), 1);
    SHEET_removeplayer(kTeam, 3);
    EXPECT_EQ(matchteams[kTeam].playerCount, 10);
    EXPECT_EQ(sheet().waiting, 0) << "the waiting substitution is dropped";
    for (int position = 3; position < 10; ++position) {
        EXPECT_EQ(sheet().onPitch[position], position + 1) << "position " << position;
        EXPECT_EQ(sheet().confirmed[position], position + 1) << "position " << position;
        EXPECT_EQ(sheet().pending[position], position + 1) << "position " << position;
        EXPECT_EQ(matchteams[kTeam].players[position], before[position + 1]) << "position " << position;
        EXPECT_EQ(matchteams[kTeam].players[position]->number, position) << "position " << position;
    }
    EXPECT_EQ(sheet().onPitch[10], 3) << "he stays just behind those on the pitch";
    EXPECT_EQ(sheet().confirmed[10], 3);
    EXPECT_EQ(sheet().pending[10], 3);
    EXPECT_EQ(matchteams[kTeam].players[10], before[3]);
    for (int set = 0; set < 3; ++set) {
        EXPECT_EQ(slotNaming(set, 3), -1) << "set " << set << ": his place is gone";
    }
    EXPECT_EQ(matchteams[kTeam].teamsheet.players, sheetPlayers - 1);
    for (int role = 0; role < kSheetTakerCount; ++role) {
        EXPECT_NE(matchteams[kTeam].teamsheet.takers[role], 3) << "role " << role;
    }
}

TEST_F(SheetRulesTest, ASentOffGoalkeeperLeavesNoGoalkeeper) {
    ASSERT_NE(matchteams[kTeam].goalkeeper, nullptr);
    SHEET_removeplayer(kTeam, 0);
    EXPECT_EQ(matchteams[kTeam].goalkeeper, nullptr);
    EXPECT_EQ(matchteams[kTeam].playerCount, 10);
}

}  // namespace
