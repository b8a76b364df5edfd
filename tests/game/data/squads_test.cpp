// Teams as they are read and stored, the transfers that change their squads, and the groups that hold them.
#include <tuple>

#include "tests/game/data/football_data_test.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// One past the range would be 1024; 2000 still fits the type and stands well clear of the ids in
// use.
constexpr TeamId kUnknownTeam = 2000;  // ids stop at 1023
constexpr GroupId kUnknownGroup = 4000;

// Gives the team's row in the Teams table, not its id, because squad words name their source and
// destination by row. The find result is dereferenced unchecked, so the id has to be in the table.
uint16_t teamPosition(TeamId id) {
    return static_cast<uint16_t>(*KDDB_listfind(KDDB_list(KddbListId::Teams), id));
}

// As a loaded transfers file would leave it.
void storeWord(KddbSquadWord word) {
    // Goes round KDDB_checktransfer on purpose, so a test can set up words that no permitted move
    // would make.
    KddbList& words = KDDB_list(KddbListId::Transfers);
    // Player and source together are the key. A second word for the same pair overwrites the
    // first, and a new pair takes up one more record.
    const int index = *KDDB_listgetoradd(words, word.player, word.source);
    mapSquadWord(FieldWriter{words.record(index)}, word);
}

// Reads the player, lets the callback alter a copy of his skills and writes the whole player back.
// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper, so
// the calling test runs on.
void setSkills(PlayerId id, const auto& change) {
    KddbPlayerInfo player = *KDDB_getplayer(id);
    change(player.skills);
    ASSERT_TRUE(KDDB_putplayer(player, id));
}

// Reads the team afresh on each call, so a loop that transfers players sees the count change.
int playerCount(TeamId id) {
    return KDDB_getteaminfo(id)->squadCount;
}

}  // namespace

// Each line sums four skills, two of them counted twice in the speed and passing lines; each average is rounded to
// the nearest over the squad, and the overall average over the four lines.
TEST_F(FootballData, EachLineAverageSumsItsOwnSkillsOverTheSquad) {
    using enum PlayerSkill;
    // Taken before any edit: the cases below alter players in this squad order, and the shipped
    // lines are the yardstick at the end of each case.
    const KddbTeamInfo shipped = team(kKingsmere);
    const TeamAverages shippedLines = *KDDB_teamlines(kKingsmere);
    EXPECT_EQ(shipped.averages, shippedLines);
    const int count = shipped.squadCount;
    // The two rounding cases depend on a squad of 21: a sum of 10 is just under half of it and 11
    // just over.
    ASSERT_EQ(count, 21);
    // Pass bias and composure cannot be edited: pass bias stays in the passing line.
    int passBias = 0;
    // Summed from the shipped players, as the edits below leave this skill as it was.
    for (const PlayerId id : shipped.players()) passBias += (*KDDB_getplayerskills(id))[PassBias];

    // One row changes one skill. A line of -1 marks a skill that must move none of the four
    // averages, and a weight of 2 marks one that its line counts twice.
    const struct {
        const char* name;
        PlayerSkill skill;
        int players;  // the first ones of the squad that have it
        uint8_t value;
        int line;  // 0 shooting, 1 speed, 2 passing, 3 defending, or -1 none
        int weight;
    } kCases[] = {
        {"shot power", ShotPower, 14, 15, 0, 1},
        {"shot accuracy", ShotAccuracy, 14, 15, 0, 1},
        {"heading", Heading, 14, 15, 0, 1},
        {"shot bias", ShotBias, 14, 15, 0, 1},
        {"acceleration", Acceleration, 14, 15, 1, 2},
        {"speed", Speed, 14, 15, 1, 2},
        {"passing", Passing, 14, 15, 2, 2},
        {"tackling", Tackling, 14, 15, 3, 1},
        {"stamina", Stamina, 14, 15, 3, 1},
        {"aggression", Aggression, 14, 15, 3, 1},
        {"awareness", Awareness, 14, 15, 3, 1},
        {"agility", Agility, 14, 15, -1, 0},
        {"ball control", BallControl, 14, 15, -1, 0},
        {"creativity", Creativity, 14, 15, -1, 0},
        {"reactions", Reactions, 14, 15, -1, 0},
        {"just under a half", Tackling, 1, 10, 3, 1},
        {"a half", Tackling, 1, 11, 3, 1},
    };
    // Each case overwrites the skills of the whole squad, so nothing carries over from the case
    // before.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (int entry = 0; entry < count; ++entry) {
            setSkills(shipped.squad[entry], [&](PlayerSkills& skills) {
                // Clears the skills first, so that the one set on the next line is the only
                // editable skill that adds to the sums.
                std::fill_n(skills.values.begin(), 15, 0);
                if (entry < c.players) skills[c.skill] = c.value;
            });
        }
        // The passing line cannot start from 0: the pass bias that stays with the players is
        // counted twice in it.
        std::array<int, 4> sums{0, 0, 2 * passBias, 0};
        // Shot power gives 1 * 15 * 14 = 210 and acceleration 2 * 15 * 14 = 420. The guard also
        // keeps a line of -1 from indexing before the array.
        if (c.line >= 0) sums[c.line] += c.weight * c.value * c.players;
        std::array<int, 4> lines{};
        // Adding half the count, 21 / 2 = 10, before the division rounds to the nearest: 210 gives
        // 220 / 21 = 10, a sum of 10 gives 20 / 21 = 0 and a sum of 11 gives 21 / 21 = 1.
        for (int line = 0; line < 4; ++line) lines[line] = (sums[line] + count / 2) / count;
        const TeamAverages averages = team(kKingsmere).averages;
        EXPECT_EQ(std::tie(averages.shooting, averages.speed, averages.passing, averages.defending),
                  std::tuple(lines[0], lines[1], lines[2], lines[3]));
        // The overall figure is made from the lines already rounded, not from the raw sums; the 2
        // is half of the four lines and rounds in the same way.
        EXPECT_EQ(averages.overall, (lines[0] + lines[1] + lines[2] + lines[3] + 2) / 4);
        // KDDB_teamlines goes on giving the shipped lines however the players are edited; only the
        // averages in the team info follow the edits.
        EXPECT_EQ(*KDDB_teamlines(kKingsmere), shippedLines);
    }
    EXPECT_EQ(KDDB_teamlines(kNoTeamId), std::nullopt);
}

