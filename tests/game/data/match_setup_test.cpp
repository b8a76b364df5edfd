// What the tournament tells a match before it is played, what it books afterwards, and where the front end goes next.
#include <memory>

#include "game/data/tournament/save_image.h"
#include "game/data/tournament/standings.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/random.h"
#include "tests/game/data/football_data_test.h"

namespace {

constexpr auto kUntouchedStage = StageType{9};

TournDescription knockOutOf(uint8_t teams, uint8_t tieLegs, uint8_t finalLegs) {
    return describeCustom({.kind = TournKind::CustomCup,
                           .shape = CustomShape::KnockOut,
                           .teamCount = teams,
                           .tieLegs = tieLegs,
                           .finalLegs = finalLegs});
}

TournDescription leagueOf(uint8_t teams, uint8_t meetings) {
    return describeCustom({.kind = TournKind::CustomLeague, .teamCount = teams, .meetings = meetings});
}

TournGroup& currentGroup(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    return stage.groups[stage.currentGroup];
}

}  // namespace

TEST(MatchEnd, ReturnsToTheScreenOfTheKindItsStageAndWhetherItIsOver) {
    using enum TournKind;
    using TournFormat::Groups, TournFormat::KnockOut, TournFormat::League, TournFormat::QualifyingTies;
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
        {OpenCup, KnockOut, true, "scpfknoc"},
        {CustomCup, Groups, false, "scupstnd"},
        {CustomCup, Groups, true, "scpfstnd"},
        {CustomCup, KnockOut, false, "scpknoc"},
        {CustomCup, KnockOut, true, "scpfknoc"},
        {Friendly, TournFormat::Friendly, true, "matchsel"},
        {TargetScore, TournFormat::Friendly, false, "matchsel"},
        {Celebration, TournFormat::Celebration, true, "matchsel"},
    };
    for (const auto& c : kCases) {
        const auto state = std::make_unique<TMCUP>();
        state->kind = c.kind;
        state->competition.stage.format = c.format;
        state->finished = c.finished;
        EXPECT_EQ(screenAfterMatch(*state), c.screen)
            << static_cast<int>(c.kind) << " " << static_cast<int>(c.format) << " " << c.finished;
    }
}

// Only the last match of a tie is played to a finish, and the tie's decider says how.
TEST_F(FootballData, TheLastMatchOfATieIsDecidedAsTheTieSays) {
    const struct {
        TournDecider decider;
        int played;
        TieRule rule;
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
    TournGroup& final = currentGroup(cup());
    ASSERT_EQ(final.fixtureCount, 2);
    TournFixture& firstLeg = cup().competition.stage.fixtures[final.firstFixture];
    firstLeg.homeGoals = 3;
    firstLeg.awayGoals = 1;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.decider) << " after " << c.played);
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
TEST_F(FootballData, ALeagueSideKnowsItsTableAndItsLastMatch) {
    const struct {
        const char* name;
        TournDescription description;
        std::array<int, 2> played;
        std::array<bool, 2> last;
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
            TournTableRow& row = *TOURN_findrow(group, side == 0 ? fixture.home : fixture.away);
            row.played = c.played[side];
            row.points = 10 + side;
            row.won = 3;
            row.drawn = 2;
            row.lost = 1;
            row.goalsFor = 7;
            row.goalsAgainst = 5;
        }
        TOURN_rankgroup(cup(), group);
        TOURN_setupmatch(cup());
        for (int side = 0; side < 2; ++side) {
            const MatchSide& match = matchsettings.sides[side];
            EXPECT_EQ(match.lastLeagueMatch, c.last[side]) << side;
            EXPECT_EQ(match.groupSize, c.groupSize);
            const MatchStanding& standing = match.standing;
            EXPECT_EQ(std::tie(standing.position, standing.points, standing.goalsAgainst, standing.goalsFor),
                      std::tuple(2 - side, 10 + side, 5, 7));
            EXPECT_EQ(std::tie(standing.played, standing.won, standing.lost, standing.drawn),
                      std::tuple(c.played[side], 3, 1, 2));
        }
    }
}

TEST_F(FootballData, TheCommentaryVariantsFollowTheStoredRandomWord) {
    const struct {
        uint16_t stored;
        std::array<bool, 2> variants;
    } kCases[] = {{19659, {false, false}}, {19660, {false, true}}, {32766, {false, true}}, {32767, {true, true}}};
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::Friendly, {kKingsmere, kHarrowgate})));
    for (const auto& c : kCases) {
        cup().storedRandom = c.stored;
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.commentaryVariants, c.variants) << c.stored;
    }
}

// A finished competition's winner or runner-up plays one more match, against itself, in the stage it ended in.
TEST_F(FootballData, ACelebrationIsPlayedByItsTeamOnBothSides) {
    const struct {
        TournDescription description;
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
        const TeamId team = c.description.teams[1];
        matchsettings.stage = kUntouchedStage;
        TOURN_setupsinglematch(cup(), team, c.side);
        EXPECT_EQ(matchsettings.stage, c.stage);
        EXPECT_EQ(matchsettings.gametype, GameType::Season);
        EXPECT_EQ(cup().kind, TournKind::Celebration);
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.gametype, GameType::Season) << "a celebration keeps its competition's";
        EXPECT_EQ(matchsettings.stage, c.stage);
        EXPECT_TRUE(matchsettings.singleMatchInContext);
        EXPECT_EQ(matchsettings.celebrationPlace, c.place);
        EXPECT_EQ(matchsettings.sides[0].team.id, team);
        EXPECT_EQ(matchsettings.sides[1].team.id, team);
        EXPECT_EQ(svtmp.code(0), FixtureCode::Waiting);
    }
}

