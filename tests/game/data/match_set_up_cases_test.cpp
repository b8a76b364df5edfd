// What the tournament tells a match before kick-off: the kind of game and competition, the league or cup, the stage and
// leg, the rule for a level score, the date and light of the fixture, and the commentary's two variants.
#include <memory>

#include "tests/game/data/football_data_test.h"

namespace {

// The seed and kind build the tournament; the three values after them are what the match settings
// must hold once it is set up. The name is only printed when a check fails.
struct SingleMatchCase {
    const char* name;
    TournKind kind;
    uint16_t seed;  // the first word, kept as the stored random word
    GameType gametype;
    TieRule tieRule;
    std::array<bool, 2> variants;  // the first from 32767, the second from 19660
};

using enum TournKind;

// The first five rows change the kind and keep seed 1, which lies under both variant limits. The
// last five keep a friendly and move the seed across the limits, which belong to the upper side:
// 19659 gives neither variant, 19660 the second alone, 32766 still the second alone, and 32767
// both.
const SingleMatchCase kSingleMatches[] = {
    {"a friendly: a draw is a friendly's draw", Friendly, 1, GameType::Friendly, TieRule::Friendly, {false, false}},
    {"a shoot-out", ShootOut, 1, GameType::ShootOut, TieRule::DrawStands, {false, false}},
    {"a training match", Training, 1, GameType::Training, TieRule::DrawStands, {false, false}},
    // A match to a target score is set up as a friendly.
    {"a match to a target score", TargetScore, 1, GameType::TargetScore, TieRule::Friendly, {false, false}},
    {"a demonstration", Demonstration, 1, GameType::Demonstration, TieRule::DrawStands, {false, false}},
    {"just below the second variant", Friendly, 19659, GameType::Friendly, TieRule::Friendly, {false, false}},
    {"at the second variant", Friendly, 19660, GameType::Friendly, TieRule::Friendly, {false, true}},
    {"just below the first variant", Friendly, 32766, GameType::Friendly, TieRule::Friendly, {false, true}},
    {"at the first variant", Friendly, 32767, GameType::Friendly, TieRule::Friendly, {true, true}},
    {"well above both", Friendly, 65535, GameType::Friendly, TieRule::Friendly, {true, true}},
};

// Adds nothing to FootballData; the separate name only gives these cases a suite of their own.
class MatchSetUpCases : public FootballData {};

TEST_F(MatchSetUpCases, ASingleMatch) {
    for (const SingleMatchCase& c : kSingleMatches) {
        // The settings are one global shared by every row, so they are emptied first; otherwise a
        // value left by the row before could pass for this row's.
        matchsettings = {};
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(c.kind, {kKingsmere, kHarrowgate}, c.seed))) << c.name;
        // No TOURN_playtonext comes first, unlike in the league and cup tests: a single match can
        // be set up as soon as the tournament is created.
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.gametype, c.gametype) << c.name;
        EXPECT_EQ(matchsettings.tieRule, c.tieRule) << c.name;
        EXPECT_EQ(matchsettings.commentaryVariants, c.variants) << c.name;
        EXPECT_EQ(matchsettings.sides[0].team.id, kKingsmere) << c.name;
        // Both teams are handed over for a training match too, so this also shows that the second
        // one is then ignored.
        EXPECT_EQ(matchsettings.sides[1].team.id, c.kind == Training ? kKingsmere : kHarrowgate)
            << c.name << ": a training match has the first team on both sides";
        EXPECT_EQ(cup().codeIndex, 0) << c.name << ": a single match writes no fixture code";
        EXPECT_FALSE(matchsettings.singleMatchInContext) << c.name;
    }
}

// The league index follows no order of the kinds, so each pair is written out rather than computed
// from the kind.
struct LeagueCase {
    TournKind kind;
    uint32_t leagueIndex;
};

