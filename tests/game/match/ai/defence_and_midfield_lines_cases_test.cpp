// Where a team holds its defensive and midfield lines, and which opponents its defenders take by their zonal slots.
// Every expected value is read from the rules of the lines and worked out by hand (the goal lines at z = +-2832).
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ai/team_ai.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class DefenceAndMidfieldLines : public DecisionTest {
protected:
    void SetUp() override { startStill(); }

    // Nobody counts for a line until a case says so; everybody of both teams stands far up the pitch.
    void clearLines(MatchTeam& side) {
        for (MatchPlayer* who : side.onPitch()) {
            PLAYER_setaction(*who, ACT_STAND);
            who->line = who->homeLine;
            who->playerflags.clear(PlayerFlag::Covering, PlayerFlag::CoverSwap, PlayerFlag::Down);
            who->attributes->attrflags.clear(AttrFlag::Injured);
            who->markTarget = nullptr;
            put(*who, who->number * 100 - 500, side.forward() * 2000);
        }
        side.teamflags.set(TeamFlag::InPossession);  // the lines only, no zonal marking
        enginestate.sideorder = side.index;
    }

    // The players of that line of the formation, in number order.
    std::vector<MatchPlayer*> ofLine(MatchTeam& side, TeamLine line) {
        std::vector<MatchPlayer*> found;
        for (MatchPlayer* who : side.onPitch()) {
            if (who->homeLine == line) found.push_back(who);
        }
        return found;
    }

    void holdsLine(MatchPlayer& who, int32_t z) {
        PLAYER_setaction(who, ACT_POSITION);
        put(who, who.pos().x, z);
    }
};

TEST_F(DefenceAndMidfieldLines, FollowTheFirstTwoDefendersAndMidfielders) {
    struct Row {
        const char* name;
        int32_t defenders[3];  // z of the first three defenders; 0 none in position
        int32_t midfielders[3];
        int32_t skipDefender;  // -1, or a defender who is covering for a team-mate
        int32_t defenceLine, midfieldLine;
        PlayerFlag skipFlag = PlayerFlag::Covering;
    };
    // Mean of two: their sum shifted right by one; of one: his own z. Defence line: the deeper mean + 480; midfield
    // line: the midfield mean + 720.
    const Row rows[] = {
        {"two of each", {-1000, -1200, 0}, {-200, -400, 0}, -1, -1100 + 480, -300 + 720},
        {"only the first two of each count", {-1000, -1200, -2500}, {-200, -400, 2500}, -1, -620, 420},
        {"an odd sum halves downwards", {-1001, -1200, 0}, {-201, -400, 0}, -1, -1101 + 480, -301 + 720},
        {"one defender is his own mean", {-900, 0, 0}, {-200, -400, 0}, -1, -900 + 480, 420},
        {"a covering defender does not count", {-1000, -1200, -1400}, {-200, -400, 0}, 0, -1300 + 480, 420},
        {"nor one swapping cover", {-1000, -1200, -1400}, {-200, -400, 0}, 0, -1300 + 480, 420, PlayerFlag::CoverSwap},
        {"a defender not in position is passed over for the next",
         {0, -1200, -2500},
         {-200, -400, 0},
         -1,
         -1850 + 480,
         420},
        {"no midfielder: the midfield line beyond the opposing goal line",
         {-1000, -1200, 0},
         {0, 0, 0},
         -1,
         -620,
         2832 + 720},
        {"midfielders deeper than the defenders set the defence line",
         {-100, -300, 0},
         {-800, -1000, 0},
         -1,
         -900 + 480,
         -900 + 720},
        {"no defender: the deeper mean is the midfield's", {0, 0, 0}, {-200, -400, 0}, -1, -300 + 480, 420},
        {"nobody: both fall back on the opposing goal line", {0, 0, 0}, {0, 0, 0}, -1, 2832 + 480, 2832 + 720},
    };
    MatchTeam& side = team();
    const std::vector<MatchPlayer*> defenders = ofLine(side, LineDefence);
    const std::vector<MatchPlayer*> midfielders = ofLine(side, LineMidfield);
    ASSERT_GE(defenders.size(), 3u);
    ASSERT_GE(midfielders.size(), 3u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearLines(side);
        for (int which = 0; which < 3; ++which) {
            if (row.defenders[which] != 0) holdsLine(*defenders[which], row.defenders[which]);
            if (row.midfielders[which] != 0) holdsLine(*midfielders[which], row.midfielders[which]);
        }
        if (row.skipDefender >= 0) defenders[row.skipDefender]->playerflags.set(row.skipFlag);
        TEAMAI_lines(side);
        EXPECT_EQ(side.defenceLine, row.defenceLine);
        EXPECT_EQ(side.midfieldLine, row.midfieldLine);
    }
}

