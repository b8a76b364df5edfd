/*
 * The tests cover three things: which move a ball carrier may choose against an opponent, which
 * challenges a trick beats, and where a feint sends the ball that the opponents believe in. They
 * write position, facing, action, flags and skills straight into the shared match state, call the
 * function under test and compare the result. That state lasts from one table row to the next, so
 * rows set again what an earlier row may have changed. Where several moves qualify the choice is
 * random, so those tests repeat the call and look at the set or the count of the answers.
 */
#include "game/match/ballplay/evasion.h"

#include <optional>
#include <set>

#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// The fixture starts still play but places nobody for a particular test. A test whose result
// depends on where the carrier stands has to put him there itself.
class Evasion : public BallPlayTest {
protected:
    static MatchPlayer& carrier(int team = 0) { return player(team, kStriker); }
    // The argument is the carrier's team, not the opponent's own: opponent(0) is the striker of
    // team 1. Passing the same number to both helpers therefore gives two players who face each
    // other.
    static MatchPlayer& opponent(int team = 0) { return player(1 - team, kStriker); }

    void SetUp() override {
        startStillPlay();
        // Both teams get the same marking mode, so a row with the sides swapped differs from its
        // mirror image only in side.
        matchteams[0].markingMode = matchteams[1].markingMode = 1;
    }
};

