// Which trick a dribbler picks for each distance and angle to his challenger, the false course that a feint gives the
// ball, and whether a trick beats a challenge.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/match/ball/ball.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/ballplay/evasion.h"
#include "game/match/engine/random.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kNoMove = -1;

class TrickChoice : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        ASSERT_EQ(pitch.halfwidth, 2040);
        ASSERT_EQ(pitch.halflength, 2832);
        ASSERT_EQ(matchteams[0].side, 0);
        for (MatchTeam& team : matchteams) team.markingMode = 1;
    }

    static int32_t chosen(const std::optional<MoveId>& move) { return move ? static_cast<int32_t>(*move) : kNoMove; }
};

// One player of each side: side 0 attacks +z, side 1 attacks -z.
struct ChoiceCase {
    const char* name;
    int team;
    Vec3 at;
    int32_t facing;
    int32_t distance;  // A
    int32_t bearing;   // B
    int32_t approach;  // C
    bool rivalLunges;
    int32_t move;
};

// Each row is built so that at most one table row qualifies, so the single draw cannot change the result.
constexpr ChoiceCase kChoiceCases[] = {
    // The swerve and the feint share their ranges; the side of the pitch tells them apart.
    {"feint and cut right of centre", 0, {100, 0, 500}, 0, 100, -100, 200, false, 112},
    {"swerve left of centre", 0, {-100, 0, 500}, 0, 100, -100, 200, false, 109},
    {"the other side mirrors the wings", 1, {-100, 0, -500}, 512, 100, -100, 200, false, 112},
    {"the other side, other wing", 1, {100, 0, -500}, 512, 100, -100, 200, false, 109},
    {"feint left right of centre", 0, {100, 0, 500}, 0, 100, 100, -200, false, 110},
    // Distance A of the feint: 64..240.
    {"feint at its shortest distance", 0, {100, 0, 500}, 0, 64, -100, 200, false, 112},
    {"a unit closer is no feint", 0, {100, 0, 500}, 0, 63, -100, 200, false, kNoMove},
    {"feint at its longest distance", 0, {100, 0, 500}, 0, 240, -100, 200, false, 112},
    {"a unit further is no feint", 0, {100, 0, 500}, 0, 241, -100, 200, false, kNoMove},
    // Bearing B: -128..-57.
    {"feint at the widest bearing", 0, {100, 0, 500}, 0, 100, -128, 200, false, 112},
    {"wider still is no feint", 0, {100, 0, 500}, 0, 100, -129, 200, false, kNoMove},
    {"feint at the narrowest bearing", 0, {100, 0, 500}, 0, 100, -57, 200, false, 112},
    {"narrower is no feint", 0, {100, 0, 500}, 0, 100, -56, 200, false, kNoMove},
    // Approach C: 128..384.
    {"feint at the lowest approach", 0, {100, 0, 500}, 0, 100, -100, 128, false, 112},
    {"below it is no feint", 0, {100, 0, 500}, 0, 100, -100, 127, false, kNoMove},
    {"feint at the highest approach", 0, {100, 0, 500}, 0, 100, -100, 384, false, 112},
    {"above it is no feint", 0, {100, 0, 500}, 0, 100, -100, 385, false, kNoMove},
    // Facing the attacked goal: side 0 within a quarter turn of +z, side 1 beyond it.
    {"facing a quarter turn off goal still counts", 0, {100, 0, 500}, 256, 100, -100, 200, false, 112},
    {"a unit more faces away", 0, {100, 0, 500}, 257, 100, -100, 200, false, kNoMove},
    {"the other side facing across the pitch", 1, {-100, 0, -500}, 256, 100, -100, 200, false, kNoMove},
    // In his own half only in its last third: 3|z| >= 2 half lengths.
    {"deep in his own half", 0, {100, 0, -1888}, 0, 100, -100, 200, false, 112},
    {"a unit short of deep enough", 0, {100, 0, -1887}, 0, 100, -100, 200, false, kNoMove},
    // Not too wide: 4|x| <= 3 half widths.
    {"at the widest allowed", 0, {1530, 0, 500}, 0, 100, -100, 200, false, 112},
    {"a unit too wide", 0, {1531, 0, 500}, 0, 100, -100, 200, false, kNoMove},
    // The feint to the left, on the left of centre: approach -384..-128.
    {"feint left at the far end of its approach", 0, {-100, 0, 500}, 0, 100, 100, -384, false, 111},
    {"a unit beyond it is no feint", 0, {-100, 0, 500}, 0, 100, 100, -385, false, kNoMove},
    {"feint left at the near end of its approach", 0, {-100, 0, 500}, 0, 100, 100, -128, false, 111},
    {"a unit short of it is no feint", 0, {-100, 0, 500}, 0, 100, 100, -127, false, kNoMove},
    {"feint left at its longest distance", 0, {-100, 0, 500}, 0, 240, 100, -200, false, 111},
    {"a unit further is no feint left", 0, {-100, 0, 500}, 0, 241, 100, -200, false, kNoMove},
    // Cutting past the tackle takes a challenger coming from 341 or more either way.
    {"cut past the tackle right from 341", 0, {1020, 0, 500}, 0, 100, -20, 341, false, 126},
    {"from 340 there is no cut", 0, {1020, 0, 500}, 0, 100, -20, 340, false, kNoMove},
    {"cut past the tackle left from -341", 0, {1020, 0, 500}, 0, 100, 20, -341, false, 127},
    {"from -340 there is no cut", 0, {1020, 0, 500}, 0, 100, 20, -340, false, kNoMove},
    // Spins against a challenger from behind; the quick spin needs the middle of the pitch.
    {"full spin right", 0, {100, 0, 500}, 0, 85, -50, -450, false, 117},
    {"spin left", 0, {100, 0, 500}, 300, 100, -50, 380, false, 118},
    // Cutting past the tackle needs a wide position.
    {"cut past the tackle out wide", 0, {1020, 0, 500}, 0, 100, -100, 390, false, 126},
    {"a unit less wide does not cut", 0, {1019, 0, 500}, 0, 100, -100, 390, false, kNoMove},
    // Against a lunge only.
    {"skip right over a lunge", 0, {1600, 0, 500}, 600, 100, -200, 0, true, 437},
    {"no skip when he does not lunge", 0, {1600, 0, 500}, 600, 100, -200, 0, false, kNoMove},
    {"skip left over a lunge", 0, {1600, 0, 0}, 0, 100, 200, 0, true, 436},
    {"hurdle over a lunge", 0, {100, 0, 500}, 600, 200, -300, 512, true, 115},
    // The hurdle only within the middle three quarters of the width.
    {"hurdle over a lunge at the edge of the middle", 0, {1530, 0, 0}, 0, 100, 300, 0, true, 115},
    {"no hurdle a unit wider", 0, {1531, 0, 0}, 0, 100, 300, 0, true, kNoMove},
    // The approach is handed unfolded: beyond half a turn either way no range holds it.
    {"an approach past half a turn fits nothing", 0, {100, 0, 500}, 600, 200, -300, 513, true, kNoMove},
    {"nor one past half a turn the other way", 0, {0, 0, 0}, 0, 100, 300, -513, true, kNoMove},
    // A wrapping range holds only values strictly outside its ends.
    {"step-over approach at the wrap's end", 0, {100, 0, 500}, 0, 70, 0, 469, false, kNoMove},
    {"step-over approach at the wrap's other end", 0, {100, 0, 500}, 0, 70, 0, -469, false, kNoMove},
    // Which side of the middle line: side 0 is right of it from x = 0 and left of it up to x = 0; side 1 strictly.
    {"a unit right of the middle line", 0, {1, 0, 600}, 0, 100, -100, 200, false, 112},
    {"a unit left of the middle line", 0, {-1, 0, 600}, 0, 100, -100, 200, false, 109},
    {"the other side a unit to its left", 1, {1, 0, -600}, 512, 100, -100, 200, false, 109},
    {"the other side a unit to its right", 1, {-1, 0, -600}, 512, 100, -100, 200, false, 112},
    {"the other side on the middle line is on neither side", 1, {0, 0, -600}, 512, 100, -100, 200, false, kNoMove},
    // Not too wide on the left either.
    {"at the widest allowed on the left", 0, {-1530, 0, 600}, 0, 100, -100, 200, false, 109},
    {"a unit too wide on the left", 0, {-1531, 0, 600}, 0, 100, -100, 200, false, kNoMove},
    // The other cut past the tackle: distance A 48..192.
    {"the other cut from its shortest distance", 0, {-1020, 0, 600}, 0, 48, 20, -360, false, 127},
    {"a unit closer is no cut", 0, {-1020, 0, 600}, 0, 47, 20, -360, false, kNoMove},
    {"the other cut from its longest distance", 0, {-1020, 0, 600}, 0, 192, 20, -360, false, 127},
    {"a unit further is no cut", 0, {-1020, 0, 600}, 0, 193, 20, -360, false, kNoMove},
    // The feints to the left take a bearing up to 128.
    {"feint left at the widest bearing", 0, {-300, 0, 600}, 0, 100, 128, -200, false, 111},
    {"wider still is no feint left", 0, {-300, 0, 600}, 0, 100, 129, -200, false, kNoMove},
    // The full spins: distance from 80, bearing -100..100.
    {"full spin right from its shortest distance", 0, {-300, 0, 600}, 0, 80, 0, -450, false, 117},
    {"a unit closer is no full spin", 0, {-300, 0, 600}, 0, 79, 0, -450, false, kNoMove},
    {"full spin left at the widest bearing", 0, {-300, 0, 600}, 0, 80, 100, 450, false, 116},
    {"a unit wider is no full spin", 0, {-300, 0, 600}, 0, 80, 101, 450, false, kNoMove},
    {"full spin left at the widest bearing the other way", 0, {-300, 0, 600}, 0, 80, -100, 450, false, 116},
    {"a unit wider the other way is no full spin", 0, {-300, 0, 600}, 0, 80, -101, 450, false, kNoMove},
    // The spins that turn him away need no facing towards goal: distance from 96, spin right's bearing from 0, spin
    // left's approach from 370.
    {"spin right from its shortest distance", 0, {-300, 0, 600}, 257, 96, 10, -450, false, 119},
    {"a unit closer is no spin right", 0, {-300, 0, 600}, 257, 95, 10, -450, false, kNoMove},
    {"spin right straight on", 0, {-300, 0, 600}, 257, 96, 0, -450, false, 119},
    {"spin left from its shortest distance", 0, {-300, 0, 600}, 257, 96, -10, 450, false, 118},
    {"a unit closer is no spin left", 0, {-300, 0, 600}, 257, 95, -10, 450, false, kNoMove},
    {"spin left at the lowest approach", 0, {-300, 0, 600}, 257, 96, -10, 370, false, 118},
    {"below it is no spin left", 0, {-300, 0, 600}, 257, 96, -10, 369, false, kNoMove},
    // Met head on facing upfield, beyond 240 only the full spin still reaches.
    {"only the full spin reaches 241", 0, {0, 0, 600}, 0, 241, 0, 470, false, 116},
    // A step-over reaches no further than 176.
    {"a step-over a unit too far", 0, {-1600, 0, 600}, 257, 177, 0, 470, false, kNoMove},
    // Nor nearer than 64, for either foot.
    {"a step-over a unit too near", 0, {100, 0, 500}, 0, 63, 0, 470, false, kNoMove},
    // The hurdle over a lunge: distance 32..288, bearing -384..384, and only against a lunge.
    {"hurdle from its shortest distance", 0, {-300, 0, 600}, 0, 32, 300, 0, true, 115},
    {"a unit closer is no hurdle", 0, {-300, 0, 600}, 0, 31, 300, 0, true, kNoMove},
    {"hurdle from its longest distance", 0, {-300, 0, 600}, 0, 288, -300, 0, true, 115},
    {"a unit further is no hurdle", 0, {-300, 0, 600}, 0, 289, -300, 0, true, kNoMove},
    {"hurdle at the widest bearing", 0, {-300, 0, 600}, 0, 100, 384, 500, true, 115},
    {"a unit wider is no hurdle", 0, {-300, 0, 600}, 0, 100, 385, 500, true, kNoMove},
    {"no hurdle when he does not lunge", 0, {-300, 0, 600}, 0, 100, 300, 0, false, kNoMove},
};