TEST_F(DefenceAndMidfieldLines, AreMirroredForTheSideThatAttacksTheOtherWay) {
    MatchTeam& side = rivals();
    const std::vector<MatchPlayer*> defenders = ofLine(side, LineDefence);
    const std::vector<MatchPlayer*> midfielders = ofLine(side, LineMidfield);
    clearLines(side);
    holdsLine(*defenders[0], 1000);
    holdsLine(*defenders[1], 1201);  // 2201 >> 1 = 1100
    holdsLine(*midfielders[0], 200);
    holdsLine(*midfielders[1], 400);
    TEAMAI_lines(side);
    EXPECT_EQ(side.defenceLine, 1100 - 480);
    EXPECT_EQ(side.midfieldLine, 300 - 720);
    clearLines(side);
    TEAMAI_lines(side);
    EXPECT_EQ(side.defenceLine, -2832 - 480) << "nobody in position: the goal line that they attack";
    EXPECT_EQ(side.midfieldLine, -2832 - 720);
}

TEST_F(DefenceAndMidfieldLines, AreLeftAloneOnTheOtherTeamsTurn) {
    MatchTeam& side = team();
    clearLines(side);
    side.defenceLine = 77;
    side.midfieldLine = 88;
    side.goalSideCount = 5;
    enginestate.sideorder = side.opponents->index;
    TEAMAI_lines(side);
    TEAMAI_countgoalside(side);
    EXPECT_EQ(side.defenceLine, 77);
    EXPECT_EQ(side.midfieldLine, 88);
    EXPECT_EQ(side.goalSideCount, 5);
}

