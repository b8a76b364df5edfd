// A restart taker's style and timing: the penalty's drawn kick style, the shoot-out taker's pause, and the kick that
// the computer makes for a human who lets his half minute run out.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/commands.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class IdleTaker : public RulesTest {
protected:
    static MatchPlayer& taker() { return player(0, 9); }

    // Runs one tick of his action's handler, and nobody else's.
    static void step(MatchPlayer& who) { who.actionhandler(who); }

    void penaltyTaker(PlayState state) {
        startOpenPlay();
        enginestate.playstate = state;
        enginestate.restartstate = state;
        PLAYER_setaction(taker(), state == PlayState::ShootOutKick ? ACT_PENALTY_KICK_2 : ACT_PENALTY_KICK);
        PLAYER_setstep(taker(), 0);
    }
};

// The style is the low two bits of one draw; a draw more or less would move every later one.
TEST_F(IdleTaker, APenaltyStyleIsOneDrawAndThree) {
    for (int32_t style = 0; style < 4; ++style) {
        SCOPED_TRACE(style);
        penaltyTaker(PlayState::Penalty);
        enginestate.secondStyle = 5;
        enginestate.mayAim = true;
        const Draw draws[] = {{4, style}, {64, 17}};
        arrangeDraws(draws);
        step(taker());
        EXPECT_EQ(enginestate.kickStyle, style);
        EXPECT_EQ(enginestate.secondStyle, 0);
        EXPECT_FALSE(enginestate.mayAim);
        EXPECT_EQ(taker().actionstep, 1);
        EXPECT_EQ(matchrandom() % 64, 17) << "the style is one draw";
    }
}