TEST_F(TrickChoice, PicksTheTrickThatFitsTheDistanceAndAngles) {
    for (const ChoiceCase& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& carrier = standAt(player(c.team, kStriker), c.at, c.facing);
        MatchPlayer& rival = player(1 - c.team, kStriker);
        rival.action = c.rivalLunges ? ACT_CHALLENGE : ACT_NONE;
        rival.actionvariant = 4;  // a lunging row
        EXPECT_EQ(chosen(EVADE_choosemove(carrier, rival, c.distance, c.bearing, c.approach)), c.move);
    }
}

TEST_F(TrickChoice, GivesEveryFittingTrickAnEqualChanceWithOneDrawEach) {
    MatchPlayer& rival = player(1, kStriker);
    // Two rows fit; the second draw, out of two, decides: an even one takes the later row's trick.
    constexpr struct {
        const char* name;
        Vec3 at;
        int32_t facing;
        int32_t distance, bearing, approach;
        int32_t even, odd;
    } kPairs[] = {
        {"both step-overs from straight ahead", {100, 0, 500}, 0, 70, 0, 470, 106, 107},
        {"both step-overs from straight ahead the other way", {100, 0, 500}, 0, 70, 0, -470, 106, 107},
        {"both step-overs at their longest distance", {-1600, 0, 600}, 257, 176, 0, 470, 106, 107},
        {"both step-overs in midfield in his own half", {100, 0, -500}, 0, 70, 0, 470, 106, 107},
        {"on the middle line he is on both sides: swerve and feint", {0, 0, 600}, 0, 100, -100, 200, 112, 109},
    };
    for (const auto& c : kPairs) {
        SCOPED_TRACE(c.name);
        MatchPlayer& carrier = standAt(player(0, kStriker), c.at, c.facing);
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(seed);
            seedmatchrandom(seed);
            matchrandom();
            const int32_t second = matchrandom();
            const int32_t after = matchrandom();
            seedmatchrandom(seed);
            EXPECT_EQ(chosen(EVADE_choosemove(carrier, rival, c.distance, c.bearing, c.approach)),
                      second % 2 == 0 ? c.even : c.odd);
            EXPECT_EQ(matchrandom(), after);
        }
    }
    MatchPlayer& carrier = standAt(player(0, kStriker), {100, 0, 500});
    // With one fitting row there is still one draw.
    seedmatchrandom(9);
    matchrandom();
    const int32_t afterOne = matchrandom();
    seedmatchrandom(9);
    EXPECT_EQ(chosen(EVADE_choosemove(carrier, rival, 100, -100, 200)), 112);
    EXPECT_EQ(matchrandom(), afterOne);
}

