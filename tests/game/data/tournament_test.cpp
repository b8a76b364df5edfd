#include <numeric>
#include <set>

#include "game/data/database/team_sheets.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/save_image.h"
#include "game/data/tournament/simulation.h"
#include "game/data/tournament/standings.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/recorded_reports.h"

using testing::ElementsAre;

namespace {

int dayNumber(const TournDate& date) {
    return (date.year * 12 + date.month) * 31 + date.day;
}

// Plays to the end, checking that every team's matches are on ever later days. Returns each stage's fixture count.
std::vector<int> playOut(TMCUP& state) {
    std::vector<int> counts;
    std::map<TeamId, int> lastDay;
    while (!state.competition.finished) {
        state.waiting = state.finished = false;
        for (const int stage = TOURN_currentstage(state); TOURN_currentstage(state) == stage;) {
            TOURN_play(state);
            TOURN_finishuserfixture(state);
        }
        counts.push_back(TOURN_fixturecount(state));
        for (int number = 0; number < counts.back(); ++number) {
            const TournFixture fixture = TOURN_fixture(state, number);
            EXPECT_TRUE(fixture.played);
            EXPECT_EQ(fixture.date.weekday, TOURN_weekday(fixture.date.month, fixture.date.day, fixture.date.year));
            for (const TeamId id : {fixture.home, fixture.away}) {
                EXPECT_TRUE(TOURN_isuserteam(state, id));
                EXPECT_LT(std::exchange(lastDay[id], dayNumber(fixture.date)), dayNumber(fixture.date));
            }
        }
    }
    EXPECT_TRUE(TOURN_isuserteam(state, TOURN_groupwinner(state)));
    EXPECT_NE(TOURN_groupwinner(state), TOURN_grouprunnerup(state));
    return counts;
}

TournDescription customLeague(uint8_t teams, uint8_t meetings) {
    return describeCustom({.kind = TournKind::CustomLeague, .teamCount = teams, .startMonth = 8, .meetings = meetings});
}

// Records the fixture between two teams out of turn.
void recordWin(TMCUP& state, TeamId winner, TeamId loser, uint8_t goals = 1) {
    TournStage& stage = state.competition.stage;
    const auto fixture = std::ranges::find_if(stage.fixtures, [&](const TournFixture& candidate) {
        return std::set{candidate.home, candidate.away} == std::set{winner, loser} && !candidate.played;
    });
    (fixture->home == winner ? fixture->homeGoals : fixture->awayGoals) = goals;
    stage.currentFixture = static_cast<int>(fixture - stage.fixtures.begin());
    TOURN_recordresult(state);
}

}  // namespace

TEST_F(FootballData, EveryReadyMadeCompetitionPlaysToAWinner) {
    const std::vector<int> kFixtures[] = {{380}, {182}, {306}, {306}, {306},    {306},        {306}, {180},
                                          {380}, {182}, {240}, {306}, {360, 5}, {32, 72, 13}, {61},  {61}};
    for (int kind = 4; kind <= 19; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(static_cast<TournKind>(kind), {kKingsmere})));
        EXPECT_EQ(playOut(cup()), kFixtures[kind - 4]);
        if (!isNationalLeague(cup().kind)) continue;
        const int teams = TOURN_teamcount(cup());
        int scored = 0;
        for (int home = 0; home < teams; ++home) {
            EXPECT_EQ(TOURN_tablerow(cup(), 0, home).played, 2 * kFixtures[kind - 4][0] / teams);
            scored += team(TOURN_groupteam(cup(), 0, home)).squadGoals;
            for (int away = 0; away < teams; ++away) {
                EXPECT_EQ(TOURN_resultplayed(cup(), TOURN_legs(cup()) - 1, home, away), home != away);
            }
        }
        EXPECT_EQ(scored, cup().totalGoals);
        // Outside the grids nothing has been played.
        for (const auto& [grid, home, away] : {std::tuple(4, 0, 1), std::tuple(-1, 0, 1), std::tuple(0, 999, 1),
                                               std::tuple(0, -1, 1), std::tuple(0, 0, 999)}) {
            EXPECT_FALSE(TOURN_resultplayed(cup(), grid, home, away)) << grid << " " << home << " " << away;
        }
    }
}

