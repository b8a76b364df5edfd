#include "game/match/ballplay/strike.h"

#include <optional>

#include "game/match/ai/shot_options.h"
#include "game/match/ball/kicks.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/random.h"
#include "game/match/host.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

struct Launch {
    int32_t moveTime;
    MoveId move;
};
std::optional<Launch> launch;

class Strikes : public BallPlayTest {
protected:
    static void queue(MatchPlayer& striker, int32_t length, int32_t direction, const StrikeStyle& style) {
        STRIKE_queuevector(striker, planarvector(length, direction), std::nullopt, 200, kAnyTargetHeight, 0, style);
    }
};

TEST_F(Strikes, LaunchTheBallOnTheTickOfContactWhateverTheStep) {
    const struct {
        const char* name;
        ActionId action;
        StrikeStyle style;
    } kCases[] = {
        {"pass", ACT_KICK, {StrikeKind::GroundPass, StrikeMotion::Pass}},
        {"volley", ACT_FIRST_TIME_KICK, {StrikeKind::Volley, StrikeMotion::Volley}},
        {"header", ACT_AWAIT_HIGH_BALL, {StrikeKind::Header, StrikeMotion::Header, true}},
    };
    for (const auto& c : kCases) {
        for (const int32_t step : {1, 2, 6}) {
            SCOPED_TRACE(testing::Message() << c.name << " in steps of " << step);
            startStillPlay();
            MatchPlayer& striker = player(0, kStriker);
            if (c.action == ACT_KICK) {
                BALL_place({0, 0, 30});
                BALL_takepossession(standAt(striker, {}), false);
            } else {
                BALL_place({0, 0, 700});
                KICK_flightapex(nullptr, {0, 0, -100}, 0, 500, false, StrikeKind::Lofted);
                BALL_predict(100);
                standAt(striker, onGround(ball.lowdropposition));
            }
            queue(striker, 600, 20, c.style);
            PLAYER_setaction(striker, c.action);

            launch.reset();
            for (int tick = 0; tick < 240 && !launch; tick += step) advance(step);
            ASSERT_TRUE(launch);
            EXPECT_EQ(launch->moveTime, ANIM_rowcontact(launch->move));
            EXPECT_EQ(ball.kicker, &striker);
            EXPECT_EQ(ball.kickkind, c.style.kind);
            EXPECT_GT(ball.speed, unitsPerTick(3));
        }
    }
}

// A running shooter striking square slips on a draw masked by the weather's mask: 3 in heavy rain, 1 in snow. The two
// draws here are 2 (a slip in snow only) and then 1 (no slip of one in eight).
TEST_F(Strikes, ARunningShooterSlipsByTheMaskOfTheWeather) {
    constexpr struct {
        const char* name;
        Weather weather;
        bool slips;
    } kCases[] = {{"heavy rain", Weather::HeavyRain, false}, {"snow", Weather::Snow, true}};
    startStillPlay();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.weather = c.weather;
        MatchPlayer& striker = standAt(player(0, kStriker), {0, 0, 600});
        striker.anim.gait = Gait::Run;
        ASSERT_TRUE(drawsComeUp([] {
            const uint16_t first = matchrandom();
            return (first & 7) == 2 && (matchrandom() & 7) == 1;
        }));
        queue(striker, 900, 300, {StrikeKind::Shot, StrikeMotion::RunnersShot});
        const MoveId move = striker.pendingstrike.move;
        EXPECT_EQ(move == MoveId::SlippingCrossRight || move == MoveId::SlippingCrossLeft, c.slips);
    }
}

