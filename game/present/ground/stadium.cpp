/*
 * Loads the stands, boards, goals and nets of the current stadium record and draws them in two
 * passes around the figures. Loading feeds colours to the match palette, and the start step later
 * uses the finished palette, mostly to remap what the software renderer draws. One shared state
 * object carries the slots and models, and also the decisions of a frame: the first pass settles
 * which goals are already drawn and which one holds the ball, and the late pass reads that. So the
 * first pass must run before the late one in every frame.
 */
#include "game/present/ground/stadium.h"

#include <cmath>
#include <optional>

#include "game/match/ball/collision.h"
#include "game/net/net_sync.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/goals.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/nets.h"
#include "game/present/ground/sky.h"
#include "game/present/ground/stadium_record.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/frame.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/texture_binding.h"
#include "game/shell/video/render_path.h"
#include "lib/glavn/driver.h"

namespace {

constexpr uint32_t kStadiumKeyColour = 0x00FF00;
constexpr int kStadiumColourCount = 100;
constexpr int kBoardColourCount = 80;
// With four or more cells the driver's stadium textures are halved; three still keep their full
// size.
constexpr int32_t kMostFullSizeCells = 3;
constexpr float kGoalMouthMargin = 64;  // world units in front of the line that count as inside

constexpr std::array<uint32_t, 10> kFlatGreys = {0x646464, 0x6E6E6E, 0x787878, 0x828282, 0x8C8C8C,
                                                 0x969696, 0xA0A0A0, 0xAAAAAA, 0xB4B4B4, 0xBEBEBE};

struct StadiumState {
    PCOB* stands = nullptr;
    PCOB* boards = nullptr;
    bool hasGoals = false;
    int32_t opaqueSlot = kNoTextureSlot;
    int32_t alphaSlot = kNoTextureSlot;
    int32_t boardSlot = kNoTextureSlot;
    int32_t overlaySlot = kNoTextureSlot;
    // The stands' texture references point into this table, so it has to stay in place for as long
    // as they are drawn.
    RemapTable remap{};
    // Stays false for both ends when drawing through the driver, which leaves both goals to the
    // late pass.
    std::array<bool, kGoalEnds> drawnEarly{};
    std::optional<int> ballEnd;  // the goal that holds the ball, in software
};

StadiumState stadium;

// Null both for an empty file and for a first shape that is not 4 or 8 bits deep, so callers skip
// the palette work in either case.
const ShapeRecord* firstShapeIfIndexed(ShapeFile* file) {
    const ShapeRecord* first = getshape(file, 0);
    return first && (shapebpp(*first) == 4 || shapebpp(*first) == 8) ? first : nullptr;
}

// Takes the cells from firstCell up to, but not including, firstCell + cellCount. A count of zero
// makes no texture and gives kNoTextureSlot.
int32_t makeCellTexture(ShapeFile* shapes, int32_t firstCell, int32_t cellCount, const TextureSlotOptions& options) {
    if (cellCount == 0) return kNoTextureSlot;
    const int32_t slot = R3DTEX_create("Stadium1", options);
    for (int32_t cell = firstCell; cell < firstCell + cellCount; ++cell) R3DTEX_addbankcell(slot, 0, shapes, cell, 0);
    R3DTEX_layout(slot);
    R3DTEX_upload(slot);
    return slot;
}

void loadTextures(const StadiumRecord& record) {
    ShapeFile* shapes = MDATA_getparts(MatchRow::StadiumShapes);
    ShapeFile* boardShapes = MDATA_getparts(MatchRow::BoardShapes);
    if (firstShapeIfIndexed(shapes)) R3DPAL_histaddfirst(shapes, 1, kStadiumColourCount, ColourPriority::Protected);
    if (firstShapeIfIndexed(boardShapes))
        R3DPAL_histaddfirst(boardShapes, 0, kBoardColourCount, ColourPriority::Removable);

    const int32_t bits = R3DPIPE_usepaltex() ? 8 : 16;
    // The whole shape file is counted, so the opaque and the alpha texture are halved together or
    // not at all.
    const bool halve = R3DPIPE_is3d() && R3DTEX_countcells(shapes, false) > kMostFullSizeCells;
    stadium.opaqueSlot = makeCellTexture(shapes, 0, record.opaqueCells, {.bits = bits, .halve = halve});
    // The alpha cells follow directly on the opaque ones. With the record's defaults of 0 and 3
    // there is no opaque texture and this one takes cells 0 to 2; with 2 and 3 it would take cells
    // 2 to 4.
    stadium.alphaSlot =
        makeCellTexture(shapes, record.opaqueCells, record.alphaCells, {.alpha = true, .bits = bits, .halve = halve});
    stadium.boardSlot = R3DTEX_make("AdBoard", boardShapes, {.width = 128, .height = 128, .bits = bits});
    if (R3D_cardtype() == CardType::ThreeDfxHighResolution) {
        stadium.overlaySlot = R3DTEX_make("AdBoard2", MDATA_getparts(MatchRow::SecondBoardShapes),
                                          {.width = 64, .height = 64, .bits = 16});
    }
}

// The stands may also use the pitch's texture, which is looked up by name and so must have been
// made before the stands are bound.
std::array<int32_t, 4> standSlots() {
    return {stadium.opaqueSlot, stadium.alphaSlot, stadium.boardSlot, R3DTEX_findslot("Pitch1")};
}

// Cut-outs blend with what lies behind them, and every camera looks outwards.
void orderFromFarToNear(PCOB& stands) {
    R3DSTAD_sortparts(stands, {}, DistanceOrder::FarthestFirst);
    R3DSTAD_sortpolys(stands, {}, DistanceOrder::FarthestFirst);
    // The moves by name come after both sorts, which would otherwise put those parts back in order
    // of distance.
    R3DSTAD_movetofront(stands, "*drawf*");
    R3DSTAD_movetoend(stands, "*drawl*");
}

void loadStands(const StadiumRecord& record) {
    stadium.stands = R3DOBJ_load(MatchRow::StadiumModel, CullMode::None);
    if (!stadium.stands) return;
    PCOB& stands = *stadium.stands;
    // Software drawing goes without these parts. The search starts again after each removal and
    // ends once no name matches.
    if (!R3DPIPE_is3d()) {
        while (const PCOBPart* costly = R3DOBJ_findpart(stands, "sw*")) R3DOBJ_detachpart(stands, costly->name.view());
    }
    R3DPARM_setcolouradjust(scenesettings.parameters.stadiumAdjustment, ColourScope::All);
    R3DOBJ_adjustcolours(stands);
    R3DOBJ_scale(stands, record.scale);
    R3DSTAD_turnhead(stands);
    R3DTEX_bindobject(stands, standSlots());
    // Comes after the colour adjustment, so that at the lowest detail plain white replaces the
    // adjusted colours.
    if (scenesettings.detailLevel == 0) R3DOBJ_setcolour(stands, 0xFFFFFFFF, true);
    if (R3DPIPE_is3d()) orderFromFarToNear(stands);
}

// Needs the boards to be loaded. It is called again after a rebind, because the overlay holds on
// to a texture that has been made anew.
void bindBoardOverlay() {
    const TextureEntry* overlay = R3DTEX_find("addf", stadium.overlaySlot);
    if (overlay) R3DOBJ_setoverlay(*stadium.boards, overlay->texture, R3DTEX_findpalette("addf", stadium.overlaySlot));
}

void loadBoards(const StadiumRecord& record) {
    stadium.boards = R3DOBJ_load(MatchRow::BoardsModel, CullMode::CounterClockwise);
    if (!stadium.boards) return;
    R3DOBJ_scale(*stadium.boards, record.scale);
    R3DTEX_bindobject(*stadium.boards, stadium.boardSlot);
    R3DSTAD_turnhead(*stadium.boards);
    bindBoardOverlay();
}

// The stands' shapes keep their own indices, and are remapped as they are drawn.
void startStandsInSoftware() {
    if (const ShapeRecord* first = firstShapeIfIndexed(MDATA_getparts(MatchRow::StadiumShapes))) {
        stadium.remap = R3DPAL_shaperemaptable(nullptr, *first);
        // These two indices have a meaning of their own when drawing, so they are set back to
        // themselves after the table has been built.
        stadium.remap[kShadeIndex] = kShadeIndex;
        stadium.remap[kTransparentIndex] = kTransparentIndex;
    }
    R3DSTAD_flatcolours(*stadium.stands, kFlatGreys);
    for (TextureRef& reference : stadium.stands->textures) {
        // Call this once per load: a second run would no longer find Transparent and would turn
        // RemappedTransparent into plain Remapped.
        reference.kind = reference.kind == DrawKind::Transparent ? DrawKind::RemappedTransparent : DrawKind::Remapped;
        reference.palette = stadium.remap.data();
    }
}

void setDriverStates() {
    R3DSTAD_setfog();
    setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::On);
    setdriverstate(DriverStateId::ChromaKey, kStadiumKeyColour);
    // Detail levels 1 to 3 are shaded smoothly; 0 and anything above 3 are flat.
    const bool shaded = scenesettings.detailLevel >= 1 && scenesettings.detailLevel <= 3;
    setdriverstate(DriverStateId::Shading, shaded ? DriverShading::Gouraud : DriverShading::Flat);
}

