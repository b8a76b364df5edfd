/*
 * Reads countries, leagues and competitions from TOML into a World, stopping at the first entry
 * that breaks a limit or disagrees with the game's own tables. WorldReader fills the groups, teams
 * and countries step by step, each step looking up what earlier ones stored, and the free
 * functions before it turn single nodes into kits, formations, names and surname stocks. Errors
 * are raised on the node at fault, or on a stored location once the nodes are gone. Players are
 * added at the end by makeSquads, which relies on the checks made here.
 */
#include "tools/mkdata/kinds/database/world.h"

#include <iterator>
#include <set>
#include <sstream>

#include "game/data/database/image_format.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/team_strength.h"

namespace mkdata {
namespace {

// Statistics keep ten bits of a team's id, and the flag shapes 0 and 1 are templates.
constexpr int kLowestTeamId = 2;
constexpr int kHighestTeamId = 1023;
constexpr size_t kLongestSurname = kCustomPlayerNameSize - 1;
constexpr size_t kLongestGroupName = 31;
constexpr int kFewestNations = 32;  // a cup of 32 must be able to fill itself
constexpr int kMostNations = 47;
constexpr int kFewestOtherClubs = 8;
constexpr int kMostOtherClubs = 50;

// A colour is stored as its position in this list, so moving a name changes the kits that use it.
constexpr std::array<std::string_view, kKitColourCount> kColourNames = {
    "pink", "red",  "claret", "sand", "orange", "rust",   "lemon",  "yellow", "gold",   "mint",  "green", "forest",
    "sky",  "blue", "royal",  "navy", "violet", "purple", "indigo", "white",  "silver", "slate", "black"};

std::vector<std::string> wordsOf(const Node& node) {
    std::istringstream in(node.latin1());
    return {std::istream_iterator<std::string>(in), {}};
}

// One part of a kit: a style, then its colours.
void readGarment(const Node& kit, std::istream& in, int styles, uint8_t& style, std::span<uint8_t> colours) {
    // The size of `colours` decides how many names are read, so each garment takes just its own
    // share of the stream and leaves the rest for the next one.
    int number = -1;
    if (!(in >> number) || number < 0 || number >= styles) kit.fail("expected a style from 0 to ", styles - 1);
    style = static_cast<uint8_t>(number);
    for (uint8_t& colour : colours) {
        std::string name;
        in >> name;
        const auto found = std::ranges::find(kColourNames, name);
        if (found == kColourNames.end()) kit.fail("\"", name, "\" is not a kit colour");
        colour = static_cast<uint8_t>(found - kColourNames.begin());
    }
}

TeamKit readKit(const Node& node) {
    std::string text = node.text();
    // Slashes are for the reader's eye and count as spaces. What divides the garments is the
    // number of colours each takes: with one colour too few, the next garment's style number is
    // read as a colour and refused.
    std::ranges::replace(text, '/', ' ');
    std::istringstream in(text);
    TeamKit kit;
    readGarment(node, in, kShirtPatternCount, kit.shirtPattern, kit.shirtColours);
    readGarment(node, in, kShortsStyleCount, kit.shortsStyle, kit.shortsColours);
    readGarment(node, in, kSocksStyleCount, kit.socksStyle, kit.socksColours);
    if (std::string extra; in >> extra) node.fail("a kit ends after the socks, not with \"", extra, "\"");
    return kit;
}

// Formations are spelt from the game's own table and the position of the match is the result, so
// it can index kFormationDefaults directly. Four defenders, four midfielders and two forwards read
// "4-4-2", or "1-4-4-2" with a sweeper. The list stops before the five-a-side formation, which a
// team therefore cannot choose.
uint8_t readFormation(const Node& node) {
    std::vector<std::string> names;
    for (const TeamStyle& style : std::span(kFormationDefaults).first(kFiveASideFormation)) {
        names.push_back(
            concat(style.sweeper ? "1-" : "", style.defenders, '-', style.midfielders, '-', style.forwards));
    }
    // The views point into `names`, so they are made only after the last push_back, which could
    // move the strings.
    return static_cast<uint8_t>(node.choice(std::vector<std::string_view>(names.begin(), names.end())));
}

std::string readName(const Node& node, size_t longest) {
    std::string name = node.latin1(longest);
    if (name.empty() || name.find_first_of(";{%") != name.npos) {
        node.fail("a name must not be empty, nor hold ';', '{' or '%', which are markup in lists");
    }
    return name;
}

// Either one name, or a table of names by language such as { eng = "Rest of the World", ger = "Rest der Welt" }.
TranslatedName readTranslatedName(const Node& node) {
    const std::string_view englishCode = kLanguageCodes[static_cast<size_t>(Language::English)];
    TranslatedName names;
    // Every language starts with the English name, so a table needs to list only the translations
    // that differ from it.
    names.fill(readName(node.isTable() ? node[englishCode] : node, kLongestGroupName));
    if (!node.isTable()) return names;
    node.allowOnly(kLanguageCodes);
    for (size_t language = 0; language < kLanguageCodes.size(); ++language) {
        if (const Node* translation = node.find(kLanguageCodes[language])) {
            names[language] = readName(*translation, kLongestGroupName);
        }
    }
    return names;
}

SurnameStock readSurnames(const Node& node) {
    node.allowOnly({"initials", "whole", "stems", "endings"});
    SurnameStock stock{node["initials"].latin1(), wordsOf(node["whole"]), wordsOf(node["stems"]),
                       wordsOf(node["endings"])};
    // The surnames of a club must all differ, and inventPerson draws again until they do, so too
    // small a stock would keep it drawing for ever. Stems and endings combine freely: 6 stems and
    // 7 endings count as 42 names.
    if (stock.initials.empty() || stock.whole.empty() || stock.stems.size() * stock.endings.size() < kMaxSquadSize) {
        node.fail("too few names to fill a squad");
    }
    // Needs a list that is not empty, which the check above ensures: a product that reaches the
    // squad size has no zero factor.
    const auto longest = [](const auto& words) { return std::ranges::max(words, {}, &std::string::size).size(); };
    // Any stem can meet any ending, so the longest of each are added: a stem of 9 letters and an
    // ending of 5 count as 14, whether or not that pair is ever drawn.
    if (std::max(longest(stock.whole), longest(stock.stems) + longest(stock.endings)) > kLongestSurname) {
        node.fail("a surname could have more than ", kLongestSurname, " letters");
    }
    return stock;
}

class WorldReader {
public:
    explicit WorldReader(Sources& sources) : sources_(sources) {}

