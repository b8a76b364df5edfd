// Which team-mate each search finds: octagonal distances, and who is passed over, with the answers read from the
// rules.
#include <gtest/gtest.h>

#include "game/match/engine/searches.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Checks which player the SIDE_ searches return for a point, and which team attacks an end of the
// pitch. The constructor parks the whole of team 0 in a far corner with clean flags, and each
// search test then brings one or two outfield players, and sometimes the goalkeeper, close to the
// point, so that nobody else can be the answer. Eligibility is changed through flags, the team's
// caller, the skipped place or the player's action. All of it is written straight into the global
// matchteams, so tests that loop over rows set their positions and states afresh for each row.
class NearestPlayerCases : public MatchTest {
protected:
    // The parking places are at least 1900 + 2600 - 950 = 3550 from the centre spot, far beyond
    // the distances used in the tests, and 20 apart for each step in number. The target is set to
    // the same place, so a search by target does not find a parked player close by either.
    NearestPlayerCases() {
        startMatch();
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            each->mover.pos = {-1900, 0, 2600 + 20 * each->number};
            each->mover.target = each->mover.pos;
            each->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
            each->controlSlot = nullptr;
        }
        matchteams[0].caller = nullptr;
    }
    static MatchTeam& team() { return matchteams[0]; }
    // The first outfield players of team 0, by line-up order.
    static MatchPlayer& outfield(int which) {
        int found = 0;
        for (MatchPlayer* each : team().onPitch()) {
            if (each->isGoalkeeper()) continue;
            // The count is compared before it is raised, so 0 asks for the first outfield player
            // and 1 for the second. Goalkeepers are skipped without being counted.
            if (found++ == which) return *each;
        }
        return *team().players[1];
    }
    static MatchPlayer& keeper() { return *SIDE_goalkeeper(team()); }
};

TEST_F(NearestPlayerCases, DistancesAreOctagonal) {
    struct Row {
        const char* name;
        Vec3 a, b;
        // The measure is the sum of both sides less half the shorter one: 100 + 100 - 50 = 150 and
        // 60 + 60 - 30 = 90. A straight line would make the first diagonal 141, and adding the
        // sides would make the second 120.
        int nearer;  // 0 for a, 1 for b
    };
    const Row rows[] = {
        {"a diagonal of 100 is 150, beyond 145 straight",
         {100, 0, 100},
         {0, 0, 145},
         1},                                                                            // a straight line would say a
        {"a diagonal of 60 is 90, short of 95 straight", {60, 0, 60}, {-95, 0, 0}, 0},  // blocks would say b
        {"height does not count", {0, 500, 40}, {0, 0, 45}, 0},
    };
    for (const Row& row : rows) {
        // Moving pos is enough here. The targets stay in the far corner, and SIDE_nearest does not
        // look at them.
        outfield(0).mover.pos = row.a;
        outfield(1).mover.pos = row.b;
        EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody), row.nearer == 0 ? &outfield(0) : &outfield(1)) << row.name;
    }
    // Half of 31 is cut to 15 before it is taken from the sum of 71. Adding that 15 to the longer
    // side instead would give 55, so the order of the arithmetic shows in the result.
    outfield(0).mover.pos = {31, 0, -40};
    outfield(1).mover.pos = {500, 0, 500};
    int32_t distance = 0;
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody, &distance), &outfield(0));
    EXPECT_EQ(distance, 56) << "31 + 40 - 15";
}

TEST_F(NearestPlayerCases, WhoEachSearchPassesOver) {
    enum Search { Outfield, Any, Nearest, Target, TargetAll, Controllable };
    enum Case { Plain, KeeperNearest, NearestDown, NearestReserved, NearestSkipped, NearestCaller };
    struct Row {
        const char* name;
        Search search;
        Case setup;
        int found;  // -1 the goalkeeper, else the outfield player (0 the nearest, 1 the next)
    };
    const Row rows[] = {
        {"the nearest outfield player", Outfield, Plain, 0},
        {"not the goalkeeper", Outfield, KeeperNearest, 0},
        {"not one who is down", Outfield, NearestDown, 1},
        {"not one who is reserved", Outfield, NearestReserved, 1},
        {"not the one in the skipped place", Outfield, NearestSkipped, 1},
        {"not the caller of a one-two", Outfield, NearestCaller, 1},
        {"any player may be the goalkeeper", Any, KeeperNearest, -1},
        {"any player but not one who is down", Any, NearestDown, 1},
        {"any player may be the caller", Any, NearestCaller, 0},
        {"the nearest of all may be the goalkeeper", Nearest, KeeperNearest, -1},
        {"the nearest of all is not one who is down", Nearest, NearestDown, 1},
        {"the nearest of all skips the place", Nearest, NearestSkipped, 1},
        {"by target, not one who is down", Target, NearestDown, 1},
        {"by target among all, one who is down counts", TargetAll, NearestDown, 0},
        {"by target among all, not one who is reserved", TargetAll, NearestReserved, 1},
        {"controllable prefers an outfield player", Controllable, KeeperNearest, 0},
    };
    const Vec3 point{0, 0, 0};
    // Every row begins with the first player 100 away, the second 300 away and the goalkeeper
    // parked. Getting the second player therefore means that the first was passed over.
    for (const Row& row : rows) {
        MatchPlayer& first = outfield(0);
        MatchPlayer& second = outfield(1);
        // Only the first player is ever given a flag in the switch below, so only his flags have
        // to be taken back.
        first.playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
        team().caller = nullptr;
        keeper().mover.pos = keeper().mover.target = {-1900, 0, 2600};
        first.mover.pos = first.mover.target = {0, 0, 100};
        second.mover.pos = second.mover.target = {0, 0, 300};
        int32_t skip = kNobody;
        switch (row.setup) {
            case Plain: break;
            // At 20 the goalkeeper is nearer than both outfield players, so an answer of 0 in such
            // a row means the search refused him and not that he was farther off.
            case KeeperNearest: keeper().mover.pos = keeper().mover.target = {0, 0, 20}; break;
            case NearestDown: first.playerflags.set(PlayerFlag::Down); break;
            case NearestReserved: first.playerflags.set(PlayerFlag::Reserved); break;
            // The place to skip is handed over as the player's position, not as a pointer; kNobody
            // skips no one.
            case NearestSkipped: skip = first.position; break;
            case NearestCaller: team().caller = &first; break;
        }
        MatchPlayer* found = nullptr;
        switch (row.search) {
            case Outfield: found = SIDE_nearestoutfield(point, team(), skip); break;
            case Any: found = SIDE_nearestany(point, team(), skip); break;
            case Nearest: found = SIDE_nearest(point, team(), skip); break;
            case Target: found = SIDE_nearesttarget(point, team(), skip); break;
            case TargetAll: found = SIDE_nearesttargetall(point, team(), skip); break;
            case Controllable: found = SIDE_nearestcontrollable(point, team(), skip); break;
        }
        MatchPlayer* expected = row.found < 0 ? &keeper() : row.found == 0 ? &first : &second;
        EXPECT_EQ(found, expected) << row.name;
    }
}

