/*
 * Registers the competition screens in one call by running the registration function of each group
 * of screens. A new screen has to be added to this list, or be covered by a function already in
 * it, to become known to the front end.
 */
#include "game/screens/competition/competition_screens.h"

#include "game/screens/competition/competition_parts.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/competition/team_choice.h"

void registerCompetitionScreens() {
    SEASCR_registermenu();
    SEASCR_registercupcreate();
    SEASCR_registerleaguecreate();
    COMPSET_registereteam();
    COMPSET_registerspfteam();
    COMPSET_registersteam();
    TRNSCR_registergroups();
    SEASCR_registergroups();
    SEASCR_registerbracket();
    TRNSCR_registerstandings();
    TRNSCR_registerplayoff();
    SEASCR_registerknockout();
    TRNSCR_registercharts();
    SEASCR_registercharts();
    FIXTURES_register();
    ERESULTS_register();
    SRESULTS_register();
}
