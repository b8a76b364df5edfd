#include "game/match/control/sheet.h"

#include <set>

#include "game/match/control/places.h"
#include "game/match/engine/attributes.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The plain squad has sixteen; the first eleven start in the order of their places, so entry n plays at position n.
constexpr int32_t kBench = 12;
constexpr int32_t kStarter = 3;  // the inside right back, in place 5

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

// A player sent off leaves his line one shorter, closed up, and the players behind him in the line-up move up.
TEST_F(Sheets, ASendingOffClosesTheLine) {
    MatchTeam& team = matchteams[0];
    MatchPlayer* const removed = team.players[kStarter];
    MatchPlayer* const next = team.players[kStarter + 1];
    ASSERT_TRUE(SHEET_changeplayers(0, kStarter, kBench));
    SHEET_applychanges(0);

    SHEET_removeplayer(0, kStarter);
    EXPECT_EQ(team.playerCount, 10);
    EXPECT_EQ(team.teamsheet.players, 10);
    EXPECT_EQ(state().waiting, 0) << "his substitution is dropped";
    EXPECT_EQ(team.players[kStarter], next);
    EXPECT_EQ(next->number, kStarter);
    EXPECT_EQ(state().onPitch[kStarter], kStarter + 1);
    EXPECT_EQ(team.players[10], removed);
    EXPECT_EQ(state().onPitch[10], kStarter);
    for (const TacticSet& set : team.teamsheet.sets) {
        EXPECT_EQ(set.style.defenders, 3);
        EXPECT_FALSE(placeOfEntry(set, kStarter));
        EXPECT_EQ(placeOfEntry(set, 1), 3);
        EXPECT_EQ(placeOfEntry(set, 2), 4);
        EXPECT_EQ(placeOfEntry(set, 4), 5);
    }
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

// Each player is linked to four team-mates by the table of his team's mentality: the one in the slot it prefers, else
// the first of that link's alternatives who is there, is not the player himself and is not linked to him already.
TEST_F(Sheets, LinksGoToThePreferredSlotsOrTheirFirstFreeAlternative) {
    constexpr struct {
        const char* name;
        Mentality mentality;
        int32_t place;
        std::array<uint8_t, kSupportPointCount> links;  // line-up positions, the plain squad's entry n at n
    } kCases[] = {
        {"the right of midfield, an empty centre beside him", MentalityBalanced, 8, {9, 7, 5, 2}},
        {"a forward, an empty slot and then himself passed over", MentalityBalanced, 15, {9, 8, 6, 7}},
        {"the other forward in the attacking table, with no first link", MentalityAllOutAttack, 13, {kNobody, 7, 5, 6}},
        {"the right of midfield in the attacking table", MentalityAllOutAttack, 8, {7, 3, 1, 2}},
        {"a forward in the defensive table, a team-mate never linked twice",
         MentalityDefensive,
         15,
         {kNobody, 7, 9, 3}},
    };
    MatchTeam& team = matchteams[0];
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        team.mentality = c.mentality;
        SHEET_buildlinks(0);
        EXPECT_EQ(team.supportTable[c.place], c.links);
    }
}

}  // namespace
