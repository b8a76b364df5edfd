// Starts the football data on the built database, in a scratch folder, as the front end would. It also stands for the
// front end, by defining game/data/host.h. A program that uses it NEEDS game_data_database and game_data_strings.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/saves/save_system.h"
#include "game/data/tournament/records.h"
#include "tests/support/started_library.h"

struct RecordedFrontEnd {
    std::array<ChosenTeam, 2> chosenTeams{};
    std::string screen;
    std::vector<std::string> damagedFiles;  // as they were kept
    std::vector<std::string> damageMessages;
    int moviesPlayed = 0;
};

inline RecordedFrontEnd recordedFrontEnd;

// For a process that has started the library already.
class LoadedFootballData {
public:
    LoadedFootballData();
    ~LoadedFootballData();

    // Forgets everything but the user's files, and gives the result of loading them.
    SaveResult restart();
};

class StartedFootballData : public StartedLibrary, public LoadedFootballData {};

TournDescription describeTournament(TournKind kind, std::initializer_list<TeamId> userTeams, uint16_t seed = 1);