// Money, the shipped squad's worth and what is left to spend follow the squad as transfers change it.
TEST_F(FootballData, TheBalanceIsTheMoneyAndShippedWorthLessTheSquadNow) {
    // Worth is money plus the value of the shipped squad, and balance is worth less the value of
    // the squad now. With no transfer made the two squad values cancel out, which leaves the
    // money.
    const KddbTeamInfo before = team(kKingsmere);
    int shippedValue = 0;
    for (const PlayerId id : before.players()) shippedValue += KDDB_playervalue(id);
    EXPECT_EQ(before.worth, before.money + shippedValue);
    EXPECT_EQ(before.squadValue, shippedValue);
    EXPECT_EQ(before.balance, before.money);

    KddbTeamInfo edited = before;
    // With the highest budget, the price of the newcomer cannot be what refuses his move.
    edited.money = kMaxTeamMoney;
    KDDB_putteaminfo(edited, kKingsmere);
    // Both players are picked before either move, so neither choice depends on a squad that has
    // already changed.
    const PlayerId newcomer = reserveOf(kHarrowgate);
    const PlayerId leaver = reserveOf(kKingsmere);
    ASSERT_TRUE(KDDB_transferplayer(newcomer, kHarrowgate, kKingsmere));
    ASSERT_TRUE(KDDB_transferplayer(leaver, kKingsmere, kValdoro));
    const KddbTeamInfo after = team(kKingsmere);
    // If the newcomer is worth 300 and the leaver 200, the change is 100: the squad value rises by
    // 100, the balance falls by 100, and money and worth stay as they were.
    const int change = KDDB_playervalue(newcomer) - KDDB_playervalue(leaver);
    EXPECT_EQ(std::tie(after.money, after.worth, after.squadValue, after.balance),
              std::tuple(kMaxTeamMoney, kMaxTeamMoney + shippedValue, shippedValue + change, kMaxTeamMoney - change));
    // A player who joins is listed after those already in the squad.
    EXPECT_EQ(after.players().back(), newcomer);
    EXPECT_FALSE(KDDB_findid(leaver, after.players()));
}

