/*
 * Drives the match cameras through a filmed match and through direct calls, and checks where the
 * view stands, where it looks and how wide it sees. One group of tests sets the shared ball,
 * engine, clock and director state, raises match events and films steps, so that requests,
 * scripts, paths and easing run together. A second calls one kind's handlers on a director state
 * written by hand, and a third feeds the path, script and angle functions with records of their
 * own. The state is global, so tests that swap callbacks put the usual ones back. Expected values
 * are mostly exact integers, because rounding and wrapping are part of what is checked.
 */
#include "game/present/camera/camera.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/rules/formats/scenario_files.h"
#include "game/match/rules/rules.h"
#include "game/match/rules/rules_state.h"
#include "game/match/rules/scenario_camera.h"
#include "game/match/rules/scenario_run.h"
#include "game/present/camera/director.h"
#include "game/present/camera/follow.h"
#include "game/present/camera/kinds.h"
#include "game/present/camera/paths.h"
#include "game/present/camera/script.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

// Angles are whole numbers with kCameraTurn to the full turn, so 0x4000 is a quarter turn.
// Negative angles and angles past a turn need no wrapping here, since sine and cosine repeat.
double radians(int32_t angle) {
    return angle * 2 * std::numbers::pi / kCameraTurn;
}

// On a screen of four by three.
testing::AssertionResult shows(const CameraView& view, const Vec3& point) {
    // Heading 0 looks along +z and a growing heading turns the view towards -x, so at 0x4000 it
    // looks along -x. That is why x enters the distance ahead with a minus sign.
    const Vec3 sight = point - view.eye;
    const double heading = radians(view.heading);
    const double tilt = radians(view.pitch);
    const double ahead = sight.z * std::cos(heading) - sight.x * std::sin(heading);
    // The sum in brackets is the point's depth along the tilted line of sight. Multiplying it by
    // the tangent of fov gives half the picture's width at that depth, so fov measures from the
    // middle of the picture to its edge, not from edge to edge.
    const double halfWidth = (ahead * std::cos(tilt) + sight.y * std::sin(tilt)) * std::tan(radians(view.fov));
    const double across = (sight.x * std::cos(heading) + sight.z * std::sin(heading)) / halfWidth;
    // The picture is three quarters as high as it is wide, so the vertical offset is measured
    // against 0.75 of the half width. Both offsets run from -1 to 1 inside the picture.
    const double up = (sight.y * std::cos(tilt) - ahead * std::sin(tilt)) / (0.75 * halfWidth);
    // The test for a positive half width rejects points behind the eye. Their depth is negative,
    // and the two quotients alone could still fall between -1 and 1. A depth of zero gives an
    // infinite or undefined quotient in floating point and fails here as well.
    return testing::AssertionResult(halfWidth > 0 && std::abs(across) < 1 && std::abs(up) < 1)
           << "it lies at " << across << ", " << up << " of half the screen";
}

// Films a seeded match with a loose ball at the centre spot as the starting point. Its helpers
// write the global match state directly, so a test can put the ball or a restart where it wants
// without playing up to it.
class Cameras : public FilmedMatchTest {
protected:
    Cameras() : FilmedMatchTest(kSeed) { leaveBallAt({}); }
    static constexpr uint32_t kSeed = 8;

    static CameraRecord& camera() { return *MATCH_camera; }

    // The holder is cleared so that the ball counts as loose, and the engine's focus is pointed at
    // the ball itself. The focus holds an address, so later changes of ball.position show through
    // it without another call.
    static void leaveBallAt(const Vec3& point) {
        ball.holder = nullptr;
        ball.position = point;
        enginestate.focus = &ball.position;
    }

    // Restarting straight into a kind gives the tests a known start, without the delay and the way
    // of entry that a request carries.
    static void choose(CameraKind kind) { CAM_restart(kind, 0, camera()); }

    // Takes the director as far as the taker's aiming.
    static void awardRestart(PlayState restart, const Vec3& spot, int32_t takerFacing) {
        leaveBallAt(spot);
        ball.restartspot = spot;
        // The play state and the restart state are set together, as the director's handling of a
        // restart depends on both agreeing. The taking side gets one human, and the taker is
        // always player 5 of team 0, whichever side the engine has down for the restart.
        enginestate.playstate = enginestate.restartstate = restart;
        enginestate.aimStage = AimStage::Idle;
        matchteams[enginestate.playstateteam].humancount = 1;
        setpieceaim.aimtaker = &player(0, 5);
        setpieceaim.aimtaker->mover.facing = takerFacing;
        // The two events are each followed by a filmed step, so the camera has answered the
        // presentation before it hears that the taker is in position. Raising both before filming
        // would skip the state between them.
        EVT_raise(MatchEvent::RestartPresented);
        film();
        EVT_raise(MatchEvent::TakerInPosition);
        film();
    }

    static void resumePlay() {
        enginestate.playstate = PlayState::InPlay;
        EVT_raise(MatchEvent::PlayResumes);
    }

    // Off the given player, out over a line, and the rules told of it as the ball tick tells them.
    static void sendBallOut(MatchPlayer& last, const Vec3& out) {
        // Possession is taken and given up first, which leaves the ball loose. The kicker is then
        // written for both the ball and the player's team, so that the rules can tell which side
        // played it last and award the restart to the other.
        BALL_takepossession(last, false);
        BALL_release(last);
        ball.kicker = ball.teamkicker[last.team->index] = &last;
        ball.kickvalue = KickValue::Played;
        ball.position = ball.outposition = out;
        // The flag, the position and the point where the ball went out must be in place before the
        // rules tick, because that tick decides the restart from them. The ball is put back at the
        // same point afterwards.
        ball.flags.set(BallFlag::OutOfPlay);
        RULES_tick();
        BALL_place(out);
    }

    // Wide of the goal that team 0 defends: a goal kick when team 1 played it last, a corner when team 0 did.
    static Vec3 pastTeamZeroGoalLine() {
        // Team 0 attacks towards its forward direction, so the minus sign picks the end it
        // defends. The x lies 300 outside the post and the z 40 behind the line, which makes this
        // a ball out of play and not a goal.
        return {pitch.goalhalfwidth + 300, 0, -matchteams[0].forward() * (pitch.halflength + 40)};
    }
    static Vec3 overTouchLine() { return {matchteams[0].forward() * (pitch.halfwidth + 40), 0, 700}; }
};

// Covers two kinds of easing: the side camera climbs from 650 to 800 over 100 steps, and the high
// side camera trails a ball that has moved across.
TEST_F(Cameras, SideCameraStartsLowClimbsAndTrailsTheBall) {
    film();
    EXPECT_EQ(view().eye, (Vec3{1700, 650, 0}));
    film(100);
    EXPECT_EQ(view().eye.y, 800);

    choose(CameraKind::HighSide);
    film();
    leaveBallAt({480, 0, 0});
    followflags.set(FollowFlag::ResetTarget);
    film();
    // Over the centre the high side camera stands at x 1600, so a ball at x 480 wants it at 2080.
    // The first step covers 20 and the next 29: the eye eases out and picks up speed because part
    // of its last rate is carried on. A change to the smoothing shows up here first.
    EXPECT_EQ(view().eye.x, 1620);
    film();
    EXPECT_EQ(view().eye.x, 1649);
}

// The four corners are the points furthest from the side camera's middle position, where the
// limits on its eye and angles pull hardest against keeping the ball in the picture. The 300 steps
// let the easing settle before the check.
TEST_F(Cameras, SideCameraLosesNoCorner) {
    for (const int32_t x : {-pitch.halfwidth, pitch.halfwidth}) {
        for (const int32_t z : {-pitch.halflength, pitch.halflength}) {
            leaveBallAt({x, 0, z});
            film(300);
            EXPECT_TRUE(shows(view(), ball.position)) << x << ", " << z;
        }
    }
}

// The kind is chosen once and the three points follow one another, so the second and third are
// reached by easing from the one before, not from a fresh start. Only the settled view is checked.
TEST_F(Cameras, EveryKindThatFollowsPlayLooksAtTheBall) {
    using enum CameraKind;
    for (const CameraKind kind : {Side, LowSide, BehindGoal, CloseBehindGoal, Diagonal, LowDiagonal, End, HighSide,
                                  Orbit, DiagonalGrid, SideGrid, GoalLine, Gantry}) {
        choose(kind);
        for (const Vec3& point : {Vec3{}, Vec3{900, 0, -1500}, Vec3{-400, 0, 1200}}) {
            leaveBallAt(point);
            film(300);
            EXPECT_TRUE(shows(view(), point)) << "kind " << static_cast<int>(kind) << " at z " << point.z;
        }
    }
}

// The replay view of the menus draws the newest recorded frame; the stoppage has since moved the live ball, and a
// camera that looked at it would show an empty stretch of grass.
TEST_F(Cameras, TheReplayViewLooksAtTheBallOfTheFrameItShows) {
    // The two points lie on opposite sides and in opposite halves, far enough apart that one
    // settled picture does not hold both. So the pair of checks below tells which ball the camera
    // is following.
    const Vec3 recorded = {900, 0, -1500};
    const Vec3 live = {-900, 0, 2200};
    leaveBallAt(recorded);
    // The clock moves on a step and the frame is recorded while the ball is still at the recorded
    // point. Moving the ball first would store the live point, and the test could no longer tell
    // the two apart.
    matchclock.ticks += kStepTicks;
    RPLREC_recordframe();
    leaveBallAt(live);
    RPL_showview();
    using enum CameraKind;
    for (const CameraKind kind : {Side, LowSide, BehindGoal, Diagonal}) {  // some of the replay view's presets
        choose(kind);
        film(300);
        EXPECT_TRUE(shows(view(), recorded)) << "kind " << static_cast<int>(kind);
        EXPECT_FALSE(shows(view(), live)) << "kind " << static_cast<int>(kind);
    }
    // The view must be hidden before the last check, as the cameras take their target from the
    // recorded frame for as long as it shows.
    RPL_hideview();
    choose(Side);
    film(300);
    EXPECT_TRUE(shows(view(), live)) << "back in play, the cameras follow the live ball again";
}

// Starts with team 0 on the ball, notes which way the view faces, then hands the ball to team 1
// and watches the whole swing step by step.
TEST_F(Cameras, EndCameraSwingsRoundOnlyAfterAChangeOfPossession) {
    choose(CameraKind::End);
    enginestate.playstateend = matchteams[0].side;
    ball.holder = &player(0, 5);
    film(300);
    const int32_t quadrant = CAM_viewquadrant(camera());
    // The end camera looks along the pitch, so it reports quadrant 0 or 2. The side of team 0
    // decides which, and the test works for either draw of ends.
    EXPECT_EQ(quadrant, matchteams[0].side == 0 ? 0 : 2);

    ball.holder = &player(1, 5);
    for (int step = 0; step < 300; ++step) {
        const int32_t before = view().heading;
        film();
        // A limit of 1000 units a step is about 5.5 degrees. It separates a swing from a cut,
        // which would cover half a turn in one step. The distance is taken round the circle, so
        // passing through 0 does not count as a jump.
        ASSERT_LT(FOLLOW_anglediff(before, view().heading), 1000) << "it jumped in step " << step;
    }
    // Subtracting from 2 swaps the two ends: 0 becomes 2 and 2 becomes 0.
    EXPECT_EQ(CAM_viewquadrant(camera()), 2 - quadrant);
}

// Runs one restart after another on the same camera, so each case also starts from whatever the
// one before it left. The diagonal kind chosen at the start must survive all of them.
TEST_F(Cameras, DirectorShowsEachRestartAndThenGivesTheCameraBack) {
    const int32_t attack = matchteams[0].forward();
    const struct {
        const char* name;
        PlayState restart;
        Vec3 spot;
        int32_t takerFacing;
        CameraKind aiming;
    } cases[] = {
        {"goal kick", PlayState::GoalKick, {300, 0, 288 - pitch.halflength}, 0, CameraKind::SetPiece},
        {"near throw-in", PlayState::ThrowIn, {pitch.halfwidth, 0, 500}, -kQuarterTurn, CameraKind::SetPiece},
        {"far throw-in", PlayState::ThrowIn, {-pitch.halfwidth, 0, 2700}, kQuarterTurn + 100, CameraKind::SetPiece},
        {"near corner", PlayState::Corner, {pitch.halfwidth, 0, pitch.halflength}, 0, CameraKind::SetPiece},
        {"far corner", PlayState::Corner, {-pitch.halfwidth, 0, -pitch.halflength}, 0, CameraKind::SetPiece},
        {"free kick", PlayState::FreeKick, {-700, 0, 1500 * attack}, 0, CameraKind::SetPiece},
        {"penalty", PlayState::Penalty, pitch.penaltyspot[0], 0, CameraKind::Penalty},
    };
    choose(CameraKind::Diagonal);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        awardRestart(c.restart, c.spot, c.takerFacing);
        if (c.restart == PlayState::GoalKick) {
            EXPECT_EQ(camera().kind, CameraKind::GoalKick);
        }
        // While the director holds the camera for a restart, a checked request for another kind is
        // refused. The kind is then read again further down to show that the refusal left the shot
        // alone.
        EXPECT_FALSE(CAM_requestchecked(CameraKind::Side, CameraEntry::Jump, 0, camera()));
        // The penalty goes to its own kind without being told that the taker is alone. For the
        // other restarts this event is what starts the aiming view.
        if (c.restart != PlayState::Penalty) EVT_raise(MatchEvent::AimTakerAlone);
        film(120);
        EXPECT_EQ(camera().kind, c.aiming);
        // The point checked is half a player's height above the spot, about the middle of a player
        // standing there, because a view that showed only the grass at his feet would be of no
        // use.
        EXPECT_TRUE(shows(view(), c.spot + Vec3{0, kPlayerHeight / 2, 0}));

        resumePlay();
        film(90);
        EXPECT_EQ(camera().kind, CameraKind::Diagonal);
        // The kind alone does not prove that the view came back. The field of view must have
        // returned as well, since the set piece views zoom to widths of their own.
        EXPECT_EQ(view().fov, CAM_kindfov(CameraKind::Diagonal, camera()));
    }

    EVT_raise(MatchEvent::EngineStops);
    film();
    EXPECT_EQ(camera().kind, CameraKind::Panorama);
}