// Position and target are crossed on purpose. The first player stands 50 away but runs to 900, the
// second stands 700 away but runs to 80, so a search that used the wrong one of the two would name
// the other player.
TEST_F(NearestPlayerCases, TargetSearchesGoByWhereThePlayersAreRunning) {
    outfield(0).mover.pos = {0, 0, 50};
    outfield(0).mover.target = {0, 0, 900};
    outfield(1).mover.pos = {0, 0, 700};
    outfield(1).mover.target = {0, 0, 80};
    int32_t distance = 0;
    EXPECT_EQ(SIDE_nearesttarget({0, 0, 0}, team(), kNobody, &distance), &outfield(1));
    EXPECT_EQ(distance, 80);
    EXPECT_EQ(SIDE_nearesttargetall({0, 0, 0}, team(), kNobody), &outfield(1));
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody), &outfield(0));
}

TEST_F(NearestPlayerCases, TheNearestAlongThePitch) {
    outfield(0).mover.pos = {1500, 0, -300};  // 50 from the line at -250, however far across
    outfield(1).mover.pos = {0, 0, -190};     // 60
    EXPECT_EQ(SIDE_nearestz(-250, team(), kNobody), &outfield(0));
    // Reserving the nearer player hands the answer to the one 60 away, so this search honours the
    // flag as well.
    outfield(0).playerflags.set(PlayerFlag::Reserved);
    EXPECT_EQ(SIDE_nearestz(-250, team(), kNobody), &outfield(1));
}

// A search with no eligible player returns null, so its result has to be checked before use.
// SIDE_nearesttargetall still finds someone because being down does not rule a player out there.
TEST_F(NearestPlayerCases, NobodyIsFoundWhenEveryoneIsDown) {
    for (MatchPlayer* each : team().onPitch()) each->playerflags.set(PlayerFlag::Down);
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody), nullptr);
    EXPECT_EQ(SIDE_nearestany({0, 0, 0}, team(), kNobody), nullptr);
    EXPECT_EQ(SIDE_nearestoutfield({0, 0, 0}, team(), kNobody), nullptr);
    EXPECT_NE(SIDE_nearesttargetall({0, 0, 0}, team(), kNobody), nullptr);
}

// For z above 0 the answer is the team whose side is 0, otherwise the team whose side is 1. At z =
// 0 that gives team 1 before the change of ends and team 0 after it.
TEST_F(NearestPlayerCases, TheTeamAttackingAnEnd) {
    struct Row {
        const char* name;
        int32_t side0;
        int32_t z;
        int32_t attacker;
    };
    const Row rows[] = {
        {"the far end is attacked by the team defending the near one", 0, 100, 0},
        {"the centre spot counts as the near end", 0, 0, 1},
        {"the near end", 0, -5, 1},
        {"after the change of ends", 1, 100, 1},
        {"after the change of ends, the centre spot", 1, 0, 0},
    };
    for (const Row& row : rows) {
        matchteams[0].side = row.side0;
        // The two sides must stay opposite, or both teams would defend the same end.
        matchteams[1].side = 1 - row.side0;
        EXPECT_EQ(SIDE_attackerat(row.z), row.attacker) << row.name;
    }
}

TEST_F(NearestPlayerCases, TheNearestNotBusyPassesOverFallenActions) {
    struct Row {
        const char* name;
        ActionId action;
        bool passedOver;
    };
    const Row rows[] = {
        {"standing", ACT_STAND, false},
        {"positioning", ACT_POSITION, false},
        {"knocked down", ACT_FALL, true},
        {"getting up", ACT_GET_UP, true},
    };
    for (const Row& row : rows) {
        outfield(0).mover.pos = {0, 0, 100};
        outfield(1).mover.pos = {0, 0, 300};
        // The action alone decides here: the Down flag stays clear from the constructor, and the
        // second player stands, so he is free to be chosen in every row.
        outfield(0).action = row.action;
        outfield(1).action = ACT_STAND;
        EXPECT_EQ(SIDE_nearestnotbusy({0, 0, 0}, team(), kNobody), row.passedOver ? &outfield(1) : &outfield(0))
            << row.name;
    }
}

}  // namespace
