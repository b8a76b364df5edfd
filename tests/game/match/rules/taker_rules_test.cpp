// The players who take restarts: when they give up, how a penalty taker picks his run-up, and what a computer free
// kick or corner is. Each handler is called directly on a started match, one tick at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/kick_kinds.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/motion_layer.h"
#include "game/match/motion/move_id.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rule_actions.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

// The first player in that action who has reached that step.
MatchPlayer* inActionFrom(ActionId action, int32_t fromStep) {
    for (MatchPlayer& each : matchplayers) {
        if (each.action == action && each.actionstep >= fromStep) return &each;
    }
    return nullptr;
}

class TakerRules : public RulesTest {
protected:
    void SetUp() override { startMatch(); }

    // The team that defends the -z end, so that it attacks +z.
    static int attackingUp() { return matchteams[0].side == 0 ? 0 : 1; }

    static MatchPlayer& takeRestart(MatchPlayer& taker, ActionId action, PlayState state, int32_t step = 0,
                                    int32_t ticks = 0) {
        enginestate.playstate = state;
        enginestate.restartstate = state;
        enginestate.flags.clear(EngineFlag::SubstitutionRunning, EngineFlag::SubstitutionPhase,
                                EngineFlag::ControlsChanged, EngineFlag::SkipWanted);
        PLAYER_setaction(taker, action, ActionOptions{.force = true});
        taker.actionstep = step;
        taker.steptimer = ticks;
        return taker;
    }
};

// A taker gives up when play has moved on to another restart, or a substitution runs; a throw-in taker also while
// the substitution phase is marked.
TEST_F(TakerRules, TakerGivesUpWhenHisRestartIsNoLongerOn) {
    const struct {
        const char* name;
        void (*handler)(MatchPlayer&);
        ActionId action;
        PlayState taken;
        PlayState now;
        bool substitution, substitutionPhase;
        bool endsAction;
    } kCases[] = {
        {"throw-in while it is still on", ACT_THROW_IN_handler, ACT_THROW_IN, PlayState::ThrowIn, PlayState::ThrowIn,
         false, false, false},
        {"throw-in once the ball is in play", ACT_THROW_IN_handler, ACT_THROW_IN, PlayState::ThrowIn, PlayState::InPlay,
         false, false, false},
        {"throw-in when a corner is now on", ACT_THROW_IN_handler, ACT_THROW_IN, PlayState::ThrowIn, PlayState::Corner,
         false, false, true},
        {"throw-in during a substitution", ACT_THROW_IN_handler, ACT_THROW_IN, PlayState::ThrowIn, PlayState::ThrowIn,
         true, false, true},
        {"throw-in in the substitution phase", ACT_THROW_IN_handler, ACT_THROW_IN, PlayState::ThrowIn,
         PlayState::ThrowIn, false, true, true},
        {"corner in the substitution phase goes on", ACT_SET_PIECE_handler, ACT_SET_PIECE, PlayState::Corner,
         PlayState::Corner, false, true, false},
        {"corner during a substitution", ACT_SET_PIECE_handler, ACT_SET_PIECE, PlayState::Corner, PlayState::Corner,
         true, false, true},
        {"free kick when a throw-in is now on", ACT_SET_PIECE_handler, ACT_SET_PIECE_2, PlayState::FreeKick,
         PlayState::ThrowIn, false, false, true},
        {"goal kick while it is still on", ACT_GOAL_KICK_handler, ACT_GOAL_KICK, PlayState::GoalKick,
         PlayState::GoalKick, false, false, false},
        {"goal kick once the ball is in play", ACT_GOAL_KICK_handler, ACT_GOAL_KICK, PlayState::GoalKick,
         PlayState::InPlay, false, false, false},
        {"goal kick when play stopped for a foul", ACT_GOAL_KICK_handler, ACT_GOAL_KICK, PlayState::GoalKick,
         PlayState::Foul, false, false, true},
        {"goal kick when a throw-in is now on", ACT_GOAL_KICK_handler, ACT_GOAL_KICK, PlayState::GoalKick,
         PlayState::ThrowIn, false, false, true},
        {"goal kick during a substitution", ACT_GOAL_KICK_handler, ACT_GOAL_KICK, PlayState::GoalKick,
         PlayState::GoalKick, true, false, true},
        {"goal kick in the substitution phase goes on", ACT_GOAL_KICK_handler, ACT_GOAL_KICK, PlayState::GoalKick,
         PlayState::GoalKick, false, true, false},
        {"penalty during a substitution", ACT_PENALTY_KICK_handler, ACT_PENALTY_KICK, PlayState::Penalty,
         PlayState::Penalty, true, false, true},
        {"penalty still on", ACT_PENALTY_KICK_handler, ACT_PENALTY_KICK, PlayState::Penalty, PlayState::Penalty, false,
         false, false},
        {"penalty when a free kick is now on", ACT_PENALTY_KICK_handler, ACT_PENALTY_KICK, PlayState::Penalty,
         PlayState::FreeKick, false, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(attackingUp(), 6), c.action, c.taken);
        enginestate.playstate = c.now;
        enginestate.flags.assign(EngineFlag::SubstitutionRunning, c.substitution);
        enginestate.flags.assign(EngineFlag::SubstitutionPhase, c.substitutionPhase);
        c.handler(taker);
        EXPECT_EQ(taker.action == c.action, !c.endsAction);
        if (c.endsAction) {
            EXPECT_EQ(taker.action, ACT_STAND);
        }
    }
}

