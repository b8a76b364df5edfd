// How fast a player is asked to run, when a sprint may start, and where the stick, the lead and a dribble push take
// him, as the body rules state them. Speeds are 16.16 units a tick.
#include <gtest/gtest.h>

#include "game/match/control/control_slot.h"
#include "game/match/engine/placement.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Calls the body functions directly, mostly once for each row of a table, and compares the speed,
// flags or point they leave with a value worked out beforehand. The match state is global, so what
// one row sets is still there for the next, and most loops therefore call SetUp again by hand.
// Inputs are written straight into the player, ball, team or control slot before the call. Where
// chance decides, a test either asks for a draw that fits or seeds the generator twice alike,
// which shows how many numbers the call used.
constexpr int32_t kRunSpeed = 6 << 16;
constexpr int32_t kSprintSpeed = 8 << 16;
// 1.6 has no exact 16.16 form: 1.6 * 65536 is 104857.6, and the fraction is dropped. The other
// speeds here are exact, such as 6.75 * 65536 = 442368.
constexpr int32_t kWalkOn = 104857;     // 1.6
constexpr int32_t kSlowRun = 294912;    // 4.5
constexpr int32_t kBrisk = 442368;      // 6.75
constexpr int32_t kPossessed = 425984;  // 6.5
constexpr int32_t kFull = 458752;       // 7.0

// Puts the runner in a known state: open play, nobody on the ball, no sprint, no injury and no
// controller. SetUp is also called inside the tests' loops, so it has to undo whatever a row may
// have changed on him.
class BodyRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
        MatchPlayer& who = runner();
        who.mover.topSpeedB = kRunSpeed;
        who.mover.topSpeedA = kSprintSpeed;
        // A marker that none of the speed rules gives. A test that still reads 1 afterwards knows
        // that the call left the speed alone.
        who.mover.targetSpeed = 1;
        who.attributes->sprintrequest = 0;
        who.attributes->sprintload = 0;
        who.attributes->attrflags.clear(AttrFlag::Injured, AttrFlag::Exhausted);
        who.controlSlot = nullptr;
        matchteams[0].teamflags.clear(TeamFlag::InPossession);
        // Any mode but 0 would be a different case from the draw: at 1 a computer player's sprint
        // is not left to chance. Tests of the draw set 0 themselves, after SetUp.
        matchteams[0].markingMode = 1;
    }
    static MatchPlayer& runner() { return player(0, 7); }
    // Ties slot 0 to the runner and marks the stick as moved in this tick. Both are needed, since
    // without a slot his speed is left alone and without the mark the magnitude is ignored.
    static ControlSlot& analogueSlot(int32_t magnitude) {
        ControlSlot& slot = controlslots[0];
        slot.analogue = true;
        slot.magnitude = magnitude;
        runner().controlSlot = &slot;
        runner().playerflags.set(PlayerFlag::StickMove);
        return slot;
    }
};

TEST_F(BodyRulesTest, TheStickSetsTheSpeed) {
    struct Row {
        const char* name;
        int32_t magnitude;
        bool moved;
        int32_t expected;
    };
    // Magnitude is a 16.16 fraction of a full push. The limits are cut to whole numbers: 0.4 *
    // 65536 = 26214.4 gives 26214, and 0.65 * 65536 = 42598.4 gives 42598. Below them the speeds
    // are fixed steps; from 0.65 on the push scales the run speed, so 42598 * 6.0 = 255588, about
    // 3.9. With this run speed that is less than the 4.5 of the step before it.
    const Row rows[] = {
        {"centred", 0, true, 0},
        {"the least push: a walk", 1, true, kWalkOn},
        {"0.39", 25559, true, kWalkOn},
        {"just under 0.4", 26213, true, kWalkOn},
        {"0.4", 26214, true, kSlowRun},
        {"just under 0.65", 42597, true, kSlowRun},
        {"0.65 of the run speed", 42598, true, 255588},
        {"full", 65536, true, kRunSpeed},
        {"not moved this tick: the run speed", 26213, false, kRunSpeed},
    };
    for (const Row& row : rows) {
        SetUp();
        analogueSlot(row.magnitude);
        runner().playerflags.assign(PlayerFlag::StickMove, row.moved);
        PLAYER_stickspeed(runner());
        EXPECT_EQ(runner().mover.targetSpeed, row.expected) << row.name;
        // The mark is used up by the call, so one stick movement counts for one tick. It must be
        // off afterwards in the row that began without it too.
        EXPECT_FALSE(runner().playerflags.has(PlayerFlag::StickMove)) << row.name;
    }
    SetUp();
    // 26213 would be a walk on an analogue stick, and the stick is still marked as moved. The run
    // speed therefore shows that a digital stick's magnitude is not used.
    analogueSlot(26213).analogue = false;
    PLAYER_stickspeed(runner());
    EXPECT_EQ(runner().mover.targetSpeed, kRunSpeed) << "a digital stick";
    SetUp();
    PLAYER_stickspeed(runner());
    EXPECT_EQ(runner().mover.targetSpeed, 1) << "a computer player is left alone";
}

TEST_F(BodyRulesTest, ADribblerAwayFromTheBallRunsAtLeastBriskly) {
    struct Row {
        const char* name;
        int32_t ballDistance;
        int32_t magnitude;
        int32_t expected;
        int32_t runSpeed = kRunSpeed;
    };
    // The 6.75 is a floor and not a fixed speed, and it applies from 67 units away. A light push
    // gives 1.6, which is raised; a full push at run speed 6.0 is raised as well; at run speed 7.0
    // the stick already gives more and is kept. At 66 the stick's own 1.6 stands.
    const Row rows[] = {
        {"67 from the ball", 67, 25559, kBrisk},
        {"66 from the ball", 66, 25559, kWalkOn},
        {"far off at full push, 6.0: raised to 6.75", 67, 65536, kBrisk},
        {"far off at full push, 7.0: the run speed is more", 67, 65536, kFull, kFull},
    };
    for (const Row& row : rows) {
        SetUp();
        PLAYER_setaction(runner(), ACT_DRIBBLE);
        analogueSlot(row.magnitude);
        runner().mover.topSpeedB = row.runSpeed;
        // The distance is written into the mover, and neither the player nor the ball is moved to
        // match. The rule goes by this stored length, so changing the positions alone would not
        // test it.
        runner().mover.toBall.length = row.ballDistance;
        PLAYER_stickspeed(runner());
        EXPECT_EQ(runner().mover.targetSpeed, row.expected) << row.name;
    }
}

// Each value names a situation that the switch in the next test builds. A new one needs a case
// there, and a goalkeeper's must also be added to the condition that picks who is tested, or the
// outfield runner is used.
enum class Pace {
    Sprinting,
    SprintingExhausted,
    KickOff,
    ThrowIn,
    Positioning,
    PositioningInPossession,
    PositioningTheirKeeperHolds,
    FetchingDeep,
    FetchingUpfield,
    SupportingDeep,
    SupportingUpfield,
    FreeKick,
    Other,
    Keeper,
    KeeperSweeping,
    KeeperReadyInHisArea,
    KickOffPositioning,
    FreeKickPositioning,
    Standing
};

