// The screen quads, recorded with the name of the entry that each shows.
#include "game/present/textures/screen_quads.h"
#include "tests/game/screens/pause/pause_art_record.h"

void R3DSPR_drawquad(const TextureEntry& entry, float x0, float y0, float x1, float y1, float depth) {
    std::string name = "?";
    for (const ArtEntry& art : pauseArt.entries)
        if (&art.entry == &entry) name = art.name;
    pauseArt.sprites.push_back({name, x0, y0, x1, y1, depth});
}

void R3DSPR_fillrect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, float depth) {
    pauseArt.rects.push_back({x, y, width, height, colour, depth});
}

// A corner keeps its depth as it was given, in z.
DriverVertex screenVertex(Vec2f point, float depth, uint32_t colour) {
    return {.x = point.x, .y = point.y, .z = depth, .colour = colour};
}
