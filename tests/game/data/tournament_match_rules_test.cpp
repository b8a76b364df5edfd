// A match that a person plays inside a tournament: which teams and settings the match is given, where its score is
// recorded afterwards, and which screen follows.
#include <algorithm>
#include <memory>

#include "game/data/tournament/save_image.h"
#include "game/data/tournament/standings.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Written into matchsettings.stage before a celebration is set up, so that a stage left there by
// the case before cannot pass for one set by this case.
constexpr auto kUntouchedStage = StageType{9};

// With two teams the only round is the final, so knockOutOf(2, 0, 2) is one tie of two legs:
// tieLegs may be 0 there and finalLegs decides the number of matches.
TournDescription knockOutOf(uint8_t teams, uint8_t tieLegs, uint8_t finalLegs) {
    return describeCustom({.kind = TournKind::CustomCup,
                           .shape = CustomShape::KnockOut,
                           .teamCount = teams,
                           .tieLegs = tieLegs,
                           .finalLegs = finalLegs});
}

// Each team plays every other one `meetings` times: leagueOf(3, 2) gives 2 opponents * 2 = 4
// matches a team. The tests below count on that number to tell a side's last match.
TournDescription leagueOf(uint8_t teams, uint8_t meetings) {
    return describeCustom({.kind = TournKind::CustomLeague, .teamCount = teams, .meetings = meetings});
}

// Returns a reference into the state and not a copy, so that a decider, a count or a row changed
// through it is what the next TOURN_setupmatch reads.
TournGroup& currentGroup(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    return stage.groups[stage.currentGroup];
}

class TournamentMatch : public FootballData {
protected:
    // Both are globals that outlive a test. Without the reset, a test could read the teams, stage
    // or screen left by an earlier match in the same run.
    void SetUp() override {
        matchsettings = {};
        recordedFrontEnd = {};
    }

    // Creates the tournament and plays to the user's first fixture.
    void start(TournKind kind, std::initializer_list<TeamId> users) {
        // An ASSERT that fails here leaves start() alone. The calling test goes on, which is why
        // several tests check the current fixture themselves before they rely on it.
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(kind, users)));
        TOURN_playtonext(cup());
    }

    // Looks a fixture up by its teams, group and number, not by its goals or played flag. A copy
    // taken before a match therefore still finds the same fixture after it. The result points into
    // the stage's own list and holds as long as that list is not rebuilt.
    static const TournFixture* find(const TournFixture& wanted) {
        for (const auto& fixture : cup().competition.stage.fixtures)
            if (fixture.home == wanted.home && fixture.away == wanted.away && fixture.group == wanted.group &&
                fixture.number == wanted.number)
                return &fixture;
        // Null when no fixture matches, so the caller has to check before it reads the score.
        return nullptr;
    }

    // Gives a copy of the row, so it does not follow later matches and has to be asked for again.
    // A team without a row gets an empty one instead of a null pointer. The default group 0 suits
    // a league, where all teams share one table.
    static TournTableRow rowOf(TeamId team, int group = 0) {
        const auto* row = TOURN_findrow(cup().competition.stage.groups[group], team);
        return row ? *row : TournTableRow{};
    }

    // Looks in group 0 alone, so it counts matches for the league tests and not for a cup with
    // several groups.
    static int playedBy(TeamId team) { return rowOf(team).played; }
};

