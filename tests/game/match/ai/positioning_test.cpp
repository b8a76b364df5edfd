// Where a player without the ball goes while his team attacks: his place in the shape, out of the carrier's way, and
// how hard he runs there.
#include "game/match/ai/positioning.h"

#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Positioning : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        BALL_place({0, 0, -1500});
        for (int tick = 0; tick < 11; ++tick) advance(1);
    }

    static MatchPlayer& supporter() { return player(0, 6); }
    static MatchPlayer& carrier() { return player(0, kStriker); }
};

// A supporter who is near the ball keeps 624 from where the carrier is going when his place is within 656 of it,
// goes round the carrier when he would run through him, and minds him only within 720.
TEST_F(Positioning, KeepsOutOfTheCarriersWay) {
    const struct {
        const char* name;
        int32_t carrierShort;  // of the supporter's place, towards his own goal
        int32_t supporterShort;
        int32_t targetShort;  // where he goes instead, if straight
        bool roundHim;
    } kCases[] = {
        {"his place close to the carrier", 300, 900, 300 + 624, false},
        {"the carrier more than 720 away", 300, 1021, 0, false},
        {"the carrier between him and his place", 700, 1400, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // His place moves with the shape of the team, which the two men change; the second time it stays.
        Vec3 place = POS_slottarget(supporter());
        for (int again = 0; again < 2; ++again) {
            standAt(carrier(), place - Vec3{0, 0, c.carrierShort});
            standAt(supporter(), place - Vec3{0, 0, c.supporterShort});
            for (int tick = 0; tick < 11; ++tick) advance(1);
            if (again == 0) place = POS_slottarget(supporter());
        }
        ASSERT_EQ(POS_slottarget(supporter()), place);
        supporter().teamRole = RoleHoldPosition;
        matchteams[0].keyPlayer = &carrier();
        supporter().mover.toBall.length = 0;

        ACT_POSITION_ATTACK_handler(supporter());
        if (c.roundHim) {
            EXPECT_TRUE(supporter().mover.flags & kMoverWaypointActive);
            EXPECT_GT(std::abs(supporter().mover.waypoint.x - place.x), 500);
            continue;
        }
        const Vec3& target = supporter().mover.target;
        EXPECT_EQ(target.x, place.x);
        EXPECT_EQ(target.z, place.z - c.targetShort);
    }
}

// At a kick-off a player in the opponents' half holds the restart up while he walks back, for 900 ticks at most; one
// in his own half is ready, and starts counting afresh. Either way he goes to his place in the formation.
TEST_F(Positioning, WalksBackForAKickOffFor900TicksAtMost) {
    const struct {
        const char* name;
        int32_t z;
        int32_t walked;
        bool holdsUp;
    } kCases[] = {
        {"in the other half", 600, 900, true},
        {"in the other half too long", 600, 901, false},
        {"in his own half", -600, 900, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& walker = standAt(supporter(), {0, 0, c.z});
        enginestate.playstate = PlayState::KickOff;
        enginestate.flags.set(EngineFlag::SequenceRunning);
        walker.steptimer = c.walked;
        ACT_POSITION_handler(walker);
        EXPECT_EQ(walker.playerflags.has(PlayerFlag::Positioning), c.holdsUp);
        EXPECT_EQ(walker.steptimer, c.z < 0 ? 0 : c.walked);
        // Held up or not, a computer's player at a kick-off goes to his place in the formation.
        ASSERT_FALSE(walker.isHuman());
        EXPECT_EQ(walker.mover.target, POS_formationtarget(walker));
        EXPECT_NE(walker.mover.target, (Vec3{0, 0, c.z}));
    }
}

// He hurries to his point when it is more than 576 away, 192 less for each level of his team's marking, unless he
// stands more than 432 on his own goal's side of where the ball is going.
TEST_F(Positioning, HurriesOnlyWhenFarFromHisPointAndNotWellBehindTheBall) {
    const struct {
        const char* name;
        int32_t markingMode;
        int32_t toTarget;
        int32_t behindBall;  // of where the ball is going, towards his own goal
        bool hurries;
    } kCases[] = {
        {"loose marking, at the distance", 0, 576, 0, false},  {"loose marking, beyond it", 0, 577, 0, true},
        {"middling marking, beyond it", 1, 385, 0, true},      {"middling marking, at the distance", 1, 384, 0, false},
        {"tight marking, beyond it", 2, 193, 0, true},         {"level with the ball's target", 0, 577, 432, true},
        {"well behind the ball's target", 0, 577, 433, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& runner = standAt(supporter(), {0, 0, -600});
        matchteams[0].markingMode = c.markingMode;
        runner.mover.toTarget.length = c.toTarget;
        ball.target = runner.pos() + Vec3{0, 0, c.behindBall};
        EXPECT_EQ(POS_shouldhurry(runner), c.hurries);
    }
}

// A player who was not running heading-first starts to only when he is more than 480 from his target (his role 4) and
// a turn held his speed back; either alone leaves him facing the ball. One who was keeps on while he is more than 240
// from his target and the ball is more than 384 away. He stands that far across from the point that his positioning
// gives him.
TEST_F(Positioning, TurnsToRunOnlyWhenFarFromHisTargetAndSlowedByTheTurn) {
    constexpr uint32_t kRunsHeadingFirst = kLocoFaceHeading | kLocoHeadFollowsBody;
    const struct {
        const char* name;
        int32_t toTarget;
        bool slowed;
        bool runs;
        bool wasRunning = false;
        int32_t toBall = 2000;
    } kCases[] = {
        {"481 off, slowed by the turn", 481, true, true},
        {"480 off, slowed", 480, true, false},
        {"481 off, not slowed", 481, false, false},
        {"near, slowed", 100, true, false},
        {"running on, 241 off, the ball 385 away", 241, false, true, true, 385},
        {"running on, 241 off, the ball 384 away", 241, false, false, true, 384},
        {"running on, 240 off", 240, false, false, true, 2000},
    };
    enginestate.playstate = PlayState::InPlay;
    MatchPlayer& defender = player(1, 6);
    const auto position = [&defender](const Vec3& at, uint32_t results, int32_t toBall = 2000) {
        standAt(defender, at);
        PLAYER_setaction(defender, ACT_POSITION);
        defender.teamRole = RoleHoldPosition;  // 480 whether or not his team has the ball
        defender.mover.toBall.length = toBall;
        defender.mover.resultFlags = results;
        defender.mover.requestFlags = 0;
        ACT_POSITION_handler(defender);
    };
    position({0, 0, 600}, 0);
    const Vec3 target = defender.mover.target;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const uint32_t results = (c.slowed ? kLocoResultSpeedLimited : 0) | (c.wasRunning ? kLocoFaceHeading : 0);
        position(target + Vec3{c.toTarget, 0, 0}, results, c.toBall);
        ASSERT_EQ(defender.mover.toTarget.length, c.toTarget);
        EXPECT_EQ((defender.mover.requestFlags & kRunsHeadingFirst) == kRunsHeadingFirst, c.runs);
    }
}

// In open play the support roles (0 to 3) and the attacking run (6) play their support role, whose first step picks a
// target and moves on; holding a position (4) or staying back (5) takes none of its steps.
TEST_F(Positioning, OnlyTheSupportRolesAndTheRunnerPlayASupportRole) {
    const struct {
        TeamRole role;
        bool supports;
    } kCases[] = {{RoleSupportAhead, true},
                  {RoleSupportBehind, true},
                  {RoleHoldPosition, false},
                  {RoleStayBack, false},
                  {RoleAttackingRun, true}};
    enginestate.playstate = PlayState::InPlay;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.role);
        MatchPlayer& mate = standAt(supporter(), {300, 0, -600});
        PLAYER_setaction(mate, ACT_POSITION);
        mate.teamRole = c.role;
        mate.actionstep = 0;
        ACT_POSITION_ATTACK_handler(mate);
        EXPECT_EQ(mate.actionstep != 0, c.supports);
    }
}

