// The 22 players and the referee as they are drawn: what they wear, who controls them, and the frame's pass that draws
// them in depth order with the ball and the corner flags. A view leads from world units to the camera. Main thread
// only.
#pragma once

#include <array>
#include <cstdint>

#include "game/present/pipeline/scene_math.h"
#include "game/present/players/kits/kit_choice.h"

constexpr int kRefereeSide = -1;

// Before the match data is loaded: these name its files. R3DPLYR_init chooses the kits, from the snapshot.
void R3DPLYR_sethwtextures(bool hardware);
void R3DSKIN_init();
void R3DPLYR_init();

// Once the match data is loaded, and before it is freed.
void R3DPLYR_loadjerseypal();
void R3DPLYR_freejerseypal();

// After R3DSHAD_load and R3DSTAD_load.
void R3DPLYR_load();
// Once the match palette is built.
void R3DPLYR_start();
// Dresses those who have come on since the last call, or with `force` everybody.
void R3DPLYR_refresh(bool force);
// After the driver's textures were made anew.
void R3DPLYR_bindtextures();
void R3DPLYR_free();

void R3DPLYR_drawall(const Matrix34& view);
// With the overlays: arrows at the edge of the view for this machine's players who are out of it.
void R3DPLYR_drawoffscreen();

const KitRecord& R3DPLYR_kitrecord(int side, bool outfield);

// The shades of one colour as 0xAARRGGBB, for textures of 8 or 16 bits. White for a ramp that the bank lacks.
using KitRamp = std::array<uint32_t, kShadesPerRamp>;
KitRamp R3DPLYR_ramp(int32_t ramp, int depth);

// The player's controller: 0..3 here, 4 on another machine, -1 when he has none.
int32_t R3DPLYR_indicatorkind(int team, int index);
