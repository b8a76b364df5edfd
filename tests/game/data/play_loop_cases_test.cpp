// The play loop on a real league: it plays the computer's fixtures in date order and stops at the user's, notes that it
// waits, and has the computer play it when asked; a pause stops it after one fixture.
#include "game/data/tournament/save_image.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Tests share cup() and svtmp: TOURN_play brings the season to a stop, and TOURN_finishuserfixture
// then acts on the fixture it stopped at, so the order of the calls matters.
class PlayLoopCases : public FootballData {
protected:
    void SetUp() override {
        TOURN_initstats();
        // A fatal failure here keeps the test body from running, so no test works on a league that
        // was not created.
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
    }

    // The list holds copies, so it has to be taken after the play that a test wants to look at.
    static std::vector<TournFixture> inDateOrder() {
        std::vector<TournFixture> fixtures;
        for (int i = 0; i < TOURN_fixturecount(cup()); ++i) fixtures.push_back(TOURN_fixture(cup(), i));
        return fixtures;
    }

    // Compares identity alone and leaves out the played flag and the goals, so a fixture still
    // matches after its result is in.
    static bool isCurrent(const TournFixture& fixture) {
        const TournFixture current = TOURN_currentfixture(cup());
        return fixture.home == current.home && fixture.away == current.away && fixture.number == current.number;
    }
};

TEST_F(PlayLoopCases, TheLoopStopsAtTheUsersFirstFixture) {
    TOURN_play(cup());
    const TournFixture current = TOURN_currentfixture(cup());
    EXPECT_TRUE(current.user);
    EXPECT_FALSE(current.played);
    EXPECT_EQ(cup().codeIndex, 0) << "the waiting code does not move the index on";
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Waiting);
    EXPECT_FALSE(cup().finished);
    // Every fixture before it in date order is played, none after it.
    bool before = true;
    // The flag flips at the user's fixture, which is skipped because its state was checked above.
    for (const TournFixture& fixture : inDateOrder()) {
        if (isCurrent(fixture)) {
            before = false;
            continue;
        }
        EXPECT_EQ(fixture.played, before) << fixture.home << " v " << fixture.away;
    }
    // Calls are counted, not fixtures: one TOURN_play gives 1 however many fixtures it played.
    EXPECT_EQ(cup().playLoopCount, 1);
}

TEST_F(PlayLoopCases, TheLoopDoesNotPlayTheUsersFixtureItself) {
    TOURN_play(cup());
    const TournFixture waiting = TOURN_currentfixture(cup());
    TOURN_play(cup());
    EXPECT_FALSE(TOURN_currentfixture(cup()).played);
    EXPECT_EQ(TOURN_currentfixture(cup()), waiting);
}

TEST_F(PlayLoopCases, TheComputerPlaysTheUsersFixtureWhenAsked) {
    TOURN_play(cup());
    const TournFixture waiting = TOURN_currentfixture(cup());
    const int played = cup().competition.fixturesPlayed;
    TOURN_finishuserfixture(cup());
    int found = 0;
    // The copy in `waiting` keeps its old played flag, so the stage's own record is looked up;
    // counting the matches catches a missing or doubled one.
    for (const TournFixture& fixture : cup().competition.stage.fixtures) {
        if (fixture.home == waiting.home && fixture.away == waiting.away && fixture.number == waiting.number) {
            EXPECT_TRUE(fixture.played);
            ++found;
        }
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(cup().competition.fixturesPlayed, played + 1);
    // Slot 0 held Waiting until now; the outcome overwrites it because the index had not moved.
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Simulated);
    EXPECT_EQ(cup().codeIndex, 1) << "the computer's code moves the index on";
}

TEST_F(PlayLoopCases, APauseStopsTheLoopAfterOneFixtureAndIsCleared) {
    TOURN_play(cup());
    // Without this the loop would stop at the same user fixture again and the pause would have
    // nothing to act on.
    TOURN_finishuserfixture(cup());
    const int played = cup().competition.fixturesPlayed;
    cup().competition.pauseAfterFixture = true;
    TOURN_play(cup());
    // If the loop stopped at a user fixture instead, the count may not have risen, so it is not
    // compared.
    if (!TOURN_currentfixture(cup()).user) {
        EXPECT_EQ(cup().competition.fixturesPlayed, played + 1) << "one computer fixture, then the pause";
    }
    EXPECT_FALSE(cup().competition.pauseAfterFixture);
}

TEST_F(PlayLoopCases, AFinishedTournamentIsNotPlayedOn) {
    TOURN_play(cup());
    cup().finished = true;
    const int played = cup().competition.fixturesPlayed;
    // The loop would stop at the unplayed user fixture anyway, so it is this count that shows the
    // call returned at once.
    const int calls = cup().playLoopCount;
    TOURN_play(cup());
    EXPECT_EQ(cup().competition.fixturesPlayed, played);
    EXPECT_EQ(cup().playLoopCount, calls);
}

TEST_F(PlayLoopCases, PlayingEverythingFinishesTheLeague) {
    TOURN_simulaterest(cup());
    for (const TournFixture& fixture : cup().competition.stage.fixtures) EXPECT_TRUE(fixture.played || fixture.user);
    TOURN_play(cup());
    // Ends on a finished season, a computer fixture or a played one, so it cannot repeat on the
    // same fixture; the body is skipped when nothing of the user's is left open.
    while (!cup().finished && TOURN_currentfixture(cup()).user && !TOURN_currentfixture(cup()).played) {
        TOURN_finishuserfixture(cup());
        TOURN_play(cup());
    }
    EXPECT_TRUE(cup().finished);
    // Twenty teams meeting twice: 380 fixtures.
    EXPECT_EQ(cup().competition.fixturesPlayed, 380);
}

}  // namespace