    // The order matters: clubs name their country, and competitions accept only clubs already
    // read. Rivals may stand in a later file, so they wait for checkWhole. The world is moved out
    // at the end, so a reader serves for one call.
    World read() {
        readCountries(sources_.toml("database/countries.toml"), sources_.toml("database/surnames.toml"));
        for (const std::string& path : sources_.list("database/leagues", ".toml")) readLeague(sources_.toml(path));
        readCompetitions(sources_.toml("database/competitions.toml"));
        checkWhole();
        return std::move(world_);
    }

private:
    // The English name goes into the group itself and all translations into groupNames, from which
    // the language images are written. A parent must have been added before its children, as each
    // child is entered in the parent's member list by its group id.
    KddbGroup& addGroup(GroupId id, const Node& name, GroupId parent = kNoGroupId) {
        const auto [entry, added] = world_.groups.emplace(id, KddbGroup{.id = id, .parent = parent});
        if (!added) name.fail("group ", id, " is defined twice");
        const TranslatedName& names = world_.groupNames[id] = readTranslatedName(name);
        entry->second.name.assign(names[static_cast<size_t>(Language::English)]);
        if (parent != kNoGroupId) addMember(world_.groups.at(parent), id, name);
        return entry->second;
    }

    static void addMember(KddbGroup& group, uint16_t member, const Node& blame) {
        if (group.memberCount == kMaxGroupMembers) blame.fail("a group has at most ", kMaxGroupMembers, " members");
        group.memberIds[group.memberCount++] = member;
    }

    static void requireSize(const KddbGroup& group, int least, int most, const Node& blame) {
        if (group.memberCount >= least && group.memberCount <= most) return;
        blame.fail("the game needs ", least == most ? concat(least) : concat(least, " to ", most), " teams here, not ",
                   group.memberCount);
    }