TEST_F(TournamentMatch, TheUsersScoreGoesToHisFixtureAndBothRows) {
    start(TournKind::AlbriaLeague, {kKingsmere});
    // A copy, because playMatch moves the tournament on and the current fixture is then a
    // different one.
    const TournFixture fixture = TOURN_currentfixture(cup());
    ASSERT_TRUE(fixture.user);
    ASSERT_FALSE(fixture.played);
    ASSERT_TRUE(fixture.home == kKingsmere || fixture.away == kKingsmere);

    // The arguments are goals of the home and the away side, not of the user and his opponent. The
    // user wins this match if he is at home and loses it if he is away, so the expected row below
    // has two forms.
    playMatch(3, 1);

    const TournFixture* recorded = find(fixture);
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(recorded->played);
    EXPECT_EQ(recorded->homeGoals, 3);
    EXPECT_EQ(recorded->awayGoals, 1);
    // The user's row holds this one match; the other team may have played on since, so its row is checked against
    // its own fixtures.
    const bool userAtHome = fixture.home == kKingsmere;
    // With the 3-1 score the row must read 3 points and goals 3-1 for a user at home, or 0 points
    // and goals 1-3 for a user away.
    const auto user = rowOf(kKingsmere);
    EXPECT_EQ(user.played, 1);
    EXPECT_EQ(user.won, userAtHome ? 1 : 0);
    EXPECT_EQ(user.lost, userAtHome ? 0 : 1);
    EXPECT_EQ(user.points, userAtHome ? 3 : 0);
    EXPECT_EQ(user.goalsFor, userAtHome ? 3 : 1);
    EXPECT_EQ(user.goalsAgainst, userAtHome ? 1 : 3);
    const TeamId other = userAtHome ? fixture.away : fixture.home;
    // Built up from the stage's fixtures in the same way a table is: a fixture counts if it is
    // played and the team is on either side of it.
    TournTableRow expected{};
    for (const auto& played : cup().competition.stage.fixtures) {
        if (!played.played || (played.home != other && played.away != other)) continue;
        // Turns the score round when the team was away, so a 3-1 away defeat counts as 1 for and 3
        // against.
        const int own = played.home == other ? played.homeGoals : played.awayGoals;
        const int their = played.home == other ? played.awayGoals : played.homeGoals;
        ++expected.played;
        expected.goalsFor += own;
        expected.goalsAgainst += their;
        // Three points for a win, one for a draw, none for a defeat. A 1-3 defeat followed by a
        // 2-2 draw makes 1 point from 2 matches.
        expected.points += own > their ? 3 : own == their ? 1 : 0;
    }
    const auto opponent = rowOf(other);
    EXPECT_EQ(opponent.played, expected.played);
    EXPECT_EQ(opponent.points, expected.points);
    EXPECT_EQ(opponent.goalsFor, expected.goalsFor);
    EXPECT_EQ(opponent.goalsAgainst, expected.goalsAgainst);
    // The user's first match takes the first result slot of the image, home goals first, whichever
    // side he was on.
    EXPECT_EQ(svtmp.result(0), std::make_pair(uint8_t{3}, uint8_t{1}));
    EXPECT_EQ(recordedFrontEnd.screen, "sleastnd");
    // The loop has moved on to the user's next fixture.
    EXPECT_TRUE(TOURN_currentfixture(cup()).user);
    EXPECT_FALSE(TOURN_currentfixture(cup()).played);
}

TEST_F(TournamentMatch, AnAbandonedMatchIsOfferedAgainAndRecordsNothing) {
    start(TournKind::AlbriaLeague, {kKingsmere});
    const TournFixture fixture = TOURN_currentfixture(cup());

    // A score of 2-0 is handed over on purpose: if an abandoned match were recorded, it would show
    // in the user's row and in the first result slot.
    playMatch(2, 0, MatchEnding::Abandoned);

    // The same teams on the same sides, still unplayed: the tournament has not moved past the
    // fixture.
    const TournFixture again = TOURN_currentfixture(cup());
    EXPECT_EQ(again.home, fixture.home);
    EXPECT_EQ(again.away, fixture.away);
    EXPECT_FALSE(again.played);
    EXPECT_EQ(playedBy(kKingsmere), 0);
    EXPECT_EQ(svtmp.result(0), std::make_pair(uint8_t{0}, uint8_t{0}));
}

TEST_F(TournamentMatch, AFriendlyIsAFriendlyAndLeavesNoMark) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::Friendly, {kKingsmere, kHarrowgate})));
    // A single match is set up straight after the tournament is created, with no TOURN_playtonext
    // to lead up to it.
    TOURN_setupmatch(cup());
    EXPECT_EQ(matchsettings.sides[0].team.id, kKingsmere);
    EXPECT_EQ(matchsettings.sides[1].team.id, kHarrowgate);
    EXPECT_EQ(matchsettings.stadium, team(kKingsmere).stadium);
    // A league fixture moves this index to 1 and records both its teams during TOURN_setupmatch. A
    // friendly does neither.
    EXPECT_EQ(cup().codeIndex, 0);
    EXPECT_FALSE(TOURN_teamrecorded(cup(), kKingsmere));
    EXPECT_FALSE(TOURN_teamrecorded(cup(), kHarrowgate));
    EXPECT_EQ(screenAfterMatch(cup()), "matchsel");
}

