/*
 * Brings the football data up and down for a test and answers the calls that the data makes to its
 * front end. Construction prepares the folder and the paths and then uses restart(), which tears
 * down whatever is loaded before it builds everything again; destruction shares that teardown.
 * What the host functions are told goes into the global recordedFrontEnd, which every restart
 * empties, so a test must read it before restarting. The replay functions go through to the save
 * code.
 */
#include "tests/support/football_data/started_football_data.h"

#include "game/data/data_files.h"
#include "game/data/database/database.h"
#include "game/data/database/teams.h"
#include "game/data/host.h"
#include "game/data/tournament/save_image.h"
#include "game/data/tournament/tournament.h"
#include "game/shell/files/paths.h"
#include "tests/support/football_data/competition_entered_count.h"
#include "tests/support/football_data/screen_change_hook.h"

namespace {

// Takes things down in the reverse of the order in which restart() sets them up. The first
// restart() calls this before anything is up, so each step has to accept a part that was never
// started.
void stop() {
    TOURN_free();
    KDDB_free();
    SAVE_close();
    svtmp.clear();
    recordedFrontEnd = {};
}

}  // namespace

LoadedFootballData::LoadedFootballData() {
    // Both paths are relative, so the scratch folder must be the current one by now. The link
    // throws if "data" exists already, while an existing "user" is accepted.
    std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
    std::filesystem::create_directory("user");
    PATH_init();
    restart();
}

LoadedFootballData::~LoadedFootballData() {
    stop();
    PATH_exit();
}

SaveResult LoadedFootballData::restart() {
    stop();
    SAVE_open();
    KDDB_init(Language::English);
    // Emptied first, so that no value of an earlier run survives in a field that the defaults
    // leave alone.
    OPTIONS_current() = {};
    OPTIONS_setdefaults(OPTIONS_current());
    TOURN_alloc();
    return SAVE_loadoptionfiles();
}

TournDescription describeTournament(TournKind kind, std::initializer_list<TeamId> userTeams, uint16_t seed) {
    // The first seed word is the caller's and the other five are fixed, so equal arguments give
    // equal descriptions. The list must fit in userTeams, as the copy does not check it.
    TournDescription description{.kind = kind,
                                 .userTeamCount = static_cast<uint8_t>(userTeams.size()),
                                 .seed = {seed, 40503, 7, 52429, 1999, 31}};
    std::ranges::copy(userTeams, description.userTeams.begin());
    return description;
}

void dataHostChooseTeam(int side, ChosenTeam choice) {
    recordedFrontEnd.chosenTeams[side] = choice;
}

ChosenTeam dataHostChosenTeam(int side) {
    return recordedFrontEnd.chosenTeams[side];
}

GroupId dataHostFixtureGroup(int) {
    return kNoGroupId;
}

void dataHostGoToScreen(std::string_view screen) {
    // Recorded before the hook runs, so that the hook already finds the new screen in the record.
    recordedFrontEnd.screen = screen;
    if (footballDataScreenChange) footballDataScreenChange(screen);
}

void dataHostUserFileDamaged(std::string_view path, FileFault fault, std::string_view keptAs) {
    // Both lists grow together, so a file and its message share an index.
    recordedFrontEnd.damagedFiles.emplace_back(keptAs);
    recordedFrontEnd.damageMessages.push_back(fileFaultLine(path, fault));
}

void dataHostCompetitionEntered() {
    ++competitionsEntered;
}
void dataHostMenuVolumeChanged(int) {}
void dataHostResetPorts() {}
void dataHostPlayIntroMovie() {
    ++recordedFrontEnd.moviesPlayed;
}

// A replay here is its header alone.
SaveResult dataHostLoadReplay(int slot) {
    return SAVE_probereplay(slot).contents == SlotContents::Used ? SaveResult::Done : SaveResult::Failed;
}

SaveResult dataHostSaveReplay(const ReplayHeader& header, std::string_view path) {
    return saveUserFile(path, replayHeaderAsBytes(header)) ? SaveResult::Done : SaveResult::Failed;
}
