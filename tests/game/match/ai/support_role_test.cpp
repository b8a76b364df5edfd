// How a supporter of the attack picks his point, holds it and runs: the breaks into the area, a free support point,
// a wide man coming short for his goalkeeper, defenders who wait, and when each step gives way to a fresh choice.
#include "game/match/ai/positioning.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum Step : int32_t { Choosing = 0, InPosition = 1, Running = 2 };

class SupportRole : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);  // targets are not kept onside
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        BALL_place({0, 0, -1500});
        ball.holder = nullptr;
        for (MatchTeam& team : matchteams) {
            team.keyPlayer = nullptr;
            team.throughPlayer = nullptr;
            team.teamflags.clear(TeamFlag::WingAttack);
            team.markingMode = 0;
        }
        enginestate.possessionticks = 600;
    }

    // A midfielder of the given side, on the pitch, minding nobody.
    static MatchPlayer& supporter(int side = 0) {
        MatchPlayer& who = player(side, 7);
        who.line = LineMidfield;
        who.teamRole = RoleSupportLeft;
        who.runSlot = nullptr;
        who.playerflags.clear(PlayerFlag::Covering);
        who.playerflags.clear(PlayerFlag::CoverSwap);
        who.playerflags.set(PlayerFlag::FreeRetarget);
        standAt(who, {-400, 0, -600 * who.team->forward()});
        return who;
    }

    // A team-mate already makes for the point, so that nobody else takes it.
    static void pointIsTaken(MatchTeam& team, const Vec3& point) { standAt(*team.players[8], point); }
};

