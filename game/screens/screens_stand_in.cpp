// Stands in for the screens of other groups that do not exist yet. Each line goes when its screens arrive.

#include "game/data/options.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/tournament.h"
#include "game/match/engine/random.h"
#include "game/screens/screens.h"
#include "game/screens/setup/host.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/team_selection.h"

// The single match of the game mode, as the team screens will build it, but without their team lists.
void TEAMSEL_creatematch(bool) {
    TournDescription description;
    for (uint16_t& seed : description.seed) seed = static_cast<uint16_t>(gamerandom());
    switch (OPTIONS_current().gameMode) {
        case GameMode::Friendly:
            description.kind = TournKind::Friendly;
            description.userTeams = {FESETUP_team(0), FESETUP_team(1)};
            break;
        case GameMode::TargetScore:
            description.kind = TournKind::TargetScore;
            description.userTeams = {FESETUP_team(0), FESETUP_team(1)};
            break;
        default: return;
    }
    description.userTeamCount = 2;
    TOURN_create(TOURN_alloc(), description);
}

// clang-format off
void registerPauseScreens() {}
bool openPauseScreen(std::string_view) { return false; }
void FETEX_deactivatepages() {}

void TMSCR_clearchanges() {}
void EDITOR_clearunsaved() {}
int32_t STADSEL_chosenmovie() { return -1; }
// clang-format on
