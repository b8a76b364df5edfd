/*
 * Starts, runs and ends the menus, and remembers which screen is shown and which to return to.
 * Handlers only ask for a change of screen; the request is queued and FE_processscreenchanges
 * carries it out at the start of a frame, before input is read and the screens are ticked.
 * FE_reset has to come first, as it sets up the fonts, variables, object types and screens that
 * the rest uses.
 */
#include "game/fe/core/front_end.h"

#include <atomic>
#include <optional>

#include "game/data/tournament/tournament.h"
#include "game/fe/core/drawing.h"
#include "game/fe/core/host.h"
#include "game/fe/core/input.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/render.h"
#include "game/fe/core/sound.h"
#include "game/fe/core/variables.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/controls.h"

namespace {

constexpr size_t kMaxScreenChanges = 4;
constexpr std::string_view kMainMenu = "matchsel";

struct FEScreenChange {
    std::optional<FeGoto> mode;  // none closes the top overlay
    std::string name;
};

struct FrontEndState {
    FeResult result = FeResult::Running;
    std::string currentScreen;
    std::string returnScreen;
    std::vector<FEScreenChange> changes;
    // Changes already applied stay in the queue until all are done, so they count towards its
    // limit. Screens that keep asking for the next one while they load are thus stopped after four
    // changes.
    size_t changesApplied = 0;
} frontEnd;

// The timer's and the network's threads read them.
std::atomic<bool> pauseMode = false;
std::atomic<bool> changingScreens = false;

void queueChange(FEScreenChange change) {
    if (frontEnd.changes.size() < kMaxScreenChanges) frontEnd.changes.push_back(std::move(change));
}

// By value, because the new screen's handler may add to the queue.
void applyChange(FEScreenChange change) {
    if (!change.mode) {
        FE_closescreen();
    } else if (change.mode == FeGoto::Overlay) {
        FE_loadscreen(change.name, FeOpenMode::Overlay);
    } else {
        // Has to be set before the current name is overwritten. A Switch from "a" to "b" makes "a"
        // the return screen; other modes that replace the screen make it the main menu. An overlay
        // changes neither name.
        frontEnd.returnScreen = change.mode == FeGoto::Switch ? frontEnd.currentScreen : std::string(kMainMenu);
        frontEnd.currentScreen = change.name;
        FE_loadscreen(change.name, FeOpenMode::Switch);
    }
}

void tickScreens() {
    const PointerReading pointer = menuPointer();
    for (int32_t index = 0; index < FE_screencount(); ++index) {
        FE_sendscreen(&FE_screenat(index), FeMsg::Tick, &pointer, menuTickDelta());
    }
    FE_sendscreen(&FE_globalcontext(), FeMsg::Tick, &pointer, menuTickDelta());
}

}  // namespace

void FE_reset(FeMode mode) {
    frontEnd = {};
    // Set early, as the choice further down depends on it.
    pauseMode = mode == FeMode::Pause;
    FER_loadfonts();
    FEVAR_load();
    FEOBJ_init(kFeTypeCount);
    FEOBJ_registertypes();
    FE_initscreens();
    FESND_start();
    resetMenuInput();
    // In pause mode no new tournament is created. Otherwise the message box is registered later,
    // by FE_registerscreens.
    if (pauseMode) {
        FEMSG_register();
    } else {
        TOURN_alloc();
    }
    TOURN_initstats();
    FER_initzones();
}

void FE_registerscreens() {
    FEMSG_register();
    CTRL_registerscreens();
    SCREENS_registermenus();
}

void FE_shutdown() {
    // Screens close first, while the object system, sound and fonts they may use still exist.
    FE_closeall();
    FER_freezones();
    FEOBJ_free();
    FESND_end();
    FER_freefonts();
}

void FE_frame() {
    // A change asked for during a tick waits for the next frame, so no screen is replaced while
    // the screens are being ticked.
    FE_processscreenchanges();
    stepMenuInput();
    tickScreens();
    FESND_play();
}

void FE_redraw(FeDrawPass pass) {
    FEScreen* top = FE_currentscreen();
    if (!top) return;
    // The top screen's handler gets the pass and decides what is drawn; with no screen open,
    // nothing is.
    FE_sendscreen(top, FeMsg::DrawScreens, {}, pass);
    FEOBJ_cleardrawn(*top);
}

void FE_gotoscreen(std::string_view name, FeGoto mode) {
    // An empty name is ignored, so going to the return screen does nothing once that has been
    // cleared. Longer names are cut to the limit.
    if (!name.empty()) queueChange({mode, std::string(name.substr(0, kFeScreenNameLength))});
}

void FE_closeoverlay() {
    queueChange({});
}

void FE_gotoreturnscreen() {
    FE_gotoscreen(frontEnd.returnScreen);
}

void FE_processscreenchanges() {
    if (!FE_changespending()) return;
    changingScreens = true;
    while (frontEnd.changesApplied < frontEnd.changes.size()) applyChange(frontEnd.changes[frontEnd.changesApplied++]);
    // Reached only when something has changed, and while FE_changingscreens still answers true to
    // the other threads.
    NETSYNC_barrier();
    frontEnd.changes.clear();
    frontEnd.changesApplied = 0;
    noteScreenChange();
    changingScreens = false;
}

bool FE_changingscreens() {
    return changingScreens;
}

bool FE_changespending() {
    return !frontEnd.changes.empty();
}

std::string_view FE_currentscreenname() {
    return frontEnd.currentScreen;
}

std::string FE_getreturnscreen() {
    return frontEnd.returnScreen;
}

void FE_clearreturnscreen() {
    frontEnd.returnScreen.clear();
}

void FE_setreturnmatchsel() {
    frontEnd.returnScreen = kMainMenu;
}

FeResult FE_result() {
    return frontEnd.result;
}

void FE_setresult(FeResult result) {
    // Quit is stored only if the controls' own record is this machine's network id; other results
    // are stored as they come. The test below is separate, so a Quit that was not stored can still
    // stop the network.
    if (result != FeResult::Quit || CTRL_op(ControlsOp::OwnRecord) == NETSYNC_ownid()) frontEnd.result = result;
    if (result == FeResult::Quit && NETM_op(NetMatchOp::ControlsOwnedHere) != 0) NETSYNC_op(NetSyncOp::Stop);
}

bool FE_ispausemode() {
    return pauseMode;
}