// The same through the rules of a played match: a goal kick given by them, and open play again after it.
TEST_F(Cameras, APlayedGoalKickIsShownAndTheChosenCameraComesBack) {
    choose(CameraKind::Diagonal);
    // A player of team 1 plays the ball last over the line that team 0 defends, which makes it a
    // goal kick. The check that follows stops the test at once if the rules award something else.
    sendBallOut(player(1, 2), pastTeamZeroGoalLine());
    ASSERT_EQ(enginestate.restartstate, PlayState::GoalKick);
    std::set<CameraKind> shown;
    // The counter is also the state of the loop. It stays at -1 until a goal kick has been seen
    // and has ended, becomes 0 on the first step after it, and then counts the steps on which the
    // camera is still not the chosen kind.
    int stepsSinceTheKick = -1;
    for (int step = 0; step < 60000 && stepsSinceTheKick < 200; ++step) {
        advance(kStepTicks);
        film();
        if (enginestate.playstate == PlayState::GoalKick) {
            shown.insert(camera().kind);
        } else if (!shown.empty() && stepsSinceTheKick < 0) {
            stepsSinceTheKick = 0;
        } else if (stepsSinceTheKick >= 0 && camera().kind != CameraKind::Diagonal) {
            ++stepsSinceTheKick;
        } else if (stepsSinceTheKick >= 0) {
            // The loop leaves as soon as the chosen kind is back. If that takes 200 steps the loop
            // ends by its condition, the last check fails, and the count is printed with it.
            break;
        }
    }
    EXPECT_THAT(shown, testing::Contains(testing::AnyOf(CameraKind::GoalKick, CameraKind::SetPiece)));
    EXPECT_EQ(camera().kind, CameraKind::Diagonal) << stepsSinceTheKick;
}

// A whole half of play: its scenes go through the scene camera, and the whistle leaves the view over the ground.
TEST_F(Cameras, APlayedHalfShowsItsScenesAndEndsOnThePanorama) {
    choose(CameraKind::Diagonal);
    std::set<CameraKind> shown;
    // The bound on the steps only keeps a match that never stops from hanging the test. The check
    // after the loop turns that case into a failure.
    for (int step = 0; step < 500000 && !matchclock.matchflags.has(MatchFlag::Stopped); ++step) {
        advance(kStepTicks);
        film();
        shown.insert(camera().kind);
    }
    ASSERT_TRUE(matchclock.matchflags.has(MatchFlag::Stopped));
    EXPECT_THAT(shown, testing::IsSupersetOf({CameraKind::Diagonal, CameraKind::Scenario}));
    EXPECT_EQ(camera().kind, CameraKind::Panorama);
}

// Through the rules of a played match: each restart is held while the camera shows it, a goal kick for one second
// and the others for two, give or take one of the quick steps that the rules take through a stoppage. Besides those
// that the half brings, the ball is sent out once for each of three kinds, a while into open play.
TEST_F(Cameras, APlayedMatchHoldsEachRestartForItsCamera) {
    struct Presented {
        PlayState restart;
        uint32_t at;
    };
    // The event handlers below are lambdas without captures, so they can reach only static
    // variables. Statics outlive the test, and both are cleared here so that a repeated run does
    // not see old entries.
    static std::optional<Presented> presented;
    static std::map<PlayState, std::vector<uint32_t>> held;
    presented.reset();
    held.clear();
    // Remembers which restart is being presented and the event clock at that moment. The restart
    // is copied because the engine's state may have moved on when the hold is measured.
    const MatchEventHandler note = [](MatchEvent) { presented = {enginestate.restartstate, matchclock.eventclock}; };
    const MatchEventHandler measure = [](MatchEvent) {
        constexpr int32_t kPresenting = 3;  // the set piece's step while its restart is presented
        // Nothing is measured while no restart is pending or while the rules still stand on the
        // presenting step. The first step that ends anywhere else closes the measurement, and
        // clearing the note keeps later steps from adding a second one for the same restart.
        if (!presented || (rulesstate.phase == RestartPhase::SetPiece && rulesstate.step == kPresenting)) return;
        held[presented->restart].push_back(matchclock.eventclock - presented->at);
        presented.reset();
    };
    EVT_register(MatchEvent::RestartPresented, note);
    EVT_register(MatchEvent::StepEnds, measure);
    const struct {
        PlayState restart;
        MatchPlayer& last;
        Vec3 out;
    } kSentOut[] = {
        {PlayState::GoalKick, player(1, 2), pastTeamZeroGoalLine()},
        {PlayState::Corner, player(0, 2), pastTeamZeroGoalLine()},
        {PlayState::ThrowIn, player(1, 3), overTouchLine()},
    };
    constexpr int kSettledSteps = 100;
    choose(CameraKind::Diagonal);
    size_t sent = 0;
    int openSteps = 0;
    for (int step = 0; step < 500000 && !matchclock.matchflags.has(MatchFlag::Stopped); ++step) {
        // Counts steps of unbroken open play and falls back to 0 at any stoppage. The ball is sent
        // out only after more than 100 of them, so a restart forced here does not run into the end
        // of the one before.
        openSteps = inOpenPlay() ? openSteps + 1 : 0;
        if (sent < std::size(kSentOut) && openSteps > kSettledSteps) {
            sendBallOut(kSentOut[sent].last, kSentOut[sent].out);
            // If the side that touched the ball last or the line were wrong, another restart would
            // follow, and its hold would be filed under the wrong kind. The order of the table is
            // also the order in which they are sent out.
            ASSERT_EQ(enginestate.restartstate, kSentOut[sent].restart);
            ++sent;
        }
        advance(kStepTicks);
        film();
    }
    EVT_unregister(MatchEvent::RestartPresented, note);
    EVT_unregister(MatchEvent::StepEnds, measure);

    ASSERT_EQ(sent, std::size(kSentOut));
    for (const auto& each : kSentOut) ASSERT_TRUE(held.contains(each.restart)) << static_cast<int>(each.restart);
    constexpr uint32_t kQuickStep = 30;
    for (const auto& [restart, ticks] : held) {
        SCOPED_TRACE(static_cast<int>(restart));
        // The event clock counts ticks. With 60 to the second, a goal kick must be held for 60 to
        // 89 ticks and any other restart for 120 to 149, as the hold ends at the first step that
        // finds the time used up.
        const uint32_t hold = restart == PlayState::GoalKick ? kTicksPerSecond : 2 * kTicksPerSecond;
        EXPECT_THAT(ticks, testing::Each(testing::AllOf(testing::Ge(hold), testing::Lt(hold + kQuickStep))));
    }
}

// A human side's throw-in, given by the rules of a played match: the receiver takes the control, and the two-point
// view glides in to frame him with the thrower.
TEST_F(Cameras, AThrowInOfAHumanSideFramesThrowerAndReceiver) {
    choose(CameraKind::Diagonal);
    while (!inOpenPlay()) advance(kStepTicks);
    // The control slot is bound before the ball goes out, so that the side awarded the throw
    // already counts as human when the rules choose how to take it. Team 1 plays the ball last, so
    // the throw is team 0's.
    ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
    sendBallOut(player(1, 3), overTouchLine());

    int framed = 0;
    for (int step = 0; step < 5000 && framed == 0; ++step) {
        advance(kStepTicks);
        film();
        const MatchPlayer* thrower = setpieceaim.aimtaker;
        const MatchPlayer* receiver = setpieceaim.aimreceiver;
        // The picture is judged only when the two-point view is up, the throw is still to be
        // taken, both players are known and neither the position nor the angles are still gliding.
        // During the glide either player may rightly be outside the picture.
        if (camera().kind != CameraKind::TwoPoint || enginestate.playstate != PlayState::ThrowIn || !thrower ||
            !receiver || CAMPATH_positionactive(camera()) || CAMPATH_anglesactive(camera())) {
            continue;
        }
        const Vec3 chest{0, kPlayerHeight / 2, 0};
        EXPECT_TRUE(shows(view(), thrower->pos() + chest)) << "thrower";
        EXPECT_TRUE(shows(view(), receiver->pos() + chest)) << "receiver";
        ++framed;
    }
    // The loop ends at the first settled picture, so 1 means that it came at all. A count of 0
    // means that 5000 steps went by without one, and no picture was checked.
    EXPECT_EQ(framed, 1);
}

// Sets the restart up by hand on both touchlines in turn. The sign turns the taker towards the
// pitch and puts the receiver 500 inside the line and 300 along it.
TEST_F(Cameras, ThrowInViewWidensAndThenFramesThrowerAndReceiver) {
    for (const int32_t touchline : {1, -1}) {
        const Vec3 spot{touchline * pitch.halfwidth, 0, 0};
        awardRestart(PlayState::ThrowIn, spot, -touchline * kQuarterTurn);
        EVT_raise(MatchEvent::AimTakerAlone);
        film(60);
        // After 60 steps the widening must be complete, so the field of view equals the set piece
        // kind's own exactly.
        EXPECT_EQ(view().fov, CAM_kindfov(CameraKind::SetPiece, camera()));

        // The receiver and his position are written before the event is raised, since that event
        // moves the camera on to the view that frames him.
        setpieceaim.aimreceiver = &player(0, 6);
        const Vec3 receiver = player(0, 6).mover.pos = spot + Vec3{-touchline * 500, 0, 300};
        EVT_raise(MatchEvent::AimReceiverChosen);
        film(30);
        EXPECT_EQ(camera().kind, CameraKind::TwoPoint);
        EXPECT_TRUE(shows(view(), spot + Vec3{0, kPlayerHeight / 2, 0}));
        EXPECT_TRUE(shows(view(), receiver + Vec3{0, kPlayerHeight / 2, 0}));
    }
}

// The timing of a restart must not hang on a camera being there to show it. The camera is
// destroyed first, so this test uses neither film nor the camera helper afterwards.
TEST_F(Cameras, RulesWaitForARestartToBeShownEvenWithoutACamera) {
    CAM_destroy(MATCH_camera);
    for (const auto& [restart, ticks] : {std::pair{PlayState::GoalKick, 60}, {PlayState::Corner, 120}}) {
        enginestate.restartstate = restart;
        EVT_raise(MatchEvent::RestartPresented);
        int waited = 0;
        // Dispatch answers true for as long as the rules have to wait. The clock is moved by one
        // tick after each such answer, so the count is the hold itself: for a goal kick it is true
        // at 0 to 59 ticks and false at 60. The limit of 1000 stops an endless wait.
        for (; waited < 1000 && EVT_dispatch(MatchEvent::RestartPresented); ++waited) ++matchclock.eventclock;
        EXPECT_EQ(waited, ticks);
    }
}

// Shows that a frozen camera does not use up a request's delay, and that a fixed mode keeps the
// director from taking the camera.
TEST_F(Cameras, RequestsWaitOutTheirDelayAndRespectLockAndFreeze) {
    CAM_requestkind(CameraKind::End, CameraEntry::Jump, cameraSeconds(0.5), camera());
    CAM_setfrozen(true, camera());
    // The 30 frozen steps are about twice the delay of half a second. If they counted, the request
    // would be taken as soon as the camera is released. Instead it takes 16 steps from there:
    // after 15 the kind is unchanged, and the next one changes it.
    film(30);
    CAM_setfrozen(false, camera());
    film(15);
    EXPECT_EQ(camera().kind, CameraKind::Side);
    film();
    EXPECT_EQ(camera().kind, CameraKind::End);

    // With the mode fixed, the event that otherwise brings up the panorama leaves the kind as it
    // is.
    CAM_setmode(CameraKind::Fixed, camera());
    EVT_raise(MatchEvent::EngineStops);
    film();
    EXPECT_EQ(camera().kind, CameraKind::End);
}

