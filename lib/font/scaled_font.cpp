/*
 * Manages font objects and draws their text through the current set of routines, which supplies
 * memory, surfaces and drawing. Text goes through FONT_layout to a list of vertices, which is
 * drawn at once or kept in a mesh; both end in FONT_drawquads, which brings the glyph surface up
 * to date first. Colour changes only mark the surface as stale, so several of them cost one
 * upload. The routines, the index table and the block state are shared by all fonts.
 */
#include "lib/font/scaled_font.h"

#include <cstdarg>
#include <cstdio>
#include <new>
#include <numeric>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/font/font_layout.h"

namespace {

constexpr int kUsualIndexCount = 400;
constexpr int kLongestFormattedText = 511;

struct FontSystem {
    const FontRoutines* routines = &softfontroutines;
    std::vector<int32_t> indices;
    bool inBlock = false;
    const GlyphSurface* lastSelected = nullptr;
} fonts;

void FONT_resizetable(size_t count) {
    // The table simply counts 0, 1, 2 and so on, so a longer one serves shorter lists as well.
    fonts.indices.resize(count);
    std::iota(fonts.indices.begin(), fonts.indices.end(), 0);
}

void FONT_drawquads(FontObject& font, std::span<const DriverVertex> vertices) {
    // At least doubling keeps regrowth rare: 404 vertices with 400 entries make it 800. An empty
    // table is filled here too.
    if (vertices.size() > fonts.indices.size()) FONT_resizetable(std::max(2 * fonts.indices.size(), vertices.size()));
    // This must come before the selection, as it may create the surface. If it fails, nothing is
    // drawn.
    if ((font.rebuild || !font.surface) && !FONT_tupdate(font)) return;
    if (!fonts.inBlock || fonts.lastSelected != font.surface) {
        fonts.routines->selectSurface(*font.surface);
        fonts.lastSelected = font.surface;
    }
    fonts.routines->drawQuads(vertices, fonts.indices);
}

// The capitals stand on the baseline. The header's second spacing counts in the line height but not in a line feed.
void findBaseline(FontObject& font) {
    // The first of these letters in the font sets the baseline. With height 8, y offset 1 and
    // first spacing 12, ascent is 9 and descent 3, so a line feed moves by 12. If none is there,
    // the values from FONT_create stay.
    for (uint16_t code = 'A'; code <= 'E'; ++code) {
        if (const std::optional<GlyphEntry> glyph = font.font.find(code)) {
            font.ascent = glyph->height + glyph->yOffset;
            font.descent = font.font.header.spacingA - font.ascent;
            return;
        }
    }
}

void setColour(FontObject& font, uint32_t& colour, uint32_t value) {
    // Setting the same colour again costs no upload, and a mark left by an earlier change is kept.
    font.rebuild |= colour != value;
    colour = value;
}

// Relies on the four corner attributes standing together in the order of a quad's vertices.
size_t cornerOf(FontAttribute attribute) {
    return static_cast<size_t>(attribute) - static_cast<size_t>(FontAttribute::TopLeftColour);
}

}  // namespace

// Memory and surfaces are given back through the set that is current at that time, hence no change
// while a font or mesh exists.
void setfontroutines(const FontRoutines& routines) {
    fonts.routines = &routines;
}

FontObject* FONT_create(FontBlock block) {
    const std::optional<BitmapFont> bitmap = openBitmapFont(block);
    void* memory = bitmap ? fonts.routines->allocateMemory(sizeof(FontObject)) : nullptr;
    if (!memory) return nullptr;
    auto* font = new (memory) FontObject{.font = *bitmap,
                                         .ascent = bitmap->header.spacingA,
                                         .descent = bitmap->header.spacingB,
                                         .lineHeight = bitmap->lineHeight()};
    // The result is not needed: a font that got no surface is still returned, and its first draw
    // asks for one again.
    FONT_tupdate(*font);
    findBaseline(*font);
    return font;
}

// Meshes made from the font point to it and must not be drawn afterwards. No destructor is run,
// which is enough only while FontObject owns nothing through its members.
void FONT_destroy(FontObject* font) {
    if (!font) return;
    FONT_tfree(*font);
    fonts.routines->freeMemory(font);
}

bool FONT_tupdate(FontObject& font) {
    const ShapeRecord& glyphs = *font.font.shape;
    // A surface that exists is kept and just filled again, so a change of colour does not
    // allocate.
    if (!font.surface) font.surface = fonts.routines->allocateSurface(glyphs.width(), glyphs.height());
    if (!font.surface) return false;
    font.glyphColours = FONT_buildcolours(font);
    font.rebuild = false;
    return fonts.routines->upload(*font.surface, glyphs, font.glyphColours);
}

