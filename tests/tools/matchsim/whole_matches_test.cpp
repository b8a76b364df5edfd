// Whole matches between database teams, played by the same set-up as the matchsim tool.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/random.h"
#include "tests/support/football_data/started_football_data.h"
#include "tools/matchsim/runner/headless_match.h"

namespace {

constexpr TeamId kHome = 215;
constexpr TeamId kAway = 140;
constexpr uint32_t kHalfMinutes = 2;
constexpr uint32_t kLongestStall = 600;
#ifdef VANT_SANITIZED
constexpr uint32_t kSeedsPlayed = 3;  // each match takes many times longer
#else
constexpr uint32_t kSeedsPlayed = 128;  // only 7 bits of a seed count
#endif

class HeadlessMatch : public testing::Test {
protected:
    HeadlessMatch() : files_(readMatchFiles(gameFolder().string())) {}

    void SetUp() override {
        ASSERT_TRUE(files_);
        std::optional<MatchSettings> settings = headlessSettings(kHome, kAway, kHalfMinutes);
        ASSERT_TRUE(settings);
        matchsettings = *settings;
    }

    MatchFigures play(uint32_t seed, const HeadlessPlay& how = {}) {
        const MatchSettings settings = matchsettings;
        std::optional<MatchFigures> figures = playHeadlessMatch(*files_, seed, how);
        matchsettings = settings;
        EXPECT_TRUE(figures);
        return figures.value_or(MatchFigures{});
    }

