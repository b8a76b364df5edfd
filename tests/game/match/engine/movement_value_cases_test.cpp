// The running values that a player's record gives his movement: speeds, accelerations, turning and the forward bend
// of a tired runner, with the values worked out by hand from the tables.
#include <gtest/gtest.h>

#include "game/match/engine/attributes.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Checks the movement figures that PLAYER_derivemovement works out from a player's record and
// leaves in his mover, and the two sprint values that PLAYER_deriveshape clears. Each movement
// test writes a record with setRecord, changes the few fields it is about, and only then calls the
// derivation, since the expected values are those of the record at that call. The players are
// reached through the global matchteams once the constructor has started a match, so a value set
// for one table row stays until a later row overwrites it.
class MovementValueCases : public MatchTest {
protected:
    MovementValueCases() { startMatch(); }
    static MatchPlayer& outfielder() {
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (!each->isGoalkeeper()) return *each;
        }
        return *matchteams[0].players[1];
    }
    static MatchPlayer& keeper() {
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (each->isGoalkeeper()) return *each;
        }
        return *matchteams[0].players[0];
    }
    // Stamina 16 without tiredness keeps the forward bend at its fresh value. Injured is cleared
    // because the record outlives the call, and the flag would hold the run speed at 0x30000
    // whatever speed says.
    static void setRecord(MatchPlayer& player, int32_t speed, int32_t skill8) {
        PlayerAttributes& record = *player.attributes;
        record.speed = speed;
        record.skill8 = skill8;
        record.skill3 = 10;
        record.skill11 = 10;
        record.maxstamina = 16;
        record.tiredness = 0;
        record.attrflags.clear(AttrFlag::Injured);
    }
};

TEST_F(MovementValueCases, TheRecordGivesTopSpeedsAndAccelerations) {
    MatchPlayer& runner = outfielder();
    setRecord(runner, 12, 10);
    PLAYER_derivemovement(runner);
    const PlayerMover& mover = runner.mover;
    EXPECT_EQ(mover.topSpeedB, 0x72665) << "run speed at 12";
    EXPECT_EQ(mover.targetSpeed, 0x72665);
    EXPECT_EQ(mover.topSpeedA, 0x9430F) << "plus the burst at 10, 0x21CAA";
    EXPECT_EQ(mover.accelerationB, 0x4000);
    EXPECT_EQ(mover.deceleration, 0x4000);
    EXPECT_EQ(mover.speedUpTimeB, 262144) << "2^32 / 0x4000";
    EXPECT_EQ(mover.slowDownTime, 262144);
    EXPECT_EQ(mover.accelerationA, 0x10E55) << "half the burst";
    // The division drops its fraction: 2^32 / 69205 is about 62061.5.
    EXPECT_EQ(mover.speedUpTimeA, 62061) << "2^32 / 0x10E55";
    EXPECT_EQ(mover.agility, 2) << "10 >> 2";
    EXPECT_EQ(mover.topSpeedReduction, 32768) << "(26 - 10) * 2048";

    setRecord(runner, 3, 0);
    runner.attributes->skill3 = 19;
    runner.attributes->skill11 = 19;
    PLAYER_derivemovement(runner);
    EXPECT_EQ(runner.mover.topSpeedB, 0x6BFFD);
    EXPECT_EQ(runner.mover.topSpeedA, 0x8AB80) << "0x6BFFD + 0x1EB83";
    EXPECT_EQ(runner.mover.accelerationB, 0x2CCC);
    EXPECT_EQ(runner.mover.speedUpTimeB, 374517) << "2^32 / 0x2CCC";
    EXPECT_EQ(runner.mover.accelerationA, 0xF5C1);
    EXPECT_EQ(runner.mover.speedUpTimeA, 68268);
    EXPECT_EQ(runner.mover.agility, 4);
    EXPECT_EQ(runner.mover.topSpeedReduction, 14336) << "(26 - 19) * 2048";

    runner.attributes->attrflags.set(AttrFlag::Injured);
    PLAYER_derivemovement(runner);
    EXPECT_EQ(runner.mover.topSpeedB, 0x30000) << "an injured player runs at 3";
    // The injury replaces only the run speed. The burst for a skill8 of 0 is still added, which
    // gives 0x4EB83.
    EXPECT_EQ(runner.mover.topSpeedA, 0x30000 + 0x1EB83);
}

