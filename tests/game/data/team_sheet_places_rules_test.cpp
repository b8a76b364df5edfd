// A kept team sheet remembers where each of its players stood: when the side must shrink because players dropped out,
// those who lost their places are placed again from where they stood, not from where they like to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

constexpr TeamId kClub = 215;
constexpr int kStarters = 11;
constexpr int8_t kEmpty = -1;  // the place is not in use

// The kept first set: a keeper, four defenders, four midfielders and two forwards; the place of each starter, who are
// the first eleven of the squad.
constexpr TeamStyle kKeptStyle{.goalkeeper = 1, .sweeper = 0, .defenders = 4, .midfielders = 4, .forwards = 2};
constexpr std::array<uint8_t, kStarters> kKeptPlace = {0, 2, 3, 5, 6, 11, 8, 10, 7, 13, 15};

// Where each starter likes to play: the keeper aside, never where the kept sheet has him, so that a line-up made from
// these would differ.
constexpr std::array<uint8_t, kStarters> kPreferredPlace = {0, 12, 16, 9, 8, 13, 2, 6, 14, 3, 5};
// Of the four who can lose their places, the shipped grades rank these first where two fit one place.
constexpr int kMidfielderIn7 = 8;  // ranked over the one in 11
constexpr int kMidfielderIn11 = 5;
constexpr int kForwardIn13 = 9;  // ranked over the one in 15
constexpr int kForwardIn15 = 10;

using Places = std::array<int8_t, kFormationPlaceCount>;  // starter standing in each place, or kEmpty

struct PlacesCase {
    const char* name;
    std::array<bool, kStarters> injured;
    int players;
    Places places;
};

// Expected places worked by hand from the fill's place-order table, with each displaced player's key being the
// place he stood in. With ten, the forwards narrow to the centre (13 and 15 give way to 14); with nine the midfield
// narrows too (7 and 11 give way to 9).
constexpr PlacesCase kPlacesCases[] = {
    {"with eleven fit the kept places all stand, away from where the players like to play",
     {},
     11,
     {0, kEmpty, 1, 2, kEmpty, 3, 4, 8, 6, kEmpty, 7, 5, kEmpty, 9, kEmpty, 10, kEmpty}},
    {"a defender injured: the better forward takes the centre forward place, the other the defender's place",
     {false, false, true},
     10,
     {0, kEmpty, 1, 10, kEmpty, 3, 4, 8, 6, kEmpty, 7, 5, kEmpty, kEmpty, 9, kEmpty, kEmpty}},
    {"two defenders injured: the wide midfielders drop into defence, the other forward to the midfield centre",
     {false, false, true, true},
     9,
     {0, kEmpty, 1, 8, kEmpty, 5, 4, kEmpty, 6, 10, 7, kEmpty, kEmpty, kEmpty, 9, kEmpty, kEmpty}},
};

std::array<PlayerId, kStarters> startersOf(const KddbTeamInfo& team) {
    std::array<PlayerId, kStarters> starters{};
    std::copy_n(team.players().begin(), kStarters, starters.begin());
    return starters;
}

void makePreferences(const std::array<PlayerId, kStarters>& starters) {
    for (int i = 0; i < kStarters; ++i) {
        KddbPlayerInfo player = KDDB_getplayer(starters[i]).value();
        player.clubPosition = kPreferredPlace[i];
        ASSERT_TRUE(KDDB_putplayer(player, starters[i]));
    }
}

// The grades and the preference flag are the shipped ones; the cases rest on their order.
void checkRanking(const std::array<PlayerId, kStarters>& starters) {
    const auto grade = [&](int starter) { return KDDB_getplayer(starters[starter]).value().grade; };
    const auto regular = [&](int starter) { return KDDB_getplayer(starters[starter]).value().clubRegular; };
    ASSERT_GT(grade(kMidfielderIn7), grade(kMidfielderIn11));
    ASSERT_GT(grade(kForwardIn13), grade(kForwardIn15));
    for (const int starter : {kMidfielderIn11, kForwardIn13, kForwardIn15}) {
        ASSERT_EQ(regular(starter), regular(kMidfielderIn7));
    }
}

void keepOut(PlayerId player, bool injured) {
    KddbPlayerStats stats{.player = player, .team = kClub};
    if (injured) {
        stats.injury = 2;
    } else {
        stats.suspension = 2;
    }
    ASSERT_TRUE(KDDB_putplayerstats(stats, player));
}

void keepSheet(const std::array<PlayerId, kStarters>& starters) {
    KddbTeamSheet sheet = KDDB_getteamsheet(kClub).value();
    TacticSet& first = sheet.sets[0];
    first.style = kKeptStyle;
    first.slots = {};
    for (int i = 0; i < kStarters; ++i) {
        first.slots[kKeptPlace[i]] = {.used = true, .player = starters[i]};
    }
    sheet.players = kStarters;
    sheet.currentSet = 0;
    sheet.takers = {};
    sheet.leftOut = {};
    ASSERT_TRUE(KDDB_putteamsheet(sheet, kClub));
}

}  // namespace

TEST(KeptTeamSheet, PlayersWhoLoseTheirPlacesArePlacedFromWhereTheyStood) {
    for (const auto& c : kPlacesCases) {
        SCOPED_TRACE(c.name);
        StartedFootballData data;
        KDDB_createstats();
        const KddbTeamInfo team = KDDB_getteaminfo(kClub).value();
        ASSERT_TRUE(team.isClub);
        ASSERT_GT(team.squadCount, kStarters);
        const auto starters = startersOf(team);
        ASSERT_NO_FATAL_FAILURE(checkRanking(starters));
        ASSERT_NO_FATAL_FAILURE(makePreferences(starters));
        ASSERT_NO_FATAL_FAILURE(keepSheet(starters));
        for (const PlayerId reserve : team.players().subspan(kStarters)) {
            keepOut(reserve, false);
        }
        for (int i = 0; i < kStarters; ++i) {
            if (c.injured[i]) {
                keepOut(starters[i], true);
            }
        }

        const KddbTeamSheet sheet = KDDB_getteamsheet(kClub).value();
        EXPECT_EQ(sheet.players, c.players);
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            SCOPED_TRACE(place);
            const FormationSlot& slot = sheet.sets[0].slots[place];
            const int8_t starter = c.places[place];
            EXPECT_EQ(slot.used, starter != kEmpty);
            if (starter != kEmpty) {
                EXPECT_EQ(slot.player, starters[starter]);
            }
        }
    }
}
