// What the football data, the shell and the network start-up ask of the match set-up record. Main thread only.
#include <algorithm>

#include "game/data/host.h"
#include "game/net/host.h"
#include "game/screens/screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/title_screens.h"

void dataHostChooseTeam(int side, ChosenTeam choice) {
    FESETUP_setkit(side, choice.group);
    FESETUP_setteam(side, choice.team);
}

ChosenTeam dataHostChosenTeam(int side) {
    return {.group = FESETUP_kit(side), .team = FESETUP_team(side)};
}

ChosenTeam chosenTeam(int side) {
    return dataHostChosenTeam(side);
}

GroupId dataHostFixtureGroup(int side) {
    return FESETUP_kit2(side);
}

void dataHostCompetitionEntered() {
    FESETUP_record().competition = true;
}

void netHostStoreMatchSetup(std::span<uint8_t, kNetMatchSetupBytes> bytes) {
    std::ranges::copy(FESETUP_write(FESETUP_record()), bytes.begin());
}

// A damaged record from the master leaves this machine's choices as they were.
void netHostLoadMatchSetup(std::span<const uint8_t, kNetMatchSetupBytes> bytes) {
    if (const std::optional<FEMatchSetup> record = FESETUP_read(bytes)) FESETUP_record() = *record;
}

void dataHostPlayIntroMovie() {
    FEVIDEO_play(static_cast<uint8_t>(FrontEndMovie::Opening));
}