TEST_F(BodyRulesTest, TheComputerPacesHimselfByHisAction) {
    struct Row {
        const char* name;
        Pace pace;
        int32_t expected;
    };
    // The run speed is set to 6.0, yet several rows expect 6.5, 6.75 or 7.0: those paces are fixed
    // and are not held down to his own run speed. Only the rows in the attacking third expect the
    // run speed itself, and the sprint burst expects the sprint speed.
    const Row rows[] = {
        {"in a sprint burst", Pace::Sprinting, kSprintSpeed},
        {"exhausted, the burst does not count", Pace::SprintingExhausted, kSlowRun},
        {"at a kick-off", Pace::KickOff, kFull},
        {"at a throw-in", Pace::ThrowIn, kBrisk},
        {"positioning", Pace::Positioning, kFull},
        {"positioning with the ball", Pace::PositioningInPossession, kPossessed},
        {"positioning while their keeper holds it", Pace::PositioningTheirKeeperHolds, kSlowRun},
        {"fetching the ball outside the attacking third", Pace::FetchingDeep, kBrisk},
        {"fetching the ball in the attacking third", Pace::FetchingUpfield, kRunSpeed},
        {"supporting outside the attacking third", Pace::SupportingDeep, kBrisk},
        {"supporting in the attacking third", Pace::SupportingUpfield, kRunSpeed},
        {"at a free kick", Pace::FreeKick, kBrisk},
        {"any other action", Pace::Other, kSlowRun},
        {"a goalkeeper in open play", Pace::Keeper, kFull},
        {"a goalkeeper sweeping", Pace::KeeperSweeping, kFull},
        {"a goalkeeper ready in his own area", Pace::KeeperReadyInHisArea, kFull},
        {"positioning at a kick-off", Pace::KickOffPositioning, kFull},
        {"positioning at a free kick: the free kick decides", Pace::FreeKickPositioning, kBrisk},
        {"standing about", Pace::Standing, kSlowRun},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& gk = *matchteams[0].players[0];
        const bool keeper =
            row.pace == Pace::Keeper || row.pace == Pace::KeeperSweeping || row.pace == Pace::KeeperReadyInHisArea;
        MatchPlayer& who = keeper ? gk : runner();
        // SetUp prepares only the runner, so the run speed and the missing controller are set
        // again here for the rows that test the goalkeeper.
        who.mover.topSpeedB = kRunSpeed;
        who.controlSlot = nullptr;
        PLAYER_setaction(who, ACT_NONE, {.force = true});
        // With the centre spot at z 0, the attacking third begins a sixth of the pitch length
        // beyond it. The 400 puts the player well past that line, and the ball is moved with him
        // to 100 farther on. The other rows keep him at z -200, in his own half.
        const int32_t upfield = pitch.length / 6 + 400;
        standAt(who, Vec3{0, 0, -200});
        ball.position = Vec3{0, 0, -300};
        switch (row.pace) {
            case Pace::Sprinting: who.attributes->sprintrequest = 10; break;
            case Pace::SprintingExhausted:
                who.attributes->sprintrequest = 10;
                who.attributes->attrflags.set(AttrFlag::Exhausted);
                break;
            case Pace::KickOff: enginestate.playstate = PlayState::KickOff; break;
            case Pace::ThrowIn: enginestate.playstate = PlayState::ThrowIn; break;
            case Pace::Positioning: PLAYER_setaction(who, ACT_POSITION); break;
            case Pace::PositioningInPossession:
                PLAYER_setaction(who, ACT_POSITION);
                matchteams[0].teamflags.set(TeamFlag::InPossession);
                break;
            case Pace::PositioningTheirKeeperHolds: {
                PLAYER_setaction(who, ACT_POSITION);
                MatchPlayer& theirs = *matchteams[1].players[0];
                // The action is written to the field directly, so nothing that PLAYER_setaction
                // may do besides happens to the other goalkeeper. The row sets both his holding
                // action and the ball's holder.
                theirs.action = ACT_KEEPER_HOLD;
                ball.holder = &theirs;
                break;
            }
            case Pace::FetchingDeep: PLAYER_setaction(who, ACT_FETCH_BALL); break;
            case Pace::FetchingUpfield:
                PLAYER_setaction(who, ACT_FETCH_BALL);
                standAt(who, Vec3{0, 0, upfield});
                ball.position = Vec3{0, 0, upfield + 100};
                break;
            case Pace::SupportingDeep: PLAYER_setaction(who, ACT_SUPPORT); break;
            case Pace::SupportingUpfield:
                PLAYER_setaction(who, ACT_SUPPORT);
                standAt(who, Vec3{0, 0, upfield});
                ball.position = Vec3{0, 0, upfield + 100};
                break;
            case Pace::FreeKick: enginestate.playstate = PlayState::FreeKick; break;
            case Pace::Other: break;
            // The same action as in the row for any other action, which gives 4.5. The 7.0
            // expected here therefore comes from his being a goalkeeper.
            case Pace::Keeper: PLAYER_setaction(who, ACT_NONE, {.force = true}); break;
            case Pace::KeeperSweeping: PLAYER_setaction(who, ACT_KEEPER_SWEEP, {.force = true}); break;
            case Pace::KeeperReadyInHisArea:
                PLAYER_setaction(who, ACT_KEEPER_READY, {.force = true});
                standAt(who, Vec3{200, 0, -2700});
                break;
            case Pace::KickOffPositioning:
                enginestate.playstate = PlayState::KickOff;
                PLAYER_setaction(who, ACT_POSITION);
                break;
            // Positioning alone gives 7.0 and a free kick alone 6.75, so 6.75 shows which of the
            // two is looked at first. The kick-off row cannot show that, because both of its rules
            // give 7.0.
            case Pace::FreeKickPositioning:
                enginestate.playstate = PlayState::FreeKick;
                PLAYER_setaction(who, ACT_POSITION);
                break;
            case Pace::Standing: PLAYER_setaction(who, ACT_STAND); break;
        }
        PLAYER_aispeed(who);
        EXPECT_EQ(who.mover.targetSpeed, row.expected) << row.name;
    }
}

