/*
 * Notes once a frame who controls the shown figures, then draws marks, labels and edge arrows from
 * those notes. loadFigureMarkers looks up the pictures and clears the state. updateFigureControls
 * must run before the drawing functions of a frame, because it fills the records' control,
 * markers.allowed and markers.targetKind, which they only read. The 3D path tints a single control
 * picture by kind and fitness, while the other path has a picture for each kind, fitted to the
 * match palette by R3DPLYR_remapmarkers.
 */
#include "game/present/players/markers.h"

#include "game/data/options.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/players/figure_records.h"
#include "game/present/players/flat_marks.h"
#include "game/present/replay/recorder.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/controls/ports.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/font/text.h"
#include "lib/win/core/timer.h"

namespace {

constexpr int kMarkerKindCount = kRemoteMarkerKind + 1;
// Indexed by what markerKind gives, with the remote kind last. They serve as tints on the 3D path
// alone.
constexpr std::array<uint32_t, kMarkerKindCount> kMarkerColours = {0xFFFFFF50, 0xFF50FF50, 0xFF50FFFF, 0xFFFF5050,
                                                                   0xFFFF50FF};
constexpr int32_t kDimmestMarkerPercent = 25;
constexpr int32_t kBlinkTicks = 20;

// In world units.
constexpr float kTakerMarkRadius = 200;
// For the squares, this one and the target, the radius is half a side. For the diamonds it reaches
// from the centre to a corner.
constexpr float kTacticMarkRadius = 120;
constexpr float kControlMarkRadius = 160;
constexpr float kTargetRadius = 192;
constexpr float kMarkHeightOnPowerVr = 9;
constexpr float kLabelDrop = 65;

constexpr int kLabelFont = 0;
constexpr int kLabelShadowColour = 5;
constexpr float kLabelShadowDepth = 8;
constexpr float kLabelDepth = 7;

constexpr float kArrowSize = 32;
// Unscoped, because it indexes the arrows' turns.
enum EdgePlace { WithinView, BeforeView, BeyondView };
// By the place across, then the place down. The pictures point left and up-left.
constexpr std::array<std::array<int32_t, 3>, 3> kArrowQuarterTurns = {{{0, 1, 3}, {0, 0, 3}, {2, 1, 2}}};

using MarkerPictures = std::array<TextureEntry*, kMarkerKindCount>;
using ArrowPictures = std::array<TextureEntry*, kLocalMarkerKinds>;

struct Markers {
    MarkerPictures withBall{};
    MarkerPictures withoutBall{};
    MarkerPictures targets{};
    ArrowPictures straightArrows{};
    ArrowPictures cornerArrows{};
    TextureEntry* tacticMark = nullptr;
    TextureEntry* takerMark = nullptr;
    float height = 0;
    bool allowed = false;
    std::optional<int32_t> targetKind;
    // One state is enough for both sides, since at most one key player blinks at a time. Tactic
    // marks blink by a state in each record instead.
    Blinker keyPlayer;
};

Markers markers;

// Asking also drives the blinker: once more than 20 ticks have passed, it flips and counts afresh
// from now. Lit at tick 100, it goes dark at the first call from tick 121 on. A long gap between
// calls makes one flip, not several.
bool isLit(Blinker& blinker) {
    const int32_t now = timerticks;
    if (now - blinker.changedAt > kBlinkTicks) blinker = {now, !blinker.on};
    return blinker.on;
}

// The centre's own height is ignored, so the mark stays at markers.height even when the figure's
// position is above the ground.
void drawDiamond(const TextureEntry& picture, const Matrix34& view, const Vec3f& centre, float radius) {
    const auto corner = [&](float x, float z) { return Vec3f{centre.x + x, markers.height, centre.z + z}; };
    drawFlatMark(picture, view, {corner(0, -radius), corner(radius, 0), corner(0, radius), corner(-radius, 0)},
                 MapMode::Transparent);
}

void drawSquare(const TextureEntry& picture, const Matrix34& view, const Vec3f& centre, float radius) {
    const auto corner = [&](float x, float z) {
        return Vec3f{centre.x + x * radius, markers.height, centre.z + z * radius};
    };
    drawFlatMark(picture, view, {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)}, MapMode::Transparent);
}

// A marker grows dim as its player tires.
uint32_t markerTint(int32_t kind, const MatchPlayer& player) {
    // A higher playerstaminapercent means a more tired player here: 30 gives a fitness of 70. An
    // injured player counts as fully spent.
    const int32_t fitness = player.isInjured() ? 0 : 100 - playerstaminapercent(*player.attributes);
    // The floor keeps a spent player's mark at a quarter of its brightness instead of letting it
    // go black.
    const uint32_t percent = std::clamp(fitness, kDimmestMarkerPercent, 100);
    uint32_t tint = kOpaqueAlpha;
    // Each channel is scaled by itself, so that none spills into its neighbour. At 50 percent,
    // 0xFFFFFF50 becomes 0xFF7F7F28.
    for (const int shift : {0, 8, 16}) tint |= (kMarkerColours[kind] >> shift & 0xFF) * percent / 100 << shift;
    return tint;
}