// A custom name that differs from the shipped one replaces all three names, each cut to its field, and the team
// loses its spoken name; the shipped name written back changes nothing.
TEST_F(FootballData, ACustomNameReplacesAllThreeNamesOnlyWhenItDiffers) {
    const KddbTeamInfo shipped = team(kKingsmere);
    // An owning copy, because the view is only borrowed and the case table below keeps views into
    // this string.
    std::string otherName(team(kHarrowgate).fullName.view());
    // Shifts the first letter from capital to small, which works only for a name that starts with
    // A to Z. That one letter is enough to make it differ from the shipped name.
    otherName[0] = static_cast<char>(otherName[0] - 'A' + 'a');
    const struct {
        const char* name;
        std::string_view fullName;
        std::string_view middleName;
        std::string_view shortName;
        TeamId nameId;
        TeamId spokenName;  // once a shipped name is looked for
    } kCases[] = {
        {"the shipped name", shipped.fullName.view(), shipped.middleName.view(), shipped.shortName.view(), kKingsmere,
         kKingsmere},
        {"a new name", "Abcdefghijklmnopqrstu", "Abcdefghij", "Abcde", kNoTeamId, kNoTeamId},
        {"another club's, in small letters", otherName, std::string_view(otherName).substr(0, 10),
         std::string_view(otherName).substr(0, 5), kNoTeamId, kHarrowgate},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts from the shipped team each time and sets the full name alone; the middle and
        // short names expected below have to be derived from it by the store.
        KddbTeamInfo edited = shipped;
        edited.fullName.assign(c.fullName);
        ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
        const KddbTeamInfo stored = team(kKingsmere);
        // The 21 letters of the new name are cut to 17, ending in q; the middle name keeps 10 of
        // them and the short name 5.
        EXPECT_EQ(stored.fullName.view(), c.fullName.substr(0, 17));
        EXPECT_EQ(stored.middleName.view(), c.middleName);
        EXPECT_EQ(stored.shortName.view(), c.shortName);
        EXPECT_EQ(stored.nameId, c.nameId);
        KddbTeamInfo named = stored;
        // The lookup succeeds only when the team has no name id yet and a shipped name matches
        // without regard to case. The shipped name already has its id, so it gives false; the new
        // name matches nothing, also false; the small-lettered one gives true and finds
        // kHarrowgate.
        EXPECT_EQ(KDDB_teamidbyname(named), c.nameId == kNoTeamId && c.spokenName != kNoTeamId);
        EXPECT_EQ(named.nameId, c.spokenName);
    }
}

// A custom team keeps each field in the bits that the stored files give it.
TEST_F(FootballData, ACustomTeamIsStoredInTheBitsOfItsRecord) {
    // Parts of one kit do not lie together in the record: the away socks' colours 14 and 15 go to
    // bit 25 of the word at byte 0 and bit 11 of the word at byte 16. The table below therefore
    // pins each place on its own.
    KddbTeamInfo edited = team(kKingsmere);
    edited.money = 98765;
    edited.stadium = 17;
    // The order is shirt pattern, three shirt colours, shorts style, two shorts colours, socks
    // style and two socks colours.
    edited.homeKit = {41, {1, 2, 3}, 4, {5, 6}, 3, {7, 8}};
    edited.awayKit = {42, {9, 10, 11}, 2, {12, 13}, 1, {14, 15}};
    edited.spareStyles = {10, 11, 12};
    edited.sparePattern = 33;
    edited.fullName.assign("Stored Name");
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    const KddbList& custom = KDDB_list(KddbListId::CustomTeams);
    // Looked up after the store, since a team has no record in this list until it is first
    // written.
    const ByteSpan record = custom.record(*KDDB_listfind(custom, kKingsmere));
    const struct {
        BitField field;
        uint32_t value;
    } kFields[] = {
        {{0, 0, 20}, 98765}, {{0, 20, 5}, 17},  {{0, 25, 5}, 14},  {{0, 30, 2}, 1},           {{4, 0, 5}, 1},
        {{4, 5, 5}, 2},      {{4, 10, 6}, 41},  {{4, 16, 5}, 3},   {{4, 21, 5}, 5},           {{4, 26, 4}, 10},
        {{4, 30, 2}, 3},     {{8, 0, 5}, 6},    {{8, 5, 5}, 7},    {{8, 10, 6}, 33},          {{8, 16, 5}, 8},
        {{8, 21, 5}, 13},    {{8, 26, 4}, 11},  {{12, 0, 5}, 9},   {{12, 5, 5}, 10},          {{12, 10, 6}, 42},
        {{12, 16, 5}, 11},   {{12, 21, 5}, 12}, {{12, 26, 4}, 12}, {{16, 0, 11}, kKingsmere}, {{16, 11, 5}, 15},
        {{20, 0, 3}, 2},     {{20, 3, 3}, 4},
    };
    // A field is the byte where its word starts, its first bit in that word and its width: {0, 20,
    // 5} is five bits above the 20 bits of money.
    for (const auto& [field, value] : kFields) {
        EXPECT_EQ(readBits(record, field), value) << field.byte << ":" << field.first;
    }
    // The name fills 18 bytes after the word at byte 20. Going through FixedText compares the text
    // alone and not what fills the rest of the field.
    FixedText<18> name;
    name.assign(asText(record.subspan(24, 18)));
    EXPECT_EQ(name.view(), "Stored Name");
}