// Over a season of simulated fixtures: no keeper or defender scores, about one booking in twenty is a red
// card, and about one side in twenty loses a player to injury for a match or two.
TEST_F(FootballData, SimulatedFixturesBookScorersCardsAndInjuriesAtTheirRates) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
    playOut(cup());
    int scorers = 0, yellowCards = 0, redCards = 0, injured = 0;
    for (const TeamId id : TOURN_group(cup(), 0).teams) {
        const KddbTeamSheet sheet = KDDB_getteamsheet(id).value();
        for (const FormationSlot& slot : std::span(sheet.sets[0].slots).first(kFirstMidfieldPlace)) {
            EXPECT_EQ(KDDB_getplayerstats(slot.player).goals, 0) << "player " << slot.player << " of team " << id;
        }
        const KddbTeamInfo info = team(id);
        for (const PlayerId player : info.players()) {
            const KddbPlayerStats stats = KDDB_getplayerstats(player);
            scorers += stats.goals > 0;
            yellowCards += stats.yellowCards;
            redCards += stats.redCards;
            injured += stats.injury > 0;
        }
    }
    EXPECT_GT(scorers, 100);
    EXPECT_GT(redCards, 10);
    EXPECT_LT(redCards * 8, yellowCards);
    EXPECT_LE(injured, 5) << "a season's end finds few players injured";
}

TEST_F(FootballData, CustomCompetitionsPlayToAWinnerAndUnsoundOnesAreRefused) {
    const auto cupOf = [](CustomShape shape, uint8_t teams, uint8_t groups, uint8_t qualifiers, uint8_t legs) {
        return describeCustom({.kind = TournKind::CustomCup,
                               .shape = shape,
                               .teamCount = teams,
                               .groups = groups,
                               .qualifiers = qualifiers,
                               .tieLegs = legs,
                               .finalLegs = 1,
                               .startMonth = 11,
                               .meetings = 2});
    };
    const std::pair<TournDescription, std::vector<int>> kCases[] = {
        {customLeague(2, 2), {2}},
        {customLeague(24, 4), {1104}},
        {cupOf(CustomShape::KnockOut, 8, 0, 0, 2), {13}},
        {cupOf(CustomShape::GroupsThenKnockOut, 24, 8, 2, 1), {48, 15}},
        {cupOf(CustomShape::GroupsThenKnockOut, 4, 1, 2, 2), {12, 1}},
    };
    for (const auto& [description, fixtures] : kCases) {
        ASSERT_TRUE(TOURN_create(cup(), description));
        EXPECT_EQ(playOut(cup()), fixtures);
    }
    // A league holds as many teams as a competition can; one more is refused before any is dealt.
    EXPECT_TRUE(isSoundDescription(customLeague(kMaxTournTeams, 1)));
    TournDescription tooMany = customLeague(kMaxTournTeams, 1);
    tooMany.teamCount = kMaxTournTeams + 1;
    EXPECT_FALSE(isSoundDescription(tooMany));
    RecordedReports reports;
    EXPECT_FALSE(TOURN_create(cup(), cupOf(CustomShape::KnockOut, 24, 0, 0, 2)));
    EXPECT_FALSE(TOURN_create(cup(), customLeague(8, 0)));
    EXPECT_EQ(reports.count(), 2u);
}

// Continuing from a user's tie settles it; continuing from one already played plays on, and stops when that draws a new
// round, so that the user sees the draw before his next tie.
TEST_F(FootballData, ContinuingAKnockOutStopsAtEachNewRound) {
    TournDescription knockOut = describeCustom({.kind = TournKind::CustomCup,
                                                .shape = CustomShape::KnockOut,
                                                .teamCount = 4,
                                                .tieLegs = 1,
                                                .finalLegs = 1,
                                                .startMonth = 11});
    ASSERT_TRUE(TOURN_create(cup(), knockOut));
    const TeamId user = knockOut.userTeams[0];
    const auto userTie = [&] {
        const TournFixture fixture = TOURN_currentfixture(cup());
        EXPECT_TRUE(fixture.home == user || fixture.away == user);
        return std::pair(fixture.home, fixture.away);
    };
    const auto played = [&](std::pair<TeamId, TeamId> tie) {
        return std::ranges::any_of(cup().competition.stage.fixtures, [&](const TournFixture& fixture) {
            return std::pair(fixture.home, fixture.away) == tie && fixture.played;
        });
    };
    TOURN_playtonext(cup());
    const auto semiFinal = userTie();
    ASSERT_EQ(TOURN_groupkind(cup()), TournRound::SemiFinal);
    ASSERT_FALSE(played(semiFinal));

    TOURN_advance(cup());
    EXPECT_TRUE(played(semiFinal));
    EXPECT_EQ(TOURN_groupkind(cup()), TournRound::SemiFinal);
    TOURN_advance(cup());
    EXPECT_EQ(TOURN_groupkind(cup()), TournRound::Final);
    EXPECT_FALSE(played(userTie())) << "the final waits for the user";
    constexpr size_t kNewestRoundAt = 128;
    EXPECT_EQ(ByteReader(svtmp.bytes()).at(kNewestRoundAt).u32(), static_cast<uint32_t>(TournRound::Final))
        << "a saved game notes the newest round drawn";
}

