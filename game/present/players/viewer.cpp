/*
 * Shows one player on his own, outside a match, turning or in a second presentation.
 * PLYVIEW_create loads files, textures, models and motions in that order and then dresses the
 * model, and PLYVIEW_draw advances the motion and draws it. The pictures are recoloured at 8 bits
 * and then replaced in the model by copies at the display's depth. So PLYVIEW_fromdepth must put
 * the 8-bit ones back before the player is changed or the viewer destroyed.
 */
#include "game/present/players/viewer.h"

#include <algorithm>

#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_pose.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/players/faces.h"
#include "game/present/players/kit_colours.h"
#include "game/present/players/kit_textures.h"
#include "game/present/players/shirt_numbers.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"

namespace {

constexpr MemType kViewerMemory = kMemHigh;
constexpr std::string_view kMotionArchive = "data\\cmn\\ai\\moai.viv";
constexpr int kMotionStateCount = 100;
constexpr TextureSlotOptions kPersonalPage = {.width = 64, .height = 64};
constexpr std::array kPictureRows = {MatchRow::HomeKit, MatchRow::Skin, MatchRow::Shorts, MatchRow::Socks,
                                     MatchRow::Boots};

// About 228 degrees. The variant that does not turn keeps this angle.
constexpr uint16_t kFirstSpin = 41500;  // in 65536ths of a turn
// A full turn takes about 655 ticks.
constexpr int32_t kSpinPerTick = 100;
constexpr int32_t kLongestStep = 50;  // timer ticks

struct Presentation {
    std::string_view motion;
    Vec3f place;  // before the camera
};
// The first belongs to kViewerTurning, the second to any other variant.
constexpr std::array<Presentation, 2> kPresentations = {
    {{"ULSLGC5", {-240, -250, 1990}}, {"GLJOGA1", {-250, -260, 1990}}}};

struct PlayerViewer {
    bool active = false;
    int32_t variant = kViewerTurning;
    PlayerViewDesc shown;
    uint16_t spin = kFirstSpin;
    int32_t lastTicks = 0;
    std::span<uint8_t> clips;
    // Kept here and not in startMotion, which hands them to MO_indexmotions, so that they last as
    // long as the viewer. The first is the rest motion, then one for each presentation.
    std::array<MotionEntry, 1 + kPresentations.size()> motions{};
    MotionState* channel = nullptr;
    PersonalTextures textures = kNoPersonalTextures;
    WIND* face = nullptr;
    // The 8-bit pictures, while the model shows copies of them at the display's depth.
    std::array<ShapeRecord*, kMaxFigureTextures> ownShapes{};

