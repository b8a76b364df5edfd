/*
 * Logs the popup, popup queue and score layout calls, and keeps the one callback handed in so that
 * a test can call it.
 */
#include "game/fe/popups/popup.h"
#include "game/fe/popups/popup_queue.h"
#include "game/fe/popups/score_box.h"
#include "tests/support/match_driver/match_driver_world.h"

void POPUP_free() {
    noteCall("POPUP_free");
}

void POPUP_init() {
    noteCall("POPUP_init");
}

void POPUP_loadall() {
    noteCall("POPUP_loadall");
}

void IGPOP_free() {
    noteCall("IGPOP_free");
}

void IGPOP_reset() {
    noteCall("IGPOP_reset");
}

void POPUP_loadscorelayouts() {
    noteCall("POPUP_loadscorelayouts");
}

void POPUP_freescorelayouts() {
    noteCall("POPUP_freescorelayouts");
}

void POPUP_preparecountmarks() {
    noteCall("POPUP_preparecountmarks");
}

void IGPOP_init(MemType type, void (*unbindSlot)(int32_t slot)) {
    // Each init replaces the stored pointer, and `IGPOP_free` leaves it in place, so it can still
    // be read after the driver has shut down.
    driverWorld.unbindSlot = unbindSlot;
    noteCall("IGPOP_init " + number(type) + " " + callbackName(unbindSlot, CTRL_unbindslot, "CTRL_unbindslot"));
}

void IGPOP_setchances(int outOfPlay, int inPlay) {
    noteCall("IGPOP_setchances " + number(outOfPlay) + " " + number(inPlay));
}