// The play-off final is at the home of the side that got through first, and the play-offs leave the league's results
// grids as they were.
TEST_F(FootballData, ThePlayOffFinalIsAtTheHomeOfTheFirstSemiFinalWinner) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {kKingsmere})));
    while (TOURN_currentstage(cup()) == 0) {
        cup().waiting = false;
        TOURN_play(cup());
        TOURN_finishuserfixture(cup());
    }
    const auto leagueGrids = cup().grids;
    playOut(cup());
    EXPECT_TRUE(cup().grids == leagueGrids);
    const TournStage& stage = cup().competition.stage;
    ASSERT_EQ(stage.groupCount, 3);
    const auto finishedAt = [&](int tie) {
        int last = -1;
        for (int at = 0; at < std::ssize(stage.dateOrder); ++at) {
            if (stage.fixtures[stage.dateOrder[at]].group == tie) last = at;
        }
        return last;
    };
    const int first = finishedAt(0) < finishedAt(1) ? 0 : 1;
    EXPECT_THAT(stage.groups[2].teams, ElementsAre(TOURN_teamatposition(stage.groups[first], 0),
                                                   TOURN_teamatposition(stage.groups[1 - first], 0)));
}

// Plays the current stage out and stops before the next one is built.
void playStage(TMCUP& state) {
    state.waiting = state.finished = false;
    for (const int stage = TOURN_currentstage(state); TOURN_currentstage(state) == stage;) {
        TOURN_play(state);
        TOURN_finishuserfixture(state);
    }
}

// The qualifiers of a stage are shuffled before the next stage places them, except in a custom cup, which has already
// paired each group winner with a runner-up and keeps that order.
TEST_F(FootballData, TheNextStageShufflesItsQualifiersButACustomCupKeepsWinnersAgainstRunnersUp) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::ChampionsCup, {kKingsmere})));
    playStage(cup());
    const auto teamsOf = [](const std::vector<TournPoolEntry>& pool) {
        std::vector<TeamId> teams;
        for (const TournPoolEntry& entry : pool) teams.push_back(entry.team);
        return teams;
    };
    std::vector<TeamId> qualified = teamsOf(cup().competition.pool);
    ASSERT_GT(qualified.size(), 2u);
    cup().waiting = false;
    TOURN_play(cup());
    std::vector<TeamId> placed = teamsOf(cup().competition.pool);
    EXPECT_NE(placed, qualified);
    EXPECT_TRUE(std::ranges::is_permutation(placed, qualified));

    ASSERT_TRUE(TOURN_create(cup(), describeCustom({.kind = TournKind::CustomCup,
                                                    .shape = CustomShape::GroupsThenKnockOut,
                                                    .teamCount = 24,
                                                    .groups = 8,
                                                    .qualifiers = 2,
                                                    .tieLegs = 1,
                                                    .finalLegs = 1,
                                                    .startMonth = 11,
                                                    .meetings = 2})));
    playStage(cup());
    std::map<TeamId, int> places;
    for (int group = 0; group < 8; ++group) {
        for (int row = 0; row < 3; ++row) places[TOURN_tablerow(cup(), group, row).team] = row;
    }
    cup().waiting = false;
    TOURN_play(cup());
    const TournStage& knockOut = cup().competition.stage;
    ASSERT_EQ(knockOut.groupCount, 8);
    for (const TournGroup& tie : std::span(knockOut.groups).first(8)) {
        ASSERT_EQ(tie.teams.size(), 2u);
        EXPECT_EQ(std::set({places.at(tie.teams[0]), places.at(tie.teams[1])}), std::set({0, 1}));
    }
}

