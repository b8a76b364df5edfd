/*
 * Draws one frame's players, referee, corner flags, ball and aim arrow over their shadows.
 * R3DPLYR_drawall takes positions and gathers a list of keys, then poses the figures and lays down
 * shadows and markers, and last sorts the list and draws it from back to front. Figures of one
 * level share a model, so poseFigure keeps each figure's bones in his record, and
 * R3DPLYR_drawplayer dresses the model from that record just before drawing. Detail settings, card
 * and shade last from frame to frame; the keys start afresh. loadFigurePass comes first, then
 * startFigurePass, then the frames.
 */
#include "game/present/players/figure_pass.h"

#include <cmath>

#include "game/match/rules/foul.h"
#include "game/match/rules/scenario.h"
#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/goals.h"
#include "game/present/ground/host.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/players/detail_levels.h"
#include "game/present/players/figure_records.h"
#include "game/present/players/figure_shadows.h"
#include "game/present/players/markers.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/video/fog.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/radix_sort.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/fixed_projection.h"

namespace {

// In world units.
constexpr float kNearestFigure = 44;
// The greatest depth that fits in the sixteen bits below the object's number in a key.
constexpr float kFarthestObject = 65535;
// Absent players are put exactly here, and isInSight accepts only smaller coordinates.
constexpr float kOutOfTheGround = 19200;
constexpr float kFigureHeight = 448;
// The margins are world lengths, which R3DPLYR_offscreen turns into screen lengths at the figure's
// depth.
constexpr int32_t kViewMarginAcross = 400;
constexpr int32_t kViewMarginDown = 500;
constexpr int32_t kKeeperInActionDistance = 1280;
constexpr int32_t kFirstPowerVrShadowHeight = -3;

constexpr int32_t kShadowBrightness = 0xCCCC;
constexpr uint32_t kRedCardColour = 0xFFC80000;
constexpr uint32_t kYellowCardColour = 0xFFC8C800;
// Offsets in the space of the forearm bone, mirrored in z between the two arms.
constexpr Vec3f kCardInLeftHand = {98, 0, 8};
constexpr Vec3f kCardInRightHand = {98, 0, -8};

// A key of the draw list is the object's number above its depth.
constexpr int kObjectShift = 16;
// Must differ from the numbers of the figures and of the corner flags, since drawFromBackToFront
// tells objects apart by number alone.
constexpr uint32_t kBallObject = 255;
using DrawKeys = std::array<uint32_t, kMotionFigureCount + kCornerFlagCount + 1>;

struct FigurePass {
    DrawParams params;
    RemapTable shade{};
    PCOB* card = nullptr;
    uint32_t redCard = 0;  // as a flat texture reference takes them
    uint32_t yellowCard = 0;
    DrawKeys keys{};
    size_t keyCount = 0;
    bool ballDrawn = false;
};

FigurePass pass;

// Depth must lie from 0 to 65535, or it would spill into the object's number; its fraction is
// dropped. Figure 3 at depth 1200.7 gives 3 * 65536 + 1200 = 197808. Nothing checks for a full
// list, so an object may be entered once a frame at most.
void enterObject(uint32_t object, float depth) {
    pass.keys[pass.keyCount++] = object << kObjectShift | static_cast<uint32_t>(depth);
}

HandShape handShape(uint16_t tag, int shift) {
    return static_cast<HandShape>(tag >> shift & kTagHandMask);
}

bool eitherHandIs(uint16_t tag, HandShape shape) {
    return handShape(tag, kTagLeftHandShift) == shape || handShape(tag, kTagRightHandShift) == shape;
}

// Builds the card once, but works out the colours at each call. In software a colour becomes the
// index of the nearest palette entry, which is why the palette has to exist by then.
void R3DPLYR_initcards() {
    const ModelNode card = {.name = "card",
                            .vertices = {{0, 10, 0}, {0, 50, 0}, {30, 50, 0}, {30, 10, 0}},
                            .polygons = {{.corners = {{0}, {1}, {2}, {3}}}}};
    // Without culling the card shows from both sides.
    if (!pass.card) pass.card = R3DOBJ_build({{{"card", DrawKind::Flat}}, {card}}, CullMode::None, kMemLow);
    const auto flat = [](uint32_t colour) {
        return R3DPIPE_is3d() ? colour : kOpaqueAlpha | R3DPAL_nearestindex(colour);
    };
    pass.redCard = flat(kRedCardColour);
    pass.yellowCard = flat(kYellowCardColour);
}

// Recolours the one shared card and hangs it on the forearm. The referee's bones must already be
// those of this frame and of his present level, because the bone's index comes from that level's
// model. Nothing is drawn if the model lacks the forearm.
void R3DPLYR_drawcard(const PlayerRenderRecord& referee, bool leftHand) {
    const PCOBBone* forearm = figureModel(referee.level).bones[leftHand ? BoneLeftForearm : BoneRightForearm];
    if (!forearm) return;
    pass.card->textures.front().colour = foulrecord.card == Card::Red ? pass.redCard : pass.yellowCard;
    const Matrix34 inHand = {.t = leftHand ? kCardInLeftHand : kCardInRightHand};
    R3DPIPE_drawrigid(*pass.card, R3DMATH_compose(inHand, referee.bones[forearm->index]));
}

// Brings the displayed frame's positions into world units. Places in the line-up beyond the side's
// count get a spot that isInSight rejects. The ball's state is set here too, before shadowKindOf
// measures how far a keeper is from it.
void takePositions() {
    const ShownPositions shown = RPLFRAME_positions();
    const auto inWorld = [](const Vec3& point) {
        return Vec3f{static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)} *
               kWorldUnitsPerPitchUnit;
    };
    for (int side = 0; side < kTeamCount; ++side) {
        for (int index = 0; index < kPlayersPerTeam; ++index) {
            figures.records[figureOf(side, index)].position = index < shown.playerCounts[side]
                                                                  ? inWorld(shown.players[side][index].position)
                                                                  : Vec3f{kOutOfTheGround, 0, kOutOfTheGround};
        }
    }
    figures.records[kRefereeFigure].position = inWorld(shown.referee.position);
    R3DBALL_setstate(shown.ball, shown.ballSprite);
}

