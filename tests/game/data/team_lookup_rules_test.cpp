// A team's line averages and the cut of its squad, and the searches by name and by id that give a renamed team or
// player back his spoken name and find a player's record.
#include <algorithm>
#include <string>

#include "game/data/database/record_list.h"
#include "tests/game/data/football_data_test.h"

namespace {

using TeamRecordsRules = FootballData;
using PlayerLookupRules = FootballData;

int teamPosition(TeamId team) {
    return *KDDB_listfind(KDDB_list(KddbListId::Teams), team);
}

void storeWord(KddbSquadWord word) {
    KddbList& words = KDDB_list(KddbListId::Transfers);
    const int index = *KDDB_listgetoradd(words, word.player, word.source);
    mapSquadWord(FieldWriter{words.record(index)}, word);
}

void leave(PlayerId player, TeamId from) {
    storeWord({player, static_cast<uint16_t>(teamPosition(from)), KddbSquadWord::kNoTeam});
}

void join(PlayerId player, TeamId from, TeamId to) {
    storeWord({player, static_cast<uint16_t>(teamPosition(from)), static_cast<uint16_t>(teamPosition(to))});
}

void setSkills(PlayerId id, std::initializer_list<std::pair<PlayerSkill, uint8_t>> skills) {
    KddbPlayerInfo player = KDDB_getplayer(id).value();
    for (int skill = 0; skill <= static_cast<int>(PlayerSkill::Aggression); ++skill) {
        player.skills[static_cast<PlayerSkill>(skill)] = 0;
    }
    for (const auto& [skill, value] : skills) player.skills[skill] = value;
    ASSERT_TRUE(KDDB_putplayer(player, id));
}

// Four players left, with skills chosen so that each line's sum lands beside a rounding edge of a squad of four.
TEST_F(TeamRecordsRules, LineAveragesRoundToTheNearestOverTheSquad) {
    const KddbTeamInfo before = team(kKingsmere);
    const TeamAverages shipped = KDDB_teamlines(kKingsmere).value();
    ASSERT_GT(before.squadCount, 4);
    for (int entry = 4; entry < before.squadCount; ++entry) leave(before.squad[entry], kKingsmere);
    const auto squad = before.players().first(4);
    using enum PlayerSkill;
    setSkills(squad[0], {{ShotPower, 15}, {ShotAccuracy, 15}, {Acceleration, 10}});
    setSkills(squad[1], {{Heading, 12}, {Speed, 9}});
    setSkills(squad[2], {{Tackling, 15}, {Stamina, 15}});
    setSkills(squad[3], {{Aggression, 11}});

    const KddbTeamInfo after = team(kKingsmere);
    ASSERT_EQ(after.squadCount, 4);
    // Power, accuracy and heading: 42 over four is 10.5, which goes up.
    EXPECT_EQ(after.averages.shooting, 11);
    // Twice acceleration and speed: 38 over four is 9.5, which goes up.
    EXPECT_EQ(after.averages.speed, 10);
    // Tackling, stamina and aggression: 41 over four is 10.25, which goes down.
    EXPECT_EQ(after.averages.defending, 10);
    // The passing line counts passing twice: one more point of it for everyone is two on the average.
    for (const PlayerId player : squad) {
        KddbPlayerInfo edited = KDDB_getplayer(player).value();
        ++edited.skills[Passing];
        ASSERT_TRUE(KDDB_putplayer(edited, player));
    }
    const KddbTeamInfo passing = team(kKingsmere);
    EXPECT_EQ(passing.averages.passing, after.averages.passing + 2);
    EXPECT_EQ(passing.averages.shooting, 11);
    // The overall average rounds the four to the nearest.
    for (const TeamAverages& a : {after.averages, passing.averages}) {
        EXPECT_EQ(a.overall, (a.shooting + a.speed + a.passing + a.defending + 2) / 4);
    }
    // The shipped squad and skills alone make the team's lines.
    EXPECT_EQ(KDDB_teamlines(kKingsmere), shipped);
}

TEST_F(TeamRecordsRules, ATeamWhoseEveryPlayerHasLeftStillReads) {
    const KddbTeamInfo before = team(kKingsmere);
    for (const PlayerId player : before.players()) leave(player, kKingsmere);
    const std::optional<KddbTeamInfo> after = KDDB_getteaminfo(kKingsmere);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->squadCount, 0);
    // Nobody is left to average: the lines are all 0 (ours to choose), and the whole squad's value is in the balance.
    EXPECT_EQ(after->averages, TeamAverages{});
    EXPECT_EQ(after->squadValue, 0);
    EXPECT_EQ(after->balance, after->worth);
    EXPECT_GT(after->balance, after->money);
}

struct SquadCutCase {
    const char* name;
    int leavers;    // of the shipped squad, from its end
    int newcomers;  // beyond those that fill the squad to 25
    int count;
};

constexpr SquadCutCase kSquadCutCases[] = {
    {"filled to 25 exactly keeps everyone", 0, 0, 25},
    {"one more than 25 is cut to 25", 0, 1, 25},
    {"a player who leaves makes room for one more newcomer", 1, 1, 25},
};