// A shipped team is read from the bits of its image record.
TEST_F(FootballData, AShippedTeamIsReadFromTheBitsOfItsImageRecord) {
    // This layout differs from that of a custom record: money has 17 bits here and starts at bit
    // 11, after the id, where a custom record gives it 20 bits from bit 0.
    const KddbList& table = KDDB_list(KddbListId::Teams);
    // Goes through the whole table, because a field read from the wrong bits may agree by chance
    // in one team but hardly in all of them.
    for (int position = 0; position < table.count; ++position) {
        const ByteSpan record = table.record(position);
        const KddbTeamInfo info = team(KDDB_listid(table, position));
        SCOPED_TRACE(info.fullName.view());
        const std::pair<BitField, int> kFields[] = {
            {{0, 0, 11}, info.id},
            {{0, 11, 17}, info.money},
            {{4, 10, 6}, info.homeKit.shirtPattern},
            {{4, 21, 5}, info.homeKit.shortsColours[0]},
            {{8, 0, 5}, info.homeKit.shortsColours[1]},
            {{8, 5, 5}, info.homeKit.socksColours[0]},
            {{8, 16, 5}, info.homeKit.socksColours[1]},
            {{8, 30, 2}, info.homeKit.socksStyle},
            {{12, 10, 6}, info.awayKit.shirtPattern},
            {{12, 21, 5}, info.awayKit.shortsColours[0]},
            {{16, 0, 5}, info.awayKit.shortsColours[1]},
            {{16, 5, 5}, info.awayKit.socksColours[0]},
            {{16, 16, 5}, info.awayKit.socksColours[1]},
            {{16, 28, 2}, info.awayKit.socksStyle},
            {{16, 30, 1}, info.isClub},
            {{20, 10, 5}, info.formation},
            {{20, 15, 5}, info.squadCount},
            {{20, 20, 8}, info.country},
            {{24, 0, 3}, info.homeKit.shortsStyle},
            {{24, 3, 3}, info.awayKit.shortsStyle},
            {{24, 6, 5}, info.stadium},
            {{24, 11, 11}, info.rival},
            {{28, 0, 16}, info.squad[0]},
        };
        for (const auto& [field, value] : kFields) {
            // ASSERT ends the test at the first field that differs, so one wrong offset does not
            // report a failure for team after team.
            ASSERT_EQ(readBits(record, field), static_cast<uint32_t>(value)) << field.byte << ":" << field.first;
        }
    }
}

// A team that is not in the table is neither read nor stored, and a full list of custom teams takes no new one.
TEST_F(FootballData, AnUnknownTeamOrAFullListStoresNothing) {
    // An unchanged copy of a shipped team is enough here: storing it still takes up a record.
    KddbTeamInfo edited = team(kKingsmere);
    EXPECT_FALSE(KDDB_putteaminfo(edited, kUnknownTeam));
    EXPECT_EQ(KDDB_getteaminfo(kUnknownTeam), std::nullopt);
    EXPECT_FALSE(KDDB_teamexists(kUnknownTeam));
    KddbList& custom = KDDB_list(KddbListId::CustomTeams);
    EXPECT_EQ(custom.count, 0);
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    // With one record stored, a capacity of 1 makes the list full without writing the many teams
    // that would fill it otherwise.
    custom.capacity = 1;
    KddbTeamInfo other = team(kHarrowgate);
    EXPECT_FALSE(KDDB_putteaminfo(other, kHarrowgate));
    // A team that already has a record is rewritten in place, so a full list does not refuse it.
    EXPECT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    EXPECT_THAT(KDDB_listids(custom), ElementsAre(kKingsmere));
    // The list belongs to the library and not to this test, so it is not left limited to one
    // record.
    custom.capacity = 200;
}

// A damaged file may hold a word that brings a player to the squad he is in: he is listed once.
TEST_F(FootballData, AWordThatBringsAPlayerWhereHeIsDoesNotListHimTwice) {
    const KddbTeamInfo before = team(kKingsmere);
    // The word is written directly because a move from no team to a club is one that
    // KDDB_checktransfer refuses.
    storeWord({before.squad[0], KddbSquadWord::kNoTeam, teamPosition(kKingsmere)});
    const KddbTeamInfo after = team(kKingsmere);
    // Compares order as well as length, so the player must also keep his place at the front and
    // not move to the end.
    EXPECT_TRUE(std::ranges::equal(after.players(), before.players()));
}

