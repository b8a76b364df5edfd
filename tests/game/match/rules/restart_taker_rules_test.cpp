// The players who take restarts: when they give up, how a penalty taker picks his run-up, how a goal-kick taker
// starts, and how the kick-off is always played forward.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/match/ai/pair_cache.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/rules/rule_actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class RestartTakerRules : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.flags.clear(EngineFlag::SubstitutionRunning);
        enginestate.flags.clear(EngineFlag::SubstitutionPhase);
        enginestate.flags.clear(EngineFlag::SkipWanted);
    }

    static void runHandler(MatchPlayer& taker, ActionId id) {
        switch (id) {
            case ACT_GOAL_KICK: ACT_GOAL_KICK_handler(taker); break;
            case ACT_THROW_IN: ACT_THROW_IN_handler(taker); break;
            case ACT_PENALTY_KICK: ACT_PENALTY_KICK_handler(taker); break;
            case ACT_KICKOFF: ACT_KICKOFF_handler(taker); break;
            default: FAIL() << "no handler for " << id;
        }
    }
};

TEST_F(RestartTakerRules, ATakerGivesUpWhenHisRestartIsNoLongerOn) {
    struct Row {
        const char* name;
        ActionId id;
        PlayState state;
        EngineFlag flag;  // set for the row; KeepDistance stands for none
        bool ends;
    };
    constexpr EngineFlag kNone = EngineFlag::KeepDistance;
    const Row rows[] = {
        {"a goal-kick taker goes on during his goal kick", ACT_GOAL_KICK, PlayState::GoalKick, kNone, false},
        {"a goal-kick taker goes on once play is running", ACT_GOAL_KICK, PlayState::InPlay, kNone, false},
        {"a goal-kick taker gives up when the restart is a throw-in", ACT_GOAL_KICK, PlayState::ThrowIn, kNone, true},
        {"a goal-kick taker gives up while a substitution runs", ACT_GOAL_KICK, PlayState::GoalKick,
         EngineFlag::SubstitutionRunning, true},
        {"only the throw-in gives way to the substitution phase mark", ACT_GOAL_KICK, PlayState::GoalKick,
         EngineFlag::SubstitutionPhase, false},
        {"a throw-in taker goes on during his throw-in", ACT_THROW_IN, PlayState::ThrowIn, kNone, false},
        {"a throw-in taker gives way to the substitution phase mark", ACT_THROW_IN, PlayState::ThrowIn,
         EngineFlag::SubstitutionPhase, true},
        {"a throw-in taker gives up when the restart is a corner", ACT_THROW_IN, PlayState::Corner, kNone, true},
        {"a penalty taker goes on during his penalty", ACT_PENALTY_KICK, PlayState::Penalty, kNone, false},
        {"a penalty taker gives up when the restart is a free kick", ACT_PENALTY_KICK, PlayState::FreeKick, kNone,
         true},
    };
    MatchPlayer& taker = player(0, kStriker);
    for (const Row& row : rows) {
        PLAYER_setaction(taker, row.id);
        enginestate.playstate = row.state;
        enginestate.flags.clear(EngineFlag::SubstitutionRunning);
        enginestate.flags.clear(EngineFlag::SubstitutionPhase);
        if (row.flag != kNone) enginestate.flags.set(row.flag);
        runHandler(taker, row.id);
        EXPECT_EQ(taker.action != row.id, row.ends) << row.name << " (action now " << taker.action << ")";
        enginestate.flags.clear(EngineFlag::SubstitutionRunning);
        enginestate.flags.clear(EngineFlag::SubstitutionPhase);
    }
}

TEST_F(RestartTakerRules, AGoalKickTakerStartsWithThePlainStyleAndWalksIntoPlace) {
    MatchPlayer& taker = player(0, 0);
    PLAYER_setaction(taker, ACT_GOAL_KICK);
    enginestate.playstate = PlayState::GoalKick;
    enginestate.kickStyle = 3;
    taker.playerflags.clear(PlayerFlag::Positioning);
    ACT_GOAL_KICK_handler(taker);
    EXPECT_EQ(enginestate.kickStyle, 0);
    EXPECT_TRUE(taker.playerflags.has(PlayerFlag::Positioning));
    EXPECT_EQ(taker.actionstep, 1);
}

