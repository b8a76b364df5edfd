#include "game/match/control/sheet.h"

#include <set>

#include "game/match/control/places.h"
#include "game/match/engine/attributes.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The plain squad has sixteen; the first eleven start in the order of their places, so entry n plays at position n.

class Sheets : public MatchTest {
protected:
    void SetUp() override {
        startMatch();
        matchclock.matchseconds = 60;
    }

    static SheetState& state() { return sheetstates[0]; }
};

TEST_F(Sheets, TheGoalkeeperCanBeReplacedToo) {
    constexpr int32_t kReserveKeeper = 11;
    ASSERT_TRUE(SHEET_changeplayers(0, 0, kReserveKeeper));
    SHEET_applychanges(0);
    EXPECT_EQ(SHEET_findwaiting(), &player(0, 0));
    EXPECT_TRUE(SHEET_dowaiting(0));
    EXPECT_EQ(state().onPitch[0], kReserveKeeper);
    EXPECT_EQ(SHEET_slotofentry(0, kReserveKeeper), kGoalkeeperPlace);
}

// The five further takers never repeat a player, the goalkeeper among them, and stay empty when too few are left.
TEST_F(Sheets, FurtherTakersRunOutWithThePlayers) {
    MatchTeam& team = matchteams[0];
    while (team.playerCount > 4) SHEET_removeplayer(0, team.playerCount - 1);
    for (int32_t role = kFirstPenaltyTaker; role < kSheetTakerCount; ++role) team.teamsheet.takers[role] = kNobody;
    SHEET_checkroles(0);
    std::set<int32_t> takers;
    for (int32_t role = kFirstPenaltyTaker; role < kSheetTakerCount; ++role) {
        if (team.teamsheet.takers[role] != kNobody) takers.insert(team.teamsheet.takers[role]);
    }
    EXPECT_EQ(takers, (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(team.teamsheet.takers[kSheetTakerCount - 1], kNobody);
}

TEST_F(Sheets, APlayerMissingFromTheSquadIsReplacedByTheBestLeft) {
    matchsettings.sides[0].sheet.sets[0].slots[13].player = 9999;
    startMatch();
    EXPECT_EQ(SHEET_lineupentry(0, 9), 9);
    EXPECT_EQ(SHEET_slotofentry(0, 9), 13);
}

}  // namespace
