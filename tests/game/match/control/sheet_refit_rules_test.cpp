// Refitting a line-up to its places, choosing a substitute, and the copy of the sheet that the screens are shown.
#include <array>
#include <cstdint>
#include <optional>

#include "game/match/control/sheet.h"
#include "game/match/engine/attributes.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The plain squad's preferred places: 0, 2, 3, 5, 6, 7, 8, 10, 11, 13, 15 start; 0, 3, 8, 10, 13 are on the bench
// (entries 11..15). Every grade is 0, so a tie goes to the earlier entry.
constexpr int32_t kBenchKeeper = 11;
constexpr int32_t kBenchBack = 12;        // prefers place 3
constexpr int32_t kBenchMidfielder = 13;  // prefers place 8
constexpr int32_t kBenchForward = 15;     // prefers place 13
constexpr int32_t kNone = 255;

using Lineup = std::array<int32_t, kPlayersPerTeam>;

// The line of each place, from the table of places: keeper, sweeper, then three lines of five.
constexpr std::array<int32_t, kFormationPlaceCount> kLineOfPlace = {0, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};

class SheetRefit : public MatchTest {
protected:
    void SetUp() override {}

    void start(std::optional<std::pair<int32_t, uint8_t>> grade = std::nullopt) {
        matchsettings = plainMatchSettings();
        if (grade) matchsettings.sides[0].players[grade->first].grade = grade->second;
        startMatch();
        matchclock.matchseconds = 60;
    }

    static TacticSet& currentSet() {
        KddbTeamSheet& sheet = matchteams[0].teamsheet;
        return sheet.sets[sheet.currentSet];
    }

    static void expectLineup(const Lineup& entries, const Lineup& places) {
        for (int32_t position = 0; position < kPlayersPerTeam; ++position) {
            SCOPED_TRACE(position);
            EXPECT_EQ(SHEET_lineupentry(0, position), entries[position]);
            EXPECT_EQ(player(0, position).homePosition, places[position]);
            EXPECT_EQ(player(0, position).position, places[position]);
            EXPECT_EQ(player(0, position).homeLine, kLineOfPlace[places[position]]);
            EXPECT_EQ(player(0, position).line, kLineOfPlace[places[position]]);
            EXPECT_EQ(player(0, position).info->id, 100 + entries[position]);
            EXPECT_EQ(currentSet().slots[places[position]].player, entries[position]);
        }
        EXPECT_EQ(matchteams[0].goalkeeper, &player(0, 0));
    }
};

// By preferred places, a row's first placement mask may take a player from a neighbouring place: the right
// midfield place (10) is tried before place 8 and takes the earlier of the two who prefer 8 or 10, and the two
// full backs and the two forwards only find their places at the second mask, in fill order.
struct PreferredRefitCase {
    const char* name;
    std::optional<std::pair<int32_t, uint8_t>> grade;
    Lineup entries;
    Lineup places;
    TeamStyle style = {1, 0, 4, 4, 2};
};

const PreferredRefitCase kPreferredRefitCases[] = {
    {"equal grades go in squad order",
     std::nullopt,
     {0, 6, 7, 8, 5, 4, 1, 2, 3, 9, 10},
     {0, 10, 8, 11, 7, 6, 2, 5, 3, 15, 13}},
    {"the higher grade is chosen first",
     std::pair<int32_t, uint8_t>{7, 5},
     {0, 7, 6, 8, 5, 4, 1, 2, 3, 9, 10},
     {0, 10, 8, 11, 7, 6, 2, 5, 3, 15, 13}},
    {"a better keeper on the bench stays there",
     std::pair<int32_t, uint8_t>{kBenchKeeper, 100},
     {0, 6, 7, 8, 5, 4, 1, 2, 3, 9, 10},
     {0, 10, 8, 11, 7, 6, 2, 5, 3, 15, 13}},
    // Nobody prefers the sweeper's place: its second mask takes the first defender left, in squad order.
    {"a sweeper from the defenders",
     std::nullopt,
     {0, 6, 7, 8, 5, 1, 2, 3, 4, 9, 10},
     {0, 10, 8, 11, 7, 1, 4, 5, 3, 15, 13},
     {1, 1, 3, 4, 2}},
};

