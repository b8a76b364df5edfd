// Matches that a person plays, and saved games: both rebuild the tournament and replay it.
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/standings.h"
#include "game/match/engine/attributes.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Everything that a user could tell two tournaments apart by.
auto snapshotOf(const TMCUP& state) {
    std::vector<std::vector<TournTableRow>> tables;
    // Rows are kept in table order, so two tournaments with equal points but differently sorted
    // tables also count as different.
    for (const TournGroup& group : state.competition.stage.drawnGroups()) tables.push_back(group.rows);
    // The tuple holds copies, not references, so a snapshot stays as it was while the tournament
    // and the options it was taken from change.
    return std::tuple(tables, state.competition.stage.fixtures, state.grids, state.random,
                      KDDB_listsave(KDDB_statslist()), OPTIONS_current(), TOURN_currentstage(state), state.waiting,
                      state.finished, state.codeIndex, TOURN_checkteams(state));
}

}  // namespace

class SavedTournament : public FootballData {
protected:
    // A failed assertion here leaves only this helper and the calling test goes on, so one broken
    // step can be followed by further failures.
    void expectToSurviveSaving() {
        const auto before = snapshotOf(cup());
        ASSERT_EQ(SAVE_savegameslot(7), SaveResult::Done);
        // The restart stands between saving and loading so that the comparison rests on what the
        // slot gives back.
        data.restart();
        ASSERT_EQ(SAVE_loadgameslot(7), SaveResult::Done);
        // Comparing inside ASSERT_TRUE reports only that the snapshots differ, not which member
        // does.
        ASSERT_TRUE(snapshotOf(cup()) == before);
    }
};

TEST_F(SavedTournament, ASeasonWithAHundredStoredResultsLoadsAsItWas) {
    OPTIONS_setgamemode(GameMode::League);
    OPTIONS_current().difficulty = 2;
    TOURN_create(cup(),
                 describeTournament(TournKind::AlbriaLeague, {kKingsmere, kHarrowgate, KDDB_groupteams(kAlbria)[9]}));
    // The transfer comes before the first fixture is played and has to outlast the load: the squad
    // count checked near the end includes this player.
    KDDB_transferplayer(reserveOf(kKingsmere), kKingsmere, kHarrowgate);
    TOURN_playtonext(cup());
    std::vector<TournFixture> results;
    for (uint8_t match = 0; match < 100; ++match) {
        // Before matches 0, 20, 40, 60 and 80 one step is taken without playMatch, so the results
        // entered here do not form one unbroken run.
        if (match % 20 == 0) {
            TOURN_advance(cup());
            TOURN_playtonext(cup());
        }
        // The fixture is copied before it is played, because afterwards the current fixture is
        // another one. Only the played flag and the goals are changed in the copy, so the later
        // comparison also demands that teams, group and date stay the same.
        TournFixture& result = results.emplace_back(TOURN_currentfixture(cup()));
        result.played = true;
        // The assignments inside the call give the expected fixture and the played match the same
        // score: match 7 ends 2-1, match 99 ends 4-0.
        playMatch(result.homeGoals = match % 5, result.awayGoals = match % 3);
    }
    EXPECT_EQ(recordedFrontEnd.screen, "sleastnd");
    expectToSurviveSaving();
    EXPECT_THAT(cup().competition.stage.fixtures, testing::IsSupersetOf(results));
    // A hundred results are more than the 79 that fit in the save image before the options record,
    // so this also shows that the overflow did not write over the options.
    EXPECT_EQ(OPTIONS_current().difficulty, 2);
    EXPECT_EQ(team(kHarrowgate).squadCount, 22);

    const auto before = snapshotOf(cup());
    const TournFixture offered = TOURN_currentfixture(cup());
    // An abandoned match must leave no trace: its 9-9 is not recorded, the same fixture is offered
    // again, and even the random state and the code index are unchanged.
    playMatch(9, 9, MatchEnding::Abandoned);
    EXPECT_EQ(TOURN_currentfixture(cup()), offered);
    EXPECT_TRUE(snapshotOf(cup()) == before);
}