// The penalty taker's style is the generator's draw AND 3, in one draw, moved on past a style whose run-up move the
// built motions lack, wrapping from the last style to the first, four styles at most: with none of them, the drawn
// style stays. The second style word and the may-aim flag start cleared.
TEST_F(TakerRules, PenaltyStyleIsTheDrawAndThree) {
    // The move that each style needs, by its row number.
    const std::array<MoveId, 4> kNeeded = {static_cast<MoveId>(358), static_cast<MoveId>(334), static_cast<MoveId>(341),
                                           static_cast<MoveId>(42)};
    constexpr uint32_t kAllMissing = 0xF;
    struct Row {
        const char* name;
        int32_t draw;      // AND 3
        uint32_t missing;  // a bit a style, whose move is missing
        int32_t style;
    };
    const Row rows[] = {
        {"draw 0: style 0", 0, 0, 0},
        {"draw 1: style 1", 1, 0, 1},
        {"draw 2: style 2", 2, 0, 2},
        {"draw 3: style 3", 3, 0, 3},
        {"draw 1 without its move: on to style 2", 1, 0x2, 2},
        {"draw 0 is not moved by another style's missing move", 0, 0x2, 0},
        {"draw 2 without the moves of styles 2 and 3: round to style 0", 2, 0xC, 0},
        {"draw 1 with only the move of style 0: round to it", 1, 0xE, 0},
        {"draw 3 with no move at all: style 3 stays", 3, kAllMissing, 3},
    };
    std::array<MoveRow*, 4> needed{};
    std::array<MoveRow, 4> built{};
    for (size_t i = 0; i < needed.size(); ++i) {
        needed[i] = &motionlayer.table.rows[static_cast<size_t>(kNeeded[i])];
        built[i] = *needed[i];
    }
    // Put back however the test ends, so that a failed check cannot leave the rows broken for the tests after it.
    struct RestoreRows {
        std::array<MoveRow*, 4>& rows;
        const std::array<MoveRow, 4>& built;
        void operator()() const {
            for (size_t i = 0; i < rows.size(); ++i) *rows[i] = built[i];
        }
        ~RestoreRows() { (*this)(); }
    };
    const RestoreRows restore{needed, built};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer& taker = takeRestart(player(attackingUp(), 9), ACT_PENALTY_KICK, PlayState::Penalty);
        enginestate.secondStyle = 5;
        enginestate.mayAim = true;
        restore();
        for (size_t i = 0; i < needed.size(); ++i) {
            if (row.missing >> i & 1) {
                needed[i]->clip = nullptr;
                needed[i]->flags &= ~kMoveUnchecked;
            }
            ASSERT_EQ(ANIM_rowavailable(kNeeded[i]), (row.missing >> i & 1) == 0);
        }
        const Draw draws[] = {{4, row.draw}};
        arrangeDraws(draws);
        matchrandom();
        const uint16_t afterOne = matchrandom();
        arrangeDraws(draws);
        ACT_PENALTY_KICK_handler(taker);
        restore();
        EXPECT_EQ(enginestate.kickStyle, row.style);
        EXPECT_EQ(matchrandom(), afterOne) << "the style takes one draw";
        EXPECT_EQ(enginestate.secondStyle, 0);
        EXPECT_FALSE(enginestate.mayAim);
        EXPECT_EQ(taker.actionstep, 1);
    }
}

// Setting off, the penalty taker walks to a point straight behind the spot, towards the halfway line: 192 back in
// the first three styles; in the fourth, as far back as his move of spotting the ball carries it, which the built
// motions decide (so that row only asks for another distance than 192).
TEST_F(TakerRules, APenaltyTakerSetsOffToAPointBehindTheSpotByHisStyle) {
    constexpr int32_t kSettingOff = 1;
    constexpr struct {
        const char* name;
        int32_t style;
        int32_t spotZ;
        int32_t back;  // 0: not 192
    } kCases[] = {
        {"plain, spot at +z", 0, 2000, 192},
        {"plain, spot at -z", 0, -2000, 192},
        {"hands on hips", 1, 2000, 192},
        {"hands on knees", 2, -2000, 192},
        {"spotting the ball: his move's own way", 3, 2000, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(attackingUp(), 9), ACT_PENALTY_KICK, PlayState::Penalty, kSettingOff);
        enginestate.kickStyle = c.style;
        ball.restartspot = {0, 0, c.spotZ};
        ACT_PENALTY_KICK_handler(taker);
        const Vec3 going = taker.mover.activeTarget();
        EXPECT_EQ(going.x, 0);
        const int32_t back = c.spotZ > 0 ? c.spotZ - going.z : going.z - c.spotZ;
        if (c.back != 0) {
            EXPECT_EQ(back, c.back);
        } else {
            EXPECT_GT(back, 0);
            EXPECT_NE(back, 192);
        }
    }
}

