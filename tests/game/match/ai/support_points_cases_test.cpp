// Where the four support points of the attacking shape lie around the ball holder. Worked out by hand in the
// attacking team's own frame (pitch 4080 x 5664): a step of 680 across, the touch limit 1800, ahead and behind
// 708 along the pitch, a wide point 170 further up unless that reaches 944, and a point pushed past the touch limit
// turned back by ((x - 1800) x 21) >> 3, at most 680: away from the goal beyond z = 1968, forward otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/match/ai/team_ai.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class SupportPoints : public DecisionTest {
protected:
    void SetUp() override { startStill(); }
};

TEST_F(SupportPoints, LieAroundTheHolder) {
    struct Row {
        const char* name;
        int32_t x, z;  // of the holder, in his team's frame
        Vec3 ahead, left, right, behind;
    };
    const Row rows[] = {
        {"on the centre spot", 0, 0, {0, 0, 708}, {-680, 0, 170}, {680, 0, 170}, {0, 0, -708}},
        {"deep on the long axis", 0, -1000, {0, 0, -292}, {-680, 0, -830}, {680, 0, -830}, {0, 0, -1708}},
        {"a wide point reaching 943 goes up", 0, 773, {0, 0, 1481}, {-680, 0, 943}, {680, 0, 943}, {0, 0, 65}},
        {"a wide point that would reach 944 stays level",
         0,
         774,
         {0, 0, 1482},
         {-680, 0, 774},
         {680, 0, 774},
         {0, 0, 66}},
        // 1379 + 680 = 2059, 259 past the limit: 259 x 21 >> 3 = 679; the left point, worked on the mirror image, is
        // -1379 + 680 = -699 mirrored back.
        {"259 past the touch limit turns 679 forward", 1379, 0, {}, {699, 0, 170}, {1800, 0, 679}, {}},
        // 260 x 21 >> 3 = 682, held to 680.
        {"260 past turns the most, 680", 1380, 0, {}, {700, 0, 170}, {1800, 0, 680}, {}},
        // 30 x 21 >> 3 = 78; 80 x 21 >> 3 = 210.
        {"30 past the touch limit turns a little", 1150, 0, {}, {470, 0, 170}, {1800, 0, 78}, {}},
        {"80 past it turns 210", 1200, 0, {}, {520, 0, 170}, {1800, 0, 210}, {}},
        {"on the area's front line it still turns forward", 1500, 1968, {}, {820, 0, 1968}, {1800, 0, 2648}, {}},
        {"beyond it, back towards the half-way line", 1500, 1969, {}, {820, 0, 1969}, {1800, 0, 1289}, {}},
        // (1200 + 680 - 1800) x 21 >> 3 = 210.
        {"wide in the final third", 1200, 2000, {}, {520, 0, 2000}, {1800, 0, 1790}, {}},
        {"on the left the points are mirrored", -1500, 0, {}, {-1800, 0, 680}, {-820, 0, 170}, {}},
    };
    MatchTeam& side = team();
    MatchPlayer& holder = outfieldOf(side, 6);
    for (bool otherWay : {false, true}) {
        MatchTeam& attacking = otherWay ? rivals() : side;
        MatchPlayer& who = otherWay ? outfieldOf(rivals(), 6) : holder;
        const int32_t sign = otherWay ? -1 : 1;  // the frame of the side that attacks -z is turned half a turn
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(otherWay ? "attacking -z" : "attacking +z");
            enginestate.sideorder = attacking.index;
            put(who, sign * row.x, sign * row.z);
            ball.holder = ball.lastholder = &who;
            ball.position = who.pos();
            everybodySeesTheBall();
            TEAMAI_attackshape(attacking);
            const auto world = [sign](const Vec3& point) { return Vec3(sign * point.x, 0, sign * point.z); };
            if (row.x == 0) {  // straight along the pitch the moves ahead and behind are exact
                EXPECT_EQ(attacking.supportAhead.x, world(row.ahead).x);
                EXPECT_EQ(attacking.supportAhead.z, world(row.ahead).z);
                EXPECT_EQ(attacking.supportBehind.x, world(row.behind).x);
                EXPECT_EQ(attacking.supportBehind.z, world(row.behind).z);
            }
            // In his frame "left" is the mirror image of "right"; seen from the other end they swap on the pitch.
            EXPECT_EQ(attacking.supportLeft.x, world(row.left).x);
            EXPECT_EQ(attacking.supportLeft.z, world(row.left).z);
            EXPECT_EQ(attacking.supportRight.x, world(row.right).x);
            EXPECT_EQ(attacking.supportRight.z, world(row.right).z);
        }
    }
}