TEST_F(Cameras, ScenarioGlidesReachTheirTargetsAndTheZoomIsGivenBack) {
    using enum ScenarioCameraFlag;
    film();
    // The zoom from before the scenario is noted because the end of the scenario must bring back
    // exactly this value, whatever the scenario's own zoom did.
    const int32_t fovBefore = view().fov;
    EVT_raise(MatchEvent::ScenarioStarts);
    // No look object is set, and the heading passes through 0 on the way.
    scenariocamera = {.eyeFrom = {-900, 300, -1000},
                      .eyeTo = {901, 151, -700},
                      .eyeDuration = cameraSeconds(2),
                      .lookPoint = {0, 60, 0},
                      .zoomFrom = 4000,
                      .zoomTo = 2501,
                      .zoomDuration = cameraSeconds(1)};
    // The start flags are what set the glides going, and the pending flag has the block's commands
    // taken at the next update. Values written into the block without them would not begin a move.
    scenariocamera.flags.set(Active, CommandsPending, StartEyeMove, EyeMoving, StartZoom, Zooming);
    // The scenario's clock is moved by hand, one step's time after each filmed step. The 90 steps
    // are about three seconds, so both the two second move and the one second zoom have ended well
    // before the checks.
    for (int step = 0; step < 90; ++step, scenariocamera.clock += kStepSeconds) {
        film();
        ASSERT_TRUE(shows(view(), scenariocamera.lookPoint)) << step;
    }
    EXPECT_EQ(camera().kind, CameraKind::Scenario);
    for (const auto axis : {&Vec3::x, &Vec3::y, &Vec3::z}) EXPECT_NEAR(view().eye.*axis, scenariocamera.eyeTo.*axis, 1);
    EXPECT_NEAR(view().fov, 2501, 1);

    // A zoom with a duration of 0 is a cut: the new width must be there after a single step. The
    // flags are set again because the earlier commands have been taken.
    scenariocamera.zoomDuration = 0;
    scenariocamera.zoomTo = 3000;
    scenariocamera.flags.set(CommandsPending, StartZoom);
    film();
    EXPECT_EQ(view().fov, 3000);
    EVT_raise(MatchEvent::ScenarioEnds);
    // No step is filmed between the event and this check, so the width is given back by the event
    // itself.
    EXPECT_EQ(view().fov, fovBefore);
}

// The same glides as the script's own camera events write them: a cut, then moves in script frames and degrees.
TEST_F(Cameras, GlidesWrittenByTheScriptsCameraEventsReachTheirTargets) {
    using enum ScriptOpcode;
    film();
    const int32_t fovBefore = view().fov;
    EVT_raise(MatchEvent::ScenarioStarts);
    // The run's frame and the camera block are both reset, so that the events below start from
    // nothing that an earlier scenario left behind.
    scenariorun.frame = {};
    scenariocamera = {};
    const auto run = [](std::initializer_list<ScriptEvent> events) {
        for (const ScriptEvent& event : events) runCameraEvent(event);
    };
    // These events give no mode, which means no duration, so eye, look point and zoom are in place
    // after one step. The field of view is given in degrees and becomes a share of the turn: 22 *
    // 65536 / 360 is 4004.
    run({{.words = {-900, 300, -1000}, .opcode = Eye},
         {.words = {0, 60, 0}, .opcode = Look},
         {.words = {22}, .opcode = Zoom}});
    film();
    EXPECT_EQ(view().eye, (Vec3{-900, 300, -1000}));
    EXPECT_EQ(view().fov, 22 * kFixedOne / 360);
    // Here the mode is the length of the move in script frames, two seconds for the eye and one
    // for the zoom. The look point is not repeated and must hold from the cut.
    run({{.words = {901, 151, -700}, .mode = 2 * kScriptFramesPerSecond, .opcode = Eye},
         {.words = {15}, .mode = kScriptFramesPerSecond, .opcode = Zoom}});
    for (int step = 0; step < 90; ++step, scenariocamera.clock += kStepSeconds) {
        film();
        ASSERT_TRUE(shows(view(), {0, 60, 0})) << step;
    }
    EXPECT_EQ(camera().kind, CameraKind::Scenario);
    for (const auto axis : {&Vec3::x, &Vec3::y, &Vec3::z})
        EXPECT_NEAR(view().eye.*axis, (Vec3{901, 151, -700}.*axis), 1);
    EXPECT_NEAR(view().fov, 15 * kFixedOne / 360, 1);
    EVT_raise(MatchEvent::ScenarioEnds);
    EXPECT_EQ(view().fov, fovBefore);
}

// From 0xF000 to 0x1000 the short way is 0x2000 units through 0, while the long way would pass
// 0x8000.
TEST(CameraPaths, AnglesGoTheShortWayAndEndOnTime) {
    CameraRecord camera;
    camera.current.heading = 0xF000;
    CAMPATH_moveangles(nullptr, {{.heading = 0x1000}, {}}, cameraSeconds(1.5), camera);
    // The count starts at 1 because the step that reports the end leaves the loop without being
    // counted in it. A path of 1.5 seconds is 0x18000, and at 0x1000 a step that makes 24.
    int steps = 1;
    for (; CAMPATH_stepangles(0x1000, camera) == PathStep::Running; ++steps) {
        // Each angle on the way must lie within 0x1000 of 0, on either side. A path that set off
        // the long way round would break this at once.
        ASSERT_LE(FOLLOW_anglediff(withinTurn(camera.current.heading), 0), 0x1000);
    }
    EXPECT_EQ(steps, 24);
    EXPECT_EQ(withinTurn(camera.current.heading), 0x1000);

    int32_t velocity = 0;
    // The way is 0x20 across the wrap. Half of it is 16 a tick, and over four ticks that makes 64,
    // more than the way that is left, so the angle stops on the target and does not swing past it.
    EXPECT_EQ(FOLLOW_smoothangle(0xFFF0, 0x10, velocity, 1, 4 << 16), 0x10);
}

// Along the cubic from its start and tangent to its goal, and on the step that reaches the end whatever the step size.
TEST(CameraPaths, AMoveFollowsItsCubicAndEndsOnTheStepThatReachesTheGoal) {
    CameraRecord camera;
    // The start has a rate of change of 600 and the goal one of 0. At a quarter of the time the
    // cubic gives 0.15625 * 1000 + 0.140625 * 600 = 240.6, rounded to 241; half way it gives 500 +
    // 75 = 575.
    camera.current.tangent.eye.x = 600;
    CAMPATH_moveposition(nullptr, {{.eye = {1000, 0, 0}}, {}}, kFixedOne, camera);
    for (const int32_t x : {241, 575, 872}) {
        EXPECT_EQ(CAMPATH_stepposition(0x4000, camera), PathStep::Running);
        EXPECT_EQ(camera.current.eye.x, x);
    }
    EXPECT_EQ(CAMPATH_stepposition(0x4000, camera), PathStep::Ended);
    EXPECT_EQ(camera.current.eye.x, 1000);
    // The end is reported once. A further step finds no path and says so, and callers can use that
    // to tell a move that has just ended from one that was over before.
    EXPECT_EQ(CAMPATH_stepposition(0x4000, camera), PathStep::Idle);

    // A path of 0x18000 takes exactly 24 steps of 0x1000. With steps of 2184 it takes 46, because
    // 45 of them come to 98280, which is 24 short of 98304. The value starts on its goal, so only
    // the timing can differ.
    for (const auto& [step, steps] : {std::pair{0x1000, 24}, {2184, 46}}) {
        CameraRecord still;
        still.current.fov = still.goal.fov = 3000;
        CAMPATH_movefov(nullptr, still.goal, 0x18000, still);
        int taken = 1;
        for (; CAMPATH_stepfov(step, still) == PathStep::Running; ++taken) ASSERT_EQ(still.current.fov, 3000);
        EXPECT_EQ(taken, steps);
    }
}

