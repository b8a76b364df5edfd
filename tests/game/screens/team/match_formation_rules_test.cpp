// The formation data of a running match's side: its sheet names squad entries of the match, so a role holder chosen
// by player id is stored as his entry in the match squad, and a place's marker shows the shirt number of the match
// player who stands there.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/match_setup.h"
#include "game/data/team_sheet.h"
#include "game/fe/core/host.h"
#include "game/match/engine/match_team.h"
#include "game/screens/team/formation_data.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

constexpr int kSide = 1;
constexpr int kSquad = 4;
constexpr uint8_t kFirstShirt = 21;
constexpr PlayerId kFirstId = 500;
constexpr int kFirstPenaltyRole = 4;

class MatchFormation : public testing::Test {
protected:
    void SetUp() override {
        matchsettings = {};
        MatchSide& side = matchsettings.sides[kSide];
        side.squadsize = kSquad;
        for (int entry = 0; entry < kSquad; ++entry) {
            side.players[entry].id = static_cast<PlayerId>(kFirstId + entry);
            side.players[entry].shirtNumber = static_cast<uint8_t>(kFirstShirt + entry);
        }
        TMFORM_create(FormationSource::Match);
        ASSERT_TRUE(TMFORM_load(kSide, 0, lines_, strategies_));
    }
    void TearDown() override {
        TMFORM_free();
        matchsettings = {};
        matchteams[kSide] = {};
    }

    StartedFootballData data_;
    LineRecords lines_{};
    StrategyValues strategies_{};
};

