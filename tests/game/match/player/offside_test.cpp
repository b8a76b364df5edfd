#include "game/match/player/offside.h"

#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/random.h"
#include "game/match/motion/player_anim.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Team 0 attacks towards +z. Its most advanced man stands some way beyond team 1's last defender, at z 1000.
class Offside : public BallPlayTest {
protected:
    static constexpr int32_t kLine = 1000;

    static MatchPlayer& passer() { return player(0, 4); }
    static MatchPlayer& forward() { return player(0, kStriker); }
    static MatchPlayer& defender() { return player(1, 2); }

    void lineUp(int32_t beyond) {
        matchsettings = plainMatchSettings();
        startStillPlay();
        foulrecord = {};
        BALL_place({0, 0, 0});
        standAt(passer(), {0, 0, 0});
        standAt(defender(), {200, 0, kLine});
        standAt(forward(), {-200, 0, kLine + beyond});
        matchteams[0].mostAdvanced = &forward();
        matchteams[1].lastDefender = &defender();
        matchteams[0].passTarget = &forward();
    }

    static PlanarVector toForward() { return vectorbearing(ball.position, forward().pos()); }

    static bool offsideGiven() { return foulrecord.kind == FoulKind::Offside && foulrecord.offender == &forward(); }
};

// A ball played into space goes to the team-mate nearest where it is aimed when the most advanced man is within three
// quarters of its length of that point; he is then judged at once.
TEST_F(Offside, ABallIntoSpaceNearTheForwardIsJudgedAtOnce) {
    for (const auto& [short_, given] : {std::pair{300, true}, {301, false}}) {
        SCOPED_TRACE(testing::Message() << short_ << " short of him");
        lineUp(40);
        matchteams[0].passTarget = nullptr;
        const Vec3 aim = forward().pos() - Vec3{0, 0, short_};
        OFFSIDE_checkpass(passer(), {400, aim.x, aim.z, 0});
        EXPECT_EQ(offsideGiven(), given);
        EXPECT_EQ(forward().offsidemark, given ? 0 : 40);
    }
}

// A ball played into space marks whoever is beyond the line then; he is offside if he is still beyond it when the
// ball reaches him.
TEST_F(Offside, AManMarkedWhenTheBallWasPlayedIsOffsideOnlyIfStillBeyondTheLine) {
    for (const auto& [comesBack, given] : {std::pair{false, true}, {true, false}}) {
        SCOPED_TRACE(comesBack ? "back onside" : "still beyond");
        lineUp(40);
        matchteams[0].passTarget = nullptr;
        OFFSIDE_checkpass(passer(), {2000, 1800, 800, 0});  // far from him
        EXPECT_EQ(forward().offsidemark, 40);
        EXPECT_EQ(passer().offsidemark, 0);
        EXPECT_FALSE(offsideGiven()) << "not yet";

        if (comesBack) standAt(forward(), {-200, 0, kLine});
        OFFSIDE_checkreceive(forward());
        EXPECT_EQ(offsideGiven(), given);
        EXPECT_EQ(forward().offsidemark, 0);
    }
}

using StrikeContact = BallPlayTest;

