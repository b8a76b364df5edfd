// The season's play loop: it plays the computer's fixtures in date order, stops at each fixture that a person plays
// without skipping it, notes what became of each such fixture for a later replay, awards a fixture that a side cannot
// field, and stops when a new knock-out round has been drawn.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include "game/data/database/record_list.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/save_image.h"
#include "game/data/tournament/simulation.h"
#include "game/data/tournament/standings.h"
#include "tests/game/data/football_data_test.h"

namespace {

using PlayLoopRules = FootballData;

int teamPosition(TeamId team) {
    return *KDDB_listfind(KDDB_list(KddbListId::Teams), team);
}

void storeWord(KddbSquadWord word) {
    KddbList& words = KDDB_list(KddbListId::Transfers);
    const int index = *KDDB_listgetoradd(words, word.player, word.source);
    mapSquadWord(FieldWriter{words.record(index)}, word);
}

// Sends every player after the first `keep` of the squad away, so that the team has `keep` left.
void cutSquadTo(TeamId id, int keep) {
    const KddbTeamInfo before = KDDB_getteaminfo(id).value();
    ASSERT_GE(before.squadCount, keep);
    for (int entry = keep; entry < before.squadCount; ++entry) {
        storeWord({before.squad[entry], static_cast<uint16_t>(teamPosition(id)), KddbSquadWord::kNoTeam});
    }
    ASSERT_EQ(KDDB_getteaminfo(id)->squadCount, keep);
}

// The place in date order of a fixture.
int placeOf(const TMCUP& state, const TournFixture& fixture) {
    for (int place = 0; place < TOURN_fixturecount(state); ++place) {
        const TournFixture other = TOURN_fixture(state, place);
        if (other.home == fixture.home && other.away == fixture.away && other.group == fixture.group &&
            other.number == fixture.number)
            return place;
    }
    return -1;
}

bool involves(const TournFixture& fixture, TeamId team) {
    return fixture.home == team || fixture.away == team;
}

void createLeague(TMCUP& state) {
    ASSERT_TRUE(TOURN_create(state, describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
}

// Four clubs, every one of them a person's, in one-legged ties: a semi-final round and then the final.
TournDescription fourClubCup() {
    TournDescription shape;
    shape.kind = TournKind::CustomCup;
    shape.shape = CustomShape::KnockOut;
    shape.teamCount = 4;
    shape.tieLegs = 1;
    shape.finalLegs = 1;
    shape.startMonth = 7;
    shape.meetings = 1;
    shape.name.assign("Four Clubs");
    TournDescription cup = describeCustom(shape, kAlbria);
    cup.userTeamCount = 4;
    std::copy_n(cup.teams.begin(), 4, cup.userTeams.begin());
    return cup;
}

// The player must see every earlier fixture played, his own not played, and nothing after it played.
TEST_F(PlayLoopRules, StopsAtTheUsersFixtureWithoutPlayingOrSkippingIt) {
    TMCUP& state = cup();
    createLeague(state);
    const int loopsBefore = state.playLoopCount;
    const int takenBefore = state.fixturesTaken;

    TOURN_play(state);
    const TournFixture stop = TOURN_currentfixture(state);
    ASSERT_TRUE(stop.user);
    EXPECT_TRUE(involves(stop, kKingsmere));
    EXPECT_FALSE(stop.played);
    const uint32_t stopKey = TOURN_fixturekey(stop);
    int played = 0;
    for (int place = 0; place < TOURN_fixturecount(state); ++place) {
        const TournFixture fixture = TOURN_fixture(state, place);
        SCOPED_TRACE(place);
        if (TOURN_fixturekey(fixture) < stopKey) {
            EXPECT_TRUE(fixture.played);
        }
        if (TOURN_fixturekey(fixture) > stopKey) {
            EXPECT_FALSE(fixture.played);
        }
        if (fixture.played) {
            EXPECT_FALSE(fixture.user);
            ++played;
        }
    }
    EXPECT_EQ(state.competition.fixturesPlayed, played);
    EXPECT_FALSE(state.waiting);
    EXPECT_FALSE(state.finished);
    // Reaching his fixture notes it as waiting for him, in the place where its fate will be written.
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Waiting);
    EXPECT_EQ(state.codeIndex, 0);
    EXPECT_EQ(state.playLoopCount, loopsBefore + 1);
    // Each fixture reached counts once: those played, and his.
    EXPECT_EQ(state.fixturesTaken, takenBefore + played + 1);

    // Asked again, the loop stops at the same fixture: it is not skipped, nor counted twice.
    TOURN_play(state);
    EXPECT_EQ(TOURN_currentfixture(state), stop);
    EXPECT_EQ(state.competition.fixturesPlayed, played);
    EXPECT_EQ(state.codeIndex, 0);
    EXPECT_EQ(state.fixturesTaken, takenBefore + played + 1);
    EXPECT_EQ(state.playLoopCount, loopsBefore + 2);
}

TEST_F(PlayLoopRules, TheComputerPlaysTheUsersFixtureAndTheLoopGoesOnToHisNext) {
    TMCUP& state = cup();
    createLeague(state);
    TOURN_play(state);
    const TournFixture first = TOURN_currentfixture(state);
    ASSERT_TRUE(first.user);
    const int place = placeOf(state, first);
    const int playedBefore = state.competition.fixturesPlayed;

    TOURN_finishuserfixture(state);
    EXPECT_TRUE(TOURN_fixture(state, place).played);
    EXPECT_EQ(state.competition.fixturesPlayed, playedBefore + 1);
    EXPECT_EQ(TOURN_findrow(state.competition.stage.groups[first.group], kKingsmere)->played, 1);
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Simulated);
    EXPECT_EQ(state.codeIndex, 1);

    TOURN_play(state);
    const TournFixture next = TOURN_currentfixture(state);
    EXPECT_TRUE(next.user);
    EXPECT_TRUE(involves(next, kKingsmere));
    EXPECT_FALSE(next.played);
    EXPECT_NE(placeOf(state, next), place);
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Simulated);
    EXPECT_EQ(TOURN_getcode(svtmp, 1), FixtureCode::Waiting);
    EXPECT_EQ(state.codeIndex, 1);
}