    const MatchFiles& files() const { return *files_; }

private:
    StartedFootballData data_;
    std::optional<MatchFiles> files_;
};

void expectWholeMatch(const MatchFigures& figures) {
    EXPECT_TRUE(figures.finished);
    EXPECT_TRUE(figures.endState == PlayState::Drawn || figures.endState == PlayState::Won)
        << "end state " << static_cast<int>(figures.endState);
    EXPECT_LT(figures.longestStallTicks, kLongestStall);
    EXPECT_TRUE(figures.goalLogAgrees) << figures.homeGoals << "-" << figures.awayGoals;
}

class EverySeed : public HeadlessMatch, public testing::WithParamInterface<uint32_t> {};

TEST_P(EverySeed, ReachesFullTimeWithoutAStallAndLogsEachGoal) {
    expectWholeMatch(play(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, EverySeed, testing::Range(1u, 1u + kSeedsPlayed));

#ifndef VANT_SANITIZED
// The ranges that these figures have reached; a change that leaves one is a change in how the game plays.
TEST_F(HeadlessMatch, PlaysFootballOverAllSeeds) {
    struct Totals {
        uint32_t goals = 0, shotsOnTarget = 0, saves = 0, passes = 0, completed = 0, armed = 0, missed = 0;
        uint32_t withGoal = 0, withThrowIn = 0, withCorner = 0, withGoalKick = 0, withFoul = 0;
    } total;
    for (uint32_t seed = 1; seed <= kSeedsPlayed; ++seed) {
        const MatchFigures figures = play(seed);
        total.goals += figures.homeGoals + figures.awayGoals;
        total.shotsOnTarget += figures.shotsOnTarget;
        total.saves += figures.saves;
        total.passes += figures.passes;
        total.completed += figures.passesCompleted;
        total.armed += figures.strikesArmed;
        total.missed += figures.strikesMissed;
        total.withGoal += figures.homeGoals + figures.awayGoals > 0;
        total.withThrowIn += figures.throwIns > 0;
        total.withCorner += figures.corners > 0;
        total.withGoalKick += figures.goalKicks > 0;
        total.withFoul += figures.fouls > 0;
    }
    const double matches = kSeedsPlayed;
    EXPECT_GE(total.goals / matches, 1.0);
    EXPECT_LE(total.goals / matches, 4.5);
    EXPECT_GE(100.0 * total.saves / total.shotsOnTarget, 50);
    EXPECT_LE(100.0 * total.saves / total.shotsOnTarget, 85);
    EXPECT_GE(100.0 * total.completed / total.passes, 55);
    EXPECT_LE(100.0 * total.completed / total.passes, 90);
    EXPECT_LT(100.0 * total.missed / total.armed, 10);
    for (const uint32_t withIt :
         {total.withGoal, total.withThrowIn, total.withCorner, total.withGoalKick, total.withFoul}) {
        EXPECT_GE(withIt, kSeedsPlayed / 10);
    }
}
#endif

// Network machines and replays rely on this: the generator and the ball after every tick.
TEST_F(HeadlessMatch, IsTheSameFromOneSeedAfterAnotherMatch) {
    std::vector<uint32_t> states;
    const auto record = [&states] {
        states.push_back(MATCH_randstate());
        states.push_back(static_cast<uint32_t>(ball.position.x));
        states.push_back(static_cast<uint32_t>(ball.position.z));
    };
    const MatchFigures first = play(7, {.stepTicks = 1, .afterStep = record});
    const std::vector<uint32_t> inFreshProcess = std::exchange(states, {});
    play(8, {.stepTicks = 1, .afterStep = record});
    EXPECT_NE(states, inFreshProcess);
    states.clear();
    const MatchFigures again = play(7, {.stepTicks = 1, .afterStep = record});
    EXPECT_EQ(states, inFreshProcess);
    EXPECT_EQ(again.hash, first.hash);
}

// The same in every build. Change it only with the game's data or rules: it says that the match changed, not what is
// wrong.
TEST_F(HeadlessMatch, FingerprintOfSeedSeven) {
    constexpr uint64_t kSeedSevenHash = 0x4c02fd689f17fb32;
    const uint64_t hash = play(7, {.stepTicks = 1}).hash;
    EXPECT_EQ(hash, kSeedSevenHash) << std::hex << hash;
}

// A level cup tie goes to golden-goal extra time and then to a shoot-out, which always finds a winner.
TEST_F(HeadlessMatch, CupTiesPlayOnUntilTheyHaveAWinner) {
    matchsettings.tieRule = TieRule::SingleLeg;
    bool sawGoldenGoal = false;
    bool sawShootOut = false;
    for (uint32_t seed = 1; seed <= 64 && !(sawGoldenGoal && sawShootOut); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const MatchFigures figures = play(seed);
        EXPECT_TRUE(figures.finished);
        EXPECT_EQ(figures.endState, PlayState::Won);
        EXPECT_NE(figures.homeGoals, figures.awayGoals);
        sawGoldenGoal |= figures.periodsPlayed == 3 || figures.periodsPlayed == 4;
        sawShootOut |= figures.periodsPlayed == 5;
    }
    EXPECT_TRUE(sawGoldenGoal);
    EXPECT_TRUE(sawShootOut);
}

// A period counts as stuck three times its length and ten minutes after its start; a shoot-out, which has no length,
// only once no kick has been booked for 2400 ticks, so a long sudden death is played to its end.
TEST(PeriodDeadline, CutsAPeriodOnlyWhenItIsStuck) {
    constexpr uint32_t kStart = 1000;
    constexpr uint32_t kNever = 0;
    const struct {
        const char* name;
        PeriodKind kind;
        int32_t length;      // seconds
        uint32_t kickEvery;  // ticks; 0: none
        uint32_t played;     // ticks
        uint32_t stuckAt;    // ticks after the start
    } cases[] = {
        // 3 x 120 x 60 + 36000 = 57600, whatever is booked meanwhile.
        {"a half at its flat limit, goals or not", PeriodKind::FirstHalf, 120, 1000, 60000, 57601},
        {"a shoot-out booking kicks runs on past the flat limit", PeriodKind::ShootOut, 0, 1100, 60000, kNever},
        {"a shoot-out that books no kick", PeriodKind::ShootOut, 0, 0, 60000, 2401},
        {"a kick every 2400 ticks keeps it going", PeriodKind::ShootOut, 0, 2400, 60000, kNever},
        {"a kick every 2402 ticks comes too late", PeriodKind::ShootOut, 0, 2402, 60000, 2401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodRecord period = {.kind = c.kind, .length = c.length};
        PeriodDeadline deadline = startPeriodDeadline(period, kStart, 7);
        uint32_t stuckAt = kNever;
        for (uint32_t after = 1; after <= c.played && stuckAt == kNever; ++after) {
            const uint32_t kicks = 7 + (c.kickEvery == 0 ? 0 : after / c.kickEvery);
            if (periodDeadlinePassed(deadline, kStart + after, kicks)) stuckAt = after;
        }
        EXPECT_EQ(stuckAt, c.stuckAt);
    }
}

TEST_F(HeadlessMatch, PlaysNinetyMinutes) {
    matchsettings.halflength = 45;
    const MatchFigures figures = play(3);
    expectWholeMatch(figures);
    EXPECT_GE(figures.ticks, 90u * 60 * kTicksPerSecond);
}

TEST_F(HeadlessMatch, RunsOneAttemptOfEachDrill) {
    constexpr uint32_t kLongestAttempt = 10 * 60 * kTicksPerSecond;
    matchsettings.gametype = GameType::Training;
    for (const DrillType drill : {DrillType::Corner, DrillType::FreeKick, DrillType::OpenPlay, DrillType::Penalty}) {
        SCOPED_TRACE(testing::Message() << "drill " << static_cast<int>(drill));
        ASSERT_TRUE(startHeadlessEngine(files(), 5, ScheduleKind::Drill));
        // As the training menus start a scene.
        PHASE_init(drill, {.outfield = kPlayersPerTeam - 1}, {.outfield = kPlayersPerTeam - 1});
        PHASE_kickoff();
        while (drillphase.lastoutcome.lastresult == DrillResult::None && matchclock.ticks < kLongestAttempt) {
            advancematch(2 << 16, 2 << 16);
        }
        EXPECT_NE(drillphase.lastoutcome.lastresult, DrillResult::None);
        exitmatchengine();
    }
}

}  // namespace
