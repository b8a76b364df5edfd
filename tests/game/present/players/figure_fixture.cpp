/*
 * Brings up a display, plays a match into open play, draws it from a chosen camera and reads the
 * pixels back for the tests to judge. The steps build on each other: startDisplay, then loadFiles,
 * then loadFigures, and only then the drawing methods. Settings, camera and scene options travel
 * through globals such as matchsettings, framecamera and scenesettings, which the drawing code
 * shares. film and filmFigure end by copying the back page into `frame`, which colourAt and
 * colourOn look up. freeMatch undoes the loading, at the latest when the fixture is destroyed.
 */
#include "tests/game/present/players/figure_fixture.h"

#include <cstdlib>
#include <numbers>

#include "game/match/engine/engine.h"
#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/host.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/sky.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/screens/pause/pause_state.h"
#include "game/shell/controls/host.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/zones.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The software mode is opened at this size, and on every card the frame is read back and indexed
// by it.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Splits a pixel into red, green and blue from 0 to 255; the top byte is ignored.
Vec3f channelsOf(uint32_t pixel) {
    return {static_cast<float>(pixel >> 16 & 0xFF), static_cast<float>(pixel >> 8 & 0xFF),
            static_cast<float>(pixel & 0xFF)};
}

// Starts from plain settings and changes just what the pictures depend on, so both loadFiles and
// the figures see the same teams.
void chooseTeams() {
    matchsettings = plainMatchSettings();
    matchsettings.pitchRow = 1;
    matchsettings.sides[0].team.homeKit = {0, {KitRed, KitWhite}, 0, {KitWhite, KitRed}, 0, {KitPurple, KitWhite}};
    matchsettings.sides[1].team.homeKit = {2, {KitBlue, KitYellow}, 1, {KitYellow, KitBlue}, 1, {KitBlue, KitYellow}};
    for (MatchSide& side : matchsettings.sides) {
        for (uint8_t entry = 0; entry < side.squadsize; ++entry) {
            side.players[entry].shirtNumber = entry + 1;
            // The remainders walk the squad through the skin tones and hair styles in turn,
            // starting again when a count is reached.
            side.players[entry].appearance = {.skin = static_cast<uint8_t>(entry % kSkinToneCount),
                                              .hairStyle = static_cast<uint8_t>(entry % kHairStyleCount),
                                              .facialHair = kNoFacialHair};
        }
    }
}

// The order matters: sky, pitch and lines are painted over one another with the depth buffer off,
// then it is switched on for the stadium and the figures. Blending is on from the figures onward.
void drawScene(const Matrix34& view) {
    using enum DriverStateId;
    R3DPIPE_resetlayerdepth();
    setdriverstate(Shading, DriverShading::Gouraud);
    setdriverstate(Filter, DriverFilter::Bilinear);
    setdriverstate(DepthBuffer, false);
    R3DSKY_draw(view);
    // The lines are projected in pitch units, so the view's translation is scaled down from world
    // units while its rotation stays as it is.
    R3DLINE_project({view.m, view.t * (1.0f / kWorldUnitsPerPitchUnit)});
    R3DPIPE_is3d() ? R3DPITCH_draw3d(view) : R3DPITCH_drawsoft();
    R3DLINE_draw();
    setdriverstate(DepthBuffer, true);
    R3DSTAD_draw(view);
    setdriverstate(AlphaBlend, DriverAlphaBlend::On);
    R3DPLYR_drawall(view);
    R3DSTAD_drawlate(view);
    R3DPLYR_drawoffscreen();
}

}  // namespace

// The display comes first because later steps ask which card is in use. `softwareDepth` counts
// only for the software card.
void FigureTest::startDisplay(CardType card, int softwareDepth) {
    FILE_init();
    folder.linkGameData();
    inittimer(kDefaultTimerHz);
    if (card == CardType::Software) {
        ASSERT_TRUE(selectdisplaymode(kWidth, kHeight, softwareDepth));
    } else {
        start(card);
    }
    zoneinit([] {}, 100);
    // The stream is a temporary, so the file is closed and written out by the end of this
    // statement, before loadSettings reads it.
    std::ofstream(std::string(platform::kSettingsFileName)) << "Language = English\nCD Drive = .\n";
    platform::loadSettings();
    PATH_init();
}

