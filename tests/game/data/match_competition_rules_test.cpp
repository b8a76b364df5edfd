// What a tournament's first match tells the match of its competition: the league or cup it belongs to, the game and
// competition types, the stage, the leg and the decider rule.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/database/teams.h"
#include "game/data/match_setup.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/save_image.h"
#include "game/data/tournament/tournament.h"
#include "tests/support/football_data/first_teams.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

constexpr uint32_t kUntouched = 77;  // no index holds it, so a kind that leaves the index shows it
constexpr auto kUntouchedStage = StageType{9};

TournDescription describe(TournKind kind) {
    TournDescription description = describeTournament(kind, {});
    if (kind == TournKind::CustomLeague) {
        description.shape = CustomShape::League;
        description.meetings = 2;
        description.startMonth = 7;
        addFirstTeams(description, 8);
    } else if (kind == TournKind::CustomCup) {
        description.shape = CustomShape::KnockOut;
        description.tieLegs = 1;
        description.finalLegs = 1;
        description.startMonth = 7;
        addFirstTeams(description, 8);
    }
    return description;
}

TournDescription customCup(CustomShape shape, int teams, int groups, int qualifiers, int tieLegs, int finalLegs) {
    TournDescription description = describeTournament(TournKind::CustomCup, {});
    description.shape = shape;
    description.groups = static_cast<uint8_t>(groups);
    description.qualifiers = static_cast<uint8_t>(qualifiers);
    description.tieLegs = static_cast<uint8_t>(tieLegs);
    description.finalLegs = static_cast<uint8_t>(finalLegs);
    description.meetings = 1;
    description.startMonth = 7;
    addFirstTeams(description, teams);
    return description;
}

}  // namespace

// League index by kind: 4 0, 5 9, 6 1, 7 4, 8 3, 9 6, 10 11, 11 5, 12 2, 13 7, 14 8, 15 10; cup index: 17 0, 18 1,
// 19 2; other kinds leave both. Game and competition type: leagues 5 and 2, the super league 4 and 3, the cups 5 and
// 3, the custom cup 5 and 1, the custom league 5 and 0. The first stage is a league (1) for the leagues and the super
// league's groups, qualifying ties (0) for the champions' cup, the round of 32 (4) for the two knock-out cups; every
// tie's first match is leg 0, any other match leg 2.
TEST(MatchCompetitionRules, EachKindTellsTheMatchItsLeagueCupTypesStageAndLeg) {
    StartedFootballData data;
    const struct {
        TournDescription description;
        uint32_t league, cup;
        GameType game;
        CompetitionType competition;
        StageType stage;
        TieLeg leg;
    } kCases[] = {
        {describe(TournKind::AlbriaLeague), 0, kUntouched, GameType::Season, CompetitionType::League, StageType::League,
         TieLeg::NotATie},
        {describe(TournKind::CostaverdeLeague), 9, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::HochmarkLeague), 1, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::ValmontLeague), 4, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::AuseniaLeague), 3, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::PolderenLeague), 6, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::LusaraLeague), 11, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::StratheyLeague), 5, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::SolaraLeague), 2, kUntouched, GameType::Season, CompetitionType::League, StageType::League,
         TieLeg::NotATie},
        {describe(TournKind::NorrvikLeague), 7, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::WestmereLeague), 8, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::BrevantLeague), 10, kUntouched, GameType::Season, CompetitionType::League,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::SuperLeague), kUntouched, kUntouched, GameType::SuperLeague, CompetitionType::Cup,
         StageType::League, TieLeg::NotATie},
        {describe(TournKind::ChampionsCup), kUntouched, 0, GameType::Season, CompetitionType::Cup,
         StageType::QualifyingTie, TieLeg::First},
        {describe(TournKind::PairedCup), kUntouched, 1, GameType::Season, CompetitionType::Cup, StageType::RoundOf32,
         TieLeg::First},
        {describe(TournKind::OpenCup), kUntouched, 2, GameType::Season, CompetitionType::Cup, StageType::RoundOf32,
         TieLeg::First},
        {describe(TournKind::CustomLeague), kUntouched, kUntouched, GameType::Season, CompetitionType::CustomLeague,
         StageType::League, TieLeg::NotATie},
        {customCup(CustomShape::KnockOut, 8, 0, 0, 1, 1), kUntouched, kUntouched, GameType::Season,
         CompetitionType::CustomCup, StageType::QuarterFinal, TieLeg::First},
        {customCup(CustomShape::KnockOut, 16, 0, 0, 1, 1), kUntouched, kUntouched, GameType::Season,
         CompetitionType::CustomCup, StageType::RoundOf16, TieLeg::First},
        {customCup(CustomShape::KnockOut, 2, 0, 0, 0, 1), kUntouched, kUntouched, GameType::Season,
         CompetitionType::CustomCup, StageType::Final, TieLeg::First},
        {customCup(CustomShape::GroupsThenKnockOut, 8, 2, 2, 1, 1), kUntouched, kUntouched, GameType::Season,
         CompetitionType::CustomCup, StageType::League, TieLeg::NotATie},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.description.kind));
        TMCUP state;
        ASSERT_TRUE(TOURN_create(state, c.description));
        matchsettings = {};
        matchsettings.leagueIndex = kUntouched;
        matchsettings.cupIndex = kUntouched;
        matchsettings.competitionType = CompetitionType::CustomCup;
        TOURN_setupmatch(state);
        EXPECT_EQ(matchsettings.leagueIndex, c.league);
        EXPECT_EQ(matchsettings.cupIndex, c.cup);
        EXPECT_EQ(matchsettings.gametype, c.game);
        EXPECT_EQ(matchsettings.competitionType, c.competition);
        EXPECT_EQ(matchsettings.stage, c.stage);
        EXPECT_EQ(matchsettings.firstMatchStage, c.stage) << "no fixture code written yet: this is the first match";
        EXPECT_EQ(matchsettings.leg, c.leg);
        EXPECT_FALSE(matchsettings.singleMatchInContext);
        EXPECT_EQ(svtmp.code(0), isActiveKind(c.description.kind) ? FixtureCode::Stored : FixtureCode::Waiting);
        // No first match is the last of a tie, so every kind here gives both sides three deciders of -1.
        for (const auto& side : matchsettings.sides) {
            EXPECT_EQ(side.winThresholds.level, kNoWinThreshold);
            EXPECT_EQ(side.winThresholds.lead, kNoWinThreshold);
            EXPECT_EQ(side.winThresholds.trail, kNoWinThreshold);
        }
    }
}