// Only this case shows which team takes each side of a single match and when it is a derby; the game type and the
// decider rule are the single matches' own table.
TEST_F(TournamentMatch, TheSidesComeFromTheKindOfSingleMatch) {
    const TeamId rival = team(kKingsmere).rival;
    ASSERT_NE(rival, kNoTeamId);
    TeamId notRival = kNoTeamId;
    // A club is passed over if either of the two names the other as its rival, so the cases
    // expecting no derby do not depend on which team's rival is looked at. The last club that
    // qualifies is taken.
    for (TeamId club : KDDB_groupteams(kAlbria))
        if (club != kKingsmere && club != rival && team(club).rival != kKingsmere) notRival = club;
    ASSERT_NE(notRival, kNoTeamId);
    struct Case {
        const char* name;
        TournKind kind;
        // The two teams given to the tournament, followed by the two expected on the sides. They
        // differ for training, where the second team is given but the first takes both sides.
        TeamId first, second;
        TeamId home, away;
        bool derby;
    } const cases[] = {
        {"a friendly between rivals is a derby", TournKind::Friendly, kKingsmere, rival, kKingsmere, rival, true},
        {"a shoot-out", TournKind::ShootOut, kKingsmere, notRival, kKingsmere, notRival, false},
        {"training is one team against itself", TournKind::Training, kKingsmere, notRival, kKingsmere, kKingsmere,
         false},
        {"a match to a target score", TournKind::TargetScore, notRival, kKingsmere, notRival, kKingsmere, false},
        {"a demonstration", TournKind::Demonstration, kKingsmere, notRival, kKingsmere, notRival, false},
        {"a friendly of two that are not rivals", TournKind::Friendly, kKingsmere, notRival, kKingsmere, notRival,
         false},
        {"a shoot-out against a national team", TournKind::ShootOut, kKingsmere, kAlbriaNationalTeam, kKingsmere,
         kAlbriaNationalTeam, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the derby mark or the teams of the case before cannot
        // stand in for ones that were not set. The first case is the derby and the next must not
        // be one.
        matchsettings = {};
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(c.kind, {c.first, c.second})));
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.sides[0].team.id, c.home);
        EXPECT_EQ(matchsettings.sides[1].team.id, c.away);
        EXPECT_EQ(matchsettings.derby, c.derby);
        for (const MatchSide& side : matchsettings.sides) {
            // Holds for both sides of each case: the mark must be set for the national team and
            // must stay off for every club, including the club that plays against it.
            EXPECT_EQ(side.national, side.team.id == kAlbriaNationalTeam);
            EXPECT_EQ(side.sheet.currentSet, 0) << "each side starts in the first tactic set of its sheet";
        }
    }
}

TEST_F(TournamentMatch, ANationalTeamIsMarkedAsOne) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::Friendly, {kKingsmere, kAlbriaNationalTeam})));
    TOURN_setupmatch(cup());
    // The mark belongs to a side and not to the match, so a club that meets a national team keeps
    // its own.
    EXPECT_FALSE(matchsettings.sides[0].national);
    EXPECT_TRUE(matchsettings.sides[1].national);
}