// The preferred number when it is free, else the first free number of the position's list, else the first free one
// from 22.
TEST(ShirtNumbers, EachPositionTakesTheFirstFreeNumberOfItsOwnList) {
    // A preferred number of 0, 100 or 255 counts as none, while 99 still holds. For a keeper whose
    // 14 numbers are gone, the search from 22 finds 22 taken as part of that list and gives 23.
    const struct {
        const char* name;
        std::vector<uint8_t> used;
        uint8_t preferred;
        uint8_t position;
        uint8_t number;
    } kCases[] = {
        {"preferred and free", {}, 7, 0, 7},
        {"preferred 99", {}, 99, 0, 99},
        {"preferred beyond 99", {}, 100, 0, 1},
        {"preferred but taken", {7}, 7, 0, 1},
        {"255 is none", {}, 255, 3, 9},
        {"keeper", {1}, 0, 0, 12},
        {"keeper's last", {1, 12, 13, 16, 18, 20, 21, 22, 30, 33, 28, 29, 31}, 0, 0, 32},
        {"keeper's list taken", {1, 12, 13, 16, 18, 20, 21, 22, 30, 33, 28, 29, 31, 32}, 0, 0, 23},
        {"sweeper", {}, 0, 1, 2},
        {"defence, 2", {}, 0, 2, 2},
        {"defence, 4", {2, 3, 4, 5, 6}, 0, 4, 13},
        {"defence, 6", {2, 3, 4, 5, 6, 13, 14, 15, 16}, 0, 6, 25},
        {"midfield, 7", {}, 0, 7, 6},
        {"midfield, 9", {6, 7, 8, 10}, 0, 9, 4},
        {"midfield, 11", {6, 7, 8, 10, 4, 5, 14, 15, 16}, 0, 11, 18},
        {"other, 3", {}, 0, 3, 9},
        {"other, 5", {9}, 0, 5, 11},
        {"other, 8", {}, 0, 8, 9},
        {"other, 10", {}, 0, 10, 9},
        {"attack, 12", {9, 11, 7, 8, 10, 12}, 0, 12, 13},
        {"attack, 16", {9, 11, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19}, 0, 16, 23},
        {"other's list taken", {9, 11, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 27, 29, 31, 32}, 0, 14, 22},
        {"spare numbers taken", {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}, 0, 17, 9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        UsedShirtNumbers used;
        for (const uint8_t number : c.used) used[number] = true;
        // Counted before the call, to prove afterwards that exactly one number was added to the
        // set.
        const size_t taken = used.count();
        // The call marks the number it gives in the set itself; the caller does not have to.
        EXPECT_EQ(KDDB_assignnumber(c.preferred, c.position, used), c.number);
        EXPECT_TRUE(used[c.number]);
        EXPECT_EQ(used.count(), taken + 1);
    }
}

// Asked again and again, a position gives its whole list in order and then the free numbers from 22 up.
TEST(ShirtNumbers, EachPositionsListIsTakenInItsOrder) {
    // The numbers after a position's own list skip those the list has used: for position 12 they
    // run 22, 25, 26, because 23 and 24 were given earlier.
    const struct {
        uint8_t position;
        std::vector<uint8_t> numbers;
    } kLists[] = {
        {0, {1, 12, 13, 16, 18, 20, 21, 22, 30, 33, 28, 29, 31, 32, 23, 24, 25}},
        {1, {2, 3, 4, 5, 6, 13, 14, 15, 16, 25, 26, 28, 29, 31, 32, 22, 23, 24}},
        {7, {6, 7, 8, 10, 4, 5, 14, 15, 16, 18, 28, 29, 31, 32, 22, 23}},
        {12, {9, 11, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 27, 29, 31, 32, 22, 25, 26}},
    };
    for (const auto& [position, numbers] : kLists) {
        SCOPED_TRACE(static_cast<int>(position));
        // One set serves the whole run for a position. With no preferred number, the marks left by
        // earlier calls are the only thing that moves the next call on.
        UsedShirtNumbers used;
        std::vector<uint8_t> given;
        for (size_t count = 0; count < numbers.size(); ++count) given.push_back(KDDB_assignnumber(0, position, used));
        EXPECT_EQ(given, numbers);
    }
}

// Each rule of a move, on both sides of its edge.
TEST_F(FootballData, EachTransferRuleRefusesWithItsOwnCode) {
    using enum TransferVerdict;
    // The seller is any club of the group but the buyer, which needs at least three clubs in it,
    // as the choice falls on the second or third.
    const std::vector<TeamId> clubs = KDDB_groupteams(kAlbria);
    const TeamId seller = clubs[1] == kKingsmere ? clubs[2] : clubs[1];
    const TeamId buyer = kKingsmere;
    const PlayerId sold = reserveOf(seller);
    // The candidates land in the shared PlayerIds list, so the first is read from it straight
    // away, before another call can fill it anew.
    KDDB_listnationalcandidates(kAlbriaNationalTeam);
    const PlayerId countryman = KDDB_listid(KDDB_list(KddbListId::PlayerIds), 0);
    const PlayerId international = reserveOf(kAlbriaNationalTeam);
    const TeamId foreignNation = KDDB_groupteams(kNationalTeamsGroup).back();
    // If the group's last team were the same nation, the refusal of a foreign call-up below would
    // prove nothing.
    ASSERT_NE(foreignNation, kAlbriaNationalTeam);

    // The permitted move comes first; the refusals after it vary its player, source or
    // destination, so each has its own cause.
    EXPECT_EQ(KDDB_checktransfer(sold, seller, buyer), Allowed);
    EXPECT_EQ(KDDB_checktransfer(sold, seller, seller), Refused);
    // The move itself applies the same rules as the check, and a refused one leaves the player
    // where he was.
    EXPECT_FALSE(KDDB_transferplayer(sold, seller, kNoTeamId));
    EXPECT_TRUE(KDDB_insquad(sold, seller));
    EXPECT_EQ(KDDB_checktransfer(sold, seller, kNoTeamId), Refused);
    EXPECT_EQ(KDDB_checktransfer(sold, buyer, seller), Refused);
    EXPECT_EQ(KDDB_checktransfer(reserveOf(buyer), seller, buyer), Refused);
    EXPECT_EQ(KDDB_checktransfer(sold, seller, kAlbriaNationalTeam), Refused);
    EXPECT_EQ(KDDB_checktransfer(international, kAlbriaNationalTeam, buyer), Refused);
    // A national side may drop a player to no team and call one up from no team, but a club can do
    // neither.
    EXPECT_EQ(KDDB_checktransfer(international, kAlbriaNationalTeam, kNoTeamId), Allowed);
    EXPECT_EQ(KDDB_checktransfer(international, kNoTeamId, kAlbriaNationalTeam), Refused);
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, kAlbriaNationalTeam), Allowed);
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, foreignNation), Refused);
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, buyer), Refused);
    EXPECT_EQ(KDDB_checktransfer(sold, seller, kUnknownTeam), Refused);
    EXPECT_EQ(KDDB_checktransfer(sold, kUnknownTeam, buyer), Refused);
    EXPECT_EQ(KDDB_checktransfer(kNoPlayerId, kNoTeamId, kAlbriaNationalTeam), Refused);

    // The price: the buyer may spend all that he has, and not a pound more.
    KddbTeamInfo budget = team(buyer);
    // No move has gone through yet, so the buyer's balance equals his money. For a player worth
    // 300, money of 300 passes and 299 is too little.
    budget.money = KDDB_playervalue(sold);
    KDDB_putteaminfo(budget, buyer);
    EXPECT_EQ(KDDB_checktransfer(sold, seller, buyer), Allowed);
    budget.money = KDDB_playervalue(sold) - 1;
    KDDB_putteaminfo(budget, buyer);
    EXPECT_EQ(KDDB_checktransfer(sold, seller, buyer), TooExpensive);
    // From here on money must not decide the verdict, since the checks that follow are about squad
    // sizes.
    budget.money = kMaxTeamMoney;
    KDDB_putteaminfo(budget, buyer);

    // A seller keeps at least 16; a buyer holds at most 25.
    KddbTeamInfo sink = team(kValdoro);
    // This club takes the seller's surplus players and then supplies the buyer, so it needs money
    // for the first part.
    sink.money = kMaxTeamMoney;
    KDDB_putteaminfo(sink, kValdoro);
    while (playerCount(seller) > 17) ASSERT_TRUE(KDDB_transferplayer(reserveOf(seller), seller, kValdoro));
    // At 17 the seller may let one more go; the sale brings him to 16, where the same question
    // gets another answer.
    EXPECT_EQ(KDDB_checktransfer(reserveOf(seller), seller, buyer), Allowed);
    ASSERT_TRUE(KDDB_transferplayer(reserveOf(seller), seller, buyer));
    EXPECT_EQ(KDDB_checktransfer(reserveOf(seller), seller, buyer), SquadTooSmall);
    // The size of the seller's squad is judged before the destination: with a larger squad the
    // same kind of move to no team got the plain refusal above.
    EXPECT_EQ(KDDB_checktransfer(reserveOf(seller), seller, kNoTeamId), SquadTooSmall);
    while (playerCount(buyer) < 24) ASSERT_TRUE(KDDB_transferplayer(reserveOf(kValdoro), kValdoro, buyer));
    // At 24 there is room for one more; the transfer fills the 25th place and the next is refused.
    EXPECT_EQ(KDDB_checktransfer(reserveOf(kValdoro), kValdoro, buyer), Allowed);
    ASSERT_TRUE(KDDB_transferplayer(reserveOf(kValdoro), kValdoro, buyer));
    EXPECT_EQ(KDDB_checktransfer(reserveOf(kValdoro), kValdoro, buyer), SquadFull);

    // A full list of words refuses every move, and so does a word that has him called up already.
    KddbList& words = KDDB_list(KddbListId::Transfers);
    const int capacity = words.capacity;
    // A call-up needs a new word, so a capacity equal to the count leaves no room for it, and one
    // more record is enough.
    words.capacity = words.count;
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, kAlbriaNationalTeam), Refused);
    words.capacity = words.count + 1;
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, kAlbriaNationalTeam), Allowed);
    // Put back before the next step, which has to add a word of its own.
    words.capacity = capacity;
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, kAlbriaNationalTeam), Allowed);
    // The word leads to a club and not to the national side, yet it blocks the call-up: it has the
    // same player and the same source of no team.
    storeWord({countryman, KddbSquadWord::kNoTeam, teamPosition(kValdoro)});
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, kAlbriaNationalTeam), Refused);
}