    const Presentation& presentation() const { return kPresentations[variant != kViewerTurning]; }
};

PlayerViewer viewer;

// Limited to the size of ownShapes, so that each reference visited has a place to keep its 8-bit
// picture.
std::span<TextureRef> references() {
    const std::span<TextureRef> all = figureModel(0).object->textures;
    return all.first(std::min(all.size(), viewer.ownShapes.size()));
}

// The face and the back have no colours of their own, and take the library's.
void PLYVIEW_todepth(const ArgbPalette& palette) {
    // The library's palette is only borrowed: it is put back at the end, so that other conversions
    // are not affected.
    const ArgbPalette usual = std::exchange(libpalette, palette);
    for (size_t index = 0; TextureRef & reference : references()) {
        // Nulls are stored too, which keeps the indices in step with the references.
        viewer.ownShapes[index++] = reference.shape;
        if (reference.shape) reference.shape = convertshapedepth(*reference.shape, displaysize.depth);
    }
    libpalette = usual;
}

void PLYVIEW_fromdepth() {
    for (size_t index = 0; TextureRef & reference : references()) {
        // Puts the 8-bit picture back and frees the copy that it replaces. The stored pointer is
        // cleared as well, so a second call finds nothing to free.
        if (ShapeRecord* own = std::exchange(viewer.ownShapes[index++], nullptr))
            purgememadr(std::exchange(reference.shape, own));
    }
}

ArgbPalette PLYVIEW_recolour(const PlayerViewDesc& player) {
    const auto& colours = player.kitColours;
    const ArgbPalette palette = R3DPLYR_buildpalette(
        {kBankFirstSkin + player.skinTone, kBankFirstHair + player.hairColour, colours[0], colours[1], colours[2],
         colours[3], colours[4], colours[5], colours[6], kBankFirstLips + player.skinTone, kBankGloves,
         kBankAccentOfLightKits, kBankGrey, kBankBlack, kBankWhite},
        8);
    // The palette is written into the pictures themselves, so the references must hold the 8-bit
    // ones and not the copies.
    for (TextureRef& reference : references()) {
        if (reference.shape) R3DPAL_writeclut(*reference.shape, palette);
    }
    return palette;
}

void loadKit(const PlayerViewDesc& player) {
    // The remainder is taken unsigned, so that even a negative source gives an index from 0 to
    // kKeeperKitCount - 1.
    const auto keeperKit = static_cast<int32_t>(static_cast<uint32_t>(player.keeperKitSource) % kKeeperKitCount);
    MDATA_setname(MatchFile::HomeKit, player.goalkeeper ? R3DPLYR_kitfilename(keeperKit, KitFileType::Keeper)
                                                        : R3DPLYR_kitfilename(player.kit, KitFileType::Outfield));
    MDATA_load(MatchFile::HomeKit, kViewerMemory);
    // Each newly loaded file needs this again, since the mirroring is done to its own pictures.
    mirrorShirtFronts(MatchRow::HomeKit);
}

void changeKit(const PlayerViewDesc& player) {
    // No reference may keep a picture of the file that goes, even if the next file lacks it.
    ShapeFile* oldKit = MDATA_getparts(MatchRow::HomeKit);
    for (TextureRef& reference : references()) {
        // Compared by name, since the pictures of the kit are the ones about to go. findPictures
        // fills the gaps from the next file.
        if (findshape(oldKit, reference.name.view())) reference.shape = nullptr;
    }
    loadKit(player);
}

bool needsAnotherKit(const PlayerViewDesc& last, const PlayerViewDesc& next) {
    // Keepers always reload, because keeperKitSource is not among the things compared.
    return last.identity != next.identity || last.secondIdentity != next.secondIdentity || last.kit != next.kit ||
           last.goalkeeper || next.goalkeeper;
}

void findPictures(const PlayerViewDesc& player) {
    std::array<ShapeFile*, kPictureRows.size()> files;
    std::ranges::transform(kPictureRows, files.begin(), [](MatchRow row) { return MDATA_getparts(row); });
    for (TextureRef& reference : references()) {
        std::string name(reference.name.view());
        // The model's names for shorts and socks are placeholders: with shortsStyle 2, "hulg" is
        // looked up as "hsh2".
        if (name == "hulg") name = formattext("hsh%d", player.shortsStyle);
        if (name == "hllg") name = formattext("hsk%d", player.socksStyle);
        // A name that is in none of the files keeps its shape, which is how the face and back
        // windows stay in place.
        if (ShapeRecord* shape = R3DOBJ_findshape(name, files)) reference.shape = shape;
    }
}

// Needs the 8-bit pictures in the model, so PLYVIEW_setplayer calls PLYVIEW_fromdepth first.
void dress(const PlayerViewDesc& player) {
    R3DPLYR_selectvariants(0, hairMeshOf(player.hairStyle), 0,
                           player.goalkeeper ? HandKind::KeeperClosed : HandKind::Closed);
    // A screen may be in the middle of drawing.
    const WindowState screen = getwindowstate();
    R3DPLYR_drawface(*viewer.face, MatchRow::HighFaces,
                     {player.skinTone, player.hairColour, player.hairStyle, player.facialHair, player.face});
    R3DJBACK_viewerupdate();
    setwindowstate(screen);
    findPictures(player);
    // Recolouring runs first, as the argument, so the copies are made from pictures that already
    // have the new colours.
    PLYVIEW_todepth(PLYVIEW_recolour(player));
    // Remembered for needsAnotherKit, which compares the next player with this one.
    viewer.shown = player;
}

void loadFiles(const PlayerViewDesc& player) {
    loadKit(player);
    MDATA_setname(MatchFile::Skin, "skinsw.fsh");
    MDATA_setmember(MatchRow::HighModel, "shi.xxx");
    for (const MatchFile file : {MatchFile::CommonTextures, MatchFile::Skin, MatchFile::PlayerModels}) {
        MDATA_load(file, kViewerMemory);
    }
}

void PLYVIEW_textures() {
    PersonalTextures& textures = viewer.textures;
    textures[HighFaceTexture] = R3DTEX_create("hface", kPersonalPage);
    textures[HighBackTexture] = R3DTEX_create("hback", kPersonalPage);
    viewer.face = createFaceWindow(MatchRow::HighFaces, kViewerMemory);
    R3DTEX_addshape(textures[HighFaceTexture], 0, "hifa", viewer.face->shape());
    R3DJBACK_viewerwindow(textures[HighBackTexture], kViewerMemory);
    R3DPLYR_maketextures(FigureUse::Viewer);
}

void startMotion() {
    MO_initstates(kMotionStateCount, kViewerMemory);
    MO_settime(0);
    viewer.motions = {makeMotionEntry(kRestMotionName), makeMotionEntry(kPresentations[0].motion),
                      makeMotionEntry(kPresentations[1].motion)};
    MO_indexmotions(viewer.motions);
    viewer.clips = loadwholefile(kMotionArchive, kViewerMemory, {.fatal = true});
    const auto named = [](std::string_view member) {
        // A failure is reported as "archive|member", or as the archive alone if no member is
        // named.
        return member.empty() ? std::string(kMotionArchive) : std::string(kMotionArchive) + "|" + std::string(member);
    };
    std::string_view damaged;
    if (!MO_bindarchive(viewer.clips, &damaged)) return reportloadfailure(named(damaged));
    // The archive may bind and still lack a motion, so each one is checked before any is started.
    for (const MotionEntry& motion : viewer.motions) {
        if (!MO_available(&motion)) return reportloadfailure(named(motionName(motion)));
    }
    MotionPose rest;
    MO_defaultpose(rest);
    MO_startmotion(viewer.channel, {.motion = MO_findmotion(viewer.presentation().motion), .flags = kMotionLooping});
}

void moveOn() {
    const int32_t now = timerticks;
    // Time beyond 50 ticks is dropped, not made up later: after a pause of 300 the motion goes on
    // by 50. A clock that has gone back counts as 0.
    const int32_t ticks = std::clamp(now - std::exchange(viewer.lastTicks, now), 0, kLongestStep);
    // The 16-bit angle wraps at 65536, which is exactly one turn, so it needs no reset.
    if (viewer.variant == kViewerTurning) viewer.spin += kSpinPerTick * ticks;
    // Multiplying before dividing keeps the fraction until the end. A rate of 0 would divide by
    // zero, so the motion time then stands still.
    if (const int32_t rate = TIMERHZ; rate > 0) MO_addtime(ticks * kTicksPerSecond * kMotionTick / rate);
    MO_advanceall(viewer.channel);
}

}  // namespace