TEST_F(SupportPoints, AheadReachesFartherFromAWideHolderInTheFinalThird) {
    struct Row {
        const char* name;
        int32_t x, z;
        int32_t reach;  // 708, and 1020 more from wide in the final third
    };
    // The point ahead is on the line from him to (0, 2496); its distance from him is the reach, give or take the
    // rounding of the sine and cosine.
    const Row rows[] = {
        {"wide in the final third", 1200, 1500, 1728},
        {"1056 across is not wide", 1056, 1500, 708},
        {"1057 across is", 1057, 1500, 1728},
        {"wide but on the final third's line", 1200, 944, 708},
        {"wide and just inside the final third", 1200, 945, 1728},
    };
    MatchTeam& side = team();
    MatchPlayer& holder = outfieldOf(side, 6);
    enginestate.sideorder = side.index;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        put(holder, row.x, row.z);
        ball.holder = ball.lastholder = &holder;
        ball.position = holder.pos();
        everybodySeesTheBall();
        TEAMAI_attackshape(side);
        const double dx = side.supportAhead.x - row.x;
        const double dz = side.supportAhead.z - row.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), row.reach, 3.0);
        // On the line towards (0, 2496), within half a 1024th of a turn of its direction.
        const double tx = 0 - row.x;
        const double tz = 2496 - row.z;
        EXPECT_NEAR((dx * tz - dz * tx) / std::sqrt(tx * tx + tz * tz), 0.0, row.reach * 3.1416 / 1024 + 2);
    }
}

TEST_F(SupportPoints, ForwardsAlwaysRunAndOthersUpToTheMentalitysNumber) {
    struct Row {
        const char* name;
        Mentality mentality;  // at most 5, 4, 4, 3, 2 runners from all-out attack to all-out defence
        int32_t defendersLeft, midfieldersLeft;
        int32_t extraForwards;  // midfielders played as forwards
        int32_t runners, defendersRunning, midfieldersRunning;
        bool midfielderHolds = false;  // a midfielder holds the ball: he makes his run, but is no runner
        bool keeperFirst = false;      // the goalkeeper comes first in the running order
    };
    // The plain 4-4-2: two forwards, four midfielders, four defenders and the goalkeeper; nobody holds the ball.
    // The first of a line in the running order go, the rest of it hold.
    const Row rows[] = {
        {"all-out defence: only the two forwards", MentalityAllOutDefence, 4, 4, 0, 2, 0, 0},
        {"defensive: one more", MentalityDefensive, 4, 4, 0, 3, -1, -1},
        {"all-out attack: five", MentalityAllOutAttack, 4, 4, 0, 5, -1, -1},
        {"attacking: four", MentalityAttacking, 4, 4, 0, 4, -1, -1},
        {"balanced: four", MentalityBalanced, 4, 4, 0, 4, -1, -1},
        {"the holder, first in the order, runs but is not counted", MentalityDefensive, 4, 4, 0, 3, -1, -1, true},
        {"the holder, first in the order, leaves his line's last place to the next midfielder", MentalityAllOutAttack,
         0, 1, 0, 3, 0, 1, true},
        {"the goalkeeper never runs, even first in the order", MentalityAllOutAttack, 4, 4, 0, 5, -1, -1, false, true},
        {"all-out attack with one midfielder and no defender left to go", MentalityAllOutAttack, 0, 1, 0, 3, 0, 1},
        {"all-out attack with nobody left to go", MentalityAllOutAttack, 0, 0, 0, 2, 0, 0},
        {"forwards run past the limit", MentalityAllOutDefence, 4, 4, 1, 3, 0, 0},
    };
    MatchTeam& side = team();
    enginestate.sideorder = side.index;
    side.passTarget = nullptr;
    for (auto& entry : side.supportTable) entry = {kNobody, kNobody, kNobody, kNobody};
    const auto runOrder = side.runOrder;
    MatchPlayer& keeper = keeperOf(side);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        side.runOrder = runOrder;
        const auto toTheFront = [&](MatchPlayer* who) {  // the others keep their order
            auto* const at = std::find(side.runOrder.begin(), side.runOrder.begin() + side.playerCount, who);
            ASSERT_NE(at, side.runOrder.begin() + side.playerCount);
            std::rotate(side.runOrder.begin(), at, at + 1);
        };
        if (row.keeperFirst) toTheFront(&keeper);
        ball.holder = ball.lastholder = nullptr;
        MatchPlayer* holder = nullptr;
        if (row.midfielderHolds) {
            for (MatchPlayer* who : side.onPitch()) {
                if (!holder && who->homeLine == LineMidfield) holder = who;
            }
            ASSERT_NE(holder, nullptr);
            toTheFront(holder);  // first in the order, where counting him would leave one fewer to run
            ball.holder = ball.lastholder = holder;
            ball.position = holder->pos();
            everybodySeesTheBall();
        }
        side.mentality = row.mentality;
        side.defendersLeft = row.defendersLeft;
        side.midfieldersLeft = row.midfieldersLeft;
        int32_t madeForward = 0;
        for (MatchPlayer* who : side.onPitch()) {
            who->line = who->homeLine;
            who->runSlot = nullptr;
            if (who->line == LineMidfield && madeForward < row.extraForwards) {
                who->line = LineAttack;
                ++madeForward;
            }
        }
        TEAMAI_attackshape(side);
        int32_t runners = 0, defenders = 0, midfielders = 0, slot = 0;
        bool aDefenderHeld = false, aMidfielderHeld = false;
        for (int32_t order = 0; order < side.playerCount; ++order) {
            const MatchPlayer& who = *side.runOrder[order];
            const bool ofDefence = who.line == LineDefence || who.line == LineSweeper;
            if (&who == holder) {
                EXPECT_EQ(who.teamRole, RoleAttackingRun) << "the holder makes his run";
                continue;
            }
            if (who.teamRole != RoleAttackingRun) {
                EXPECT_EQ(who.teamRole, RoleHoldPosition) << "player " << who.number;
                aDefenderHeld = aDefenderHeld || ofDefence;
                aMidfielderHeld = aMidfielderHeld || who.line == LineMidfield;
                continue;
            }
            EXPECT_FALSE(ofDefence && aDefenderHeld)
                << "a defender runs after one before him held, player " << who.number;
            EXPECT_FALSE(who.line == LineMidfield && aMidfielderHeld)
                << "a midfielder runs after one before him held, player " << who.number;
            ++runners;
            defenders += who.line == LineDefence || who.line == LineSweeper ? 1 : 0;
            midfielders += who.line == LineMidfield ? 1 : 0;
            EXPECT_NE(who.line, LineKeeper);
            EXPECT_EQ(who.runSlot, &side.runSlots[slot++]) << "run slots go out in the running order";
        }
        EXPECT_EQ(runners, row.runners);
        if (row.defendersRunning >= 0) {
            EXPECT_EQ(defenders, row.defendersRunning);
        }
        if (row.midfieldersRunning >= 0) {
            EXPECT_EQ(midfielders, row.midfieldersRunning);
        }
        EXPECT_EQ(side.defendersLeft, row.defendersLeft) << "the team's own counts are left alone";
        EXPECT_EQ(side.midfieldersLeft, row.midfieldersLeft);
    }
}