TEST_F(SavedTournament, EveryStepOfEveryCupLoadsAsItWas) {
    // The flag tells whether the user's team is to win all its matches or lose them all, which
    // leads the replay through both a won cup and an early exit.
    const std::pair<TournDescription, bool> kCups[] = {
        {describeTournament(TournKind::ChampionsCup, {kKingsmere}), true},
        {describeTournament(TournKind::ChampionsCup, {kValdoro}), false},
        {describeTournament(TournKind::OpenCup, {KDDB_groupteams(kOpenCupGroup)[3]}), true},
        {describeTournament(TournKind::SuperLeague, {kValdoro}), true},
        {describeCustom({.kind = TournKind::CustomCup,
                         .shape = CustomShape::GroupsThenKnockOut,
                         .teamCount = 16,
                         .groups = 4,
                         .qualifiers = 2,
                         .tieLegs = 2,
                         .finalLegs = 1,
                         .meetings = 1}),
         true},
    };
    for (const auto& [description, userWins] : kCups) {
        SCOPED_TRACE(static_cast<int>(description.kind));
        const TeamId user = description.userTeams[0];
        TOURN_create(cup(), description);
        // Two shuffles make the draw differ from the one that creation gave, so a load has to
        // repeat them to arrive at the same groups.
        TOURN_shufflegroups(cup());
        TOURN_shufflegroups(cup());
        expectToSurviveSaving();
        TOURN_playtonext(cup());
        // Once play has begun the draw stands.
        EXPECT_EQ(cup().shuffleCount, 2);
        TOURN_shufflegroups(cup());
        EXPECT_EQ(cup().shuffleCount, 2);
        while (!TOURN_isfinished(cup())) {
            expectToSurviveSaving();
            // Waiting is read and cleared in one step. It has to be cleared before playing on, and
            // the save just above has already covered the waiting state itself.
            if (std::exchange(cup().waiting, false)) {
                EXPECT_FALSE(TOURN_checkteams(cup()));
                TOURN_playtonext(cup());
            }
            // True when the home side should win. A user who is to win gives 1-0 at home and 0-1
            // away; one who is to lose gives 0-1 at home and 1-0 away.
            const bool homeWins = (TOURN_currentfixture(cup()).home == user) == userWins;
            playMatch(homeWins, !homeWins);
        }
        expectToSurviveSaving();
        TOURN_simulaterest(cup());
        expectToSurviveSaving();
        // The winner is read only after the rest has been simulated, since a user who was knocked
        // out leaves the cup to be decided by others.
        EXPECT_EQ(TOURN_groupwinner(cup()) == user, userWins);
    }
}

TEST_F(SavedTournament, HandedOverAndForfeitedFixturesAreReplayed) {
    TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere}));
    TOURN_playtonext(cup());
    // Flipping the flag changes who plays the fixture after the draw, so the load has to restore
    // the flag from the save and not from the description.
    TOURN_setfixtureflag(cup(), 25, !TOURN_fixture(cup(), 25).user);
    const KddbTeamInfo squad = team(kKingsmere);
    // All but the first six players are injured, which leaves too few for a match. The first step
    // then costs the team two goals, and that forfeit is kept as a stored result.
    for (const PlayerId player : squad.players().subspan(6)) {
        KddbPlayerStats stats{.team = kKingsmere, .injury = 1};
        KDDB_putplayerstats(stats, player);
    }
    for (int fixture = 0; fixture < 5; ++fixture) {
        TOURN_advance(cup());
        if (fixture == 0) {
            EXPECT_EQ(TOURN_findrow(TOURN_group(cup(), 0), kKingsmere)->goalsAgainst, 2);
            EXPECT_EQ(svtmp.code(0), FixtureCode::Stored);
        }
    }
    EXPECT_EQ(svtmp.code(4), FixtureCode::Simulated);
    expectToSurviveSaving();
}

