#include <array>

#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t speedOf(int32_t hundredths) {
    return static_cast<int32_t>(int64_t{hundredths} * kFixedOne / 100);
}

class Pace : public BallPlayTest {
protected:
    static MatchPlayer& midfielder() { return player(0, 7); }
};

// Who runs, in what, and what the game is doing.
struct PaceCase {
    const char* name;
    PlayState state;
    int who;  // of team 0
    ActionId action;
    int32_t z;  // where he stands; his team attacks towards +z
    bool ownSideHasBall;
    bool keeperHoldsBall;
    int32_t speed;  // in hundredths of a unit a tick; 0 for his own running speed
};

constexpr PaceCase kPaceCases[] = {
    {"waiting for the kick-off", PlayState::KickOff, 7, ACT_POSITION, -300, false, false, 700},
    {"waiting for a free kick", PlayState::FreeKick, 7, ACT_POSITION, -300, false, false, 675},
    {"a keeper in play", PlayState::InPlay, 0, ACT_KEEPER_READY, -2700, false, false, 700},
    {"taking up position without the ball", PlayState::InPlay, 7, ACT_POSITION, -300, false, false, 700},
    {"taking up position with it", PlayState::InPlay, 7, ACT_POSITION, -300, true, false, 650},
    {"while their keeper holds the ball", PlayState::InPlay, 7, ACT_POSITION, -300, false, true, 450},
    {"fetching the ball short of the final third", PlayState::InPlay, 7, ACT_FETCH_BALL, 900, false, false, 675},
    {"fetching the ball in it", PlayState::InPlay, 7, ACT_FETCH_BALL, 1300, false, false, 0},
    {"supporting short of it", PlayState::InPlay, 7, ACT_SUPPORT, 900, false, false, 675},
    {"supporting in it", PlayState::InPlay, 7, ACT_SUPPORT, 1300, false, false, 0},
    {"standing about", PlayState::InPlay, 7, ACT_STAND, -300, false, false, 450},
};

TEST_F(Pace, AComputerPlayerRunsAtTheSpeedOfWhatHeIsDoing) {
    for (const PaceCase& c : kPaceCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        ASSERT_LT(pitch.thirdline[1], 1300);
        ASSERT_GT(pitch.thirdline[1], 900);
        MatchPlayer& who = standAt(player(0, c.who), {200, 0, c.z});
        PLAYER_setaction(who, c.action);
        enginestate.playstate = c.state;
        matchteams[0].teamflags.assign(TeamFlag::InPossession, c.ownSideHasBall);
        if (c.keeperHoldsBall) {
            BALL_takepossession(player(1, 0), true);
            PLAYER_setaction(player(1, 0), ACT_KEEPER_HOLD);
        }
        PLAYER_aispeed(who);
        EXPECT_EQ(who.mover.targetSpeed, c.speed == 0 ? who.mover.topSpeedB : speedOf(c.speed));
    }
}

TEST_F(Pace, ASprintOutrunsEverythingUntilHeIsExhausted) {
    for (const bool exhausted : {false, true}) {
        startStillPlay();
        MatchPlayer& who = midfielder();
        PLAYER_setaction(who, ACT_STAND);
        who.attributes->sprintrequest = 15;
        who.attributes->attrflags.assign(AttrFlag::Exhausted, exhausted);
        PLAYER_aispeed(who);
        EXPECT_EQ(who.mover.targetSpeed, exhausted ? speedOf(450) : who.mover.topSpeedA);
    }
}

// A player may start a sprint while his load stays within three quarters of his limit: 8 a point of stamina + 296,
// and never under 360.
constexpr struct {
    int32_t stamina;
    int32_t load;
    bool sprints;
} kFatigueCases[] = {
    {10, 282, true}, {10, 283, false}, {5, 270, true}, {5, 271, false}, {20, 342, true}, {20, 343, false},
};

TEST_F(Pace, ATiredPlayerCannotStartASprint) {
    for (const auto& c : kFatigueCases) {
        SCOPED_TRACE(testing::Message() << "stamina " << c.stamina << ", load " << c.load);
        startStillPlay();
        MatchPlayer& who = midfielder();
        matchteams[0].markingMode = 1;  // so that no chance is drawn
        who.attributes->stamina = c.stamina;
        who.attributes->sprintload = c.load;
        who.attributes->sprintrequest = 0;
        PLAYER_startsprint(who);
        EXPECT_EQ(who.attributes->sprintrequest != 0, c.sprints);
        EXPECT_EQ(who.mover.targetSpeed == who.mover.topSpeedA, c.sprints);
    }
}

