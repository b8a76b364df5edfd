#include "game/match/player/keeper.h"

#include <algorithm>
#include <set>

#include "game/match/ball/kicks.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper_moves.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class Goalkeeper : public RulesTest {
protected:
    static MatchPlayer& keeper() { return player(1, 0); }

    // The shot crosses the keeper's line `beside` him after that many ticks, with nobody else near.
    void shootAtKeeper(uint32_t seed, int32_t beside, int32_t ticks) {
        kickOff(0, seed);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
        const int32_t forward = matchteams[0].forward();
        const Vec3 post = {0, 0, forward * (pitch.halflength - 24)};
        MatchPlayer& striker = player(0, 9);
        LOCO_placefacing(keeper().mover, &post, &pitch.centrespot);
        touch(striker);
        BALL_place({0, 0, post.z - forward * 600});
        KICK_flightsteps(&striker, {beside, 40, post.z}, ticks, 0, StrikeKind::Shot);
    }

    // A team-mate plays the ball back at the keeper from 600 out, to reach his line `beside` him at `height`.
    void passBackToKeeper(int32_t beside, int32_t height, int32_t ticks) {
        kickOff(0, 1);
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_POSITION);
        const int32_t forward = matchteams[1].forward();
        const Vec3 line = {0, 0, -forward * (pitch.halflength - 24)};
        MatchPlayer& defender = player(1, 4);
        LOCO_placefacing(keeper().mover, &line, &pitch.centrespot);
        touch(defender);
        BALL_place({0, 0, line.z + forward * 600});
        KICK_flightsteps(&defender, {beside, height, line.z}, ticks, 0, StrikeKind::GroundPass);
    }

    // Every keeper action until the ball is dead or has left him, and whether he ever had it in his hands.
    static std::set<ActionId> actionsUntilPlayMovesOn(bool& held) {
        std::set<ActionId> actions;
        held = false;
        for (int tick = 0; tick < 3 * kTicksPerSecond && inOpenPlay(); ++tick) {
            advance(1);
            actions.insert(keeper().action);
            held = held || (ball.holder == &keeper() && ball.isHeld());
        }
        return actions;
    }

    static bool concedes() {
        return playUntil([] { return matchlog.score[0] > 0; }, 3);
    }
};

}  // namespace

TEST_F(Goalkeeper, CatchesASlowCentralBallAndLaterGivesItOut) {
    shootAtKeeper(1, 0, 70);
    ASSERT_TRUE(playUntil([] { return ball.holder == &keeper() && ball.flags.has(BallFlag::Held); }, 4));
    EXPECT_TRUE(
        playUntil([] { return ball.holder != &keeper() && vectordistance(ball.position, keeper().pos()) > 300; }, 20));
    EXPECT_EQ(matchlog.score[0], 0u);
}

TEST_F(Goalkeeper, SavesWhatHeHasTimeToReachAndNothingElse) {
    for (const uint32_t seed : {1, 2, 3}) {
        for (const int32_t side : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", side " << side);
            shootAtKeeper(seed, side * 100, 40);
            EXPECT_FALSE(concedes());
            shootAtKeeper(seed, side * 200, 15);
            EXPECT_TRUE(concedes());
        }
    }
}

TEST_F(Goalkeeper, TakesATeamMatesPassWithHisFeet) {
    shootAtKeeper(1, 60, 40);
    matchteams[1].keepermark = true;
    ASSERT_TRUE(playUntil([] { return ball.holder == &keeper(); }, 2));
    EXPECT_FALSE(playUntil([] { return ball.isHeld(); }, 2));
}