// A locked display holds up the local network's threads, so it is let go while the many points are transformed.
void submitStands(const Matrix34& view) {
    const bool release =
        !R3DPIPE_is3d() && NETSYNC_isactive() && NETSYNC_connectionkind() == NetConnectionKind::LocalNetwork;
    if (!release) return R3DPIPE_drawrigid(*stadium.stands, view);
    // The window is put back before returning, since the caller flushes the batch right
    // afterwards.
    const WindowState windows = getwindowstate();
    releasecurrentwindow();
    R3DPIPE_drawrigid(*stadium.stands, view);
    setwindowstate(windows);
}

// Textured boards stay in the batch, to be sorted with the goals.
void drawStandsAndBoards(const Matrix34& view) {
    if (stadium.stands && !isSpecialMatch()) submitStands(view);
    // Empties the batch of the stands, so that the boards start a new one and are not sorted among
    // them.
    R3DPIPE_flushstadium(true);
    R3DPIPE_reset();
    if (!stadium.boards) return;
    R3DPIPE_drawrigid(*stadium.boards, view);
    if (R3DPIPE_is3d() || scenesettings.texturedStadium) return;
    R3DPIPE_flushstadium(false);
    R3DPIPE_reset();
}

// End 0 lies towards positive z and end 1 towards negative z. Were the first goal line at 3000, a
// ball at z 2940 would already count as inside, since the limit is 2936. A ball outside the reach
// to either side is in no goal.
std::optional<int> goalAround(const Vec3f& ball) {
    if (std::abs(ball.x) >= R3DGOAL_placement(0).reach) return std::nullopt;
    if (ball.z > R3DGOAL_placement(0).goalLine - kGoalMouthMargin) return 0;
    if (ball.z < R3DGOAL_placement(1).goalLine + kGoalMouthMargin) return 1;
    return std::nullopt;
}

