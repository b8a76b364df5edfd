// Fades to and from black: through the palette in software, and on the 3D path by redrawing the picture from textures.
// A fade blocks until it is over, so most callers file a request, which the next presented frame carries out; the last
// request wins. Main thread only.
#pragma once

#include <cstdint>

#include "lib/cmn/gfx/palette.h"

// On the 3D path the kind says where the picture comes from, and whether the match gets its textures back afterwards:
// the kinds that lead to a pause screen leave them with the fade.
enum class FadeKind {
    Out = 0,
    OutToUserPause = 1,
    OutOfUserPause = 2,
    OutToPause = 3,
    OutOfPause = 4,
    OutBetweenPauses = 5,
    InFromWindow = 6,  // the picture in the front end's window
    InFromPage = 7,    // the page being drawn
    InToPause = 8,     // the picture in the front end's window
};

// A null palette is the game's.
void R3DFADE_in(FadeKind kind, const RgbPalette* palette = nullptr);
void R3DFADE_out(FadeKind kind);
bool R3DFADE_isblack();
// Forgets that the screen is black, and the fade's textures. For the start and the end of a match.
void R3DFADE_clear();

// Fade out, then call back.
void R3DFADE_setcallback(void (*whenBlack)(), FadeKind kind);
// Fade in; with `barrier`, all machines then wait for each other.
void R3DFADE_request(FadeKind kind, bool barrier);
// Fade in after some match ticks. Returns the tick count at which it is due.
int32_t R3DFADE_start(int32_t delay, FadeKind kind);
void R3DFADE_borders();
void R3DFADE_cancel();

bool R3DFADE_isidle();
bool R3DFADE_isinpending();
// A fade-in waits for its tick.
bool MATCH_fadepending();
// Whether the last MATCH_fadestep faded.
bool R3DFADE_ran();
// Carries out the request, when a frame is presented.
void MATCH_fadestep();
