// The formation data as the pitch sees it, played by the test through frontEndRecord.
#include "game/fe/core/host.h"
#include "tests/support/front_end/front_end_fixture.h"

FormationMarkers TMFORM_convertcurrent() {
    return frontEndRecord.markers;
}

int32_t TMFORM_currentvalue() {
    return 0;
}

// Looks the slot up without adding it to the map. With nothing set, slot 0 gives 1 and slot 10
// gives 11.
int32_t TMFORM_slotsquadnumber(int32_t slot) {
    const auto number = frontEndRecord.squadNumbers.find(slot);
    return number == frontEndRecord.squadNumbers.end() ? slot + 1 : number->second;
}

void TMFORM_setmarker(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Added to the end, so that a test sees each call, repeated ones too, in the order they came.
    frontEndRecord.pitchPlaces.push_back({x0, y0, x1, y1});
}

void TMFORM_setpitchsize(int32_t width, int32_t height) {
    frontEndRecord.pitchSizes.push_back({width, height});
}

void TMFORM_setposition(int32_t slot, int32_t dx, int32_t dy) {
    frontEndRecord.movedSlots.push_back({slot, dx, dy});
}
