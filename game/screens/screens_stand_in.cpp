// Stands in for the menus and the pause screens, which do not exist yet: the game plays one friendly between two clubs
// picked at random, with the keyboard on the home side, and then ends. Delete this file when the screens arrive.

#include <array>
#include <utility>
#include <vector>

#include "game/data/database/teams.h"
#include "game/data/host.h"
#include "game/data/options.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/host.h"
#include "game/match/engine/random.h"
#include "game/net/host.h"
#include "game/screens/competition/competition_screens.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/screens.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"

namespace {

constexpr TeamId kHighestIdTried = 2000;

struct StandIn {
    bool played = false;
};

StandIn standIn;

void giveKeyboardToHomeSide() {
    constexpr uint8_t kKeyboard = 0;
    CTRL_resetports();
    ControllerPort& port = controllerports.ports[0];
    ControllerPortEntry& entry = *qpop(port.free);
    entry.side = 0;
    entry.deviceId = kKeyboard;
    entry.deviceType = DeviceType::Keyboard;
    qbottom(port.assigned, &entry);
    INDEV_take(kKeyboard, entry.number);
    ++controllerports.sideCounts[0];
}

TeamId pickClubOtherThan(TeamId taken) {
    std::vector<TeamId> clubs;
    for (TeamId id = 1; id <= kHighestIdTried; ++id) {
        if (id != taken && KDDB_teamexists(id) && KDDB_getteaminfo(id)->isClub) clubs.push_back(id);
    }
    return clubs.at(gamerandom() % clubs.size());
}

void setUpFriendly() {
    const TeamId home = pickClubOtherThan(kNoTeamId);
    const TeamId away = pickClubOtherThan(home);
    OPTIONS_setgamemode(GameMode::Friendly);
    TOURN_create(TOURN_alloc(), {.kind = TournKind::Friendly, .userTeamCount = 2, .userTeams = {home, away}});
    TOURN_startmatch();
    TOURN_free();
    giveKeyboardToHomeSide();
}

}  // namespace

void frontendfirstscreen(bool) {
    if (std::exchange(standIn.played, true)) return FE_setresult(FeResult::Quit);
    setUpFriendly();
    FE_setresult(FeResult::StartMatch);
}

// clang-format off
void CTRL_registerscreens() {}
void SCREENS_registermenus() {
    registerCompetitionScreens();
    registerTeamScreens();
    registerEditorScreens();
}
bool FEVIDEO_isactive() { return false; }
void FETEX_deactivatepages() {}
void PAUSE_registerteam() {}

void dataHostPlayIntroMovie() {}

// clang-format on