// Exactly half a turn away, a heading path goes the way that the numbers run.
TEST(CameraPaths, AHalfTurnIsTakenTheWayTheNumbersRun) {
    // The first two rows are exactly half a turn apart and both pass 0x4000, one going up and the
    // other down. The third is nearer across the wrap, so its half way point is 0 and not 0x8000.
    for (const auto& [from, to, halfWay] : {std::tuple{0, 0x8000, 0x4000}, {0x8000, 0, 0x4000}, {0xF000, 0x1000, 0}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        CameraRecord camera;
        camera.current.heading = from;
        CAMPATH_moveangles(nullptr, {{.heading = to}, {}}, kFixedOne, camera);
        EXPECT_EQ(CAMPATH_stepangles(0x8000, camera), PathStep::Running);
        EXPECT_EQ(withinTurn(camera.current.heading), halfWay);
        EXPECT_EQ(CAMPATH_stepangles(0x8000, camera), PathStep::Ended);
        EXPECT_EQ(withinTurn(camera.current.heading), to);
    }
}

// The mean may come out as a whole turn, 0x10000, and is not brought back to 0. Angles up to
// 0x8001 apart take the plain mean: 0x4000 and 0xC001 give 0x8000. From 0x8002 on, as with 0x3FFF
// and 0xC001, half a turn is added, which gives 0x10000.
TEST(CameraGeometry, TheMeanOfTwoAnglesIsTakenAcrossTheWrap) {
    const struct {
        int32_t first, second, mean;
    } kCases[] = {{100, 300, 200},           {0x100, 0xFF00, 0x10000}, {0xFF00, 0x100, 0x10000},
                  {0x3FFF, 0xC001, 0x10000}, {0x4000, 0xC001, 0x8000}, {0x3FFF, 0xC000, 0x7FFF}};
    for (const auto& c : kCases) EXPECT_EQ(CAM_angleaverage(c.first, c.second), c.mean) << c.first << ", " << c.second;
}

TEST(CameraScript, AStepWaitsForItsReleaseAndThenOutItsDelay) {
    const CameraScriptStep steps[] = {
        {.eye = {100, 0, 0}},
        {.delay = 0x8000, .waitsForTaker = true, .eye = {200, 0, 0}, .fov = 999},
    };
    CameraRecord camera{.entry = CameraEntry::Glide};
    // Each update is a quarter of a second, so the second step's delay of 0x8000 lasts for two
    // updates.
    camera.timeStep = 0x4000;
    CAMSCRIPT_run(CameraScriptCommand::Start, {}, steps, camera);
    const auto step = [&] {
        CAMSCRIPT_run(CameraScriptCommand::Step, {}, steps, camera);
        return camera.current.eye.x;
    };
    // The first update makes the first jump. The next ones stay at 100: one because the step waits
    // for the release, then two that use up the delay. Time spent waiting for the release does not
    // count towards the delay, or the jump would come earlier.
    EXPECT_EQ(step(), 100);
    EXPECT_EQ(step(), 100) << "held for the release";
    camera.flags.clear(CameraFlag::ScriptWaiting);
    EXPECT_EQ(step(), 100);
    EXPECT_EQ(step(), 100);
    EXPECT_EQ(step(), 200) << "after half a second";
    EXPECT_EQ(camera.current.fov, 0) << "a jump leaves the zoom alone";
    // The script stops running with its last step, without an update of its own for that.
    EXPECT_FALSE(camera.flags.has(CameraFlag::ScriptRunning));
}

// A move that ends with the update leaves nothing for the next step, a jump that aims at its look point; the move's
// angles glide with it.
TEST(CameraScript, AMoveThatEndsWithTheUpdateLeavesTheNextStepForLater) {
    const CameraScriptStep steps[] = {
        {.duration = kFixedOne, .eye = {100, 0, 0}, .angles = CameraAngles{0x2000, 0}},
        {.eye = {300, 0, 0}},
    };
    CameraRecord camera{.entry = CameraEntry::Glide};
    CAMSCRIPT_run(CameraScriptCommand::Start, {}, steps, camera);
    // The first move takes one second at half a second an update, so it is half way at 50 and ends
    // exactly with the second update. The jump comes in the third. From x 300, looking back along
    // -x at the origin is a quarter turn, hence the heading of 0x4000.
    for (const auto& [x, heading] : {std::pair{50, 0x1000}, {100, 0x2000}, {300, 0x4000}}) {
        camera.timeStep = 0x8000;
        CAMSCRIPT_run(CameraScriptCommand::Step, {}, steps, camera);
        EXPECT_EQ(camera.current.eye.x, x);
        EXPECT_EQ(withinTurn(camera.current.heading), heading) << x;
    }
}

TEST(CameraScript, AMoveHandsItsSpareTimeOnButAJumpDoesNot) {
    const CameraScriptStep steps[] = {
        {.duration = cameraSeconds(1), .eye = {100, 0, 0}},
        {.duration = cameraSeconds(1), .eye = {300, 0, 0}},
        {.eye = {500, 0, 0}},
        {.eye = {700, 0, 0}},
    };
    CameraRecord camera{.entry = CameraEntry::Glide};
    CAMSCRIPT_run(CameraScriptCommand::Start, {}, steps, camera);
    // Each update is 1.5 seconds. The first ends the first move and gives the spare half second to
    // the second move, which gets half way, to 200. The second update finishes that move and makes
    // the jump to 500, but its spare time does not run on into the next jump, which waits for the
    // third.
    for (const int32_t x : {200, 500, 700}) {
        camera.timeStep = cameraSeconds(1.5);
        CAMSCRIPT_run(CameraScriptCommand::Step, {}, steps, camera);
        EXPECT_EQ(camera.current.eye.x, x);
    }
    EXPECT_FALSE(camera.flags.has(CameraFlag::ScriptRunning));
}

// The look target steps toward where play went, a sample for each tick, on a grid of 8 units; small advances are not
// followed, so that the picture does not creep.
const struct {
    const char* name;
    Vec3 last;
    Vec3 raw;
    int32_t stepTicks;
    Vec3 pushed;
    std::vector<Vec3> written;
} kLookSampleCases[] = {
    {"a move of two ticks", {}, {64, 0, -64}, 2, {64, 0, -64}, {{32, 0, -32}, {64, 0, -64}}},
    {"a step without ticks counts two", {}, {64, 0, 0}, 0, {64, 0, 0}, {{32, 0, 0}, {64, 0, 0}}},
    {"three ticks", {}, {96, 0, 0}, 3, {96, 0, 0}, {{32, 0, 0}, {64, 0, 0}, {96, 0, 0}}},
    {"a small advance is ignored", {}, {16, 0, 0}, 2, {}, {{0, 0, 0}, {0, 0, 0}}},
    {"an advance of 1 is small", {}, {1, 0, 1}, 1, {}, {{0, 0, 0}}},
    {"an advance of 32 is small", {}, {32, 0, 32}, 1, {}, {{0, 0, 0}}},
    {"one of 33 is followed", {}, {33, 0, 33}, 1, {33, 0, 33}, {{32, 0, 32}}},
    {"a small retreat is followed", {}, {-13, 0, -8}, 1, {-13, 0, -8}, {{-16, 0, -8}}},
    {"height is always followed", {}, {0, 16, 0}, 1, {0, 16, 0}, {{0, 16, 0}}},
    {"the grid rounds down", {-100, 0, 0}, {13, 0, 0}, 1, {13, 0, 0}, {{8, 0, 0}}},
    {"one axis held, the other followed", {100, 0, 0}, {120, 0, 200}, 2, {100, 0, 200}, {{96, 0, 96}, {96, 0, 200}}},
};

// Runs the cases above on a ring that is about to wrap, and checks the samples, the write position
// and the point that the next push will start from.
TEST_F(Cameras, TheLookTargetSamplesEachTickOnItsGrid) {
    constexpr int kLastSlot = DirectorTarget::kSampleCount - 1;
    DirectorTarget& target = cameradirector.target;
    for (const auto& c : kLookSampleCases) {
        SCOPED_TRACE(c.name);
        // The ring is filled with 1, 1, 1, a value that is not on the grid of 8 and so cannot have
        // been written by a push. It marks the slots that were left alone.
        CAMDIR_resettarget({1, 1, 1});
        target.writeIndex = kLastSlot;  // so that the ring wraps
        // The last pushed point keeps its exact value while the samples are cut to the grid. From
        // -100 to 13 the sample is 8, but the next push starts from 13, so the cuts do not add up.
        target.lastPushed = c.last;
        matchclock.stepticks = c.stepTicks;
        leaveBallAt(c.raw);
        // Each tick takes its share of the way. From 100 to 200 over two ticks along z the samples
        // are 96 and 200. An axis that advanced by no more than 32 keeps its old point.
        CAMDIR_pushtarget();
        std::vector<Vec3> written;
        for (size_t sample = 0; sample < c.written.size(); ++sample) {
            written.push_back(target.samples[(kLastSlot + sample) % DirectorTarget::kSampleCount]);
        }
        EXPECT_EQ(written, c.written);
        // Writing starts in the last slot, so after two samples the index is 1: one went into the
        // last slot and one into slot 0. The slot it now points at must still hold the mark, which
        // shows that no extra sample was written.
        EXPECT_EQ(target.writeIndex, std::ssize(c.written) - 1);
        EXPECT_EQ(target.samples[target.writeIndex], (Vec3{1, 1, 1}));
        EXPECT_EQ(target.lastPushed, c.pushed);
    }
}

// The look target is kept on the pitch, and goes to the centre spot only while the match is over or its time is up
// and the simulation has halted, unless a replay plays.
TEST_F(Cameras, TheLookTargetGoesToTheCentreOnlyWhenTheMatchHasHalted) {
    // This point is 10 beyond a touchline and 10 beyond a goal line, so when the target is kept on
    // the pitch both axes must be cut back, each to its own line.
    const Vec3 beyond = {cameradirector.pitch.halfWidth + 10, 0, -cameradirector.pitch.halfLength - 10};
    const Vec3 kept = {cameradirector.pitch.halfWidth, 0, -cameradirector.pitch.halfLength};
    const struct {
        const char* name;
        MatchFlag flag;
        bool halted;
        bool centre;
    } rows[] = {
        {"time up and halted", MatchFlag::TimeUp, true, true},
        {"over and halted", MatchFlag::MatchOver, true, true},
        {"time up, still running", MatchFlag::TimeUp, false, false},
        {"halted before time", MatchFlag::BallDead, true, false},
    };
    const auto flags = matchclock.matchflags;
    const auto engineFlags = enginestate.flags;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        matchclock.matchflags = flags;
        // Both flags that can end the match are cleared before the row's own is set, so that each
        // row is tried alone. The match's own flags are put back at the end, because other code
        // reads the same clock.
        matchclock.matchflags.clear(MatchFlag::TimeUp, MatchFlag::MatchOver);
        matchclock.matchflags.set(row.flag);
        enginestate.flags.assign(EngineFlag::Halted, row.halted);
        EXPECT_EQ(CAMDIR_isbreak(), row.centre);
        EXPECT_EQ(CAMDIR_clamptarget(beyond), row.centre ? Vec3{} : kept);
    }
    matchclock.matchflags = flags;
    enginestate.flags = engineFlags;
}

// Every value as the cameras' table gives it.
constexpr std::array<int32_t, kCameraKindCount> kPlainFieldsOfView = {3200, 3264, 3264, 2700, 3264, 2176, 2752, 3900, 0,
                                                                      3264, 3264, 0,    4352, 0,    4736, 4736, 2176, 0,
                                                                      5440, 3648, 4736, 5440, 3840, 2300, 3264, 3264};

// A 0 in the table marks a kind whose width is not a constant of its own, and the loop passes over
// it. The checks after it cover kinds that take their width from the user, from the key view or
// from the situation.
TEST_F(Cameras, EachKindSeesAsWideAsItsTableSays) {
    CameraRecord camera{.user = {.fov = 5000}, .key = {{.fov = 2500}, {}}};
    for (int kind = 0; kind < kCameraKindCount; ++kind) {
        if (kPlainFieldsOfView[kind] == 0) continue;
        EXPECT_EQ(CAM_kindfov(static_cast<CameraKind>(kind), camera), kPlainFieldsOfView[kind]) << kind;
    }
    EXPECT_EQ(CAM_kindfov(CameraKind::Orbit, camera), 5000);
    EXPECT_EQ(CAM_kindfov(CameraKind::SecondOrbit, camera), 5000);
    EXPECT_EQ(CAM_kindfov(CameraKind::Fixed, camera), 2500);

    // For a corner the sign of the ball's x picks the width, and 0 counts with the positive side:
    // x 0 gives 4736 and x -1 gives 4088. Situations without an entry of their own get the same
    // 5440 as open play.
    const struct {
        PlayState situation;
        int32_t ballX;
        int32_t fov;
    } kSetPieces[] = {{PlayState::ThrowIn, 0, 4736},  {PlayState::Corner, 0, 4736},  {PlayState::Corner, -1, 4088},
                      {PlayState::GoalKick, 0, 4352}, {PlayState::Penalty, 0, 5440}, {PlayState::FreeKick, 0, 5440},
                      {PlayState::InPlay, 0, 5440}};
    for (const auto& c : kSetPieces) {
        cameradirector.situation = c.situation;
        cameradirector.match.ball.x = c.ballX;
        EXPECT_EQ(CAM_kindfov(CameraKind::SetPiece, camera), c.fov) << static_cast<int>(c.situation) << " " << c.ballX;
    }
}

// On a pitch of the size that the tables were made for, the view over a point of the grid is that cell's, corners and
// odd cells included.
constexpr struct {
    CameraKind kind;
    int column;
    int row;
    Vec3 eye;
    int32_t heading;
    int32_t pitch;
} kGridCases[] = {
    {CameraKind::DiagonalGrid, 2, 4, {950, 450, -1975}, 4600, 0x10000 - 1936},
    {CameraKind::DiagonalGrid, 0, 0, {-1000, 450, -4400}, 3800, 0x10000 - 1936},
    {CameraKind::DiagonalGrid, 0, 8, {-1000, 450, 450}, 3000, 0x10000 - 1936},
    {CameraKind::DiagonalGrid, 4, 8, {2600, 450, 450}, 4700, 0x10000 - 1936},
    {CameraKind::DiagonalGrid, 4, 0, {2600, 600, -4400}, 4600, 0x10000 - 2136},
    {CameraKind::DiagonalGrid, 3, 6, {1775, 450, -765}, 4600, 0x10000 - 1936},
    {CameraKind::SideGrid, 2, 5, {2050, 784, 511}, 15594, 0x10000 - 4336},
    {CameraKind::SideGrid, 0, 0, {200, 950, -2300}, 17100, 0x10000 - 5136},
    {CameraKind::SideGrid, 4, 8, {3650, 784, 2600}, 15746, 0x10000 - 3498},
    {CameraKind::SideGrid, 3, 2, {2850, 784, -1200}, 18085, 0x10000 - 3612},
    {CameraKind::SideGrid, 1, 6, {1150, 875, 1027}, 14758, 0x10000 - 4436},
    {CameraKind::SideGrid, 4, 3, {3650, 784, -511}, 17252, 0x10000 - 3647},
    {CameraKind::SideGrid, 2, 7, {2050, 784, 1750}, 15246, 0x10000 - 3565},
    {CameraKind::SideGrid, 0, 1, {200, 950, -1700}, 17600, 0x10000 - 4936},
    {CameraKind::SideGrid, 1, 4, {1150, 875, 8}, 16423, 0x10000 - 4336},
};

TEST_F(Cameras, GridCamerasStandWhereTheirTablesSay) {
    // At these sizes the nodes lie 912 apart across and 636 apart along the pitch, with column 2
    // and row 4 on the centre spot. The divisions leave no remainder, so a target falls exactly on
    // its node and the blend gives that cell alone.
    constexpr int32_t kTableHalfWidth = 1824;
    constexpr int32_t kTableHalfLength = 2544;
    for (const auto& c : kGridCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << ": " << c.column << ", " << c.row);
        // Reset straight into the kind, with no entry: the heading is still held within half the kind's field of view.
        choose(c.kind);
        cameradirector.pitch.halfWidth = kTableHalfWidth;
        cameradirector.pitch.halfLength = kTableHalfLength;
        const Vec3 target{c.column * kTableHalfWidth / 2 - kTableHalfWidth, 0,
                          c.row * kTableHalfLength / 4 - kTableHalfLength};
        leaveBallAt(target);
        // All samples of the target and its raw point are set to the node. A pushed sample would
        // be cut to the grid of 8: for row 5 the z of 636 would become 632, and the eye would no
        // longer stand where the cell puts it.
        CAMDIR_resettarget(target);
        cameradirector.target.raw = target;
        // Without a step of the match, so that no sample of the target is taken on the coarser grid.
        CAM_updateall(kStepSeconds);
        EXPECT_EQ(view().eye, c.eye);
        EXPECT_EQ(withinTurn(view().heading), c.heading);
        EXPECT_EQ(withinTurn(view().pitch), c.pitch);
    }
}

// Right after a change of kind each preset's eye stands at its offset from the ball, at its own height and inside its
// own box.
constexpr struct {
    CameraKind kind;
    Vec3 besideCentre;
    Vec3 nearCorner;
    Vec3 farCorner;
} kPresetEyeCases[] = {
    {CameraKind::Side, {1700, 650, 0}, {50, 650, -2500}, {3350, 650, 2500}},
    {CameraKind::HighSide, {1600, 1520, 0}, {-150, 1520, -2550}, {3150, 1520, 2550}},
    {CameraKind::LowSide, {1200, 550, 0}, {-200, 550, -2700}, {2800, 550, 2700}},
    {CameraKind::BehindGoal, {0, 700, -1500}, {-1800, 700, -3800}, {1800, 700, 800}},
    {CameraKind::CloseBehindGoal, {0, 700, -1350}, {-1800, 700, -3900}, {1800, 700, 900}},
    {CameraKind::Diagonal, {1000, 700, -1100}, {0, 700, -3450}, {2900, 700, 1350}},
    {CameraKind::LowDiagonal, {950, 600, -1650}, {-750, 600, -3850}, {2750, 600, 2450}},
};