// On his mark, the penalty taker waits while the defending goalkeeper is still moving into position; once the keeper
// is in place, a taker within 8 of his mark may aim and goes on to wait for his shot.
TEST_F(TakerRules, PenaltyTakerOnHisMarkWaitsForTheKeeperToBeInPlace) {
    constexpr int32_t kOnHisMark = 7;
    for (const bool keeperMoving : {true, false}) {
        SCOPED_TRACE(keeperMoving ? "the keeper still moving into position" : "the keeper in place");
        const int side = attackingUp();
        MatchPlayer& taker = takeRestart(player(side, 9), ACT_PENALTY_KICK, PlayState::Penalty, kOnHisMark);
        MatchPlayer& keeper = player(1 - side, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        keeper.playerflags.clear(PlayerFlag::Positioning);
        if (keeperMoving) keeper.playerflags.set(PlayerFlag::Positioning);
        taker.mover.toTarget.length = 8;
        enginestate.mayAim = false;
        ACT_PENALTY_KICK_handler(taker);
        EXPECT_EQ(taker.actionstep, keeperMoving ? kOnHisMark : kOnHisMark + 1);
        EXPECT_EQ(enginestate.mayAim, !keeperMoving);
    }
}

// A computer taker's decision, a minute into his last step: a corner and any free kick within 576 of the end line
// are crosses; a free kick in the attacking third, not too wide and near enough is a shot; otherwise a pass to a
// team-mate ahead of the ball.
TEST_F(TakerRules, ComputerFreeKickIsACrossAShotOrAPass) {
    const int32_t L = pitch.halflength;
    const int32_t third = pitch.length / 6;
    const int32_t wide = 3 * (pitch.halfwidth / 4);
    const struct {
        const char* name;
        PlayState state;
        int32_t x, z;    // the ball
        int32_t takerZ;  // he stands at the ball's x
        int32_t ticks;
        KickDecision decision;
        bool controlsChanged = false;
    } kCases[] = {
        {"not before 60 ticks", PlayState::FreeKick, 0, L - 300, L - 300, 59, KickDecision::None},
        {"controls just changed: he aims again and waits", PlayState::FreeKick, 0, L - 300, L - 300, 60,
         KickDecision::None, true},
        {"corner on the right: not before 140 ticks", PlayState::Corner, pitch.halfwidth, L, L - 100, 139,
         KickDecision::None},
        {"corner on the right: a cross at 140 ticks", PlayState::Corner, pitch.halfwidth, L, L - 100, 140,
         KickDecision::Cross},
        {"corner on the left: not before 200 ticks", PlayState::Corner, -pitch.halfwidth, L, L - 100, 199,
         KickDecision::None},
        {"corner on the left: a cross at 200 ticks", PlayState::Corner, -pitch.halfwidth, L, L - 100, 200,
         KickDecision::Cross},
        {"a spot at x 0 waits as the left: not before 200 ticks", PlayState::Corner, 0, L, L - 100, 199,
         KickDecision::None},
        {"a spot at x 0: a cross at 200 ticks", PlayState::Corner, 0, L, L - 100, 200, KickDecision::Cross},
        {"575 from the end line: a cross", PlayState::FreeKick, 0, L - 575, L - 575, 60, KickDecision::Cross},
        {"575 from the end line, right of the area: a cross", PlayState::FreeKick, 1500, L - 575, L - 575, 60,
         KickDecision::Cross},
        {"575 from the end line, left of the area: a cross", PlayState::FreeKick, -1500, L - 575, L - 575, 60,
         KickDecision::Cross},
        {"nearer the end line and out wide: a cross", PlayState::FreeKick, 1900, L - 532, L - 532, 60,
         KickDecision::Cross},
        {"576 from the end line, too close to shoot: a pass", PlayState::FreeKick, 0, L - 576, L - 576, 60,
         KickDecision::Pass},
        // The taker's own z decides the attacking third; the ball's leaves a margin above any draw mod 720.
        {"taker on the edge of the attacking third: a shot", PlayState::FreeKick, 0, third, third, 60,
         KickDecision::Shot},
        {"taker a unit short of the attacking third: a pass", PlayState::FreeKick, 0, third, third - 1, 60,
         KickDecision::Pass},
        {"three quarters of the half width out: a shot", PlayState::FreeKick, wide, third, third, 60,
         KickDecision::Shot},
        {"a unit wider: a pass", PlayState::FreeKick, wide + 1, third, third, 60, KickDecision::Pass},
        {"a unit wider on the left: a pass", PlayState::FreeKick, -wide - 1, third, third, 60, KickDecision::Pass},
        // The distance margin L - |z| - 960 against a draw mod 720: below 0 it never shoots.
        {"margin -1: never a shot", PlayState::FreeKick, 0, L - 959, L - 959, 60, KickDecision::Pass},
    };
    const int up = attackingUp();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(up, 6), c.state == PlayState::Corner ? ACT_SET_PIECE : ACT_SET_PIECE_2,
                                         c.state, 5, c.ticks);
        // A team-mate far ahead of the ball to pass to, near the end line.
        MatchPlayer& ahead = player(up, 10);
        PLAYER_setaction(ahead, ACT_NONE);
        const Vec3 aheadAt(0, 0, L - 100);
        const Vec3 lookAt(0, 0, 0);
        LOCO_placefacing(ahead.mover, &aheadAt, &lookAt);
        const Vec3 takerAt(c.x, 0, c.takerZ);
        LOCO_placefacing(taker.mover, &takerAt, &aheadAt);
        BALL_place(Vec3(c.x, 0, c.z));
        ball.restartspot = Vec3(c.x, 0, c.z);
        BALL_takepossession(taker, false);
        enginestate.aimStage = AimStage::TakerAlone;
        enginestate.kickDecision = KickDecision::None;
        taker.controlSlot = nullptr;
        enginestate.flags.assign(EngineFlag::ControlsChanged, c.controlsChanged);
        ACT_SET_PIECE_handler(taker);
        enginestate.flags.clear(EngineFlag::ControlsChanged);
        EXPECT_EQ(enginestate.kickDecision, c.decision);
        if (c.decision != KickDecision::None) {
            EXPECT_EQ(taker.action, ACT_KICK);
            EXPECT_EQ(enginestate.lastRestartKicker, &taker);
        }
    }
}

// A computer's goal kick is played as a pass, whichever end it is taken from.
TEST_F(TakerRules, AComputerGoalKickIsAPassAtEitherEnd) {
    for (bool farEnd : {false, true}) {
        SCOPED_TRACE(farEnd ? "at the +z end" : "at the -z end");
        kickOff();
        touch(player(farEnd ? 0 : 1, 3));
        putOut(Vec3(900, 0, farEnd ? 2840 : -2840));
        enginestate.kickDecision = KickDecision::None;
        ASSERT_TRUE(playUntil([] { return enginestate.kickDecision != KickDecision::None || inOpenPlay(); }));
        ASSERT_EQ(enginestate.playstate, PlayState::GoalKick);
        EXPECT_EQ(enginestate.kickDecision, KickDecision::Pass);
    }
}

// Whether `wanted` appears in `seen` in that order, other moves allowed in between.
bool playsInOrder(const std::vector<int>& seen, const std::vector<int>& wanted) {
    auto at = seen.begin();
    for (int move : wanted) {
        at = std::find(at, seen.end(), move);
        if (at == seen.end()) return false;
        ++at;
    }
    return true;
}

TEST_F(TakerRules, AComputerPenaltyTakerPlaysTheMovesOfHisStyle) {
    // Style 0: he stands; 1: hands on hips, held for 60 ticks; 2: hands on knees, held for 60; 3: he spots the ball,
    // held for 20. Each held move comes between its start and its end.
    const auto id = [](MoveId move) { return static_cast<int>(move); };
    const std::vector<int> sequences[] = {
        {id(MoveId::Stand)},
        {id(MoveId::HandsOnHipsStart), id(MoveId::HandsOnHipsLoop), id(MoveId::HandsOnHipsEnd)},
        {id(MoveId::HandsOnKneesStart), id(MoveId::HandsOnKneesLoop), id(MoveId::HandsOnKneesEnd)},
        {id(MoveId::SpotBallStart), id(MoveId::SpotBallLoop), id(MoveId::SpotBallEnd)}};
    const int32_t heldTicks[] = {0, 60, 60, 20};
    const int heldMove[] = {0, id(MoveId::HandsOnHipsLoop), id(MoveId::HandsOnKneesLoop), id(MoveId::SpotBallLoop)};
    std::set<int32_t> styles;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        kickOff(0, seed);
        foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 2400 * matchteams[0].forward()));
        std::vector<int> seen;
        int32_t held = 0;
        int32_t maxStep = 0;  // the last step of the action that he reached
        MatchPlayer* taker = nullptr;
        for (int32_t tick = 0; tick < 90 * 60; ++tick) {
            // Watched tick by tick: a skip of the set-up would play his run-up within one call, unseen.
            ENG_cancelskip(SkipLevel::Both);
            advance(1);
            if (taker == nullptr) {
                for (MatchPlayer& each : matchplayers) {
                    if (each.action == ACT_PENALTY_KICK) taker = &each;
                }
                continue;
            }
            if (taker->action != ACT_PENALTY_KICK) break;
            const int move = static_cast<int>(taker->anim.move());
            if (seen.empty() || seen.back() != move) seen.push_back(move);
            maxStep = std::max(maxStep, taker->actionstep);
            if (enginestate.kickStyle >= 1 && move == heldMove[enginestate.kickStyle]) ++held;
        }
        ASSERT_NE(taker, nullptr) << "nobody took the penalty";
        const int32_t style = enginestate.kickStyle;
        ASSERT_GE(style, 0);
        ASSERT_LE(style, 3);
        styles.insert(style);
        EXPECT_TRUE(playsInOrder(seen, sequences[style])) << "style " << style << ", up to step " << maxStep;
        if (style >= 1) {
            // The held move is his current move for exactly its ticks.
            EXPECT_EQ(held, heldTicks[style]) << "style " << style;
        }
    }
    EXPECT_GE(styles.size(), 2u) << "the style is drawn, not fixed";
}