// Kind to league index: 4 0, 5 9, 6 1, 7 4, 8 3, 9 6, 10 11, 11 5, 12 2, 13 7, 14 8, 15 10.
const LeagueCase kLeagues[] = {
    {AlbriaLeague, 0},  {CostaverdeLeague, 9}, {HochmarkLeague, 1}, {ValmontLeague, 4},
    {AuseniaLeague, 3}, {PolderenLeague, 6},   {LusaraLeague, 11},  {StratheyLeague, 5},
    {SolaraLeague, 2},  {NorrvikLeague, 7},    {WestmereLeague, 8}, {BrevantLeague, 10},
};

TEST_F(MatchSetUpCases, ALeagueMatch) {
    for (const LeagueCase& c : kLeagues) {
        matchsettings = {};
        // The user gets the first team of the league's own group, so that the season holds
        // fixtures of the user's for TOURN_playtonext to stop at.
        const TeamId user = KDDB_groupteams(nationalLeagueOf(c.kind).group).front();
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(c.kind, {user}))) << static_cast<int>(c.kind);
        TOURN_playtonext(cup());
        // Read before the set-up, so that the date, light and teams expected below come from the
        // tournament and not from the settings under test.
        const TournFixture fixture = TOURN_currentfixture(cup());
        ASSERT_TRUE(fixture.user) << static_cast<int>(c.kind);
        TOURN_setupmatch(cup());
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(matchsettings.leagueIndex, c.leagueIndex) << kind;
        EXPECT_EQ(matchsettings.gametype, GameType::Season) << kind;
        EXPECT_EQ(matchsettings.competitionType, CompetitionType::League) << kind;
        EXPECT_EQ(matchsettings.stage, StageType::League) << kind;
        EXPECT_EQ(matchsettings.firstMatchStage, StageType::League) << kind;
        EXPECT_EQ(matchsettings.leg, TieLeg::NotATie) << kind;
        EXPECT_EQ(matchsettings.tieRule, TieRule::DrawStands) << kind;
        EXPECT_EQ(matchsettings.month, fixture.date.month) << kind;
        EXPECT_EQ(matchsettings.day, fixture.date.day) << kind;
        EXPECT_EQ(matchsettings.timeofday, fixture.light) << kind;
        EXPECT_EQ(matchsettings.sides[0].team.id, fixture.home) << kind;
        EXPECT_EQ(matchsettings.sides[1].team.id, fixture.away) << kind;
        EXPECT_EQ(matchsettings.stadium, team(fixture.home).stadium) << kind << ": the home team's stadium";
        EXPECT_EQ(matchsettings.sides[0].groupSize, nationalLeagueOf(c.kind).teams) << kind;
        // The expected position is looked up for the home team, whichever side the user plays on,
        // because side 0 is the home side.
        EXPECT_EQ(matchsettings.sides[0].standing.position, TOURN_rowposition(TOURN_group(cup(), 0), fixture.home))
            << kind;
        EXPECT_FALSE(matchsettings.sides[0].lastLeagueMatch) << kind << ": the first match of the season";
        EXPECT_EQ(matchsettings.matchDay, MatchDayPosition::First) << kind;
        // One fixture has been set up, hence one code; a single match leaves the same index at 0.
        EXPECT_EQ(cup().codeIndex, 1) << kind << ": a fixture writes its code";
    }
}

struct CupCase {
    const char* name;
    TournKind kind;
    // The group whose first team becomes the user's. It decides where the user enters the cup, and
    // so which stage and leg the row can expect.
    GroupId userFrom;
    GameType gametype;
    CompetitionType competitionType;
    // Not compared for the super league, whose 0 is only a filler; the continental cup's 0 is a
    // real expectation.
    uint32_t cupIndex;
    StageType stage;
    TieLeg leg;
};

const CupCase kCups[] = {
    {"the super league's groups", SuperLeague, kSuperLeagueGroup, GameType::SuperLeague, CompetitionType::Cup, 0,
     StageType::League, TieLeg::NotATie},
    {"the continental cup's first leg of a qualifying tie", ChampionsCup, kChampionsCupFirstTie, GameType::Season,
     CompetitionType::Cup, 0, StageType::QualifyingTie, TieLeg::First},
    {"the paired cup's round of 32", PairedCup, kPairedCupFirstTie, GameType::Season, CompetitionType::Cup, 1,
     StageType::RoundOf32, TieLeg::First},
    {"the open cup's round of 32", OpenCup, kOpenCupGroup, GameType::Season, CompetitionType::Cup, 2,
     StageType::RoundOf32, TieLeg::First},
};