// The rows are told apart by their ranges and by where the carrier stands and faces; each condition is pinned at
// its edge. Team 0 attacks towards +z, team 1 towards -z.
TEST_F(Evasion, OffersOnlyTheMovesWhoseRangesAndConditionsHold) {
    // The edges are worked out from the pitch in whole numbers, so they follow its size. With a
    // half width of 1001, 3 * wide / 4 is 750: a carrier at -750 still gets the swerve and one at
    // -751 does not. Division cuts towards zero, so wide / 2 and -wide / 2 give 500 and -500, the
    // same distance on either wing.
    const int32_t half = pitch.halflength;
    const int32_t wide = pitch.halfwidth;
    using enum MoveId;
    const struct {
        const char* name;
        int team;
        Vec3 at;
        // Facing 0 looks towards +z and kHalfTurn towards -z, so 256 is square across the pitch.
        // That exact angle still counts as upfield for team 0 but not for team 1, which is why
        // both sides have a row at 256.
        int32_t facing;
        // Distance, bearing and approach go to the chooser as plain arguments. They are not worked
        // out from where the opponent stands, which no row sets, so each can be moved by one unit
        // without touching the others.
        int32_t distance;
        int32_t bearing;
        int32_t approach;
        // An empty value means that no move may be offered. A row that names a move must let
        // exactly that one through, because a second qualifying move would make the result depend
        // on the random draw.
        std::optional<MoveId> move;
        bool lunging = false;  // the opponent slides in
    } kCases[] = {
        {"a swerve on the left", 0, {-300, 0, 600}, 0, 100, -100, 200, SwerveRight},
        {"a feint on the right", 0, {300, 0, 600}, 0, 100, -100, 200, FeintAndCutRight},
        {"the other side's left", 1, {300, 0, -600}, kHalfTurn, 100, -100, 200, SwerveRight},
        {"the other side's right", 1, {-300, 0, -600}, kHalfTurn, 100, -100, 200, FeintAndCutRight},
        {"a unit right of the middle line", 0, {1, 0, 600}, 0, 100, -100, 200, FeintAndCutRight},
        {"a unit left of the middle line", 0, {-1, 0, 600}, 0, 100, -100, 200, SwerveRight},
        {"the other side a unit to its left", 1, {1, 0, -600}, kHalfTurn, 100, -100, 200, SwerveRight},
        {"the other side a unit to its right", 1, {-1, 0, -600}, kHalfTurn, 100, -100, 200, FeintAndCutRight},
        {"the other side on the middle line, on neither side",
         1,
         {0, 0, -600},
         kHalfTurn,
         100,
         -100,
         200,
         std::nullopt},
        {"facing across, just upfield", 0, {-300, 0, 600}, 256, 100, -100, 200, SwerveRight},
        {"facing back", 0, {-300, 0, 600}, 257, 100, -100, 200, std::nullopt},
        {"the other side facing back", 1, {300, 0, -600}, 256, 100, -100, 200, std::nullopt},
        {"in midfield of his own half", 0, {-300, 0, -600}, 0, 100, -100, 200, std::nullopt},
        {"deep in his own half", 0, {-300, 0, -(2 * half / 3)}, 0, 100, -100, 200, SwerveRight},
        {"just off the touch line", 0, {-(3 * wide / 4), 0, 600}, 0, 100, -100, 200, SwerveRight},
        {"at the touch line", 0, {-(3 * wide / 4) - 1, 0, 600}, 0, 100, -100, 200, std::nullopt},
        {"too close", 0, {-300, 0, 600}, 0, 63, -100, 200, std::nullopt},
        {"closest", 0, {-300, 0, 600}, 0, 64, -100, 200, SwerveRight},
        {"farthest", 0, {-300, 0, 600}, 0, 240, -100, 200, SwerveRight},
        {"too far", 0, {-300, 0, 600}, 0, 241, -100, 200, std::nullopt},
        {"turned too little", 0, {-300, 0, 600}, 0, 100, -56, 200, std::nullopt},
        {"turned too much", 0, {-300, 0, 600}, 0, 100, -129, 200, std::nullopt},
        {"met too square", 0, {-300, 0, 600}, 0, 100, -100, 127, std::nullopt},
        {"met from behind", 0, {-300, 0, 600}, 0, 100, -100, 385, std::nullopt},
        {"a cut on the wing", 0, {wide / 2, 0, 600}, 0, 100, -20, 360, CutPastTackleRight},
        {"a cut inside the wing", 0, {wide / 2 - 1, 0, 600}, 0, 100, -20, 360, std::nullopt},
        {"a cut on the other wing, from closest", 0, {-wide / 2, 0, 600}, 0, 48, 20, -360, CutPastTackleLeft},
        {"a cut on the other wing, too close", 0, {-wide / 2, 0, 600}, 0, 47, 20, -360, std::nullopt},
        {"a cut on the other wing, from farthest", 0, {-wide / 2, 0, 600}, 0, 192, 20, -360, CutPastTackleLeft},
        {"a cut on the other wing, too far", 0, {-wide / 2, 0, 600}, 0, 193, 20, -360, std::nullopt},
        {"head on, at the edge", 0, {0, 0, 600}, 0, 70, 0, 469, std::nullopt},
        {"a feint, turned the most", 0, {-300, 0, 600}, 0, 100, 128, -200, FeintAndCutLeft},
        {"a feint, turned too much", 0, {-300, 0, 600}, 0, 100, 129, -200, std::nullopt},
        {"a spin, from closest", 0, {-300, 0, 600}, 0, 80, 0, -450, FullSpinRight},
        {"a spin, too close", 0, {-300, 0, 600}, 0, 79, 0, -450, std::nullopt},
        {"a spin the other way, turned the most", 0, {-300, 0, 600}, 0, 80, 100, 450, FullSpinLeft},
        {"a spin the other way, turned too much", 0, {-300, 0, 600}, 0, 80, 101, 450, std::nullopt},
        {"a spin the other way, turned the most the other way", 0, {-300, 0, 600}, 0, 80, -100, 450, FullSpinLeft},
        {"a spin the other way, turned too much the other way", 0, {-300, 0, 600}, 0, 80, -101, 450, std::nullopt},
        {"a turn away, from closest", 0, {-300, 0, 600}, 257, 96, 10, -450, SpinRight},
        {"a turn away, too close", 0, {-300, 0, 600}, 257, 95, 10, -450, std::nullopt},
        {"a turn away, straight on", 0, {-300, 0, 600}, 257, 96, 0, -450, SpinRight},
        {"a turn away to the left, too close", 0, {-300, 0, 600}, 257, 95, -10, 450, std::nullopt},
        {"a turn away to the left, from closest", 0, {-300, 0, 600}, 257, 96, -10, 450, SpinLeft},
        {"a turn away to the left, met at the edge", 0, {-300, 0, 600}, 257, 96, -10, 370, SpinLeft},
        {"a turn away to the left, met too square", 0, {-300, 0, 600}, 257, 96, -10, 369, std::nullopt},
        {"a step-over, too far", 0, {-1600, 0, 600}, 257, 177, 0, 470, std::nullopt},
        {"a hurdle over a slide, from closest", 0, {-300, 0, 600}, 0, 32, 300, 0, KnockAndHurdle, true},
        {"a hurdle over a slide, too close", 0, {-300, 0, 600}, 0, 31, 300, 0, std::nullopt, true},
        {"a hurdle over a slide, from farthest", 0, {-300, 0, 600}, 0, 288, -300, 0, KnockAndHurdle, true},
        {"a hurdle over a slide, too far", 0, {-300, 0, 600}, 0, 289, -300, 0, std::nullopt, true},
        {"a hurdle over a slide, turned the most", 0, {-300, 0, 600}, 0, 100, 384, 500, KnockAndHurdle, true},
        {"a hurdle over a slide, turned too much", 0, {-300, 0, 600}, 0, 100, 385, 500, std::nullopt, true},
        {"no hurdle without a slide", 0, {-300, 0, 600}, 0, 100, 300, 0, std::nullopt},
        {"a hurdle just off the touch line", 0, {3 * wide / 4, 0, 600}, 0, 100, 300, 0, KnockAndHurdle, true},
        {"no hurdle too near the touch line", 0, {3 * wide / 4 + 1, 0, 600}, 0, 100, 300, 0, std::nullopt, true},
    };
    // Kept before the loop, because the rows with a slide replace the opponent's action. Every row
    // without one puts this action back, for the striker of either team, so that a slide cannot
    // carry over into it.
    const ActionId calm = opponent().action;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(carrier(c.team), c.at);
        carrier(c.team).mover.facing = c.facing;
        PLAYER_setaction(opponent(c.team), c.lunging ? ACT_CHALLENGE : calm);
        // Written after the action is set, so that this row stands whatever variant the change of
        // action leaves behind.
        if (c.lunging) opponent(c.team).actionvariant = 4;  // a sliding tackle's row
        EXPECT_EQ(EVADE_choosemove(carrier(c.team), opponent(c.team), c.distance, c.bearing, c.approach), c.move);
    }
    // The last row of the table had the opponent sliding, and the draws below need him without a
    // challenge.
    PLAYER_setaction(opponent(), calm);
    // At the far end of their range either step-over still comes.
    standAt(carrier(), {-1600, 0, 600});
    // At 257 he has just turned past square, which rules out the moves that need him to face
    // upfield. The table shows nothing on offer at 177 from this same spot, so 176 is the last
    // distance that counts.
    carrier().mover.facing = 257;
    std::set<MoveId> farthest;
    // With two moves equally likely, the chance that 64 draws miss one of them is 2 in 2^64.
    // Comparing whole sets also catches a third move that should not qualify.
    for (int draw = 0; draw < 64; ++draw) {
        if (const std::optional<MoveId> move = EVADE_choosemove(carrier(), opponent(), 176, 0, 470))
            farthest.insert(*move);
    }
    EXPECT_EQ(farthest, (std::set{MoveId::StepOverLeftFoot, MoveId::StepOverRightFoot}));
    // On the middle line he is on both sides at once.
    standAt(carrier(), {0, 0, 600});
    carrier().mover.facing = 0;
    std::set<MoveId> central;
    // This holds for team 0 only: the table has team 1 at x = 0 with the same angles and expects
    // no move at all.
    for (int draw = 0; draw < 64; ++draw) {
        if (const std::optional<MoveId> move = EVADE_choosemove(carrier(), opponent(), 100, -100, 200))
            central.insert(*move);
    }
    EXPECT_EQ(central, (std::set{MoveId::SwerveRight, MoveId::FeintAndCutRight}));
    // Met head on while facing upfield, the step-overs that go on reach to 240 along with a turn away, and only the
    // full spin reaches beyond.
    carrier().mover.facing = 0;
    // He still stands on the middle line from the block above. An approach of 470 is the first
    // that counts as head on, since the table expects nothing at 469.
    for (const auto& [distance, moves] : {std::pair{240, std::set{MoveId::StepOverGoRight, MoveId::StepOverGoLeft,
                                                                  MoveId::FullSpinLeft, MoveId::SpinLeft}},
                                          std::pair{241, std::set{MoveId::FullSpinLeft}}}) {
        SCOPED_TRACE(distance);
        std::set<MoveId> offered;
        // Four moves share the draws at 240, so more are taken than for two: a given move is
        // missed with a chance of (3/4)^128, about 1 in 10^16.
        for (int draw = 0; draw < 128; ++draw) {
            if (const std::optional<MoveId> move = EVADE_choosemove(carrier(), opponent(), distance, 0, 470))
                offered.insert(*move);
        }
        EXPECT_EQ(offered, moves);
    }
}