TEST_F(PlayLoopRules, NothingIsPlayedForAFinishedOrWaitingTournament) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "waiting");
        TMCUP& state = cup();
        createLeague(state);
        TOURN_play(state);
        const TournFixture stop = TOURN_currentfixture(state);
        const int played = state.competition.fixturesPlayed;
        const int loops = state.playLoopCount;
        const int taken = state.fixturesTaken;
        (finished ? state.finished : state.waiting) = true;

        if (finished) {
            TOURN_finishuserfixture(state);
        } else {
            TOURN_advance(state);
        }
        const TournRandomState random = state.random;
        TOURN_play(state);
        EXPECT_EQ(state.random, random) << "nothing is drawn";
        EXPECT_EQ(state.fixturesTaken, taken);
        EXPECT_FALSE(TOURN_fixture(state, placeOf(state, stop)).played);
        EXPECT_EQ(state.competition.fixturesPlayed, played);
        EXPECT_EQ(state.codeIndex, 0);
        EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Waiting);
        // A call that returns at once is no call of the loop.
        EXPECT_EQ(state.playLoopCount, loops);
        TOURN_free();
        svtmp.clear();
        TOURN_alloc();
        TOURN_initstats();
    }
}

TEST_F(PlayLoopRules, APausedCompetitionPlaysOneFixtureAndStops) {
    TMCUP& state = cup();
    createLeague(state);
    for (int place = 0; place < TOURN_fixturecount(state); ++place) TOURN_setfixtureflag(state, place, false);
    state.competition.pauseAfterFixture = true;

    TOURN_play(state);
    EXPECT_EQ(state.competition.fixturesPlayed, 1);
    EXPECT_FALSE(state.competition.pauseAfterFixture);

    // Without a pause or a fixture of his, the season plays to its end.
    TOURN_play(state);
    EXPECT_TRUE(state.finished);
    EXPECT_EQ(state.competition.fixturesPlayed, TOURN_fixturecount(state));
    EXPECT_EQ(state.codeIndex, 0);
}