void drawGoal(int end, const Matrix34& view) {
    R3DGOAL_draw(end, view);
    R3DNET_draw(end, view);
    // The ball follows its goal and net. Through the driver ballEnd stays empty, so nothing is
    // drawn again there.
    if (stadium.ballEnd == end) R3DBALL_drawagain(view);
}

// Without a depth buffer, a goal goes before the figures unless the camera stands behind it.
void drawGoalsBeyondFigures(const Matrix34& view) {
    // The eye is in pitch units and the goal lines are in world units. With goal lines at 3000 and
    // -3000 and the camera at z 3500, end 0 waits for the late pass and end 1 is drawn now; from z
    // 0 both are drawn now.
    const int32_t cameraZ = framecamera.eye.z * kWorldUnitsPerPitchUnit;
    stadium.ballEnd = goalAround(R3DBALL_position());
    stadium.drawnEarly = {R3DGOAL_placement(0).goalLine > cameraZ, R3DGOAL_placement(1).goalLine < cameraZ};
    for (int end = 0; end < kGoalEnds; ++end) {
        if (stadium.drawnEarly[end]) drawGoal(end, view);
    }
}

}  // namespace

void R3DSTAD_load() {
    const StadiumRecord& record = currentStadiumRecord();
    // Overwrites the model pointers without freeing them, so R3DSTAD_free must come before another
    // load.
    stadium = {.hasGoals = record.hasGoals};
    // The textures come before the models, which are bound to the slots made here.
    loadTextures(record);
    loadStands(record);
    if (record.hasGoals) R3DGOAL_load();
    if (record.hasBoards && !isSpecialMatch()) loadBoards(record);
    // Without boards the hook is cleared, so that one set for an earlier stadium does not stay
    // behind.
    BALL_setcollidehook(stadium.boards ? R3DSTAD_boardcollide : nullptr);

    const RenderParameters& parameters = scenesettings.parameters;
    // The mask drops the top byte: 0xFF3366CC is counted as 0x3366CC.
    for (const uint32_t colour : {parameters.skyTopColour, parameters.skyBottomColour, parameters.groundColour}) {
        R3DPAL_histadd(colour & 0xFFFFFF, ColourPriority::Protected);
    }

    if (record.hasGoals) R3DNET_create();
    R3DNET_reset();
    R3DNET_sethooks(R3DNET_hitstart, R3DNET_hitend);
}

