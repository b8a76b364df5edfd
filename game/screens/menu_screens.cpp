// Registers every screen of the menus, and answers what the front end and the shell ask of them. Each group of
// screens registers its own.
#include "game/data/options.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/progress.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/host.h"
#include "game/screens/competition/competition_screens.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/screens.h"
#include "game/screens/setup/controller_screens.h"
#include "game/screens/setup/load_screens.h"
#include "game/screens/setup/match_selection.h"
#include "game/screens/setup/title_screens.h"

void SCREENS_registermenus() {
    LEGAL_register();
    TITLE_register();
    FEVIDEO_register();
    MATCHSEL_register();
    LOADSCR_register();
    registerTeamScreens();
    registerCompetitionScreens();
    registerEditorScreens();
}

void CTRL_registerscreens() {
    CTRLSCR_register();
}

bool FEVIDEO_isactive() {
    return FEVIDEO_isopen();
}

void frontendfirstscreen(bool matchWasAbandoned) {
    if (OPTIONS_current().gameMode == GameMode::None) {
        FE_gotoscreen("legalscr");
    } else {
        TOURN_nextscreen(matchWasAbandoned ? MatchEnding::Abandoned : MatchEnding::Played);
        // A single match keeps no tournament to say where to go on, so its road leads back to the main menu.
        if (!FE_changespending()) FE_gotoscreen("matchsel");
    }
    FE_processscreenchanges();
}
