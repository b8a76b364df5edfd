// The football database: the shipped groups, teams and players, and the lists of everything that the user has changed,
// which the accessors lay over them. Queries that give many ids fill one of three shared work lists. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "game/data/database/image_format.h"
#include "game/data/database/record_list.h"
#include "game/data/language_strings.h"

// The numbers are stored in saved list sections.
enum class KddbListId : uint8_t {
    Groups,
    Teams,
    Players,
    CustomTeams,
    CustomPlayers,
    Transfers,
    TeamSheets,
    SavedCustomTeams,
    SavedCustomPlayers,
    SavedTransfers,
    SavedTeamSheets,
    GroupIds,
    TeamIds,
    PlayerIds,
};
constexpr int kKddbListCount = 14;

// The lists of the user's changes.
inline constexpr std::array kKddbOverrideLists = {KddbListId::CustomTeams, KddbListId::CustomPlayers,
                                                  KddbListId::Transfers, KddbListId::TeamSheets};

KddbList& KDDB_list(KddbListId id);

// Sets up the lists and the statistics, and loads the images and strings. A missing or damaged file is fatal.
void KDDB_init(Language language);
void KDDB_free();

struct KddbCapacities {
    int customTeams = 200;
    int customPlayers = 3000;
    int transfers = 3000;
    int teamSheets = 200;
    int groupIds = kKddbMaxGroups;
    int teamIds = kKddbMaxTeams;
    int playerIds = kKddbMaxPlayers;
};

// False, changing nothing, when the lists are set up already.
bool KDDB_initlists(const KddbCapacities& capacities = {});
// Forgets every change of the user's.
void KDDB_resetlists();
void KDDB_freelists();

void KDDB_loadimages(Language language);
// Makes these images the database. False, changing nothing, when one is damaged or they do not belong together.
bool KDDB_bindimages(ByteSpan main, ByteSpan languageImage, ByteSpan playerNames);
bool KDDB_imagesbound();

// Switches the strings and the names of groups and teams. A value that names no language is ignored.
void KDDB_setlanguage(Language language);
void KDDB_droplanguage();
std::optional<Language> KDDB_language();
// The one that the game was started in.
Language KDDB_startlanguage();

// From pounds into the currency that goes with a language.
int64_t KDDB_convertmoney(int32_t pounds, Language language);

// Between skills of 0..15 and ratings of 35..99.
int KDDB_skilltorating(int skill);
int KDDB_ratingtoskill(int rating);