TEST_F(MatchSetUpCases, ACupMatch) {
    for (const CupCase& c : kCups) {
        matchsettings = {};
        const TeamId user = KDDB_groupteams(c.userFrom).front();
        ASSERT_TRUE(TOURN_create(cup(), describeTournament(c.kind, {user}))) << c.name;
        TOURN_playtonext(cup());
        // Without a fixture of the user's, the stage and leg below would belong to some other
        // match, so the test stops here.
        ASSERT_TRUE(TOURN_currentfixture(cup()).user) << c.name;
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.gametype, c.gametype) << c.name;
        EXPECT_EQ(matchsettings.competitionType, c.competitionType) << c.name;
        if (c.kind != SuperLeague) {
            EXPECT_EQ(matchsettings.cupIndex, c.cupIndex) << c.name;
        }
        EXPECT_EQ(matchsettings.stage, c.stage) << c.name;
        // This is the user's first match in the cup, so the stage of the first match and the
        // present stage must agree.
        EXPECT_EQ(matchsettings.firstMatchStage, c.stage) << c.name;
        EXPECT_EQ(matchsettings.leg, c.leg) << c.name;
        EXPECT_FALSE(matchsettings.sides[0].lastLeagueMatch) << c.name;
    }
}

// Plays a first leg to 3-1, then sets up the return match. Which rule the tie uses comes from the
// cup's data, so the test reads the decider from the group and checks the settings that go with
// it.
TEST_F(MatchSetUpCases, TheSecondLegOfATieKnowsTheFirstLegsGoals) {
    const TeamId user = KDDB_groupteams(kPairedCupFirstTie).front();
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(PairedCup, {user})));
    TOURN_playtonext(cup());
    const TournFixture first = TOURN_currentfixture(cup());
    ASSERT_TRUE(first.user);
    playMatch(3, 1);
    const TournFixture second = TOURN_currentfixture(cup());
    const TournGroup& tie = TOURN_group(cup(), cup().competition.stage.currentGroup);
    // The three conditions make sure that a second, unplayed leg with the user in it is really
    // waiting. If the data gives this round a single leg, there is nothing to check and the test
    // is skipped, not failed.
    if (second.played || !second.user || tie.fixtureCount < 2) GTEST_SKIP() << "the cup's first round is one leg";
    ASSERT_TRUE(tie.onLastFixture());
    // Emptied after the first leg has been played, so that neither the leg nor the goals can be
    // left over from that match.
    matchsettings = {};
    TOURN_setupmatch(cup());
    EXPECT_EQ(matchsettings.leg, TieLeg::Later);
    // Decider codes 33, 35 and 34 give rules 1, 2 and 4; only 34 carries the first leg's goals, turned round: side 0
    // gets that fixture's away goals.
    switch (tie.decider) {
        case TournDecider::SingleLeg: EXPECT_EQ(matchsettings.tieRule, TieRule::SingleLeg); break;
        case TournDecider::PlayOn: EXPECT_EQ(matchsettings.tieRule, TieRule::PlayOn); break;
        case TournDecider::Aggregate:
            EXPECT_EQ(matchsettings.tieRule, TieRule::Aggregate);
            // The first leg ended 3-1. Its away team is now at home on side 0 and brings 1 goal,
            // while its home team, now side 1, brings 3.
            EXPECT_EQ(matchsettings.sides[0].firstLegGoals, 1u);
            EXPECT_EQ(matchsettings.sides[1].firstLegGoals, 3u);
            break;
        default: EXPECT_EQ(matchsettings.tieRule, TieRule::DrawStands); break;
    }
}

}  // namespace