// The ball is put at the centre spot and then far beyond two opposite corners of the pitch, so
// that the eye is pushed against both limits of its box. For the side camera the box runs from 50
// to 3350 in x and from -2500 to 2500 in z.
TEST_F(Cameras, EachPresetPlacesItsEyeInItsOwnBox) {
    for (const auto& c : kPresetEyeCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        for (const auto& [ball, eye] :
             {std::pair{Vec3{}, c.besideCentre}, std::pair{Vec3{-5000, 0, -6000}, c.nearCorner},
              std::pair{Vec3{5000, 0, 6000}, c.farCorner}}) {
            // The kind is chosen anew for each ball, because the first step after a change places
            // the eye without easing. Otherwise the result would depend on the ball before.
            choose(c.kind);
            leaveBallAt(ball);
            film();
            EXPECT_EQ(view().eye, eye);
        }
    }
}

// On the first frame of a kind the view is the way to the ball held within the preset's limits: by zone, or, for a ball
// far off to the side, the wide view's.
constexpr struct {
    CameraKind kind;
    Vec3 ball;
    std::optional<int32_t> heading;
    int32_t pitch;
} kPresetAngleCases[] = {
    {CameraKind::Side, {}, std::nullopt, 61200},
    {CameraKind::Side, {-5000, 0, -6000}, 20000, 60900},
    {CameraKind::Side, {5000, 0, 6000}, 20000, 61500},
    {CameraKind::HighSide, {}, std::nullopt, 57500},
    {CameraKind::HighSide, {-5000, 0, -6000}, 19500, 57500},
    {CameraKind::HighSide, {5000, 0, 6000}, 19500, 57500},
    {CameraKind::LowSide, {}, std::nullopt, 61400},
    {CameraKind::LowSide, {-5000, 0, -6000}, 21000, 61750},
    {CameraKind::LowSide, {5000, 0, 6000}, 21000, 61750},
    // Inside the side camera's pitch box the zones give way to the plain range.
    {CameraKind::Side, {0, 0, 3200}, std::nullopt, 61986},
    {CameraKind::Diagonal, {0, 0, 0}, std::nullopt, 60940},
    {CameraKind::Diagonal, {1500, 0, 0}, std::nullopt, 61000},
};

// Pitches below a whole turn look down: 61200 is 4336 units, or about 24 degrees, below level.
// From the side camera's place, 1700 out and 650 up, the ball at the centre lies at about 61727,
// so the 61200 in the first row is the limit of its zone and not the plain way to the ball.
TEST_F(Cameras, EachPresetHoldsTheViewWithinItsLimits) {
    for (const auto& c : kPresetAngleCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at " << c.ball.x);
        choose(c.kind);
        leaveBallAt(c.ball);
        film();
        // Rows without a heading check only the pitch.
        EXPECT_TRUE(!c.heading || withinTurn(view().heading) == *c.heading) << view().heading;
        EXPECT_EQ(withinTurn(view().pitch), c.pitch);
    }
}

// Each set piece's shot ends where its script puts it, from the spot of the restart: by end and by touchline.
TEST_F(Cameras, SetPieceShotsEndWhereTheirScriptsSay) {
    const struct {
        const char* name;
        CameraKind kind;
        PlayState situation;
        Vec3 ball;
        Vec3 eyeFromSpot;  // y is the height
        int32_t fov;
    } kCases[] = {
        {"goal kick at the near end",
         CameraKind::SetPiece,
         PlayState::GoalKick,
         {-300, 0, -2300},
         {0, 224, -800},
         4352},
        {"goal kick at the far end", CameraKind::SetPiece, PlayState::GoalKick, {300, 0, 2300}, {0, 224, 800}, 4352},
        {"corner far side, near end",
         CameraKind::SetPiece,
         PlayState::Corner,
         {-1800, 0, -2500},
         {3216, 560, 278},
         3160},
        {"corner far side, far end",
         CameraKind::SetPiece,
         PlayState::Corner,
         {-1800, 0, 2500},
         {3216, 560, -278},
         3160},
        {"corner near side, near end",
         CameraKind::SetPiece,
         PlayState::Corner,
         {1800, 0, -2500},
         {928, 560, -96},
         3920},
        {"corner near side, far end", CameraKind::SetPiece, PlayState::Corner, {1800, 0, 2500}, {928, 560, 96}, 3920},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Going back to the side kind first makes each request a real change of kind, so the set
        // piece's script starts from its beginning.
        choose(CameraKind::Side);
        leaveBallAt(c.ball);
        ball.restartspot = c.ball;
        cameradirector.situation = c.situation;
        CAM_requestkind(c.kind, CameraEntry::Glide, 0, camera());
        film(100);
        // The offset in x and z is counted from the spot of the restart, but the height stands on
        // its own and does not add to the ball's.
        EXPECT_EQ(view().eye, (Vec3{c.ball.x + c.eyeFromSpot.x, c.eyeFromSpot.y, c.ball.z + c.eyeFromSpot.z}));
        EXPECT_EQ(view().fov, c.fov);
    }
    for (const int32_t end : {-1, 1}) {
        SCOPED_TRACE(end);
        choose(CameraKind::Side);
        leaveBallAt({0, 0, end * 2000});
        CAM_requestkind(CameraKind::Penalty, CameraEntry::Glide, 0, camera());
        film(100);
        // The half in which the ball lies picks the spot, index 0 for the negative end and 1 for
        // the positive. The eye is measured from that spot and not from the ball, which lies at
        // 2000, and stands 992 back towards the centre.
        const Vec3& spot = cameradirector.pitch.penaltySpots[end > 0];
        EXPECT_EQ(view().eye, (Vec3{spot.x, 240, spot.z - end * 992}));
        EXPECT_EQ(view().fov, 2120);
    }
}

// The user's orbit keeps its target off the lines, its eye out of the stands and above the grass, and it climbs as the
// user raises it.
TEST_F(Cameras, TheOrbitKeepsToThePitchAndAboveTheGrass) {
    // With the user's values untouched, the eye stands 880 behind its target. At heading 0x4000 a
    // ball past the touchline is first held 128 inside it, so the eye would stand 752 outside and
    // is cut back to 320. Its height, 880 times the sine of 1600, is only about 134 and is lifted
    // to 160.
    constexpr int32_t kMargin = 128;
    constexpr int32_t kRunOff = 320;
    constexpr int32_t kLowest = 160;
    const int32_t halfWidth = cameradirector.pitch.halfWidth;
    const int32_t halfLength = cameradirector.pitch.halfLength;
    const struct {
        const char* name;
        int32_t heading;
        int32_t raise;
        Vec3 ball;
        Vec3 eye;
    } kCases[] = {
        {"beyond the touchline", 0x4000, 0, {halfWidth + 500, 0, 0}, {halfWidth + kRunOff, kLowest, 0}},
        {"beyond the goal line", 0, 0, {0, 0, halfLength + 500}, {0, kLowest, halfLength - kMargin - 880}},
        {"looking out of the ground", 0x8000, 0, {0, 0, halfLength + 500}, {0, kLowest, halfLength + kRunOff}},
        {"raised", 0, 8320, {}, {0, fixmul(880, fixsin(9600)), -880}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        choose(CameraKind::Orbit);
        // The last row raises the view by 8320 on top of 1600, which is past the limit, so 9600 is
        // used. That puts the eye about 700 up, while its distance along the ground stays 880.
        CAM_adjustuser(c.heading, 0, c.raise, 0, camera());
        leaveBallAt(c.ball);
        film();
        EXPECT_EQ(view().eye, c.eye);
        EXPECT_EQ(withinTurn(view().heading), c.heading);
    }
}

// At namespace scope so that a callback without captures can read it.
bool replayShown = false;

// A replay swaps the live target out for its own, and play gets it back whole when the replay ends.
TEST_F(Cameras, TheLookTargetFollowsAReplayAndComesBackAfterIt) {
    CAM_setcallbacks({.replayActive = [] { return replayShown; }, .replayTarget = [] { return Vec3{-200, 0, 640}; }});
    DirectorTarget& target = cameradirector.target;
    leaveBallAt({480, 0, 0});
    CAMDIR_pushtarget();
    // One smoothing after each change must give the new target exactly. A blend of the live and
    // the replayed points would fail, and so would a last pushed point left over from the other,
    // because the next push would start its samples from there.
    for (const bool replay : {true, false}) {
        replayShown = replay;
        CAMDIR_smoothtarget();
        const Vec3 expected = replay ? Vec3{-200, 0, 640} : Vec3{480, 0, 0};
        EXPECT_EQ(target.smoothed, expected);
        EXPECT_EQ(target.lastPushed, expected);
    }
    replayShown = true;
    CAMDIR_pushtarget();
    EXPECT_EQ(target.raw, (Vec3{-200, 0, 640}));
    // The callbacks belong to the cameras as a whole and not to this test, so the usual ones are
    // put back for the tests that follow.
    CAM_setcallbacks({.replayActive = RPLREC_showsrecorded, .replayTarget = RPL_balltarget});
}

// The mean of the samples is cut toward zero, as the cameras have always been aimed.
TEST_F(Cameras, TheLookTargetIsTheMeanOfItsSamples) {
    DirectorTarget& target = cameradirector.target;
    CAMDIR_resettarget({-40, 8, 120});
    CAMDIR_smoothtarget();
    EXPECT_EQ(target.smoothed, (Vec3{-40, 8, 120}));
    CAMDIR_resettarget({});
    // With 20 samples the x sum of -39 gives -1.95, cut to -1, where rounding down would give -2.
    // The z sum is 39 + 1 = 40 and gives 2: the samples must be added before the division, as 39 /
    // 20 and 1 / 20 cut one by one would give 1.
    target.samples[3] = {-39, 0, 39};
    target.samples[7] = {0, 0, 1};
    CAMDIR_smoothtarget();
    EXPECT_EQ(target.smoothed, (Vec3{-1, 0, 2}));
}

}  // namespace

// The kinds' own handlers, run on a director state set by hand so that no tick of the match moves it.
class CameraKinds : public Cameras {
protected:
    // The handlers are called directly here, without the update that normally hands the camera its
    // time step, so the step is set by hand.
    CameraKinds() {
        choose(CameraKind::Side);
        camera().timeStep = kStepSeconds;
    }

    static DirectorMatch& match() { return cameradirector.match; }
    static const DirectorPitch& ground() { return cameradirector.pitch; }

    // Where a view at this heading and distance from `centre` puts its eye, in floating point.
    static void expectEyeBehind(const Vec3& eye, const Vec3& centre, int32_t heading, int32_t distance) {
        // A view looks along minus sine in x and cosine in z, so stepping back from the centre
        // turns both signs round. The tolerance of 1 allows for the cut to whole units.
        EXPECT_NEAR(eye.x, centre.x + distance * std::sin(radians(heading)), 1);
        EXPECT_NEAR(eye.z, centre.z - distance * std::cos(radians(heading)), 1);
    }

    static void expectLooksAt(const CameraView& view, const Vec3& point) {
        const Vec3 sight = point - view.eye;
        const double heading = std::atan2(-sight.x, sight.z);
        const double pitch = std::atan2(sight.y, std::hypot(sight.x, sight.z));
        // The difference is cast to 16 bits so that it is taken round the circle: headings of
        // 65535 and 0 are 1 apart and not a whole turn. The tolerance of 2 units is about a
        // hundredth of a degree.
        EXPECT_NEAR(static_cast<int16_t>(view.heading - std::lround(heading / radians(1))), 0, 2);
        EXPECT_NEAR(static_cast<int16_t>(view.pitch - std::lround(pitch / radians(1))), 0, 2);
    }
};

