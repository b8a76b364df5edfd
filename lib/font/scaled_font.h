// Font objects: text laid out in floating point as one textured quad a glyph, which can be scaled, slanted, kerned and
// clipped, and coloured through a table of 16 colours. The drawing itself goes through a set of routines, which must
// not change while a font exists. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lib/font/bitmap_font.h"
#include "lib/glavn/driver_records.h"

// The base of whatever a set of routines keeps for a font's glyph pictures.
struct GlyphSurface {};
using GlyphColours = std::array<uint32_t, kGlyphLevels>;

struct FontRoutines {
    GlyphSurface* (*allocateSurface)(int width, int height);
    bool (*upload)(GlyphSurface& surface, const ShapeRecord& glyphs, const GlyphColours& colours);
    void (*freeSurface)(GlyphSurface& surface);
    void (*selectSurface)(GlyphSurface& surface);
    // Four vertices a quad, clockwise from the top left, with u and v in texels.
    void (*drawQuads)(std::span<const DriverVertex> vertices, std::span<const int32_t> indices);
    void* (*allocateMemory)(size_t bytes);
    void (*freeMemory)(void* block);
};

// Blends glyphs into the current window, ignoring scale, slant and vertex colours.
extern const FontRoutines softfontroutines;
void setfontroutines(const FontRoutines& routines);  // not copied

struct KerningPair {
    uint16_t left = 0;
    uint16_t right = 0;
    int8_t adjustment = 0;  // unscaled pixels
};

struct FontRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const FontRect&) const = default;
};

enum class FontAttribute : uint32_t {
    ResetShape,  // no slant, natural size
    Slant,       // this and the next three are 16.16
    ScaleX,
    ScaleY,
    LineHeight,
    MissingGlyphBox,  // this and the next two are on for 1
    Clipping,
    Kerning,
    FaceColour,  // ARGB from here on
    BackgroundColour,
    OutlineColour,
    MiddleColour,  // of two-tone fonts
    VertexColours,
    TopLeftColour,
    TopRightColour,
    BottomRightColour,
    BottomLeftColour,
};

struct FontObject {
    BitmapFont font;
    int32_t ascent = 0;  // unscaled pixels; a line feed moves by ascent + descent
    int32_t descent = 0;
    int32_t lineHeight = 0;
    std::span<const KerningPair> kerningPairs;
    std::span<const int32_t> tabStops;

    GlyphSurface* surface = nullptr;
    std::array<uint32_t, 4> vertexColours{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    uint32_t face = 0xFFFFFFFF;
    uint32_t background = 0x00FFFFFF;
    uint32_t outline = 0xFF000000;
    uint32_t middle = 0xFF000000;
    GlyphColours glyphColours{};
    bool rebuild = false;  // the surface no longer shows the colours

    float slant = 0;
    float scaleX = 1;
    float scaleY = 1;
    bool missingGlyphBox = false;
    bool clipping = false;
    bool kerning = false;
    float clipMinX = 0;
    float clipMaxX = 0;
    float clipMinY = 0;
    float clipMaxY = 0;
};

// A string laid out once, to be moved and drawn many times.
struct FontMesh {
    FontObject* font = nullptr;
    std::span<DriverVertex> vertices;
    float x = 0;
    float y = 0;
    float z = 0;
    float endX = 0;  // where the pen stopped
};

FontObject* FONT_create(FontBlock block);  // the block is not copied; null when it is damaged or memory is short
void FONT_destroy(FontObject* font);
bool FONT_tupdate(FontObject& font);  // makes or refreshes the glyph surface, for the current window's depth
void FONT_tfree(FontObject& font);

void FONT_setattr(FontObject& font, FontAttribute attribute, uint32_t value);
uint32_t FONT_getattr(const FontObject& font, FontAttribute attribute);
void FONT_setclip(FontObject& font, float x, float y, float width, float height);  // turns clipping on
FontRect FONT_getclip(const FontObject& font);

// Neither list is copied.
void FONT_settabs(FontObject& font, std::span<const int32_t> stops);
std::span<const int32_t> FONT_gettabs(const FontObject& font);
void FONT_setkerning(FontObject& font, std::span<KerningPair> pairs);  // sorts them and turns kerning on
std::span<const KerningPair> FONT_getkerning(const FontObject& font);

std::optional<GlyphEntry> FONT_getcharacter(const FontObject& font, uint16_t code);
FontRect FONT_textextent(const FontObject& font, std::string_view text);  // as laid out at (0, 0)

void FONT_drawtext(FontObject& font, float x, float y, float z, std::string_view text);
[[gnu::format(printf, 5, 6)]] void FONT_drawtextf(FontObject& font, float x, float y, float z, const char* format, ...);

FontMesh* FONT_allocmesh(FontObject& font, float x, float y, float z, std::string_view text);
void FONT_movemesh(FontMesh* mesh, float x, float y, float z);
void FONT_drawmesh(const FontMesh* mesh);
void FONT_freemesh(FontMesh* mesh);

// Between the two, draws in one font select its surface only once.
void FONT_beginblock();
void FONT_endblock();

// The index table that goes with every quad list; 0 means the usual 400 entries.
void FONT_inittable(int count);
void FONT_freetable();