// A man who has pushed the ball on sprints after it, but only once he runs faster than his running pace and is more
// than 96 from it.
TEST_F(Pace, ACarrierSprintsAfterHisPushOnlyWhenFastAndFarFromIt) {
    constexpr struct {
        const char* name;
        int32_t faster;  // than his running pace, 16.16
        int32_t fromBall;
        bool sprints;
    } kCases[] = {
        {"at his running pace", 0, 200, false},
        {"a hair faster", 1, 200, true},
        {"a hair faster, 96 from it", 1, 96, false},
        {"a hair faster, 97 from it", 1, 97, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& who = midfielder();
        BALL_takepossession(who, false);
        who.attributes->sprintrequest = 0;
        who.mover.velocity.length = who.mover.topSpeedB + c.faster;
        who.mover.toBall.length = c.fromBall;
        PLAYER_bodytick(who, false);
        EXPECT_EQ(who.attributes->sprintrequest != 0, c.sprints);
    }
}

// An analogue stick walks him while it is tilted less than 0.4, jogs him below 0.65 and runs him at its share of his
// running pace beyond; a dribbler left more than 66 behind the ball runs at least at 6.75.
TEST_F(Pace, AnAnalogueStickWalksJogsOrRunsHimByItsTilt) {
    constexpr int32_t kEasyWalk = 104857;  // 1.6
    constexpr struct {
        const char* name;
        int32_t tilt;  // 16.16
        bool dribbling;
        int32_t behindBall;
        int32_t speed;  // 0 for the tilt's share of his running pace
    } kCases[] = {
        {"at rest", 0, false, 0, -1},
        {"a hair short of 0.4", 26213, false, 0, kEasyWalk},
        {"at 0.4", 26214, false, 0, speedOf(450)},
        {"a hair short of 0.65", 42597, false, 0, speedOf(450)},
        {"at 0.65", 42598, false, 0, 0},
        {"dribbling, 66 behind the ball", 26213, true, 66, kEasyWalk},
        {"dribbling, 67 behind it", 26213, true, 67, speedOf(675)},
    };
    startStillPlay();
    MatchPlayer& who = midfielder();
    ENG_bindcontrolslot(0, 0, 0, 0);
    switchcontrol(controlslots[0].player, &who);
    ASSERT_TRUE(who.isHuman());
    controlslots[0].analogue = true;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        controlslots[0].magnitude = c.tilt;
        who.action = c.dribbling ? ACT_DRIBBLE : ACT_POSITION;
        who.mover.toBall.length = c.behindBall;
        who.playerflags.set(PlayerFlag::StickMove);
        PLAYER_stickspeed(who);
        const int32_t expected = c.speed < 0 ? 0 : c.speed == 0 ? fixmul(c.tilt, who.mover.topSpeedB) : c.speed;
        EXPECT_EQ(who.mover.targetSpeed, expected);
        EXPECT_FALSE(who.playerflags.has(PlayerFlag::StickMove));
    }
    who.playerflags.set(PlayerFlag::StickMove);
    controlslots[0].analogue = false;
    PLAYER_stickspeed(who);
    EXPECT_EQ(who.mover.targetSpeed, who.mover.topSpeedB) << "a digital stick";
}

TEST_F(Pace, ALimpingPlayerNeverSprints) {
    startStillPlay();
    MatchPlayer& who = midfielder();
    matchteams[0].markingMode = 1;
    who.attributes->attrflags.set(AttrFlag::Injured);
    PLAYER_startsprint(who);
    EXPECT_EQ(who.attributes->sprintrequest, 0);
}

// The least eager computer sides chase a ball that they do not have with one sprint in 64.
TEST_F(Pace, AnUnhurriedSideSprintsAfterTheBallOnlyByChance) {
    constexpr int kTries = 256;
    for (const bool hasBall : {false, true}) {
        startStillPlay();
        MatchPlayer& who = midfielder();
        matchteams[0].markingMode = 0;
        BALL_takepossession(hasBall ? player(0, 8) : player(1, 8), false);
        seedmatchrandom(1);
        std::array<uint16_t, kTries + 1> draws{};
        for (uint16_t& draw : draws) draw = matchrandom();
        seedmatchrandom(1);
        int sprints = 0;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            who.attributes->sprintload = 0;
            who.attributes->sprintrequest = 0;
            PLAYER_startsprint(who);
            const bool sprinted = who.attributes->sprintrequest != 0;
            sprints += sprinted;
            if (!hasBall) {
                ASSERT_EQ(sprinted, (draws[attempt] & 63) == 0) << "attempt " << attempt;
            }
        }
        EXPECT_EQ(matchrandom(), draws[hasBall ? 0 : kTries]) << "one number drawn for each try without the ball";
        if (hasBall) {
            EXPECT_EQ(sprints, kTries);
        }
    }
}

// A computer dribbler pushes the ball on by at most 32 units, twice as far while he sprints.
TEST_F(Pace, ADribbleStepIsCappedAndLongerInASprint) {
    startStillPlay();
    const struct {
        const char* name;
        bool sprints;
        int32_t wanted;
        int32_t step;
    } kCases[] = {
        {"short", false, 20, 20},
        {"capped", false, 40, 32},
        {"short, sprinting", true, 20, 40},
        {"capped, sprinting", true, 40, 64},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        midfielder().attributes->sprintrequest = c.sprints ? 30 : 0;
        const PlanarVector step = AI_dribblestep(midfielder(), c.wanted, 100);
        EXPECT_EQ(step.length, c.step);
        EXPECT_EQ(step.angle, 100);
    }
    midfielder().attributes->sprintrequest = 0;
}

