// Which gait a player takes for his speed and turning, which row shows it, and which dribbling move
// grows out of it: the fixed tables, the hysteresis and its hold time, the playback speed of straight
// rows and the alert stance.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"
#include "game/match/motion/gait_tables.h"
#include "game/match/motion/move_table.h"
#include "game/match/motion/player_anim.h"
#include "game/match/motion/player_mover.h"
#include "tests/game/match/motion/motion_fixture.h"

namespace {

constexpr int32_t kUnit = 0x10000;

// A standing player on the built clips.
class GaitChoice : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        matchclock.ticks = 1000;
        LOCO_init(mover, anim, Vec3{0, 0, 0});
        ANIM_reset(anim, AnimReset::Full);
    }

    // The speed is 16.16 units a tick.
    MoveId choose(int32_t speed, TurnClass turnClass, Gait current, uint32_t modeFlags = 0, int32_t headingChange = 0,
                  bool steppingLeft = false) {
        mover.velocity.length = speed;
        mover.turnClass = turnClass;
        mover.headingChange = headingChange;
        mover.flags = steppingLeft ? kMoverSteppingLeft : 0;
        anim.modeFlags = modeFlags;
        anim.gait = current;
        anim.holdUntil = static_cast<uint16_t>(matchclock.ticks + 20);  // the hold still runs
        return ANIM_choosegait(anim);
    }

    PlayerMover mover;
    PlayerAnim anim;
};

MoveId row(int number) {
    return static_cast<MoveId>(number);
}