TEST_F(TeamRecordsRules, ASquadOverTwentyFiveAfterTransfersIsCutToTwentyFive) {
    const KddbTeamInfo shipped = team(kKingsmere);
    const KddbTeamInfo donor = team(kHarrowgate);
    for (const SquadCutCase& c : kSquadCutCases) {
        SCOPED_TRACE(c.name);
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        const int kept = shipped.squadCount - c.leavers;
        for (int entry = kept; entry < shipped.squadCount; ++entry) leave(shipped.squad[entry], kKingsmere);
        const int joining = kMaxSquadSize - kept + c.newcomers;
        ASSERT_LE(joining, donor.squadCount);
        std::vector<PlayerId> newcomers(donor.squad.begin(), donor.squad.begin() + joining);
        for (const PlayerId player : newcomers) join(player, kHarrowgate, kKingsmere);

        const KddbTeamInfo after = team(kKingsmere);
        EXPECT_EQ(after.squadCount, c.count);
        // The shipped players who stay come first, in their order; the newcomers fill the rest.
        EXPECT_TRUE(std::ranges::equal(after.players().first(kept), shipped.players().first(kept)));
        // The words are kept in order of player id and are taken in that order while there is room.
        std::ranges::sort(newcomers);
        EXPECT_TRUE(
            std::ranges::equal(after.players().subspan(kept), std::span(newcomers).first(kMaxSquadSize - kept)));
        for (int entry = kept; entry < shipped.squadCount; ++entry) {
            EXPECT_FALSE(std::ranges::count(after.players(), shipped.squad[entry])) << "left " << entry;
        }
    }
}

std::string withFirst(std::string_view name, char first) {
    std::string renamed(name);
    renamed[0] = first;
    return renamed;
}

TEST_F(TeamRecordsRules, ARenamedTeamTakesTheNameIdOfTheShippedTeamWhoseNameItTook) {
    const std::string harrowgate(team(kHarrowgate).fullName.view());
    ASSERT_GE(harrowgate.size(), 3u);
    ASSERT_TRUE(harrowgate[0] >= 'A' && harrowgate[0] <= 'Z');
    ASSERT_TRUE(harrowgate[1] >= 'a' && harrowgate[1] <= 'z');
    std::string secondUpper = harrowgate;
    secondUpper[1] = static_cast<char>(secondUpper[1] - 'a' + 'A');
    struct {
        const char* name;
        std::string fullName;
        TeamId nameIdBefore;
        bool found;
        TeamId nameIdAfter;
    } cases[] = {
        {"the shipped name of another team", harrowgate, kNoTeamId, true, kHarrowgate},
        {"a first letter in lower case is folded", withFirst(harrowgate, static_cast<char>(harrowgate[0] - 'A' + 'a')),
         kNoTeamId, true, kHarrowgate},
        {"later letters are compared as they stand", secondUpper, kNoTeamId, false, kNoTeamId},
        {"a name cut short is another name", harrowgate.substr(0, harrowgate.size() - 1), kNoTeamId, false, kNoTeamId},
        {"a name that no team was shipped with", "Nowhere Wanderers", kNoTeamId, false, kNoTeamId},
        {"a team that still has a name id keeps it", harrowgate, kKingsmere, false, kKingsmere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KddbTeamInfo renamed = team(kKingsmere);
        renamed.fullName.assign(c.fullName);
        renamed.nameId = c.nameIdBefore;
        EXPECT_EQ(KDDB_teamidbyname(renamed), c.found);
        EXPECT_EQ(renamed.nameId, c.nameIdAfter);
    }
}

TEST(FindIdRules, GivesThePlaceOfAnIdInAnUnsortedList) {
    constexpr uint16_t kIds[] = {7, 300, 0, 65535, 42};
    struct {
        const char* name;
        uint16_t id;
        std::optional<int> place;
    } cases[] = {
        {"the first", 7, 0}, {"the last", 42, 4},         {"the largest id", 65535, 3},
        {"id 0", 0, 2},      {"absent", 8, std::nullopt}, {"one below a present id", 299, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KDDB_findid(c.id, kIds), c.place);
    }
    EXPECT_EQ(KDDB_findid(7, std::span<const uint16_t>{}), std::nullopt);
    constexpr uint16_t kTwice[] = {5, 9, 5};
    EXPECT_EQ(KDDB_findid(5, kTwice), 0) << "an id listed twice is found at its first place";
}

TEST_F(PlayerLookupRules, TheIndexCacheFindsTheSameRecordsAsTheSearch) {
    KddbPlayerInfo edited = KDDB_getplayer(reserveOf(kKingsmere)).value();
    edited.name.assign("Cache Tester");
    ASSERT_TRUE(KDDB_putplayer(edited, edited.id));
    const PlayerId ids[] = {
        team(kKingsmere).squad[0], edited.id, team(kHarrowgate).squad[1], kNoPlayerId, 16382, 16383, 1};
    std::vector<std::optional<KddbPlayerInfo>> searched;
    for (const PlayerId id : ids) searched.push_back(KDDB_getplayer(id));
    ASSERT_TRUE(searched[0].has_value());
    EXPECT_EQ(searched[1]->name, edited.name);

    // Building it twice changes nothing; after it is freed the search takes over again.
    for (const char* when : {"built", "built again", "freed"}) {
        SCOPED_TRACE(when);
        if (std::string_view(when) == "freed") {
            KDDB_freeplayerindex();
        } else {
            KDDB_buildplayerindex();
        }
        for (size_t at = 0; at < std::size(ids); ++at) {
            SCOPED_TRACE(ids[at]);
            EXPECT_EQ(KDDB_getplayer(ids[at]), searched[at]);
            EXPECT_EQ(KDDB_playerexists(ids[at]), searched[at].has_value());
        }
    }
    KDDB_freeplayerindex();
}

}  // namespace