// A man on the ball looks up at the keeper once he is inside the area, or when the rival nearest to the play is not
// close; otherwise he keeps his eye on that rival.
TEST_F(Pace, ACarrierWatchesTheKeeperFromInsideTheAreaOrWithNoRivalNear) {
    enum class Where { OnTheAreaLine, AUnitInsideTheArea, OnTheHalfwayLine };
    constexpr struct {
        const char* name;
        Where where;
        int32_t rivalAside;
        bool watchesKeeper;
    } kCases[] = {
        {"on the line of the area", Where::OnTheAreaLine, 200, false},
        {"a unit inside the area", Where::AUnitInsideTheArea, 200, true},
        {"the rival 288 away", Where::OnTheHalfwayLine, 288, false},
        {"the rival 289 away", Where::OnTheHalfwayLine, 289, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& carrier = midfielder();
        const int32_t z = c.where == Where::OnTheHalfwayLine     ? 0
                          : c.where == Where::AUnitInsideTheArea ? pitch.penaltyline + 1
                                                                 : pitch.penaltyline;
        standAt(carrier, {0, 0, z});
        BALL_place(carrier.pos());
        BALL_takepossession(carrier, false);
        MatchPlayer& rival = standAt(player(1, 5), {c.rivalAside, 0, z});
        matchteams[1].keyPlayer = &rival;
        enginestate.sticktarget = nullptr;
        PLAYER_bodytick(carrier, false);
        const MatchPlayer& watched = c.watchesKeeper ? *matchteams[1].goalkeeper : rival;
        EXPECT_EQ(carrier.anim.lookAngle, vectordirection(carrier.pos(), watched.pos()));
    }
}

// Steering for a point of his own, a man on the ball watches the nearest rival when he is close or in his way, and
// otherwise the team-mate he steers for.
TEST_F(Pace, ACarrierSteeringForATeamMateWatchesARivalOnlyWhenCloseOrInHisWay) {
    constexpr struct {
        const char* name;
        Vec3 rivalOffset;
        bool watchesRival;
    } kCases[] = {
        {"a rival 143 aside", {143, 0, 0}, true},
        {"a rival 144 aside", {144, 0, 0}, false},
        {"a rival 335 ahead", {0, 0, 335}, true},
        {"a rival 336 ahead", {0, 0, 336}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& carrier = midfielder();
        const Vec3 at = {0, 0, 0};
        const Vec3 ahead = {0, 0, 1000};
        LOCO_placefacing(carrier.mover, &at, &ahead);
        BALL_place(carrier.pos());
        BALL_takepossession(carrier, false);
        MatchPlayer& rival = standAt(player(1, 5), at + c.rivalOffset);
        matchteams[1].keyPlayer = &rival;
        MatchPlayer& teamMate = standAt(player(0, 9), {-600, 0, 600});
        enginestate.sticktarget = &teamMate;
        PLAYER_bodytick(carrier, false);
        const MatchPlayer& watched = c.watchesRival ? rival : teamMate;
        EXPECT_EQ(carrier.anim.lookAngle, vectordirection(carrier.pos(), watched.pos()));
    }
    enginestate.sticktarget = nullptr;
}

// On the move and steering for a team-mate, he glances down at the ball past a rival close to him only when that
// rival is no nearer than 96.
TEST_F(Pace, AMovingCarrierGlancesDownPastACloseRivalOnlyFrom96) {
    constexpr int32_t kToBall = 37;
    constexpr int32_t kElsewhere = 100;
    for (const auto& [aside, glances] : {std::pair{95, false}, {96, true}}) {
        SCOPED_TRACE(testing::Message() << "a rival " << aside << " aside");
        startStillPlay();
        MatchPlayer& carrier = midfielder();
        const Vec3 at = {0, 0, 0};
        const Vec3 ahead = {0, 0, 1000};
        LOCO_placefacing(carrier.mover, &at, &ahead);
        BALL_place(carrier.pos());
        BALL_takepossession(carrier, false);
        matchteams[1].keyPlayer = &standAt(player(1, 5), {aside, 0, 0});
        enginestate.sticktarget = &standAt(player(0, 9), {-600, 0, 600});
        carrier.mover.velocity.length = kFixedOne;
        carrier.mover.ballAngle = kToBall;
        carrier.mover.desiredFacing = kElsewhere;
        PLAYER_bodytick(carrier, false);
        EXPECT_EQ(carrier.mover.desiredFacing, glances ? kToBall : kElsewhere);
    }
    enginestate.sticktarget = nullptr;
}

}  // namespace
