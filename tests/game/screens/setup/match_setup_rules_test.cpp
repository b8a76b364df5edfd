// The match set-up record as the menus and the network start-up see it: its 152-byte form, the two team pairs, the
// default friendly, the comparison bars, the flag colours and the lists of clubs in the order of each language.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/data/ids.h"
#include "game/data/options.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct MatchSetupRules : FrontEndTest {
    void SetUp() override { FESETUP_reset(); }
};

uint16_t u16At(const std::array<uint8_t, kMatchSetupBytes>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// A bar shows (average - 27) halved, times ten, within 10..99; the halving truncates before the scaling.
constexpr struct {
    const char* name;
    uint8_t average;
    int bar;
} kBarCases[] = {
    {"an empty squad shows the least bar", 0, 10},
    {"27 leaves nothing and shows the least bar", 27, 10},
    {"28 halves to nothing and shows the least bar", 28, 10},
    {"30 still shows the least bar", 30, 10},
    {"31 shows 20", 31, 20},
    {"32 halves down to 20", 32, 20},
    {"33 shows 30", 33, 30},
    {"44 halves down to 80", 44, 80},
    {"45 halves down to 90", 45, 90},
    {"46 shows 90", 46, 90},
    {"47 would be 100 and shows 99", 47, 99},
    {"the strongest squad shows 99", 255, 99},
};

TEST_F(MatchSetupRules, ABarShowsTheSquadAverageInTensFrom10To99) {
    for (const auto& c : kBarCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FESETUP_barvalue(c.average), c.bar);
    }
}

// The bars of a club read its five averages: ALL the overall, DEF the defending, SHT the shooting, PAS the passing and
// SPD the speed. Over every club of the database, any two bars swapped show on a club whose two averages differ.
TEST_F(MatchSetupRules, EachBarReadsItsOwnAverage) {
    int clubs = 0;
    int wrong = 0;
    for (TeamId team = 1; team < 2048; ++team) {
        const auto info = FESETUP_teaminfo(team);
        if (!info) {
            continue;
        }
        ++clubs;
        const auto& a = info->averages;
        const TeamBars shown = FESETUP_teambars(team);
        const bool right = shown.all == FESETUP_barvalue(a.overall) && shown.defence == FESETUP_barvalue(a.defending) &&
                           shown.shooting == FESETUP_barvalue(a.shooting) &&
                           shown.passing == FESETUP_barvalue(a.passing) && shown.speed == FESETUP_barvalue(a.speed);
        if (!right && wrong++ == 0) {
            ADD_FAILURE() << "team " << team << " shows bars " << shown.all << " " << shown.defence << " "
                          << shown.shooting << " " << shown.passing << " " << shown.speed;
        }
    }
    EXPECT_GT(clubs, 100);
    EXPECT_EQ(wrong, 0);
}

// x is the first shirt colour, z the second shirt colour and y the first shorts colour.
constexpr struct {
    const char* name;
    uint8_t x, y, z;
    std::array<uint8_t, 3> order;
} kFlagColourCases[] = {
    {"shirt and shorts alike put the second shirt colour in the middle", 3, 3, 7, {3, 7, 3}},
    {"shorts matching the second shirt colour lead", 3, 7, 7, {7, 3, 7}},
    {"three different colours keep shirt, shorts, shirt", 3, 7, 9, {3, 7, 9}},
    {"one colour throughout", 5, 5, 5, {5, 5, 5}},
    {"shirt colours alike but shorts apart keep the plain order", 4, 6, 4, {4, 6, 4}},
};

TEST_F(MatchSetupRules, AFlagTakesItsColoursInTheOrderOfTheKit) {
    for (const auto& c : kFlagColourCases) {
        SCOPED_TRACE(c.name);
        KddbTeamInfo team{};
        team.homeKit.shirtColours = {c.x, c.z, 0};
        team.homeKit.shortsColours = {c.y, 0};
        EXPECT_EQ(FESETUP_teamcolours(team), c.order);
    }
}

