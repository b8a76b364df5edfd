// Edits of teams and players as the editor stores them: each field kept within what its record can hold, and a renamed
// player's name id.
#include "tests/game/data/football_data_test.h"

namespace {

TEST_F(FootballData, AnEditedTeamIsKeptWithinWhatItsRecordHolds) {
    auto edited = team(kKingsmere);
    edited.stadium = 30;
    edited.homeKit.shirtPattern = 60;
    edited.homeKit.shirtColours[0] = 30;
    edited.homeKit.shortsStyle = 9;
    edited.awayKit.socksStyle = 7;
    edited.spareStyles[0] = 15;
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    for (const auto& info : {edited, team(kKingsmere)}) {
        EXPECT_EQ(info.stadium, 18);
        EXPECT_EQ(info.homeKit.shirtPattern, 49);
        EXPECT_EQ(info.homeKit.shirtColours[0], 22);
        EXPECT_EQ(info.homeKit.shortsStyle, 4);
        EXPECT_EQ(info.awayKit.socksStyle, 3);
        EXPECT_EQ(info.spareStyles[0], 12);
    }
    // Within range, a value is kept as it is.
    edited.stadium = 18;
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    EXPECT_EQ(team(kKingsmere).stadium, 18);
}

TEST_F(FootballData, AnEditedPlayerIsKeptWithinWhatHisRecordHolds) {
    const PlayerId id = team(kKingsmere).players()[0];
    const auto shipped = KDDB_getplayer(id).value();
    auto edited = shipped;
    edited.skills[PlayerSkill::Acceleration] = 20;
    edited.skills[PlayerSkill::Aggression] = 16;
    edited.shirtNumber = 120;
    edited.clubPosition = 20;
    edited.nationalPosition = 17;
    edited.appearance = {.skin = 5, .hairColour = 4, .hairStyle = 20, .facialHair = 9, .face = 12};
    ASSERT_TRUE(KDDB_putplayer(edited, id));
    const auto read = KDDB_getplayer(id).value();
    for (const auto& info : {edited, read}) {
        EXPECT_EQ(info.skills[PlayerSkill::Acceleration], 15);
        EXPECT_EQ(info.skills[PlayerSkill::Aggression], 15);
        EXPECT_EQ(info.shirtNumber, 99);
        EXPECT_EQ(info.clubPosition, 16);
        EXPECT_EQ(info.nationalPosition, 16);
        EXPECT_EQ(info.appearance.skin, 3);
        EXPECT_EQ(info.appearance.hairColour, 3);
        EXPECT_EQ(info.appearance.hairStyle, 13);
        EXPECT_EQ(info.appearance.facialHair, 6);
        EXPECT_EQ(info.appearance.face, 8);
    }
    // The rating and the shipped positions are the shipped player's.
    EXPECT_EQ(read.rating, shipped.rating);
    EXPECT_EQ(read.shippedClubPosition, shipped.shippedClubPosition);
    EXPECT_EQ(read.nameId, id) << "the name is unchanged";
    EXPECT_FALSE(KDDB_putplayer(edited, 16383)) << "no such player";
}

TEST_F(FootballData, TheTwoSkillsThatCannotBeEditedStayAsShipped) {
    const PlayerId id = team(kKingsmere).players()[1];
    const auto shipped = KDDB_getplayer(id).value();
    auto edited = shipped;
    edited.skills[PlayerSkill::PassBias] = shipped.skills[PlayerSkill::PassBias] == 0 ? 5 : 0;
    edited.skills[PlayerSkill::Composure] = shipped.skills[PlayerSkill::Composure] == 0 ? 5 : 0;
    edited.skills[PlayerSkill::Speed] = shipped.skills[PlayerSkill::Speed] == 0 ? 5 : 0;
    ASSERT_TRUE(KDDB_putplayer(edited, id));
    const auto read = KDDB_getplayer(id).value();
    EXPECT_EQ(read.skills[PlayerSkill::PassBias], shipped.skills[PlayerSkill::PassBias]);
    EXPECT_EQ(read.skills[PlayerSkill::Composure], shipped.skills[PlayerSkill::Composure]);
    EXPECT_EQ(read.skills[PlayerSkill::Speed], edited.skills[PlayerSkill::Speed]);
}

TEST_F(FootballData, ARenamedPlayerLosesHisNameIdAndIsMarkedAsRenamed) {
    const PlayerId id = team(kKingsmere).players()[2];
    auto edited = KDDB_getplayer(id).value();
    edited.name.assign("Quillan Marsh");
    ASSERT_TRUE(KDDB_putplayer(edited, id));
    const auto read = KDDB_getplayer(id).value();
    EXPECT_EQ(read.name.view(), "Quillan Marsh");
    EXPECT_EQ(read.nameId, kNoPlayerId);
    EXPECT_EQ(read.initial, ' ');  // the name code of a renamed player
}

TEST_F(FootballData, SquadListsFollowTransfersAndClubsHaveNoCandidates) {
    const auto clubs = KDDB_groupteams(kAlbria);
    EXPECT_EQ(KDDB_listnationalcandidates(kKingsmere), 0);
    EXPECT_TRUE(KDDB_listids(KDDB_list(KddbListId::PlayerIds)).empty());

    const TeamId from = clubs[0];
    TeamId to = kNoTeamId;
    for (TeamId club : clubs)
        if (club != from && team(club).squadCount < kMaxSquadSize) to = club;
    ASSERT_NE(to, kNoTeamId);
    auto rich = team(to);
    rich.money = kMaxTeamMoney;
    ASSERT_TRUE(KDDB_putteaminfo(rich, to));
    const PlayerId player = team(from).players()[0];
    ASSERT_TRUE(KDDB_transferplayer(player, from, to));
    EXPECT_FALSE(KDDB_getsquadplayer(player, from).has_value());
    EXPECT_FALSE(KDDB_insquad(player, from));
    EXPECT_TRUE(KDDB_insquad(player, to));
    const auto joined = KDDB_getsquadplayer(player, to);
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(joined->shirtNumber, team(to).shirtNumbers[team(to).squadCount - 1]);
    EXPECT_EQ(KDDB_listteamplayers(to), team(to).squadCount);
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::PlayerIds)).back(), player);
}

}  // namespace
