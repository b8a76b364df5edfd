/*
 * Builds a team summary from the shipped tables and the user's changes, afresh on each request.
 * KDDB_getteaminfo starts from the shipped record, lays the custom record over it, works out the
 * team's worth, applies the transfers and then sums up the squad that results. The order matters,
 * because worth counts the squad before transfers and the balance compares it with the squad after
 * them. The other functions look up names, ids and shirt numbers.
 */
#include "game/data/database/teams.h"

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/image_tables.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/transfers.h"

namespace {

constexpr uint8_t kKeeperNumbers[] = {1, 12, 13, 16, 18, 20, 21, 22, 30, 33, 28, 29, 31, 32};
constexpr uint8_t kDefenceNumbers[] = {2, 3, 4, 5, 6, 13, 14, 15, 16, 25, 26, 28, 29, 31, 32};
constexpr uint8_t kMidfieldNumbers[] = {6, 7, 8, 10, 4, 5, 14, 15, 16, 18, 28, 29, 31, 32};
// 23 comes once: a second place for it in the list could never be reached.
constexpr uint8_t kOtherNumbers[] = {9, 11, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 19, 23, 24, 27, 29, 31, 32};
constexpr uint8_t kFirstSpareNumber = 22;

// Only the middle and the two ends of a line count as its positions.
std::span<const uint8_t> numbersFor(uint8_t position) {
    if (position == kGoalkeeperPlace) return kKeeperNumbers;
    if (position == kSweeperPlace) return kDefenceNumbers;
    // Counted from the start of a line, offsets 0, 2 and 4 pass and 1 and 3 do not, so a defender
    // at offset 1 gets his number from kOtherNumbers.
    const bool middleOrEnd = (position - kFirstDefencePlace) % kPlacesPerLine % 2 == 0;
    if (!middleOrEnd || position >= kFirstAttackPlace) return kOtherNumbers;
    if (position < kFirstMidfieldPlace) return kDefenceNumbers;
    return kMidfieldNumbers;
}

uint8_t firstFreeNumber(uint8_t position, const UsedShirtNumbers& used) {
    for (const uint8_t number : numbersFor(position)) {
        if (!used[number]) return number;
    }
    // When the list is used up, numbers from 22 upwards are tried. The search ends at
    // kMaxShirtNumber whether or not that is free, which keeps the index inside the bitset.
    uint8_t number = kFirstSpareNumber;
    while (number < kMaxShirtNumber && used[number]) ++number;
    return number;
}

// Each line adds up four skill shares per player, the two-skill lines counting theirs twice, so
// the four averages are on one scale.
class SkillSums {
public:
    static constexpr int kLineCount = 4;

    void add(const PlayerSkills& skills) {
        using enum PlayerSkill;
        shooting_ += skills[ShotPower] + skills[ShotAccuracy] + skills[Heading] + skills[ShotBias];
        speed_ += 2 * (skills[Acceleration] + skills[Speed]);
        passing_ += 2 * (skills[Passing] + skills[PassBias]);
        defending_ += skills[Tackling] + skills[Stamina] + skills[Aggression] + skills[Awareness];
        ++players_;
    }

    TeamAverages averages() const {
        if (players_ == 0) return {};
        TeamAverages result{mean(shooting_, players_), mean(speed_, players_), mean(passing_, players_),
                            mean(defending_, players_)};
        result.overall = mean(result.shooting + result.speed + result.passing + result.defending, kLineCount);
        return result;
    }

private:
    // Rounds to the nearest whole, halves upwards: 85 over 2 players gives (85 + 1) / 2 = 43. The
    // count must not be zero, which averages() sees to.
    static uint8_t mean(int sum, int count) { return static_cast<uint8_t>((sum + count / 2) / count); }