// Widens the view by a margin that shrinks with distance, so that a figure whose origin is outside
// but whose limbs reach in is kept. At depth 800 the margin across is 400 / 800, or half of
// xscale. Depth must be at least 1, because it is truncated and then divided by.
bool R3DPLYR_offscreen(Vec2f point, float depth) {
    const auto across = static_cast<float>(fixedprojection.xscale * kViewMarginAcross / truncateSaturated(depth));
    const auto down = static_cast<float>(-fixedprojection.yscale * kViewMarginDown / truncateSaturated(depth));
    return static_cast<float>(matchview.left()) > point.x + across ||
           point.x - across > static_cast<float>(matchview.right()) ||
           static_cast<float>(matchview.top()) > point.y + down ||
           point.y - down > static_cast<float>(matchview.bottom());
}

// The depth limits are tested first, which keeps R3DPLYR_offscreen from dividing by zero.
bool isInSight(const PlayerRenderRecord& record) {
    const float depth = record.cameraPosition.z;
    return depth >= kNearestFigure && depth <= kFarthestObject && !R3DPLYR_offscreen(record.screenPosition, depth) &&
           record.position.x < kOutOfTheGround && record.position.z < kOutOfTheGround;
}

// Projects the shown figures, enters those in sight into the draw list and measures them for the
// choice of detail. Sizes are cleared first, so a figure out of sight counts as size 0. The levels
// must be chosen before poseFigure reads them.
void placeFigures(const Matrix34& view) {
    const bool scripted = SCN_isactive();
    pass.params.sizes = {};
    for (const int figure : shownFigures()) {
        PlayerRenderRecord& record = figures.records[figure];
        record.cameraPosition = R3DMATH_transform(view, record.position);
        record.screenPosition = R3DMATH_project(record.cameraPosition);
        // Keeps last frame's answer while storing the new one. isInSight reads the camera and
        // screen positions, so both are set above.
        record.wasVisible = std::exchange(record.visible, isInSight(record));
        if (!record.visible) continue;
        enterObject(figure, record.cameraPosition.z);
        // Everybody is favoured but the first controller's player without the ball.
        const bool favoured = !record.control.isFirstControllersWithoutBall();
        // The sum gives a favour of 0, 1 or 2: a favoured figure in a scripted scene gets 2, and
        // the first controller's player without the ball gets 0 in open play.
        pass.params.sizes[figure] =
            R3DPLYR_objectsize(R3DMATH_projectedheight(view, record.position, kFigureHeight), favoured + scripted);
    }
    R3DPLYR_chooselevels(pass.params, !scripted);
}