void PLYVIEW_create(const PlayerViewDesc& description, int32_t variant) {
    // Frees the former viewer first, since the loading below would overwrite what it holds.
    // Without one this does nothing.
    PLYVIEW_destroy();
    viewer = {.active = true, .variant = variant, .lastTicks = timerticks};
    R3DPIPE_init(kScenePoints, kScenePolygons, true, kViewerMemory);
    R3DVIEW_initviewer();
    R3DTEX_reset();
    loadFiles(description);
    PLYVIEW_textures();
    R3DPLYR_loadmodels(FigureUse::Viewer, viewerTextureSet(viewer.textures), kViewerMemory);
    startMotion();
    dress(description);
}

void PLYVIEW_setplayer(const PlayerViewDesc& description) {
    if (!viewer.active) return;
    // Must come before the kit changes: the copies would otherwise be overwritten without being
    // freed, and the recolouring would not reach the 8-bit pictures.
    PLYVIEW_fromdepth();
    if (needsAnotherKit(viewer.shown, description)) changeKit(description);
    dress(description);
}

void PLYVIEW_draw() {
    if (!viewer.active) return;
    moveOn();
    FigureModel& model = figureModel(0);
    // Starts from the rest pose, on top of which the channel then puts the motion.
    MotionPose pose = MO_restpose();
    MO_pose(viewer.channel, pose);
    applyFigurePose(model, pose);
    FigureBones bones;
    R3DPIPE_bonematrices(*model.object, {R3DMATH_anglesmatrix(0, viewer.spin, 0), viewer.presentation().place}, bones,
                         PoseForm::Quaternion);
    R3DPIPE_reset();
    R3DPIPE_drawskinned(*model.object, bones, SkinnedDrawMode::Plain);
    R3DPIPE_flush();
}

void PLYVIEW_destroy() {
    if (!viewer.active) return;
    // The references belong to the models, so the copies must be freed while the models still
    // exist.
    PLYVIEW_fromdepth();
    freeFigureModels();
    MDATA_freeall();
    purgewindow(viewer.face);
    R3DJBACK_viewerfree();
    forgetKitTextures();
    R3DTEX_free();
    R3DPIPE_free();
    MO_exitstates();
    // The clips go after MO_exitstates, so that no motion state is left that could still read
    // them.
    purgememadr(viewer.clips.data());
    // Clears `active`, which makes drawing, changing the player and destroying again do nothing.
    viewer = {};
}
