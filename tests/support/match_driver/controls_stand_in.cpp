/*
 * Keeps the callbacks that the driver hands to the controls module in `driverWorld` and logs each
 * handover, so that a test can check the order of the calls and then invoke a stored pointer
 * itself. Nothing here calls a hook back.
 */
#include "game/shell/app/match_frame.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "game/shell/controls/slots.h"
#include "tests/support/match_driver/match_driver_world.h"

void CTRL_setmatchhook(int32_t (*viewQuadrant)()) {
    driverWorld.matchHook = viewQuadrant;
    noteCall(std::string("CTRL_setmatchhook ") +
             callbackName(viewQuadrant, MATCH_cameraquadrant, "MATCH_cameraquadrant"));
}

// The driver hands over a binder of its own; a test calls `driverWorld.slotBinder` to see what it binds.
void CTRL_bindslots(SlotBinder binder) {
    driverWorld.slotBinder = binder;
    // No known routine is passed for comparison, so a binder is logged as "other" and null as
    // "none".
    noteCall(std::string("CTRL_bindslots ") + callbackName(binder));
}

uint32_t CTRL_slotword(int32_t slot) {
    noteCall("CTRL_slotword " + number(slot));
    return 0;
}

void CTRL_unbindslot(int32_t slot) {
    noteCall("CTRL_unbindslot " + number(slot));
}

void CTRL_setwordhook(uint32_t (*word)(int32_t slot)) {
    driverWorld.wordHook = word;
    noteCall(std::string("CTRL_setwordhook ") + callbackName(word, CTRL_slotword, "CTRL_slotword"));
}
