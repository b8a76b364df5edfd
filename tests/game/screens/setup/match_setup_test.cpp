/*
 * Checks the match set-up record through its public functions: the byte form it is sent in, the
 * default pair of teams, the bar values, the flag colours and the row order of the club lists. The
 * record and the options are shared by the whole program, so the fixture clears the record before
 * each of its tests, and the list test sets the language itself. The bar and colour tests pass all
 * their input as arguments and need no fixture.
 */
#include "game/screens/setup/match_setup.h"

#include <gmock/gmock.h>

#include "game/data/database/teams.h"
#include "game/data/options.h"
#include "game/screens/setup/host.h"
#include "game/shell/files/language.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// With the front end in its menus: in a pause, which an earlier case may leave the program in, a team is a side.
struct MatchSetup : FrontEndTest {
    void SetUp() override {
        FESETUP_reset();
        // Assigning a fresh value replaces the whole record, so names and the second pair cannot
        // carry over from an earlier test.
        FESETUP_record() = {};
    }
};

using Wire = std::array<uint8_t, kMatchSetupBytes>;

// The array is taken by value, so the caller's bytes stay intact and calls can be nested to change
// several bytes.
Wire withByte(Wire wire, size_t at, uint8_t value) {
    wire[at] = value;
    return wire;
}

TEST_F(MatchSetup, TheWireFormCarriesEveryChoiceAndRefusesNonsense) {
    FESETUP_setkit(0, 37);
    // Setting the home team also fills its name and the home stadium, which gives the round trip
    // below real values in those fields.
    FESETUP_setteam(0, 215);
    FESETUP_setkit2(1, 38);
    FESETUP_setteam2(1, 140);
    FESETUP_record().competition = true;
    const Wire wire = FESETUP_write(FESETUP_record());
    EXPECT_EQ(wire[2] | wire[3] << 8, 215);
    EXPECT_EQ(wire[4] | wire[5] << 8, 0xFFFF) << "no team is -1 on the wire";

    const std::optional<FEMatchSetup> back = FESETUP_read(wire);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->teams, FESETUP_record().teams);
    EXPECT_EQ(back->fixtureTeams, FESETUP_record().fixtureTeams);
    EXPECT_EQ(back->fixtureGroups, FESETUP_record().fixtureGroups);
    EXPECT_EQ(back->names, FESETUP_record().names);
    EXPECT_EQ(back->homeStadium, FESETUP_record().homeStadium);
    EXPECT_TRUE(back->competition);

    struct Damage {
        const char* name;
        Wire wire;
    };
    // Bytes 24 to 87 hold the first name; filling all 64 leaves no zero to end it.
    Wire unterminated = wire;
    std::fill(unterminated.begin() + 24, unterminated.begin() + 88, 'A');
    // Each case spoils one field of a form that was just accepted. The home team 215 is 0x00D7, so
    // a high byte of 0x08 makes it 0x08D7, or 2263, past the 2047 that 11 bits hold.
    for (const Damage& damage :
         {Damage{"a team id beyond 11 bits", withByte(wire, 3, 0x20)},
          Damage{"a team id of 12 bits, which a list may have", withByte(wire, 3, 0x08)},
          Damage{"a negative group", withByte(wire, 7, 0x80)}, Damage{"stadium 19", withByte(wire, 20, 19)},
          Damage{"a competition flag of 7", withByte(wire, 0, 7)}, Damage{"a name without its end", unterminated}}) {
        EXPECT_FALSE(FESETUP_read(damage.wire)) << damage.name;
    }
    // The edges themselves are taken: the highest team id that 11 bits hold, the highest list id that 12 bits hold,
    // and the last stadium.
    const std::optional<FEMatchSetup> highest = FESETUP_read(
        withByte(withByte(withByte(withByte(withByte(wire, 2, 0xFF), 3, 0x07), 6, 0xFF), 7, 0x0F), 20, 18));
    ASSERT_TRUE(highest);
    EXPECT_EQ(highest->teams[0], 0x7FF);
    EXPECT_EQ(highest->groups[0], 0xFFF);
    EXPECT_EQ(highest->homeStadium, 18);
}

