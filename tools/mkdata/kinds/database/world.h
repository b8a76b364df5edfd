// The football world as the game will know it, made from assets/database. Kinds whose files are keyed by team or
// player (flags, chants, spoken names) add tools_mkdata_kinds_database to their USES and call loadWorld.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/database/record_layouts.h"
#include "game/data/language_strings.h"
#include "tools/mkdata/core/sources.h"

namespace mkdata {

// All texts are Latin-1.
struct SurnameStock {
    std::string initials;
    std::vector<std::string> whole;
    std::vector<std::string> stems;
    std::vector<std::string> endings;
};

enum class Looks { Northern, Southern, Mixed, Tropical, Eastern, Dark };

struct Country {
    std::string name;
    SurnameStock surnames;
    Looks looks = Looks::Mixed;
    bool hasLeague = false;
};

struct WorldTeam {
    KddbTeamInfo info;  // its shipped fields and names; country n is countries[n - 1]
    int strength = 0;   // of a club
    Location where;
};

// In the order of kLanguageCodes. A name given once is the same in every language.
using TranslatedName = std::array<std::string, kLanguageCount>;

struct World {
    std::vector<Country> countries;
    std::map<GroupId, KddbGroup> groups;  // each named in English
    std::map<GroupId, TranslatedName> groupNames;
    std::map<TeamId, WorldTeam> teams;
    std::vector<KddbPlayerInfo> players;  // player n is players[n - 1]
};

World loadWorld(Sources& sources);

// Invents the clubs' players, and picks the national squads from them.
void makeSquads(World& world);

}  // namespace mkdata