// The options that a match started with come back with the tournament, so that what the user changes during it can be
// told apart from what the competition set.
TEST_F(FootballData, AMatchHandsBackTheOptionsThatItStartedWith) {
    TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere}));
    TOURN_playtonext(cup());
    OPTIONS_current().camera = 3;
    // A copy, because playing the match may change the current options.
    const OptionsRecord atStart = OPTIONS_current();
    ASSERT_TRUE(atStart.valid);
    playMatch(1, 0);
    EXPECT_EQ(OPTIONS_snapshot(), atStart);
}

TEST_F(FootballData, AFriendlyIsSetUpWithItsOwnCopiesOfBothSides) {
    TOURN_create(cup(), describeTournament(TournKind::Friendly, {kKingsmere, kHarrowgate}));
    playMatch(1, 0);
    EXPECT_EQ(recordedFrontEnd.screen, "matchsel");
    EXPECT_EQ(std::tie(matchsettings.tieRule, matchsettings.leg, matchsettings.derby, matchsettings.halflength),
              std::tuple(TieRule::Friendly, TieLeg::NotATie, true, 4u));
    const MatchSide& away = matchsettings.sides[1];
    EXPECT_EQ(away.team, team(kHarrowgate));
    EXPECT_EQ(std::tie(away.squadsize, away.onpitch), std::tuple(16u, 11u));
    // Index 15 is the last of the 16 players taken along, so the copy is checked to its end.
    EXPECT_EQ(away.players[15], KDDB_getsquadplayer(away.players[15].id, kHarrowgate));
}

TEST_F(FootballData, ASecondLegKnowsTheFirstAndItsBookingsCount) {
    TOURN_create(cup(), describeTournament(TournKind::ChampionsCup, {kKingsmere}));
    TOURN_playtonext(cup());
    // The attributes are filled in before the match is played because its end turns them into the
    // player's statistics. They are emptied again afterwards, or the goals and cards would count
    // once more in the next match.
    PlayerAttributes& striker = teamattributes[0].players[10];
    striker.goalstat = 3;
    for (const AttrFlag flag : {AttrFlag::Booked, AttrFlag::RedCard}) striker.attrflags.set(flag);
    playMatch(3, 1);
    striker = {};
    EXPECT_EQ(std::tie(matchsettings.tieRule, matchsettings.leg), std::tuple(TieRule::DrawStands, TieLeg::First));
    // The id is taken now, since starting the next match fills the settings anew.
    const PlayerId sentOff = matchsettings.sides[0].players[10].id;
    const KddbPlayerStats stats = KDDB_getplayerstats(sentOff);
    EXPECT_EQ(std::tie(stats.goals, stats.discipline, stats.suspension), std::tuple(3, 3, 1));

    TOURN_startmatch();
    EXPECT_EQ(std::tie(matchsettings.tieRule, matchsettings.leg, matchsettings.stage),
              std::tuple(TieRule::Aggregate, TieLeg::Later, StageType::QualifyingTie));
    // The teams change ends for the second leg: after a 3-1 first leg the new home side carries 1
    // goal and the new away side 3. The player sent off therefore belongs to side 1 and must be
    // missing there.
    EXPECT_EQ(std::tie(matchsettings.sides[0].firstLegGoals, matchsettings.sides[1].firstLegGoals), std::tuple(1u, 3u));
    EXPECT_FALSE(matchsettings.singleMatchInContext);
    EXPECT_THAT(matchsettings.sides[1].players,
                testing::Each(testing::Field(&KddbPlayerInfo::id, testing::Ne(sentOff))));
}