// A corner taker sets off to stand 160 beyond the touch line, level with the spot, the corner's quadrant in the second
// style word: counted round from the corner at +x, +z (0), by -x, +z (1), -x, -z (2) and +x, -z (3), where 0 counts
// as negative.
TEST_F(TakerRules, CornerTakerSetsOffBesideTheSpotOfHisQuadrant) {
    const int32_t L = pitch.halflength;
    const int32_t W = pitch.halfwidth;
    const struct {
        const char* name;
        int32_t x, z;
        int32_t quadrant;
        int32_t standX;
    } kCases[] = {
        {"at +x, +z", W, L, 0, W + 160},        {"at -x, +z", -W, L, 1, -W - 160},   {"at -x, -z", -W, -L, 2, -W - 160},
        {"at +x, -z", W, -L, 3, W + 160},       {"x 0 counts as -x", 0, L, 1, -160}, {"x 1 is +x", 1, L, 0, 161},
        {"z 0 counts as -z", W, 0, 3, W + 160}, {"z 1 is +z", -W, 1, 1, -W - 160},
    };
    const int up = attackingUp();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(up, 6), ACT_SET_PIECE, PlayState::Corner, 0, 0);
        const Vec3 from(c.x / 2, 0, c.z / 2);
        LOCO_placefacing(taker.mover, &from, nullptr);
        ball.restartspot = Vec3(c.x, 0, c.z);
        BALL_place(ball.restartspot);
        taker.controlSlot = nullptr;
        enginestate.secondStyle = 9;
        ACT_SET_PIECE_handler(taker);
        EXPECT_EQ(enginestate.secondStyle, c.quadrant);
        EXPECT_EQ(taker.mover.target, (Vec3{c.standX, 0, c.z}));
        EXPECT_EQ(taker.actionstep, 1);
    }
}

// A computer corner is crossed to x = 228 - (draw and 1023) on the taker's side of the goal and 320 + (draw mod 960)
// out from the end line.
TEST_F(TakerRules, ComputerCornerIsCrossedToARandomPointBeforeTheGoal) {
    const int32_t L = pitch.halflength;
    const int32_t W = pitch.halfwidth;
    constexpr struct {
        const char* name;
        int32_t across, pullBack;  // the two draws
        int32_t dx, dz;            // of the cross from the corner spot
    } kCases[] = {
        {"nearest draws: the near post, 320 out", 0, 0, 228, -320},
        {"furthest draws: 795 beyond the middle, 1279 out", 1023, 959, -795, -1279},
        {"pull-back draw of 960 wraps to 320 out", 0, 960, 228, -320},
    };
    const int up = attackingUp();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(up, 6), ACT_SET_PIECE, PlayState::Corner, 5, 140);
        const Vec3 spot(W, 0, L);
        const Vec3 takerAt(W + 40, 0, L + 40);
        LOCO_placefacing(taker.mover, &takerAt, &spot);
        BALL_place(spot);
        ball.restartspot = spot;
        BALL_takepossession(taker, false);
        enginestate.aimStage = AimStage::TakerAlone;
        enginestate.kickDecision = KickDecision::None;
        taker.controlSlot = nullptr;
        arrangeDraws(std::vector<Draw>{{1024, c.across}, {c.pullBack < 960 ? 960 : 1920, c.pullBack}});
        ACT_SET_PIECE_handler(taker);
        ASSERT_EQ(enginestate.kickDecision, KickDecision::Cross);
        EXPECT_EQ(taker.pendingstrike.vector.dx, c.dx - W);
        EXPECT_EQ(taker.pendingstrike.vector.dz, c.dz);
    }
}

// A human side's free kick goes to the human who was fouled when he plays for it; any other set piece, or a free kick
// without such a human, goes to the next human of the side in turn.
TEST_F(TakerRules, FreeKickGoesToTheFouledHumanElseToTheNextInTurn) {
    constexpr struct {
        const char* name;
        ActionId action;
        PlayState state;
        bool fouledHuman;
        int32_t turnsTaken;
        bool humanSide = true;
    } kCases[] = {
        {"corner on a side with no human: no turn counted", ACT_SET_PIECE, PlayState::Corner, false, 0, false},
        {"free kick, fouled human of the side: his", ACT_SET_PIECE_2, PlayState::FreeKick, true, 0},
        {"free kick, no fouled human: next in turn", ACT_SET_PIECE_2, PlayState::FreeKick, false, 1},
        {"corner: next in turn", ACT_SET_PIECE, PlayState::Corner, true, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int up = attackingUp();
        // Each row binds or frees the human itself, so the rows hold in any order.
        ENG_bindcontrolslot(0, c.humanSide ? up : kNoTeam, 0, kKeyboardControlSet);
        ASSERT_EQ(matchteams[up].humancount > 0, c.humanSide);
        MatchPlayer& taker = takeRestart(player(up, 6), c.action, c.state, 0, 0);
        ball.restartspot = c.state == PlayState::Corner ? Vec3(pitch.halfwidth, 0, pitch.halflength) : Vec3(0, 0, 0);
        foulrecord.victimSlot = c.fouledHuman ? &controlslots[0] : nullptr;
        const int32_t rotation = taker.team->takerRotation;
        ACT_SET_PIECE_handler(taker);
        EXPECT_EQ(taker.team->takerRotation - rotation, c.turnsTaken);
        if (c.fouledHuman && c.action == ACT_SET_PIECE_2) {
            EXPECT_EQ(taker.controlSlot, &controlslots[0]);
        }
    }
}

// A human free-kick taker has 30 seconds of the period clock from being ready; then the computer takes the kick.
// Once he has kicked through the commands (the may-aim flag cleared) the restart is finished without another kick.
TEST_F(TakerRules, HumanTakerHasThirtySecondsToAim) {
    constexpr uint32_t kReady = 100;
    constexpr struct {
        const char* name;
        uint32_t seconds;  // of the period clock at the later tick
        bool humanKicked;
        bool kicks;
    } kCases[] = {
        {"29 seconds on: still his", kReady + 29, false, false},
        // Whether the 30th second itself has passed is left open; a second later it has.
        {"31 seconds on: the computer kicks", kReady + 31, false, true},
        {"he kicked himself: restart finished", kReady + 1, true, true},
    };
    const int up = attackingUp();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(up, 6), ACT_SET_PIECE_2, PlayState::FreeKick, 4, 40);
        const Vec3 at(0, 0, 600);
        const Vec3 lookAt(0, 0, 1000);
        LOCO_placefacing(taker.mover, &at, &lookAt);
        BALL_place(Vec3(0, 0, 760));
        ball.restartspot = Vec3(0, 0, 760);
        BALL_takepossession(taker, false);
        taker.controlSlot = &controlslots[0];
        taker.team->humancount = 1;
        matchclock.periodseconds = kReady;
        ACT_SET_PIECE_handler(taker);
        ASSERT_TRUE(enginestate.mayAim);
        ASSERT_EQ(taker.action, ACT_SET_PIECE_2);
        taker.actionstep = 5;
        matchclock.periodseconds = c.seconds;
        if (c.humanKicked) {
            enginestate.mayAim = false;
        }
        ACT_SET_PIECE_handler(taker);
        EXPECT_EQ(taker.action == ACT_KICK, c.kicks);
        taker.controlSlot = nullptr;
        taker.team->humancount = 0;
    }
}