TEST_F(DefenceAndMidfieldLines, DefendersTakeTheOpponentsInTheirZonalSlots) {
    struct Opponent {
        int32_t slot, z;
    };
    struct Row {
        const char* name;
        int32_t firstSlot, secondSlot;  // of our two defenders in position, in number order
        Opponent opponents[3];          // slot -1: not used
        int32_t defendersLeft;
        int32_t firstMarks, secondMarks;  // the index of the opponent each one takes, -1 none
        int32_t midfielderSlot = 16;      // of our first midfielder in position
        int32_t midfielderMarks = -1;
        int32_t attackerSlot = -1;  // -1: our first attacker is left as he is; else he positions himself in it
        int32_t midfieldersLeft = 4;
    };
    // Our defenders at z -1000 and -1200 and midfielders at -200 and -400 put the lines at -1100 + 480 = -620 and
    // -300 + 720 = 420. First zonal slots: 3 -> 15, 4 -> 14, 5 -> 13; second: 3 -> 14, 4 -> 14, 5 -> 14. The sweeper
    // (1) has only a second (14); a midfielder in place 7 takes 11 first; an attacker marks no zone.
    const Row rows[] = {
        {"the opponent in his first zonal slot", 3, 2, {{15, 0}, {-1, 0}, {-1, 0}}, 4, 0, -1},
        {"failing that the one in his second", 3, 2, {{14, 0}, {-1, 0}, {-1, 0}}, 4, 0, -1},
        {"each defender his own", 3, 4, {{15, 0}, {14, 0}, {-1, 0}}, 4, 0, 1},
        {"every first choice before any second", 5, 4, {{14, 0}, {-1, 0}, {-1, 0}}, 4, -1, 0},
        {"more deep opponents than defenders left: no zonal marking",
         3,
         4,
         {{15, -700}, {14, -800}, {-1, 0}},
         1,
         -1,
         -1},
        {"as many deep opponents as defenders left", 3, 4, {{15, -700}, {14, -800}, {-1, 0}}, 2, 0, 1},
        {"an opponent on the defence line counts as deep", 3, 4, {{15, -620}, {14, -619}, {-1, 0}}, 1, 0, 1},
        {"the sweeper, who has only a second choice", 1, 2, {{14, 0}, {-1, 0}, {-1, 0}}, 4, 0, -1},
        {"a midfielder takes the one in his first zonal slot", 3, 4, {{11, 0}, {-1, 0}, {-1, 0}}, 4, -1, -1, 7, 0},
        {"an attacker takes nobody", 3, 4, {{11, 0}, {-1, 0}, {-1, 0}}, 4, -1, -1, 16, -1, 7},
        // Between the two lines the opponents count for the midfield band; the defenders still take theirs.
        {"more opponents in midfield than midfielders left: no zonal marking in midfield",
         3,
         4,
         {{11, 0}, {14, 100}, {15, 200}},
         4,
         2,
         1,
         7,
         -1,
         -1,
         2},
        {"as many opponents in midfield as midfielders left",
         3,
         4,
         {{11, 0}, {14, 100}, {15, 200}},
         4,
         2,
         1,
         7,
         0,
         -1,
         3},
    };
    MatchTeam& side = team();
    const std::vector<MatchPlayer*> defenders = ofLine(side, LineDefence);
    const std::vector<MatchPlayer*> midfielders = ofLine(side, LineMidfield);
    const std::vector<MatchPlayer*> attackers = ofLine(side, LineAttack);
    ASSERT_FALSE(attackers.empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearLines(side);
        side.teamflags.clear(TeamFlag::InPossession);
        ball.holder = nullptr;
        for (MatchPlayer* who : rivals().onPitch()) {
            who->slot = 0;
            who->playerflags.clear(PlayerFlag::Down, PlayerFlag::OutOfPosition, PlayerFlag::Covering);
            who->attributes->attrflags.clear(AttrFlag::Injured);
            put(*who, who->number * 100 - 500, 2000);
        }
        holdsLine(*defenders[0], -1000);
        holdsLine(*defenders[1], -1200);
        defenders[0]->slot = row.firstSlot;
        defenders[1]->slot = row.secondSlot;
        holdsLine(*midfielders[0], -200);
        holdsLine(*midfielders[1], -400);
        midfielders[0]->slot = row.midfielderSlot;
        midfielders[1]->slot = 16;  // looks for slots 2 and 3, which nobody holds
        MatchPlayer& attacker = *attackers[0];
        attacker.zoneTarget = nullptr;
        if (row.attackerSlot >= 0) {
            holdsLine(attacker, -1000);
            attacker.slot = row.attackerSlot;
        }
        side.defendersLeft = row.defendersLeft;
        side.midfieldersLeft = row.midfieldersLeft;
        MatchPlayer* opponents[3] = {};
        for (int which = 0; which < 3; ++which) {
            if (row.opponents[which].slot < 0) continue;
            opponents[which] = &outfieldOf(rivals(), 3 + which);
            opponents[which]->slot = row.opponents[which].slot;
            put(*opponents[which], 0, row.opponents[which].z);
        }
        TEAMAI_lines(side);
        ASSERT_EQ(side.defenceLine, -620);
        ASSERT_EQ(side.midfieldLine, 420);
        EXPECT_EQ(defenders[0]->zoneTarget, row.firstMarks < 0 ? nullptr : opponents[row.firstMarks]);
        EXPECT_EQ(defenders[1]->zoneTarget, row.secondMarks < 0 ? nullptr : opponents[row.secondMarks]);
        EXPECT_EQ(midfielders[0]->zoneTarget, row.midfielderMarks < 0 ? nullptr : opponents[row.midfielderMarks]);
        EXPECT_EQ(attacker.zoneTarget, nullptr);
    }
}

}  // namespace