// Only this case shows a fixture's date, light, stadium, table and booking reaching the match; its league, types,
// stage, leg and deciders are the first matches' table.
TEST_F(TournamentMatch, AFixtureGivesTheMatchItsDayLightAndStanding) {
    start(TournKind::AlbriaLeague, {kKingsmere});
    // Taken before the set-up, so that what reaches matchsettings is compared with the fixture as
    // the tournament held it.
    const TournFixture fixture = TOURN_currentfixture(cup());
    TOURN_setupmatch(cup());
    EXPECT_EQ(matchsettings.sides[0].team.id, fixture.home);
    EXPECT_EQ(matchsettings.sides[1].team.id, fixture.away);
    EXPECT_EQ(matchsettings.tieRule, TieRule::DrawStands);
    // Nothing has been played yet, so this is the first match day and the standing below shows 0
    // matches.
    EXPECT_EQ(matchsettings.matchDay, MatchDayPosition::First);
    EXPECT_EQ(matchsettings.month, fixture.date.month);
    EXPECT_EQ(matchsettings.day, fixture.date.day);
    EXPECT_EQ(matchsettings.timeofday, fixture.light);
    EXPECT_EQ(matchsettings.stadium, team(fixture.home).stadium);
    // The size of the league's single table. It equals the number of participants checked below,
    // since all 20 teams are in that table.
    EXPECT_EQ(matchsettings.sides[0].groupSize, 20);
    EXPECT_EQ(matchsettings.sides[1].groupSize, 20);
    EXPECT_FALSE(matchsettings.sides[0].lastLeagueMatch);
    EXPECT_EQ(matchsettings.sides[0].standing.played, 0);
    // Positions count from 1. No exact place is asked for, because before the first match the
    // order of the teams does not come from any result.
    EXPECT_GE(matchsettings.sides[0].standing.position, 1);
    EXPECT_EQ(matchsettings.participants, 20u);
    // The fixture is booked as the person's.
    EXPECT_EQ(TOURN_getcode(svtmp, 0), FixtureCode::Stored);
    // The set-up itself books the fixture: its code goes in slot 0 and the index moves on to 1,
    // before a goal has been scored.
    EXPECT_EQ(cup().codeIndex, 1);
    EXPECT_TRUE(TOURN_teamrecorded(cup(), fixture.home));
    EXPECT_TRUE(TOURN_teamrecorded(cup(), fixture.away));
}

TEST_F(TournamentMatch, TheSecondLegOfAnAggregateTieCarriesTheFirstLegsGoals) {
    const TeamId user = KDDB_groupteams(kPairedCupFirstTie).front();
    start(TournKind::PairedCup, {user});
    const TournFixture firstLeg = TOURN_currentfixture(cup());
    ASSERT_TRUE(firstLeg.user);
    // The home side of the first leg scores 2 and the away side 1. The sides change places for the
    // second leg, so these goals must change places too.
    playMatch(2, 1);

    const TournFixture secondLeg = TOURN_currentfixture(cup());
    // Both legs belong to one group, and the second has the teams turned round. Unless that holds,
    // the goals expected below would be on the wrong sides.
    ASSERT_EQ(secondLeg.group, firstLeg.group);
    ASSERT_EQ(secondLeg.home, firstLeg.away);
    // Not cleared: the first user match's stage stays from that match.
    TOURN_setupmatch(cup());
    // The aggregate applies to the second leg because it is the last match of the tie. The first
    // leg of such a tie is set up as one where a draw stands.
    EXPECT_EQ(matchsettings.tieRule, TieRule::Aggregate);
    EXPECT_EQ(matchsettings.leg, TieLeg::Later);
    // Side 0 is the first leg's away team.
    EXPECT_EQ(matchsettings.sides[0].firstLegGoals, 1u);
    // The home team of the first leg is now the away side, side 1, and brings its 2 goals along.
    EXPECT_EQ(matchsettings.sides[1].firstLegGoals, 2u);
    // The first user match was of the first round.
    EXPECT_EQ(matchsettings.firstMatchStage, StageType::RoundOf32);
    // Kept: no side wins a level deciding leg by threshold, even in the round of 32. Such a win would leave a level
    // score, and the tie-breaks that decide the tie from it could put the other team through.
    for (const auto& side : matchsettings.sides) {
        EXPECT_EQ(side.winThresholds.level, kNoWinThreshold);
        EXPECT_EQ(side.winThresholds.lead, kNoWinThreshold);
        EXPECT_EQ(side.winThresholds.trail, kNoWinThreshold);
    }
}