struct ForfeitCase {
    const char* name;
    int homePlayers;  // left in the squad; 0 leaves it whole
    int awayPlayers;
    bool awarded;
    uint32_t homeGoals;
    uint32_t awayGoals;
};

// Seven is the fewest that a side may field.
constexpr ForfeitCase kForfeitCases[] = {
    {"both sides whole", 0, 0, false, 0, 0},
    {"both sides can field seven", 7, 7, false, 0, 0},
    {"neither side can field seven", 6, 6, true, 0, 0},
    {"only the home side can field seven", 7, 6, true, 2, 0},
    {"only the away side can field seven", 6, 7, true, 0, 2},
    {"only the away side is short", 0, 6, true, 2, 0},
};

TEST_F(PlayLoopRules, AForfeitGivesTheSideThatCanFieldSevenTwoNilAndDrawsNothing) {
    TMCUP& state = cup();
    createLeague(state);
    TOURN_play(state);
    const TournFixture fixture = TOURN_currentfixture(state);
    ASSERT_TRUE(fixture.user);
    int awards = 0;
    for (const ForfeitCase& c : kForfeitCases) {
        SCOPED_TRACE(c.name);
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        if (c.homePlayers != 0) cutSquadTo(fixture.home, c.homePlayers);
        if (c.awayPlayers != 0) cutSquadTo(fixture.away, c.awayPlayers);
        matchlog.score = {9, 9};
        const TournRandomState random = state.random;
        const int index = state.codeIndex;

        TournFixture copy = fixture;
        EXPECT_EQ(TOURN_forfeit(state, copy), c.awarded);
        EXPECT_EQ(state.random, random);
        if (!c.awarded) {
            EXPECT_EQ(state.codeIndex, index);
            continue;
        }
        EXPECT_EQ(matchlog.score[0], c.homeGoals);
        EXPECT_EQ(matchlog.score[1], c.awayGoals);
        // Code 2 is read back with its stored result, and the next code follows it.
        EXPECT_EQ(TOURN_getcode(svtmp, index), FixtureCode::Stored);
        EXPECT_EQ(state.codeIndex, index + 1);
        EXPECT_EQ(svtmp.result(awards),
                  std::make_pair(static_cast<uint8_t>(c.homeGoals), static_cast<uint8_t>(c.awayGoals)));
        ++awards;
    }
}

TEST_F(PlayLoopRules, ShortSquadsOfTwoComputerTeamsAreNotAwarded) {
    TMCUP& state = cup();
    createLeague(state);
    TournFixture other;
    for (int place = 0; place < TOURN_fixturecount(state); ++place) {
        other = TOURN_fixture(state, place);
        if (!involves(other, kKingsmere)) break;
    }
    ASSERT_FALSE(involves(other, kKingsmere));
    cutSquadTo(other.home, 6);
    cutSquadTo(other.away, 6);
    EXPECT_FALSE(TOURN_forfeit(state, other));
    EXPECT_EQ(state.codeIndex, 0);
}

TEST_F(PlayLoopRules, AForfeitedUserFixtureIsRecordedWithItsAwardedScore) {
    TMCUP& state = cup();
    createLeague(state);
    TOURN_play(state);
    const TournFixture fixture = TOURN_currentfixture(state);
    ASSERT_TRUE(fixture.user);
    const TeamId opponent = fixture.home == kKingsmere ? fixture.away : fixture.home;
    cutSquadTo(opponent, 6);

    TOURN_finishuserfixture(state);
    const TournFixture after = TOURN_fixture(state, placeOf(state, fixture));
    EXPECT_TRUE(after.played);
    // Kingsmere, whole, takes the two goals.
    EXPECT_EQ(after.homeGoals, fixture.home == kKingsmere ? 2 : 0);
    EXPECT_EQ(after.awayGoals, fixture.home == kKingsmere ? 0 : 2);
    EXPECT_EQ(TOURN_findrow(state.competition.stage.groups[fixture.group], kKingsmere)->won, 1);
    // The award's code, not the computer's.
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Stored);
    EXPECT_EQ(state.codeIndex, 1);
}