// The single matches keep the competition type they find; the decider rule is 3 for the single matches of format 5
// (a friendly, a target score), 0 for the others.
// Only this case shows the single matches' game type, decider rule and deciders, and what they leave as they find it;
// their sides are told by the tournament match's table.
TEST(MatchCompetitionRules, ASingleMatchKeepsTheCompetitionTypeAndTakesItsGameType) {
    constexpr struct {
        TournKind kind;
        GameType game;
        TieRule rule;
        // The three deciders of each side: kinds 0 to 3 set -1. The demonstration leaves them, but each side is filled
        // anew before, and what a fresh side holds is not the rule's, so its row does not say.
        std::optional<uint32_t> decider;
    } kCases[] = {
        {TournKind::Friendly, GameType::Friendly, TieRule::Friendly, kNoWinThreshold},
        {TournKind::ShootOut, GameType::ShootOut, TieRule::DrawStands, kNoWinThreshold},
        {TournKind::Training, GameType::Training, TieRule::DrawStands, kNoWinThreshold},
        {TournKind::TargetScore, GameType::TargetScore, TieRule::Friendly,
         kNoWinThreshold},  // its program gives it format 5 too
        {TournKind::Demonstration, GameType::Demonstration, TieRule::DrawStands, std::nullopt},
    };
    StartedFootballData data;
    TeamId first = 0, second = 0;
    for (TeamId id = 1; id < 2048 && second == 0; ++id) {
        if (KDDB_teamexists(id)) {
            (first == 0 ? first : second) = id;
        }
    }
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TMCUP state;
        ASSERT_TRUE(TOURN_create(state, describeTournament(c.kind, {first, second})));
        matchsettings = {};
        matchsettings.competitionType = CompetitionType::CustomCup;
        matchsettings.leagueIndex = kUntouched;
        matchsettings.stage = kUntouchedStage;
        matchsettings.tieRule = TieRule::Aggregate;
        for (auto& side : matchsettings.sides) {
            side.winThresholds = {5, 5, 5};
        }
        TOURN_setupmatch(state);
        EXPECT_EQ(matchsettings.gametype, c.game);
        EXPECT_EQ(matchsettings.competitionType, CompetitionType::CustomCup);
        EXPECT_EQ(matchsettings.leagueIndex, kUntouched);
        EXPECT_EQ(matchsettings.stage, kUntouchedStage);
        EXPECT_EQ(matchsettings.tieRule, c.rule);
        EXPECT_EQ(matchsettings.leg, TieLeg::NotATie);
        for (const auto& side : matchsettings.sides) {
            if (c.decider) {
                EXPECT_EQ(side.winThresholds.level, *c.decider);
                EXPECT_EQ(side.winThresholds.lead, *c.decider);
                EXPECT_EQ(side.winThresholds.trail, *c.decider);
            }
        }
    }
}