TEST_F(TournamentMatch, ATeamsLastLeagueMatchIsMarked) {
    // Ten teams that meet four times: 36 matches each.
    const TeamId user = KDDB_groupteams(50).front();
    start(TournKind::StratheyLeague, {user});
    // Stops with 34 matches played, so the match set up next is the 35th of 36. The limit of 40
    // rounds ends the loop if the user's count stops rising, and the ASSERT on 35 further down
    // would then fail.
    for (int guard = 0; playedBy(user) < 34 && guard < 40; ++guard) {
        // Gives the user's waiting fixture a result without playing a match. TOURN_playtonext then
        // runs on through the other fixtures to the user's next one, so the two calls go together
        // and in this order.
        TOURN_finishuserfixture(cup());
        TOURN_playtonext(cup());
    }
    TOURN_setupmatch(cup());
    // The user may be at home in one match and away in the next, so his side is looked up again
    // after each set-up.
    const int side = matchsettings.sides[0].team.id == user ? 0 : 1;
    EXPECT_FALSE(matchsettings.sides[side].lastLeagueMatch) << "the last but one";

    TOURN_finishuserfixture(cup());
    TOURN_playtonext(cup());
    // With 35 played, the one now waiting is the 36th and last. The mark is therefore decided by
    // the matches already played, before this one counts.
    ASSERT_EQ(playedBy(user), 35);
    TOURN_setupmatch(cup());
    const int last = matchsettings.sides[0].team.id == user ? 0 : 1;
    EXPECT_TRUE(matchsettings.sides[last].lastLeagueMatch);
    EXPECT_EQ(matchsettings.matchDay, MatchDayPosition::Last);
}

TEST_F(TournamentMatch, TheScreenAfterTheMatchFollowsTheCompetition) {
    struct Case {
        const char* name;
        TournKind kind;
        TeamId user;
        // When set, the rest of the competition is simulated before the screen is asked for, which
        // is what turns the screen of a competition under way into that of a finished one.
        bool playToTheEnd;
        const char* screen;
    } const cases[] = {
        {"a league under way", TournKind::AlbriaLeague, kKingsmere, false, "sleastnd"},
        {"a league that is over", TournKind::AlbriaLeague, kKingsmere, true, "sflestnd"},
        {"a cup under way", TournKind::OpenCup, KDDB_groupteams(kOpenCupGroup).front(), false, "scpknoc"},
        {"a cup that is over", TournKind::OpenCup, KDDB_groupteams(kOpenCupGroup).front(), true, "scpfknoc"},
        {"the super league's groups", TournKind::SuperLeague, KDDB_groupteams(kSuperLeagueGroup).front(), false,
         "estand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creates a new tournament in the same cup for each case, so a competition simulated to
        // its end leaves nothing behind for the next.
        start(c.kind, {c.user});
        if (c.playToTheEnd) TOURN_simulaterest(cup());
        EXPECT_EQ(screenAfterMatch(cup()), c.screen);
    }
}

// A demonstration ends with the opening movie rather than a screen, whether it was won or drawn.
TEST_F(TournamentMatch, ADemonstrationEndsWithTheMovie) {
    for (const auto& [homeGoals, awayGoals] : {std::pair{1u, 0u}, std::pair{0u, 0u}}) {
        SCOPED_TRACE(testing::Message() << homeGoals << "-" << awayGoals);
        // Reset for each score, so that the count of one movie below belongs to this match alone.
        // Without it the second round would count 2.
        recordedFrontEnd = {};
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::Demonstration, {kKingsmere, kHarrowgate})));
        playMatch(homeGoals, awayGoals);
        EXPECT_EQ(recordedFrontEnd.moviesPlayed, 1);
        EXPECT_EQ(recordedFrontEnd.screen, "");
    }
}