// The kick-off goes forward: to the nearest team-mate (his z moved 16 on), with the forward part at least 16.
TEST_F(TakerRules, KickOffAlwaysGoesForward) {
    constexpr struct {
        const char* name;
        bool up;         // the side that attacks +z
        int32_t mateDz;  // the team-mate's z from the ball, before the 16 on
        int32_t dz;      // of the kick
    } kCases[] = {
        {"up the pitch, to a team-mate ahead: 16 beyond him", true, 200, 216},
        {"up the pitch, 3 forward becomes 16", true, -13, 16},
        {"up the pitch, 4 forward stays", true, -12, 4},
        {"up the pitch, well behind becomes 16", true, -200, 16},
        {"down the pitch, 3 forward becomes 16", false, 13, -16},
        {"down the pitch, 4 forward stays", false, 12, -4},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int team = c.up ? attackingUp() : 1 - attackingUp();
        const int32_t forward = matchteams[team].forward();
        MatchPlayer& taker = takeRestart(player(team, 9), ACT_KICKOFF, PlayState::KickOff, 4);
        // Everybody else of his side far off, and one team-mate just beside the ball.
        for (int n = 0; n < matchteams[team].playerCount; ++n) {
            MatchPlayer& each = player(team, n);
            if (&each == &taker) {
                continue;
            }
            const Vec3 away(-1500 + 100 * n, 0, -forward * 1500);
            LOCO_placefacing(each.mover, &away, nullptr);
        }
        MatchPlayer& mate = player(team, 10);
        const Vec3 mateAt(-30, 0, c.mateDz);
        LOCO_placefacing(mate.mover, &mateAt, nullptr);
        const Vec3 takerAt(20, 0, -forward * 40);
        LOCO_placefacing(taker.mover, &takerAt, nullptr);
        BALL_place(Vec3(0, 0, 0));
        BALL_takepossession(taker, false);
        ACT_KICKOFF_handler(taker);
        EXPECT_EQ(taker.action, ACT_KICK);
        EXPECT_EQ(taker.pendingstrike.vector.dz, c.dz);
        EXPECT_EQ(taker.pendingstrike.vector.dx, -30);
        EXPECT_EQ(taker.pendingstrike.strikeKind, StrikeKind::GroundPass);
        EXPECT_EQ(taker.pendingstrike.kickParam, 8);
        EXPECT_EQ(enginestate.lastRestartKicker, &taker);
    }
}

// A kick-off taker of the foot-by-the-ball style strikes his pose once, after 15 ticks at the spot, and in that same
// tick is no longer counted as getting into position. A taker standing beside the ball, or one who has struck it
// already, strikes none and is in place at once.
TEST_F(TakerRules, KickOffTakerStrikesHisPoseAfter15TicksAndIsThenInPlace) {
    constexpr int32_t kFootByBallStyle = 0;
    constexpr int32_t kStandingBesideStyle = 1;
    constexpr struct {
        const char* name;
        int32_t style, secondStyle, ticks;
        int32_t secondStyleAfter;
        bool positioning;
    } kCases[] = {
        {"foot by the ball, 14 ticks: not yet", kFootByBallStyle, 0, 14, 0, true},
        {"foot by the ball, 15 ticks: the pose", kFootByBallStyle, 0, 15, 1, false},
        {"foot by the ball, pose struck already: no second one", kFootByBallStyle, 1, 15, 1, false},
        {"standing beside the ball: no pose", kStandingBesideStyle, 0, 15, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(attackingUp(), 9), ACT_KICKOFF, PlayState::KickOff, 2, c.ticks);
        enginestate.kickStyle = c.style;
        enginestate.secondStyle = c.secondStyle;
        taker.playerflags.set(PlayerFlag::Positioning);
        ACT_KICKOFF_handler(taker);
        EXPECT_EQ(enginestate.secondStyle, c.secondStyleAfter);
        EXPECT_EQ(taker.playerflags.has(PlayerFlag::Positioning), c.positioning);
    }
}

// The kick-off taker walks to his place by the ball and is there once within 16 of it.
TEST_F(TakerRules, KickOffTakerIsInPlaceWithin16OfHisSpot) {
    constexpr struct {
        const char* name;
        int32_t short_;  // units short of his place
        int32_t stepAfter;
    } kCases[] = {
        {"16 short of his place: there", 16, 2},
        {"17 short of his place: walks on", 17, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(attackingUp(), 9), ACT_KICKOFF, PlayState::KickOff, 1);
        const Vec3 at(40, 0, -60);
        LOCO_placefacing(taker.mover, &at, nullptr);
        LOCO_settarget(taker.mover, at + Vec3{c.short_, 0, 0});
        ACT_KICKOFF_handler(taker);
        EXPECT_EQ(taker.action, ACT_KICKOFF);
        EXPECT_EQ(taker.actionstep, c.stepAfter);
    }
}