TEST_F(MovementValueCases, AKeeperRunsAtHisOwnSpeedInHisAreaUnlessTheBallWasPassedBack) {
    // The call needs this-> because the local reference already hides the method of the same name
    // in its own initialiser.
    MatchPlayer& keeper = this->keeper();
    MatchTeam& team = matchteams[0];
    // Side 0 has its own goal line at negative z. On a half length of 2544 a row's z of 864 would
    // become -1680 for side 0 and 1680 for side 1.
    const int32_t end = team.side == 0 ? -1 : 1;
    struct Row {
        const char* name;
        int32_t z;  // from his own goal line
        bool mark;
        int32_t topSpeedB;
    };
    const Row rows[] = {
        {"in his area", 100, false, 0x71111},
        {"on the front line of his area", 864, false, 0x71111},
        {"just outside it", 865, false, 0x72665},
        {"in his area after a back pass", 100, true, 0x72665},
    };
    for (const Row& row : rows) {
        setRecord(keeper, 12, 10);
        keeper.mover.pos = {0, 0, end * (pitch.halflength - row.z)};
        team.keepermark = row.mark;
        PLAYER_derivemovement(keeper);
        EXPECT_EQ(keeper.mover.topSpeedB, row.topSpeedB) << row.name;
        EXPECT_EQ(keeper.mover.topSpeedA, row.topSpeedB + 0x21CAA) << row.name;
    }
}

TEST_F(MovementValueCases, ATiredRunnerBendsForward) {
    struct Row {
        const char* name;
        int32_t maxstamina, tiredness;
        // In 1024ths of a turn, where adding 180 before dividing by 360 rounds to the nearest. The
        // last row has e = 16 - 3 + 3 = 16, cut to 14, so it bends no further than the row before
        // it.
        int16_t bend;
    };
    // e = 16 - maxstamina + tiredness within 0..14; v = e + e / 2 degrees; ((v << 10) + 180) / 360 - 14.
    const Row rows[] = {
        {"fresh with stamina 16", 16, 0, -14},
        {"great stamina counts as none", 19, 0, -14},
        {"one short", 15, 0, -11},     // v = 1: 1204 / 360 = 3
        {"eight short", 10, 2, 20},    // v = 12: 12468 / 360 = 34
        {"fourteen short", 5, 3, 46},  // v = 21: 21684 / 360 = 60
        {"worn out is held at 14", 3, 3, 46},
    };
    MatchPlayer& runner = outfielder();
    for (const Row& row : rows) {
        // setRecord writes maxstamina and tiredness itself, so the row's values must come after
        // it.
        setRecord(runner, 12, 10);
        runner.attributes->maxstamina = row.maxstamina;
        runner.attributes->tiredness = row.tiredness;
        PLAYER_derivemovement(runner);
        ASSERT_NE(runner.mover.anim, nullptr);
        EXPECT_EQ(runner.mover.anim->baseBend, row.bend) << row.name;
    }
}

TEST_F(MovementValueCases, ReshapingAPlayerForgetsHisSprint) {
    MatchPlayer& runner = outfielder();
    // Both start above zero, so a zero afterwards shows that the call cleared them.
    runner.attributes->sprintrequest = 30;
    runner.attributes->sprintload = 200;
    PLAYER_deriveshape(runner);
    EXPECT_EQ(runner.attributes->sprintrequest, 0);
    EXPECT_EQ(runner.attributes->sprintload, 0);
}

}  // namespace