void drawControlMark(const Matrix34& view, const PlayerRenderRecord& record) {
    // If both sides have a key player, the first side's is the one whose mark blinks.
    const MatchPlayer* blinking = matchteams[0].keyPlayer ? matchteams[0].keyPlayer : matchteams[1].keyPlayer;
    // The dark half of the blink is made by not drawing the mark. The blinker is asked last, so it
    // advances only when this player's mark is due.
    if (record.player == blinking && blinking->isHuman() && !isLit(markers.keyPlayer)) return;
    const MarkerPictures& pictures = record.control.holdsBall ? markers.withBall : markers.withoutBall;
    const int32_t kind = record.control.markerKind();
    if (!R3DPIPE_is3d()) return drawDiamond(*pictures[kind], view, record.position, kControlMarkRadius);
    // The tint is lasting sprite state, so it goes back to white below. Otherwise later sprites
    // would take the player's colour.
    R3DSPR_setcolour(markerTint(kind, *record.player));
    drawDiamond(*pictures.front(), view, record.position, kControlMarkRadius);
    R3DSPR_setcolour(kSpriteWhite);
}

// Gives an empty control, with human unset, for a player without a slot or a slot without a
// controller.
FigureControl controlOf(const MatchPlayer* player) {
    // A null player may match a slot that nobody uses, which is why the next line tests the player
    // as well as the result.
    const auto slot = std::ranges::find(controlslots, player, &ControlSlot::player);
    if (!player || slot == controlslots.end()) return {};
    const ControllerPortEntry* controller = CTRL_slotport(static_cast<int32_t>(slot - controlslots.begin()));
    if (!controller) return {};
    const bool remote = controller->port != NETSYNC_ownid();
    // The number means two things: the port for a remote controller, by which the label finds the
    // name, and the controller's number on this machine for a local one.
    return {true, remote, remote ? controller->port : controller->number, player == ball.holder};
}

void drawLabelText(std::string_view text, int x, int y, int colour, float depth) {
    R3DTEXT_setcolour(colour);
    VRF_setdepth(depth);
    fortextxy(text, x, y);
}

// Also moves `position` to where an arrow lies inside the edge that it is beyond.
EdgePlace bringToEdge(float& position, int32_t least, int32_t most) {
    // A point exactly on an edge still counts as within.
    if (position >= static_cast<float>(least) && position <= static_cast<float>(most)) return WithinView;
    const bool before = position < static_cast<float>(least);
    // The arrow is placed by its left or top side, so its size comes off at the far edge. In a
    // view from 0 to 640, a position of 700 becomes 608 and one of -5 becomes 0.
    position = before ? static_cast<float>(least) : static_cast<float>(most) - kArrowSize;
    return before ? BeforeView : BeyondView;
}

void drawEdgeArrow(Vec2f point, int32_t controller) {
    // This x is a sentinel, not a place on the screen. The arrow is centred across instead, and y
    // alone decides whether it lies at the top or the bottom.
    if (point.x == kBehindEyeMarker) point.x = (static_cast<float>(matchview.right()) - kArrowSize) / 2;
    const EdgePlace across = bringToEdge(point.x, matchview.left(), matchview.right());
    const EdgePlace down = bringToEdge(point.y, matchview.top(), matchview.bottom());
    if (across == WithinView && down == WithinView) return;
    const ArrowPictures& arrows =
        across != WithinView && down != WithinView ? markers.cornerArrows : markers.straightArrows;
    // A figure beyond the right edge but level with the view gives BeyondView and WithinView,
    // hence two quarter turns: the left arrow points right. Above the view, one turn makes it
    // point up.
    R3DSPR_drawrotated(*arrows[controller], point.x, point.y, {}, MapMode::Transparent,
                       kArrowQuarterTurns[across][down]);
}

}  // namespace

void loadFigureMarkers() {
    // Assigning the whole struct also clears the frame's state, so nothing shows until
    // updateFigureControls has allowed it.
    markers = {.tacticMark = R3DSHAD_find("spb0"),
               .takerMark = R3DSHAD_find("spt3"),
               .height = R3D_ispowervr() ? kMarkHeightOnPowerVr : 0};
    for (int kind = 0; kind < kMarkerKindCount; ++kind) {
        markers.withBall[kind] = R3DSHAD_find(formattext("sa%.2d", kind));
        markers.withoutBall[kind] = R3DSHAD_find(formattext("sb%.2d", kind));
        markers.targets[kind] = R3DSHAD_find(formattext("tgt%d", kind));
    }
    // Arrows exist for local controllers alone, so R3DPLYR_drawoffscreen must check the number
    // before it indexes them.
    for (int controller = 0; controller < kLocalMarkerKinds; ++controller) {
        markers.straightArrows[controller] = R3DSHAD_find(formattext("al%.2d", controller));
        markers.cornerArrows[controller] = R3DSHAD_find(formattext("aul%d", controller));
    }
    // The colours must be counted before the match palette is built, so this belongs to loading,
    // and the remapping follows later.
    if (!R3DPIPE_is3d())
        R3DPAL_histaddshape(*markers.withBall.front()->shape, 0, kTransparentIndex, ColourPriority::Protected);
}