// The font stays usable, as the next draw makes a new surface. A second call finds nothing to
// free.
void FONT_tfree(FontObject& font) {
    if (fonts.lastSelected == font.surface) fonts.lastSelected = nullptr;  // the next surface may get its address
    if (font.surface) fonts.routines->freeSurface(*font.surface);
    font.surface = nullptr;
    font.rebuild = true;
}

void FONT_setattr(FontObject& font, FontAttribute attribute, uint32_t value) {
    using enum FontAttribute;
    // Worked out for any attribute but used only by the 16.16 ones, where 0x18000 means 1.5.
    const float measure = static_cast<float>(value) / kFixedOne;
    switch (attribute) {
        case ResetShape:
            font.slant = 0;
            font.scaleX = font.scaleY = 1;
            break;
        case Slant: font.slant = measure; break;
        case ScaleX: font.scaleX = measure; break;
        case ScaleY: font.scaleY = measure; break;
        // Given in scaled pixels but stored unscaled, so ScaleY has to be set first: 24 at scale 2
        // is stored as 12, and FONT_getattr gives 24 back. The rounding also copes with the
        // infinity or NaN of a zero scale.
        case LineHeight: font.lineHeight = roundFontMeasure(measure / font.scaleY); break;
        case MissingGlyphBox: font.missingGlyphBox = value == 1; break;
        // Uses the rectangle last given to FONT_setclip, or an empty one at the origin if there
        // was none.
        case Clipping: font.clipping = value == 1; break;
        case Kerning: font.kerning = value == 1; break;
        case FaceColour: setColour(font, font.face, value); break;
        case BackgroundColour: setColour(font, font.background, value); break;
        case OutlineColour: setColour(font, font.outline, value); break;
        case MiddleColour: setColour(font, font.middle, value); break;
        // Vertex colours go into the vertices during layout, so no upload is needed, but meshes
        // already made keep their old ones.
        case VertexColours: font.vertexColours.fill(value); break;
        case TopLeftColour:
        case TopRightColour:
        case BottomRightColour:
        case BottomLeftColour: font.vertexColours[cornerOf(attribute)] = value; break;
    }
}

uint32_t FONT_getattr(const FontObject& font, FontAttribute attribute) {
    using enum FontAttribute;
    const auto fixed = [](double measure) { return static_cast<uint32_t>(roundFontMeasure(measure * kFixedOne)); };
    switch (attribute) {
        case ResetShape: break;
        case Slant: return fixed(font.slant);
        case ScaleX: return fixed(font.scaleX);
        case ScaleY: return fixed(font.scaleY);
        case LineHeight: return fixed(double{font.scaleY} * font.lineHeight);
        case MissingGlyphBox: return font.missingGlyphBox;
        case Clipping: return font.clipping;
        case Kerning: return font.kerning;
        case FaceColour: return font.face;
        case BackgroundColour: return font.background;
        case OutlineColour: return font.outline;
        case MiddleColour: return font.middle;
        // The corners may differ; the top left one answers for them.
        case VertexColours: return font.vertexColours.front();
        case TopLeftColour:
        case TopRightColour:
        case BottomRightColour:
        case BottomLeftColour: return font.vertexColours[cornerOf(attribute)];
    }
    return 0;
}

// Applied during layout, in the same coordinates as the text, so it does not affect meshes already
// made.
void FONT_setclip(FontObject& font, float x, float y, float width, float height) {
    font.clipMinX = x;
    font.clipMaxX = x + width;
    font.clipMinY = y;
    font.clipMaxY = y + height;
    font.clipping = true;
}

FontRect FONT_getclip(const FontObject& font) {
    return {font.clipMinX, font.clipMinY, font.clipMaxX - font.clipMinX, font.clipMaxY - font.clipMinY};
}

void FONT_settabs(FontObject& font, std::span<const int32_t> stops) {
    font.tabStops = stops;
}

std::span<const int32_t> FONT_gettabs(const FontObject& font) {
    return font.tabStops;
}

void FONT_setkerning(FontObject& font, std::span<KerningPair> pairs) {
    // The caller's own array is reordered, by right code and then left. Changing codes in it
    // afterwards breaks the search until this is called again.
    if (!std::ranges::is_sorted(pairs, {}, kerningKey)) std::ranges::sort(pairs, {}, kerningKey);
    font.kerningPairs = pairs;
    font.kerning = true;
}

std::span<const KerningPair> FONT_getkerning(const FontObject& font) {
    return font.kerningPairs;
}