// A side with fewer than eight players on the pitch needs nobody in a line, so an emptied defence stays empty and
// gives its two to the midfield; with eight a defence emptied wraps to its most, five, taken from the attack and then
// the midfield. The sheet is the running match's, so its formations count the players the side has.
TEST_F(MatchFormation, ASideOfFewerThanEightMayEmptyALine) {
    const struct {
        const char* name;
        TeamStyle shape;
        std::array<int32_t, 4> counts;
        std::array<int32_t, 4> options;
    } cases[] = {
        {"seven players", {1, 0, 2, 2, 2}, {1, 0, 4, 2}, {3, 3, 0, 0}},
        {"eight players", {1, 0, 3, 2, 2}, {1, 5, 1, 1}, {3, 0, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (TacticSet& set : matchteams[kSide].teamsheet.sets) set.style = c.shape;
        ASSERT_TRUE(TMFORM_load(kSide, 0, lines_, strategies_));
        ASSERT_EQ(lines_[0].counts[1], c.shape.defenders) << "set-up";
        lines_[0].counts[1] = 0;
        EXPECT_FALSE(TMFORM_setlines(lines_));
        EXPECT_EQ(lines_[0].counts, c.counts);
        EXPECT_EQ(lines_[0].options, c.options);
    }
}

// The match has a home side 0 and an away side 1, and no other.
TEST_F(MatchFormation, LoadsEitherSideOfTheMatch) {
    EXPECT_TRUE(TMFORM_load(0, 0, lines_, strategies_)) << "the home side";
    EXPECT_TRUE(TMFORM_load(1, 0, lines_, strategies_)) << "the away side";
    EXPECT_FALSE(TMFORM_load(2, 0, lines_, strategies_));
    EXPECT_FALSE(TMFORM_load(-1, 0, lines_, strategies_));
}

TEST_F(MatchFormation, ARoleHolderIsStoredAsHisEntryInTheMatchSquad) {
    ASSERT_TRUE(TMFORM_setrole(0, kFirstId + 2));
    EXPECT_EQ(TMFORM_getroles()[0], 2);
    ASSERT_TRUE(TMFORM_setrole(kFirstPenaltyRole, kFirstId + 3));
    EXPECT_EQ(TMFORM_getroles()[kFirstPenaltyRole], 3);
    // The refusal of a second penalty for one man compares squad entries, not the ids given.
    EXPECT_FALSE(TMFORM_setrole(kFirstPenaltyRole + 1, kFirstId + 3));
    EXPECT_TRUE(TMFORM_setrole(kFirstPenaltyRole + 1, kFirstId + 1));
    EXPECT_EQ(TMFORM_getroles()[kFirstPenaltyRole + 1], 1);
    // Any role may go to a penalty taker.
    EXPECT_TRUE(TMFORM_setrole(1, kFirstId + 3));
}

// Every entry of the match squad can take a role, the first and the last as much as any; a player listed beyond the
// squad, or not in it at all, is refused and nothing is stored.
TEST_F(MatchFormation, EveryEntryOfTheSquadAndNoOtherCanTakeARole) {
    matchsettings.sides[kSide].players[kSquad].id = static_cast<PlayerId>(kFirstId + kSquad);
    struct RoleCase {
        const char* name;
        PlayerId player;
        bool taken;
        uint16_t entry;
    };
    const RoleCase kCases[] = {
        {"the first entry", kFirstId, true, 0},
        {"the last entry", static_cast<PlayerId>(kFirstId + kSquad - 1), true, kSquad - 1},
        {"listed beyond the squad", static_cast<PlayerId>(kFirstId + kSquad), false, 0},
        {"not in the squad", static_cast<PlayerId>(kFirstId + 100), false, 0},
    };
    for (const RoleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const TakerRoles before = TMFORM_getroles();
        EXPECT_EQ(TMFORM_setrole(2, c.player), c.taken);
        if (c.taken) {
            EXPECT_EQ(TMFORM_getroles()[2], c.entry);
        } else {
            EXPECT_EQ(TMFORM_getroles(), before);
        }
    }
}

TEST_F(MatchFormation, AMarkerShowsTheShirtNumberOfTheMatchPlayerInItsPlace) {
    KddbTeamSheet sheet{};
    TMFORM_getsheet(sheet);
    constexpr int kPlace = 5;
    for (FormationSlot& slot : sheet.sets[0].slots) slot = {};
    sheet.sets[0].slots[kPlace] = {.used = true, .player = 2};
    sheet.sets[0].slots[0] = {.used = true, .player = 0};
    TMFORM_setsheet(sheet);
    TMFORM_setformation(0);
    EXPECT_EQ(TMFORM_slotsquadnumber(kPlace), kFirstShirt + 2);
    EXPECT_EQ(TMFORM_slotsquadnumber(0), kFirstShirt);
    EXPECT_EQ(TMFORM_slotsquadnumber(kPlace + 1), 0) << "an empty place has no number";
}

// A place that names no player of the match squad, or a slot outside the seventeen, shows no number; the record past
// the squad and the next formation's goalkeeper place are filled so that reading either would show.
TEST_F(MatchFormation, APlaceOutsideTheSquadOrTheSheetHasNoNumber) {
    matchsettings.sides[kSide].players[kSquad].shirtNumber = 99;
    KddbTeamSheet sheet{};
    TMFORM_getsheet(sheet);
    for (auto& set : sheet.sets) {
        for (FormationSlot& slot : set.slots) slot = {};
    }
    sheet.sets[0].slots[1] = {.used = true, .player = kSquad};
    sheet.sets[0].slots[2] = {.used = true, .player = kSquad - 1};
    sheet.sets[1].slots[0] = {.used = true, .player = 0};
    TMFORM_setsheet(sheet);
    TMFORM_setformation(0);
    EXPECT_EQ(TMFORM_slotsquadnumber(2), kFirstShirt + kSquad - 1) << "the last of the squad";
    EXPECT_EQ(TMFORM_slotsquadnumber(1), 0) << "one past the squad";
    EXPECT_EQ(TMFORM_slotsquadnumber(17), 0);
    EXPECT_EQ(TMFORM_slotsquadnumber(-1), 0);
}

}  // namespace