// After a back pass, or once he has put the ball down, he may meet it only with the five saves that need no hands.
TEST_F(Goalkeeper, WithHisHandsBarredSavesOnlyWithoutThem) {
    constexpr ActionId kFirstWithoutHands = static_cast<ActionId>(ACT_KEEPER_SAVE_LAST - 4);
    const struct {
        int32_t beside;
        int32_t height;
        int32_t ticks;
    } kShots[] = {{0, 10, 25}, {60, 30, 22}, {-60, 30, 22}, {100, 60, 25}, {-30, 100, 25}, {20, 140, 30}};
    int savesWithoutHands = 0;
    for (const bool backPass : {true, false}) {
        for (const auto& shot : kShots) {
            SCOPED_TRACE(testing::Message() << (backPass ? "back pass " : "ball put down ") << shot.beside
                                            << " aside at height " << shot.height);
            if (backPass) {
                passBackToKeeper(shot.beside, shot.height, shot.ticks);
                ASSERT_TRUE(matchteams[1].keepermark);
            } else {
                shootAtKeeper(1, shot.beside, shot.ticks);
                KEEPER_brain(keeper()).droppedball = true;
            }
            bool held = false;
            const auto actionsSeen = actionsUntilPlayMovesOn(held);
            for (const ActionId action : actionsSeen) {
                EXPECT_FALSE(isSaveAction(action) && action < kFirstWithoutHands) << "save move " << action;
                EXPECT_FALSE(action >= ACT_KEEPER_TIPOVER && action < ACT_KEEPER_SAVE && action != ACT_KEEPER_SWEEP)
                    << "keeper action " << action;
                savesWithoutHands += isSaveAction(action);
            }
            EXPECT_FALSE(held);
        }
    }
    EXPECT_GE(savesWithoutHands, 3);
}

// A move's zones mirror each other across the goal mouth, whatever its clip's reach.
TEST_F(Goalkeeper, EverySaveCoversAZoneOfTheGoalMouthOnEitherSide) {
    loadMatch();
    const auto column = [](int32_t zone, int32_t columns) { return (zone - 1) % columns; };
    for (const SaveMove& move : keeperMoves().saves) {
        SCOPED_TRACE(move.id);
        for (const auto& [zones, columns] : {std::pair(move.zone3, 3), std::pair(move.zone5, 5)}) {
            ASSERT_GE(std::ranges::min(zones), 1);
            ASSERT_LE(std::ranges::max(zones), 3 * columns);
            EXPECT_EQ((zones[0] - 1) / columns, (zones[1] - 1) / columns) << "both in one row";
            EXPECT_EQ(column(zones[0], columns) + column(zones[1], columns), columns - 1) << "mirrored";
            if (move.left.motion == move.right.motion) {
                EXPECT_EQ(column(zones[0], columns), columns / 2) << "central";
            }
        }
    }
}

// At a penalty he commits himself: he dives to the side that he guessed even when the shot goes down the middle.
TEST_F(Goalkeeper, DivesTheWayHeGuessedWhereverTheBallGoes) {
    constexpr int32_t kDiveReach = 96;
    // How far his hands get out to +x (positive) or -x (negative), and the side of the save that he played.
    const auto dive = [this](int32_t guess) {
        shootAtKeeper(1, 0, 30);
        KEEPER_brain(keeper()).penaltyguess = guess;
        int32_t farthest = 0;
        bool playedLeft = false;
        for (int tick = 0; tick < kTicksPerSecond && inOpenPlay(); ++tick) {
            advance(1);
            const int32_t x = ANIM_ballpoint(keeper().anim).x;
            if (std::abs(x) > std::abs(farthest)) farthest = x;
            if (isSaveAction(keeper().action)) {
                playedLeft = KEEPER_brain(keeper()).savemotion == keeperMoves().saveOf(keeper().action).left.motion;
            }
        }
        EXPECT_EQ(KEEPER_brain(keeper()).penaltyguess, kNoPenaltyGuess);
        return std::pair(farthest, playedLeft);
    };
    for (const auto& [left, right] : {std::pair(1, 3), std::pair(4, 6), std::pair(7, 9)}) {
        SCOPED_TRACE(testing::Message() << "zones " << left << " and " << right);
        const auto [toLeft, playedLeft] = dive(left);
        const auto [toRight, playedRightAsLeft] = dive(right);
        EXPECT_TRUE(playedLeft);
        EXPECT_FALSE(playedRightAsLeft);
        EXPECT_GT(std::abs(toLeft), kDiveReach);
        EXPECT_GT(std::abs(toRight), kDiveReach);
        EXPECT_LT(toLeft * toRight, 0) << "the two guesses send him the same way";
    }
}
