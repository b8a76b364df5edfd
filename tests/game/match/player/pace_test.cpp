#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Pace : public BallPlayTest {
protected:
    static MatchPlayer& midfielder() { return player(0, 7); }
};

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