TEST_F(BodyRulesTest, WhenASprintStarts) {
    struct Row {
        const char* name;
        bool human;
        bool limping;
        int32_t stamina;
        int32_t load;
        bool starts;
    };
    // Pairs of rows sit on both sides of each limit, and a load equal to the limit still passes.
    // Stamina 10 and 20 give limits of 282 and 342. Low stamina is held at 360, and three quarters
    // of that is 270, which is why 3 and 5 share a limit. A human passes with a load of 5000, but
    // limping stops him like anyone else.
    const Row rows[] = {
        {"fresh", false, false, 10, 0, true},
        {"stamina 10 allows a load of 282", false, false, 10, 282, true},
        {"stamina 10, a load of 283 is too much", false, false, 10, 283, false},
        {"stamina 3 is held at 360: a load of 270", false, false, 3, 270, true},
        {"stamina 3, a load of 271", false, false, 3, 271, false},
        {"stamina 5 is held at 360 too: a load of 270", false, false, 5, 270, true},
        {"stamina 5, a load of 271", false, false, 5, 271, false},
        {"stamina 20 allows a load of 342", false, false, 20, 342, true},
        {"stamina 20, a load of 343 is too much", false, false, 20, 343, false},
        {"a human sprints however tired", true, false, 3, 5000, true},
        {"a limping human does not", true, true, 10, 0, false},
        {"a limping computer player does not", false, true, 10, 0, false},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& who = runner();
        if (row.human) {
            who.controlSlot = &controlslots[0];
        }
        who.attributes->attrflags.assign(AttrFlag::Injured, row.limping);
        who.attributes->stamina = row.stamina;
        who.attributes->sprintload = row.load;
        who.mover.requestFlags = 0;
        ball.holder = &player(0, 9);  // his team has the ball, so no draw decides
        // The first number after seed 3 is noted and the seed set again. If the call draws
        // nothing, the next number is that same one; a single draw inside it would move the
        // sequence on and fail the check. This holds for refused sprints too.
        seedmatchrandom(3);
        const uint16_t firstDraw = matchrandom();
        seedmatchrandom(3);
        PLAYER_startsprint(who);
        EXPECT_EQ(matchrandom(), firstDraw) << row.name << ": nothing drawn";
        EXPECT_EQ(who.attributes->sprintrequest, row.starts ? 15 : 0) << row.name;
        if (row.starts) {
            EXPECT_EQ(who.mover.targetSpeed, kSprintSpeed) << row.name;
            EXPECT_TRUE(who.mover.requestFlags & 0x1) << row.name;
        } else {
            EXPECT_EQ(who.mover.targetSpeed, 1) << row.name << ": his speed is left as it was";
            EXPECT_FALSE(who.mover.requestFlags & 0x1) << row.name;
        }
    }
}