TEST_F(TournamentMatch, TheCelebrationMatchIsSetUpForTheWinner) {
    start(TournKind::AlbriaLeague, {kKingsmere});
    const KddbTeamInfo kingsmere = team(kKingsmere);
    const auto squad = kingsmere.players();
    // One who scored before and is suspended, and one who is only injured.
    const PlayerId scorer = squad[0], injured = squad[1];
    // Holds both kinds of data: goals, which must outlast the celebration's set-up, and a
    // suspension and an injury, which must be cleared so that the player can take part.
    KddbPlayerStats scored{.player = scorer, .team = kKingsmere, .goals = 2, .suspension = 1, .injury = 2};
    ASSERT_TRUE(KDDB_putplayerstats(scored, scorer));
    // No goals and no cards, so the set-up does not write this record back and its injury of 2 is
    // still there afterwards.
    KddbPlayerStats hurt{.player = injured, .team = kKingsmere, .injury = 2};
    ASSERT_TRUE(KDDB_putplayerstats(hurt, injured));

    // The last argument is the place: 0 for the winner, 1 for the runner-up. The call changes the
    // tournament's own kind and format, so from here on cup() is no longer a league.
    TOURN_setupsinglematch(cup(), kKingsmere, 0);
    EXPECT_EQ(cup().kind, TournKind::Celebration);
    EXPECT_EQ(cup().competition.stage.format, TournFormat::Celebration);
    EXPECT_EQ(cup().celebratingTeam, kKingsmere);
    EXPECT_EQ(matchsettings.stage, StageType::League);  // from a league
    const auto cleared = KDDB_getplayerstats(scorer);
    EXPECT_EQ(cleared.suspension, 0);
    EXPECT_EQ(cleared.injury, 0);
    EXPECT_EQ(cleared.goals, 2);
    // Written back only when it holds goals or cards.
    EXPECT_EQ(KDDB_getplayerstats(injured).injury, 2);

    // Comes after TOURN_setupsinglematch, which has named the celebrating team. This call then
    // puts that team on both sides.
    TOURN_setupmatch(cup());
    EXPECT_EQ(matchsettings.sides[0].team.id, kKingsmere);
    EXPECT_EQ(matchsettings.sides[1].team.id, kKingsmere);
    EXPECT_TRUE(matchsettings.singleMatchInContext);
    EXPECT_EQ(matchsettings.celebrationPlace, CelebrationPlace::Winner);
}

TEST_F(TournamentMatch, TheScreenAfterTheMatchFollowsTheKindItsStageAndWhetherItIsOver) {
    using enum TournKind;
    using TournFormat::Groups, TournFormat::KnockOut, TournFormat::League, TournFormat::QualifyingTies;
    // The finished flag changes the screen of a league or cup but not of a single match: the
    // friendly and the celebration are listed with both values and give the same screen. The
    // format matters where one kind has several stages, as with the super league's groups and
    // knock-out.
    const struct {
        TournKind kind;
        TournFormat format;
        bool finished;
        const char* screen;
    } kCases[] = {
        {AlbriaLeague, League, false, "sleastnd"},
        {BrevantLeague, League, true, "sflestnd"},
        {CustomLeague, League, false, "sleastnd"},
        {CustomLeague, League, true, "sflestnd"},
        {SuperLeague, Groups, false, "estand"},
        {SuperLeague, Groups, true, "efinstnd"},
        {SuperLeague, KnockOut, false, "estdplay"},
        {SuperLeague, KnockOut, true, "efstplay"},
        {ChampionsCup, QualifyingTies, false, "scpknoc"},
        {ChampionsCup, QualifyingTies, true, "scpfknoc"},
        {ChampionsCup, Groups, false, "scupstnd"},
        {ChampionsCup, Groups, true, "scpfstnd"},
        {PairedCup, KnockOut, false, "scpknoc"},
        {PairedCup, KnockOut, true, "scpfknoc"},
        {OpenCup, KnockOut, false, "scpknoc"},
        {OpenCup, KnockOut, true, "scpfknoc"},
        {CustomCup, Groups, false, "scupstnd"},
        {CustomCup, Groups, true, "scpfstnd"},
        {CustomCup, KnockOut, false, "scpknoc"},
        {CustomCup, KnockOut, true, "scpfknoc"},
        {Friendly, TournFormat::Friendly, false, "matchsel"},
        {Friendly, TournFormat::Friendly, true, "matchsel"},
        {TargetScore, TournFormat::Friendly, false, "matchsel"},
        {Celebration, TournFormat::Celebration, false, "matchsel"},
        {Celebration, TournFormat::Celebration, true, "matchsel"},
    };
    for (const auto& c : kCases) {
        // A bare state with no teams or fixtures. The kind, the stage's format and the finished
        // flag are all that is filled in, and they are enough to choose the screen.
        const auto state = std::make_unique<TMCUP>();
        state->kind = c.kind;
        state->competition.stage.format = c.format;
        state->finished = c.finished;
        EXPECT_EQ(screenAfterMatch(*state), c.screen)
            << static_cast<int>(c.kind) << " " << static_cast<int>(c.format) << " " << c.finished;
    }
}