TEST_F(SupportPoints, GoToThePlayersThatTheSupportTableNames) {
    MatchTeam& side = team();
    enginestate.sideorder = side.index;
    MatchPlayer& holder = outfieldOf(side, 6);
    for (bool withCover : {true, false}) {
        SCOPED_TRACE(withCover ? "with a player covering" : "with nobody covering");
        put(holder, 0, 0);
        ball.holder = ball.lastholder = &holder;
        ball.position = holder.pos();
        MatchPlayer& first = *side.players[3];
        MatchPlayer& second = *side.players[5];
        MatchPlayer& cover = *side.players[2];
        side.supportTable[holder.position] = {3, 5, static_cast<uint8_t>(holder.number), kNobody};
        // The next place's first supporter is his own first supporter: only the holder's place hands out roles.
        ASSERT_LT(holder.position + 1, static_cast<int32_t>(side.supportTable.size()));
        side.supportTable[holder.position + 1] = {3, kNobody, kNobody, kNobody};
        side.coverPlayer = withCover ? &cover : nullptr;
        everybodySeesTheBall();
        TEAMAI_attackshape(side);
        EXPECT_EQ(first.teamRole, RoleSupportAhead);
        EXPECT_EQ(second.teamRole, RoleSupportLeft);
        EXPECT_EQ(holder.teamRole, RoleAttackingRun) << "the holder never supports himself";
        int32_t right = 0, behind = 0;
        for (MatchPlayer* who : side.onPitch()) {
            right += who->teamRole == RoleSupportRight ? 1 : 0;
            behind += who->teamRole == RoleSupportBehind ? 1 : 0;
        }
        EXPECT_EQ(right, withCover ? 1 : 0);
        if (withCover) {
            EXPECT_EQ(cover.teamRole, RoleSupportRight);
        }
        EXPECT_EQ(behind, 0);
    }
}

}  // namespace