// A first move, one onward and one home again; a call-up and its end; each team's words counted and dropped.
TEST_F(FootballData, EachMoveIsKnownByItsKindAndATeamsWordsGoWithIt) {
    // One player is followed through the table below, and each row starts where the row before
    // left him.
    const PlayerId player = reserveOf(kKingsmere);
    const struct {
        TeamId from;
        TeamId to;
        TransferKind kind;
        uint16_t source;
        uint16_t destination;
    } kMoves[] = {
        {kKingsmere, kHarrowgate, TransferKind::First, teamPosition(kKingsmere), teamPosition(kHarrowgate)},
        {kHarrowgate, kValdoro, TransferKind::Onward, teamPosition(kKingsmere), teamPosition(kValdoro)},
        {kValdoro, kKingsmere, TransferKind::Return, 0, 0},
    };
    for (const auto& move : kMoves) {
        // The kind depends on the words already stored, so it is asked before the move at the end
        // of the loop. On the onward move the word keeps the first club as its source and only its
        // destination changes.
        EXPECT_EQ(KDDB_transferkind(player, move.from, move.to), move.kind);
        const KddbSquadWord word = KDDB_maketransferword(player, move.from, move.to);
        if (move.kind != TransferKind::Return) {
            EXPECT_EQ(std::tie(word.player, word.source, word.destination),
                      std::tie(player, move.source, move.destination));
        } else {
            // A word that leads back to its own source stands for a return; the two zeros in the
            // table are not compared.
            EXPECT_EQ(word.source, word.destination);
        }
        ASSERT_TRUE(KDDB_transferplayer(player, move.from, move.to));
    }
    // Coming home deletes the player's word instead of storing one with equal ends, so three moves
    // leave nothing behind.
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 0);

    KDDB_listnationalcandidates(kAlbriaNationalTeam);
    const PlayerId countryman = KDDB_listid(KDDB_list(KddbListId::PlayerIds), 0);
    const PlayerId international = reserveOf(kAlbriaNationalTeam);
    ASSERT_TRUE(KDDB_transferplayer(countryman, kNoTeamId, kAlbriaNationalTeam));
    ASSERT_TRUE(KDDB_transferplayer(international, kAlbriaNationalTeam, kNoTeamId));
    ASSERT_TRUE(KDDB_transferplayer(player, kKingsmere, kHarrowgate));
    ASSERT_TRUE(KDDB_transferplayer(reserveOf(kValdoro), kValdoro, kHarrowgate));
    // Of the four words, two lead to this club. A word counts for the team at either end, so the
    // national side also has two: one player called up and one dropped.
    EXPECT_EQ(KDDB_countteamtransfers(kHarrowgate), 2);
    EXPECT_EQ(KDDB_countteamtransfers(kKingsmere), 1);
    EXPECT_EQ(KDDB_countteamtransfers(kAlbriaNationalTeam), 2);
    // The open words are the two with no team at one end, the call-up and the drop.
    EXPECT_EQ(KDDB_countopenwords(), 2);
    EXPECT_EQ(KDDB_countteamtransfers(kUnknownTeam), 0);
    // Left and joined read the two ends of one word: this player left the national side and joined
    // no team, and the countryman did the opposite.
    EXPECT_TRUE(KDDB_findleft(international, kAlbriaNationalTeam));
    EXPECT_TRUE(KDDB_findjoined(international, kNoTeamId));
    EXPECT_FALSE(KDDB_findjoined(international, kAlbriaNationalTeam));
    EXPECT_TRUE(KDDB_findleft(countryman, kNoTeamId));

    // Dropping a team's words undoes the moves: both players go back to their clubs and the two
    // national words stay.
    KDDB_dropteamtransfers(kHarrowgate);
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 2);
    EXPECT_TRUE(KDDB_insquad(player, kKingsmere));
    // No team is accepted as an end too, so this removes the call-up and the drop together.
    KDDB_dropteamtransfers(kNoTeamId);
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 0);
    EXPECT_TRUE(KDDB_insquad(international, kAlbriaNationalTeam));
    EXPECT_FALSE(KDDB_insquad(countryman, kAlbriaNationalTeam));

    // The last word deleted leaves its bytes past the count, where neither a count nor a drop may see them.
    const PlayerId first = reserveOf(kKingsmere);
    const PlayerId second = reserveOf(kValdoro);
    ASSERT_TRUE(KDDB_transferplayer(first, kKingsmere, kHarrowgate));
    ASSERT_TRUE(KDDB_transferplayer(second, kValdoro, kHarrowgate));
    // The higher player id is taken to have the last word, which relies on the list being in order
    // of player.
    const PlayerId last = std::max(first, second);
    // He must go back to his own club, as a move to another would rewrite his word and not delete
    // it.
    ASSERT_TRUE(KDDB_transferplayer(last, kHarrowgate, last == first ? kKingsmere : kValdoro));
    // The deleted word's bytes still name this club, so a scan past the count would give 2.
    EXPECT_EQ(KDDB_countteamtransfers(kHarrowgate), 1);
    KDDB_dropteamtransfers(kHarrowgate);
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 0);

    // Called up and dropped again, he leaves no word behind.
    ASSERT_TRUE(KDDB_transferplayer(countryman, kNoTeamId, kAlbriaNationalTeam));
    EXPECT_EQ(KDDB_transferkind(countryman, kAlbriaNationalTeam, kNoTeamId), TransferKind::Return);
    ASSERT_TRUE(KDDB_transferplayer(countryman, kAlbriaNationalTeam, kNoTeamId));
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 0);
}