// Needs startDisplay first, since the shapes and textures chosen here differ between hardware and
// software. Night goes with clear weather and day with snow.
void FigureTest::loadFiles(bool night) {
    using enum MatchFile;
    chooseTeams();
    matchsettings.weather = night ? Weather::Clear : Weather::Snow;
    const auto weather = static_cast<int32_t>(matchsettings.weather);
    R3DSTAD_setfiles(1, static_cast<int32_t>(night ? TimeOfDay::Night : TimeOfDay::Day), weather);
    MDATA_setname(MiscShapes, R3D_ishardware() ? "misc16.fsh" : "misc8.fsh");
    R3DPLYR_sethwtextures(R3D_ishardware());
    for (const auto init : {MATCH_takesnapshot, KIT_resetkeeperkits, R3DSKIN_init, R3DBALL_init, R3DPITCH_init,
                            R3DSTAD_init, R3DPLYR_init})
        init();
    // Loads by number from 0 up to and including MoveTable, so it relies on the order of the enum.
    // BallShapes is asked for by itself.
    for (int file = 0; file <= static_cast<int>(MoveTable); ++file) MDATA_load(static_cast<MatchFile>(file));
    MDATA_load(BallShapes);
    ASSERT_TRUE(initmatchengine(MDATA_get(MatchRow::Formations), MDATA_get(MatchRow::Motions),
                                MDATA_get(MatchRow::MoveTable), kMemLow));
    resetmatch(1);
    setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
    startmatchperiod(0);
    // Past the walk out of the tunnel.
    while (!inOpenPlay()) advancematch(kFixedOne, kFixedOne);
    // Taken again because the first snapshot was made before the match had advanced to open play.
    MATCH_takesnapshot();
    scenesettings = {R3DPARM_get(night ? kNightRenderParameters : kDayRenderParameters, weather), 3, true, true, 3};
    loaded_ = true;
}

// Three stages that must keep their order: the loaders run first, the game palette is then built
// and set, and the start functions follow once it is in place.
void FigureTest::loadFigures() {
    R3DPAL_histinit();
    R3DTEX_reset();
    R3DPIPE_init(kScenePoints, kScenePolygons, false, kMemLargest);
    for (const auto load :
         {R3DPLYR_loadjerseypal, R3DVIEW_init, R3D_initstates, R3DPITCH_load, R3DSHAD_load, R3DSTAD_load, R3DPLYR_load,
          R3DLINE_addcolours, R3DCFLAG_load, R3DARROW_load, R3DBALL_load}) {
        load();
    }
    // The models' file data can go only after the loaders above have run, as R3DPLYR_load is among
    // them.
    MDATA_free(MatchFile::PlayerModels);
    R3DPAL_setgame(R3DPAL_build(kGameColourCount));
    for (const auto start :
         {R3DSTAD_start, R3DPLYR_start, R3DBALL_start, R3DLINE_start, R3DPITCH_start, R3DCFLAG_start, R3DARROW_start})
        start();
    R3DTEX_upload(R3DSHAD_slot());
    RPL_allocrecorder(kReplayRingSize, kMemLargest);
}

void FigureTest::freeMatch() {
    // The exchange clears the flag as it reads it, so a test may call this itself and the
    // destructor's later call does nothing.
    if (!std::exchange(loaded_, false)) return;
    for (const auto release : {RPL_freerecorder, exitmatchengine, R3DPLYR_freejerseypal, R3DLINE_free, R3DPITCH_free,
                               R3DSTAD_free, R3DPLYR_free, R3DBALL_free, R3DCFLAG_free, R3DARROW_free, MDATA_freeall,
                               R3DTEX_free, R3DPIPE_free, freeinversetable}) {
        release();
    }
}

// The translation is the negated eye turned by the view's rotation, which puts the eye at the
// origin of view space. It uses the exact eye, while framecamera holds it rounded to pitch units.
void FigureTest::film(const Vec3f& eye, const Vec3f& target, std::string_view name, int32_t fov) {
    framecamera = cameraAt(eye, target, fov);
    Matrix34 view = {R3DMATH_anglesmatrix(framecamera.pitch, framecamera.heading, 0)};
    view.t = R3DMATH_rotate(eye * -1, view);
    drawView(view, fov);
    keepFrame(name);
}

// Angles are 16-bit, with 65536 to a full turn, and the mask wraps negative ones. Looking along +z
// gives a heading of 0, along -x 16384, and along +x -16384, which becomes 49152. Looking 45
// degrees down gives -8192, which becomes 57344.
CameraView FigureTest::cameraAt(const Vec3f& eye, const Vec3f& target, int32_t fov) {
    const Vec3f sight = target - eye;
    const auto angle = [](double y, double x) {
        return static_cast<int32_t>(std::atan2(y, x) * 32768 / std::numbers::pi) & 0xFFFF;
    };
    const auto inPitchUnits = [](float length) { return roundSaturated(length / kWorldUnitsPerPitchUnit); };
    return {angle(-sight.x, sight.z),
            angle(sight.y, std::hypot(sight.x, sight.z)),
            {inPitchUnits(eye.x), inPitchUnits(eye.y), inPitchUnits(eye.z)},
            fov};
}

// The eye arrives in whole pitch units and is scaled to world units and negated before it is
// turned. Nothing is copied into `frame` here.
void FigureTest::drawFrame(const CameraView& camera) {
    framecamera = camera;
    const auto away = [](int32_t coordinate) { return static_cast<float>(-coordinate * kWorldUnitsPerPitchUnit); };
    Matrix34 view = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
    view.t = R3DMATH_rotate({away(camera.eye.x), away(camera.eye.y), away(camera.eye.z)}, view);
    drawView(view, camera.fov);
}

