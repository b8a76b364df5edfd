// What the match driver decides for the whole scene: the render parameters, how much is lit, and where the camera of
// the current frame stands. The scene's modules only read it. Main thread only.
#pragma once

#include "game/present/camera/camera_record.h"
#include "game/present/pipeline/formats/render_parameters.h"
#include "game/present/pipeline/object_colour.h"

constexpr int32_t kWorldUnitsPerPitchUnit = 4;

struct SceneSettings {
    RenderParameters parameters;
    // These four are set in software too, where nothing is lit: test R3DPIPE_is3d as well.
    int32_t playerLighting = 0;     // 0 is none
    bool positionShading = false;   // players take the brightness of the grass under them
    bool directionalLight = false;  // and are lit by the way they face
    int32_t detailLevel = 0;        // of the stadium's lighting, 0..3
    // The software renderer's options, copied for each frame.
    bool texturedPitch = true;
    bool texturedStadium = true;
};

inline SceneSettings scenesettings;

// The eye is in pitch units.
inline CameraView framecamera;

// From the loaded match data; a damaged file ends the program.
RenderParameters R3DPARM_get(int set, int record);
uint32_t R3DPARM_ramp(const ColourRamp& ramp, int32_t brightness);
void R3DPARM_setcolouradjust(const ColourAdjustment& adjustment, ColourScope scope);
// Null switches the fog off. Does nothing in software.
void R3DPARM_setfog(const FogParameters* fog);
