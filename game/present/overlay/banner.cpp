/*
 * Runs the banner as a chain of timed phases. Each tick starts a due request, moves the banner by
 * the time spent in its phase, and goes on to the next phase when that time is up. A request is
 * composed into a picture and taken off the queue at once; if another waits when the panel has
 * closed, the banner dips and returns with it while the logo stays.
 */
#include "game/present/overlay/banner.h"

#include <algorithm>
#include <optional>

#include "game/data/match_setup.h"
#include "game/net/net_sync.h"
#include "game/present/overlay/banner_picture.h"
#include "game/present/overlay/host.h"
#include "game/present/overlay/screen_margin.h"
#include "game/present/replay/replay.h"
#include "game/shell/controls/controls.h"

namespace {

constexpr int32_t kPhaseTime = 50;
constexpr int32_t kHoldTime = 300;
constexpr int32_t kGoalDelay = 100;  // so that the ball is seen in the net first
constexpr int kRestingY = 375;

enum class Phase { Hidden, Rising, Opening, Holding, Closing, Leaving, Dipping, Returning };

struct BannerState {
    Phase phase = Phase::Hidden;
    int32_t phaseStart = 0;
    int32_t pausedAt = 0;
    std::optional<int32_t> delayedUntil;
    BannerPlace place;
};

BannerState banner;

// Starts slowly and speeds up with the cube of time, which must lie within 0 to kPhaseTime. From 0
// to 80, time 25 gives 10.
int easeIn(int from, int to, int32_t time) {
    constexpr int kWhole = kPhaseTime * kPhaseTime * kPhaseTime;
    return ((to - from) * time * time * time + from * kWhole) / kWhole;
}

// The same curve run backwards, fast at first: from 0 to 80, time 25 gives 70.
int easeOut(int from, int to, int32_t time) {
    return easeIn(to, from, kPhaseTime - time);
}

void begin(Phase phase) {
    banner.phase = phase;
    banner.phaseStart = INP_framecount();
}

void showNextRequest(Phase phase) {
    // Composing comes before the pop, as the request still belongs to the queue, and before the
    // offset, which needs the new panel's width.
    IGBANNER_compose(*IGPOP_front());
    IGPOP_pop();
    banner.place.panelOffset = -bannerPanelWidth();
    begin(phase);
}

void hide() {
    begin(Phase::Hidden);
    noteOverlayArea(0, 340, 540, 140);
    PAUSE_onperiodend();
}

bool requestIsDue() {
    const PopupRequest* request = IGPOP_front();
    if (!request) return false;
    // The wait is set when a goal is first seen at the front: seen at 1000, it is due at 1100. A
    // goal that follows another banner skips it, since this is asked just while hidden.
    if (!banner.delayedUntil && request->slot == PopupSlot::Goal) banner.delayedUntil = INP_framecount() + kGoalDelay;
    if (banner.delayedUntil && INP_framecount() < *banner.delayedUntil) return false;
    banner.delayedUntil.reset();
    return true;
}

void animate(int32_t time) {
    BannerPlace& place = banner.place;
    const int belowScreen = matchview.screenHeight;
    const int logoTravel = time * kBannerLogoWidth / kPhaseTime;
    switch (banner.phase) {
        // Rising brings in the logo as well as the banner, whereas Returning moves the banner
        // alone. Leaving and Dipping differ in the same way.
        case Phase::Rising: place.logoOffset = logoTravel - kBannerLogoWidth; [[fallthrough]];
        case Phase::Returning: place.y = easeOut(belowScreen, kRestingY, time); break;
        case Phase::Opening: place.panelOffset = easeOut(-bannerPanelWidth(), 0, time); break;
        case Phase::Closing: place.panelOffset = easeIn(0, -bannerPanelWidth(), time); break;
        case Phase::Leaving: place.logoOffset = -logoTravel; [[fallthrough]];
        case Phase::Dipping: place.y = easeIn(kRestingY, belowScreen, time); break;
        case Phase::Hidden:
        case Phase::Holding: break;
    }
}

void endPhase() {
    switch (banner.phase) {
        case Phase::Rising:
        case Phase::Returning: begin(Phase::Opening); break;
        case Phase::Opening: begin(Phase::Holding); break;
        case Phase::Holding: begin(Phase::Closing); break;
        case Phase::Closing: begin(IGBANNER_pending() ? Phase::Dipping : Phase::Leaving); break;
        // The queue is looked at again, as it may have changed during the dip.
        case Phase::Dipping: IGBANNER_pending() ? showNextRequest(Phase::Returning) : hide(); break;
        case Phase::Leaving: hide(); break;
        case Phase::Hidden: break;
    }
}

void IGBANNER_run() {
    const int32_t time = INP_framecount() - banner.phaseStart;
    // Clamping puts the banner exactly at its end position even when a tick comes late, before the
    // phase changes.
    animate(std::clamp(time, 0, kPhaseTime));
    if (time > (banner.phase == Phase::Holding ? kHoldTime : kPhaseTime)) endPhase();
}

}  // namespace

void IGBANNER_load() {
    loadBannerPicture();
    IGBANNER_reset();
}

void IGBANNER_start() {
    startBannerPicture();
}

void IGBANNER_reset() {
    banner = {};
}

void IGBANNER_free() {
    freeBannerPicture();
    IGBANNER_reset();
}

void IGBANNER_tick() {
    if (banner.phase == Phase::Hidden && requestIsDue()) showNextRequest(Phase::Rising);
    // A banner begun in the line above runs in the same tick, so that its position is set before
    // it is first drawn.
    if (banner.phase != Phase::Hidden) IGBANNER_run();
}

void IGBANNER_draw() {
    // Hides the picture but not the timing, which goes on in IGBANNER_tick.
    if (banner.phase == Phase::Hidden || MATCH_inactionreplay() || RPL_getmode() == ReplayMode::FromFile ||
        matchsettings.gametype == GameType::Demonstration) {
        return;
    }
    IGBANNER_render(banner.place);
}

void IGBANNER_pauseclock(bool paused) {
    if (NETSYNC_isactive()) return;
    if (paused) {
        banner.pausedAt = INP_framecount();
    } else {
        // Moves the start by the length of the pause: a phase begun at 1000, paused at 1020 and
        // resumed at 1200 now starts at 1180 and is still 20 units old.
        banner.phaseStart += INP_framecount() - banner.pausedAt;
    }
}

bool IGBANNER_pending() {
    return IGPOP_front() != nullptr;
}
