// What a scene's events do: an actor's turn rate and the ball he takes or lets go, the camera's eye, look point and
// view gliding or cutting, and the mirroring of a script's points to where the scene happens.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/engine/events.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_camera.h"
#include "game/match/rules/scenario_run.h"
#include "lib/cmn/core/fixed_point.h"
#include "tests/game/match/rules/rules_fixture.h"
#include "tests/support/match/match_fixture.h"

namespace {

class SceneOpcodes : public MatchTest {
protected:
    void SetUp() override { begin(ScriptId::Goal, 1, 1, {}); }

    void begin(ScriptId id, int32_t xFactor, int32_t zFactor, Vec3 origin) {
        startOpenPlay();
        auto script = std::make_shared<ScenarioScript>();
        script->id = id;
        script->lastFrame = 100;
        scenariorun.script = script;
        scenariorun.request = id;
        scenariorun.stage = ScenarioStage::Playing;
        scenariorun.frame = SceneFrame{.xFactor = xFactor, .zFactor = zFactor, .origin = origin};
        scenariocamera = {};
        scenariocamflags = {};
    }

    static ScriptEvent event(ScriptOpcode opcode, int16_t a, int16_t b, int16_t c, int16_t mode = 0) {
        ScriptEvent e;
        e.opcode = opcode;
        e.words = {a, b, c};
        e.mode = mode;
        return e;
    }

