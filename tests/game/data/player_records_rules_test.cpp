// Edits of teams as the editor stores them, each field kept within what its record can hold; the two skills that an
// edit of a player cannot change; and the squad lists after a transfer.
#include "tests/game/data/football_data_test.h"

namespace {

// The edit comes back changed: the loop checks the caller's copy as well as a fresh read, so
// clamping the stored record alone would fail here. A stadium of 30, for instance, must be 18 in
// both.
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

TEST_F(FootballData, TheTwoSkillsThatCannotBeEditedStayAsShipped) {
    const PlayerId id = team(kKingsmere).players()[1];
    const auto shipped = KDDB_getplayer(id).value();
    auto edited = shipped;
    // Each new value is picked to differ from the shipped one: a skill of 0 becomes 5 and any
    // other becomes 0, so an edit that did get through could not go unnoticed.
    edited.skills[PlayerSkill::PassBias] = shipped.skills[PlayerSkill::PassBias] == 0 ? 5 : 0;
    edited.skills[PlayerSkill::Composure] = shipped.skills[PlayerSkill::Composure] == 0 ? 5 : 0;
    // Speed is the control: without it, a put that stored nothing would pass too.
    edited.skills[PlayerSkill::Speed] = shipped.skills[PlayerSkill::Speed] == 0 ? 5 : 0;
    ASSERT_TRUE(KDDB_putplayer(edited, id));
    const auto read = KDDB_getplayer(id).value();
    EXPECT_EQ(read.skills[PlayerSkill::PassBias], shipped.skills[PlayerSkill::PassBias]);
    EXPECT_EQ(read.skills[PlayerSkill::Composure], shipped.skills[PlayerSkill::Composure]);
    EXPECT_EQ(read.skills[PlayerSkill::Speed], edited.skills[PlayerSkill::Speed]);
}

TEST_F(FootballData, SquadListsFollowTransfers) {
    const auto clubs = KDDB_groupteams(kAlbria);

    const TeamId from = clubs[0];
    TeamId to = kNoTeamId;
    // There is no early exit, so the last club with a free place is taken, and `to` stays at
    // kNoTeamId if every other club is full.
    for (TeamId club : clubs)
        if (club != from && team(club).squadCount < kMaxSquadSize) to = club;
    ASSERT_NE(to, kNoTeamId);
    auto rich = team(to);
    // The buyer gets the most money a team can hold, so that want of funds does not stop the
    // transfer.
    rich.money = kMaxTeamMoney;
    ASSERT_TRUE(KDDB_putteaminfo(rich, to));
    const PlayerId player = team(from).players()[0];
    ASSERT_TRUE(KDDB_transferplayer(player, from, to));
    EXPECT_FALSE(KDDB_getsquadplayer(player, from).has_value());
    EXPECT_FALSE(KDDB_insquad(player, from));
    EXPECT_TRUE(KDDB_insquad(player, to));
    const auto joined = KDDB_getsquadplayer(player, to);
    ASSERT_TRUE(joined.has_value());
    // The newcomer takes the last place in the squad. The team is read again because `rich`
    // predates the transfer.
    EXPECT_EQ(joined->shirtNumber, team(to).shirtNumbers[team(to).squadCount - 1]);
    EXPECT_EQ(KDDB_listteamplayers(to), team(to).squadCount);
    // This relies on the listing call just before it, which fills the PlayerIds list.
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::PlayerIds)).back(), player);
}

}  // namespace