// Without the ball and with marking mode 0, a computer team sprints on one draw in 64.
TEST_F(BodyRulesTest, ATeamWithoutTheBallSprintsOnOneChanceIn64) {
    for (const bool lucky : {true, false}) {
        SetUp();
        matchteams[0].markingMode = 0;
        ball.holder = &player(1, 9);
        runner().attributes->stamina = 10;
        // The unlucky case asks for a remainder of 1, right beside the winning 0. The unary plus
        // turns each lambda into a plain function pointer, because two lambdas have different
        // types and could not otherwise be the two arms of the conditional.
        ASSERT_TRUE(
            drawsComeUp(lucky ? +[] { return (matchrandom() & 63) == 0; } : +[] { return (matchrandom() & 63) == 1; }));
        PLAYER_startsprint(runner());
        EXPECT_EQ(runner().attributes->sprintrequest, lucky ? 15 : 0) << (lucky ? "lucky" : "unlucky");
    }
    // Exactly one number is drawn for it, whatever it gives.
    for (uint32_t seed = 0; seed < 32; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        matchteams[0].markingMode = 0;
        ball.holder = &player(1, 9);
        runner().attributes->stamina = 10;
        seedmatchrandom(seed);
        // The first number is the one that must decide, the second the one that must come next. If
        // PLAYER_startsprint drew none or two, the check against the second would fail even where
        // the decision happened to be right.
        const uint16_t drawn = matchrandom();
        const uint16_t after = matchrandom();
        seedmatchrandom(seed);
        PLAYER_startsprint(runner());
        EXPECT_EQ(runner().attributes->sprintrequest, (drawn & 63) == 0 ? 15 : 0);
        EXPECT_EQ(matchrandom(), after);
    }
    // With his own side on the ball no draw decides, at marking mode 0 as well.
    SetUp();
    matchteams[0].markingMode = 0;
    ball.holder = &player(0, 9);
    runner().attributes->stamina = 10;
    seedmatchrandom(7);
    const uint16_t untouched = matchrandom();
    seedmatchrandom(7);
    PLAYER_startsprint(runner());
    EXPECT_EQ(runner().attributes->sprintrequest, 15) << "his side has the ball";
    EXPECT_EQ(matchrandom(), untouched) << "his side has the ball";
    // At a higher marking level he sprints at once, without a draw.
    SetUp();
    // SetUp has put the marking mode back to 1, so the opponents' having the ball no longer calls
    // for a draw.
    ball.holder = &player(1, 9);
    runner().attributes->stamina = 10;
    seedmatchrandom(5);
    const uint16_t first = matchrandom();
    seedmatchrandom(5);
    PLAYER_startsprint(runner());
    EXPECT_EQ(runner().attributes->sprintrequest, 15);
    EXPECT_EQ(matchrandom(), first);
}