TEST_F(CameraKinds, TheRestartCameraGoesRoundItsThreeHeadingsAndWaitsForTheTaker) {
    constexpr int32_t kDistance = 960;
    // The pitch of 0xF000 looks down by 0x1000, which is 22.5 degrees. At 960 from the centre that
    // needs a rise of about 398 over a look height of 48. The play point's own height of 20 must
    // not enter.
    const double height = 48 + kDistance * std::tan(radians(0x1000));
    const Vec3 spot{-700, 0, 900};
    const Vec3 play{300, 20, -400};
    match().playState = PlayState::Corner;
    match().restartSpot = spot;
    cameradirector.target.raw = play;

    const CameraView before = view();
    enterRestartCamera(camera());
    updateRestartCamera(camera());
    EXPECT_EQ(view(), before) << "it holds still until the taker is in position";

    // A new camera starts on the first heading, and each later restart moves on.
    for (const int32_t heading : {8192, 24567, 16384, 8192, 24567}) {
        SCOPED_TRACE(heading);
        // Before the taker is alone the view centres on play, afterwards on the spot of the
        // restart. Both stages keep the same heading, so only the centre may move.
        for (const AimStage stage : {AimStage::Idle, AimStage::TakerAlone}) {
            match().aimStage = stage;
            camera().flags.clear(CameraFlag::ScriptWaiting);
            updateRestartCamera(camera());
            const CameraView shown = view();
            EXPECT_EQ(shown.heading, heading);
            EXPECT_EQ(shown.pitch, 0xF000);
            EXPECT_EQ(shown.fov, 1976);
            EXPECT_NEAR(shown.eye.y, height, 1);
            expectEyeBehind(shown.eye, stage == AimStage::Idle ? play : spot, heading, kDistance);
        }
        // Entering is what moves the heading on, and updating does not. The entry before the loop
        // gave the first heading, and this one prepares the next pass.
        enterRestartCamera(camera());
    }

    // A goal kick keeps the spot of the restart before it, looks along the pitch and stands back from the ball.
    match().playState = PlayState::GoalKick;
    for (const int32_t end : {1, -1}) {
        SCOPED_TRACE(end);
        match().restartSpot = {200, 0, end * 2000};
        match().aimStage = AimStage::TakerAlone;
        enterRestartCamera(camera());
        camera().flags.clear(CameraFlag::ScriptWaiting);
        updateRestartCamera(camera());
        const int32_t heading = end > 0 ? 23467 : 9292;
        EXPECT_EQ(view().heading, heading);
        // The centre lies 112 beyond the spot, on the side of the goal line: 2112 for a spot at
        // 2000, and the same mirrored at the other end.
        expectEyeBehind(view().eye, {200, 0, end * 2112}, heading, kDistance);
        // exactly where play at the run-up's end puts it: the run-up moves the centre along z alone
        const Vec3 aimed = view().eye;
        match().aimStage = AimStage::Idle;
        cameradirector.target.raw = {200, 0, end * 2112};
        updateRestartCamera(camera());
        EXPECT_EQ(view().eye, aimed);
    }
    // The last entry of the loop above had already moved on to 16384, so the next corner gets
    // 8192. Had the two goal kicks in between counted, this corner would come out at 16384 again.
    match().playState = PlayState::Corner;
    enterRestartCamera(camera());
    camera().flags.clear(CameraFlag::ScriptWaiting);
    updateRestartCamera(camera());
    EXPECT_EQ(view().heading, 8192) << "a goal kick does not move the headings on";
}

// With no earlier restart on this camera there is no kept spot to look from, so only the line of
// sight to the play point is checked and not the eye's own place.
TEST_F(CameraKinds, AFreshRestartCameraAtAGoalKickLooksAtPlayFromBesideTheLastSpot) {
    match().playState = PlayState::GoalKick;
    match().restartSpot = {0, 0, -2000};
    cameradirector.target.raw = {300, 0, -1500};
    enterRestartCamera(camera());
    camera().flags.clear(CameraFlag::ScriptWaiting);
    updateRestartCamera(camera());
    expectLooksAt(view(), cameradirector.target.raw);
}

// In each row the set back less the look point's x is 832, so the eye moves out together with the
// point it looks at. The eye is counted from the touchline but the look point from the centre, and
// the ball's own x plays no part.
TEST_F(CameraKinds, TheGantryStandsBehindTheTouchlineByPitchAndKeepsOutOfTheEnds) {
    const struct {
        uint32_t pitchType;
        int32_t setBack;
        int32_t lookX;
    } kCases[] = {{2, 1616, 784}, {3, 1424, 592}, {0, 1808, 976}, {1, 1808, 976}};
    for (const auto& c : kCases) {
        cameradirector.pitch.type = c.pitchType;
        // The limits along the pitch are not mirror images: the eye stops 672 short of the
        // positive goal line but 560 short of the negative one. A ball at -1200 lies between them
        // and is followed exactly.
        for (const auto& [ballZ, z] :
             {std::pair{0, 0}, {5000, ground().halfLength - 672}, {-5000, 560 - ground().halfLength}, {-1200, -1200}}) {
            SCOPED_TRACE(testing::Message() << c.pitchType << ", " << ballZ);
            match().ball = {-300, 0, ballZ};
            updateGantryCamera(camera());
            EXPECT_EQ(view().eye, (Vec3{ground().halfWidth + c.setBack, 1600, z}));
            expectLooksAt(view(), {c.lookX, 0, z});
        }
    }
    match().ball = {};
    match().receiver = {0, 0, 900};
    match().aimPoint = {0, 0, -700};
    camera().flags.set(CameraFlag::FrameAimPoint);
    updateGantryCamera(camera());
    EXPECT_EQ(view().eye.z, -700);
    // The flag for the aim point is still set here, so this also shows that the receiver goes
    // before the aim point.
    camera().flags.set(CameraFlag::FrameReceiver);
    updateGantryCamera(camera());
    EXPECT_EQ(view().eye.z, 900);
}

TEST_F(CameraKinds, TheTouchlineCameraKeepsItsHeightAndItsHeadingWherePlayGoes) {
    constexpr int32_t kDistance = 1152;
    // The height comes from the fixed distance and the fixed pitch alone: 1152 times the tangent
    // of 5288 units is about 640, and 0xEB58 is the same angle below level. The points tried have
    // heights of 50 and 300, which must make no difference.
    const double height = kDistance * std::tan(radians(5288));
    // The centre of the view is held 480 inside the touchlines and 320 inside the goal lines, so a
    // ball out at a corner leaves the eye standing over the ground.
    const int32_t sideLimit = ground().halfWidth - 480;
    const int32_t endLimit = ground().halfLength - 320;
    const struct {
        PlayState state;
        int32_t takerSide;
        int32_t heading;
    } kHeadings[] = {{PlayState::ThrowIn, 1, 0x4000},
                     {PlayState::Corner, 0, 0x4000},
                     {PlayState::FreeKick, 1, 0x8000},
                     {PlayState::FreeKick, 0, 0}};
    for (const auto& c : kHeadings) {
        match().playState = c.state;
        match().takerSide = c.takerSide;
        enterTouchlineCamera(camera());
        for (const auto& [point, centre] : {std::pair{Vec3{100, 50, -200}, Vec3{100, 0, -200}},
                                            {Vec3{4000, 0, 9000}, Vec3{sideLimit, 0, endLimit}},
                                            {Vec3{-4000, 300, -9000}, Vec3{-sideLimit, 0, -endLimit}}}) {
            SCOPED_TRACE(testing::Message() << c.heading << " at " << point.x << ", " << point.z);
            match().aimPoint = point;
            updateTouchlineCamera(camera());
            EXPECT_EQ(view().heading, c.heading);
            EXPECT_EQ(view().pitch, 0xEB58);
            EXPECT_NEAR(view().eye.y, height, 1);
            expectEyeBehind(view().eye, centre, c.heading, kDistance);
        }
    }
    // The last heading of the loop was 0, which puts the eye straight back along z. So the eye's x
    // is the centre's x, and the checks below can read from it which point is being framed.
    match().aimPoint = {};
    match().receiver = {500, 0, 0};
    match().restartSpot = {-500, 0, 0};
    camera().flags.set(CameraFlag::FrameReceiver);
    updateTouchlineCamera(camera());
    EXPECT_NEAR(view().eye.x, 500, 1) << "the receiver, when it frames him";
    camera().flags.set(CameraFlag::SequenceOver);
    updateTouchlineCamera(camera());
    EXPECT_NEAR(view().eye.x, -500, 1) << "the spot of the restart once the sequence is over";
}

// Between -479 and 479 the camera stays at the end where it is, which keeps it from changing to
// and fro while play crosses the halfway line. From 480 on either side it goes to that half's end.
// An eye at neither end, as in the row with 123, goes to the negative one when play does not
// decide.
TEST_F(CameraKinds, TheGoalLineCameraChangesEndsOnlyWellInsideAHalf) {
    const int32_t behind = ground().halfLength + 320;
    const struct {
        int32_t playZ;
        int32_t eyeZBefore;
        int32_t eyeZ;
    } kCases[] = {
        {480, -behind, behind},  {479, behind, behind}, {-479, behind, behind},   {-480, behind, -behind},
        {479, -behind, -behind}, {0, 123, -behind},     {-5000, behind, -behind},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.playZ << " from " << c.eyeZBefore);
        // The ball is far behind the line and 200 up, but the look point is held to the goal line
        // and to a height of 32. The end is chosen by the smoothed target, which the next line
        // sets apart from the ball.
        leaveBallAt({400, 200, 9000});
        cameradirector.target.smoothed = {0, 0, c.playZ};
        camera().key.eye.z = c.eyeZBefore;
        updateGoalLineCamera(camera());
        EXPECT_EQ(view().eye, (Vec3{0, ground().goalHeight - 16, c.eyeZ}));
        expectLooksAt(view(), {400, 32, ground().halfLength});
    }
}

TEST_F(CameraKinds, ThePanoramaCirclesAtThreeHundredUnitsASecondOnceItHasArrived) {
    camera().key.heading = 1234;
    camera().entry = CameraEntry::Jump;
    enterPanoramaCamera(camera());
    EXPECT_EQ(view(), (CameraView{.heading = 1234, .pitch = 1194, .eye = {0, 160, 0}, .fov = 4620}));
    // The turn goes by time and not by updates: one second adds 300, half a second 150 and two
    // seconds 600. Past the whole turn it wraps, so 0xFFFF plus 300 is 299.
    for (const auto& [step, heading] : {std::pair{0x10000, 1534}, {0x8000, 1684}, {0x20000, 2284}}) {
        camera().timeStep = step;
        updatePanoramaCamera(camera());
        EXPECT_EQ(view().heading, heading) << step;
    }
    camera().key.heading = 0xFFFF;
    camera().timeStep = 0x10000;
    updatePanoramaCamera(camera());
    EXPECT_EQ(view().heading, 299);
}