// A ball struck in open play makes the other side think again after a pause set by each man's reactions, unless
// that side marks tight; the keeper and whoever marks or watches the intended receiver go on thinking as they were.
TEST_F(StrikeContact, WakesTheOpponentsInOpenPlayUnlessTheyMarkTight) {
    constexpr struct {
        const char* name;
        int32_t markingMode;
        PlayState state;
        bool woken;
    } kCases[] = {{"loose marking", 0, PlayState::InPlay, true},
                  {"plain marking", 1, PlayState::InPlay, true},
                  {"tight marking", 2, PlayState::InPlay, false},
                  {"at a free kick", 0, PlayState::FreeKick, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& striker = standAt(player(0, 4), {0, 0, 0});
        MatchPlayer& receiver = player(0, kStriker);
        matchteams[0].passTarget = &receiver;
        MatchTeam& opponents = matchteams[1];
        opponents.markingMode = c.markingMode;
        for (MatchPlayer* each : opponents.onPitch()) {
            each->attributes->skill14 = 11;
            each->thinkdelay = -1;
            each->markTarget = nullptr;
            each->zoneTarget = nullptr;
        }
        player(1, 3).markTarget = &receiver;
        player(1, 5).zoneTarget = &receiver;
        STRIKE_queuevector(striker, planarvector(600, 0), std::nullopt, 200, kAnyTargetHeight, 0,
                           {StrikeKind::GroundPass, StrikeMotion::Pass});
        STRIKE_arm(striker.pendingstrike);
        BALL_place(ANIM_ballpoint(striker.anim));
        enginestate.playstate = c.state;
        enginestate.currentPlayer = &striker;
        AI_onkick();
        enginestate.currentPlayer = nullptr;
        ASSERT_NE(ball.velocity, Vec3{});
        EXPECT_EQ(player(1, 6).thinkdelay, c.woken ? 19 : -1);  // 15 + ((20 - 11) >> 1)
        EXPECT_EQ(player(1, 0).thinkdelay, -1);
        EXPECT_EQ(player(1, 3).thinkdelay, -1) << "marks the receiver";
        EXPECT_EQ(player(1, 5).thinkdelay, -1) << "watches the receiver's zone";
    }
}

// A throw or a keeper's distribution is kept from deflecting off anyone for its first 30 ticks; any other strike is
// not.
TEST_F(StrikeContact, AThrowOrAKeepersBallIsNotDeflectedAtFirst) {
    constexpr struct {
        const char* name;
        ActionId before;
        bool lockedOut;
    } kCases[] = {
        {"after a throw-in", ACT_THROW_IN, true},
        {"after the keeper held the ball", ACT_KEEPER_HOLD, true},
        {"after an ordinary kick", ACT_KICK, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& striker = standAt(player(0, 4), {0, 0, 0});
        matchteams[0].passTarget = &player(0, kStriker);
        striker.prevaction = c.before;
        enginestate.deflectionLockout = 0;
        STRIKE_queuevector(striker, planarvector(600, 0), std::nullopt, 200, kAnyTargetHeight, 0,
                           {StrikeKind::GroundPass, StrikeMotion::Pass});
        STRIKE_arm(striker.pendingstrike);
        BALL_place(ANIM_ballpoint(striker.anim));
        enginestate.currentPlayer = &striker;
        AI_onkick();
        enginestate.currentPlayer = nullptr;
        ASSERT_NE(ball.velocity, Vec3{});
        EXPECT_EQ(enginestate.deflectionLockout, c.lockedOut ? matchclock.ticks + 30 : 0u);
    }
}

// The man called to run for a pass stops being the runner once he strikes the ball himself; a team-mate who was
// called, and is the one the pass is meant for, stays called.
TEST_F(StrikeContact, OnlyTheStrikerStopsBeingTheCalledRunner) {
    constexpr struct {
        const char* name;
        bool strikerWasCalled;
    } kCases[] = {{"the striker was the one called", true}, {"the receiver was called", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& striker = standAt(player(0, 4), {0, 0, 0});
        MatchPlayer& receiver = player(0, kStriker);
        matchteams[0].passTarget = &receiver;
        matchteams[0].runner = c.strikerWasCalled ? &striker : &receiver;
        STRIKE_queuevector(striker, planarvector(600, 0), std::nullopt, 200, kAnyTargetHeight, 0,
                           {StrikeKind::GroundPass, StrikeMotion::Pass});
        STRIKE_arm(striker.pendingstrike);
        BALL_place(ANIM_ballpoint(striker.anim));
        enginestate.currentPlayer = &striker;
        AI_onkick();
        enginestate.currentPlayer = nullptr;
        ASSERT_NE(ball.velocity, Vec3{});
        EXPECT_EQ(matchteams[0].runner, c.strikerWasCalled ? nullptr : &receiver);
    }
}

}  // namespace
