/*
 * Holds one filed request and carries it out when MATCH_fadestep is called, blocking until the
 * fade is over. Requests replace one another in the shared state, while a callback waits beside
 * them for the next step. The fade itself either steps the palette or, on the 3D path, is handed
 * to R3DFADE_3d.
 */
#include "game/present/pipeline/fade.h"

#include <utility>

#include "game/net/net_sync.h"
#include "game/present/overlay/banner.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/tile_fade.h"
#include "game/present/textures/game_palette.h"
#include "lib/cmn/core/system_tasks.h"

namespace {

constexpr int kPaletteFadeSteps = 24;

enum class FadeRequest { None, OutThenCall, In, InWhenDue, Borders };

struct FadeState {
    FadeRequest request = FadeRequest::None;
    FadeKind kind = FadeKind::Out;
    void (*callback)() = nullptr;
    bool barrier = false;
    int32_t dueTick = 0;
    bool ran = false;
    bool black = false;
};

FadeState fade;

// Each step is worked out from the two ends rather than added up, so that no rounding creeps in and the last step is
// the target itself.
void fadePalette(const RgbPalette& from, const RgbPalette& to) {
    for (int step = 1; step <= kPaletteFadeSteps; ++step) {
        dosystemtasks();
        // The timeout starts before the work of the step, so that the work counts towards its
        // length.
        settimeout(1);
        RgbPalette shown;
        for (size_t at = 0; at < shown.size(); ++at) {
            shown[at] =
                static_cast<uint8_t>((from[at] * (kPaletteFadeSteps - step) + to[at] * step) / kPaletteFadeSteps);
        }
        setrgbpalette(0, kPaletteSize, shown);
        waittimeout();
    }
}

// Leaves the callback and the due tick alone: a callback filed earlier still runs at the next step
// when another request has replaced its fade.
void file(FadeRequest request, FadeKind kind, bool barrier = false) {
    fade.request = request;
    fade.kind = kind;
    fade.barrier = barrier;
}

void beginRequestedFade() {
    fade.ran = true;
    R3DVIEW_clearborders();
}

void runRequestedFadeIn() {
    // A pause screen has drawn into the front end's window, not onto the page.
    const bool pauseScreenUp = PAUSE_isactive() && PAUSE_ispaused() != PauseState::Replay;
    beginRequestedFade();
    IGBANNER_pauseclock(true);
    R3DFADE_in(fade.kind == FadeKind::InFromPage && pauseScreenUp ? FadeKind::InFromWindow : fade.kind);
    IGBANNER_pauseclock(false);
    // Cleared only after the fade, so R3DFADE_isinpending holds while it runs.
    fade.request = FadeRequest::None;
    if (fade.barrier) NETSYNC_barrier();
    // Comes last, after both the fade and the wait for the other machines have held up the frame.
    MATCH_resetframetime();
}

}  // namespace

void R3DFADE_in(FadeKind kind, const RgbPalette* palette) {
    if (R3DPIPE_is3d()) {
        R3DFADE_3d(kind);
    } else {
        fadePalette({}, palette ? *palette : R3DPAL_gamergb());
    }
    fade.black = false;
}

void R3DFADE_out(FadeKind kind) {
    // Set before the fade out but cleared only after a fade in, so the screen counts as black
    // during both.
    fade.black = true;
    if (R3DPIPE_is3d()) return R3DFADE_3d(kind);
    // Starts from the palette on the screen, which need not be the game's.
    RgbPalette shown;
    getrgbpalette(0, kPaletteSize, shown);
    fadePalette(shown, {});
}

bool R3DFADE_isblack() {
    return fade.black;
}

void R3DFADE_clear() {
    fade = {};
    forgetFadeTiles();
}

void R3DFADE_setcallback(void (*whenBlack)(), FadeKind kind) {
    file(FadeRequest::OutThenCall, kind);
    fade.callback = whenBlack;
}

void R3DFADE_request(FadeKind kind, bool barrier) {
    file(FadeRequest::In, kind, barrier);
}

int32_t R3DFADE_start(int32_t delay, FadeKind kind) {
    file(FadeRequest::InWhenDue, kind);
    // With the count at 100 and a delay of 30 it is due at 130. The step tests for at least that,
    // so the fade still comes if the count jumps past it.
    return fade.dueTick = MATCH_tickcount() + delay;
}

void R3DFADE_borders() {
    fade.request = FadeRequest::Borders;
}

void R3DFADE_cancel() {
    fade.request = FadeRequest::None;
}

bool R3DFADE_isidle() {
    return fade.request == FadeRequest::None;
}

bool R3DFADE_isinpending() {
    return fade.request == FadeRequest::In || MATCH_fadepending();
}

bool MATCH_fadepending() {
    return fade.request == FadeRequest::InWhenDue;
}

bool R3DFADE_ran() {
    return fade.ran;
}

void MATCH_fadestep() {
    fade.ran = false;
    switch (fade.request) {
        case FadeRequest::None: break;
        case FadeRequest::OutThenCall:
            beginRequestedFade();
            R3DFADE_out(fade.kind);
            fade.request = FadeRequest::None;
            break;
        case FadeRequest::InWhenDue:
            if (MATCH_tickcount() >= fade.dueTick) runRequestedFadeIn();
            break;
        case FadeRequest::In: runRequestedFadeIn(); break;
        case FadeRequest::Borders:
            R3DVIEW_clearborders();
            fade.request = FadeRequest::None;
            break;
    }
    // Taken out before the call, so that the callback can file a fade and a callback of its own
    // without either being lost.
    if (const auto callback = std::exchange(fade.callback, nullptr)) callback();
}
