// Which challenge move a player picks for the kind of challenge he wants, by where he comes at his opponent from, and
// how near the ball a computer player must be to pick one at all.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

// Each test begins from startStill; the second one also calls it for each case, since its cases
// change the play state and the players' flags.
class ChoosingAChallenge : public DecisionTest {
protected:
    void SetUp() override { startStill(); }
};

// With the opponent straight ahead, his facing alone decides: 0 to 128 is behind, 129 to 384 the
// side, and from 385 the front. The kind then adds 0, 4 or 8, so a lunge from the front is 4 + 1 =
// 5. An opponent at 95 to the side, facing the same way, counts as alongside, but at 96 he no
// longer does.
TEST_F(ChoosingAChallenge, TheRowFollowsTheKindAndWhereHeComesFrom) {
    // He stands on the centre spot facing +z.
    constexpr struct {
        const char* name;
        int32_t opponentX, opponentZ, opponentFacing;
        // The player stands at the origin, so this is also his distance from the ball: 288 still
        // allows a pick and 289 gives kNoChallenge, though the opponent has not moved.
        int32_t ballZ;
        ChallengeMode mode;
        int32_t row;
    } kCases[] = {
        {"standing, from the front", 0, 200, 512, 200, ChallengeMode::Standing, 1},
        {"a lunge from the front", 0, 200, 512, 200, ChallengeMode::Lunging, 5},
        {"a body check from the front", 0, 200, 512, 200, ChallengeMode::BodyCheck, 9},
        {"standing, from behind", 0, 200, 0, 200, ChallengeMode::Standing, 2},
        {"standing, from the side", 0, 200, 256, 200, ChallengeMode::Standing, 3},
        {"just past a quarter turn off his back", 0, 200, 129, 200, ChallengeMode::Standing, 3},
        {"an eighth of a turn off his back is behind", 0, 200, 128, 200, ChallengeMode::Standing, 2},
        {"just past three eighths is the front", 0, 200, 385, 200, ChallengeMode::Standing, 1},
        {"three eighths is the side", 0, 200, 384, 200, ChallengeMode::Standing, 3},
        {"alongside, running the same way, close", 95, 0, 0, 0, ChallengeMode::Standing, 0},
        {"alongside but 96 away is from the side", 96, 0, 0, 0, ChallengeMode::Standing, 3},
        {"a computer player at 288 from the ball", 0, 200, 512, 288, ChallengeMode::Standing, 1},
        {"a computer player at 289 from the ball", 0, 200, 512, 289, ChallengeMode::Standing, kNoChallenge},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 6);
        MatchPlayer& opponent = outfieldOf(rivals(), 6);
        put(who, 0, 0, 0);
        put(opponent, c.opponentX, c.opponentZ, c.opponentFacing);
        BALL_place({0, 0, c.ballZ});
        // This comes after the ball is placed, so that what the players see is this case's ball
        // and not the one before.
        everybodySeesTheBall();
        EXPECT_EQ(CHAL_choosemove(who, &opponent, c.mode), c.row);
    }
}

TEST_F(ChoosingAChallenge, AChallengeStartsOnlyInOpenPlayForAFreePlayerWithoutTheBall) {
    // Each value breaks a single condition of a setup that otherwise lets the challenge start, so
    // a refusal can be put down to that condition. The None case proves that the setup itself is
    // good.
    enum class Bar { None, HasTheBall, NotInPlay, NotInterruptible, Injured, Thinking, AlreadyChallenging };
    constexpr struct {
        const char* name;
        Bar bar;
    } kCases[] = {
        {"a free player starts one", Bar::None},
        {"not when he has the ball himself", Bar::HasTheBall},
        {"not outside open play", Bar::NotInPlay},
        {"not in an action that may not be broken off", Bar::NotInterruptible},
        {"not when injured", Bar::Injured},
        {"not while he thinks", Bar::Thinking},
        {"not in a challenge already", Bar::AlreadyChallenging},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStill();
        MatchPlayer& who = outfieldOf(team(), 6);
        MatchPlayer& opponent = outfieldOf(rivals(), 6);
        put(who, 0, 0, 0);
        put(opponent, 0, 200, 512);
        BALL_place({0, 0, 200});
        BALL_takepossession(c.bar == Bar::HasTheBall ? who : opponent, false);
        everybodySeesTheBall();
        // Everything that could bar him is first put in order, and only then is the one bar of the
        // case applied. Reversing the two would wipe the bar out.
        PLAYER_setaction(who, ACT_STAND, {.force = true});
        who.playerflags.set(PlayerFlag::Interruptible);
        who.thinkdelay = 0;
        who.attributes->attrflags.clear(AttrFlag::Injured);
        if (c.bar == Bar::NotInPlay) enginestate.playstate = PlayState::FreeKick;
        if (c.bar == Bar::NotInterruptible) who.playerflags.clear(PlayerFlag::Interruptible);
        if (c.bar == Bar::Injured) who.attributes->attrflags.set(AttrFlag::Injured);
        // A delay of 1 is the smallest there is, so any thinking time left is enough to refuse.
        if (c.bar == Bar::Thinking) who.thinkdelay = 1;
        if (c.bar == Bar::AlreadyChallenging) {
            who.action = ACT_CHALLENGE;
            who.actionvariant = 4;
        }
        // The action is read after the bars are applied, because a man already challenging must be
        // found still in ACT_CHALLENGE, not in ACT_STAND.
        const ActionId before = who.action;
        const bool started = CHAL_try(who, ChallengeMode::Standing);
        EXPECT_EQ(started, c.bar == Bar::None);
        if (started) {
            EXPECT_EQ(who.action, ACT_CHALLENGE);
            // The row picked travels in actionarg1: standing adds 0, and an opponent facing 512,
            // straight towards him, is approach 1.
            EXPECT_EQ(who.actionarg1, 1) << "the standing challenge from the front";
        } else {
            EXPECT_EQ(who.action, before);
        }
    }
}

}  // namespace