// Only the last match of a tie is played to a finish, and the tie's decider says how.
TEST_F(TournamentMatch, TheLastMatchOfATieIsDecidedAsTheTieSays) {
    const struct {
        TournDecider decider;
        // Matches of the tie already played. The tie has two legs, so 0 means that the first is
        // set up and 1 that the last is.
        int played;
        TieRule rule;
        // Expected goals by side of the match being set up. The first leg ended 3-1, and its away
        // team is now side 0, hence 1 and 3. They are handed on for an aggregate tie's last match
        // and are 0 in the other cases.
        std::array<uint32_t, 2> firstLegGoals;
    } kCases[] = {
        {TournDecider::SingleLeg, 1, TieRule::SingleLeg, {0, 0}},
        {TournDecider::PlayOn, 1, TieRule::PlayOn, {0, 0}},
        {TournDecider::Aggregate, 1, TieRule::Aggregate, {1, 3}},
        {TournDecider::Friendly, 1, TieRule::DrawStands, {0, 0}},
        {TournDecider::Aggregate, 0, TieRule::DrawStands, {0, 0}},
        {TournDecider::SingleLeg, 0, TieRule::DrawStands, {0, 0}},
    };
    ASSERT_TRUE(TOURN_create(cup(), knockOutOf(2, 0, 2)));
    TOURN_playtonext(cup());
    // A reference, because the loop changes the decider and the count in the tournament itself
    // before each set-up.
    TournGroup& final = currentGroup(cup());
    ASSERT_EQ(final.fixtureCount, 2);
    // The score is written once and stays for all cases. The cases that expect 0 goals therefore
    // show that the score is held back, not that there is none.
    TournFixture& firstLeg = cup().competition.stage.fixtures[final.firstFixture];
    firstLeg.homeGoals = 3;
    firstLeg.awayGoals = 1;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.decider) << " after " << c.played);
        // Both values are set again for each case, so one tournament serves them all and no case
        // depends on the one before.
        final.decider = c.decider;
        final.fixturesPlayed = c.played;
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.tieRule, c.rule);
        EXPECT_EQ(matchsettings.sides[0].firstLegGoals, c.firstLegGoals[0]);
        EXPECT_EQ(matchsettings.sides[1].firstLegGoals, c.firstLegGoals[1]);
        EXPECT_EQ(matchsettings.leg, c.played == 0 ? TieLeg::First : TieLeg::Later);
    }
}

