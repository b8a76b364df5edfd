// The football data in a program that has no front end: nothing is chosen, shown or saved.
#include "game/data/host.h"

void dataHostChooseTeam(int, ChosenTeam) {}
ChosenTeam dataHostChosenTeam(int) {
    return {};
}
GroupId dataHostFixtureGroup(int) {
    return kNoGroupId;
}
void dataHostCompetitionEntered() {}
void dataHostMenuVolumeChanged(int) {}
void dataHostResetPorts() {}
void dataHostGoToScreen(std::string_view) {}
void dataHostPlayIntroMovie() {}
void dataHostUserFileDamaged(std::string_view, FileFault, std::string_view) {}
SaveResult dataHostLoadReplay(int) {
    return SaveResult::Failed;
}
SaveResult dataHostSaveReplay(const ReplayHeader&, std::string_view) {
    return SaveResult::Failed;
}