struct SquadCountCase {
    const char* name;
    int keep;  // 0 leaves the squad whole
    int onTheSheet;
};

constexpr SquadCountCase kSquadCountCases[] = {
    {"a whole squad fills the eleven places", 0, 11},
    {"seven players fill seven", 7, 7},
    {"six fill six", 6, 6},
};

TEST_F(PlayLoopRules, TheSquadCountIsThePlacesOfTheLineUpThatHoldAPlayer) {
    for (const SquadCountCase& c : kSquadCountCases) {
        SCOPED_TRACE(c.name);
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        if (c.keep != 0) cutSquadTo(kHarrowgate, c.keep);
        EXPECT_EQ(TOURN_squadcount(kHarrowgate), c.onTheSheet);
    }
}

TEST_F(PlayLoopRules, ContinuingStopsWhenANewKnockOutRoundHasBeenDrawn) {
    TMCUP& state = cup();
    const TournDescription description = fourClubCup();
    ASSERT_TRUE(isSoundDescription(description));
    ASSERT_TRUE(TOURN_create(state, description));
    const TournRound firstRound = TOURN_groupkind(state);
    // The computer is to play the whole first round.
    for (int place = 0; place < TOURN_fixturecount(state); ++place) TOURN_setfixtureflag(state, place, false);

    TOURN_advance(state);
    EXPECT_NE(TOURN_groupkind(state), firstRound);
    const TournFixture final = TOURN_currentfixture(state);
    EXPECT_TRUE(final.user);
    // The final is the person's to play: continuing must not have the computer play it.
    EXPECT_FALSE(final.played);
    EXPECT_FALSE(state.finished);
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Waiting);
    EXPECT_EQ(state.codeIndex, 0);
}

TEST_F(PlayLoopRules, ContinuingAtTheUsersFixtureHasTheComputerPlayOnlyThatOne) {
    TMCUP& state = cup();
    createLeague(state);
    TOURN_play(state);
    const TournFixture stop = TOURN_currentfixture(state);
    ASSERT_TRUE(stop.user);
    const int played = state.competition.fixturesPlayed;

    TOURN_advance(state);
    EXPECT_TRUE(TOURN_fixture(state, placeOf(state, stop)).played);
    EXPECT_EQ(state.competition.fixturesPlayed, played + 1);
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Simulated);
    EXPECT_EQ(state.codeIndex, 1);
}

// Finishing the user's fixture records it only while it is unplayed: recording the one that the computer has just
// played again would count its points twice. A second continue goes on to the user's next fixture instead.
TEST_F(PlayLoopRules, ContinuingTwiceNeverRecordsTheSameFixtureTwice) {
    TMCUP& state = cup();
    createLeague(state);
    TOURN_play(state);
    const TournFixture first = TOURN_currentfixture(state);
    ASSERT_TRUE(first.user);
    const int played = state.competition.fixturesPlayed;
    const auto kingsmere = [&] { return *TOURN_findrow(state.competition.stage.groups[first.group], kKingsmere); };

    TOURN_finishuserfixture(state);
    TOURN_finishuserfixture(state);
    EXPECT_EQ(state.competition.fixturesPlayed, played + 1);
    EXPECT_EQ(kingsmere().played, 1);
    EXPECT_EQ(state.codeIndex, 1);

    TOURN_advance(state);
    const TournFixture second = TOURN_currentfixture(state);
    EXPECT_NE(placeOf(state, second), placeOf(state, first));
    EXPECT_TRUE(second.user);
    EXPECT_TRUE(second.played);
    EXPECT_EQ(kingsmere().played, 2);
    int rowsPlayed = 0;
    for (const TournTableRow& row : state.competition.stage.groups[first.group].rows) rowsPlayed += row.played;
    // Every fixture recorded once: two table rows each.
    EXPECT_EQ(rowsPlayed, 2 * state.competition.fixturesPlayed);
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Simulated);
    EXPECT_EQ(TOURN_getcode(svtmp, 1), FixtureCode::Simulated);
    EXPECT_EQ(state.codeIndex, 2);
}