// A computer kick-off taker, once he has waited his 60 ticks, kicks off with the ball within 132 of him, or after 120
// ticks wherever it is.
TEST_F(TakerRules, ComputerKickOffTakerKicksOffNearTheBallOrAfter120Ticks) {
    constexpr struct {
        const char* name;
        int32_t ticks, toBall;
        bool kicks;
    } kCases[] = {
        {"132 from the ball", 60, 132, true},
        {"133 from the ball", 60, 133, false},
        {"133 from it after 119 ticks", 119, 133, false},
        {"133 from it after 120 ticks", 120, 133, true},
        {"at the ball before his pause is over", 59, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(attackingUp(), 9), ACT_KICKOFF, PlayState::KickOff, 3, c.ticks);
        taker.controlSlot = nullptr;
        taker.mover.toBall.length = c.toBall;
        ACT_KICKOFF_handler(taker);
        EXPECT_EQ(taker.actionstep, c.kicks ? 4 : 3);
    }
}

// Once the ball is in play, a computer partner plays it back to the team-mate nearest a point a quarter of a third
// (472) plus a draw mod half a third (944) deep in his own half: a draw of 1000 to 1100 mod 1888 puts it 528 to 628
// deep, and a draw of half the width puts it on the middle line.
TEST_F(TakerRules, KickOffPartnerPlaysTheBallBackToAPointInHisOwnHalf) {
    const int team = attackingUp();
    const int32_t forward = matchteams[team].forward();
    MatchPlayer& partner = takeRestart(player(team, 10), ACT_KICKOFF_PARTNER, PlayState::KickOff, 3);
    enginestate.playstate = PlayState::InPlay;
    for (int n = 0; n < matchteams[team].playerCount; ++n) {
        const Vec3 away(pitch.halfwidth - 100, 0, 300 + 100 * n);
        LOCO_placefacing(player(team, n).mover, &away, nullptr);
    }
    const Vec3 centre(0, 0, 0);
    LOCO_placefacing(partner.mover, &centre, nullptr);
    MatchPlayer& near = player(team, 5);
    MatchPlayer& deep = player(team, 6);
    const Vec3 nearAt(0, 0, -578 * forward);
    const Vec3 deepAt(0, 0, -1522 * forward);
    LOCO_placefacing(near.mover, &nearAt, nullptr);
    LOCO_placefacing(deep.mover, &deepAt, nullptr);
    BALL_place(centre);
    partner.mover.toBall.length = 0;
    matchteams[team].passTarget = nullptr;
    const Draw draws[] = {{1888, 1000, 1100}, {4080, 2040}};
    arrangeDraws(draws);
    ACT_KICKOFF_PARTNER_handler(partner);
    EXPECT_EQ(matchteams[team].passTarget, &near);
    EXPECT_EQ(partner.action, ACT_KICK);
}

// The kick-off partner waits up to 600 ticks for a taker to join, and is in place once within 16 of his spot. With a
// taker he walks to 128 across, on the other side from where the taker is going next (his waypoint, when he has one)
// when that is right of the middle (x above 0), and 16 back into his own half.
TEST_F(TakerRules, KickOffPartnerWaitsForTheTakerThenWalksToHisPlace) {
    constexpr int32_t kNoTaker = 9999;
    constexpr struct {
        const char* name;
        int32_t step, ticks;
        int32_t short_;  // units short of his place
        bool staysOn;
        int32_t stepAfter;
        int32_t takerGoesToX = kNoTaker;
        int32_t placeX = 0;  // where the partner is sent, with a taker
        int32_t takerWaypointX = kNoTaker;
    } kCases[] = {
        {"no taker at 599 ticks: waits", 0, 599, 0, true, 0},
        {"no taker at 600 ticks: gives up", 0, 600, 0, false, 0},
        {"16 short of his place: there", 1, 0, 16, true, 2},
        {"17 short of his place: walks on", 1, 0, 17, true, 1},
        {"the taker going left of the middle: to the right", 0, 0, 0, true, 1, -1, 128},
        {"the taker going to the middle: to the right", 0, 0, 0, true, 1, 0, 128},
        {"the taker going just right of the middle: to the left", 0, 0, 0, true, 1, 1, -128},
        {"the taker going far right: to the left", 0, 0, 0, true, 1, 300, -128},
        {"the taker bound left by way of the right: to the left", 0, 0, 0, true, 1, -300, -128, 50},
    };
    for (const auto& c : kCases) {
        for (int team : {0, 1}) {  // his own half is at either end
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(team);
            MatchPlayer& partner =
                takeRestart(player(team, 10), ACT_KICKOFF_PARTNER, PlayState::KickOff, c.step, c.ticks);
            partner.team->keyPlayer = nullptr;
            if (c.takerGoesToX != kNoTaker) {
                MatchPlayer& taker = player(team, 9);
                partner.team->keyPlayer = &taker;
                LOCO_settarget(taker.mover, Vec3{c.takerGoesToX, 0, -40});
                if (c.takerWaypointX != kNoTaker) LOCO_setwaypoint(taker.mover, Vec3{c.takerWaypointX, 0, -40});
            }
            const Vec3 at(200, 0, -300);
            LOCO_placefacing(partner.mover, &at, nullptr);
            LOCO_settarget(partner.mover, at + Vec3{c.short_, 0, 0});
            ACT_KICKOFF_PARTNER_handler(partner);
            EXPECT_EQ(partner.action == ACT_KICKOFF_PARTNER, c.staysOn);
            if (c.staysOn) {
                EXPECT_EQ(partner.actionstep, c.stepAfter);
            }
            if (c.takerGoesToX != kNoTaker) {
                const int32_t back = partner.team->side == 0 ? -16 : 16;  // a side attacking +z defends -z
                EXPECT_EQ(partner.mover.target, (Vec3{c.placeX, 0, back}));
            }
        }
    }
}

// A thrower who has walked to the line for a while is put on the spot with the ball at rest there, and turns to face
// into the pitch: -256 on the touch line at x 0 or more, 256 on the other; he becomes the camera's focus.
TEST_F(TakerRules, ThrowerIsPutOnTheSpotFacingIntoThePitch) {
    const int32_t W = pitch.halfwidth;
    const struct {
        const char* name;
        int32_t x;
        int32_t facing;
    } kCases[] = {
        {"on the +x line", W, -256}, {"on the -x line", -W, 256}, {"at x 1", 1, -256},
        {"at x 0", 0, -256},         {"at x -1", -1, 256},
    };
    const int up = attackingUp();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& taker = takeRestart(player(up, 5), ACT_THROW_IN, PlayState::ThrowIn, 2, 100);
        const Vec3 spot(c.x, 0, 300);
        const Vec3 walkedTo(c.x + (c.x < 0 ? -50 : 50), 0, 310);
        LOCO_placefacing(taker.mover, &walkedTo, nullptr);
        ball.restartspot = spot;
        BALL_place(walkedTo);
        enginestate.focus = nullptr;
        ACT_THROW_IN_handler(taker);
        EXPECT_EQ(taker.pos(), spot);
        EXPECT_EQ(taker.mover.desiredFacing, c.facing);
        EXPECT_EQ(ball.position, spot);
        EXPECT_EQ(enginestate.focus, &taker.pos());
    }
}