// Both step-overs take a bearing of -43..43 against a challenger from straight ahead; a unit wider fits no trick.
TEST_F(TrickChoice, AStepOverNeedsABearingWithin43) {
    constexpr struct {
        const char* name;
        int32_t bearing;
        bool stepsOver;
    } kCases[] = {{"43 right", 43, true}, {"44 right", 44, false}, {"43 left", -43, true}, {"44 left", -44, false}};
    MatchPlayer& carrier = standAt(player(0, kStriker), {100, 0, 500});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t move = chosen(EVADE_choosemove(carrier, player(1, kStriker), 70, c.bearing, 470));
        EXPECT_EQ(move == 106 || move == 107, c.stepsOver) << move;
        if (!c.stepsOver) {
            EXPECT_EQ(move, kNoMove);
        }
    }
}

// Met head on facing upfield at 240, the step-overs that go on, the full spin left and the spin left all fit.
TEST_F(TrickChoice, AtTheLongestReachFourTricksAreOnOffer) {
    MatchPlayer& carrier = standAt(player(0, kStriker), {0, 0, 600});
    std::set<int32_t> offered;
    for (int draw = 0; draw < 128; ++draw)
        offered.insert(chosen(EVADE_choosemove(carrier, player(1, kStriker), 240, 0, 470)));
    EXPECT_EQ(offered, (std::set<int32_t>{116, 118, 124, 125}));
}