// The champions' cup's seeds join at the group stage, so its qualifying round is none of their business.
TEST_F(PlayLoopRules, AQualifyingRoundWithoutTheUsersTeamPlaysItself) {
    TMCUP& state = cup();
    ASSERT_TRUE(TOURN_create(state, describeTournament(TournKind::ChampionsCup, {kValdoro})));
    const int loops = state.playLoopCount;
    ASSERT_GT(TOURN_fixturecount(state), 0);

    TOURN_resolvepending(state);
    for (int place = 0; place < TOURN_fixturecount(state); ++place) {
        SCOPED_TRACE(place);
        EXPECT_TRUE(TOURN_fixture(state, place).played);
    }
    EXPECT_FALSE(state.waiting);
    EXPECT_EQ(state.playLoopCount, loops + 1);
}

TEST_F(PlayLoopRules, TheEndOfAStageWaitsUntilTheUserHasSeenIt) {
    TMCUP& state = cup();
    ASSERT_TRUE(TOURN_create(state, describeTournament(TournKind::ChampionsCup, {kValdoro})));
    TOURN_play(state);
    for (int place = 0; place < TOURN_fixturecount(state); ++place) {
        SCOPED_TRACE(place);
        EXPECT_TRUE(TOURN_fixture(state, place).played);
    }
    EXPECT_TRUE(state.waiting);
    EXPECT_FALSE(state.finished);
    const int played = state.competition.fixturesPlayed;
    TOURN_play(state);
    EXPECT_EQ(state.competition.fixturesPlayed, played);
}

TEST_F(PlayLoopRules, PlayingEverythingLeftFinishesTheSeason) {
    TMCUP& state = cup();
    createLeague(state);
    // As when the user's team can no longer reach anything.
    for (int place = 0; place < TOURN_fixturecount(state); ++place) TOURN_setfixtureflag(state, place, false);
    TOURN_simulaterest(state);
    EXPECT_EQ(state.competition.fixturesPlayed, TOURN_fixturecount(state));
    EXPECT_EQ(state.competition.fixturesPlayed, 380) << "twenty teams meeting twice";
    EXPECT_EQ(state.competition.currentStage, state.competition.stageCount);
    EXPECT_TRUE(state.finished);
    EXPECT_FALSE(state.waiting);
}

// Ends the test program with a failure when a call does not come back within the time.
class HangLimit {
public:
    explicit HangLimit(unsigned seconds) {
        std::signal(SIGALRM, [](int) {
            constexpr char kMessage[] = "the call never came back\n";
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
            _exit(1);
        });
        alarm(seconds);
    }
    ~HangLimit() { alarm(0); }
    HangLimit(const HangLimit&) = delete;
    HangLimit& operator=(const HangLimit&) = delete;
};

// The screens only ask for this once the user's teams are out, but a team of his still in must not stop it for
// ever: the computer plays his fixtures too, each noted as the computer's.
TEST_F(PlayLoopRules, PlayingEverythingLeftEndsWithTheUsersTeamStillIn) {
    TMCUP& state = cup();
    createLeague(state);
    int userFixtures = 0;
    for (int place = 0; place < TOURN_fixturecount(state); ++place) userFixtures += TOURN_fixture(state, place).user;
    ASSERT_GT(userFixtures, 1);

    {
        const HangLimit limit(60);
        TOURN_simulaterest(state);
    }
    EXPECT_TRUE(state.finished);
    EXPECT_TRUE(state.competition.finished);
    EXPECT_EQ(state.competition.fixturesPlayed, TOURN_fixturecount(state));
    for (int place = 0; place < TOURN_fixturecount(state); ++place) EXPECT_TRUE(TOURN_fixture(state, place).played);
    EXPECT_EQ(state.codeIndex, userFixtures);
    for (int code = 0; code < userFixtures; ++code) EXPECT_EQ(TOURN_getcode(svtmp, code), FixtureCode::Simulated);
}

TEST_F(PlayLoopRules, TheSeedsSeasonGoesStraightToHisGroupMatch) {
    TMCUP& state = cup();
    ASSERT_TRUE(TOURN_create(state, describeTournament(TournKind::ChampionsCup, {kValdoro})));
    TOURN_playtonext(state);
    const TournFixture stop = TOURN_currentfixture(state);
    EXPECT_TRUE(stop.user);
    EXPECT_TRUE(involves(stop, kValdoro));
    EXPECT_FALSE(stop.played);
    EXPECT_FALSE(state.waiting);
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Waiting);
}