// In a shoot-out the taker stands a second before he walks to the ball; at a penalty of the match he goes at once.
TEST_F(IdleTaker, AShootOutTakerWaitsASecondFirst) {
    constexpr struct {
        const char* name;
        PlayState state;
        int32_t ticks;
        bool goes;
    } kCases[] = {
        {"shoot-out, 59 ticks", PlayState::ShootOutKick, 59, false},
        {"shoot-out, 60 ticks", PlayState::ShootOutKick, 60, true},
        {"match penalty, at once", PlayState::Penalty, 0, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        penaltyTaker(c.state);
        step(taker());
        ASSERT_EQ(taker().actionstep, 1);
        taker().steptimer = c.ticks;
        step(taker());
        EXPECT_EQ(taker().actionstep, c.goes ? 2 : 1);
        EXPECT_EQ(taker().playerflags.has(PlayerFlag::Positioning), c.goes);
    }
}

// A human taker has thirty seconds of the match clock from when he may aim; then the computer kicks for him.
TEST_F(IdleTaker, AHumanWhoDoesNotKickHasItTakenForHimAfterThirtySeconds) {
    for (const Stoppage& stoppage : homeSetPieces()) {
        if (std::string_view(stoppage.name) == "penalty") continue;  // a penalty has a clock of its own
        SCOPED_TRACE(stoppage.name);
        kickOff();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        ASSERT_GT(matchteams[0].humancount, 0);
        stoppage.stopPlay();
        ASSERT_TRUE(playUntil([] { return enginestate.mayAim; }));
        MatchPlayer* holder = ball.holder;
        ASSERT_NE(holder, nullptr);
        if (holder->controlSlot == nullptr) switchcontrol(controlslots[0].player, holder);
        ASSERT_NE(holder->controlSlot, nullptr);
        const uint32_t ready = matchclock.periodseconds;
        ASSERT_TRUE(playUntil([holder] { return holder->action == ACT_KICK || inOpenPlay(); }, 60));
        // "Has passed" is read as at least thirty seconds on.
        EXPECT_GE(matchclock.periodseconds, ready + 30);
        EXPECT_LE(matchclock.periodseconds, ready + 31);
    }
}

// After the approach the taker walks to his run-up point: 192 back from the spot towards the halfway line and 96 to
// one side or the other.
TEST_F(IdleTaker, ThePenaltyTakerWalksToARunUpPointBesideTheSpot) {
    kickOff();
    homeSetPieces()[4].stopPlay();
    MatchPlayer* taker = nullptr;
    ASSERT_TRUE(playUntil([&] {
        for (MatchPlayer& each : matchplayers) {
            if (each.action == ACT_PENALTY_KICK && each.actionstep >= 6) taker = &each;
        }
        return taker != nullptr;
    }));
    const Vec3 spot = ball.restartspot;
    const int32_t back = spot.z > 0 ? -192 : 192;
    EXPECT_EQ(std::abs(taker->mover.target.x - spot.x), 96) << taker->mover.target.x << " from " << spot.x;
    EXPECT_EQ(taker->mover.target.z, spot.z + back);
}

// A human penalty taker waiting to shoot may change his mind about his run-up: he runs to the point on the other
// side, 192 back from the spot towards the halfway line and 96 across, and waits there again. The side is read from
// his own x, not from where he stands beside the spot.
TEST_F(IdleTaker, AHumanPenaltyTakerSwapsHisRunUpToTheOtherSide) {
    constexpr struct {
        const char* name;
        int32_t x;  // where he stands, from the spot's x
        bool mayAim;
        bool atTheOtherEnd = false;
        // The swap moves him on within his penalty kick; a player in another action is left alone, since that
        // action's own step would be overwritten.
        bool inPenaltyKick = true;
    } kCases[] = {
        {"at positive x", 50, true},
        {"left of the spot, at positive x", -20, true},
        {"on the long axis", 0, true},
        {"at negative x", -50, true},
        {"after he has shot", 50, false},
        {"at the other end, back towards the halfway line", 50, true, true},
        {"a player not taking the penalty", 50, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        kickOff();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        homeSetPieces()[4].stopPlay();
        MatchPlayer* taker = nullptr;
        ASSERT_TRUE(playUntil([&] {
            for (MatchPlayer& each : matchplayers) {
                if (each.action == ACT_PENALTY_KICK && enginestate.mayAim) taker = &each;
            }
            return taker != nullptr;
        }));
        if (taker->controlSlot == nullptr) switchcontrol(controlslots[0].player, taker);
        ASSERT_NE(taker->controlSlot, nullptr);
        if (c.atTheOtherEnd) ball.restartspot.z = -ball.restartspot.z;
        const Vec3 spot = ball.restartspot;
        ASSERT_GT(spot.x + 50, 0);  // the rows need the spot's own x within 20 of the long axis
        ASSERT_LE(spot.x - 20, 0);
        const int32_t standX = c.x == 0 ? 0 : spot.x + c.x;
        const int32_t back = spot.z > 0 ? -192 : 192;
        if (!c.inPenaltyKick) taker->action = ACT_SCRIPTED_WALK;
        taker->mover.pos.x = standX;  // only his x, so that he still stands where the run-up left him
        taker->mover.target.x = standX;
        taker->playerflags.set(PlayerFlag::LookEnabled);
        enginestate.mayAim = c.mayAim;
        const int32_t step = taker->actionstep;
        taker->steptimer = 33;
        PCMD_send(*taker->controlSlot, PlayerCommand::SwapRunUp);
        if (c.mayAim && c.inPenaltyKick) {
            EXPECT_EQ(taker->mover.target.x, spot.x + (standX > 0 ? -96 : 96));
            EXPECT_EQ(taker->mover.target.z, spot.z + back);
            EXPECT_EQ(taker->actionstep, 7);
            EXPECT_EQ(taker->steptimer, 0);
            EXPECT_FALSE(taker->playerflags.has(PlayerFlag::LookEnabled));
        } else {
            EXPECT_EQ(taker->mover.target.x, standX);
            EXPECT_EQ(taker->actionstep, step);
            EXPECT_EQ(taker->steptimer, 33);
        }
    }
}

// A human taker charging the power of his free kick: the gauge is the button's own duration, counted from 0.
TEST_F(IdleTaker, AHumanTakerChargesThePowerWithTheButtonHeld) {
    kickOff();
    ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
    homeSetPieces()[3].stopPlay();
    ASSERT_TRUE(playUntil([] { return enginestate.mayAim && ball.holder != nullptr; }));
    MatchPlayer* taker = ball.holder;
    if (taker->controlSlot == nullptr) switchcontrol(controlslots[0].player, taker);
    ASSERT_NE(taker->controlSlot, nullptr);
    ASSERT_EQ(enginestate.aimStage, AimStage::TakerAlone);
    ASSERT_EQ(setpieceaim.aimgauge, nullptr);
    GestureArgument& record = taker->controlSlot->gestures.buttons[2].argument;
    record = {Gesture::Hold, 25, 1};
    GestureArgument copy = record;  // as the queue would hand it on: never counted up, so it attaches nothing
    PCMD_send(*taker->controlSlot, PlayerCommand::ChargePower, &copy);
    EXPECT_EQ(setpieceaim.aimgauge, nullptr);
    PCMD_send(*taker->controlSlot, PlayerCommand::ChargePower, &record);
    EXPECT_EQ(setpieceaim.aimgauge, &record.duration);
    EXPECT_EQ(record.duration, 0);
}

// A computer penalty with the best kick accuracy is struck at one of the goal's points: the middle, or 192 to a side.
TEST_F(IdleTaker, AComputerPenaltyIsStruckAtAPointOfTheGoal) {
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        kickOff(0, seed);
        for (MatchPlayer* each : matchteams[0].onPitch()) each->attributes->skill15 = 19;
        homeSetPieces()[4].stopPlay();
        MatchPlayer* taker = nullptr;
        ASSERT_TRUE(playUntil([&] {
            for (MatchPlayer& each : matchplayers) {
                if (each.action == ACT_KICK && each.pendingstrike.striker == &each &&
                    enginestate.penaltyTaker == &each) {
                    taker = &each;
                }
            }
            return taker != nullptr;
        }));
        // The kick is queued as a vector from the ball whose length is the octagonal distance to the point, so it
        // reaches beyond the goal line: where its line crosses the line is the point aimed at.
        const Vec3& from = ball.position;
        const PlanarVector& aim = taker->pendingstrike.vector;
        const int32_t goalZ = aim.dz > 0 ? pitch.halflength : -pitch.halflength;
        const int32_t x = from.x + static_cast<int32_t>(int64_t{aim.dx} * (goalZ - from.z) / aim.dz);
        const bool atAPoint = std::abs(x) <= 3 || std::abs(std::abs(x) - 192) <= 3;
        EXPECT_TRUE(atAPoint) << x << ", from " << from.x;
    }
}

// Struck, a penalty locks the ball's deflections off players out for the next 90 ticks.
TEST_F(IdleTaker, APenaltyLocksOutDeflectionsFor90Ticks) {
    kickOff(0, 1);
    homeSetPieces()[4].stopPlay();
    uint32_t struckAt = 0;
    ASSERT_TRUE(playUntil([&] {
        for (MatchPlayer& each : matchplayers) {
            if (each.action == ACT_KICK && each.pendingstrike.striker == &each && enginestate.penaltyTaker == &each) {
                struckAt = matchclock.ticks;
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(enginestate.deflectionLockout, struckAt + 90);
}

MatchPlayer* kickOffTaker() {
    for (MatchPlayer& each : matchplayers) {
        if (each.action == ACT_KICKOFF) return &each;
    }
    return nullptr;
}

// A human who does not kick off has it taken for him after 1800 ticks at the ball; a computer taker kicks off once he
// is there. Counted from the tick he reaches the step at the ball.
TEST_F(IdleTaker, AHumanWhoDoesNotKickOffHasItTakenAfter1800Ticks) {
    for (const bool human : {true, false}) {
        SCOPED_TRACE(human ? "human" : "computer");
        startMatch();
        if (human) {
            ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
            ENG_bindcontrolslot(1, 1, 0, kKeyboardControlSet);
        }
        ASSERT_TRUE(playUntil([] {
            const MatchPlayer* taker = kickOffTaker();
            return taker != nullptr && taker->actionstep == 3;
        }));
        MatchPlayer* taker = kickOffTaker();
        ASSERT_EQ(taker->controlSlot != nullptr, human);
        int32_t ticks = 0;
        while (taker->action == ACT_KICKOFF && ticks < 4000) {
            advance(1);
            ++ticks;
        }
        if (human) {
            EXPECT_GE(ticks, 1800);
            EXPECT_LE(ticks, 1802);
        } else {
            // A computer taker at the ball goes on after 60 ticks.
            EXPECT_GE(ticks, 60);
            EXPECT_LE(ticks, 62);
        }
    }
}

}  // namespace