TEST_F(MatchSetup, DefaultTeamsFillOnlyAnEmptyAwaySide) {
    FESETUP_defaultteams();
    EXPECT_EQ(FESETUP_team(0), 215);
    EXPECT_EQ(FESETUP_kit(0), 37);
    EXPECT_EQ(FESETUP_team(1), 140);
    EXPECT_EQ(FESETUP_kit(1), 38);
    EXPECT_EQ(FESETUP_teamname(1), KDDB_getteaminfo(140)->fullName.view());
    EXPECT_EQ(FESETUP_homestadium(), KDDB_getteaminfo(215)->stadium);

    FESETUP_reset();
    // Only the team is set, without a list, since the away team alone decides whether the defaults
    // apply.
    FESETUP_setteam(1, 215);
    FESETUP_defaultteams();
    EXPECT_EQ(FESETUP_team(0), kNoTeamId) << "an away team alone is kept as it is";
    EXPECT_EQ(FESETUP_team(1), 215);
}

TEST(ComparisonBars, HalveBeforeTheyScale) {
    // For 32, 5 halves to 2 and shows 20, where scaling first would give 25. For 47, 20 halves to
    // 10 and the resulting 100 is held at 99.
    const std::pair<uint8_t, int> kBars[] = {{0, 10}, {30, 10}, {31, 20}, {32, 20}, {46, 90}, {47, 99}, {255, 99}};
    for (const auto& [average, bar] : kBars) EXPECT_EQ(FESETUP_barvalue(average), bar) << int(average);
}

TEST(FlagColours, AreOrderedSoThatStripesDiffer) {
    struct Case {
        uint8_t shirt, second, shorts;
        std::array<uint8_t, 3> order;
    };
    for (const Case& c : {Case{1, 2, 1, {1, 2, 1}}, Case{1, 2, 2, {2, 1, 2}}, Case{1, 2, 3, {1, 3, 2}}}) {
        KddbTeamInfo team;
        team.homeKit.shirtColours = {c.shirt, c.second, 0};
        team.homeKit.shortsColours = {c.shorts, 0};
        EXPECT_EQ(FESETUP_teamcolours(team), c.order);
    }
    EXPECT_EQ(FESETUP_flagcolour(0), 0xffe65986u);
    // 200 takes the colour of entry 0.
    EXPECT_EQ(FESETUP_flagcolour(200), FESETUP_flagcolour(0)) << "a colour out of range";
}

TEST_F(MatchSetup, ListsOfClubsFollowTheLanguage) {
    OPTIONS_current().language = 0;
    // In language 0, row 2 shows base row 4, hence list 48 and emblem 4.
    EXPECT_EQ(FESETUP_groupid(2), 48);
    EXPECT_EQ(FESETUP_groupemblem(2), 4);
    OPTIONS_current().language = 1;
    EXPECT_EQ(FESETUP_groupid(2), 37);
    EXPECT_EQ(FESETUP_groupid(13), kNationalTeamsGroup);
    EXPECT_EQ(FESETUP_groupemblem(8), 9);

    // Every language shows each group once; one beyond the last shows them in their own order.
    for (uint8_t language = 0; language <= kLanguageCount; ++language) {
        SCOPED_TRACE(int(language));
        OPTIONS_current().language = language;
        std::vector<int> rows;
        for (int row = 0; row < kSetupGroupCount; ++row) rows.push_back(FESETUP_grouprow(row));
        if (language == 1 || language == kLanguageCount) {
            // This must be checked before the sort below, which would make it hold for any order.
            EXPECT_TRUE(std::ranges::is_sorted(rows));
        }
        std::ranges::sort(rows);
        EXPECT_EQ(rows.front(), 0);
        // With neighbours distinct after sorting, and the ends at 0 and the last index, no row is
        // missing or repeated.
        EXPECT_EQ(std::ranges::adjacent_find(rows), rows.end());
        EXPECT_EQ(rows.back(), kSetupGroupCount - 1);
    }
    OPTIONS_current().language = 1;
}

}  // namespace

void EDITOR_clearunsaved() {}
