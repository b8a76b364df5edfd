// How a challenge's contact on or by a goalkeeper is judged.
#include <gtest/gtest.h>

#include <array>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/tackle.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class ChallengeCases : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
};

TEST_F(ChallengeCases, AChallengeOnAGoalkeeperHoldingTheBallAlwaysLandsAndIsASendingOff) {
    // The standing challenge alongside: the keeper goes down with the touched or the won move (61 or 30), never hard,
    // and the verdict is always a sending-off, from however far the contact.
    for (uint32_t seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        startStillPlay();
        MatchTeam& side = matchteams[1];
        ASSERT_NE(side.goalkeeper, nullptr);
        MatchPlayer& keeper = *side.goalkeeper;
        MatchPlayer& challenger = *side.opponents->players[6];
        standAt(keeper, {0, 0, 0});
        standAt(challenger, {0, 0, -60});
        if (ball.holder != nullptr) BALL_release(*ball.holder);
        BALL_takepossession(keeper, true);
        challenger.action = ACT_CHALLENGE;
        challenger.actionvariant = 0;
        foulrecord = {};
        seedRun(seed + 40);
        TACKLE_contact(challenger, keeper, {300, 0, 0});
        EXPECT_EQ(keeper.action, ACT_GET_UP);
        EXPECT_TRUE(keeper.actionarg1 == 61 || keeper.actionarg1 == 30) << keeper.actionarg1;
        EXPECT_EQ(foulrecord.offender, &challenger);
        EXPECT_EQ(foulrecord.victim, &keeper);
        EXPECT_EQ(foulrecord.kind, FoulKind::SendingOff);
    }
}

TEST_F(ChallengeCases, AGoalkeepersChallengeIsNeverJudgedSeriousBookableByCardOrASendingOff) {
    // The lunge from behind weighs its verdicts 20, 30, 10, 15, 5, 20: half of them are serious, a booking or a
    // sending-off, which a goalkeeper's challenge turns into a plain foul.
    for (const bool byKeeper : {true, false}) {
        int heavy = 0;
        int plain = 0;
        for (uint32_t run = 0; run < 64; ++run) {
            SCOPED_TRACE(testing::Message() << (byKeeper ? "goalkeeper" : "outfield player") << " run " << run);
            startStillPlay();
            MatchTeam& side = matchteams[0];
            ASSERT_NE(side.goalkeeper, nullptr);
            MatchPlayer& challenger = byKeeper ? *side.goalkeeper : *side.players[6];
            MatchPlayer& opponent = *side.opponents->players[6];
            standAt(challenger, {0, 0, -60});
            standAt(opponent, {0, 0, 0});
            challenger.action = ACT_CHALLENGE;
            challenger.actionvariant = 6;
            foulrecord = {};
            seedRun(run);
            for (int warmUp = 0; warmUp < 20; ++warmUp) matchrandom();
            TACKLE_contact(challenger, opponent, opponent.pos());
            ASSERT_EQ(foulrecord.offender, &challenger);
            const FoulKind kind = foulrecord.kind;
            if (kind == FoulKind::Serious || kind == FoulKind::Booking || kind == FoulKind::SendingOff) ++heavy;
            if (kind == FoulKind::Plain) ++plain;
        }
        if (byKeeper) {
            EXPECT_EQ(heavy, 0);
            EXPECT_NEAR(plain, 32, 14) << "half the verdicts are plain";
        } else {
            EXPECT_NEAR(heavy, 19, 12) << "30 in 100 are heavy";
            EXPECT_NEAR(plain, 13, 10) << "20 in 100 are plain";
        }
    }
}

}  // namespace