// A moving carrier glances down at the ball on 15 draws in 16 while his head still follows his body from the last
// update; otherwise on 1 in 4, and only once the team has had the ball more than 120 ticks.
TEST_F(BodyRulesTest, ACarrierGlancesAtTheBallByHisLastGlanceOrHowLongHeHasHadIt) {
    // The draws are chosen to tell the two rules apart. A remainder of 4 in 16 is 0 in 4, so it
    // passes both rules; refusing it at 120 ticks shows that the time limit decided. A remainder
    // of 1 passes only the 15 in 16 rule, so refusing it at 121 ticks shows that the 1 in 4 rule
    // was used.
    constexpr struct {
        const char* name;
        bool stillGlancing;
        int32_t possessionTicks;
        bool (*draws)();
        bool glances;
    } kCases[] = {
        {"still glancing, a draw of 1 in 16", true, 0, [] { return (matchrandom() & 15) == 1; }, true},
        {"still glancing, a draw of 0 in 16", true, 0, [] { return (matchrandom() & 15) == 0; }, false},
        {"121 ticks on the ball, a draw of 0 in 4", false, 121, [] { return (matchrandom() & 15) == 4; }, true},
        {"121 ticks on the ball, a draw of 1 in 4", false, 121, [] { return (matchrandom() & 15) == 1; }, false},
        {"120 ticks on the ball", false, 120, [] { return (matchrandom() & 15) == 4; }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& carrier = runner();
        ball.holder = &carrier;
        matchteams[1].goalkeeper = nullptr;
        matchteams[1].keyPlayer = nullptr;
        enginestate.sticktarget = nullptr;
        enginestate.possessionticks = c.possessionTicks;
        carrier.playerflags.set(PlayerFlag::LookEnabled);
        // With this flag off the body update sets no speed, which keeps the run to what is tested
        // here.
        carrier.playerflags.clear(PlayerFlag::SpeedEnabled);
        carrier.mover.velocity = {.length = 3 << 16, .dz = 3 << 16};
        carrier.mover.resultFlags = c.stillGlancing ? kLocoHeadFollowsBody : 0;
        carrier.anim.modeFlags = 0;
        ASSERT_TRUE(drawsComeUp(c.draws));
        PLAYER_bodytick(carrier, false);
        // The animation keeps the mover's flag in its own mode bits, moved down by kAnimModeShift,
        // so the mask has to be shifted the same way.
        EXPECT_EQ((carrier.anim.modeFlags & (kLocoHeadFollowsBody >> kAnimModeShift)) != 0, c.glances);
    }
}

// A ball above head height (114) bends him back towards it: by a unit for each 256 of distance, less the height
// above his head.
TEST_F(BodyRulesTest, ABallAboveHisHeadBendsHimByItsHeightAndDistance) {
    // The distance is divided in whole units: 512 gives 2, less 1 of height, so 1; 255 gives 0,
    // less 86, so -86; 1024 gives 4, less 86, so -82. At exactly 114 nothing is written, and the
    // 77 put there beforehand stays.
    constexpr struct {
        const char* name;
        int32_t height;
        int32_t distance;
        bool bends;
        int16_t bend;
    } kCases[] = {
        {"at head height: no bend", 114, 512, false, 77},
        {"a unit above, 512 away", 115, 512, true, 1},
        {"well above, 255 away", 200, 255, true, -86},
        {"well above, 1024 away", 200, 1024, true, -82},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& who = runner();
        who.playerflags.clear(PlayerFlag::LookEnabled, PlayerFlag::SpeedEnabled);
        ball.position = Vec3{0, c.height, 0};
        who.mover.toBall.length = c.distance;
        who.anim.modeFlags = 0;
        who.anim.bendTarget = 77;
        PLAYER_bodytick(who, false);
        EXPECT_EQ((who.anim.modeFlags & kAnimModeBendToTarget) != 0, c.bends);
        EXPECT_EQ(who.anim.bendTarget, c.bend);
    }
}

TEST_F(BodyRulesTest, WhereHeWillBe) {
    MatchPlayer& who = runner();
    standAt(who, Vec3{100, 0, -50});
    // Three ticks at 3.5 are 10.5, cut to 10, so x goes from 100 to 110. Three at -2 are -6, so z
    // goes from -50 to -56. As -6 is whole, this does not show how a negative fraction is cut.
    who.mover.velocity.dx = 229376;  // 3.5
    who.mover.velocity.dz = -2 << 16;
    const Vec3 lead = PLAYER_leadpoint(who, 3);
    EXPECT_EQ(lead.x, 110) << "10.5 is cut to 10";
    EXPECT_EQ(lead.z, -56);
    EXPECT_EQ(lead.y, who.pos().y);
}

TEST_F(BodyRulesTest, ADribblePush) {
    struct Row {
        const char* name;
        int32_t length;
        bool sprinting;
        bool exhausted;
        int32_t expected;
    };
    // A push is cut to 32 and a sprint doubles it: 20 becomes 40, while 40 and 90 both end at 64.
    // Doubling first and cutting to 64 would give the same results.
    const Row rows[] = {
        {"a short push", 20, false, false, 20},
        {"32 is not cut", 32, false, false, 32},
        {"a unit over is cut to 32", 33, false, false, 32},
        {"at most 32", 40, false, false, 32},
        {"doubled in a sprint", 40, true, false, 64},
        {"a short push in a sprint", 20, true, false, 40},
        {"at most 64 in a sprint", 90, true, false, 64},
        {"not doubled when exhausted", 40, true, true, 32},
    };
    for (const Row& row : rows) {
        MatchPlayer& who = runner();
        // SetUp is not called in this loop, so each row assigns both the sprint and the
        // exhaustion, and neither carries over.
        who.attributes->sprintrequest = row.sprinting ? 8 : 0;
        who.attributes->attrflags.assign(AttrFlag::Exhausted, row.exhausted);
        const PlanarVector push = AI_dribblestep(who, row.length, 0);
        EXPECT_EQ(push.length, row.expected) << row.name;
        EXPECT_EQ(push.dz, row.expected) << row.name << ": straight up the pitch";
        EXPECT_EQ(push.dx, 0) << row.name;
    }
    runner().attributes->sprintrequest = 0;
    runner().attributes->attrflags.clear(AttrFlag::Exhausted);
    EXPECT_EQ(AI_dribblestep(runner(), 40, 100).angle, 100) << "the push keeps the direction asked for";
}

// With no direction pressed the last offset shrinks towards nothing by 32 a step tick, never past it.
TEST_F(BodyRulesTest, ALetGoStickDrawsTheTargetBackToHim) {
    struct Row {
        const char* name;
        Vec3 offset;
        int32_t x, z;
    };
    // Two step ticks: 64 off each axis.
    const Row rows[] = {
        {"full offset: 64 less each way", Vec3{192, 0, -192}, 228, -28},
        {"under 64: gone", Vec3{-40, 0, 63}, 100, 100},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& who = runner();
        standAt(who, Vec3{100, 0, 100});
        ControlSlot& slot = controlslots[0];
        slot.analogue = false;
        slot.stick.zone = 0;
        slot.stick.x = 0;
        slot.stick.z = 0;
        who.controlSlot = &slot;
        who.stickOffset = row.offset;
        matchclock.stepticks = 2;
        const Vec3 target = PLAYER_sticktarget(who);
        EXPECT_EQ(target, (Vec3{row.x, 0, row.z})) << row.name;
        who.controlSlot = nullptr;
    }
}

// A runner whose target is taken by a man standing on it runs to the point 38 short of that man instead, and keeps
// running there; a man merely in his way only turns him for the tick, and he keeps his own target. Neither leaves him
// with a waypoint. The man in his way stands a little to the +x side, so the point to turn to lies on the -x side of
// the man: the tick's step heads to the -x side (a heading below 0), where his own target lies straight ahead.
TEST_F(BodyRulesTest, AManInTheWaySendsHimShortOfTheTargetOrTurnsHimForATick) {
    constexpr struct {
        const char* name;
        Vec3 target, other;
        Vec3 targetAfter;
        bool turnedAway;  // the step heads to the -x side, away from the man
    } kCases[] = {
        {"a man 10 beyond his target: to 38 short of the man",
         {1500, 0, 1900},
         {1500, 0, 1910},
         {1500, 0, 1872},
         false},
        {"a man in his way, his target far beyond: kept, turning away from him",
         {1500, 0, 2200},
         {1510, 0, 1900},
         {1500, 0, 2200},
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& who = runner();
        MatchPlayer& other = player(1, 5);
        matchclock.ticks += 100;  // so that the distances between players are measured again
        BALL_place({1500, 0, 2000});
        PLAYER_place(who, Vec3{1500, 0, 1800});
        PLAYER_place(other, c.other);
        LOCO_settarget(who.mover, c.target);
        who.mover.velocity.length = 5 * kFixedOne;
        enginestate.currentPlayer = &who;
        // With true as its second argument the update also returns the man it found in the way.
        EXPECT_EQ(PLAYER_bodytick(who, true), &other);
        EXPECT_EQ(who.mover.target, c.targetAfter);
        EXPECT_EQ(who.mover.flags & kMoverWaypointActive, 0u);
        if (c.turnedAway) {
            EXPECT_LT(who.mover.heading, 0);
            EXPECT_GT(who.mover.heading, -512);
        } else {
            EXPECT_EQ(who.mover.heading, 0);
        }
    }
}

}  // namespace
