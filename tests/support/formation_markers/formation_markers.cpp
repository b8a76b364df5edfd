// The formation data as the pitch sees it, played by the test through frontEndRecord.
#include "game/fe/core/host.h"
#include "tests/support/front_end/front_end_fixture.h"

FormationMarkers TMFORM_convertcurrent() {
    return frontEndRecord.markers;
}

int32_t TMFORM_currentvalue() {
    return 0;
}

int32_t TMFORM_slotsquadnumber(int32_t slot) {
    return slot + 1;
}

void TMFORM_setmarker(int32_t, int32_t, int32_t, int32_t) {}
void TMFORM_setpitchsize(int32_t, int32_t) {}

void TMFORM_setposition(int32_t slot, int32_t dx, int32_t dy) {
    frontEndRecord.movedSlots.push_back({slot, dx, dy});
}