// The runner slides in for a shot at a ball bound for the penalty area he attacks (beyond 1968 from halfway) when he is
// more than 128 from where it goes and 160 more than their ball player is; straight at goal, so the left-hand move.
TEST_F(Strikes, ARunnerSlidesInOnlyWhenTheirManWillBeThereAsSoon) {
    const struct {
        const char* name;
        int32_t targetZ;
        int32_t mine;    // his distance to where the ball goes
        int32_t theirs;  // their ball player's, 0 for none
        bool runner;
        bool slides;
    } kCases[] = {
        {"bound for the area, their man 399 off", 2100, 300, 399, true, true},
        {"their man 460 off", 2100, 300, 460, true, false},
        {"their man absent", 2100, 300, 0, true, false},
        {"129 from it", 2100, 129, 200, true, true},
        {"128 from it", 2100, 128, 200, true, false},
        {"just inside the area", 1969, 300, 399, true, true},
        {"on the area's line", 1968, 300, 399, true, false},
        {"not the runner", 2100, 300, 399, false, false},
    };
    startStillPlay();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& striker = standAt(player(0, kStriker), {0, 0, c.targetZ - c.mine});
        MatchPlayer& rival = standAt(player(1, 5), {0, 0, c.targetZ + c.theirs});
        matchteams[0].runner = c.runner ? &striker : nullptr;
        matchteams[1].keyPlayer = c.theirs > 0 ? &rival : nullptr;
        ball.target = {0, 0, c.targetZ};
        queue(striker, 900, 0, {StrikeKind::Shot, StrikeMotion::Shot});
        EXPECT_EQ(striker.pendingstrike.move == MoveId::SlidingShotLeft, c.slides)
            << static_cast<int>(striker.pendingstrike.move);
    }
}

// A runner's shot turned square (250 off) slips one time in eight, on the low three bits of a draw; one turned less
// (150 off) never does.
TEST_F(Strikes, ARunnersShotSlipsOnlyWhenTurnedSquare) {
    const struct {
        const char* name;
        int32_t direction;
        bool lowBitsClear;
        bool slips;
    } kCases[] = {
        {"square, the draw's low bits clear", 250, true, true},
        {"square, the draw's low bits set", 250, false, false},
        {"angled, the draw's low bits clear", 150, true, false},
    };
    startStillPlay();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& striker = standAt(player(0, kStriker), {0, 0, 600});
        matchteams[0].runner = nullptr;
        std::optional<int> skip;
        for (int n = 0; n < 100 && !skip; ++n) {
            seedmatchrandom(1);
            for (int i = 0; i < n; ++i) matchrandom();
            if (((matchrandom() & 7) == 0) == c.lowBitsClear) skip = n;
        }
        ASSERT_TRUE(skip);
        seedmatchrandom(1);
        for (int i = 0; i < *skip; ++i) matchrandom();
        queue(striker, 900, c.direction, {StrikeKind::Shot, StrikeMotion::RunnersShot});
        EXPECT_EQ(striker.pendingstrike.move == MoveId::SlippingCrossRight, c.slips)
            << static_cast<int>(striker.pendingstrike.move);
    }
}

// On the goal line itself there is no room to aim high, and the height is drawn from nothing.
TEST_F(Strikes, RateShotsFromTheMiddleOfTheGoalLine) {
    startStillPlay();
    MatchPlayer& shooter = standAt(player(0, kStriker), {0, 0, matchteams[0].forward() * pitch.halflength});
    const uint16_t before = enginestate.randomlast;
    const ShotRatings ratings = SHOT_options(shooter);
    EXPECT_NE(enginestate.randomlast, before);
    for (const ShotOption& option : ratings.options) {
        EXPECT_EQ(option.point.z, shooter.pos().z);
        EXPECT_GE(option.point.y, 0);
    }
}