std::optional<GlyphEntry> FONT_getcharacter(const FontObject& font, uint16_t code) {
    if (!font.font.shape) abortmessage("FONTdraw - font version incorrect\n");
    return font.font.find(code);
}

FontRect FONT_textextent(const FontObject& font, std::string_view text) {
    // Otherwise the header's x offset could give an empty string a width.
    if (text.empty() || text.front() == '\0') return {};
    const TextLayout layout = FONT_layout(font, 0, 0, 0, text);
    float left = 0;
    float top = 0;
    // The pen's end counts as well as the quads, so trailing spaces on the last line widen the
    // result. The origin is always inside: glyphs from 2 to 9 with the pen stopping at 10 give
    // left 0 and width 10. With clipping on, only what survives it is measured.
    float right = std::max(layout.endX, 0.0f);
    float bottom = 0;
    for (const DriverVertex& vertex : layout.vertices) {
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    return {left, top, right - left, bottom - top};
}

void FONT_drawtext(FontObject& font, float x, float y, float z, std::string_view text) {
    FONT_drawquads(font, FONT_layout(font, x, y, z, text).vertices);
}

void FONT_drawtextf(FontObject& font, float x, float y, float z, const char* format, ...) {
    std::array<char, kLongestFormattedText + 1> text;
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    // vsnprintf returns the length it wanted, not what fitted; the buffer then holds the first 511
    // characters and a closing zero.
    if (length > kLongestFormattedText) abortmessage("FONT_drawtextf - string too long, max 511 characters\n");
    FONT_drawtext(font, x, y, z, text.data());
}

// Position, scale, slant, kerning and clipping are fixed in the vertices now. Changes to the
// font's face, background, outline or middle colour still show, since they live in its surface.
FontMesh* FONT_allocmesh(FontObject& font, float x, float y, float z, std::string_view text) {
    const TextLayout layout = FONT_layout(font, x, y, z, text);
    // One block: the record, then its vertices.
    void* memory = fonts.routines->allocateMemory(sizeof(FontMesh) + layout.vertices.size() * sizeof(DriverVertex));
    if (!memory) return nullptr;
    // The vertices start right behind the record, so DriverVertex must not need a stricter
    // alignment than FontMesh. One freeMemory call releases both.
    auto* vertices = reinterpret_cast<DriverVertex*>(static_cast<FontMesh*>(memory) + 1);
    std::uninitialized_copy(layout.vertices.begin(), layout.vertices.end(), vertices);
    return new (memory) FontMesh{&font, {vertices, layout.vertices.size()}, x, y, z, layout.endX};
}

void FONT_movemesh(FontMesh* mesh, float x, float y, float z) {
    if (!mesh) return abortmessage("FONT_movemesh - NULL mesh\n");
    // The position is absolute, so vertices move by the difference from the old one: from 10 to 25
    // adds 15. The record may take the new position only after this loop. Tabs and clipping are
    // not worked out again.
    for (DriverVertex& vertex : mesh->vertices) {
        vertex.x += x - mesh->x;
        vertex.y += y - mesh->y;
        vertex.z += z - mesh->z;
    }
    *mesh = {mesh->font, mesh->vertices, x, y, z, mesh->endX + x - mesh->x};
}

void FONT_drawmesh(const FontMesh* mesh) {
    if (!mesh) return abortmessage("FONT_drawmesh - NULL mesh\n");
    // Though the mesh is const, its font may get a new surface or fresh colours here.
    FONT_drawquads(*mesh->font, mesh->vertices);
}

void FONT_freemesh(FontMesh* mesh) {
    if (!mesh) return abortmessage("FONT_freemesh - NULL mesh\n");
    fonts.routines->freeMemory(mesh);
}

void FONT_beginblock() {
    if (fonts.inBlock) abortmessage("FONT_beginblock: Already in a block\n");
    fonts.inBlock = true;
    // Forces the first draw of the block to select, whatever was selected before it.
    fonts.lastSelected = nullptr;
}

void FONT_endblock() {
    if (!fonts.inBlock) abortmessage("FONT_endblock: No block was begun\n");
    fonts.inBlock = false;
}

void FONT_inittable(int count) {
    // Does nothing to a table already in use. Entries count vertices, so the usual 400 serve 100
    // quads.
    if (fonts.indices.empty()) FONT_resizetable(count > 0 ? count : kUsualIndexCount);
}

void FONT_freetable() {
    // Assigning a new vector gives the memory back, which clear() would not. The next draw builds
    // the table again.
    fonts.indices = std::vector<int32_t>();
}
