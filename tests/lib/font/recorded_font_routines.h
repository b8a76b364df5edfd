// A set of font routines that keeps what a font object asks of them: the surfaces it makes, the colours it uploads,
// the surfaces it selects and the quads it draws. Memory comes from the heap.
#pragma once

#include <cstdlib>
#include <vector>

#include "lib/font/scaled_font.h"

struct RecordedSurface : GlyphSurface {
    int width = 0;
    int height = 0;
};

struct FontRoutineLog {
    std::vector<RecordedSurface*> made;
    std::vector<GlyphColours> uploads;
    int freed = 0;
    int selected = 0;
    std::vector<std::vector<DriverVertex>> drawn;  // one list a call
};

inline FontRoutineLog fontRoutineLog;

inline const FontRoutines recordedfontroutines{
    .allocateSurface = [](int width, int height) -> GlyphSurface* {
        auto* surface = new RecordedSurface;
        surface->width = width;
        surface->height = height;
        fontRoutineLog.made.push_back(surface);
        return surface;
    },
    .upload =
        [](GlyphSurface&, const ShapeRecord&, const GlyphColours& colours) {
            fontRoutineLog.uploads.push_back(colours);
            return true;
        },
    .freeSurface =
        [](GlyphSurface& surface) {
            ++fontRoutineLog.freed;
            delete static_cast<RecordedSurface*>(&surface);
        },
    .selectSurface = [](GlyphSurface&) { ++fontRoutineLog.selected; },
    .drawQuads = [](std::span<const DriverVertex> vertices,
                    std::span<const int32_t>) { fontRoutineLog.drawn.emplace_back(vertices.begin(), vertices.end()); },
    .allocateMemory = [](size_t bytes) { return std::calloc(1, bytes); },
    .freeMemory = [](void* block) { std::free(block); },
};