// The walks of the groups: every group in table order, the groups below one depth first, and the listed ones.
TEST_F(FootballData, GroupWalksListTheirGroupsInTheirOrder) {
    // Copied out first, because the calls below put their results in shared lists that the next
    // call fills again.
    const std::vector<GroupId> table = KDDB_listids(KDDB_list(KddbListId::Groups));
    EXPECT_EQ(KDDB_listgroups(), std::ssize(table));
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::GroupIds)), table);

    const KddbGroup cup = *KDDB_getgroup(kChampionsCupGroup);
    EXPECT_TRUE(cup.hasSubgroups);
    EXPECT_TRUE(KDDB_grouphassubgroups(kChampionsCupGroup));
    // The ties have no groups of their own, so the depth-first walk gives just the cup's members
    // in their order.
    EXPECT_EQ(KDDB_listgroups(kChampionsCupGroup), cup.memberCount);
    EXPECT_THAT(KDDB_listids(KDDB_list(KddbListId::GroupIds)), ElementsAreArray(cup.members()));
    for (const GroupId tie : cup.members()) {
        EXPECT_EQ(KDDB_groupparent(tie), kChampionsCupGroup);
        EXPECT_TRUE(KDDB_grouphasparent(tie));
        EXPECT_FALSE(KDDB_grouphassubgroups(tie));
    }
    std::vector<TeamId> teams;
    // Joins the teams tie after tie and removes no duplicates, so the listing must follow the same
    // order and repeat a team that is in two ties.
    for (const GroupId tie : cup.members()) std::ranges::copy(KDDB_getgroup(tie)->members(), std::back_inserter(teams));
    EXPECT_EQ(KDDB_listgroupteams(kChampionsCupGroup), std::ssize(teams));
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::TeamIds)), teams);

    EXPECT_FALSE(KDDB_grouphasparent(kChampionsCupGroup));
    // This group holds teams and not groups, so the walk finds nothing; an unknown group gives the
    // same empty result and not an error.
    EXPECT_EQ(KDDB_listgroups(kAlbria), 0);
    EXPECT_EQ(KDDB_listgroups(kUnknownGroup), 0);
    EXPECT_EQ(KDDB_listgroupteams(kUnknownGroup), 0);
    EXPECT_EQ(KDDB_getgroup(kUnknownGroup), std::nullopt);
    EXPECT_EQ(KDDB_groupparent(kUnknownGroup), kNoGroupId);
    EXPECT_FALSE(KDDB_grouphassubgroups(kUnknownGroup));

    std::vector<GroupId> listed;
    // Filters the table in its own order, so the listing below is checked for order as well as
    // content.
    for (const GroupId id : table) {
        if (KDDB_getgroup(id)->listed) listed.push_back(id);
    }
    // The count is fixed by the shipped data and changes if a group gains or loses its listed
    // flag.
    EXPECT_EQ(KDDB_listflaggedgroups(), 14);
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::GroupIds)), listed);
}
