// What the 3D drawing of the pause screens asked of the scene's texture manager and screen quads, which the files
// named after them stand in for here, and of the driver's line entry; and the answers they give.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/present/textures/texture_manager.h"
#include "game/screens/pause/pause_state.h"
#include "game/shell/controls/controls_record.h"
#include "lib/glavn/driver_records.h"

struct DrawnSprite {
    std::string name;
    float x0, y0, x1, y1, depth;
};

struct FilledRect {
    int32_t x, y, width, height;
    uint32_t colour;
    float depth;
};

// An entry of the pause art's texture, and the name it was added under.
struct ArtEntry {
    std::string name;
    TextureEntry entry;
};

// A quad that reached the clipper, with the texture selected for it (none for a flat colour).
struct ClippedQuad {
    std::array<DriverVertex, 4> corners;
    const DriverTexture* texture;
};

// A line handed to the driver, with the texture selected for it.
struct DrawnLine {
    DriverVertex from, to;
    const DriverTexture* texture;
};

// Each shape that an upload put into the texture, by its entry's name.
struct UploadedShape {
    std::string name;
    const ShapeRecord* shape;
};

struct PauseArt {
    bool hardware = true;
    bool direct3d = false;  // the 3D driver in use is the Direct3D one
    PauseState paused = PauseState::Replay;
    ControlsMode controls = ControlsMode::Match;  // as the controls report it

    int32_t textures = 0;  // made
    std::string textureName;
    TextureSlotOptions textureOptions;
    std::deque<ArtEntry> entries;
    std::vector<std::vector<UploadedShape>> uploads;
    std::vector<DrawnSprite> sprites;
    std::vector<FilledRect> rects;
    std::vector<int> textFonts;  // the font chosen for each text drawn

    // The texture pages' own quads, on the way to the card.
    const DriverTexture* selected = nullptr;
    std::vector<ClippedQuad> quads;
    std::vector<DrawnLine> lines;
};

inline PauseArt pauseArt;

// Stands in for the driver's line entry (glaven.drawline).
inline void recordDriverLine(const DriverVertex& from, const DriverVertex& to) {
    pauseArt.lines.push_back({from, to, pauseArt.selected});
}