// Players level on goals are told apart by their squads' goals; more goals of his own beat any squad's.
TEST_F(FootballData, JointLeadingScorersArePartedByTheirSquadsGoals) {
    const TournDescription description =
        describeCustom({.kind = TournKind::CustomLeague, .teamCount = 2, .meetings = 2});
    TOURN_create(cup(), description);
    // The squad spans below point into these records, so they have to outlive them.
    const std::array<KddbTeamInfo, 2> sides = {team(description.teams[0]), team(description.teams[1])};
    const std::array<std::span<const PlayerId>, 2> squads = {sides[0].players(), sides[1].players()};
    const struct {
        const char* label;
        std::array<std::array<uint16_t, 2>, 2> goals;  // of each team's first two players
        // In the first case both leaders have 3 goals and the squads 5 and 4, so team 0 leads. In
        // the last, 3 goals beat 2 although the squads have 3 and 4.
        int leadingTeam;
    } cases[] = {
        {"level, the first squad scored more", {{{3, 2}, {3, 1}}}, 0},
        {"level, the second squad scored more", {{{3, 1}, {3, 2}}}, 1},
        {"one goal ahead of a squad that scored more", {{{2, 2}, {3, 0}}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Goals of the case before would otherwise add to the squads' totals.
        KDDB_clearstats();
        for (int side = 0; side < 2; ++side) {
            for (int player = 0; player < 2; ++player) {
                KddbPlayerStats stats{.team = description.teams[side], .goals = c.goals[side][player]};
                // A player without goals has no record to keep.
                EXPECT_EQ(KDDB_putplayerstats(stats, squads[side][player]), stats.goals != 0);
            }
        }
        TOURN_topscorer(cup());
        const PlayerId leader = squads[c.leadingTeam][0];
        EXPECT_EQ(matchsettings.leadingScorer.name.view(), KDDB_getplayer(leader)->name.view());
        EXPECT_EQ(matchsettings.leadingScorer.team, description.teams[c.leadingTeam]);
        EXPECT_EQ(matchsettings.leadingScorer.goals, c.goals[c.leadingTeam][0]);
    }
}

TEST_F(FootballData, TheLastLeagueMatchNamesTheLeadingScorerAndIsFollowedByACelebration) {
    const TournDescription description =
        describeCustom({.kind = TournKind::CustomLeague, .teamCount = 2, .meetings = 2});
    TOURN_create(cup(), description);
    TOURN_playtonext(cup());
    teamattributes[0].players[9].goalstat = 2;
    playMatch(2, 0);
    teamattributes = {};
    // Copied before the return match, which puts the other team on side 0.
    const KddbPlayerInfo scorer = matchsettings.sides[0].players[9];
    playMatch(0, 0);
    EXPECT_EQ(recordedFrontEnd.screen, "sflestnd");
    EXPECT_EQ(matchsettings.leadingScorer.name.view(), scorer.name.view());
    EXPECT_EQ(matchsettings.matchDay, MatchDayPosition::Last);
    EXPECT_TRUE(matchsettings.sides[1].lastLeagueMatch);
    // The standing is the one before this match: 3 points from the 2-0 win, without the point for
    // the draw.
    EXPECT_EQ(matchsettings.sides[1].standing.points, 3);

    const TeamId winner = TOURN_groupwinner(cup());
    const KddbTeamInfo winners = team(winner);
    const std::span squad = winners.players().last(2);
    // Both players are suspended and injured alike and differ only in goals. Setting up the single
    // match keeps the absence of the one without a goal and makes the scorer available.
    for (const auto& [player, goals] : {std::pair(squad[0], 0), std::pair(squad[1], 1)}) {
        KddbPlayerStats stats{.team = winner, .goals = static_cast<uint16_t>(goals), .suspension = 1, .injury = 2};
        KDDB_putplayerstats(stats, player);
    }
    TOURN_setupsinglematch(cup(), winner, 0);
    const KddbPlayerStats kept = KDDB_getplayerstats(squad[0]);
    EXPECT_EQ(std::tie(kept.suspension, kept.injury), std::tuple(1, 2));
    EXPECT_TRUE(KDDB_getplayerstats(squad[1]).available());
    playMatch(0, 0);
    EXPECT_TRUE(matchsettings.singleMatchInContext);
    EXPECT_EQ(matchsettings.sides[1].team.id, winner);
    EXPECT_TRUE(TOURN_isfinished(cup()));
    // The single match leaves the league's statistics standing.
    EXPECT_EQ(KDDB_getplayerstats(scorer.id).goals, 2);
}