// The style follows the height of the ball and what was asked for: in the air a header, or an overhead kick when the
// ball is to go back over him; a keeper's shot is a kick out of his hands, or a roll when it goes behind him.
TEST(StrikeStyles, FollowTheBallsHeightAndTheKickAskedFor) {
    const PlanarVector ahead = {900, 0, 900, 0};
    const PlanarVector behind = {900, 0, -900, kHalfTurn};
    const struct {
        const char* name;
        bool airborne;
        int32_t height;
        bool goalkeeper;
        StrikeKind wanted;
        PlanarVector vector;
        StrikeKind kind;
        StrikeMotion motion;
    } kCases[] = {
        {"a jump", true, 0, false, StrikeKind::GroundPass, ahead, StrikeKind::Header, StrikeMotion::Header},
        {"a jump, backwards", true, 0, false, StrikeKind::GroundPass, behind, StrikeKind::Overhead,
         StrikeMotion::Overhead},
        {"a flick", false, 0, false, StrikeKind::Flick, ahead, StrikeKind::Flick, StrikeMotion::FlickUp},
        {"a flick, backwards", false, 0, false, StrikeKind::Flick, behind, StrikeKind::Lofted, StrikeMotion::HighBall},
        {"a pass below the waist", false, 56, false, StrikeKind::GroundPass, ahead, StrikeKind::GroundPass,
         StrikeMotion::Pass},
        {"a pass at the waist", false, 57, false, StrikeKind::GroundPass, ahead, StrikeKind::Volley,
         StrikeMotion::Volley},
        {"a pass below the head", false, 113, false, StrikeKind::GroundPass, ahead, StrikeKind::Volley,
         StrikeMotion::Volley},
        {"a pass at the head", false, 114, false, StrikeKind::GroundPass, ahead, StrikeKind::Header,
         StrikeMotion::Header},
        {"a lob", false, 0, false, StrikeKind::Lofted, ahead, StrikeKind::Lofted, StrikeMotion::HighBall},
        {"a shot", false, 0, false, StrikeKind::Shot, ahead, StrikeKind::Shot, StrikeMotion::Shot},
        {"a keeper's shot", false, 114, true, StrikeKind::Shot, ahead, StrikeKind::Shot, StrikeMotion::HighBall},
        {"a keeper's shot, backwards", false, 0, true, StrikeKind::Shot, behind, StrikeKind::GroundPass,
         StrikeMotion::Pass},
        {"a keeper's pass at the head", false, 114, true, StrikeKind::GroundPass, ahead, StrikeKind::GroundPass,
         StrikeMotion::Pass},
        {"a pass at the head, backwards", false, 114, false, StrikeKind::GroundPass, behind, StrikeKind::Overhead,
         StrikeMotion::Overhead},
        {"a pass at the waist, backwards, is still a volley", false, 57, false, StrikeKind::GroundPass, behind,
         StrikeKind::Volley, StrikeMotion::Volley},
        {"a lob at the head", false, 114, false, StrikeKind::Lofted, ahead, StrikeKind::Header, StrikeMotion::Header},
        {"a shot at the waist", false, 57, false, StrikeKind::Shot, ahead, StrikeKind::Volley, StrikeMotion::Volley},
        {"a keeper's lob at the waist", false, 57, true, StrikeKind::Lofted, ahead, StrikeKind::Lofted,
         StrikeMotion::HighBall},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const StrikeStyle style = STRIKE_choosestyle(0, c.airborne, c.height, c.goalkeeper, c.wanted, c.vector);
        EXPECT_EQ(style.kind, c.kind);
        EXPECT_EQ(style.motion, c.motion);
    }
    // A kick with no direction is never backwards, whichever way he faces (its angle alone would be 128, turned from
    // -300); one unit along x (angle 256) is backwards for a player facing -256.
    EXPECT_EQ(STRIKE_choosestyle(-300, true, 0, false, StrikeKind::GroundPass, {0, 0, 0, 0}).kind, StrikeKind::Header);
    EXPECT_EQ(STRIKE_choosestyle(-256, true, 0, false, StrikeKind::GroundPass, {1, 1, 0, 256}).kind,
              StrikeKind::Overhead);
    // Three eighths of a turn away is not yet backwards; one more is.
    EXPECT_EQ(STRIKE_choosestyle(0, true, 0, false, StrikeKind::GroundPass, {1000, 1000, -1000, 384}).kind,
              StrikeKind::Header);
    EXPECT_EQ(STRIKE_choosestyle(-1, true, 0, false, StrikeKind::GroundPass, {1000, 1000, -1000, 384}).kind,
              StrikeKind::Overhead);
}