// Holding his point or running to it, he chooses afresh once his wait or his run is over, the ball comes near, a wing
// attack starts or a team-mate is through. Back to `Choosing` clears the step's timer, so the re-planning stagger
// starts from the shirt number again.
TEST_F(SupportRole, ChoosesAgainOnceHisWaitOrRunIsOverOrThePlayChanges) {
    const struct {
        const char* name;
        Step step;
        TeamRole role;
        int32_t timer;  // ticks waited at the point, or run towards it
        int32_t toBall;
        bool wingAttack;
        bool throughPlayer;
        bool choosesAgain;
    } kCases[] = {
        // At his point a supporter waits 36 ticks and a runner 60; the ball is near within 384.
        {"a supporter one tick short of 36", InPosition, RoleSupportAhead, 35, 1000, false, false, false},
        {"a supporter at 36", InPosition, RoleSupportAhead, 36, 1000, false, false, true},
        {"the one behind waits 36 too", InPosition, RoleSupportBehind, 36, 1000, false, false, true},
        {"a runner at 36 waits on", InPosition, RoleAttackingRun, 36, 1000, false, false, false},
        {"a runner one tick short of 60", InPosition, RoleAttackingRun, 59, 1000, false, false, false},
        {"a runner at 60", InPosition, RoleAttackingRun, 60, 1000, false, false, true},
        {"the ball 384 away is not near", InPosition, RoleSupportAhead, 0, 384, false, false, false},
        {"the ball within 384", InPosition, RoleSupportAhead, 0, 383, false, false, true},
        {"a wing attack starts", InPosition, RoleSupportAhead, 0, 1000, true, false, true},
        {"a team-mate is through", InPosition, RoleSupportAhead, 0, 1000, false, true, true},
        // On his way he runs 35 ticks at most, and the ball is near at 384 already.
        {"35 ticks run", Running, RoleSupportLeft, 35, 1000, false, false, false},
        {"36 ticks run", Running, RoleSupportLeft, 36, 1000, false, false, true},
        {"the ball 385 away", Running, RoleSupportLeft, 0, 385, false, false, false},
        {"the ball 384 away", Running, RoleSupportLeft, 0, 384, false, false, true},
        {"a wing attack", Running, RoleSupportLeft, 0, 1000, true, false, true},
        {"a team-mate through", Running, RoleSupportLeft, 0, 1000, false, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& me = supporter();
        me.teamRole = c.role;
        if (c.wingAttack) matchteams[0].teamflags.set(TeamFlag::WingAttack);
        if (c.throughPlayer) matchteams[0].throughPlayer = &player(0, 10);
        me.actionstep = c.step;
        me.steptimer = c.timer;
        me.mover.toBall.length = c.toBall;
        ACT_POSITION_ATTACK_handler(me);
        EXPECT_EQ(me.actionstep, c.choosesAgain ? Choosing : c.step);
        if (c.choosesAgain) {
            EXPECT_EQ(me.steptimer, 0);
        }
    }
}

// On his way to his point he sprints while he heads within 85 of the way to it. The point is 100 straight upfield,
// too near for the hurry back onside to sprint him there.
TEST_F(SupportRole, SprintsOnHisRunOnlyWhenHeadedHisWay) {
    const struct {
        const char* name;
        int32_t headingOff;
        bool sprints;
    } kCases[] = {
        {"84 off his way: sprints", 84, true},
        // Within 85 includes 85.
        {"85 off his way: sprints", 85, true},
        {"85 off on the other side: sprints", -85, true},
        {"86 off his way: runs", 86, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchteams[0].markingMode = 2;  // a team that always sprints when it means to
        MatchPlayer& me = supporter();
        PLAYER_moveto(me, me.pos() + Vec3{0, 0, 100});
        me.mover.heading = c.headingOff;
        me.actionstep = Running;
        me.steptimer = 0;
        me.mover.toBall.length = 1000;
        me.attributes->sprintrequest = 0;
        ACT_POSITION_ATTACK_handler(me);
        ASSERT_EQ(me.actionstep, Running);
        EXPECT_EQ(PLAYER_issprinting(me), c.sprints);
    }
}

// Team-mates re-plan at different ticks: the step's timer starts at twice the shirt number.
TEST_F(SupportRole, StaggersHisNextChoiceByHisNumber) {
    for (const int number : {0, 10}) {
        SCOPED_TRACE(number);
        SetUp();
        MatchPlayer& me = supporter();
        me.number = number;
        pointIsTaken(matchteams[0], matchteams[0].supportLeft);
        me.actionstep = Choosing;
        ACT_POSITION_ATTACK_handler(me);
        EXPECT_EQ(me.actionstep, InPosition);  // his point is short of the attacking third and nobody sprints
        EXPECT_EQ(me.steptimer, 2 * number);
    }
}

// In a wing attack without a run slot he runs to x = 16 x (a draw mod 66), on his own side of the pitch, and
// z = half length - 144 - 16 x (a draw mod 45) towards the opponents' goal; with a run slot, to the slot.
TEST_F(SupportRole, BreaksIntoTheAreaInAWingAttack) {
    const struct {
        const char* name;
        int side;
        int32_t x;  // where he stands
        bool runSlot;
    } kCases[] = {
        {"left of centre, attacking up", 0, -400, false},
        {"right of centre, attacking up", 0, 400, false},
        {"attacking down", 1, 400, false},
        {"to his run slot", 0, -400, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& me = supporter(c.side);
        MatchTeam& team = matchteams[c.side];
        const int32_t forward = team.forward();
        standAt(me, {c.x, 0, -600 * forward});
        team.teamflags.set(TeamFlag::WingAttack);
        const Vec3 slot{-700, 0, 2100 * forward};
        if (c.runSlot) me.runSlot = &slot;
        // Wherever he goes, a team-mate is already nearer his support point.
        pointIsTaken(team, team.supportLeft);

        seedmatchrandom(77);
        const uint32_t across = matchrandom();
        const uint32_t deep = matchrandom();
        seedmatchrandom(77);
        me.actionstep = Choosing;
        ACT_POSITION_ATTACK_handler(me);

        const Vec3 expected = c.runSlot
                                  ? slot
                                  : Vec3{static_cast<int32_t>(16 * (across % 66)) * (c.x < 0 ? -1 : 1), 0,
                                         (pitch.halflength - 144 - static_cast<int32_t>(16 * (deep % 45))) * forward};
        EXPECT_EQ(me.mover.target.x, expected.x);
        EXPECT_EQ(me.mover.target.z, expected.z);
        EXPECT_EQ(me.actionstep, Running);
        EXPECT_TRUE(me.playerflags.has(PlayerFlag::CoverSwap));
    }
}

// With a team-mate through on goal he keeps his line across the pitch and goes 144 to 848 short of the goal line.
TEST_F(SupportRole, RunsDeepBesideATeamMateThroughOnGoal) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        SetUp();
        MatchPlayer& me = supporter(side);
        MatchTeam& team = matchteams[side];
        team.throughPlayer = &player(side, 10);
        pointIsTaken(team, team.supportLeft);
        const int32_t ownX = POS_slottarget(me).x;

        seedmatchrandom(5);
        const uint32_t deep = matchrandom();
        seedmatchrandom(5);
        me.actionstep = Choosing;
        ACT_POSITION_ATTACK_handler(me);

        EXPECT_EQ(me.mover.target.x, ownX);
        EXPECT_EQ(me.mover.target.z,
                  (pitch.halflength - 144 - static_cast<int32_t>(16 * (deep % 45))) * team.forward());
        EXPECT_EQ(me.actionstep, Running);
        EXPECT_TRUE(me.playerflags.has(PlayerFlag::CoverSwap));
    }
}

// He takes his support point when no team-mate is making for it within 576 and his own place is more than 576 from
// it; a defender who is not covering leaves his place only a second after the ball was won.
TEST_F(SupportRole, TakesAFreeSupportPoint) {
    const struct {
        const char* name;
        TeamLine line;
        int32_t mateOff;   // how far a team-mate's target is from the point
        int32_t placeOff;  // how far his own place is from the point, straight across
        uint32_t possession;
        bool takesIt;
        bool marked;  // the cover swap is set when he takes the point, even if he then waits in his place
    } kCases[] = {
        {"nobody within 576", LineMidfield, 577, 1200, 600, true, true},
        {"a team-mate 576 from it", LineMidfield, 576, 1200, 600, false, false},
        {"his place 576 from it", LineMidfield, 2000, 576, 600, false, false},
        {"his place 577 from it", LineMidfield, 2000, 577, 600, true, true},
        {"a defender before a second", LineDefence, 2000, 1200, 59, false, true},
        {"a defender at a second", LineDefence, 2000, 1200, 60, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& me = supporter();
        me.line = c.line;
        me.teamRole = RoleSupportAhead;
        enginestate.possessionticks = c.possession;
        ball.target = ball.position;
        const Vec3 place = POS_slottarget(me);
        // Across the pitch from his place; a defender's is moved up out of his own third.
        const Vec3 point{place.x + c.placeOff, 0, c.line == LineDefence ? 0 : place.z};
        ASSERT_LT(std::abs(point.x), pitch.halfwidth);
        matchteams[0].supportAhead = point;
        standAt(player(0, 8), {point.x, 0, point.z + c.mateOff});

        me.actionstep = Choosing;
        ACT_POSITION_ATTACK_handler(me);
        const Vec3 expected = c.takesIt ? point : place;
        EXPECT_EQ(me.mover.target.x, expected.x);
        EXPECT_EQ(me.mover.target.z, expected.z);
        EXPECT_EQ(me.playerflags.has(PlayerFlag::CoverSwap), c.marked);
    }
}

// While his own goalkeeper holds the ball, the wide supporter on the ball's side comes to 240 short of his own
// penalty-area line, and nobody goes for a support point.
TEST_F(SupportRole, TheWideManOnTheBallsSideComesShortForHisKeeper) {
    const struct {
        const char* name;
        int side;
        TeamRole role;
        int32_t ballX;  // as the team sees it: positive on its right
        bool comesShort;
    } kCases[] = {
        {"right supporter, ball on the right", 0, RoleSupportRight, 300, true},
        {"left supporter, ball on the left", 0, RoleSupportLeft, -300, true},
        {"left supporter, ball on the right", 0, RoleSupportLeft, 300, false},
        {"right supporter, ball on the left", 0, RoleSupportRight, -300, false},
        {"the other way up", 1, RoleSupportRight, 300, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& me = supporter(c.side);
        MatchTeam& team = matchteams[c.side];
        me.teamRole = c.role;
        MatchPlayer& keeper = player(c.side, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        const int32_t forward = team.forward();
        BALL_place({c.ballX * forward, 0, -2400 * forward});
        ball.holder = &keeper;
        ball.flags.set(BallFlag::Held);
        ball.target = ball.position;
        const Vec3 place = POS_slottarget(me);
        // His support point is free, but nobody takes one while the keeper has the ball.
        team.supportAhead = team.supportLeft = team.supportRight = {place.x, 0, place.z + 1500 * forward};

        me.actionstep = Choosing;
        ACT_POSITION_ATTACK_handler(me);
        EXPECT_EQ(me.mover.target.x, place.x);
        EXPECT_EQ(me.mover.target.z, c.comesShort ? -1728 * forward : place.z);
        EXPECT_FALSE(me.playerflags.has(PlayerFlag::CoverSwap));
    }
}

// With the ball played into the opponents' half, a supporter whose place is less than 144 in front of the key player
// goes to 144 in front of him and marks the swap; one exactly 144 in front stays where he was. A run slot gives him
// its x only when that point lies in the attacking third: a key player far up the pitch puts it a unit short of the
// third or on its first point. Reading: the third's line belongs to side 1's end, as halfway does (z >= 944 is side
// 0's attacking third, z < -944 side 1's), the one way the rules spell the third out in numbers.
TEST_F(SupportRole, GetsAheadOfTheKeyPlayerWhenLessThan144InFrontOfHim) {
    constexpr int32_t kShortOfTheThird = 1;  // rows that place the key player by where the point 144 on falls
    constexpr int32_t kFirstInTheThird = 2;
    for (const int side : {0, 1}) {
        for (const int32_t ahead : {143, 144, -kShortOfTheThird, -kFirstInTheThird}) {
            SCOPED_TRACE(testing::Message() << "side " << side << ", " << ahead << " in front");
            SetUp();
            MatchTeam& team = matchteams[side];
            ball.target = {0, 0, 500 * team.forward()};
            MatchPlayer& me = supporter(side);
            pointIsTaken(team, team.supportLeft);
            const Vec3 slot{1000, 0, 0};
            me.runSlot = &slot;
            const Vec3 place = POS_slottarget(me);
            const int32_t pointOn =
                side == 0 ? (ahead == -kFirstInTheThird ? 944 : 943) : (ahead == -kFirstInTheThird ? -945 : -944);
            const int32_t keyZ = ahead < 0 ? pointOn - 144 * team.forward() : place.z - ahead * team.forward();
            MatchPlayer& key = standAt(player(side, 10), {300, 0, keyZ});
            team.keyPlayer = &key;
            me.actionstep = Choosing;
            ACT_POSITION_ATTACK_handler(me);
            EXPECT_EQ(me.mover.target.z, ahead < 144 ? key.pos().z + 144 * team.forward() : place.z);
            EXPECT_EQ(me.mover.target.x, ahead == -kFirstInTheThird ? slot.x : place.x);
            EXPECT_EQ(me.playerflags.has(PlayerFlag::CoverSwap), ahead < 144);
        }
    }
}

// Once he has a point to go to, he sprints and is on his way only when the attack is on (the key player in the
// opponents' half or sprinting, or the point in the attacking third) and the point is more than 576 away, 192 less for
// each level that the team marks more tightly: 192 for this team, which always sprints when it means to. Otherwise he
// is in position.
TEST_F(SupportRole, SprintsToHisPointOnlyWhenTheAttackIsOnAndItIsFar) {
    const struct {
        const char* name;
        int32_t keyZ;  // the key player's, in our attacking frame
        bool keySprints;
        int32_t away;  // from his point, straight behind it
        bool runs;
    } kCases[] = {
        {"the key player in their half, 193 to go", 600, false, 193, true},
        {"the key player in their half, 192 to go", 600, false, 192, false},
        {"the key player in our half, 193 to go", -600, false, 193, false},
        {"the key player sprinting in our half, 193 to go", -600, true, 193, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchteams[0].markingMode = 2;
        MatchPlayer& me = supporter();
        pointIsTaken(matchteams[0], matchteams[0].supportLeft);
        MatchPlayer& key = standAt(player(0, 10), {1800, 0, c.keyZ});
        key.attributes->sprintrequest = c.keySprints ? 1 : 0;
        key.attributes->attrflags.clear(AttrFlag::Exhausted);
        matchteams[0].keyPlayer = &key;
        // Where his point is: he goes there, and then stands the given distance behind it.
        me.actionstep = Choosing;
        ACT_POSITION_ATTACK_handler(me);
        const Vec3 point = Vec3(me.mover.target);
        ASSERT_FALSE(PITCH_inattackingthird(matchteams[0].side, point.z));
        standAt(me, point - Vec3{0, 0, c.away});
        ASSERT_GT(vectordistance(me.pos(), key.pos()), 720) << "the key player is not in his way";
        me.attributes->sprintrequest = 0;
        me.actionstep = Choosing;
        ACT_POSITION_ATTACK_handler(me);
        EXPECT_EQ(Vec3(me.mover.target), point);
        EXPECT_EQ(me.actionstep, c.runs ? Running : InPosition);
        EXPECT_EQ(PLAYER_issprinting(me), c.runs);
    }
}

}  // namespace