// The hold timer counts only while the ball is low, and a turn begins only after four seconds of the other team.
TEST_F(CameraKinds, TheEndCameraWaitsForTheOtherTeamToKeepALowBall) {
    // At the check, after 2.5 seconds, the timer goes back to 0 if the team on the ball is the one
    // the view already faces for. The turn itself begins only past 4 seconds, so exactly 4 is
    // still too early.
    constexpr int32_t kCheck = cameraSeconds(2.5);
    constexpr int32_t kChange = cameraSeconds(4);
    constexpr int32_t kStep = 0x1000;
    const struct {
        const char* name;
        int32_t ballHeight;
        int32_t holdBefore;
        int holderSide;
        int32_t holdAfter;
        bool turning;
    } kCases[] = {
        {"a low ball counts", 127, 0, 1, kStep, false},
        {"a high one does not", 128, 0, 1, 0, false},
        {"the same team at the check", 128, kCheck, 0, 0, false},
        {"the same team just before it", 128, kCheck - 1, 0, kCheck - 1, false},
        {"the other team at the check", 128, kCheck, 1, kCheck, false},
        {"the other team up to the change", 128, kChange, 1, kChange, false},
        {"the other team past it", 128, kChange + 1, 1, kChange + 1, true},
        {"the same team past it", 128, kChange + 1, 0, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        choose(CameraKind::End);
        camera().timeStep = kStep;
        EndCameraState& state = camera().endCamera;
        state.end = 0;
        // Most rows use a ball at 128, just too high to count, so the timer keeps the value
        // written here and the limits can be tried to the unit. At 127 the timer takes one step's
        // time.
        state.holdTime = c.holdBefore;
        match().playState = PlayState::InPlay;
        match().holderSide = c.holderSide;
        CAMDIR_resettarget({0, c.ballHeight, 0});
        updateEndCamera(camera());
        EXPECT_EQ(state.turning, c.turning);
        EXPECT_EQ(state.end, c.turning ? 1 : 0);
        // Once a turn has begun the timer no longer decides anything that is checked here, so its
        // value is left open.
        if (!c.turning) {
            EXPECT_EQ(state.holdTime, c.holdAfter);
        }
    }
}

// A fresh end camera faces the goal that the restart side plays towards, read from bit 0 of its direction; while the
// ball is dead it follows the side of the last player to touch it.
TEST_F(CameraKinds, TheEndCameraStartsFacingTheRestartSidesDirection) {
    const struct {
        const char* name;
        int32_t restartSide;
        PlayState playState;
        std::optional<int32_t> lastHolderSide;
        int32_t end;
    } kCases[] = {
        {"restart side playing one way", 0, PlayState::InPlay, std::nullopt, 0},
        {"restart side playing the other way", 1, PlayState::InPlay, std::nullopt, 1},
        {"only bit 0 of the direction counts", 3, PlayState::InPlay, std::nullopt, 1},
        {"ball dead: the last toucher's side", 0, PlayState::ThrowIn, 1, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        choose(CameraKind::End);
        EndCameraState& state = camera().endCamera;
        // With no end set, the next update has to choose one. Choosing the kind alone may already
        // have done so, and the rows would then test nothing.
        state.end.reset();
        state.holdTime = 0;
        match().restartSide = c.restartSide;
        match().playState = c.playState;
        match().holderSide.reset();
        match().lastHolderSide = c.lastHolderSide;
        CAMDIR_resettarget({0, 0, 0});
        updateEndCamera(camera());
        ASSERT_TRUE(state.end.has_value());
        EXPECT_EQ(*state.end, c.end);
    }
}

TEST_F(CameraKinds, TheEndCameraTurnsTheShortWayRoundTheBall) {
    for (const auto& [x, direction] : {std::pair{500, 1}, {-500, -1}}) {
        SCOPED_TRACE(x);
        choose(CameraKind::End);
        EndCameraState& state = camera().endCamera;
        state.end = 0;
        // The timer is put just past the change, with the other team on the ball, so a single
        // update begins the turn and sets its direction.
        state.holdTime = cameraSeconds(4) + 1;
        match().playState = PlayState::InPlay;
        match().holderSide = 1;
        leaveBallAt({x, 0, 0});
        CAMDIR_resettarget({x, 0, 0});
        updateEndCamera(camera());
        EXPECT_EQ(state.direction, direction);
    }
}

TEST_F(CameraKinds, TheEndCameraLinesTheBallUpWithThePointBehindTheGoal) {
    for (const int32_t end : {0, 1}) {
        SCOPED_TRACE(end);
        choose(CameraKind::End);
        camera().endCamera.end = end;
        match().playState = PlayState::InPlay;
        match().holderSide = end;
        const Vec3 target{600, 0, -300};
        leaveBallAt(target);
        CAMDIR_resettarget(target);
        updateEndCamera(camera());
        // The end decides which goal the view faces, and the aim is a point 3200 from the centre
        // behind it. For end 0 and a ball at 600, -300, the eye stands 960 further out along the
        // line from that point through the ball, at about 762, -1246.
        const Vec3 behind{0, 240, end == 1 ? -3200 : 3200};
        const double a = std::atan2(target.z - behind.z, target.x);
        const CameraView shown = view();
        EXPECT_NEAR(shown.eye.x, target.x + 960 * std::cos(a), 1);
        EXPECT_NEAR(shown.eye.z, target.z + 960 * std::sin(a), 1);
        EXPECT_EQ(shown.eye.y, 240);
        EXPECT_EQ(shown.pitch, 0xFA00);
        // The point is raised to the eye's height and the view given a level pitch, so that this
        // checks the heading alone. The pitch is a constant and is checked above.
        expectLooksAt({.heading = shown.heading, .eye = shown.eye}, {behind.x, shown.eye.y, behind.z});
    }
}

// Between the nodes of a table, and on a pitch of another size than the one that the tables were made for.
TEST_F(CameraKinds, GridCamerasBlendBetweenCellsAndMoveWithASmallerPitch) {
    const struct {
        CameraKind kind;
        int32_t halfWidth, halfLength;
        Vec3 target;
        Vec3 eye;
        int32_t heading, pitch;
    } kCases[] = {
        {CameraKind::DiagonalGrid, 1824, 2544, {1368, 0, -2226}, {2187, 487, -4095}, 4600, 0x10000 - 1986},
        {CameraKind::SideGrid, 1824, 2544, {-456, 0, 318}, {1600, 829, 259}, 16008, 0x10000 - 4166},
        {CameraKind::DiagonalGrid, 1368, 1908, {1368, 0, 1908}, {2258, 450, -27}, 4700, 0x10000 - 1936},
        // An odd half-width leaves the touchline 2 past the last column (steps of 912): the last cell is carried on,
        // 1775 + 825 * 914 / 912 = 2601, then less 1825 * (1 - 1825 / 1824), about -1.
        {CameraKind::DiagonalGrid, 1825, 2544, {1825, 0, 0}, {2602, 450, -1975}, 4600, 0x10000 - 1936},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at " << c.target.x << ", " << c.target.z);
        choose(c.kind);
        // On a smaller pitch the cell is found by the share of the pitch, and the eye then moves
        // in by the target's distance times the share that is missing. At 1368, three quarters of
        // 1824, that is 2600 - 1368 / 4 = 2258 in x and 450 - 1908 / 4 = -27 in z.
        cameradirector.pitch.halfWidth = c.halfWidth;
        cameradirector.pitch.halfLength = c.halfLength;
        CAMDIR_resettarget(c.target);
        cameradirector.target.raw = c.target;
        CAM_updateall(kStepSeconds);
        for (const auto axis : {&Vec3::x, &Vec3::y, &Vec3::z}) EXPECT_NEAR(view().eye.*axis, c.eye.*axis, 1);
        EXPECT_NEAR(withinTurn(view().heading), c.heading, 1);
        EXPECT_NEAR(withinTurn(view().pitch), c.pitch, 1);
    }
}

TEST_F(CameraKinds, GridCamerasTurnJustFarEnoughToKeepTheBallInView) {
    // The ball is taken as no further out than 32 past the touchline and 240 past the goal line,
    // hence 1856 and 2784. Without that limit the view would turn after a ball at 9000, far off
    // the pitch.
    for (const auto& [raw, seen] :
         {std::pair{Vec3{-9000, 0, 9000}, Vec3{-1856, 0, 2784}}, {Vec3{-9000, 0, -9000}, Vec3{-1856, 0, -2784}}}) {
        SCOPED_TRACE(raw.z);
        choose(CameraKind::SideGrid);
        cameradirector.pitch.halfWidth = 1824;
        cameradirector.pitch.halfLength = 2544;
        // The samples sit on the centre spot while the raw point is far away, so the cell and its
        // eye come from one and the limit on the heading from the other.
        CAMDIR_resettarget({});
        cameradirector.target.raw = raw;
        CAM_updateall(kStepSeconds);
        const CameraView shown = view();
        const Vec3 sight = seen - shown.eye;
        const int32_t bearing = std::lround(std::atan2(-sight.x, sight.z) / radians(1));
        // The ball must lie at the edge of the allowed range, half the field of view rounded up.
        // Less would mean that the view turned too far, more that the ball was lost.
        EXPECT_NEAR(std::abs(static_cast<int16_t>(shown.heading - bearing)), (shown.fov + 1) / 2, 2);
    }
}

TEST_F(CameraKinds, AnIdleScenarioBlockOnlyTakesItsCommands) {
    using enum ScenarioCameraFlag;
    enterScenarioCamera(camera());
    const CameraView before = view();
    // The block is not marked active. Its commands are still worked off, so the move is prepared
    // with its change of 3 on each axis and the new width goes into the key view, but the picture
    // must not change.
    scenariocamera = {.eyePoint = {100, 200, 300}, .eyeFrom = {1, 2, 3}, .eyeTo = {4, 5, 6}, .fov = 2222};
    scenariocamera.flags.set(CommandsPending, SetFov, StartEyeMove, EyeMoving);
    updateScenarioCamera(camera());
    EXPECT_EQ(view(), before);
    // The flags for commands are gone once they have been taken. The one that says that a move is
    // under way stays, since the move goes on when the block becomes active.
    EXPECT_EQ(scenariocamera.flags, (Flags<ScenarioCameraFlag>{static_cast<uint16_t>(EyeMoving)}));
    EXPECT_EQ(scenariocamera.eyePoint, (Vec3{100, 200, 300}));
    EXPECT_EQ(scenariocamera.eyeMoveChange, (Vec3{3, 3, 3}));
    EXPECT_EQ(camera().key.fov, 2222);
}

// After a cut the eye goes where it is told; after that it goes half of the way at each update.
TEST_F(CameraKinds, AnAttachedScenarioEyeEasesHalfWayAfterTheCut) {
    using enum ScenarioCameraFlag;
    enterScenarioCamera(camera());
    Vec3 object{1000, 0, 500};
    // Attaching keeps the eye's offset from the object at that moment: 1200, 300, 400 less 1000,
    // 0, 500 is 200, 300, -100. The block holds the object's address, so moving the object below
    // is enough to move the eye.
    scenariocamera = {.eyePoint = {1200, 300, 400}, .eyeObject = &object};
    scenariocamera.flags.set(Active, CommandsPending, AttachEye, EyeAttached, FixedLook, AimAtLookPoint);
    updateScenarioCamera(camera());
    EXPECT_EQ(view().eye, (Vec3{1200, 300, 400}));
    // With the object at 1400 the eye is wanted at 1600: from 1200 it goes to 1400 and then to
    // 1500. With the object back at 1001 it is wanted at 1201, and the mean of 1500 and 1201 is
    // cut to 1350.
    for (const auto& [objectX, eyeX] : {std::pair{1400, 1400}, {1400, 1500}, {1001, 1350}}) {
        object.x = objectX;
        updateScenarioCamera(camera());
        EXPECT_EQ(view().eye, (Vec3{eyeX, 300, 400})) << objectX;
        EXPECT_EQ(scenariocamera.eyePoint, view().eye);
    }
}

TEST(FollowAngles, DistancesAndClampsTakeTheWrapIntoAccount) {
    // Differences up to 0x8001 are taken as they are, and larger ones go round the other way:
    // 0x8002 gives 0x7FFE. A negative angle is first brought into the turn, so -500 counts as
    // 65036 and lies 4036 from 61000.
    const struct {
        int32_t first, second, distance;
    } kDistances[] = {{0xC001, 0x3FFF, 0x7FFE}, {0x3FFF, 0xC001, 0x7FFE}, {0xC000, 0x3FFF, 0x8001},
                      {0x4000, 0xC001, 0x8001}, {300, 100, 200},          {-500, 61000, 4036}};
    for (const auto& c : kDistances) {
        EXPECT_EQ(FOLLOW_anglediff(c.first, c.second), c.distance) << c.first << ", " << c.second;
    }

    const AngleRange plain{60000, 62000};
    // A range whose first angle is larger than its second runs through 0. Angles outside it go to
    // the nearer end, so 2000 becomes 1000 and 63000 becomes 64500.
    const AngleRange acrossZero{64500, 1000};
    const struct {
        int32_t angle;
        AngleRange range;
        int32_t pitch, heading;
    } kClamps[] = {
        // A pitch that looks up is brought down to the flattest allowed.
        {100, plain, 62000, 60000},     {0x7FFF, plain, 62000, 60000},     {0x8000, plain, 60000, 60000},
        {61000, plain, 61000, 61000},   {63000, plain, 62000, 62000},      {500, acrossZero, 500, 500},
        {2000, acrossZero, 1000, 1000}, {63000, acrossZero, 64500, 64500}, {65000, acrossZero, 65000, 65000},
    };
    for (const auto& c : kClamps) {
        SCOPED_TRACE(c.angle);
        // The two clamps differ for small angles outside a plain range. As a pitch, 100 is above
        // level and goes to the upper end, 62000. As a heading it is compared as a number, lies
        // below the range and goes to 60000.
        EXPECT_EQ(FOLLOW_clamppitch(c.angle, c.range), c.pitch);
        EXPECT_EQ(FOLLOW_clampheading(c.angle, c.range), c.heading);
    }
}

// Each update covers half of the divided way plus half of the last update's rate, times the ticks of the step.
TEST(FollowAngles, SmoothingCarriesHalfItsRateOnAndStopsAtTheTarget) {
    const struct {
        int32_t current, target, velocity, divisor, ticks;
        int32_t angle, velocityAfter;
    } kCases[] = {
        {1000, 2000, 0, 50, 2, 1020, 10},
        {1020, 2000, 10, 50, 2, 1048, 14},
        {2000, 1000, 0, 50, 2, 1980, -10},
        {1990, 2000, 400, 50, 2, 2000, 200},
        {0xFFF0, 0x10, 0, 1, 1, 0, 16},
        {0x10, 0xFFF0, 0, 1, 4, 0xFFF0, -16},
        {500, 500, 77, 50, 2, 500, 77},
        {1000, 2000, -40, 50, 1, 990, -10},
        // Half a turn either way goes down.
        {0, 0x8000, 0, 1, 1, 0xC000, -0x4000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.current << " to " << c.target);
        // The rate goes in and out through this variable. From 1000 to 2000 with divisor 50, 20 is
        // halved to 10 a tick and two ticks give 1020. Next 980 / 50 is 19, and 19 and 10 halved
        // give 14, so the angle is 1048. At the target the rate is kept as it was.
        int32_t velocity = c.velocity;
        EXPECT_EQ(FOLLOW_smoothangle(c.current, c.target, velocity, c.divisor, c.ticks << 16), c.angle);
        EXPECT_EQ(velocity, c.velocityAfter);
    }
}

// The eye stands on the line from the look point through the base, beyond the base; its points are eased only while
// the same player is to receive.
TEST_F(CameraKinds, TheTwoPointCameraStandsBehindTheNearerOfThrowerAndReceiver) {
    // Entered by a jump, so that the eye of the first row is in place at once and is not the end
    // of a glide.
    camera().entry = CameraEntry::Jump;
    enterTwoPointCamera(camera());
    // The first look point lies 96 beyond the thrower and the eye 960 beyond the receiver, at 400
    // + 960 = 1360. When the same receiver moves to 600 his point is eased to 500, which gives
    // 1460. Another receiver is taken at once, at 1560. The rows build on each other and must keep
    // their order.
    const struct {
        const char* name;
        Vec3 spot;
        Vec3 receiver;
        int receiverNumber;
        Vec3 eye;
        Vec3 look;
        Vec3 aimedFrom;  // the mean of this eye and the last
    } kSteps[] = {
        {"far side", {-500, 0, 0}, {400, 0, 0}, 3, {1360, 320, 0}, {-596, 0, 0}, {1360, 320, 0}},
        {"the same receiver further on", {-500, 0, 0}, {600, 0, 0}, 3, {1460, 320, 0}, {-596, 0, 0}, {1410, 320, 0}},
        {"another receiver", {-500, 0, 0}, {600, 0, 0}, 4, {1560, 320, 0}, {-596, 0, 0}, {1560, 320, 0}},
        {"near side", {500, 0, 300}, {-400, 0, 300}, 5, {1364, 368, 300}, {-400, 0, 300}, {1364, 368, 300}},
    };
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.name);
        match().restartSpot = c.spot;
        match().receiver = c.receiver;
        // Whether the points are eased goes by who the player is and not by where he stands, so
        // the number in the table is what marks a change of receiver.
        match().receiverPlayer = &player(0, c.receiverNumber);
        updateTwoPointCamera(camera());
        EXPECT_EQ(view().eye, c.eye);
        expectLooksAt({.heading = view().heading, .pitch = view().pitch, .eye = c.aimedFrom}, c.look);
    }
}