// Met head on, either of the two step-overs, each as likely, from one draw for each.
TEST_F(Evasion, ChoosesAmongTheQualifyingMovesAlike) {
    standAt(carrier(), {0, 0, 600});
    int32_t left = 0;
    for (int draw = 0; draw < 400; ++draw) {
        // The generator's last value must change with a draw, which shows that the choice comes
        // from the match's own random numbers.
        const uint16_t before = enginestate.randomlast;
        // At 70 the full spin, which starts at 80, and the turn away, which starts at 96, are both
        // too far off to mix in. Alternating the sign checks that meeting him from either side
        // offers the same pair.
        const std::optional<MoveId> move = EVADE_choosemove(carrier(), opponent(), 70, 0, draw % 2 == 0 ? 470 : -470);
        // An empty result equals neither move, so a draw that offers nothing also stops the test
        // here.
        ASSERT_TRUE(move == MoveId::StepOverLeftFoot || move == MoveId::StepOverRightFoot);
        left += move == MoveId::StepOverLeftFoot ? 1 : 0;
        if (draw == 0) {
            EXPECT_NE(enginestate.randomlast, before);
        }
    }
    // For 400 even draws the count has a standard deviation of 10, so the band from 150 to 250 is
    // five deviations wide each way. It catches a clear bias without failing by chance.
    EXPECT_NEAR(left, 200, 50);
}

