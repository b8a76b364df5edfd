// Invents the players. Skills are worked in tenths, so that a club's strength shows in small steps.
#include <numeric>

#include "game/data/tournament/team_strength.h"
#include "tools/mkdata/core/random.h"
#include "tools/mkdata/kinds/database/world.h"

namespace mkdata {
namespace {

enum class Line { Goal, Defence, Midfield, Attack };
constexpr int kLineCount = 4;

constexpr std::array<int, kLineCount> kClubLineSizes = {2, 7, 7, 5};
constexpr std::array<int, kLineCount> kNationalLineSizes = {3, 7, 7, 5};
constexpr int kClubSquadSize = 21;
constexpr int kNationalSquadSize = 22;
constexpr int kFromCountriesWithoutLeague = 4;  // in each club, besides one from any country

// Where each line's reserves play, in turn.
constexpr uint8_t kReservePlaces[kLineCount][4] = {{0, 0, 0, 0}, {3, 2, 6, 5}, {8, 7, 11, 10}, {13, 15, 14, 14}};

// The usual shirt of each place; reserves are numbered from 12.
constexpr std::array<uint8_t, kFormationPlaceCount> kUsualNumbers = {1, 4, 2,  5, 4, 6, 3,  7, 8,
                                                                     6, 4, 11, 7, 9, 9, 10, 11};

// Tenths of a skill: a squad's mean rises from 8 at the usual strength to 12 at the greatest.
constexpr int kUsualLevel = 80;
constexpr int kLevelPerStrength = 4;
constexpr int kFirstTeamEdge = 5;
constexpr int kStarEdge = 15;
constexpr int kPlayerSpread = 7;
constexpr int kSkillSpread = 14;
constexpr int kLeastSkill = 2;

// What a line adds to each skill, in the order of PlayerSkill.
constexpr int kLineEmphasis[kLineCount][kPlayerSkillCount] = {
    // acc agil bias  aware ctrl crea stam head pass react power accur speed tackle aggr pbias comp
    {-5, 25, -35, 20, -5, -15, 5, -10, -5, 30, 10, -25, -10, 5, -10, 0, 15},
    {-3, -5, -20, 20, -8, -12, 8, 15, -3, 5, -3, -15, -3, 25, 12, 0, 0},
    {0, 3, -3, 0, 8, 12, 10, -8, 15, -5, -3, -3, 0, -5, -3, 10, 0},
    {12, 8, 25, -15, 10, 5, -3, 8, -5, 0, 15, 22, 12, -30, -3, -15, 5},
};

// In percent, by Looks: the chance of each skin tone from the lightest, and that a light-skinned player is not
// dark-haired.
struct LooksOdds {
    std::array<int, kSkinToneCount> skin;
    int fairHair;
};
constexpr LooksOdds kLooksOdds[] = {
    {{80, 15, 3, 2}, 70},  {{35, 58, 5, 2}, 20}, {{55, 20, 12, 13}, 50},
    {{8, 37, 35, 20}, 10}, {{30, 68, 2, 0}, 4},  {{1, 4, 30, 65}, 0},
};
constexpr int kBeardedPercent = 22;

constexpr int kMostGrade = 127;
constexpr int kMostRating = (kPlayerSkillCount - 1) * kMaxPlayerSkill;

Line lineOf(int place) {
    if (place == kGoalkeeperPlace) return Line::Goal;
    if (place < kFirstMidfieldPlace) return Line::Defence;
    return place < kFirstAttackPlace ? Line::Midfield : Line::Attack;
}

// The places of the first eleven, then those of reserves who bring each line towards its size.
std::vector<uint8_t> squadPlaces(const TeamStyle& style, std::array<int, kLineCount> wanted, size_t size) {
    std::vector<uint8_t> places;
    for (uint8_t place = 0; place < kFormationPlaceCount; ++place) {
        if (!styleUsesPlace(style, place)) continue;
        places.push_back(place);
        --wanted[static_cast<int>(lineOf(place))];
    }
    for (int turn = 0; places.size() < size; ++turn) {
        for (int line = 0; line < kLineCount && places.size() < size; ++line) {
            if (wanted[line] > turn) places.push_back(kReservePlaces[line][turn % std::size(kReservePlaces[line])]);
        }
    }
    return places;
}

std::string inventSurname(const SurnameStock& stock, Random& random) {
    constexpr int kWholeNamePercent = 15;
    if (random.percent(kWholeNamePercent)) return random.pick(stock.whole);
    const std::string& stem = random.pick(stock.stems);
    return stem + random.pick(stock.endings);
}

PlayerAppearance inventAppearance(Looks looks, Random& random) {
    const LooksOdds& odds = kLooksOdds[static_cast<int>(looks)];
    PlayerAppearance appearance;
    for (int roll = random.below(100); (roll -= odds.skin[appearance.skin]) >= 0;) ++appearance.skin;
    const bool fair = appearance.skin < kSkinToneCount / 2 && random.percent(odds.fairHair);
    appearance.hairColour = static_cast<uint8_t>(fair ? random.between(1, kHairColourCount - 1) : 0);
    appearance.hairStyle = static_cast<uint8_t>(random.below(kHairStyleCount));
    appearance.facialHair =
        random.percent(kBeardedPercent) ? static_cast<uint8_t>(random.below(kNoFacialHair)) : kNoFacialHair;
    appearance.face = static_cast<uint8_t>(random.below(kFaceCount));
    return appearance;
}

void inventAbility(KddbPlayerInfo& player, int level, Random& random) {
    const Line line = lineOf(player.clubPosition);
    for (int skill = 0; skill < kPlayerSkillCount; ++skill) {
        const int tenths =
            level + kLineEmphasis[static_cast<int>(line)][skill] + random.between(-kSkillSpread, kSkillSpread);
        player.skills.values[skill] =
            static_cast<uint8_t>(std::clamp<int>((tenths + 5) / 10, kLeastSkill, kMaxPlayerSkill));
    }
    // Keepers and defenders are the bigger men.
    player.build = static_cast<uint8_t>(line <= Line::Defence ? random.between(1, 3) : random.between(0, 2));

    // The price grows with the fourth power of ability, up to 60000 for a perfect player, in round fifties.
    const int64_t rating = player.skills.rating();
    const int64_t most = kMostRating;
    player.grade = static_cast<uint8_t>(rating * kMostGrade / most);
    player.value = static_cast<uint16_t>(1200 * rating * rating * rating * rating / (most * most * most * most) * 50);
}

// The first eleven wear 1 to 11: the usual number of the place where that is free.
void numberSquad(std::span<KddbPlayerInfo> squad) {
    std::vector<bool> taken(squad.size() + 1);
    for (KddbPlayerInfo& player : squad) {
        const uint8_t usual = kUsualNumbers[player.clubPosition];
        if (player.clubRegular && !taken[usual]) taken[player.shirtNumber = usual] = true;
    }
    uint8_t next = 1;
    for (KddbPlayerInfo& player : squad) {
        if (player.shirtNumber != 0) continue;
        while (taken[next]) ++next;
        taken[player.shirtNumber = next] = true;
    }
}

// The reserves of the lowest grade are left out of a match squad, and the second keeper must not be among them.
void keepReserveKeeperOnTheBench(std::span<KddbPlayerInfo> reserves) {
    const auto keeper = std::ranges::find(reserves, kGoalkeeperPlace, &KddbPlayerInfo::clubPosition);
    keeper->grade = std::ranges::max(reserves, {}, &KddbPlayerInfo::grade).grade;
}

class SquadMaker {
public:
    explicit SquadMaker(World& world) : world_(world) {
        for (size_t index = 0; index < world.countries.size(); ++index) {
            if (!world.countries[index].hasLeague) exporters_.push_back(static_cast<uint16_t>(index + 1));
        }
    }