// A computer thrower more than 960 into the half he attacks turns to the middle of the pitch halfway between him and
// the end line; nearer his own goal he turns straight across the pitch. Angles: 0 along +z, 256 along +x, 1024 a turn.
TEST_F(TakerRules, ComputerThrowerFacesUpfieldOnlyDeepInTheHalfHeAttacks) {
    constexpr struct {
        const char* name;
        bool up;            // the side that attacks +z
        int32_t z;          // his z at the +x touch-line
        int32_t low, high;  // his facing, folded to -512..511
    } kCases[] = {
        // (0, 0, (961 + 2832) / 2): atan(-2040, 935) = -65.4 degrees
        {"961 into the half he attacks, up", true, 961, -190, -182},
        // (0, 0, (1500 + 2832) / 2): atan(-2040, 666) = -71.9 degrees
        {"1500 into the half he attacks, up", true, 1500, -209, -201},
        // (0, 0, (-1500 - 2832) / 2): atan(-2040, -666) = -108.1 degrees
        {"1500 into the half he attacks, down", false, -1500, -311, -303},
        {"960 into the half he attacks: across", true, 960, -256, -256},
        {"in his own half: across", false, 1500, -256, -256},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int team = c.up ? attackingUp() : 1 - attackingUp();
        MatchPlayer& taker = takeRestart(player(team, 5), ACT_THROW_IN, PlayState::ThrowIn, 4, 0);
        enginestate.aimStage = AimStage::TakerAlone;
        const Vec3 at(pitch.halfwidth, 0, c.z);
        const Vec3 mateAt(pitch.halfwidth - 400, 0, c.z);
        LOCO_placefacing(taker.mover, &at, nullptr);
        LOCO_placefacing(player(team, 6).mover, &mateAt, nullptr);
        BALL_place(at);
        BALL_takepossession(taker, true);
        ACT_THROW_IN_handler(taker);
        const int32_t facing = ((taker.mover.facing + 512) & 1023) - 512;
        EXPECT_GE(facing, c.low);
        EXPECT_LE(facing, c.high);
        if (ball.holder) {
            BALL_release(*ball.holder);
        }
    }
}

// When the controls change while a thrower aims, he starts aiming again and throws nothing on that tick, the ball in
// his hands; otherwise a computer thrower throws at once when his nearest team-mate is closer than 1120. When the throw
// is the human's to aim (an aiming stage other than the taker's alone) and nobody is left to aim it, it goes straight
// at the aim point, no shorter than 160 and no longer than 1920, its speed 114 and an eighth of its length. (A side
// with no human left does not wait for one to aim it: the throw is made at once, or the restart would never be taken.)
TEST_F(TakerRules, ThrowerAimsAgainWhenTheControlsChangeElseThrows) {
    constexpr int32_t kUnchecked = -1;
    constexpr struct {
        const char* name;
        bool changed;
        AimStage stage;
        int32_t aimShort;  // how far in from the ball the aim point lies, across the pitch
        KickDecision decision;
        int32_t length = kUnchecked;
        int32_t kickParam = kUnchecked;
        int32_t mateAway = 400;  // his nearest team-mate, across the pitch
        bool waits = false;
    } kCases[] = {
        {"the controls are as they were", false, AimStage::TakerAlone, 0, KickDecision::Pass},
        {"a team-mate 1119 away: thrown at once", false, AimStage::TakerAlone, 0, KickDecision::Pass, kUnchecked,
         kUnchecked, 1119},
        {"the nearest team-mate 1120 away: he waits", false, AimStage::TakerAlone, 0, KickDecision::None, kUnchecked,
         kUnchecked, 1120, true},
        {"the controls have changed", true, AimStage::TakerAlone, 0, KickDecision::None},
        {"left to the aim: 159 away is thrown 160", false, AimStage::Idle, 159, KickDecision::None, 160, 134},
        {"left to the aim: 160 away is thrown 160", false, AimStage::Idle, 160, KickDecision::None, 160, 134},
        {"left to the aim: 1000 away is thrown 1000", false, AimStage::Idle, 1000, KickDecision::None, 1000, 239},
        {"left to the aim: 1920 away is thrown 1920", false, AimStage::Idle, 1920, KickDecision::None, 1920, 354},
        {"left to the aim: 1921 away is thrown 1920", false, AimStage::Idle, 1921, KickDecision::None, 1920, 354},
        {"left to the aim, back with the taker: 3000 away is thrown 1920", false, AimStage::BackWithTaker, 3000,
         KickDecision::None, 1920, 354},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int team = attackingUp();
        MatchPlayer& taker = takeRestart(player(team, 5), ACT_THROW_IN, PlayState::ThrowIn, 4, 0);
        enginestate.aimStage = c.stage;
        enginestate.mayAim = true;
        enginestate.kickDecision = KickDecision::None;
        const Vec3 at(pitch.halfwidth, 0, 0);
        const Vec3 mateAt(pitch.halfwidth - c.mateAway, 0, 0);
        const Vec3 farAway(-pitch.halfwidth, 0, pitch.halflength);
        for (int n = 0; n < kPlayersPerTeam; ++n) {
            if (n != 5 && n != 6) LOCO_placefacing(player(team, n).mover, &farAway, nullptr);
        }
        LOCO_placefacing(taker.mover, &at, nullptr);
        LOCO_placefacing(player(team, 6).mover, &mateAt, nullptr);
        BALL_place(at);
        BALL_takepossession(taker, true);
        setpieceaim.aimpoint = at - Vec3(c.aimShort, 0, 0);
        setpieceaim.aimreceiver = nullptr;
        ASSERT_EQ(taker.controlSlot, nullptr);
        ASSERT_EQ(taker.team->humancount, 0);
        enginestate.flags.assign(EngineFlag::ControlsChanged, c.changed);
        ACT_THROW_IN_handler(taker);
        enginestate.flags.clear(EngineFlag::ControlsChanged);
        EXPECT_EQ(enginestate.kickDecision, c.decision);
        EXPECT_EQ(taker.action, c.changed || c.waits ? ACT_THROW_IN : ACT_KICK);
        if (c.changed) {
            EXPECT_EQ(ball.holder, &taker);
            EXPECT_TRUE(ball.isHeld());
        }
        if (c.length != kUnchecked) {
            EXPECT_EQ(taker.pendingstrike.vector.length, c.length);
            EXPECT_LE(std::abs(taker.pendingstrike.vector.dx + c.length), 1) << "thrown across the pitch";
            EXPECT_LE(std::abs(taker.pendingstrike.vector.dz), 1);
            EXPECT_EQ(taker.pendingstrike.kickParam, c.kickParam);
        }
        if (ball.holder) {
            BALL_release(*ball.holder);
        }
    }
    enginestate.aimStage = AimStage::Idle;
}

