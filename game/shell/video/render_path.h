// The choice, made once at start-up, between a 3D driver module and the software renderer, and what the rest of the
// game asks about the outcome. Main thread only.
#pragma once

#include <string_view>

#include "lib/glavn/driver_records.h"

enum class CardType { Software = 0, Direct3D = 4, PowerVr = 5, ThreeDfx = 6, ThreeDfxHighResolution = 7 };

// What the command line says about 3D drawing.
struct RenderOptions {
    bool softwareOnly = false;   // "NO3DX"
    bool allowDirect3D = false;  // "D3D"
    float gamma = 1.2f;          // "GAMMA"
};

// Picks the path and, when it is a driver module, opens the display through it. A module that cannot start is skipped
// without a message; the software path leaves the display to the caller.
void R3D_choosedriver(const RenderOptions& options);

// Selects the module of that name from the "glaven" folder; true when it loads and finds its hardware.
bool R3D_trydriver(std::string_view name);

// Both do nothing on the software path.
void R3D_initstates();
void R3D_blankbuffers();

bool R3D_ishardware();  // a driver module is in use
CardType R3D_cardtype();
bool R3D_isd3d();
bool R3D_ispowervr();
bool R3D_usepaltex();  // textures may stay 8-bit
bool R3D_uvoffset();   // the card samples textures half a texel off
bool R3D_notnvidia();
bool R3D_dynamictextures();  // textures go through the game's own texture manager