// A league side is told its table, and whether this is its last match of the season; a cup group's side is not.
TEST_F(TournamentMatch, ALeagueSideKnowsItsTableAndItsLastMatch) {
    const struct {
        const char* name;
        TournDescription description;
        // Matches played by the home and the away side before this one. In a league of 3 teams
        // that meet twice each plays 4, so 3 played means that this is the last. A side that
        // already has 4 is not marked: exactly one match must be left.
        std::array<int, 2> played;
        std::array<bool, 2> last;
        // The number of teams in a league side's table. It is 0 for the cup group, although that
        // group has 6 / 2 = 3 teams, and 3 matches played out of 4 do not mark a last match there
        // either.
        int groupSize;
    } kCases[] = {
        {"home side's last", leagueOf(3, 2), {3, 2}, {true, false}, 3},
        {"away side's last", leagueOf(3, 2), {2, 3}, {false, true}, 3},
        {"neither", leagueOf(3, 2), {4, 1}, {false, false}, 3},
        {"a cup group",
         describeCustom({.kind = TournKind::CustomCup,
                         .shape = CustomShape::GroupsThenKnockOut,
                         .teamCount = 6,
                         .groups = 2,
                         .qualifiers = 1,
                         .tieLegs = 1,
                         .finalLegs = 1,
                         .meetings = 2}),
         {3, 3},
         {false, false},
         0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TOURN_create(cup(), c.description));
        TOURN_playtonext(cup());
        const TournFixture fixture = TOURN_currentfixture(cup());
        TournGroup& group = currentGroup(cup());
        for (int side = 0; side < 2; ++side) {
            // The pointer is used without a check because both teams of a fixture have a row in
            // that fixture's group.
            TournTableRow& row = *TOURN_findrow(group, side == 0 ? fixture.home : fixture.away);
            row.played = c.played[side];
            // The home side gets 10 points and the away side 11, so the away side must come first.
            // The position expected below is 2 - side: 2 for home, 1 for away.
            row.points = 10 + side;
            // Won, drawn and lost get different numbers, as do the goals for and against, so that
            // two fields taken for each other would show up.
            row.won = 3;
            row.drawn = 2;
            row.lost = 1;
            row.goalsFor = 7;
            row.goalsAgainst = 5;
        }
        // Needed after the rows are changed by hand: the position given to the match comes from
        // the ranking, which would otherwise still reflect the old points.
        TOURN_rankgroup(cup(), group);
        TOURN_setupmatch(cup());
        for (int side = 0; side < 2; ++side) {
            const MatchSide& match = matchsettings.sides[side];
            EXPECT_EQ(match.lastLeagueMatch, c.last[side]) << side;
            EXPECT_EQ(match.groupSize, c.groupSize);
            const MatchStanding& standing = match.standing;
            // Checked for the cup group as well, so its sides still get their full standing. What
            // they go without is the table's size and the mark for the last match. Goals against
            // come before goals for in this comparison.
            EXPECT_EQ(std::tie(standing.position, standing.points, standing.goalsAgainst, standing.goalsFor),
                      std::tuple(2 - side, 10 + side, 5, 7));
            EXPECT_EQ(std::tie(standing.played, standing.won, standing.lost, standing.drawn),
                      std::tuple(c.played[side], 3, 1, 2));
        }
    }
}

// A finished competition's winner or runner-up plays one more match, against itself, in the stage it ended in.
TEST_F(TournamentMatch, ACelebrationIsPlayedByItsTeamOnBothSides) {
    const struct {
        TournDescription description;
        // Passed to TOURN_setupsinglematch as the place, and it decides the celebration: 0 is the
        // winner and 1 the runner-up. It does not pick a side of the match, since the team plays
        // on both.
        int side;
        StageType stage;
        CelebrationPlace place;
    } kCases[] = {
        {leagueOf(2, 1), 0, StageType::League, CelebrationPlace::Winner},
        {leagueOf(2, 1), 1, StageType::League, CelebrationPlace::RunnerUp},
        {knockOutOf(2, 0, 1), 1, StageType::Final, CelebrationPlace::RunnerUp},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.side);
        ASSERT_TRUE(TOURN_create(cup(), c.description));
        // The second team of the description is used whatever the place is. No match of the
        // competition has been played, so the team and its place come from the arguments and not
        // from a table.
        const TeamId team = c.description.teams[1];
        matchsettings.stage = kUntouchedStage;
        TOURN_setupsinglematch(cup(), team, c.side);
        // The stage comes from the competition just created: a league gives League, and a
        // knock-out of two teams, whose only round is the final, gives Final.
        EXPECT_EQ(matchsettings.stage, c.stage);
        EXPECT_EQ(matchsettings.gametype, GameType::Season);
        EXPECT_EQ(cup().kind, TournKind::Celebration);
        // The game type and the stage are checked before and after this call, because it must keep
        // what TOURN_setupsinglematch chose.
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.gametype, GameType::Season) << "a celebration keeps its competition's";
        EXPECT_EQ(matchsettings.stage, c.stage);
        EXPECT_TRUE(matchsettings.singleMatchInContext);
        EXPECT_EQ(matchsettings.celebrationPlace, c.place);
        EXPECT_EQ(matchsettings.sides[0].team.id, team);
        EXPECT_EQ(matchsettings.sides[1].team.id, team);
        // The first code slot is still waiting: a celebration is not booked as a fixture, whereas
        // setting up a league fixture turns this slot to Stored.
        EXPECT_EQ(svtmp.code(0), FixtureCode::Waiting);
    }
}

}  // namespace