// When a long ball comes back over them, every defender and midfielder sprints back, and of the attackers only the
// last defender.
TEST_F(Positioning, OnALongBallBackAllButTheAttackersSprint) {
    const struct {
        const char* name;
        TeamLine line;
        bool lastDefender;
        bool sprints;
    } kCases[] = {
        {"a defender", LineDefence, false, true},
        {"a midfielder", LineMidfield, false, true},
        {"an attacker", LineAttack, false, false},
        {"an attacker who is the last defender", LineAttack, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& back = standAt(supporter(), POS_slottarget(supporter()));  // where nothing else hurries him
        back.line = c.line;
        back.markTarget = nullptr;
        back.attributes->sprintrequest = 0;
        back.attributes->sprintload = 0;
        matchteams[0].markingMode = 2;  // so that sprinting is never left to chance
        matchteams[0].lastDefender = c.lastDefender ? &back : nullptr;
        matchteams[0].teamflags.set(TeamFlag::LongBallBack);
        matchteams[1].throughPlayer = nullptr;
        ACT_POSITION_DEFEND_handler(back);
        EXPECT_EQ(back.attributes->sprintrequest != 0, c.sprints);
    }
}

// A defending player with a man to mark marks him in open play and at throw-ins, corners and free kicks, but not at a
// kick-off, a goal kick or the kick-off ceremony, nor while his own goalkeeper holds the ball in his hands: then he
// goes to his place instead. He stands on his place, goal-side of his man.
TEST_F(Positioning, MarksHisManExceptAtKickOffsGoalKicksAndWhileHisKeeperHoldsTheBall) {
    const struct {
        const char* name;
        PlayState state;
        bool keeperHolds;
        bool marks;
    } kCases[] = {
        {"in open play", PlayState::InPlay, false, true},
        {"at a throw-in", PlayState::ThrowIn, false, true},
        {"at a corner", PlayState::Corner, false, true},
        {"at a free kick", PlayState::FreeKick, false, true},
        {"at a kick-off", PlayState::KickOff, false, false},
        {"at a goal kick", PlayState::GoalKick, false, false},
        {"at the kick-off ceremony", PlayState::KickOffCeremony, false, false},
        {"in open play while his keeper holds the ball", PlayState::InPlay, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        MatchPlayer& marker = standAt(supporter(), POS_slottarget(supporter()));
        MatchPlayer& man = standAt(player(1, kStriker), marker.pos() + Vec3{0, 0, 600});
        marker.markTarget = &man;
        marker.zoneTarget = nullptr;
        marker.steptimer = 1000;  // long settled at his restart place
        matchteams[0].goalkeeper = &player(0, 0);
        player(0, 0).action = c.keeperHolds ? ACT_KEEPER_HOLD : ACT_POSITION;
        matchteams[0].teamflags.clear(TeamFlag::LongBallBack);
        matchteams[1].throughPlayer = nullptr;
        const Vec3 place = POS_slottarget(marker);
        ACT_POSITION_DEFEND_handler(marker);
        EXPECT_EQ(marker.mover.target != place, c.marks);
        if (c.marks) {
            EXPECT_LT(vectordistance(marker.mover.target, man.pos()), 600) << "he goes towards his man";
        }
    }
}

}  // namespace