// A keeper shows his arms when near the ball, other figures when a hand is reaching. Otherwise the
// chosen detail decides, so the order of ShadowKind must agree with the numbers in params.shadows.
ShadowKind shadowKindOf(int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    const bool showsArms = figureKeepsGoal(figure)
                               ? R3DMATH_octdistance(record.position, R3DBALL_position()) < kKeeperInActionDistance
                               : eitherHandIs(record.poseTag, HandShape::Reach);
    return showsArms ? ShadowKind::FineWithArms : static_cast<ShadowKind>(pass.params.shadows[figure]);
}

// Averages two directions in turns the short way round. For 0.9 and 0.2 the difference exceeds
// half a turn, so one turn is added: (1.1 + 1) / 2 = 1.05, which wraps to 0.05. A plain mean of
// 0.55 would point the opposite way.
float meanFacing(float first, float second) {
    const float mean = (first + second + (std::abs(first - second) > 0.5f ? 1 : 0)) / 2;
    return mean - std::floor(mean);
}

// Poses the shared model and copies the result into the record, because the next figure of the
// same level overwrites the model.
void poseFigure(const Matrix34& view, int figure) {
    PlayerRenderRecord& record = figures.records[figure];
    record.level = pass.params.levels[figure];
    record.shadow = shadowKindOf(figure);
    FigureModel& model = figureModel(record.level);
    record.poseTag = R3DPLYR_posemodel(figure, model, record.level == 0);
    // The facing is read from the model as just posed, so this must follow the pose. It is
    // averaged with the last frame's to steady the light; a figure that has just come into sight
    // has no recent value and takes the new one whole.
    if (scenesettings.directionalLight) {
        const float facing = R3DPLYR_facing(record.level);
        record.facing = record.wasVisible ? meanFacing(record.facing, facing) : facing;
    }
    // Takes the view's rotation with the figure's own camera position, which leaves the bones in
    // camera space. The referee's build is applied to these finished matrices.
    R3DPIPE_bonematrices(*model.object, {view.m, record.cameraPosition}, record.bones, PoseForm::Quaternion);
    if (figure == kRefereeFigure) R3DPLYR_refscale(record.bones);
}

void drawGrassUnder(const Matrix34& view, const Matrix34& toWorld, int figure) {
    if (!R3DPIPE_is3d()) {
        R3DPLYR_drawmarkers(view, figure);
        return R3DPLYR_drawshadow(view, toWorld, figure);
    }
    // Layered shadows lie at the far plane, where fog would swallow them.
    if (R3D_isd3d()) R3D_fogoff();
    R3DPLYR_drawshadow(view, toWorld, figure);
    // The shadow may leave other culling and depth bias set, so both are put right for the
    // markers.
    setdriverstate(DriverStateId::Cull, DriverCull::None);
    setdriverstate(DriverStateId::SceneDepthBias, 0);
    R3DPLYR_drawmarkers(view, figure);
    if (R3D_isd3d()) R3D_fogon();
}