TEST_F(SheetRefit, ByPreferredPlacesFillsInFillOrderWithThePlacementMasks) {
    for (const PreferredRefitCase& c : kPreferredRefitCases) {
        SCOPED_TRACE(c.name);
        start(c.grade);
        currentSet().style = c.style;
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            currentSet().slots[place].used = styleUsesPlace(c.style, place);
        }
        currentSet().slots[10].x = 7;
        currentSet().slots[10].y = -5;
        SHEET_refit(0, RefitBy::PreferredSlots);
        expectLineup(c.entries, c.places);
        EXPECT_EQ(currentSet().slots[10].x, 0);  // a place given by preference loses its offsets
        EXPECT_EQ(currentSet().slots[10].y, 0);
    }
}

// By stored places, each keeps his line-up position. Changed to 3-5-2 (places 3, 4, 5 and 7..11 used, 2 and 6
// not): the centre back's place 4 is reached by the right back (stored 2) at the third refit mask, before the left
// back (stored 6); the centre of midfield is left to the last, open pass, which gives it to the left back.
TEST_F(SheetRefit, ByStoredPlacesKeepsPositionsAndFillsTheNewShapeInFillOrder) {
    start();
    for (MatchPlayer* each : matchteams[0].onPitch()) EXPECT_EQ(each->storedSlot, each->homePosition);
    TacticSet& set = currentSet();
    set.style = TeamStyle{1, 0, 3, 5, 2};
    set.slots[2].used = false;
    set.slots[6].used = false;
    set.slots[4].used = true;
    set.slots[9].used = true;
    set.slots[10].x = 7;
    SHEET_refit(0, RefitBy::StoredSlots);
    expectLineup({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 4, 3, 5, 9, 7, 8, 10, 11, 13, 15});
    EXPECT_EQ(set.slots[10].x, 7);  // only a refit by preference clears the offsets
}

// The substitute for a line-up position: the target place by kind, then the refit masks of its row in order.
struct SubstituteCase {
    const char* name;
    int32_t remaining;
    int32_t position;
    SubstituteKind kind;
    int32_t injuredOnBench;  // -1 for none
    AttrFlag flag;
    TeamStyle style;  // of the current set
    int32_t substitute;
};

constexpr TeamStyle kFourFourTwo{1, 0, 4, 4, 2};
constexpr TeamStyle kFiveForwards{1, 0, 2, 3, 5};
constexpr TeamStyle kFiveBacks{1, 0, 5, 4, 1};

constexpr SubstituteCase kSubstituteCases[] = {
    {"a right back for a right back", 3, 2, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, kFourFourTwo,
     kBenchBack},
    {"one substitution left is enough", 1, 2, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, kFourFourTwo,
     kBenchBack},
    {"none left gives nobody", 0, 2, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, kFourFourTwo, kNone},
    {"no limit", 9999, 2, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, kFourFourTwo, kBenchBack},
    // The row of place 3 reaches midfield (8..10) at its fourth mask; the earlier entry wins the tie.
    {"the like is injured, so a midfielder", 3, 2, SubstituteKind::LikeForLike, kBenchBack, AttrFlag::Injured,
     kFourFourTwo, kBenchMidfielder},
    {"the like was substituted already", 3, 2, SubstituteKind::LikeForLike, kBenchBack, AttrFlag::Substituted,
     kFourFourTwo, kBenchMidfielder},
    {"the like was sent off", 3, 2, SubstituteKind::LikeForLike, kBenchBack, AttrFlag::SentOff, kFourFourTwo,
     kBenchMidfielder},
    {"a keeper for the keeper", 3, 0, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, kFourFourTwo, kBenchKeeper},
    {"only a keeper for the keeper", 3, 0, SubstituteKind::LikeForLike, kBenchKeeper, AttrFlag::Injured, kFourFourTwo,
     kNone},
    // Place 7's row tries nothing for three masks, then place 7 and places 2 and 12: all on the pitch.
    {"nobody like a left winger", 3, 5, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, kFourFourTwo, kNone},
    {"place 8's row goes to its fourth mask", 3, 6, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, kFourFourTwo,
     kBenchMidfielder},
    // First free attack place is 12: its row takes places 7 and 13 at its second mask.
    {"an attacker for the free forward place", 3, 2, SubstituteKind::Attacker, -1, AttrFlag::Injured, kFourFourTwo,
     kBenchForward},
    {"an attacker when all five forward places are used", 3, 2, SubstituteKind::Attacker, -1, AttrFlag::Injured,
     kFiveForwards, kNone},
    // First free defence place is 4: its row takes places 1, 3, 4, 5 at its second mask.
    {"a defender for the free centre back place", 3, 9, SubstituteKind::Defender, -1, AttrFlag::Injured, kFourFourTwo,
     kBenchBack},
    {"a defender when all five defence places are used", 3, 9, SubstituteKind::Defender, -1, AttrFlag::Injured,
     kFiveBacks, kNone},
};