TEST_F(PlayLoopRules, AQualifyingRoundIsNotSkippedForTheTeamInItOrOnceTheLoopHasRun) {
    const TeamId qualifier = KDDB_groupteams(kChampionsCupFirstTie).front();
    struct {
        const char* name;
        TeamId user;
        bool loopHasRun;
    } cases[] = {
        {"the user's team is in the qualifying round", qualifier, false},
        {"the loop has run already", kValdoro, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMCUP& state = cup();
        ASSERT_TRUE(TOURN_create(state, describeTournament(TournKind::ChampionsCup, {c.user})));
        if (c.loopHasRun) state.playLoopCount = 1;
        TOURN_resolvepending(state);
        EXPECT_EQ(state.competition.fixturesPlayed, 0);
        TOURN_free();
        svtmp.clear();
        TOURN_alloc();
        TOURN_initstats();
    }
}

// A state built by hand: two groups of a league stage, each with its own run of fixtures.
std::unique_ptr<TMCUP> twoGroups(std::array<int, 4> days, std::array<bool, 4> user, std::array<int, 2> played,
                                 std::array<int, 4> hours = {15, 15, 15, 15}) {
    auto state = std::make_unique<TMCUP>();
    state->kind = TournKind::CustomLeague;
    TournStage& stage = state->competition.stage;
    stage.format = TournFormat::League;
    stage.groupCount = 2;
    for (int fixture = 0; fixture < 4; ++fixture) {
        TournFixture f;
        f.home = static_cast<TeamId>(100 + fixture);
        f.away = static_cast<TeamId>(200 + fixture);
        f.group = static_cast<uint8_t>(fixture / 2);
        f.number = static_cast<uint16_t>(fixture % 2);
        f.date = {.year = 0, .month = 8, .day = static_cast<uint8_t>(days[fixture])};
        f.hour = static_cast<uint8_t>(hours[fixture]);
        f.user = user[fixture];
        f.played = fixture % 2 < played[fixture / 2];
        stage.fixtures.push_back(f);
    }
    for (int group = 0; group < 2; ++group) {
        stage.groups[group].firstFixture = 2 * group;
        stage.groups[group].fixtureCount = 2;
        stage.groups[group].fixturesPlayed = played[group];
        stage.groups[group].size = 2;
    }
    return state;
}

struct NextFixtureCase {
    const char* name;
    std::array<int, 4> days;  // group 0's two fixtures, then group 1's
    std::array<bool, 4> user;
    std::array<int, 2> played;
    bool userOnly;
    bool found;
    int group;
    int fixture;                               // in the stage
    std::array<int, 4> hours{15, 15, 15, 15};  // the kick-off hour of each fixture
};

// clang-format off
constexpr NextFixtureCase kNextFixtureCases[] = {
    {"the other group's fixture is earlier", {9, 20, 5, 21}, {}, {0, 0}, false, true, 1, 2},
    // The date key counts the group down, so that two fixtures never tie and the higher group goes first.
    {"at the same kick-off the higher group goes first", {9, 20, 9, 21}, {}, {0, 0}, false, true, 1, 2},
    {"an hour earlier comes first, though its group is lower", {9, 20, 9, 21}, {}, {0, 0}, false, true, 0, 0, {14, 15, 15, 15}},
    {"a group's next is after those it has played", {3, 20, 9, 21}, {}, {1, 0}, false, true, 1, 2},
    {"a finished group offers nothing", {3, 4, 9, 21}, {}, {2, 0}, false, true, 1, 2},
    {"every group finished", {3, 4, 9, 21}, {}, {2, 2}, false, false, 0, 0},
    {"the user's earliest, past earlier computer fixtures", {3, 20, 5, 10}, {false, true, false, true}, {0, 0}, true, true, 1, 3},
    {"the user's at the same kick-off: the higher group", {3, 10, 5, 10}, {false, true, false, true}, {0, 0}, true, true, 1, 3},
    {"a user fixture already played is passed over", {3, 20, 5, 30}, {true, true, false, true}, {1, 0}, true, true, 0, 1},
    {"no user fixture left", {3, 20, 5, 10}, {true, false, false, false}, {1, 0}, true, false, 0, 0},
};
// clang-format on

TEST(NextFixtureRules, TheEarliestFixtureIsTakenAndTheHigherGroupAtTheSameKickOff) {
    for (const NextFixtureCase& c : kNextFixtureCases) {
        SCOPED_TRACE(c.name);
        auto state = twoGroups(c.days, c.user, c.played, c.hours);
        const bool found = c.userOnly ? TOURN_finduserfixture(*state) : TOURN_findnextfixture(*state);
        EXPECT_EQ(found, c.found);
        if (!c.found) continue;
        EXPECT_EQ(state->competition.stage.currentGroup, c.group);
        EXPECT_EQ(TOURN_currentfixture(*state), state->competition.stage.fixtures[c.fixture]);
    }
}

// Counts draws by taking them from a copy of the generator.
TournRandomState afterDraws(TournRandomState random, int draws, uint16_t* last = nullptr, int lastAt = 0) {
    auto scratch = std::make_unique<TMCUP>();
    scratch->random = random;
    for (int draw = 1; draw <= draws; ++draw) {
        const uint16_t value = TOURN_random(*scratch);
        if (last != nullptr && draw == lastAt) *last = value;
    }
    return scratch->random;
}

struct DrawCountCase {
    const char* name;
    uint8_t homeGoals;
    uint8_t awayGoals;
    int draws;  // each side: a booking, one for each of its goals, an injury and 25 for the squad places
};

constexpr DrawCountCase kDrawCountCases[] = {
    {"goalless", 0, 0, 27 + 27},
    {"two-one", 2, 1, 29 + 28},
    {"nil-four", 0, 4, 27 + 31},
};

TEST_F(PlayLoopRules, AReplayedFixtureDrawsAsManyNumbersAsItsFirstPlayAndBooksNothing) {
    TMCUP& state = cup();
    createLeague(state);
    for (const DrawCountCase& c : kDrawCountCases) {
        SCOPED_TRACE(c.name);
        TournFixture fixture = TOURN_fixture(state, 0);
        fixture.homeGoals = c.homeGoals;
        fixture.awayGoals = c.awayGoals;
        for (const bool replaying : {true, false}) {
            SCOPED_TRACE(replaying ? "replayed" : "first play");
            KDDB_clearstats();
            state.replaying = replaying;
            const TournRandomState before = state.random;
            uint16_t lastSquadValue = 0;
            // The away side's first squad-place draw comes after the home side's draws and its own booking, goals
            // and injury.
            const TournRandomState expected =
                afterDraws(before, c.draws, &lastSquadValue, c.homeGoals + 27 + 1 + c.awayGoals + 1 + 1);

            TOURN_simulatestats(state, fixture);
            EXPECT_EQ(state.random, expected);
            if (replaying) {
                EXPECT_EQ(KDDB_statscount(), 0);
            } else {
                EXPECT_EQ(state.storedRandom, lastSquadValue);
                if (c.homeGoals + c.awayGoals > 0) {
                    EXPECT_GT(KDDB_statscount(), 0);
                }
            }
        }
    }
}

// One draw decides an injury: below 3276 a player is out for the draw mod 3 matches, 0 counting as 1.
TEST_F(PlayLoopRules, AnInjuryIsDrawnOnlyBelowOneInTwenty) {
    TMCUP& state = cup();
    createLeague(state);
    TournFixture fixture = TOURN_fixture(state, 0);
    fixture.homeGoals = 0;
    fixture.awayGoals = 0;
    const KddbTeamInfo home = KDDB_getteaminfo(fixture.home).value();
    const struct {
        const char* name;
        uint16_t injuryDraw;
        int matchesOut;  // of the home side's longest injury
    } kCases[] = {
        {"one below, 3275 mod 3 = 2", 3275, 2},
        {"at 3276 nobody", 3276, 0},
        {"3273 mod 3 = 0 counts as 1", 3273, 1},
        {"far above", 40000, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KDDB_clearstats();
        state.replaying = false;
        // The generator's first word adds to each draw one for one, so it sets the home side's second draw: with no
        // goals, its booking comes first and then its injury.
        TournRandomState random = state.random;
        random[0] = 0;
        uint16_t second = 0;
        afterDraws(random, 2, &second, 2);
        random[0] = static_cast<uint16_t>(c.injuryDraw - second);
        afterDraws(random, 2, &second, 2);
        ASSERT_EQ(second, c.injuryDraw);
        state.random = random;

        TOURN_simulatestats(state, fixture);
        int longest = 0;
        for (const PlayerId player : home.players())
            longest = std::max<int>(longest, KDDB_getplayerstats(player).injury);
        EXPECT_EQ(longest, c.matchesOut);
    }
}

// The saved point of a replay is far off unless given.
void startReplay(TMCUP& state, int savedFixturesTaken) {
    auto saved = std::make_unique<TMCUP>(state);
    saved->fixturesTaken = savedFixturesTaken;
    svtmp.storeProgress(*saved, KDDB_savestats());
    ASSERT_EQ(svtmp.fixturesTaken(), savedFixturesTaken);
    state.replaying = true;
}

TEST_F(PlayLoopRules, AReplayTakesTheUsersStoredScore) {
    TMCUP& state = cup();
    createLeague(state);
    startReplay(state, 10000);
    TOURN_setcode(svtmp, 0, FixtureCode::Stored);
    svtmp.appendResult(3, 1);
    const int loops = state.playLoopCount;

    TOURN_play(state);
    const TournFixture stop = TOURN_currentfixture(state);
    ASSERT_TRUE(stop.user);
    EXPECT_TRUE(stop.played);
    EXPECT_EQ(stop.homeGoals, 3);
    EXPECT_EQ(stop.awayGoals, 1);
    EXPECT_EQ(TOURN_findrow(state.competition.stage.groups[stop.group], kKingsmere)->played, 1);
    EXPECT_EQ(state.codeIndex, 1);
    EXPECT_EQ(state.resultCursor, 1);
    EXPECT_TRUE(state.replaying);
    // A replay's calls are not counted again.
    EXPECT_EQ(state.playLoopCount, loops);
}

TEST_F(PlayLoopRules, AReplayHasTheComputerPlayWhatTheComputerPlayedAndStopsAtAWaitingFixture) {
    for (const FixtureCode code : {FixtureCode::Simulated, FixtureCode::Waiting}) {
        SCOPED_TRACE(static_cast<int>(code));
        TMCUP& state = cup();
        createLeague(state);
        startReplay(state, 10000);
        TOURN_setcode(svtmp, 0, code);

        TOURN_play(state);
        const TournFixture stop = TOURN_currentfixture(state);
        ASSERT_TRUE(stop.user);
        EXPECT_EQ(stop.played, code == FixtureCode::Simulated);
        EXPECT_EQ(state.codeIndex, code == FixtureCode::Simulated ? 1 : 0);
        EXPECT_EQ(state.resultCursor, 0);
        TOURN_free();
        svtmp.clear();
        TOURN_alloc();
        TOURN_initstats();
    }
}

TEST_F(PlayLoopRules, AReplayThatReachesItsSavedPointGoesOnAsALiveSeason) {
    {
        // The saved point is the first fixture reached, which must be a computer fixture for the replay to end there.
        TMCUP& first = cup();
        createLeague(first);
        TOURN_play(first);
        ASSERT_GT(first.competition.fixturesPlayed, 0);
        TOURN_free();
        svtmp.clear();
        TOURN_alloc();
        TOURN_initstats();
    }
    TMCUP& state = cup();
    createLeague(state);
    startReplay(state, 1);
    const int loops = state.playLoopCount;

    TOURN_play(state);
    EXPECT_FALSE(state.replaying);
    const TournFixture stop = TOURN_currentfixture(state);
    ASSERT_TRUE(stop.user);
    EXPECT_FALSE(stop.played);
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Waiting);
    EXPECT_EQ(state.playLoopCount, loops);
}

}  // namespace
