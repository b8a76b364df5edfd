// What the football data needs from the folders above it. The program defines these, and a tool or test links its
// own. All are called on the main thread.
#pragma once

#include <string_view>

#include "game/data/saves/save_result.h"
#include "game/data/saves/user_records.h"
#include "game/shell/files/whole_file.h"

// The front end's match set-up record. Sides are 0 for home and 1 for away.
void dataHostChooseTeam(int side, ChosenTeam choice);  // FESETUP_setteam and FESETUP_setkit
ChosenTeam dataHostChosenTeam(int side);               // FESETUP_team and FESETUP_kit
GroupId dataHostFixtureGroup(int side);                // FESETUP_kit2
void dataHostCompetitionEntered();                     // sets the record's competition flag

void dataHostMenuVolumeChanged(int level);  // FESND_notify

// After a match.
void dataHostResetPorts();                         // CTRL_resetports
void dataHostGoToScreen(std::string_view screen);  // FE_gotoscreen, remembering the current screen
void dataHostPlayIntroMovie();                     // FEVIDEO_play of movie 0

// A user's file was found damaged or unreadable when it was loaded, and the game goes on without it. `keptAs` is its
// new name, empty when it could not be moved.
void dataHostUserFileDamaged(std::string_view path, FileFault fault, std::string_view keptAs);

SaveResult dataHostLoadReplay(int slot);                                           // RPL_loadslot
SaveResult dataHostSaveReplay(const ReplayHeader& header, std::string_view path);  // RPL_savefile