// Only a strike with neither a move nor a contact time strikes the ball wherever it is; one without a move but with a
// contact time, even of 0, must still find the ball at his foot.
TEST_F(Strikes, OnlyAStrikeWithNoContactTimeSkipsTheBallCheck) {
    for (const auto& [contactTicks, struck] : {std::pair{-1, true}, std::pair{0, false}}) {
        SCOPED_TRACE(contactTicks);
        startStillPlay();
        MatchPlayer& striker = standAt(player(0, kStriker), {});
        STRIKE_queuevector(striker, planarvector(600, 0), std::nullopt, 80, kAnyTargetHeight, 0,
                           {StrikeKind::Volley, StrikeMotion::None});
        ASSERT_EQ(striker.pendingstrike.move, MoveId::None);
        ASSERT_TRUE(striker.pendingstrike.flags.has(StrikeFlag::Armed));
        striker.pendingstrike.contactTicks = contactTicks;
        BALL_place(ANIM_ballpoint(striker.anim) + Vec3{200, 0, 0});
        EXPECT_EQ(STRIKE_execute(striker), struck);
    }
}

// A team-mate runs to where the carrier's pass will go: its point, or the end of its vector from the carrier.
TEST_F(Strikes, ASupporterRunsToWhereThePassWillGo) {
    startStillPlay();
    MatchPlayer& carrier = standAt(player(0, kStriker), {0, 0, -400});
    MatchPlayer& mate = standAt(player(0, 8), {-600, 0, -600});
    BALL_place({0, 0, -380});
    BALL_takepossession(carrier, false);
    STRIKE_queuevector(carrier, planarvector(300, 256), std::nullopt, 0, kAnyTargetHeight, 0,
                       {StrikeKind::GroundPass, StrikeMotion::Pass});
    PLAYER_setaction(mate, ACT_SUPPORT);
    mate.mover.toBall = {};
    ACT_SUPPORT_handler(mate);
    EXPECT_EQ(mate.mover.target, Vec3(300, 0, -400));

    STRIKE_queuevector(carrier, planarvector(300, 256), Vec3{-200, 0, -700}, 0, kAnyTargetHeight, 0,
                       {StrikeKind::GroundPass, StrikeMotion::Pass});
    ACT_SUPPORT_handler(mate);
    EXPECT_EQ(mate.mover.target, Vec3(-200, 0, -700));
}

}  // namespace

void COMMENT_onstrike(const MatchPlayer& striker, StrikeKind) {
    launch = {ANIM_time(striker.anim), striker.anim.move()};
}

// Called to run on to a pass, a player meets it with the strike that he was asked for; one who cannot get there in
// time goes after the ball instead of waiting for ever for a meeting that he cannot make.
TEST_F(Strikes, ARunnerStrikesThePassHeRunsOnToOrChasesOneOutOfReach) {
    const Vec3 arrival = {600, 0, 800};
    for (const int32_t away : {200, 2600}) {
        SCOPED_TRACE(testing::Message() << away << " from where the pass arrives");
        startStillPlay();
        MatchTeam& team = matchteams[0];
        ControlSlot slot;
        MatchPlayer& caller = standAt(player(0, 8), {0, 0, -200});
        MatchPlayer& runner = standAt(player(0, kStriker), {arrival.x - away, 0, arrival.z});
        caller.controlSlot = &slot;
        team.caller = &caller;
        team.runner = &runner;
        team.requestedkick = team.calledkick = KickRequest::Pass;
        BALL_place({0, 0, -170});
        KICK_flightsteps(&caller, arrival, 40, 0, StrikeKind::GroundPass);
        enginestate.lastplayer = &runner;

        PLAYER_setaction(runner, ACT_RUN_ON, {.runNow = true});
        if (away > 2000) {
            EXPECT_EQ(runner.action, ACT_FETCH_BALL);
        } else {
            EXPECT_EQ(runner.action, ACT_RUN_ON);
            launch.reset();
            for (int tick = 0; tick < 80 && !launch; ++tick) advance(1);
            ASSERT_TRUE(launch);
            EXPECT_EQ(ball.kicker, &runner);
            EXPECT_EQ(launch->moveTime, ANIM_rowcontact(launch->move));
        }
        caller.controlSlot = nullptr;
    }
}