// Each yellow bit is a booking, the red bit a sending-off, and an injury keeps a player out for one match or two.
TEST_F(FootballData, AMatchBooksEachPlayersGoalsCardsAndInjury) {
    const struct {
        uint8_t flags;
        int goals;
        uint8_t yellow, red;
        bool injured;
    } kCases[] = {
        {0, 2, 0, 0, false},
        {static_cast<uint8_t>(AttrFlag::Booked), 0, 1, 0, false},
        {static_cast<uint8_t>(AttrFlag::Unpunished), 0, 1, 0, false},
        {static_cast<uint8_t>(AttrFlag::Booked) | static_cast<uint8_t>(AttrFlag::Unpunished), 1, 2, 0, false},
        {static_cast<uint8_t>(AttrFlag::RedCard), 0, 0, 1, false},
        {static_cast<uint8_t>(AttrFlag::Injured), 0, 0, 0, true},
    };
    for (const uint16_t stored : {0, 1}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::AlbriaLeague, {kKingsmere})));
        TOURN_playtonext(cup());
        TOURN_setupmatch(cup());
        cup().storedRandom = stored;
        teamattributes = {};
        for (size_t row = 0; row < std::size(kCases); ++row) {
            PlayerAttributes& record = teamattributes[1].players[row];
            record.goalstat = kCases[row].goals;
            record.attrflags.bits = kCases[row].flags;
        }
        TOURN_recordplayerstats(cup());
        teamattributes = {};
        for (size_t row = 0; row < std::size(kCases); ++row) {
            const PlayerId player = matchsettings.sides[1].players[row].id;
            const KddbPlayerStats stats = KDDB_getplayerstats(player);
            SCOPED_TRACE(player);
            EXPECT_EQ(std::tie(stats.goals, stats.yellowCards, stats.redCards),
                      std::tuple(kCases[row].goals, kCases[row].yellow, kCases[row].red));
            EXPECT_EQ(stats.injury, kCases[row].injured ? 1 + (player + stored) % 2 : 0);
        }
        cup().resultRecorded = true;
        teamattributes[1].players[0].goalstat = 5;
        TOURN_recordplayerstats(cup());
        EXPECT_EQ(KDDB_getplayerstats(matchsettings.sides[1].players[0].id).goals, 2) << "a match is booked once";
        teamattributes = {};
    }
}

// A demonstration draws its weather and its time of day, after the options, and plays two-minute halves.
TEST_F(FootballData, ADemonstrationDrawsItsConditions) {
    OPTIONS_setgamemode(GameMode::Demonstration);
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::Demonstration, {kKingsmere, kHarrowgate})));
    seedgamerandom(11);
    OPTIONS_applyformatch();
    const auto weather = static_cast<Weather>(gamerandom() % 5);
    gamerandom();  // the stadium, which the home team's then replaces
    const auto timeOfDay = static_cast<TimeOfDay>(gamerandom() % 3);
    seedgamerandom(11);
    TOURN_startmatch();
    EXPECT_EQ(std::tie(matchsettings.halflength, matchsettings.weather, matchsettings.timeofday),
              std::tuple(2u, weather, timeOfDay));
    EXPECT_EQ(OPTIONS_snapshot().timeOfDay, static_cast<uint8_t>(timeOfDay));
    EXPECT_EQ(matchsettings.stadium, matchsettings.sides[0].team.stadium);
}

// A match day is the first or the last of its competition, or one between.
TEST_F(FootballData, AMatchKnowsWhetherItIsOnTheFirstOrTheLastMatchDay) {
    ASSERT_TRUE(TOURN_create(cup(), leagueOf(4, 1)));
    TOURN_playtonext(cup());
    for (const MatchDayPosition position :
         {MatchDayPosition::First, MatchDayPosition::Middle, MatchDayPosition::Last}) {
        SCOPED_TRACE(static_cast<int>(position));
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.matchDay, position);
        const TournFixture fixture = TOURN_currentfixture(cup());
        EXPECT_EQ(std::tie(matchsettings.month, matchsettings.day),
                  std::tuple(uint32_t{fixture.date.month}, uint32_t{fixture.date.day}));
        playMatch(1, 1);
    }
}

// A single match is played by the two chosen teams, a training match by the first alone; rivals make a derby. Each side
// starts in the first tactic set of its sheet, and a national team is known as one.
TEST_F(FootballData, ASingleMatchIsPlayedByItsChosenTeams) {
    const struct {
        TournKind kind;
        TeamId second;
        std::array<TeamId, 2> sides;
        bool derby;
    } kCases[] = {
        {TournKind::Friendly, kHarrowgate, {kKingsmere, kHarrowgate}, true},
        {TournKind::Friendly, kValdoro, {kKingsmere, kValdoro}, false},
        {TournKind::ShootOut, kAlbriaNationalTeam, {kKingsmere, kAlbriaNationalTeam}, false},
        {TournKind::Training, kHarrowgate, {kKingsmere, kKingsmere}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " with " << c.second);
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(c.kind, {kKingsmere, c.second})));
        TOURN_setupmatch(cup());
        for (int side = 0; side < 2; ++side) {
            const MatchSide& match = matchsettings.sides[side];
            EXPECT_EQ(match.team.id, c.sides[side]);
            EXPECT_EQ(match.national, c.sides[side] == kAlbriaNationalTeam);
            EXPECT_EQ(match.sheet.currentSet, 0);
        }
        EXPECT_EQ(matchsettings.derby, c.derby);
    }
}