    WorldTeam& addTeam(const Node& node, KddbGroup& group) {
        const auto id = static_cast<TeamId>(node["id"].integer(kLowestTeamId, kHighestTeamId));
        // emplace leaves an existing team untouched, so on a duplicate id `entry` is the earlier
        // team and the message can tell where that one stands. The location is kept for checks
        // made after the file has been read.
        const auto [entry, added] = world_.teams.emplace(id, WorldTeam{.where = node.where()});
        if (!added) node["id"].fail("team ", id, " is already defined at ", entry->second.where.text());
        KddbTeamInfo& team = entry->second.info;
        const std::span<const Node> names = node["names"].items(3);
        team.id = id;
        team.fullName.assign(readName(names[0], kCustomTeamNameSize - 1));
        team.middleName.assign(readName(names[1], kKddbMiddleNameSize - 1));
        team.shortName.assign(readName(names[2], kKddbShortNameSize - 1));
        team.formation = readFormation(node["formation"]);
        team.stadium = static_cast<uint8_t>(node["stadium"].integer(0, kStadiumCodeCount - 1));
        team.homeKit = readKit(node["home"]);
        team.awayKit = readKit(node["away"]);
        addMember(group, id, node);
        return entry->second;
    }

    void readCountries(const Node& file, const Node& surnames) {
        file.allowOnly({"name", "country"});
        KddbGroup& group = addGroup(kNationalTeamsGroup, file["name"]);
        group.listed = true;
        for (const Node& node : file["country"].items()) {
            node.allowOnly({"id", "names", "surnames", "looks", "formation", "stadium", "home", "away"});
            KddbTeamInfo& team = addTeam(node, group).info;
            const Node* stock = surnames.find(node["surnames"].text());
            if (!stock) node["surnames"].fail("surnames.toml has no such table");
            // The words must stay in the order of Looks, because the position of the match is cast
            // to it.
            const int looks = node["looks"].choice({"northern", "southern", "mixed", "tropical", "eastern", "dark"});
            world_.countries.push_back({team.fullName.c_str(), readSurnames(*stock), static_cast<Looks>(looks)});
            // Countries are numbered from 1 in file order: the first has size 1 after its
            // push_back. Whoever indexes world_.countries must subtract 1 again.
            team.country = static_cast<uint16_t>(world_.countries.size());
        }
        requireSize(group, kFewestNations, kMostNations, file["name"]);
    }

    uint16_t countryNamed(const Node& name) const {
        const auto found = std::ranges::find(world_.countries, name.latin1(), &Country::name);
        if (found == world_.countries.end()) name.fail("countries.toml has no such country");
        return static_cast<uint16_t>(found - world_.countries.begin() + 1);
    }

    void readClub(const Node& node, const Node& league, KddbGroup& group) {
        node.allowOnly({"id", "names", "country", "strength", "formation", "stadium", "rival", "home", "away"});
        WorldTeam& club = addTeam(node, group);
        club.info.isClub = true;
        // A league's country holds for all its clubs and wins over one given by a club. Where the
        // file names none, as a group of mixed clubs may, each club must name its own.
        club.info.country = countryNamed((league.has("country") ? league : node)["country"]);
        club.info.rival = static_cast<TeamId>(node.integerOr("rival", kNoTeamId, kLowestTeamId, kHighestTeamId));
        club.strength = node["strength"].integer(kUsualTeamStrength, kGreatestTeamStrength);
        // The game works out the strength from the id alone, while makeClub sets the players'
        // skills from the value in the file. The two must agree, or a club would play unlike its
        // simulated results.
        if (club.strength != TOURN_teamstrength(club.info.id)) {
            node["strength"].fail("the game simulates this club with strength ", TOURN_teamstrength(club.info.id));
        }
    }

    void readLeague(const Node& file) {
        file.allowOnly({"group", "name", "country", "club"});
        const auto id = static_cast<GroupId>(file["group"].integer(1, static_cast<int>(kGroupIdField.mask())));
        KddbGroup& group = addGroup(id, file["name"]);
        group.listed = true;
        for (const Node& club : file["club"].items()) readClub(club, file, group);
        // The other clubs belong to no national league, so they have a range of sizes instead of
        // an exact one, and give no country the league flag.
        if (id == kOtherClubsGroup) return requireSize(group, kFewestOtherClubs, kMostOtherClubs, file["group"]);

        const auto league = std::ranges::find(kNationalLeagues, id, &NationalLeague::group);
        if (league == kNationalLeagues.end()) file["group"].fail("the game knows no league with this group id");
        requireSize(group, league->teams, league->teams, file["group"]);
        // SquadMaker spreads players of countries without this flag over the clubs, so that their
        // national squads can be filled too.
        world_.countries[countryNamed(file["country"]) - 1].hasLeague = true;
    }