// All shadows and markers go down before the first body is drawn, so that no shadow falls over a
// figure. Figures out of sight are posed too, but cast nothing.
void poseFiguresOverShadows(const Matrix34& view) {
    const Matrix34 toWorld = R3DMATH_invert(view);
    int32_t shadowHeight = kFirstPowerVrShadowHeight;
    for (const int figure : shownFigures()) {
        poseFigure(view, figure);
        if (!figures.records[figure].visible) continue;
        // Gives each visible figure a shadow plane of its own: -3 for the first, then -4, -5 and
        // so on.
        if (R3D_ispowervr()) setFigureShadowHeight(shadowHeight--);
        drawGrassUnder(view, toWorld, figure);
    }
}

// A ball in the goal counts as drawn already and stays out of the list, though its shadow is still
// laid. One behind the camera or too deep for a key gets neither.
void placeBall(const Matrix34& view) {
    const float depth = R3DBALL_project(view);
    pass.ballDrawn = R3DSTAD_ballingoal();
    if (depth < 0 || depth >= kFarthestObject) return;
    R3DBALL_drawshadow(view);
    if (!pass.ballDrawn) enterObject(kBallObject, depth);
    R3DARROW_drawshadow(view);
}

// Each vertex knows its light from four directions, of which two are mixed.
void lightByFacing(PCOB& model, float facing) {
    constexpr int32_t kDirectionsPerTurn = 1024;
    constexpr int32_t kQuarter = kDirectionsPerTurn / 4;
    constexpr int32_t kDirectionOfLight = 554;
    constexpr int32_t kLastWord = 3;
    const int32_t angle = truncateSaturated((facing - 0.25f) * 65536 + 0.5f);
    // Shifting by 6 brings 65536 steps a turn down to 1024, and the mask wraps negative angles.
    // Facing 0.25 gives 0 + 554, which is quarter 2 with remainder 42, so words 1 and 0 are mixed.
    // Facing 0.5 gives 810, quarter 3, and the second word wraps round to 3.
    const int32_t direction = ((angle >> 6) + kDirectionOfLight) & (kDirectionsPerTurn - 1);
    const int32_t quarter = direction / kQuarter;
    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(direction % kQuarter, sine, cosine);
    // Cosine and sine weigh the two neighbouring directions: at remainder 0 the first has all the
    // weight, and it passes to the second as the remainder grows.
    R3DOBJ_blendlight(model, kLastWord - quarter, cosine >> 8, kLastWord - (quarter + 1) % 4, sine >> 8);
}

// The model is shared, so its light is set anew for each figure. Shading by position takes the
// pitch's brightness where he stands, and needs both the machine's detail and the scene to allow
// it.
void lightFigure(PCOB& model, const PlayerRenderRecord& record) {
    if (pass.params.detail.positionShading && scenesettings.positionShading) {
        const uint32_t light = R3DPARM_ramp(scenesettings.parameters.playerRamp, R3DPITCH_brightness(record.position));
        R3DOBJ_setcolour(model, light, !scenesettings.directionalLight);
    }
    if (scenesettings.directionalLight) lightByFacing(model, record.facing);
}

// Adds what the figure holds to his batch, so that it sorts among his fingers. True when his hands are busy.
bool drawWhatHeHolds(const Matrix34& view, int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    if (figure == kRefereeFigure) {
        if (!eitherHandIs(record.poseTag, HandShape::Card)) return false;
        R3DPLYR_drawcard(record, handShape(record.poseTag, kTagLeftHandShift) == HandShape::Card);
        return true;
    }
    // Hands shaped for a ball count as busy even when he holds none.
    if (!(record.poseTag & kTagBallInHands)) return eitherHandIs(record.poseTag, HandShape::Ball);
    // In software the ball joins his batch, and marking it drawn keeps its own key from drawing it
    // again later. In 3D it is left to that key.
    if (!R3DPIPE_is3d() && !R3DSTAD_ballingoal()) {
        R3DBALL_drawagain(view);
        pass.ballDrawn = true;
    }
    return true;
}

