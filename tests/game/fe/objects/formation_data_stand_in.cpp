// Stands in for the formation data of the team screens, for a pitch on a screen of the test's own.
#include "tests/game/fe/objects/formation_data_stand_in.h"

FormationMarkers TMFORM_convertcurrent() {
    return formationData.markers;
}

int32_t TMFORM_currentvalue() {
    return 0;
}

int32_t TMFORM_slotsquadnumber(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(formationData.squadNumbers.size())) return 0;
    return formationData.squadNumbers[static_cast<size_t>(slot)];
}

void TMFORM_setmarker(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    formationData.pitchPlaces.push_back({x0, y0, x1, y1});
}

void TMFORM_setpitchsize(int32_t width, int32_t height) {
    formationData.pitchSizes.push_back({width, height});
}

void TMFORM_setposition(int32_t slot, int32_t dx, int32_t dy) {
    formationData.moves.push_back({slot, dx, dy});
}