    // The ids must belong to clubs read earlier; a national team's id is refused. Through
    // entered_, a club is also caught when it appears in two different ties of one cup.
    void addEntrants(KddbGroup& group, const Node& clubs, size_t count) {
        for (const Node& entry : clubs.items(count)) {
            const auto id = static_cast<TeamId>(entry.integer(kLowestTeamId, kHighestTeamId));
            if (!world_.teams.contains(id) || !world_.teams.at(id).info.isClub) entry.fail("there is no club ", id);
            if (!entered_.insert(id).second) entry.fail("club ", id, " is in this competition twice");
            addMember(group, id, entry);
        }
    }

    // Forgets the entrants of the competition before, since a club may play in several. Call it
    // once for each competition, ahead of its first addEntrants.
    KddbGroup& beginCompetition(const Node& node, GroupId id) {
        entered_.clear();
        return addGroup(id, node["name"]);
    }

    // Each tie becomes a subgroup of two clubs under the cup's own name. `groupOfTie` turns the
    // tie's position, counted from 0, into its group id, as the cups number their ties
    // differently.
    void readTies(const Node& cup, GroupId id, const auto& groupOfTie) {
        beginCompetition(cup, id).hasSubgroups = true;
        int tie = 0;
        for (const Node& pair : cup["ties"].items(kFirstRoundTies)) {
            addEntrants(addGroup(groupOfTie(tie++), cup["name"], id), pair, 2);
        }
    }

    void readCompetitions(const Node& file) {
        file.allowOnly({"super_league", "champions_cup", "paired_cup", "open_cup"});
        const Node& league = file["super_league"];
        addEntrants(beginCompetition(league, kSuperLeagueGroup), league["clubs"], 2 * kSuperLeagueGroupSize);
        const Node& open = file["open_cup"];
        addEntrants(beginCompetition(open, kOpenCupGroup), open["clubs"], 2 * kFirstRoundTies);
        readTies(file["paired_cup"], kPairedCupGroup, pairedCupTieGroup);

        const Node& champions = file["champions_cup"];
        readTies(champions, kChampionsCupGroup,
                 [](int tie) { return static_cast<GroupId>(kChampionsCupFirstTie + tie); });
        // Added without a new beginCompetition, so entered_ still holds the clubs of the ties and
        // a seed cannot play in the first round as well. The seeds become one more subgroup of the
        // cup, behind the ties.
        KddbGroup& seeds = addGroup(kChampionsCupSeeds, champions["name"], kChampionsCupGroup);
        addEntrants(seeds, champions["seeds"], kChampionsCupSeededTeams.size());
        // The file may list the seeds in any order, but they must be the same clubs.
        if (!std::ranges::is_permutation(seeds.members(), kChampionsCupSeededTeams)) {
            champions["seeds"].fail("these are not the eight seeds that the screens know");
        }
    }

    // Finds what no single file can show: a league that was left out, or a rival that was never
    // defined. A missing league has no node to blame, so the folder is named instead.
    void checkWhole() const {
        const Location leagues = sources_.locate("database/leagues");
        for (const NationalLeague& league : kNationalLeagues) {
            if (!world_.groups.contains(league.group)) fail(leagues, "no file defines league ", league.group);
        }
        if (!world_.groups.contains(kOtherClubsGroup)) fail(leagues, "no file defines group ", kOtherClubsGroup);
        for (const auto& [id, team] : world_.teams) {
            const TeamId rival = team.info.rival;
            if (rival != kNoTeamId && !world_.teams.contains(rival)) fail(team.where, "the rival is not a team");
        }
    }

    Sources& sources_;
    World world_;
    std::set<TeamId> entered_;  // in the competition being read
};

}  // namespace

World loadWorld(Sources& sources) {
    World world = WorldReader(sources).read();
    // Must follow the whole reading: which countries lack a league is known only after the last
    // league file, and the strength and formation of each club shape its players.
    makeSquads(world);
    return world;
}

}  // namespace mkdata