    void makeClub(WorldTeam& club) {
        Random random("squad", club.info.id);
        const std::vector<uint8_t> places = squadPlaces(styleOf(club), kClubLineSizes, kClubSquadSize);
        const std::vector<uint16_t> countries = nationalities(club, places, random);
        const int level = kUsualLevel + kLevelPerStrength * (club.strength - kUsualTeamStrength);
        const int eleven = styleOf(club).players();
        const int star = random.between(eleven / 2, eleven - 1);

        std::vector<KddbPlayerInfo> squad;
        for (int entry = 0; entry < kClubSquadSize; ++entry) {
            KddbPlayerInfo player{.id = static_cast<PlayerId>(world_.players.size() + entry + 1),
                                  .country = countries[entry]};
            player.clubPosition = player.nationalPosition = places[entry];
            player.clubRegular = entry < eleven;
            const int edge = entry == star ? kStarEdge : player.clubRegular ? kFirstTeamEdge : -kFirstTeamEdge;
            inventAbility(player, level + edge + random.between(-kPlayerSpread, kPlayerSpread), random);
            inventPerson(player, squad, random);
            squad.push_back(player);
            club.info.squad[club.info.squadCount++] = player.id;
        }
        numberSquad(squad);
        keepReserveKeeperOnTheBench(std::span(squad).subspan(eleven));
        club.info.money = budgetFor(squad);
        world_.players.insert(world_.players.end(), squad.begin(), squad.end());
    }