void R3DSTAD_setfog() {
    R3DPARM_setfog(&scenesettings.parameters.stadiumFog);
}

void R3DSTAD_start() {
    R3DSKY_setcolours();
    if (R3DPIPE_is3d()) {
        if (stadium.stands) R3DTEX_refreshpalettes(*stadium.stands);
        return;
    }
    if (stadium.stands) startStandsInSoftware();
    if (stadium.boards) R3DSTAD_flatcolours(*stadium.boards, kFlatGreys);
    // The board shapes are remapped here as a whole bank, unlike the stands, which go through
    // stadium.remap.
    R3DPAL_remapbank(MDATA_getparts(MatchRow::BoardShapes));
    if (stadium.hasGoals) R3DGOAL_start();
    R3DNET_blendtables();
}

void R3DSTAD_free() {
    R3DOBJ_free(stadium.stands);
    R3DOBJ_free(stadium.boards);
    R3DGOAL_free();
    R3DNET_free();
    R3DNET_freetables();
    stadium = {};
    // Without this, the next R3DSTAD_init would take up the old stadium again instead of falling
    // back to the first.
    forgetStadiumChoice();
}

int32_t R3DSTAD_stub(int32_t value) {
    return value;
}

void R3DSTAD_rebind() {
    if (stadium.stands) R3DTEX_rebindclone(*stadium.stands, standSlots());
    if (stadium.boards) {
        R3DTEX_rebindclone(*stadium.boards, stadium.boardSlot);
        bindBoardOverlay();
    }
    R3DGOAL_rebind();
    R3DNET_rebind();
}

void R3DSTAD_draw(const Matrix34& view) {
    R3DPIPE_reset();
    if (R3DPIPE_is3d()) setDriverStates();
    drawStandsAndBoards(view);

    const ShownPositions shown = RPLFRAME_positions();
    // The nets are updated here for both passes, also through the driver, where they are not drawn
    // until R3DSTAD_drawlate.
    R3DNET_update(R3DBALL_position(), shown.netState, shown.netPart);
    if (!R3DPIPE_is3d() && stadium.hasGoals) drawGoalsBeyondFigures(view);

    // Through the driver this also draws the boards, which were left in the batch.
    R3DPIPE_flush();
    R3DPIPE_reset();
    if (R3DPIPE_is3d()) setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::Off);
}

void R3DSTAD_drawlate(const Matrix34& view) {
    if (!stadium.hasGoals) return;
    R3DPIPE_reset();
    for (int end = 0; end < kGoalEnds; ++end) {
        // Takes just the goals that the first pass left, so that none is drawn twice in a frame.
        if (!stadium.drawnEarly[end]) drawGoal(end, view);
    }
    R3DPIPE_flush();
    R3DPIPE_reset();
}

// Gives the answer of the latest R3DSTAD_draw, so ask after it in the same frame. Through the
// driver, or without goals, it is false.
bool R3DSTAD_ballingoal() {
    return stadium.ballEnd.has_value();
}