TEST_F(TrickChoice, ATeamThatDoesNotMarkTightlyNeverTricksAndDrawsNothing) {
    matchteams[0].markingMode = 0;
    MatchPlayer& carrier = standAt(player(0, kStriker), {100, 0, 500});
    seedmatchrandom(3);
    const int32_t first = matchrandom();
    seedmatchrandom(3);
    EXPECT_EQ(chosen(EVADE_choosemove(carrier, player(1, kStriker), 100, -100, 200)), kNoMove);
    EXPECT_EQ(matchrandom(), first);
}

using DribbleMoves = TrickChoice;

TEST_F(DribbleMoves, AFeintSendsTheExpectedBallOnByTheDribblersSkills) {
    constexpr struct {
        const char* name;
        MoveId move;
        int32_t direction;
        int32_t agility;
        int32_t control;
        Vec3 velocity;  // 16.16
        int32_t hold;
    } kCases[] = {
        // Lead speed 8 turned by -128 onto +z; an unskilled player's lead lasts 45 ticks.
        {"a drag's lead at the least skill", MoveId::StepOverDragRight, 128, 0, 0, {0, 0, 8 << 16}, 45},
        // 8 x (1 + 19 x 1275 / 65536) = 718088 / 65536; 45 x (1 + 19 x 1200 / 65536) = 60.66, to the nearest 61.
        {"a drag's lead at the best skill", MoveId::StepOverDragRight, 128, 19, 19, {0, 0, 718088}, 61},
        // 45 x (1 + 10 x 1200 / 65536) = 53.24.
        {"a middling control holds it 53 ticks", MoveId::StepOverGoLeft, 128, 0, 10, {8 << 16, 0, 0}, 53},
        {"a swerve leads 10 a tick turned by 28", MoveId::SwerveRight, -28, 0, 0, {0, 0, 10 << 16}, 45},
        {"a spin leads 10 a tick turned back by 28", MoveId::SpinLeft, 28, 0, 0, {0, 0, 10 << 16}, 45},
        {"the other swerve leads 10 a tick turned back by 28", MoveId::SwerveLeft, 28, 0, 0, {0, 0, 10 << 16}, 45},
        {"a feint left leads 8 a tick turned by 28", MoveId::FeintAndCutLeft, -28, 0, 0, {0, 0, 8 << 16}, 45},
        {"a feint right leads 8 a tick turned back by 28", MoveId::FeintAndCutRight, 28, 0, 0, {0, 0, 8 << 16}, 45},
        {"the other spin leads 10 a tick turned by 28", MoveId::SpinRight, -28, 0, 0, {0, 0, 10 << 16}, 45},
        {"the other drag leads 8 a tick turned by 128", MoveId::StepOverDragLeft, -128, 0, 0, {0, 0, 8 << 16}, 45},
        {"the other step-over that goes on leads 8 turned back by 128",
         MoveId::StepOverGoRight,
         128,
         0,
         0,
         {0, 0, 8 << 16},
         45},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& carrier = player(0, kStriker);
        carrier.attributes->skill3 = c.agility;
        carrier.attributes->skill11 = c.control;
        ball.heldvelocity = {};
        ball.velocityhold = 0;
        DRIB_leadball(c.move, c.direction, carrier);
        EXPECT_NEAR(ball.heldvelocity.x, c.velocity.x, 64);
        EXPECT_EQ(ball.heldvelocity.y, 0);
        EXPECT_NEAR(ball.heldvelocity.z, c.velocity.z, 64);
        EXPECT_EQ(ball.velocityhold, c.hold);
    }
    // A step-over with no lead leaves the expectation alone.
    ball.heldvelocity = {1, 2, 3};
    ball.velocityhold = 7;
    DRIB_leadball(MoveId::StepOverLeftFoot, 0, player(0, kStriker));
    EXPECT_EQ(ball.heldvelocity, (Vec3{1, 2, 3}));
    EXPECT_EQ(ball.velocityhold, 7);
}

