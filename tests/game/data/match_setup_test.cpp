// What the tournament tells a match before it is played and what it books afterwards.
#include <memory>

#include "game/data/tournament/save_image.h"
#include "game/data/tournament/standings.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/random.h"
#include "tests/game/data/football_data_test.h"

namespace {

TournDescription leagueOf(uint8_t teams, uint8_t meetings) {
    return describeCustom({.kind = TournKind::CustomLeague, .teamCount = teams, .meetings = meetings});
}

}  // namespace

TEST_F(FootballData, TheCommentaryVariantsFollowTheStoredRandomWord) {
    const struct {
        uint16_t stored;
        std::array<bool, 2> variants;
    } kCases[] = {{19659, {false, false}},
                  {19660, {false, true}},
                  {32766, {false, true}},
                  {32767, {true, true}},
                  {65535, {true, true}}};
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::Friendly, {kKingsmere, kHarrowgate})));
    for (const auto& c : kCases) {
        cup().storedRandom = c.stored;
        TOURN_setupmatch(cup());
        EXPECT_EQ(matchsettings.commentaryVariants, c.variants) << c.stored;
    }
}

// Each yellow bit is a booking, the red bit a sending-off, and an injury keeps a player out for one match or two: the
// low bit of the player's id plus the stored word, so a stored word above every id counts the same.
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
    for (const uint16_t stored : {0, 1, 65534, 65535}) {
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
            EXPECT_EQ(stats.injury, kCases[row].injured ? 1 + ((player + stored) & 1) : 0);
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
