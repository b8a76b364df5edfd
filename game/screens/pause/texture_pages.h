// Up to two pages of front-end shapes for the pause menus on a 3D card: each page is a 16-bit (4444) image into which
// 8-bit shapes are converted at the places stored in their headers, uploaded as one texture. The draw operations go
// through the 3D driver during a match on a card, and otherwise draw straight into the current window. The caller keeps
// to two pages, to kMaxPageShapes a page and to shapes that lie inside their page. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/present/pipeline/scene_math.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/glavn/driver_records.h"

constexpr int32_t kTexturePageCount = 2;
constexpr int32_t kMaxPageShapes = 35;
// Asks FETEX_drawshape, FETEX_fillrect and FETEX_drawrect for their usual depth.
constexpr float kDefaultPageDepth = -1;
// Asks FETEX_fillrect for a translucent shadow.
constexpr uint32_t kPageShadowColour = 254;

enum class PageDraw { Opaque = 0, Keyed = 1, Scaled = 2 };

struct TexturePage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t textureRow = 0;
    PixelFormatCode format = PixelFormatCode::None;
    bool active = false;  // uploaded
    bool free = true;
    int32_t shapeCount = 0;
    std::array<ShapeRecord*, kMaxPageShapes> shapes{};
    std::array<uint32_t, kMaxPageShapes> ids{};
    DriverTexture* texture = nullptr;
    std::vector<uint16_t> image;  // alpha, red, green, blue in four bits each; only with a 3D card
};

void FETEX_resetpages();
void FETEX_freepages();
void FETEX_freepage(int32_t page);
void FETEX_deactivatepages();
// Takes the first free page. With a file, every shape of it is added in its order.
int32_t FETEX_createpage(int32_t width, int32_t height, int32_t textureRow, PixelFormatCode format,
                         ShapeFile* file = nullptr);
// The shape's index in the page.
int32_t FETEX_addshape(int32_t page, ShapeRecord& shape, uint32_t id = 0);
// -1 when none has the id.
int32_t FETEX_findshape(int32_t page, uint32_t id);
void FETEX_uploadpages();
const TexturePage& FETEX_page(int32_t page);

// Corners top left, top right, bottom right, bottom left.
void FETEX_drawquad(int32_t page, int32_t shape, const std::array<Vec2f, 4>& corners, float depth, bool translucent);
// A width or height of -1 is the shape's own.
void FETEX_drawshape(int32_t page, int32_t shape, float x, float y, float depth, float width, float height,
                     PageDraw mode);
// Colours are 0xRRGGBB, or kPageShadowColour.
void FETEX_fillrect(int32_t x, int32_t y, float depth, int32_t width, int32_t height, uint32_t colour);
void FETEX_drawrect(int32_t x, int32_t y, float depth, int32_t width, int32_t height, uint32_t colour);

constexpr int32_t FETEX_pagecount() {
    return 100;
}