// A minute into his second step the goal-kick taker walks (at 2.5 a tick) to his run-up point: 140 across and 160
// back from the spot, away from the goal line on either end.
TEST_F(TakerRules, GoalKickTakerWalksToHisRunUpPoint) {
    const int32_t z = pitch.halflength - 100;
    const struct {
        const char* name;
        Vec3 spot;
        int32_t ticks;
        bool walks;
        Vec3 runUp;
    } kCases[] = {
        {"59 ticks: not yet", {300, 0, z}, 59, false, {}},
        {"spot at the +z end", {300, 0, z}, 60, true, {440, 0, z + 160}},
        {"spot at the -z end", {-300, 0, -z}, 60, true, {-440, 0, -z - 160}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int team = c.spot.z > 0 ? 1 - attackingUp() : attackingUp();
        MatchPlayer& taker = takeRestart(player(team, 0), ACT_GOAL_KICK, PlayState::GoalKick, 2, c.ticks);
        const Vec3 at(0, 0, c.spot.z > 0 ? z - 500 : -z + 500);
        LOCO_placefacing(taker.mover, &at, nullptr);
        LOCO_settarget(taker.mover, at);
        ball.restartspot = c.spot;
        ACT_GOAL_KICK_handler(taker);
        const Vec3 going = taker.mover.activeTarget();
        if (c.walks) {
            EXPECT_EQ(going.x, c.runUp.x);
            EXPECT_EQ(going.z, c.runUp.z);
            EXPECT_EQ(taker.mover.targetSpeed, 0x28000);
            EXPECT_EQ(ball.position.x, c.spot.x);
            EXPECT_EQ(ball.position.z, c.spot.z);
        } else {
            EXPECT_EQ(going.x, at.x);
            EXPECT_EQ(going.z, at.z);
            EXPECT_EQ(taker.actionstep, 2);
        }
    }
}

// Where a thrower stands, in from the restart spot.
TEST_F(TakerRules, AThrowerWalksTo64BeyondTheSpot) {
    struct Row {
        const char* name;
        int lastTouch;  // the team that put the ball out
        Vec3 out;
        ActionId action;
        int32_t fromStep;  // the step by which he has been sent there
        Vec3 offset;       // of his target from the restart spot
    };
    const Row rows[] = {
        {"a throw-in at +x", 1, {2050, 0, 700}, ACT_THROW_IN, 1, {64, 0, 0}},
        {"a throw-in at -x", 1, {-2050, 0, 700}, ACT_THROW_IN, 1, {-64, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kickOff();
        touch(player(row.lastTouch, 3));
        putOut(row.out);
        ASSERT_TRUE(playUntil([&] { return inActionFrom(row.action, row.fromStep) != nullptr; }, 30));
        const MatchPlayer& taker = *inActionFrom(row.action, row.fromStep);
        const Vec3& spot = ball.restartspot;
        EXPECT_EQ(taker.mover.target.x - spot.x, row.offset.x);
        EXPECT_EQ(taker.mover.target.z - spot.z, row.offset.z);
    }
}

TEST_F(TakerRules, ACornerTakerFacesAlongTheEndLineByHisQuadrant) {
    struct Row {
        const char* name;
        int lastTouch;
        Vec3 out;
        ActionId action;
        int32_t fromStep;
        int32_t facing;
    };
    const Row rows[] = {
        // Corner facings by quadrant: -256, 256, 256, -256. He keeps it: he has stopped looking round.
        {"a corner at +x, +z", 1, {900, 0, 2840}, ACT_SET_PIECE, 3, -256},
        {"a corner at -x, +z", 1, {-900, 0, 2840}, ACT_SET_PIECE, 3, 256},
        {"a corner at -x, -z", 0, {-900, 0, -2840}, ACT_SET_PIECE, 3, 256},
        {"a corner at +x, -z", 0, {900, 0, -2840}, ACT_SET_PIECE, 3, -256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kickOff();
        touch(player(row.lastTouch, 3));
        putOut(row.out);
        ASSERT_TRUE(playUntil([&] { return inActionFrom(row.action, row.fromStep) != nullptr; }, 30));
        EXPECT_EQ(inActionFrom(row.action, row.fromStep)->mover.desiredFacing, row.facing);
    }
}

TEST_F(TakerRules, TheAimStartsByTheCornerTheEndOrTheTouchLine) {
    struct Row {
        const char* name;
        int lastTouch;
        Vec3 out;
        ActionId action;
        int32_t fromStep;  // the step after the one that starts the aim
        int32_t angle;
    };
    const Row rows[] = {
        // A corner's aim starts at the quadrant's facing angle; a goal kick's at 512 from a spot at positive z, else
        // 0; a throw-in's at 256 from negative x, else -255.
        {"a corner at +x, +z", 1, {900, 0, 2840}, ACT_SET_PIECE, 5, -256},
        {"a corner at -x, +z", 1, {-900, 0, 2840}, ACT_SET_PIECE, 5, 256},
        {"a corner at -x, -z", 0, {-900, 0, -2840}, ACT_SET_PIECE, 5, 256},
        {"a corner at +x, -z", 0, {900, 0, -2840}, ACT_SET_PIECE, 5, -256},
        {"a goal kick at the -z end", 1, {900, 0, -2840}, ACT_GOAL_KICK, 6, 0},
        {"a goal kick at the +z end", 0, {900, 0, 2840}, ACT_GOAL_KICK, 6, 512},
        {"a throw-in at +x", 1, {2050, 0, 700}, ACT_THROW_IN, 4, -255},
        {"a throw-in at -x", 1, {-2050, 0, 700}, ACT_THROW_IN, 4, 256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kickOff();
        touch(player(row.lastTouch, 3));
        putOut(row.out);
        ASSERT_TRUE(playUntil([&] { return inActionFrom(row.action, row.fromStep) != nullptr; }, 60));
        EXPECT_EQ(setpieceaim.aimangle, row.angle);
    }
}

}  // namespace