// Records the frame before drawing it, so each call adds one to the replay recorder.
void FigureTest::drawView(const Matrix34& view, int32_t fov) {
    RPLREC_recordframe();
    R3DVIEW_setfov(fov);
    R3DVIEW_selecttarget();
    R3DVIEW_clear();
    drawScene(view);
    R3DVIEW_flush();
}

void FigureTest::filmFigure(int figure, float distance, std::string_view name) {
    // Recorded here so that the positions read next are current; drawView records once more when
    // the picture is drawn.
    RPLREC_recordframe();
    const ShownPositions shown = RPLFRAME_positions();
    const auto [place, facing] =
        figure == kRefereeFigure ? shown.referee : shown.players[sideOfFigure(figure)][figure % kPlayersPerTeam];
    const Vec3f chest = Vec3f{static_cast<float>(place.x), 60, static_cast<float>(place.z)} * kWorldUnitsPerPitchUnit;
    // Facing has 1024 steps to a turn: 0 looks along +z, and 256 gives a quarter turn, along +x.
    const double angle = facing * std::numbers::pi / 512;
    // He grows by the zoom, so that nobody comes between.
    constexpr float kLensDistance = 900;
    // The lens stays 900 units away along the ground; only the sign of `distance` counts here, and
    // a negative one puts it behind his back.
    const Vec3f towards = Vec3f{static_cast<float>(std::sin(angle)), 0, static_cast<float>(std::cos(angle))} *
                          std::copysign(kLensDistance, distance);
    // The wanted distance becomes a field of view: 900 gives 3201, about film's default, and 300
    // narrows it to 1098, so he looks three times as large.
    const auto fov =
        static_cast<int32_t>(std::atan(0.317 * std::abs(distance) / kLensDistance) * 32768 / std::numbers::pi);
    film(chest + towards + Vec3f{0, 200, 0}, chest, name, fov);
}

// The bone's matrix index depends on the level of detail he was drawn at, so it is looked up
// through the record's own level. The record must come from the frame that was last kept.
uint32_t FigureTest::colourOn(int figure, Bone bone, const Vec3f& point) const {
    const PlayerRenderRecord& record = figures.records[figure];
    return colourAt(
        R3DMATH_project(R3DMATH_transform(record.bones[figureModel(record.level).bones[bone]->index], point)));
}

void FigureTest::keepFrame(std::string_view name) {
    releasecurrentwindow();
    selectbackwindow();
    frame.clear();
    // Row by row from the top, so index 641 is the pixel at x 1, y 1; colourAt counts on this
    // order.
    for (int index = 0; index < kWidth * kHeight; ++index)
        frame.push_back(getargb(readpixel(index % kWidth, index / kWidth)));
    releasecurrentwindow();

    const char* folder = std::getenv("VANT_FRAME_FOLDER");
    if (!folder || name.empty()) return;
    // The card's number is part of the name, so the same scene on two cards gives two files.
    std::ofstream file(std::string(folder) + "/" + std::string(name) + "_" +
                       std::to_string(static_cast<int>(R3D_cardtype())) + ".ppm");
    file << "P6 " << kWidth << " " << kHeight << " 255\n";
    for (const uint32_t pixel : frame) file << char(pixel >> 16) << char(pixel >> 8) << char(pixel);
}

// Fractions are cut off: (10.7, 2.9) reads 2 * 640 + 10 = 1290. Only the final index is checked,
// by an exception, so x must itself lie within the width.
uint32_t FigureTest::colourAt(Vec2f point) const {
    return frame.at(static_cast<int>(point.y) * kWidth + static_cast<int>(point.x));
}

int brightnessOf(uint32_t pixel) {
    const auto [red, green, blue] = channelsOf(pixel);
    return static_cast<int>(std::max({red, green, blue}));
}

// Compares the direction of the colour, not its strength, so shading does not matter: (200, 100,
// 50) and (100, 50, 25) point the same way. The limit of 0.985 allows about ten degrees between
// them.
int kitColourOf(uint32_t pixel) {
    constexpr int kBrightestBlack = 64;
    constexpr float kLeastLikeness = 0.985f;
    // Black is settled first, because a dark pixel has hardly any direction to compare and a zero
    // one has none.
    if (brightnessOf(pixel) <= kBrightestBlack) return KitBlack;
    for (const TestColour colour : {KitRed, KitYellow, KitBlue, KitPurple, KitWhite}) {
        if (vecdot(vecnormalise(channelsOf(pixel)), vecnormalise(channelsOf(kitcolours[colour]))) > kLeastLikeness)
            return colour;
    }
    return -1;
}

// clang-format off
int64_t MATCH_cpurating() { return figureCpuRating; }
// Fixed answers that keep the match running: no test here sees it paused or in a pause menu.
bool PAUSE_isactive() { return false; }
PauseState PAUSE_ispaused() { return PauseState::None; }
bool controlsHostInPauseMenus() { return false; }
// clang-format on