// Only the flag of a trick that came off lets the move beat the challenge, and then only a challenge of its kind.
TEST_F(Evasion, ATrickBeatsOnlyTheChallengesItIsMadeFor) {
    const struct {
        const char* name;
        MoveId move;
        ChallengeMode kind;
        bool succeeded;
        bool beats;
    } kCases[] = {
        {"a hurdle over a slide", MoveId::KnockAndHurdle, ChallengeMode::Lunging, true, true},
        {"a hurdle past a standing tackle", MoveId::KnockAndHurdle, ChallengeMode::Standing, true, true},
        {"a hurdle into a charge", MoveId::KnockAndHurdle, ChallengeMode::BodyCheck, true, false},
        {"a hurdle that failed", MoveId::KnockAndHurdle, ChallengeMode::Lunging, false, false},
        {"a drag-back from a standing tackle", MoveId::DragBack, ChallengeMode::Standing, true, true},
        {"a drag-back into a slide", MoveId::DragBack, ChallengeMode::Lunging, true, false},
        {"a cut past a standing tackle", MoveId::CutPastTackleLeft, ChallengeMode::Standing, true, true},
        {"a spin round a slide", MoveId::FullSpinRight, ChallengeMode::Lunging, true, true},
        {"a spin into a standing tackle", MoveId::FullSpinLeft, ChallengeMode::Standing, true, false},
        {"a swerve", MoveId::SwerveRight, ChallengeMode::Standing, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The flag belongs to the whole match, so it is assigned in both directions; otherwise a
        // success from an earlier row would still hold in the row for the failed hurdle.
        enginestate.flags.assign(EngineFlag::TrickSucceeded, c.succeeded);
        ANIM_playmove(carrier().anim, c.move, {}, 0);
        // EVADE_beats is given only the two players, so the move has to reach it through the
        // carrier's animation. If the move had not started, the rows that expect false could pass
        // for the wrong reason.
        ASSERT_EQ(carrier().anim.move(), c.move);
        PLAYER_setaction(opponent(), ACT_CHALLENGE);
        // The kind of challenge follows from the action's variant: 0 is a standing tackle, 4 a
        // slide, as in the first test, and 8 a charge.
        const int32_t row = c.kind == ChallengeMode::Standing ? 0 : c.kind == ChallengeMode::Lunging ? 4 : 8;
        opponent().actionvariant = row;
        EXPECT_EQ(EVADE_beats(carrier(), opponent()), c.beats);
    }
}

// A feint sends the opponents' idea of the ball off at its own angle and pace, for longer the better his control.
TEST_F(Evasion, AFeintLeadsTheOpponentsAstray) {
    const struct {
        MoveId move;
        // Added to the heading of 100 passed below, so its sign picks the side: SwerveRight leads
        // to 128 and SwerveLeft to 72. StepOverDragRight gives -28, a negative angle.
        int32_t offset;
        int32_t speed;
    } kCases[] = {
        {MoveId::SwerveRight, 28, 10},      {MoveId::SwerveLeft, -28, 10},        {MoveId::FeintAndCutLeft, 28, 8},
        {MoveId::FeintAndCutRight, -28, 8}, {MoveId::SpinLeft, -28, 10},          {MoveId::SpinRight, 28, 10},
        {MoveId::StepOverDragLeft, 128, 8}, {MoveId::StepOverDragRight, -128, 8}, {MoveId::StepOverGoLeft, 128, 8},
        {MoveId::StepOverGoRight, -128, 8},
    };
    // The expected pace and hold below are worked out for skills of exactly 10, so other values
    // here would need other numbers there.
    carrier().attributes->skill3 = 10;
    carrier().attributes->skill11 = 10;
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.move));
        // Every row expects the same hold of 53, so without this reset a move that wrote nothing
        // would pass on the values of the row before.
        ball.heldvelocity = {};
        ball.velocityhold = 0;
        DRIB_leadball(c.move, 100, carrier());
        // The pace is in 65536ths of a unit and grows with skill: a speed of 10 becomes 10 x 78286
        // = 782860, or about 11.9 units a tick.
        EXPECT_EQ(ball.heldvelocity, offsetatangle(c.speed * (65536 + 10 * 1275), 100 + c.offset));
        EXPECT_EQ(ball.velocityhold, 53);  // 45 x (1 + 12000 / 65536), to the nearest tick
    }
    // The plain step-over leads nobody astray, so the velocity cleared here has to stay zero.
    // Without the clearing, the last row's lead would still be there.
    ball.heldvelocity = {};
    DRIB_leadball(MoveId::StepOverLeftFoot, 100, carrier());
    EXPECT_EQ(ball.heldvelocity, Vec3{});
}

}  // namespace