// At namespace scope because the hook below captures nothing.
std::vector<CameraTick> ticksHeard;

TEST_F(CameraKinds, AHumanFreeKickTellsTheRulesWhichEndItIsTakenTowards) {
    const CameraCallbacks installed = CAM_callbacks();
    CAM_setcallbacks({.tickHook = [](CameraTick tick) { ticksHeard.push_back(tick); }});
    cameradirector.situation = PlayState::FreeKick;
    ticksHeard.clear();
    // Each position is updated with a human taker and then without one. Six updates leave three
    // ticks, so only the human's count. A z of 0 belongs to the positive end.
    for (const int32_t z : {0, -1, 700}) {
        match().ball = {0, 0, z};
        match().takerIsHuman = true;
        updateSetPieceCamera(camera());
        match().takerIsHuman = false;
        updateSetPieceCamera(camera());
    }
    EXPECT_THAT(ticksHeard, testing::ElementsAre(CameraTick::FreeKickAtPositiveEnd, CameraTick::FreeKickAtNegativeEnd,
                                                 CameraTick::FreeKickAtPositiveEnd));
    // The callbacks found at the start are put back, so that later tests do not write into this
    // list.
    CAM_setcallbacks(installed);
}

TEST_F(CameraKinds, TheReturnCameraZoomsBackInToTheUsersKind) {
    camera().kind = CameraKind::Return;
    camera().mode = CameraKind::LowSide;
    const int32_t fov = CAM_kindfov(CameraKind::LowSide, camera());
    camera().entry = CameraEntry::Glide;
    enterReturnCamera(camera());
    // The glide starts 1500 wider than the kind that the mode names. That is where the view must
    // arrive, and not at the width of the return kind itself.
    EXPECT_EQ(view().fov, fov + 1500);
    // After 1.25 seconds the zoom is still between its two ends, and after 2.5 it has arrived
    // exactly.
    CAM_updateall(cameraSeconds(1.25));
    EXPECT_GT(view().fov, fov);
    EXPECT_LT(view().fov, fov + 1500);
    CAM_updateall(cameraSeconds(1.25));
    EXPECT_EQ(view().fov, fov);

    camera().entry = CameraEntry::Jump;
    camera().current.fov = 1000;
    enterReturnCamera(camera());
    EXPECT_EQ(view().fov, fov);
}

// A fixed kind entered by a glide zooms from the view's last field of view to its own; entered by a jump, or already
// there, it takes its own at once. Either way the zoom comes to rest: its key's rate of change is 0, whatever the
// kind before had left there.
TEST_F(CameraKinds, AFixedKindGlidesToItsZoomOnlyWhenEnteredByAGlide) {
    const int32_t fov = CAM_kindfov(CameraKind::Side, camera());
    for (const CameraEntry entry : {CameraEntry::Glide, CameraEntry::Jump}) {
        SCOPED_TRACE(entry == CameraEntry::Glide ? "a glide" : "a jump");
        camera().current.fov = fov + 1000;
        // A rate of change is left in the key view on purpose, as if the kind before had been
        // zooming. If it were taken over, the zoom would have no rest at its end.
        camera().key.tangent.fov = 300;
        camera().entry = entry;
        CAM_initfixed(camera());
        EXPECT_EQ(camera().key.tangent.fov, 0);
        if (entry == CameraEntry::Jump) {
            EXPECT_EQ(view().fov, fov);
            EXPECT_EQ(camera().current.tangent.fov, 0);
            // A jump has no glide to follow, so the checks below apply to the other way of entry
            // alone.
            continue;
        }
        // The glide begins at the width that the view had on entry, without a visible jump. It is
        // under way after 0.75 seconds and over one second later.
        EXPECT_EQ(view().fov, fov + 1000);
        CAM_updateall(cameraSeconds(0.75));
        EXPECT_GT(view().fov, fov);
        EXPECT_LT(view().fov, fov + 1000);
        CAM_updateall(cameraSeconds(1));
        EXPECT_EQ(view().fov, fov);
        EXPECT_EQ(camera().current.tangent.fov, 0);
    }
}

// A fixed look from a moving eye aims at the look point moved by the look offset.
TEST_F(CameraKinds, AFixedLookFromAMovingEyeAimsAtTheOffsetLookPoint) {
    using enum ScenarioCameraFlag;
    film();
    EVT_raise(MatchEvent::ScenarioStarts);
    scenariocamera = {.eyeFrom = {-900, 300, -1000},
                      .eyeTo = {-600, 300, -1000},
                      .eyeDuration = cameraSeconds(0.5),
                      .lookPoint = {0, 60, 0},
                      .lookOffset = {400, 0, 300}};
    scenariocamera.flags.set(Active, CommandsPending, StartEyeMove, EyeMoving, FixedLook);
    // The move lasts half a second and the 60 steps about two, so the eye has come to rest and the
    // aim is checked from its last place.
    for (int step = 0; step < 60; ++step, scenariocamera.clock += kStepSeconds) film();
    expectLooksAt(view(), {400, 60, 300});
    EVT_raise(MatchEvent::ScenarioEnds);
}

TEST_F(CameraKinds, TheOrbitTakesTheUsersZoomAtOnce) {
    choose(CameraKind::Orbit);
    film();
    const int32_t before = view().fov;
    CAM_adjustuser(0, 0, 0, 400, camera());
    film();
    // The user's change is there in full after a single step. Easing here would make the zoom lag
    // behind the control.
    EXPECT_EQ(view().fov, before + 400);
    EXPECT_EQ(view().fov, camera().user.fov);
}

// The side camera's eye stands further out along its height table's rows as play nears the goal that the team on the
// ball attacks. The eye stops short of where it is wanted by less than one divisor.
TEST_F(Cameras, TheSideCamerasEyeMovesOutByTheRowsOfTheAttackingEnd) {
    constexpr int32_t kDivisor = 24;
    for (const auto& [side, eyeX] : {std::pair{0, 1700 + 225}, {1, 1700}}) {
        SCOPED_TRACE(side);
        choose(CameraKind::Side);
        leaveBallAt({0, 0, 1375});
        // The holder is taken from whichever team plays on the wanted side, as the draw of ends is
        // not fixed by the test. With the ball at the same place, only the team on the ball can
        // then make the difference of 225.
        ball.holder = &player(matchteams[0].side == side ? 0 : 1, 5);
        film(200);
        EXPECT_LE(view().eye.x, eyeX);
        // The eye moves by the remaining way divided by 24 in whole numbers, so it comes to rest
        // when less than 24 is left. That is why a range is checked and not the exact place.
        EXPECT_GT(view().eye.x, eyeX - kDivisor);
        EXPECT_EQ(view().eye.y, 800);
    }
}

// The low diagonal camera goes wide after any loose ball, and comes back as soon as the ball lies within its heading.
TEST_F(Cameras, TheLowDiagonalLeavesItsWideViewOnceTheBallIsInItsRange) {
    choose(CameraKind::LowDiagonal);
    leaveBallAt({});
    // With a loose ball at the centre the wide view comes and goes from step to step: it is taken
    // because the ball is loose and left again because the ball lies within the heading. The third
    // step leaves it on, so the check with a holder shows a real change.
    for (const bool wide : {true, false, true}) {
        film();
        EXPECT_EQ(followflags.has(FollowFlag::WideHeading), wide);
    }
    ball.holder = &player(0, 5);
    film();
    EXPECT_FALSE(followflags.has(FollowFlag::WideHeading)) << "the ball has an owner";
}

// Some kinds have a fixed quadrant: the side and two-point kinds in the table give 1 and the
// diagonal ones 0, whatever the heading. The end kind knows only 0 and 2, parted at quarter turns.
// The others round to the nearest quarter, and an angle exactly between two goes to the lower:
// 0x2000 gives 0 and 0x2001 gives 1.
TEST_F(Cameras, TheViewQuadrantGoesByKindAndThenByHeading) {
    const struct {
        CameraKind kind;
        int32_t heading;
        int32_t quadrant;
    } kCases[] = {
        {CameraKind::Side, 0x8000, 1},     {CameraKind::LowSide, 0, 1},          {CameraKind::TwoPoint, 0xC000, 1},
        {CameraKind::Diagonal, 0x8000, 0}, {CameraKind::LowDiagonal, 0x8000, 0}, {CameraKind::End, 0x4000, 0},
        {CameraKind::End, 0x4001, 2},      {CameraKind::End, 0xC000, 2},         {CameraKind::End, 0xC001, 0},
        {CameraKind::End, 0x14001, 2},     {CameraKind::Orbit, 0x2000, 0},       {CameraKind::Orbit, 0x2001, 1},
        {CameraKind::Orbit, 0x6000, 1},    {CameraKind::Orbit, 0x6001, 2},       {CameraKind::Orbit, 0xA000, 2},
        {CameraKind::Orbit, 0xA001, 3},    {CameraKind::Orbit, 0xE000, 3},       {CameraKind::Orbit, 0xE001, 0},
        {CameraKind::HighSide, 0x8000, 2}, {CameraKind::Gantry, -0x4000, 3},
    };
    for (const auto& c : kCases) {
        camera().kind = c.kind;
        camera().current.heading = c.heading;
        EXPECT_EQ(CAM_viewquadrant(camera()), c.quadrant) << static_cast<int>(c.kind) << " at " << c.heading;
    }
}

TEST_F(Cameras, RequestsAreTakenWholeAndTheUserViewIsKeptInRange) {
    EXPECT_EQ(CAM_takerequest(camera()), CameraKind::Side) << "nothing asked for";
    CAM_requestkind(CameraKind::End, CameraEntry::Jump, 0, camera());
    CAM_requestkind(CameraKind::Panorama, CameraEntry::Glide, 0, camera());
    // The later request replaces the earlier one, so there is no queue. Taking it empties it, and
    // the next call gives the usual kind again.
    EXPECT_EQ(CAM_takerequest(camera()), CameraKind::Panorama);
    EXPECT_EQ(CAM_takerequest(camera()), CameraKind::Side);

    // An adjustment of nothing still sets the defaults. Afterwards each value is cut to its own
    // limit: 880 - 1000 would be negative and becomes the least distance, 400.
    CAM_adjustuser(0, 0, 0, 0, camera());
    EXPECT_EQ(camera().user.distance, 880);
    EXPECT_EQ(camera().user.elevation, 1600);
    CAM_adjustuser(0, -1000, 9000, 9000, camera());
    EXPECT_EQ(camera().user.distance, 400);
    EXPECT_EQ(camera().user.elevation, 9600);
    EXPECT_EQ(camera().user.fov, 6400);

    // Asking again for the kind that it has runs its entry again but leaves the follow camera alone; neither of these
    // kinds' updates touches it.
    choose(CameraKind::Panorama);
    for (const auto& [kind, told] : {std::pair{CameraKind::Panorama, false}, {CameraKind::Fixed, true}}) {
        followflags = {};
        // A value that the panorama's entry overwrites and the fixed kind's entry leaves alone, so
        // the eye afterwards tells which entry ran.
        camera().key.eye = {1, 2, 3};
        CAM_requestkind(kind, CameraEntry::Glide, 0, camera());
        CAM_updateall(kStepSeconds);
        EXPECT_EQ(camera().kind, kind);
        EXPECT_EQ(followflags.has(FollowFlag::NewKind), told);
        EXPECT_EQ(followflags.has(FollowFlag::ResetTarget), told);
        EXPECT_EQ(camera().key.eye, (kind == CameraKind::Panorama ? Vec3{0, 160, 0} : Vec3{1, 2, 3}))
            << "its entry ran";
    }
    EXPECT_EQ(camera().entry, CameraEntry::Glide);

    CameraRecord copy;
    // A copy takes the views over but keeps its own frozen flag. The two records are given
    // opposite flags in both directions, so that a flag copied by mistake would show.
    for (const bool frozen : {true, false}) {
        CAM_setfrozen(frozen, copy);
        CAM_setfrozen(!frozen, camera());
        CAM_copy(camera(), copy);
        EXPECT_EQ(copy.flags.has(CameraFlag::Frozen), frozen);
        EXPECT_EQ(copy.key, camera().key);
    }
}
