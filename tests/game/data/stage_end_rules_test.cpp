// The two end tests that a competition's program may set for the start of its next stage: one ends the tournament
// unless a user team is in the state's team pool, the other when every user team is out. No shipped program sets
// either, so the cases set them on the state by hand, at the end of the champions' cup's qualifying round.
#include <memory>

#include "game/data/tournament/queries.h"
#include "game/data/tournament/stages.h"
#include "tests/game/data/football_data_test.h"

namespace {

class StageEndTests : public FootballData {
protected:
    // The qualifying ties played, with the draw of the group stage still to come.
    void reachTheGroupDraw(std::initializer_list<TeamId> users) {
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::ChampionsCup, users)));
        for (int guard = 0; guard < 400 && !cup().stagePending && !cup().finished; ++guard) {
            cup().waiting = false;
            TOURN_play(cup());
            if (!cup().stagePending && !cup().finished) {
                TOURN_finishuserfixture(cup());
            }
        }
        ASSERT_TRUE(cup().stagePending);
        ASSERT_FALSE(cup().finished);
        cup().waiting = false;
    }
};

// The qualifiers of a custom cup's groups are shuffled as the stage ends: fifty swaps of two draws each, and no other
// draw, so the generator stands a hundred draws on.
TEST_F(FootballData, ACustomCupsQualifiersAreShuffledWithFiftySwaps) {
    ASSERT_TRUE(TOURN_create(cup(), describeCustom({.kind = TournKind::CustomCup,
                                                    .shape = CustomShape::GroupsThenKnockOut,
                                                    .teamCount = 8,
                                                    .groups = 2,
                                                    .qualifiers = 2,
                                                    .tieLegs = 1,
                                                    .finalLegs = 1,
                                                    .meetings = 1})));
    const auto expected = std::make_unique<TMCUP>();
    expected->random = cup().random;
    for (int draw = 0; draw < 100; ++draw) TOURN_random(*expected);
    TOURN_endstage(cup());
    ASSERT_EQ(cup().competition.pool.size(), 4u);
    EXPECT_EQ(cup().random, expected->random);
}

enum class EndTest { None, UnlessUserInPool, IfUsersAreOut };

struct StageEndCase {
    const char* name;
    EndTest test;
    std::vector<TeamId> pool;    // the state's team pool
    std::vector<bool> usersOut;  // for each user team in order
    bool ends;
};

TEST_F(StageEndTests, EndsTheTournamentOnlyWhenItsEndTestHolds) {
    const StageEndCase kCases[] = {
        {"no test: the next stage is built", EndTest::None, {}, {true, true}, false},
        {"pool test, pool empty: ends", EndTest::UnlessUserInPool, {}, {false, false}, true},
        {"pool test, another team alone in the pool: ends",
         EndTest::UnlessUserInPool,
         {kKingsmere},
         {false, false},
         true},
        {"pool test, the first user team in the pool: goes on",
         EndTest::UnlessUserInPool,
         {kValdoro},
         {false, false},
         false},
        {"pool test, the second user team in the pool: goes on",
         EndTest::UnlessUserInPool,
         {kKingsmere, kHarrowgate},
         {false, false},
         false},
        {"pool test ignores users being out", EndTest::UnlessUserInPool, {kValdoro}, {true, true}, false},
        {"out test, every user team out: ends", EndTest::IfUsersAreOut, {}, {true, true}, true},
        {"out test, the first still in: goes on", EndTest::IfUsersAreOut, {}, {false, true}, false},
        {"out test, the second still in: goes on", EndTest::IfUsersAreOut, {}, {true, false}, false},
        {"out test ignores the pool", EndTest::IfUsersAreOut, {kKingsmere}, {false, false}, false},
    };
    // The library's file threads do not survive a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const StageEndCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                reachTheGroupDraw({kValdoro, kHarrowgate});
                TournCompetition& competition = cup().competition;
                if (competition.userTeams.size() != c.usersOut.size()) {
                    std::fprintf(stderr, "%zu user teams in the competition", competition.userTeams.size());
                    std::_Exit(2);
                }
                for (size_t i = 0; i < c.usersOut.size(); ++i) {
                    competition.userTeams[i].out = c.usersOut[i];
                }
                cup().teamPool = c.pool;
                competition.endUnlessUserInTeamPool = c.test == EndTest::UnlessUserInPool;
                competition.endIfUsersAreOut = c.test == EndTest::IfUsersAreOut;
                const int stage = competition.currentStage;
                const TournRandomState random = cup().random;

                TOURN_nextstage(cup());

                bool right = cup().finished == c.ends;
                if (c.ends) {
                    // Stopped there: the test is cleared and no draw of the next stage was made.
                    right = right && !competition.endUnlessUserInTeamPool && !competition.endIfUsersAreOut &&
                            cup().random == random && competition.currentStage == stage;
                } else {
                    // The next segment of the program may set the tests anew, so they are not looked at here.
                    right = right && cup().random != random && competition.stage.groupCount > 0;
                }
                std::fprintf(stderr, "finished %d tests %d %d random %s groups %d", cup().finished,
                             competition.endUnlessUserInTeamPool, competition.endIfUsersAreOut,
                             cup().random == random ? "untouched" : "drawn", competition.stage.groupCount);
                std::fflush(stderr);
                std::_Exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace
