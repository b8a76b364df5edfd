// A 3D driver module that draws nothing and remembers what it was asked. A test loads it like any other and reaches the
// record through the extra export "GLAVEN_record".
#pragma once

#include <array>
#include <map>
#include <set>
#include <vector>

#include "lib/glavn/driver_interface.h"

struct DriverRecord {
    using Triangle = std::array<DriverVertex, 3>;

    DriverAbout about = {.version = kGlavenVersion};
    bool acceptsModes = true;
    std::set<DriverStateId> refusedStates;  // answered with 0
    PixelFormatCode lockFormat = PixelFormatCode::Rgb565;

    std::vector<int32_t> modesSet;
    std::map<DriverStateId, std::vector<DriverStateValue>> states;
    std::vector<std::vector<Triangle>> meshes;
    std::vector<std::array<DriverVertex, 2>> lines;
    int triangles = 0;
    std::vector<Triangle> wholeTriangles;  // as drawn by the single-triangle entry point
    int quads = 0;
    int restores = 0;
    bool locked = false;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480 * 4);
    DriverLock lock;
};