    int shooting_ = 0;
    int speed_ = 0;
    int passing_ = 0;
    int defending_ = 0;
    int players_ = 0;
};

std::optional<KddbTeamInfo> shippedTeam(TeamId id) {
    const KddbList& table = KDDB_list(KddbListId::Teams);
    const std::optional<int> position = KDDB_listfind(table, id);
    if (!position) return std::nullopt;
    KddbTeamInfo team;
    mapImageTeam(FieldReader{table.record(*position)}, team);
    // The names are found by table position, so they must stay in the order of the team table.
    const KddbTeamNames& names = KDDB_image().teamNames[*position];
    team.fullName = names.full;
    team.middleName = names.middle;
    team.shortName = names.shortest;
    team.nameId = id;
    return team;
}

void applyEdits(KddbTeamInfo& team) {
    const KddbList& custom = KDDB_list(KddbListId::CustomTeams);
    const std::optional<int> index = KDDB_listfind(custom, team.id);
    if (!index) return;
    const auto shippedName = team.fullName;
    mapCustomTeam(FieldReader{custom.record(*index)}, team);
    // With the name unchanged the shipped shorter names stay. A new name replaces all three and
    // drops the name id, which KDDB_teamidbyname can then look up.
    if (team.fullName == shippedName) return;
    team.middleName.assign(team.fullName.view());
    team.shortName.assign(team.fullName.view());
    team.nameId = kNoTeamId;
}

void applyTransfers(KddbTeamInfo& team) {
    // Collected in a separate array, because team.players() is still being read from the team.
    // Leavers go first, which makes room for those who join a full squad.
    std::array<PlayerId, kMaxSquadSize> squad{};
    int count = 0;
    for (const PlayerId player : team.players()) {
        if (!KDDB_findleft(player, team.id)) squad[count++] = player;
    }
    team.squadCount = static_cast<uint8_t>(KDDB_appendjoined(team.id, squad, count));
    team.squad = squad;
}

void summariseSquad(KddbTeamInfo& team) {
    UsedShirtNumbers used;
    SkillSums sums;
    for (int entry = 0; entry < team.squadCount; ++entry) {
        const KddbPlayerInfo player = KDDB_getplayer(team.squad[entry]).value_or(KddbPlayerInfo{});
        const KddbPlayerStats stats = KDDB_getplayerstats(team.squad[entry]);
        team.squadValue += player.value;
        // Numbers go out in squad order: of two players who prefer a free 9, the earlier entry
        // gets it.
        team.shirtNumbers[entry] = KDDB_assignnumber(player.shirtNumber, KDDB_teamplayerposition(player, team), used);
        team.squadGoals += stats.goals;
        team.squadDiscipline += stats.discipline;
        sums.add(player.skills);
    }
    team.averages = sums.averages();
}

}  // namespace

bool KDDB_teamexists(TeamId id) {
    return KDDB_listfind(KDDB_list(KddbListId::Teams), id).has_value();
}

std::optional<KddbTeamInfo> KDDB_getteaminfo(TeamId id) {
    std::optional<KddbTeamInfo> team = shippedTeam(id);
    if (!team) return std::nullopt;
    applyEdits(*team);
    // Worth is money plus the squad before transfers. With money 10 and a squad of 50 it is 60;
    // after selling a player of 8 and buying one of 12 the squad is worth 54, which leaves a
    // balance of 6.
    team->worth = team->money;
    for (const PlayerId player : team->players()) team->worth += KDDB_playervalue(player);
    applyTransfers(*team);
    summariseSquad(*team);
    team->balance = team->worth - team->squadValue;
    return team;
}

bool KDDB_putteaminfo(KddbTeamInfo& team, TeamId id) {
    if (!KDDB_teamexists(id)) return false;
    KddbList& custom = KDDB_list(KddbListId::CustomTeams);
    const std::optional<int> index = KDDB_listgetoradd(custom, id);
    if (index) mapCustomTeam(FieldWriter{custom.record(*index)}, team);
    return index.has_value();
}

std::optional<TeamAverages> KDDB_teamlines(TeamId id) {
    const std::optional<KddbTeamInfo> team = shippedTeam(id);
    if (!team) return std::nullopt;
    SkillSums sums;
    for (const PlayerId player : team->players()) sums.add(KDDB_getplayerskills(player).value_or(PlayerSkills{}));
    return sums.averages();
}

int KDDB_listgroupteams(GroupId group) {
    return KDDB_listassign(KDDB_list(KddbListId::TeamIds), KDDB_groupteams(group));
}

int KDDB_listcustomteams() {
    return KDDB_listassign(KDDB_list(KddbListId::TeamIds), KDDB_listids(KDDB_list(KddbListId::CustomTeams)));
}

std::optional<int> KDDB_findteambyname(std::string_view name) {
    const std::vector<KddbTeamNames>& names = KDDB_image().teamNames;
    const auto found = std::ranges::find(names, name, [](const KddbTeamNames& team) { return team.full.view(); });
    if (found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

// Works only on a team whose name id is kNoTeamId, as a rename leaves it. KDDB_findteambyname
// gives a table position, which is turned into an id here.
bool KDDB_teamidbyname(KddbTeamInfo& team) {
    if (team.nameId != kNoTeamId) return false;
    const std::optional<int> position = KDDB_findteambyname(collatedName(team.fullName.view()));
    if (position) team.nameId = KDDB_listid(KDDB_list(KddbListId::Teams), *position);
    return position.has_value();
}

uint8_t KDDB_teamplayerposition(const KddbPlayerInfo& player, const KddbTeamInfo& team) {
    return team.isClub ? player.clubPosition : player.nationalPosition;
}

std::optional<int> KDDB_findid(uint16_t id, std::span<const uint16_t> ids) {
    const auto found = std::ranges::find(ids, id);
    if (found == ids.end()) return std::nullopt;
    return static_cast<int>(found - ids.begin());
}

uint8_t KDDB_assignnumber(uint8_t preferred, uint8_t position, UsedShirtNumbers& used) {
    // 255, or any number that no shirt carries, is no preference.
    const bool free = preferred != 0 && preferred <= kMaxShirtNumber && !used[preferred];
    const uint8_t number = free ? preferred : firstFreeNumber(position, used);
    // Marked even when it was the player's own choice, so that the next call with the same set
    // passes it over.
    used[number] = true;
    return number;
}