TEST_F(SheetRefit, TheSubstituteComesFromTheTargetPlacesRow) {
    for (const SubstituteCase& c : kSubstituteCases) {
        SCOPED_TRACE(c.name);
        start();
        sheetstates[0].remaining = c.remaining;
        if (c.injuredOnBench >= 0) teamattributes[0].players[c.injuredOnBench].attrflags.set(c.flag);
        TacticSet& set = currentSet();
        set.style = c.style;
        for (int place = 0; place < kFormationPlaceCount; ++place)
            set.slots[place].used = styleUsesPlace(c.style, place);
        EXPECT_EQ(SHEET_choosesub(0, c.position, c.kind), c.substitute);
    }
}

// A player who came to the match injured does not come on either.
TEST_F(SheetRefit, ASquadPlayerInjuredBeforeTheMatchIsNoSubstitute) {
    matchsettings = plainMatchSettings();
    matchsettings.sides[0].stats[kBenchBack].injury = 1;
    startMatch();
    EXPECT_EQ(SHEET_choosesub(0, 2, SubstituteKind::LikeForLike), kBenchMidfielder);
}

// Like for like goes by the leaving player's preferred place, not by the place he fills now.
TEST_F(SheetRefit, LikeForLikeFollowsThePreferredPlace) {
    start();
    SHEET_refit(0, RefitBy::PreferredSlots);
    ASSERT_EQ(SHEET_lineupentry(0, 1), 6);  // prefers place 8, plays in place 10
    ASSERT_EQ(player(0, 1).homePosition, 10);
    EXPECT_EQ(SHEET_choosesub(0, 1, SubstituteKind::LikeForLike), kBenchMidfielder);
}

TEST_F(SheetRefit, TheScreensSeeThePendingLineupOnlyInTheirCopy) {
    start();
    KddbTeamSheet unchanged{};
    SHEET_copytactics(unchanged, 0);
    EXPECT_EQ(unchanged, matchteams[0].teamsheet);

    ASSERT_TRUE(SHEET_changeplayers(0, 2, kBenchBack));  // the right back off, pending
    ASSERT_TRUE(SHEET_changeplayers(0, 3, 5));           // two on the pitch exchange places, pending
    KddbTeamSheet copy{};
    SHEET_copytactics(copy, 0);
    for (int s = 0; s < kTacticSetCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(copy.sets[s].slots[3].player, kBenchBack);
        EXPECT_EQ(copy.sets[s].slots[5].player, 5);
        EXPECT_EQ(copy.sets[s].slots[7].player, 3);
        EXPECT_EQ(copy.sets[s].slots[8].player, 6);  // not changed
        EXPECT_EQ(matchteams[0].teamsheet.sets[s].slots[3].player, 2);
        EXPECT_EQ(matchteams[0].teamsheet.sets[s].slots[5].player, 3);
    }
    EXPECT_EQ(copy.takers, matchteams[0].teamsheet.takers);
    EXPECT_EQ(copy.currentSet, matchteams[0].teamsheet.currentSet);
    EXPECT_EQ(copy.players, matchteams[0].teamsheet.players);
    EXPECT_EQ(copy.team, matchteams[0].teamsheet.team);
}

}  // namespace