// Each group numbers its own fixtures from 0, in the order in which they were made.
TEST_F(FootballData, EveryGroupNumbersItsFixturesFromNought) {
    TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {}));
    const TournStage& stage = cup().competition.stage;
    ASSERT_EQ(stage.groupCount, 2);
    for (const TournGroup& group : std::span(stage.groups).first(2)) {
        std::vector<int> numbers;
        for (const TournFixture& fixture : stage.fixturesOf(group)) numbers.push_back(fixture.number);
        std::ranges::sort(numbers);
        std::vector<int> expected(numbers.size());
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_FALSE(numbers.empty());
        EXPECT_EQ(numbers, expected);
    }
}

// A bracket names how many ties its first round has, except the lone final, whose program says how many to draw.
TEST(KnockOutStage, DrawsTheTiesItsBracketNames) {
    const struct {
        TournBracket bracket;
        int programTies, drawn;
    } kCases[] = {{TournBracket::One, 1, 1},  {TournBracket::One, 3, 3},   {TournBracket::Two, 1, 2},
                  {TournBracket::Four, 1, 4}, {TournBracket::Eight, 1, 8}, {TournBracket::Sixteen, 1, 16}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.bracket) << " with " << c.programTies);
        const auto state = std::make_unique<TMCUP>();
        TournStage& stage = state->competition.stage;
        stage.format = TournFormat::KnockOut;
        stage.bracket = c.bracket;
        stage.groupCount = c.programTies;
        for (int tie = 0; tie < kMaxTournGroups; ++tie) {
            stage.groups[tie].size = 2;
            stage.groups[tie].meetings = 1;
            stage.groups[tie].teams = {static_cast<TeamId>(100 + 2 * tie), static_cast<TeamId>(101 + 2 * tie)};
        }
        TOURN_buildfixtures(*state);
        EXPECT_EQ(stage.groupCount, c.drawn);
        EXPECT_EQ(std::ssize(stage.fixtures), c.drawn);
        for (int tie = 0; tie < kMaxTournGroups; ++tie) EXPECT_EQ(stage.groups[tie].active, tie < c.drawn) << tie;
    }
}

// Beside the head-to-head table: a created league, its results recorded and its own tie-breaks ranking them.
TEST_F(FootballData, InAThreeWayTieTheLowerTwoAreRankedByTheirOwnMeeting) {
    TournDescription description = customLeague(4, 1);
    description.userTeamCount = 0;
    TOURN_create(cup(), description);
    const TeamId a = description.teams[0], b = description.teams[1], c = description.teams[2];
    recordWin(cup(), a, b);
    recordWin(cup(), b, c);
    recordWin(cup(), c, a);
    TournGroup group = TOURN_group(cup(), 0);
    std::ranges::sort(group.rows, {}, &TournTableRow::team);
    std::swap(group.rows[1], group.rows[2]);
    TOURN_rankgroup(cup(), group);
    EXPECT_THAT(group.rows,
                ElementsAre(testing::Field(&TournTableRow::team, a), testing::Field(&TournTableRow::team, b),
                            testing::Field(&TournTableRow::team, c), testing::_));
    EXPECT_EQ(group.rows[2].headToHead, 0);
}

// The winner and the runner-up are the first two rows of the ranked table, whatever order the teams were drawn in.
// Beside the table of given rows: here the rows come from a created league and its recorded results.
TEST_F(FootballData, TheWinnerAndRunnerUpAreTheFirstTwoRows) {
    TournDescription description = customLeague(3, 1);
    description.userTeamCount = 0;
    TOURN_create(cup(), description);
    const TeamId first = description.teams[2], second = description.teams[0], third = description.teams[1];
    recordWin(cup(), first, second);
    recordWin(cup(), first, third);
    recordWin(cup(), second, third);
    EXPECT_EQ(TOURN_groupwinner(cup()), first);
    EXPECT_EQ(TOURN_grouprunnerup(cup()), second);
}

// Level on points and goals scored, but not on goals let in: no meeting between them is counted.
// Beside the rows of who is level: here on a created league, its results recorded, ranked by its own tie-breaks.
TEST_F(FootballData, TeamsApartOnGoalsAgainstAreNotLevelForTheirMeeting) {
    TournDescription description = customLeague(4, 1);
    description.userTeamCount = 0;
    TOURN_create(cup(), description);
    const TeamId a = description.teams[0], b = description.teams[1], d = description.teams[3];
    recordWin(cup(), a, b);
    recordWin(cup(), b, d);
    const TournGroup& group = TOURN_group(cup(), 0);
    const auto row = [&](TeamId team) { return *std::ranges::find(group.rows, team, &TournTableRow::team); };
    ASSERT_EQ(row(a).points, row(b).points);
    ASSERT_EQ(row(a).goalsFor, row(b).goalsFor);
    EXPECT_EQ(row(a).headToHead, 0);
    EXPECT_EQ(group.rows[0].team, a);
}