TEST_F(DribbleMoves, OnlyASucceededTrickOfTheRightKindBeatsTheChallenge) {
    constexpr struct {
        const char* name;
        bool succeeded;
        bool challenging;
        int32_t row;  // 0 standing, 4 lunging, 8 body check
        MoveId move;
        bool beats;
    } kCases[] = {
        {"drag back beats a standing tackle", true, true, 0, MoveId::DragBack, true},
        {"cut past beats a standing tackle", true, true, 0, MoveId::CutPastTackleRight, true},
        {"the other cut past beats it too", true, true, 0, MoveId::CutPastTackleLeft, true},
        {"drag back does not beat a lunge", true, true, 4, MoveId::DragBack, false},
        {"a full spin beats a lunge", true, true, 4, MoveId::FullSpinLeft, true},
        {"the hurdle beats a lunge", true, true, 4, MoveId::KnockAndHurdle, true},
        {"the other full spin beats a lunge", true, true, 4, MoveId::FullSpinRight, true},
        {"the hurdle beats a standing tackle", true, true, 0, MoveId::KnockAndHurdle, true},
        {"a swerve beats no tackle", true, true, 0, MoveId::SwerveRight, false},
        {"a full spin does not beat a standing tackle", true, true, 0, MoveId::FullSpinLeft, false},
        {"nothing beats a body check", true, true, 8, MoveId::KnockAndHurdle, false},
        {"a failed trick beats nothing", false, true, 0, MoveId::DragBack, false},
        {"nor a lunge", false, true, 4, MoveId::KnockAndHurdle, false},
        // A player who is not challenging counts as a standing one.
        {"a player not challenging counts as standing", true, false, 0, MoveId::DragBack, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& carrier = standAt(player(0, kStriker), {0, 0, 0});
        MatchPlayer& challenger = player(1, kStriker);
        challenger.action = c.challenging ? ACT_CHALLENGE : ACT_NONE;
        challenger.actionvariant = c.row;
        enginestate.flags.assign(EngineFlag::TrickSucceeded, c.succeeded);
        ANIM_playmove(carrier.anim, c.move, MoveChain{}, 0);
        ASSERT_EQ(carrier.anim.move(), c.move);
        EXPECT_EQ(EVADE_beats(carrier, challenger), c.beats);
    }
}

}  // namespace