    // Each place goes to the best countryman left who plays in its line, the first eleven choosing first.
    void pickNationalSquad(WorldTeam& nation) {
        std::vector<KddbPlayerInfo*> left;
        for (KddbPlayerInfo& player : world_.players) {
            if (player.country == nation.info.country) left.push_back(&player);
        }
        for (const uint8_t place : squadPlaces(styleOf(nation), kNationalLineSizes, kNationalSquadSize)) {
            const auto suitability = [&](const KddbPlayerInfo* player) {
                constexpr int kOwnPlaceBonus = 4;
                return std::pair(lineOf(player->clubPosition) == lineOf(place),
                                 player->grade + (player->clubPosition == place ? kOwnPlaceBonus : 0));
            };
            const auto best = std::ranges::max_element(left, {}, suitability);
            if (best == left.end() || !suitability(*best).first) {
                fail(nation.where, "too few clubs have players from this country to fill its national squad");
            }
            (*best)->nationalPosition = place;
            (*best)->nationalRegular = nation.info.squadCount < styleOf(nation).players();
            nation.info.squad[nation.info.squadCount++] = (*best)->id;
            left.erase(best);
        }
    }

private:
    static const TeamStyle& styleOf(const WorldTeam& team) { return kFormationDefaults[team.info.formation]; }

    // Enough for two or three of the club's own average players.
    static int32_t budgetFor(std::span<const KddbPlayerInfo> squad) {
        int32_t total = 0;
        for (const KddbPlayerInfo& player : squad) total += player.value;
        return std::min(total / kClubSquadSize * 5 / 2 / 500 * 500, kMaxTeamMoney);
    }

    // The countries without a league take turns line by line, so that each can fill a whole national squad.
    std::vector<uint16_t> nationalities(const WorldTeam& club, std::span<const uint8_t> places, Random& random) {
        std::vector<uint16_t> countries(places.size(), club.info.country);
        std::vector<int> entries(places.size());
        std::iota(entries.begin(), entries.end(), 0);
        random.shuffle(entries);
        for (const int entry : std::span(entries).first(exporters_.empty() ? 0 : kFromCountriesWithoutLeague)) {
            countries[entry] = exporters_[exported_[static_cast<int>(lineOf(places[entry]))]++ % exporters_.size()];
        }
        countries[entries.back()] = static_cast<uint16_t>(random.between(1, static_cast<int>(world_.countries.size())));
        return countries;
    }

    void inventPerson(KddbPlayerInfo& player, std::span<const KddbPlayerInfo> teamMates, Random& random) const {
        const Country& country = world_.countries[player.country - 1];
        do {
            player.name.assign(inventSurname(country.surnames, random));
        } while (std::ranges::find(teamMates, player.name, &KddbPlayerInfo::name) != teamMates.end());
        player.initial = random.pick(country.surnames.initials);
        player.appearance = inventAppearance(country.looks, random);
    }

    World& world_;
    std::vector<uint16_t> exporters_;
    std::array<size_t, kLineCount> exported_{};
};

}  // namespace

void makeSquads(World& world) {
    SquadMaker maker(world);
    for (auto& [id, team] : world.teams) {
        if (team.info.isClub) maker.makeClub(team);
    }
    for (auto& [id, team] : world.teams) {
        if (!team.info.isClub) maker.pickNationalSquad(team);
    }
}

}  // namespace mkdata