// The gait by speed index 0..17 while he runs forwards, one line for each current gait.
constexpr std::array<std::array<int, 18>, 11> kForwardGaits = {{
    {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 1, 1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 1, 1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 1, 1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 1, 1, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 1, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
}};

TEST_F(GaitChoice, ForwardGaitKeepsTheBandOfTheCurrentGait) {
    PlayerMover probe;
    probe.turnClass = TurnClass::Forwards;
    for (int current = 0; current < 11; ++current) {
        for (int index = 0; index < 18; ++index) {
            probe.velocity.length = index * kUnit;
            EXPECT_EQ(static_cast<int>(gaitFor(probe, static_cast<Gait>(current))), kForwardGaits[current][index])
                << "current gait " << current << ", " << index << " units a tick";
        }
    }
}

TEST_F(GaitChoice, SpeedIndexRoundsToWholeUnitsAndCreepingCountsAsWalking) {
    struct Case {
        const char* name;
        int32_t speed;
        Gait current;
        TurnClass turnClass;
        bool facingOnNegativeSide;
        Gait expected;
    };
    const Case cases[] = {
        {"standing still", 0, Gait::Stand, TurnClass::Forwards, false, Gait::Stand},
        {"at the creep speed he still stands", 0x4CCC, Gait::Stand, TurnClass::Forwards, false, Gait::Stand},
        {"just above the creep speed he walks", 0x4CCD, Gait::Stand, TurnClass::Forwards, false, Gait::Walk},
        {"1.49 rounds down to 1", 0x17FFF, Gait::Stand, TurnClass::Forwards, false, Gait::Walk},
        {"1.5 rounds up to 2, still a walk from standing", 0x18000, Gait::Stand, TurnClass::Forwards, false,
         Gait::Walk},
        {"2.49 rounds down to 2, still a walk from standing", 0x27FFF, Gait::Stand, TurnClass::Forwards, false,
         Gait::Walk},
        {"2.5 rounds up to 3, a jog from standing", 0x28000, Gait::Stand, TurnClass::Forwards, false, Gait::Jog},
        {"far beyond the table he sprints", 30 * kUnit, Gait::Stand, TurnClass::Forwards, false, Gait::Sprint},
        {"backwards, slow", 1 * kUnit, Gait::Stand, TurnClass::Backwards, false, Gait::BackSlow},
        {"backwards, index 2 still slow", 2 * kUnit, Gait::Stand, TurnClass::Backwards, false, Gait::BackSlow},
        {"backwards, index 3 fast", 3 * kUnit, Gait::Stand, TurnClass::Backwards, false, Gait::BackFast},
        {"backwards, far beyond the table fast", 30 * kUnit, Gait::Stand, TurnClass::Backwards, false, Gait::BackFast},
        {"backwards but still", 0, Gait::Run, TurnClass::Backwards, false, Gait::Stand},
        {"sideways, facing on the positive side, slow", 2 * kUnit, Gait::Stand, TurnClass::Sideways, false,
         Gait::LeftSlow},
        {"sideways, facing on the positive side, fast", 3 * kUnit, Gait::Stand, TurnClass::Sideways, false,
         Gait::LeftFast},
        {"sideways, facing on the negative side, slow", 2 * kUnit, Gait::Stand, TurnClass::Sideways, true,
         Gait::RightSlow},
        {"sideways, facing on the negative side, fast", 4 * kUnit, Gait::Stand, TurnClass::Sideways, true,
         Gait::RightFast},
        {"sideways, facing on the negative side, still fast at index 9", 9 * kUnit, Gait::Stand, TurnClass::Sideways,
         true, Gait::RightFast},
    };
    for (const Case& c : cases) {
        PlayerMover probe;
        probe.velocity.length = c.speed;
        probe.turnClass = c.turnClass;
        // The side as the turn step leaves it: the flag is set when the heading less the facing is negative.
        probe.flags = c.facingOnNegativeSide ? 0 : kMoverSteppingLeft;
        probe.heading = 0;
        probe.facing = c.facingOnNegativeSide ? -200 : 200;
        probe.turnAngle = 200;
        EXPECT_EQ(gaitFor(probe, c.current), c.expected) << c.name;
    }
}

using RowNumbers = std::array<std::array<int, 11>, 6>;

constexpr RowNumbers kStraight = {{
    {358, 442, 235, 324, 357, 67, 236, 365, 329, 366, 330},
    {358, 442, 237, 237, 237, 67, 67, 365, 329, 366, 330},
    {215, 442, 235, 324, 357, 67, 236, 365, 329, 366, 330},
    {215, 206, 200, 201, 357, 199, 199, 217, 217, 218, 218},
    {224, 233, 233, 233, 233, 317, 317, 233, 233, 233, 233},
    {362, 443, 309, 324, 357, 300, 308, 301, 310, 302, 311},
}};
constexpr RowNumbers kTurningLeft = {{
    {358, 414, 400, 406, 406, 67, 236, 365, 329, 366, 330},
    {358, 414, 237, 237, 237, 67, 67, 365, 329, 366, 330},
    {215, 414, 400, 406, 406, 67, 236, 365, 329, 366, 330},
    {215, 206, 200, 201, 406, 67, 236, 217, 217, 218, 218},
    {224, 233, 233, 233, 233, 317, 317, 233, 233, 233, 233},
    {362, 443, 309, 406, 406, 300, 308, 301, 301, 302, 302},
}};
// The keeper-ready line turns left whichever way he turns.
constexpr RowNumbers kTurningRight = {{
    {358, 415, 401, 407, 407, 67, 236, 365, 329, 366, 330},
    {358, 415, 237, 237, 237, 67, 67, 365, 329, 366, 330},
    {215, 414, 400, 406, 406, 67, 236, 365, 329, 366, 330},
    {215, 206, 200, 201, 407, 67, 236, 217, 217, 218, 218},
    {224, 233, 233, 233, 233, 317, 317, 233, 233, 233, 233},
    {362, 443, 309, 407, 407, 300, 308, 301, 301, 302, 302},
}};
constexpr RowNumbers kPlainMoves = {{
    {29, 29, 29, 29, 29, 29, 452, 29, 452, 29, 452},
    {452, 452, 386, 390, 390, 452, 452, 452, 452, 452, 452},
    {452, 452, 387, 391, 391, 452, 452, 452, 452, 452, 452},
    {394, 394, 384, 388, 392, 452, 452, 452, 452, 452, 452},
    {395, 395, 385, 389, 393, 452, 452, 452, 452, 452, 452},
    {452, 452, 452, 452, 452, 452, 452, 452, 452, 452, 452},
}};
constexpr RowNumbers kTrickMoves = {{
    {29, 29, 29, 29, 29, 29, 452, 29, 452, 29, 452},
    {452, 452, 124, 111, 118, 452, 452, 452, 452, 452, 452},
    {452, 452, 125, 112, 119, 452, 452, 452, 452, 452, 452},
    {452, 394, 384, 388, 392, 452, 452, 452, 452, 452, 452},
    {452, 395, 385, 389, 393, 452, 452, 452, 452, 452, 452},
    {452, 452, 452, 452, 452, 452, 452, 452, 452, 452, 452},
}};

// Each table's rows of styles come in the order of GaitStyle.
void expectRows(const GaitRows& rows, const RowNumbers& numbers, const char* table) {
    for (int style = 0; style < 6; ++style) {
        for (int gait = 0; gait < 11; ++gait) {
            ASSERT_TRUE(ANIM_rowavailable(row(numbers[style][gait])));
            EXPECT_EQ(rows[style][gait], row(numbers[style][gait]))
                << table << ", style " << style << ", gait " << gait;
        }
    }
}

// A gait move that would resolve to a cycle row is no move at all.
void expectMoves(const GaitMoveRows& rows, const RowNumbers& numbers, const char* table) {
    for (int kind = 0; kind < 6; ++kind) {
        for (int gait = 0; gait < 11; ++gait) {
            MoveId expected = row(numbers[kind][gait]);
            if (expected != MoveId::None && (ANIM_row(ANIM_resolverow(expected)).flags & kMoveCycle) != 0) {
                expected = MoveId::None;
            }
            EXPECT_EQ(rows[kind][gait], expected) << table << ", kind " << kind << ", gait " << gait;
        }
    }
}

TEST_F(GaitChoice, PreparedTablesHoldTheRowsOfEveryStyleAndGait) {
    const GaitTables tables = ANIM_preparegaits();
    expectRows(tables.straight, kStraight, "straight");
    expectRows(tables.turningLeft, kTurningLeft, "turning left");
    expectRows(tables.turningRight, kTurningRight, "turning right");
    expectMoves(tables.plainMoves, kPlainMoves, "plain moves");
    expectMoves(tables.trickMoves, kTrickMoves, "trick moves");
}

TEST_F(GaitChoice, HeldGaitFallsBackToTheStandardGaitOnceTheHoldHasRunOut) {
    // Jogging at index 2: the jog's own band keeps the jog, the standard band says walk.
    EXPECT_EQ(choose(2 * kUnit, TurnClass::Forwards, Gait::Jog), MoveId::Jog);
    EXPECT_EQ(anim.gait, Gait::Jog);

    anim.holdUntil = static_cast<uint16_t>(matchclock.ticks - 1);
    mover.velocity.length = 2 * kUnit;
    anim.gait = Gait::Jog;
    EXPECT_EQ(ANIM_choosegait(anim), MoveId::Walk) << "the hold has run out";
    EXPECT_EQ(anim.gait, Gait::Walk);

    // A forced move counts as standing: at 2.5 the standing band says jog.
    EXPECT_EQ(choose(0x28000, TurnClass::Forwards, Gait::Forced), MoveId::Jog);
    EXPECT_EQ(anim.gait, Gait::Jog);

    // A change of gait needs no hold: from walking, index 4 is a jog whatever the hold.
    anim.holdUntil = static_cast<uint16_t>(matchclock.ticks - 1);
    mover.velocity.length = 4 * kUnit;
    anim.gait = Gait::Walk;
    EXPECT_EQ(ANIM_choosegait(anim), MoveId::Jog);
}

TEST_F(GaitChoice, AlertStanceReplacesStandingAtFullSpeed) {
    anim.speedRequest = 0;
    EXPECT_EQ(choose(0, TurnClass::Forwards, Gait::Stand, kAnimModeAlert), MoveId::StandAlert);
    EXPECT_EQ(anim.speedRequest, kUnit);

    // Only the standing row is replaced: a walking player walks on.
    EXPECT_EQ(choose(1 * kUnit, TurnClass::Forwards, Gait::Walk, kAnimModeAlert), MoveId::Walk);
    // A keeper ready to save stands in his own stance, not the alert one.
    EXPECT_EQ(choose(0, TurnClass::Forwards, Gait::Stand, kAnimModeAlert | kAnimModeKeeperReady), MoveId::KeeperReady);
}

}  // namespace
