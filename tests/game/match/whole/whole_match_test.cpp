// Two computer teams play from the kick-off to the final whistle, with nothing drawn or heard.
#include <map>
#include <string>
#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/random.h"
#include "game/match/host.h"
#include "tests/game/match/whole/seed_seven.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr uint32_t kLongestStall = 600;
constexpr uint32_t kLongestHalf = 20 * 60 * kTicksPerSecond;

std::map<std::string, int> tally;

class WholeMatch : public MatchTest {
protected:
    // The generator's last value after each step.
    std::vector<uint16_t> play(uint32_t seed, int32_t step) {
        std::vector<uint16_t> draws;
        startMatch(seed);
        playHalf(step, draws);
        startmatchperiod(1);
        playHalf(step, draws);
        return draws;
    }

private:
    static void playHalf(int32_t step, std::vector<uint16_t>& draws) {
        const uint32_t start = matchclock.ticks;
        uint32_t lastMoved = start;
        for (uint32_t calls = 0; !matchclock.matchflags.has(MatchFlag::Stopped); ++calls) {
            advance(step);
            draws.push_back(enginestate.randomlast);
            if (!inOpenPlay() || ball.position != ball.previousposition) lastMoved = matchclock.ticks;
            ASSERT_LT(matchclock.ticks - lastMoved, kLongestStall)
                << "the ball lies still at tick " << matchclock.ticks;
            ASSERT_LT(calls * step, kLongestHalf) << "stuck in play state " << static_cast<int>(enginestate.playstate);
        }
    }
};

TEST_F(WholeMatch, ReachesFullTimeAndShowsEveryKindOfPlay) {
    for (const int32_t step : {1, 2, 6}) {
        for (const uint32_t seed : {3u, 41u, 90u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " in steps of " << step);
            play(seed + step, step);
            EXPECT_GE(matchclock.matchseconds, 2 * 60 * matchsettings.halflength);
        }
    }
    for (const char* play : {"pass", "shot", "header", "trap", "tackle", "foul", "save", "goal"}) {
        EXPECT_GT(tally[play], 0) << play;
    }
}

// Shapes that leave no room between the lines still play to the end, but with a shot or two a match.
TEST_F(WholeMatch, AttacksEndInShotsAndGoals) {
    constexpr int kMatches = 8;
    for (uint32_t seed = 1; seed <= kMatches; ++seed) play(seed, 2);
    EXPECT_GE(tally["shot"], 6 * kMatches);
    EXPECT_GE(tally["goal"], kMatches);
    EXPECT_LE(tally["goal"], 9 * kMatches);
}

TEST_F(WholeMatch, IsTheSameFromOneSeedWhateverWasPlayedBefore) {
    const std::vector<uint16_t> inFreshProcess = play(kSeedSeven, 1);
    EXPECT_TRUE(play(8, 2) != inFreshProcess);
    EXPECT_TRUE(play(kSeedSeven, 1) == inFreshProcess);
}

// Any change to the clips, formations or rules changes this figure; it says that the match changed, not what is wrong.
// The program that plays it with a commentary must see the same.
TEST_F(WholeMatch, FingerprintOfSeedSeven) {
    const std::vector<uint16_t> draws = play(kSeedSeven, 1);
    EXPECT_EQ(drawsHash(draws), kSeedSevenDrawsHash) << std::hex << drawsHash(draws);
}

}  // namespace

void COMMENT_onstrike(const MatchPlayer&, StrikeKind kind) {
    if (kind == StrikeKind::GroundPass) ++tally["pass"];
    if (kind == StrikeKind::Shot) ++tally["shot"];
    if (kind == StrikeKind::Header) ++tally["header"];
}

void COMMENT_oninterception(const MatchPlayer&) {
    ++tally["trap"];
}

void COMMENT_tackleballstate(TackledBall) {
    ++tally["tackle"];
}

void COMMENT_tacklecard(TacklePenalty penalty) {
    if (penalty != TacklePenalty::None) ++tally["foul"];
}

void COMMENT_onkeepersave(const MatchPlayer&, SaveType type, int32_t) {
    if (type != SaveType::WithoutHands) ++tally["save"];
}

void COMMENT_ongoal(const MatchPlayer*, const MatchPlayer*) {
    ++tally["goal"];
}