TEST_F(MatchSetupRules, AFlagColourComesFromTheFixedTable) {
    constexpr struct {
        uint8_t colour;
        uint32_t argb;
    } kCases[] = {{0, 0xffe65986},  {1, 0xffb8212e},  {12, 0xff79aed5},
                  {19, 0xffffffff}, {22, 0xff000000}, {23, 0xffc2c3b3}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        EXPECT_EQ(FESETUP_flagcolour(c.colour), c.argb);
    }
}

constexpr std::array<GroupId, 14> kBaseGroups{195, 39, 37, 40, 48, 38, 42, 196, 50, 41, 52, 43, 284, 45};
constexpr std::array<int, 14> kBaseEmblems{0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11, 13, 12};
constexpr std::array<int, 14> kBaseOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

constexpr struct {
    const char* name;
    uint8_t language;
    std::array<int, 14> order;
} kGroupOrderCases[] = {
    {"language 0", 0, {0, 1, 4, 2, 3, 5, 6, 7, 8, 9, 11, 10, 12, 13}},
    {"language 1 keeps the base order", 1, kBaseOrder},
    {"language 2", 2, {4, 2, 0, 1, 8, 9, 11, 3, 5, 6, 7, 10, 12, 13}},
    {"language 3", 3, {0, 1, 4, 2, 3, 5, 6, 7, 8, 10, 9, 11, 12, 13}},
    {"language 4", 4, {0, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"language 5", 5, {4, 0, 1, 8, 9, 11, 3, 6, 2, 5, 7, 10, 12, 13}},
    {"language 6", 6, {4, 0, 1, 11, 8, 9, 3, 6, 2, 5, 7, 10, 12, 13}},
    {"language 7", 7, {0, 1, 2, 3, 6, 5, 7, 8, 9, 10, 4, 11, 12, 13}},
    {"a language past the last keeps the base order", 8, kBaseOrder},
};

TEST_F(MatchSetupRules, TheListsOfClubsFollowTheUsersLanguage) {
    const uint8_t kept = OPTIONS_current().language;
    for (const auto& c : kGroupOrderCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_current().language = c.language;
        for (int row = 0; row < kSetupGroupCount; ++row) {
            SCOPED_TRACE(row);
            const int base = c.order[static_cast<size_t>(row)];
            EXPECT_EQ(FESETUP_grouprow(row), base);
            EXPECT_EQ(FESETUP_groupid(row), kBaseGroups[static_cast<size_t>(base)]);
            EXPECT_EQ(FESETUP_groupemblem(row), kBaseEmblems[static_cast<size_t>(base)]);
        }
    }
    OPTIONS_current().language = kept;
}

TEST_F(MatchSetupRules, ResetForgetsBothTeamsTheirListsAndTheCompetition) {
    FESETUP_setkit(0, 37);
    FESETUP_setteam(0, 215);
    FESETUP_setkit(1, 38);
    FESETUP_setteam(1, 140);
    FESETUP_record().competition = true;
    FESETUP_reset();
    EXPECT_EQ(FESETUP_team(0), kNoTeamId);
    EXPECT_EQ(FESETUP_team(1), kNoTeamId);
    EXPECT_EQ(FESETUP_kit(0), kNoGroupId);
    EXPECT_EQ(FESETUP_kit(1), kNoGroupId);
    EXPECT_FALSE(FESETUP_record().competition);
}

TEST_F(MatchSetupRules, TheDefaultFriendlyIsChosenOnlyWithoutAnAwayTeam) {
    struct Pick {
        GroupId group;
        TeamId team;
    };
    constexpr struct {
        const char* name;
        Pick home, away;  // before
        Pick wantHome, wantAway;
    } kCases[] = {
        {"nothing chosen plays 215 of list 37 against 140 of list 38", {0, 0}, {0, 0}, {37, 215}, {38, 140}},
        {"a home team alone gives way to the default pair", {38, 140}, {0, 0}, {37, 215}, {38, 140}},
        {"an away team alone keeps the home side empty", {0, 0}, {37, 215}, {0, 0}, {37, 215}},
        {"a chosen pair stays", {38, 140}, {37, 215}, {38, 140}, {37, 215}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FESETUP_reset();
        if (c.home.team != kNoTeamId) {
            FESETUP_setkit(0, c.home.group);
            FESETUP_setteam(0, c.home.team);
        }
        if (c.away.team != kNoTeamId) {
            FESETUP_setkit(1, c.away.group);
            FESETUP_setteam(1, c.away.team);
        }
        FESETUP_defaultteams();
        EXPECT_EQ(FESETUP_kit(0), c.wantHome.group);
        EXPECT_EQ(FESETUP_team(0), c.wantHome.team);
        EXPECT_EQ(FESETUP_kit(1), c.wantAway.group);
        EXPECT_EQ(FESETUP_team(1), c.wantAway.team);
    }
}

// Setting a side's team shows its long name; the home side's team also brings its home stadium, into the record and
// into the stadium of the front end's options. Either pair does so, and the name is that of the team set last.
TEST_F(MatchSetupRules, SettingATeamShowsItsNameAndTheHomeSideItsStadium) {
    const auto home = FESETUP_teaminfo(215);
    const auto away = FESETUP_teaminfo(140);
    ASSERT_TRUE(home && away);
    ASSERT_NE(home->stadium, away->stadium) << "the fixture needs two clubs of different grounds";

    FESETUP_setteam(0, 215);
    EXPECT_EQ(FESETUP_teamname(0), home->fullName.view());
    EXPECT_EQ(FESETUP_homestadium(), home->stadium);
    EXPECT_EQ(OPTIONS_current().stadium, home->stadium);

    FESETUP_setteam(1, 140);  // the away side leaves the ground alone
    EXPECT_EQ(FESETUP_teamname(1), away->fullName.view());
    EXPECT_EQ(FESETUP_homestadium(), home->stadium);
    EXPECT_EQ(OPTIONS_current().stadium, home->stadium);

    FESETUP_setteam2(0, 140);  // the second pair does the same, and its name is now the one shown
    EXPECT_EQ(FESETUP_team2(0), 140);
    EXPECT_EQ(FESETUP_team(0), 215);
    EXPECT_EQ(FESETUP_teamname(0), away->fullName.view());
    EXPECT_EQ(FESETUP_homestadium(), away->stadium);
    EXPECT_EQ(OPTIONS_current().stadium, away->stadium);

    FESETUP_setteam2(1, 215);
    EXPECT_EQ(FESETUP_teamname(1), home->fullName.view());
    EXPECT_EQ(FESETUP_homestadium(), away->stadium);

    FESETUP_setteam(1, 140);  // the first pair names the side again, and leaves the second alone
    EXPECT_EQ(FESETUP_teamname(1), away->fullName.view());
    EXPECT_EQ(FESETUP_team2(1), 215);

    FESETUP_setkit2(1, 37);
    EXPECT_EQ(FESETUP_kit2(1), 37);
    EXPECT_EQ(FESETUP_kit(1), kNoGroupId);
}

TEST_F(MatchSetupRules, TheRecordTravelsIn152LittleEndianBytes) {
    FEMatchSetup setup{};
    setup.competition = true;
    setup.teams = {215, kNoTeamId};
    setup.groups = {37, kNoGroupId};
    setup.fixtureTeams = {0x0102, 140};
    setup.fixtureGroups = {38, 45};
    setup.homeStadium = 18;
    setup.names[0][0] = 'A';
    setup.names[1][0] = 'Z';
    const auto bytes = FESETUP_write(setup);
    EXPECT_EQ(u16At(bytes, 0), 1);
    EXPECT_EQ(u16At(bytes, 2), 215);
    EXPECT_EQ(u16At(bytes, 4), 0xFFFF) << "no team chosen is -1";
    EXPECT_EQ(u16At(bytes, 6), 37);
    EXPECT_EQ(u16At(bytes, 8), 0xFFFF) << "no list chosen is -1";
    EXPECT_EQ(bytes[10], 0x02);
    EXPECT_EQ(bytes[11], 0x01);
    EXPECT_EQ(u16At(bytes, 12), 140);
    EXPECT_EQ(u16At(bytes, 14), 38);
    EXPECT_EQ(u16At(bytes, 16), 45);
    EXPECT_EQ(bytes[20], 18);
    EXPECT_EQ(bytes[21] | bytes[22] | bytes[23], 0);
    EXPECT_EQ(bytes[24], 'A');
    EXPECT_EQ(bytes[25], 0);
    EXPECT_EQ(bytes[88], 'Z');

    const auto back = FESETUP_read(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->competition);
    EXPECT_EQ(back->teams[0], 215);
    EXPECT_EQ(back->teams[1], kNoTeamId);
    EXPECT_EQ(back->groups[1], kNoGroupId);
    EXPECT_EQ(back->fixtureTeams[0], 0x0102);
    EXPECT_EQ(back->fixtureGroups[1], 45);
    EXPECT_EQ(back->homeStadium, 18);
    EXPECT_EQ(back->names[1][0], 'Z');

    // A reset record has chosen nothing: no competition, and none of its four teams and lists, each of them chosen
    // before the reset.
    FESETUP_record() = setup;
    FESETUP_record().teams = {215, 140};
    FESETUP_record().groups = {37, 38};
    FESETUP_reset();
    const auto reset = FESETUP_write(FESETUP_record());
    EXPECT_EQ(u16At(reset, 0), 0) << "outside a competition";
    for (const size_t at : {2u, 4u, 6u, 8u}) {
        EXPECT_EQ(u16At(reset, at), 0xFFFF) << "at " << at;
    }
}

TEST_F(MatchSetupRules, ARecordFromAPeerWithAStadiumPastTheLastIsRefused) {
    FEMatchSetup setup{};
    setup.teams = {215, 140};
    setup.groups = {37, 38};
    for (const int32_t stadium : {0, 18}) {
        setup.homeStadium = stadium;
        EXPECT_TRUE(FESETUP_read(FESETUP_write(setup)).has_value()) << stadium;
    }
    auto bytes = FESETUP_write(setup);
    bytes[20] = 19;
    EXPECT_FALSE(FESETUP_read(bytes).has_value()) << "stadium 19";
    bytes[20] = 0xFF;
    bytes[21] = 0xFF;
    bytes[22] = 0xFF;
    bytes[23] = 0xFF;
    EXPECT_FALSE(FESETUP_read(bytes).has_value()) << "stadium -1";
}

// Only states 1 and 2 are settled; a competition can only earn a match in its own game modes.
TEST_F(MatchSetupRules, AFinishedCompetitionOutsideItsModesEarnsNoMatch) {
    constexpr struct {
        const char* name;
        CompetitionState before;
        GameMode mode;
        CompetitionState after;
    } kCases[] = {
        {"nothing pending stays so", CompetitionState::None, GameMode::SuperLeague, CompetitionState::None},
        {"a starting match stays so", CompetitionState::MatchStarting, GameMode::SuperLeague,
         CompetitionState::MatchStarting},
        {"a fixture left in a friendly ends", CompetitionState::FixtureLeft, GameMode::Friendly,
         CompetitionState::None},
        {"an earned match in a single match ends", CompetitionState::EarnedMatch, GameMode::SingleMatch,
         CompetitionState::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_setgamemode(c.mode);
        FESETUP_setcompetition(c.before);
        EXPECT_EQ(FESETUP_checkcompetitionend(), c.after);
        EXPECT_EQ(FESETUP_competitionstate(), c.after);
    }
    FESETUP_setcompetition(CompetitionState::None);
    OPTIONS_setgamemode(GameMode::None);
}

}  // namespace
