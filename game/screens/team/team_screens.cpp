/*
 * Makes one call register the team, stadium, options and team management screens, by handing on to
 * each group's own function.
 */
#include "game/screens/screens.h"
#include "game/screens/setup/options_screen.h"
#include "game/screens/setup/stadium_screen.h"
#include "game/screens/team/team_management.h"
#include "game/screens/team/team_selection.h"

void registerTeamScreens() {
    TEAMSEL_register();
    STADSEL_register();
    OPT_register();
    TMSCR_registerscreens();
}