// Beside the stake tables of given rows: a created league played result by result, and whether the user is out.
TEST_F(FootballData, TheTableTellsWhatIsAtStakeAndWhoIsOut) {
    const TournDescription description = customLeague(3, 2);
    TOURN_create(cup(), description);
    const TeamId user = description.teams[0], leader = description.teams[1], third = description.teams[2];
    recordWin(cup(), leader, user);
    recordWin(cup(), leader, third);
    recordWin(cup(), leader, third);
    EXPECT_EQ(stakesOfTeam(cup(), leader), kStakeFirstOnWin | kStakeFirstOnDraw);
    EXPECT_EQ(stakesOfTeam(cup(), user), kStakeLastOnWin | kStakeLastOnLoss | kStakeLastOnDraw);
    EXPECT_FALSE(TOURN_checkteams(cup()));
    recordWin(cup(), third, user);
    EXPECT_TRUE(TOURN_checkteams(cup()));

    // Two teams meet for the title with the rest done: a win ties, anything else leaves second place settled.
    const TournDescription four = customLeague(4, 1);
    TOURN_create(cup(), four);
    const TeamId a = four.teams[0], b = four.teams[1], c = four.teams[2], d = four.teams[3];
    for (const TeamId top : {a, b}) {
        for (const TeamId bottom : {c, d}) recordWin(cup(), top, bottom);
    }
    recordWin(cup(), c, d, 0);
    EXPECT_EQ(stakesOfTeam(cup(), b), kStakeSecondOnLoss | kStakeSecondOnDraw);
}

TEST_F(FootballData, QualifiersGoWhereTheirCompetitionSendsThem) {
    TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {}));
    TOURN_play(cup());
    const auto placed = [&](int group, int row) { return TOURN_tablerow(cup(), group, row).team; };
    const std::array semiFinal = {placed(0, 0), placed(1, 1)};
    TOURN_simulaterest(cup());
    EXPECT_THAT(TOURN_group(cup(), 0).teams, testing::UnorderedElementsAreArray(semiFinal));
    EXPECT_EQ(TOURN_tiefixture(cup(), 1, 0).group, 2);

    // A seed's qualifying round plays itself.
    TOURN_create(cup(), describeTournament(TournKind::ChampionsCup, {kValdoro}));
    TOURN_playtonext(cup());
    ASSERT_EQ(TOURN_groupcount(cup()), 6);
    const auto seeded = [](TeamId id) { return KDDB_findid(id, kChampionsCupSeededTeams).has_value(); };
    for (int group = 0; group < 6; ++group) {
        EXPECT_EQ(std::ranges::count_if(TOURN_group(cup(), group).teams, seeded), group < 2 ? 2 : 1);
    }
    TOURN_simulaterest(cup());
    std::vector<int> ties;
    for (int position = 0; position < 7; ++position) ties.push_back(TOURN_bracketgroup(cup(), position));
    EXPECT_THAT(ties, ElementsAre(0, 1, 4, 6, 5, 2, 3));
    EXPECT_EQ(TOURN_bracketvalue(cup(), 2), 5);
}

TEST_F(FootballData, EverySecondYellowSuspendsInACupOnlyAndTheBanLastsOneMatch) {
    for (const TournKind kind : {TournKind::AlbriaLeague, TournKind::OpenCup}) {
        TOURN_create(cup(), describeTournament(kind, {kKingsmere}));
        const auto playsWith = [&](PlayerMatchDeeds deeds) {
            return TOURN_addplayerstats(cup(), 1, kKingsmere, deeds);
        };
        playsWith({.yellowCards = 1});
        EXPECT_TRUE(playsWith({.yellowCards = 1}));
        EXPECT_EQ(playsWith({}), kind == TournKind::AlbriaLeague);
        EXPECT_TRUE(playsWith({.redCards = 1}));
        EXPECT_FALSE(playsWith({.goals = 1}));
        EXPECT_EQ(KDDB_getplayerstats(1).goals, 0);
    }
}
