// A human through a control slot at the easiest level: a newcomer with the arrows, S and D, and one who does nothing.
#include <gtest/gtest.h>

#include "game/shell/controls/slots.h"
#include "tests/support/football_data/started_football_data.h"
#include "tools/matchsim/runner/headless_match.h"
#include "tools/matchsim/runner/newcomer.h"

// Whole series of matches take too long under the sanitizers, which play a few single matches instead.
#ifndef VANT_SANITIZED
namespace {

// The quick start's pair, with the human at home.
constexpr TeamId kHome = 215;
constexpr TeamId kAway = 140;
constexpr uint32_t kEasiest = 0;
constexpr uint32_t kGameHalf = 4;  // minutes: the game's own default
constexpr uint32_t kToolHalf = 2;  // the match tool's

uint32_t doNothing(int32_t) {
    return 0;
}

class HumanSide : public testing::Test {
protected:
    HumanSide() : files_(readMatchFiles(gameFolder().string())) {}

    struct Record {
        uint32_t matchesScoredIn = 0;  // by the human himself
        uint32_t lost = 0;
        uint32_t won = 0;
    };

    Record playAgainstComputer(uint32_t (*word)(int32_t), uint32_t matches, uint32_t halfMinutes) {
        Record record;
        CTRL_setwordhook(word);
        for (uint32_t seed = 1; seed <= matches; ++seed) {
            std::optional<MatchSettings> settings = headlessSettings(kHome, kAway, halfMinutes);
            EXPECT_TRUE(settings && files_);
            if (!settings || !files_) return record;
            settings->aimode = kEasiest;
            settings->sides[kNewcomerTeam].computercontrolled = false;
            matchsettings = *settings;
            NewcomerWatch human;
            const std::optional<MatchFigures> figures = playHeadlessMatch(
                *files_, seed, {.beforeKickOff = bindNewcomer, .afterStep = [&human] { human.afterStep(); }});
            EXPECT_TRUE(figures && figures->finished) << "seed " << seed;
            if (!figures) return record;
            record.matchesScoredIn += human.goals > 0;
            record.won += figures->homeGoals > figures->awayGoals;
            record.lost += figures->homeGoals < figures->awayGoals;
        }
        return record;
    }

private:
    StartedFootballData data_;
    std::optional<MatchFiles> files_;
};

// A sample of twelve seeds with the game's own 4-minute halves, not a measurement: over 48 seeds the newcomer scores
// in nine matches of ten and wins almost half, so these floors fail when the easiest level can no longer be won, not
// when it drifts.
TEST_F(HumanSide, ANewcomerScoresAndWinsAtTheEasiestLevel) {
    constexpr uint32_t kMatches = 12;
    const Record record = playAgainstComputer(newcomerWord, kMatches, kGameHalf);
    EXPECT_GE(record.matchesScoredIn, 8u) << "won " << record.won << ", lost " << record.lost << " of " << kMatches;
    EXPECT_GE(record.won, 1u) << "scored in " << record.matchesScoredIn << " of " << kMatches;
}

TEST_F(HumanSide, LosesMostMatchesByDoingNothing) {
    constexpr uint32_t kMatches = 24;
    const Record record = playAgainstComputer(doNothing, kMatches, kToolHalf);
    EXPECT_GT(record.lost, kMatches / 2) << "won " << record.won << " of " << kMatches;
}

}  // namespace
#endif