    static MatchPlayer& actor() { return player(0, 4); }
    static void act(const ScriptEvent& e) { runActorEvent(e, actor().mover, &actor()); }
};

// The turn rate is given in degrees and turned with the scene; the scenes at kick-off turn with both axes.
// Reading: degrees become 1024ths rounded to the nearest either way, so a mirrored scene turns as fast as the scene.
TEST_F(SceneOpcodes, TheTurnRateTurnsWithTheScene) {
    constexpr struct {
        const char* name;
        ScriptId id;
        int32_t xFactor;
        int32_t zFactor;
        int16_t degrees;
        int32_t rate;
    } kCases[] = {
        {"a goal, not mirrored", ScriptId::Goal, 1, 1, 90, 256},
        {"a goal mirrored in z", ScriptId::Goal, 1, -1, 90, -256},
        {"a goal mirrored in x only keeps its turn", ScriptId::Goal, -1, 1, 45, 128},
        {"a goal mirrored in both", ScriptId::Goal, -1, -1, 45, -128},
        {"the walk-out mirrored in both", ScriptId::WalkOut, -1, -1, 180, 512},
        {"the second walk-out mirrored in x", ScriptId::SecondWalkOut, -1, 1, 90, -256},
        {"before a shoot-out, mirrored in z", ScriptId::BeforeShootOut, 1, -1, 90, -256},
        {"a script's own turn the other way", ScriptId::Goal, 1, 1, -90, -256},  // a 32-bit value: -1 above
        {"one degree, mirrored in z", ScriptId::Goal, 1, -1, 1, -3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin(c.id, c.xFactor, c.zFactor, {});
        act(event(ScriptOpcode::TurnRate, c.degrees, static_cast<int16_t>(c.degrees < 0 ? -1 : 0), 0));
        EXPECT_EQ(actor().anim.turnStep, c.rate);
    }
}

// A player cast in a scene starts the idle move from its beginning, with no turn and at the normal speed.
TEST_F(SceneOpcodes, AnActorCastInASceneStartsTheIdleMoveFromItsBeginning) {
    auto script = std::make_shared<ScenarioScript>(*scenariorun.script);
    script->groups = {ScriptGroup{.side = SideCondition::Home, .roles = std::vector<ScriptTrack>(kPlayersPerTeam)}};
    scenariorun.script = script;
    scenariorun.leadingTeam = actor().team->index;
    matchclock.stepfraction = 0;
    actor().anim.turnStep = 7;
    ASSERT_EQ(SCN_bindactor(actor()), SceneCasting::Bound);
    const PlayerAnim& anim = actor().anim;
    EXPECT_EQ(anim.move(), ANIM_resolverow(MoveId::Stand));
    ASSERT_NE(anim.channel, nullptr);
    EXPECT_EQ(anim.channel->time, 0);
    EXPECT_EQ(anim.turnStep, 0);
    EXPECT_EQ(anim.speedRequest, kFixedOne);
}

TEST_F(SceneOpcodes, AnActorTakesTheBallInHisHandsOrAtHisFeetAndLetsItGo) {
    for (const int16_t held : {0, 1}) {
        SCOPED_TRACE(held);
        begin(ScriptId::Goal, 1, 1, {});
        act(event(ScriptOpcode::TakeBall, held, 0, 0));
        EXPECT_EQ(ball.holder, &actor());
        EXPECT_EQ(ball.flags.has(BallFlag::Held), held != 0);
        EXPECT_EQ(scenariorun.ballCarrier, &actor());
        act(event(ScriptOpcode::ReleaseBall, 0, 0, 0));
        EXPECT_EQ(ball.holder, nullptr);
        EXPECT_EQ(scenariorun.ballCarrier, nullptr);
    }
}

constexpr uint16_t flagBits(std::initializer_list<ScenarioCameraFlag> flags) {
    uint16_t bits = 0;
    for (const ScenarioCameraFlag flag : flags) bits |= static_cast<uint16_t>(flag);
    return bits;
}

bool hasAll(uint16_t bits) {
    for (uint16_t bit = 1; bit != 0; bit = static_cast<uint16_t>(bit << 1)) {
        if ((bits & bit) != 0 && !scenariocamera.flags.has(static_cast<ScenarioCameraFlag>(bit))) return false;
    }
    return true;
}

bool hasNone(uint16_t bits) {
    for (uint16_t bit = 1; bit != 0; bit = static_cast<uint16_t>(bit << 1)) {
        if ((bits & bit) != 0 && scenariocamera.flags.has(static_cast<ScenarioCameraFlag>(bit))) return false;
    }
    return true;
}

// The eye glides from where it is over the frames given (15 a second), or cuts to the point when none are given.
TEST_F(SceneOpcodes, TheEyeGlidesOverItsFramesOrCuts) {
    constexpr ScriptOpcode kEyeOpcodes[] = {ScriptOpcode::GoTo, ScriptOpcode::GoToAgain, ScriptOpcode::Eye};
    for (const ScriptOpcode opcode : kEyeOpcodes) {
        SCOPED_TRACE(static_cast<int>(opcode));
        for (const int16_t frames : {15, 3}) {
            SCOPED_TRACE(frames);
            begin(ScriptId::Goal, -1, 1, {0, 10, 0});
            scenariocamera.eyePoint = {5, 6, 7};
            scenariocamera.flags.set(ScenarioCameraFlag::EyeAttached, ScenarioCameraFlag::AttachEye);
            runCameraEvent(event(opcode, 100, 200, 300, frames));
            EXPECT_EQ(scenariocamera.eyeFrom, (Vec3{5, 6, 7}));
            EXPECT_EQ(scenariocamera.eyeTo, (Vec3{-100, 210, 300}));
            EXPECT_EQ(scenariocamera.eyeDuration, frames == 15 ? 0x10000 : 13107);
            EXPECT_TRUE(hasAll(0x288));
            EXPECT_TRUE(hasNone(0x41));
            EXPECT_FALSE(scenariocamflags.has(ScenarioCut::Eye));
        }
        begin(ScriptId::Goal, -1, 1, {0, 10, 0});
        scenariocamera.eyePoint = {5, 6, 7};
        scenariocamera.flags.set(ScenarioCameraFlag::EyeAttached, ScenarioCameraFlag::EyeMoving,
                                 ScenarioCameraFlag::AttachEye);
        runCameraEvent(event(opcode, 100, 200, 300, 0));
        EXPECT_EQ(scenariocamera.eyePoint, (Vec3{-100, 210, 300}));
        EXPECT_EQ(scenariocamera.eyeFrom, (Vec3{-100, 210, 300}));
        EXPECT_EQ(scenariocamera.eyeTo, (Vec3{-100, 210, 300}));
        EXPECT_TRUE(hasNone(0x49));
        EXPECT_TRUE(scenariocamflags.has(ScenarioCut::Eye));
    }
    static_assert(flagBits({ScenarioCameraFlag::EyeMoving, ScenarioCameraFlag::StartEyeMove,
                            ScenarioCameraFlag::CommandsPending}) == 0x288);
}

// The look point glides likewise, or cuts to the point and drops the look offset.
TEST_F(SceneOpcodes, TheLookPointGlidesOrCuts) {
    for (const ScriptOpcode opcode : {ScriptOpcode::Look, ScriptOpcode::LookAgain}) {
        SCOPED_TRACE(static_cast<int>(opcode));
        begin(ScriptId::Goal, 1, -1, {});
        scenariocamera.lookPoint = {1, 2, 3};
        scenariocamera.lookOffset = {9, 9, 9};
        scenariocamera.flags.set(ScenarioCameraFlag::FixedLook, ScenarioCameraFlag::AimAtLookPoint);
        runCameraEvent(event(opcode, 40, 50, 60, 30));
        EXPECT_EQ(scenariocamera.lookTo, (Vec3{40, 50, -60}));  // a glide ends at the point
        EXPECT_EQ(scenariocamera.lookDuration, 0x20000);
        EXPECT_TRUE(hasAll(0x310));
        EXPECT_TRUE(hasNone(0x404));

        begin(ScriptId::Goal, 1, -1, {});
        scenariocamera.lookOffset = {9, 9, 9};
        scenariocamera.flags.set(ScenarioCameraFlag::LookMoving, ScenarioCameraFlag::StartLookMove);
        runCameraEvent(event(opcode, 40, 50, 60, 0));
        EXPECT_EQ(scenariocamera.lookPoint, (Vec3{40, 50, -60}));
        EXPECT_EQ(scenariocamera.lookOffset, (Vec3{0, 0, 0}));
        EXPECT_TRUE(hasAll(0x604));
        EXPECT_TRUE(hasNone(0x110));
    }
}

// The view glides from its present width over the frames given, a single frame being one fifteenth of a second, or
// jumps when no frames are given; a glide ends where the jump lands.
// Reading: the camera record names this value a roll, but the scene camera stores and restores it as the width of its
// view, so these two set the view's width. The value counts degrees and the camera keeps 65536ths of a turn, so 90
// lands at a quarter turn, 90 x 65536 / 360 = 16384.
TEST_F(SceneOpcodes, TheViewGlidesOverItsFramesOrJumps) {
    constexpr int32_t landed = 16384;
    for (const ScriptOpcode opcode : {ScriptOpcode::Zoom, ScriptOpcode::ZoomAgain}) {
        SCOPED_TRACE(static_cast<int>(opcode));
        scenariocamera = {};
        scenariocamera.fov = 5000;
        runCameraEvent(event(opcode, 90, 0, 0, 0));
        EXPECT_EQ(scenariocamera.fov, landed);
        EXPECT_EQ(scenariocamera.zoomFrom, landed);
        EXPECT_EQ(scenariocamera.zoomTo, landed);
        for (const auto& [frames, duration] : {std::pair{1, 4369}, std::pair{15, 0x10000}}) {
            SCOPED_TRACE(frames);
            scenariocamera = {};
            scenariocamera.fov = 5000;
            runCameraEvent(event(opcode, 90, 0, 0, static_cast<int16_t>(frames)));
            EXPECT_EQ(scenariocamera.fov, 5000);
            EXPECT_EQ(scenariocamera.zoomFrom, 5000);
            EXPECT_EQ(scenariocamera.zoomTo, landed);
            EXPECT_EQ(scenariocamera.zoomDuration, duration);
        }
    }
}

// While a scene plays, the camera's clock runs at the tick length over 60, in 16.16 seconds: 6 ticks are 0.1 s.
TEST_F(SceneOpcodes, TheCameraClockRunsWhileTheScenePlays) {
    scenariocamera.clock = 0;
    SCN_tick(6);  // whole ticks, as the header declares them
    EXPECT_EQ(scenariocamera.clock, 6553);
    SCN_tick(54);
    EXPECT_EQ(scenariocamera.clock, 6553 + 58982);
}

// Playing a whole scene: the walk-out's actor with role 4 takes the ball at frame 2 and lets it go at frame 5, and the
// scene ends at its last frame, a frame every four ticks.
class ScenePlayback : public RulesTest {
public:
    ScenePlayback() { matchsettings.rulebits |= kRuleCeremonies | kRuleFiguresLoaded; }
};

TEST_F(ScenePlayback, AnActorHoldsTheBallFromItsTakingToItsRelease) {
    ScenarioScript walkOut;
    walkOut.id = ScriptId::WalkOut;
    walkOut.lastFrame = 8;
    ScriptGroup home{.side = SideCondition::Home, .roles = std::vector<ScriptTrack>(kPlayersPerTeam)};
    ScriptEvent take;
    take.opcode = ScriptOpcode::TakeBall;
    take.frame = 2;
    ScriptEvent release;
    release.opcode = ScriptOpcode::ReleaseBall;
    release.frame = 5;
    home.roles[4] = {take, release};
    walkOut.groups = {home};
    const Bytes bytes = writeScenarioScript(walkOut);

    startMatch();
    ASSERT_TRUE(SCN_register(bytes));
    scenariorun.request = ScriptId::WalkOut;
    std::set<int32_t> heldIn;  // the frame counter at the end of each tick in which the actor had the ball
    int32_t ticksPlaying = 0;
    ASSERT_TRUE(playUntil(
        [&] {
            if (SCN_isplaying()) {
                ++ticksPlaying;
                if (ball.holder == &player(0, 4)) heldIn.insert(scenariorun.frameNumber);
            }
            return SCN_isfinished() && ticksPlaying > 0;
        },
        10));
    EXPECT_EQ(scenariorun.frameNumber, 8);
    // Once every participant has run a frame's events the frame moves on, so a tick ends one frame past the events.
    EXPECT_EQ(heldIn, (std::set<int32_t>{3, 4, 5}));
    EXPECT_NE(ball.holder, &player(0, 4));
}

std::vector<int32_t> framesSaidEnding;
void noteEnding(MatchEvent) {
    framesSaidEnding.push_back(scenariorun.frameNumber);
}

// The scene tells the match that it is about to end two frames before its last frame, once.
TEST_F(ScenePlayback, SaysItIsAboutToEndTwoFramesBeforeItsLastFrame) {
    ScenarioScript walkOut;
    walkOut.id = ScriptId::WalkOut;
    walkOut.lastFrame = 8;
    walkOut.groups = {ScriptGroup{.side = SideCondition::Home, .roles = std::vector<ScriptTrack>(kPlayersPerTeam)}};
    const Bytes bytes = writeScenarioScript(walkOut);

    startMatch();
    ASSERT_TRUE(SCN_register(bytes));
    framesSaidEnding.clear();
    ASSERT_TRUE(EVT_register(MatchEvent::ScenarioEnding, noteEnding));
    scenariorun.request = ScriptId::WalkOut;
    int32_t ticksPlaying = 0;
    EXPECT_TRUE(playUntil(
        [&] {
            if (SCN_isplaying()) ++ticksPlaying;
            return SCN_isfinished() && ticksPlaying > 0;
        },
        10));
    EVT_unregister(MatchEvent::ScenarioEnding, noteEnding);
    EXPECT_EQ(framesSaidEnding, (std::vector<int32_t>{6}));
}

// The user's skip ends a scene at the next frame boundary, with everyone let go.
TEST_F(ScenePlayback, TheUsersSkipEndsTheSceneAtTheNextFrame) {
    ScenarioScript walkOut;
    walkOut.id = ScriptId::WalkOut;
    walkOut.lastFrame = 40;
    walkOut.groups = {ScriptGroup{.side = SideCondition::Home, .roles = std::vector<ScriptTrack>(kPlayersPerTeam)}};
    const Bytes bytes = writeScenarioScript(walkOut);

    startMatch();
    ASSERT_TRUE(SCN_register(bytes));
    scenariorun.request = ScriptId::WalkOut;
    ASSERT_TRUE(playUntil([] { return SCN_isplaying() && scenariorun.frameNumber >= 3; }, 10));
    const int32_t frame = scenariorun.frameNumber;
    enginestate.flags.set(EngineFlag::SkipLevel2);
    for (int tick = 0; tick < kTicksPerScriptFrame && !SCN_isfinished(); ++tick) advance(1);
    EXPECT_TRUE(SCN_isfinished());
    EXPECT_LE(scenariorun.frameNumber, frame + 1);
    for (const SceneParticipant& each : scenariorun.participants) EXPECT_EQ(each.player, nullptr);
}

class SceneWithoutScript : public SceneOpcodes {};

// With no script at a frame boundary every participant is let go and the scene ends.
TEST_F(SceneWithoutScript, AFrameWithoutAScriptReleasesEveryoneAndEnds) {
    scenariorun.script = nullptr;
    scenariorun.participants[3].player = &player(0, 3);
    scenariorun.participants[14].player = &player(1, 3);
    SCN_timestep(0x40000);
    EXPECT_EQ(scenariorun.participants[3].player, nullptr);
    EXPECT_EQ(scenariorun.participants[14].player, nullptr);
    EXPECT_EQ(scenariorun.stage, ScenarioStage::Ending);
    // The finished bit that the phases wait on is the idle state's, which the ending scene reaches at its next tick.
    EXPECT_FALSE(SCN_isfinished());
    SCN_tick(1);
    EXPECT_TRUE(SCN_isfinished());
}

class ScenePoints : public MatchTest {};

TEST_F(ScenePoints, PutsPlayersAndTheBallAtTheScriptsPointsTurnedToThePitch) {
    struct Row {
        const char* name;
        ScriptOpcode opcode;
        int16_t mode;  // not 0: walk there
        bool ball;
        int32_t xFactor, zFactor;
        Vec3 origin;
        bool walks;
        Vec3 at;  // a script point (300, 0, 400) times the factors plus the origin
    };
    const Row rows[] = {
        {"placed as written", ScriptOpcode::Place, 0, false, 1, 1, {}, false, {300, 0, 400}},
        {"placed turned both ways from an origin",
         ScriptOpcode::Place,
         0,
         false,
         -1,
         -1,
         {100, 0, 200},
         false,
         {-200, 0, -200}},
        {"placed even with the walk flag", ScriptOpcode::Place, 1, false, 1, -1, {}, false, {300, 0, -400}},
        {"sent without the walk flag is placed", ScriptOpcode::GoTo, 0, false, -1, 1, {}, false, {-300, 0, 400}},
        {"sent with the walk flag walks", ScriptOpcode::GoTo, 1, false, 1, -1, {50, 0, 0}, true, {350, 0, -400}},
        {"the second code walks too", ScriptOpcode::GoToAgain, 3, false, -1, -1, {}, true, {-300, 0, -400}},
        {"the ball is put at rest there", ScriptOpcode::GoTo, 0, true, -1, 1, {0, 0, 100}, false, {-300, 0, 500}},
    };
    startOpenPlay();
    MatchPlayer& actor = player(0, 4);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Vec3 start(-1000, 0, -1000);
        LOCO_place(actor.mover, start);
        actor.mover.target = start;
        scenariorun.frame = {.xFactor = row.xFactor, .zFactor = row.zFactor, .origin = row.origin};
        ScriptEvent event{.words = {300, 0, 400}, .frame = 0, .mode = row.mode, .opcode = row.opcode};
        if (row.ball) {
            runBallEvent(event);
            EXPECT_EQ(ball.position.x, row.at.x);
            EXPECT_EQ(ball.position.z, row.at.z);
            continue;
        }
        runActorEvent(event, actor.mover, &actor);
        if (row.walks) {
            EXPECT_EQ(actor.mover.target, row.at);
            EXPECT_EQ(actor.pos(), start) << "he walks there";
        } else {
            EXPECT_EQ(actor.pos(), row.at);
        }
    }
}

}  // namespace