// The style is the first draw's two low bits, moved on past styles whose run-up clip is missing.
TEST_F(RestartTakerRules, APenaltyTakerDrawsHisRunUpStyleOnce) {
    const MoveId availability[4] = {static_cast<MoveId>(358), static_cast<MoveId>(334), static_cast<MoveId>(341),
                                    static_cast<MoveId>(42)};
    MatchPlayer& taker = player(0, kStriker);
    std::vector<int32_t> seen;
    for (uint32_t seed = 0; seed < 64; ++seed) {
        // A few draws thrown away as well, for the first draw after a seed has the same low bits.
        const auto prime = [seed] {
            seedmatchrandom(seed / 4);
            for (uint32_t skipped = 0; skipped < seed % 4; ++skipped) matchrandom();
        };
        prime();
        const int32_t first = static_cast<int32_t>(matchrandom());
        const uint32_t second = matchrandom();
        int32_t expected = first & 3;
        for (int tries = 1; tries < 4 && !ANIM_rowavailable(availability[expected]); ++tries) {
            expected = (expected + 1) & 3;
        }
        PLAYER_setaction(taker, ACT_NONE);
        PLAYER_setaction(taker, ACT_PENALTY_KICK);
        enginestate.playstate = PlayState::Penalty;
        enginestate.secondStyle = 5;
        enginestate.mayAim = true;
        prime();
        ACT_PENALTY_KICK_handler(taker);
        EXPECT_EQ(enginestate.kickStyle, expected) << "seed " << seed;
        EXPECT_EQ(enginestate.secondStyle, 0) << "seed " << seed;
        EXPECT_FALSE(enginestate.mayAim) << "seed " << seed;
        EXPECT_EQ(taker.actionstep, 1) << "seed " << seed;
        EXPECT_EQ(matchrandom(), second) << "the style takes one draw, seed " << seed;
        seen.push_back(first & 3);
    }
    for (int32_t style = 0; style < 4; ++style) {
        EXPECT_NE(std::count(seen.begin(), seen.end(), style), 0) << "no seed draws style " << style << " first";
    }
}

TEST_F(RestartTakerRules, TheKickOffIsAlwaysPlayedForward) {
    MatchPlayer& taker = player(0, kStriker);
    MatchTeam& side = *taker.team;
    const int32_t up = side.forward();
    struct Row {
        const char* name;
        int32_t receiverX;
        int32_t receiverUp;  // how far towards the opponents' goal he stands from the ball
        int32_t vectorX;
        int32_t vectorUp;
    };
    const Row rows[] = {
        {"a pass to a receiver ahead goes to 16 beyond him", -100, 200, -100, 216},
        {"a pass to a receiver well behind is turned 16 forward", -100, -200, -100, 16},
        {"a pass that would go 4 forward stands", -100, -12, -100, 4},
        {"a pass that would go 3 forward is turned 16 forward", -100, -13, -100, 16},
    };
    for (const Row& row : rows) {
        int32_t far = 0;
        for (MatchPlayer* each : side.onPitch()) {
            if (each == &taker) continue;
            standAt(*each, Vec3{-2400 + 400 * far++, 0, -2000 * up});
        }
        MatchPlayer& receiver = player(0, 10);
        standAt(receiver, Vec3{row.receiverX, 0, row.receiverUp * up});
        standAt(taker, Vec3{0, 0, 0});
        BALL_place(Vec3{0, 0, 0});
        BALL_takepossession(taker, false);
        clearpaircache();
        enginestate.playstate = PlayState::KickOff;
        enginestate.lastRestartKicker = nullptr;
        PLAYER_setaction(taker, ACT_KICKOFF);
        PLAYER_setstep(taker, 4);
        ACT_KICKOFF_handler(taker);
        EXPECT_EQ(taker.action, ACT_KICK) << row.name;
        EXPECT_EQ(taker.pendingstrike.vector.dx, row.vectorX) << row.name;
        EXPECT_EQ(taker.pendingstrike.vector.dz, row.vectorUp * up) << row.name;
        EXPECT_EQ(taker.pendingstrike.kickParam, 8) << row.name;
        EXPECT_EQ(enginestate.lastRestartKicker, &taker) << row.name;
        BALL_release(taker);
        PLAYER_setaction(taker, ACT_NONE);
    }
}

}  // namespace