void R3DPLYR_remapmarkers() {
    if (R3DPIPE_is3d()) return;
    const auto remap = [](std::span<TextureEntry* const> pictures) {
        for (const TextureEntry* picture : pictures) R3DPAL_remapshape(*picture->shape);
    };
    for (const MarkerPictures& pictures : {markers.withBall, markers.withoutBall, markers.targets}) remap(pictures);
    for (const ArrowPictures& pictures : {markers.straightArrows, markers.cornerArrows}) remap(pictures);
    remap(std::array{markers.tacticMark, markers.takerMark});
}

void updateFigureControls() {
    markers.allowed = !PAUSE_isactive() && !RPL_playing() && !RADAR_iscut(true);
    markers.targetKind.reset();
    // Records that are no longer shown are cleared too, since the loop below does not reach them
    // and R3DPLYR_indicatorkind would go on reporting their last controller.
    for (PlayerRenderRecord& record : figures.records) record.control = {};
    for (const int figure : shownFigures()) {
        PlayerRenderRecord& record = figures.records[figure];
        record.control = controlOf(record.player);
        // The target takes the kind of the human who holds the ball. In other stages, or with no
        // human holder, targetKind stays empty and no target is drawn.
        if (record.control.holdsBall && enginestate.aimStage == AimStage::BackWithTaker) {
            markers.targetKind = record.control.markerKind();
        }
    }
}

void R3DPLYR_drawtarget(const Matrix34& view) {
    if (!markers.targetKind || RPL_playing()) return;
    const Vec3& aim = setpieceaim.aimpoint;
    drawSquare(*markers.targets[*markers.targetKind], view,
               Vec3f{static_cast<float>(aim.x), 0, static_cast<float>(aim.z)} * kWorldUnitsPerPitchUnit, kTargetRadius);
}

void R3DPLYR_drawmarkers(const Matrix34& view, int figure) {
    PlayerRenderRecord& record = figures.records[figure];
    if (!markers.allowed || !record.player) return;
    // The taker is remembered until the next period starts, so in open play the mark would follow the last taker.
    if (OPTIONS_inforce().showTakerMark && !inOpenPlay() && record.player == setpieceaim.aimtaker) {
        drawDiamond(*markers.takerMark, view, record.position, kTakerMarkRadius);
    }
    if (record.player->playerflags.has(PlayerFlag::InTactic) && isLit(record.tacticMark)) {
        drawSquare(*markers.tacticMark, view, record.position, kTacticMarkRadius);
    }
    // The control mark is drawn last, after the taker's and the tactic mark around the same spot.
    if (record.control.human) drawControlMark(view, record);
}

void drawFigureLabel(const Matrix34& view, int figure) {
    const PlayerRenderRecord& record = figures.records[figure];
    if (OPTIONS_inforce().showPlayerNames != 1 || !markers.allowed || matchclock.matchflags.has(MatchFlag::TimeUp))
        return;
    // Players of other machines are labelled whether or not they have the ball. Anyone else is
    // labelled only while holding it, and then with the number alone.
    if (!record.control.remote && (!record.player || record.player != ball.holder)) return;
    const auto place = projectCorners(view, std::array{record.position - Vec3f{0, kLabelDrop, 0}});
    if (!place) return;
    const std::string text =
        record.control.remote
            ? formattext("%s (%d)", NETM_slotrecord(record.control.number).name.view(), record.shirtNumber)
            : formattext("%d", record.shirtNumber);
    R3DTEXT_setfont(kLabelFont);
    // Half the text's width is taken off to centre it: a text 30 wide at 200 starts at 185, with
    // its shadow at 186.
    const int x = truncateSaturated(place->screen[0].x) - textwidth(text) / 2;
    const int y = truncateSaturated(place->screen[0].y);
    drawLabelText(text, x + 1, y + 1, kLabelShadowColour, kLabelShadowDepth);
    drawLabelText(text, x, y, kGameTextWhite, kLabelDepth);
    // drawLabelText leaves its depth in force, so the default is put back for the texts that
    // follow.
    VRF_setdepth(kDefaultGlyphDepth);
}

void R3DPLYR_drawoffscreen() {
    if (!markers.allowed) return;
    for (const int figure : shownFigures()) {
        const PlayerRenderRecord& record = figures.records[figure];
        const FigureControl& control = record.control;
        // A remote player's number is a port, not a picture index, and he is not this machine's to
        // find, so he gets no arrow.
        if (control.human && !control.remote && !record.visible && control.number < kLocalMarkerKinds) {
            drawEdgeArrow(record.screenPosition, control.number);
        }
    }
}