// Needs the bones and level that poseFigure stored this frame. Variants, materials and light are
// all set before the draw, because the shared model still carries those of the figure drawn
// before.
void R3DPLYR_drawplayer(const Matrix34& view, int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    PCOB& model = *figureModel(record.level).object;
    // Called for keepers as well, since it may add the ball to the batch; their hands stay
    // KeeperOpen whatever it returns, but the answer still picks the flush.
    const bool handsBusy = drawWhatHeHolds(view, figure);
    const HandKind hands = figureKeepsGoal(figure) ? HandKind::KeeperOpen
                           : handsBusy             ? HandKind::Open
                                                   : HandKind::Closed;
    R3DPLYR_selectvariants(record.level, hairMeshOf(record.looks.hairStyle),
                           record.poseTag >> kTagHeadShift & kTagHeadMask, hands);
    R3DPLYR_restorematerials(record.level, record.materials[record.level], record.looks.skin,
                             record.colourTable.data());
    if (figuresAreLit()) lightFigure(model, record);
    R3DPIPE_drawskinned(model, record.bones, SkinnedDrawMode::FrontTriangles);
    if (!R3DPIPE_is3d()) settranslatetable(record.colourTable.first<kPaletteSize>());
    handsBusy ? R3DPIPE_flush() : R3DPIPE_flushremap();
    R3DPIPE_reset();
    drawFigureLabel(view, figure);
}

// Nearer objects are drawn later and so cover farther ones. The high half of a key tells what to
// draw: 197808 >> 16 is figure 3 again.
void drawFromBackToFront(const Matrix34& view) {
    DrawKeys scratch;
    const std::span<uint32_t> keys = std::span(pass.keys).first(pass.keyCount);
    radixsort16(keys, scratch);
    if (R3DPIPE_is3d())
        setdriverstate(DriverStateId::Shading, figuresAreLit() ? DriverShading::Gouraud : DriverShading::Flat);
    R3DPIPE_reset();
    for (const uint32_t key : keys) {
        const uint32_t object = key >> kObjectShift;
        if (object < kMotionFigureCount) {
            R3DPLYR_drawplayer(view, static_cast<int>(object));
        } else if (object != kBallObject) {
            R3DCFLAG_draw(view, object);
        } else if (!pass.ballDrawn) {
            R3DBALL_draw();
            // The arrow goes with the ball's key, so it is passed over when the ball has been
            // drawn elsewhere.
            R3DARROW_draw(view, true);
        }
    }
}

}  // namespace

// Replaces the whole state, including the card's pointer, so it must not follow startFigurePass
// without freeFigurePass between them.
void loadFigurePass() {
    pass = {.params = R3DPLYR_setparams(detailSetFor(MATCH_cpurating(), R3D_cardtype()))};
}

void startFigurePass() {
    R3DPAL_shadetable(kShadowBrightness, pass.shade);
    R3DPLYR_initcards();
}

void freeFigurePass() {
    R3DOBJ_free(pass.card);
    pass = {};
}

// The order matters. Positions come before anything that measures or projects them, and the shade
// table before the shadows that darken through it.
void R3DPLYR_drawall(const Matrix34& view) {
    setshadetable(pass.shade);
    takePositions();
    updateFigureControls();
    R3DPARM_setfog(&scenesettings.parameters.playerFog);
    R3DPLYR_drawtarget(view);
    // Starts the list over with the flags' keys; placeFigures and placeBall append after them.
    pass.keyCount = R3DCFLAG_sort(view, pass.keys, 0);
    if (R3DPIPE_is3d() && pass.params.detail.cornerFlagShadows) R3DCFLAG_drawshadows(view);
    if (R3DPIPE_is3d() && pass.params.detail.netShadows) R3DNET_drawshadows(view);
    placeFigures(view);
    poseFiguresOverShadows(view);
    placeBall(view);
    drawFromBackToFront(view);
}
