/*
 * Loads the match's ground data, draws the ground with the game's own drawing code and reads the
 * back window into a Frame for the tests to examine. A test calls startDisplay first, then either
 * startGround, or loadFiles and loadGround when it wants to change the data in between. film and
 * filmSky aim the camera, which leaves the view in view_, and the drawing and onScreen work from
 * that. Much of the state lies in globals such as matchsettings, matchsnapshot and scenesettings,
 * which loadFiles fills. freeGround undoes the loading and also runs from the destructor.
 */
#include "tests/game/present/ground/ground_fixture.h"

#include <cstdlib>
#include <numbers>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/engine/pitch.h"
#include "game/present/ground/aim_arrow.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/corner_flags.h"
#include "game/present/ground/goals.h"
#include "game/present/ground/host.h"
#include "game/present/ground/misc_texture.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/penalty_spots.h"
#include "game/present/ground/pitch_lines.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/sky.h"
#include "game/present/ground/stadium.h"
#include "game/present/ground/team_flags.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/files/paths.h"
#include "game/shell/video/fog.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/win/gfx/zones.h"

namespace {

constexpr Vec3f kLights[] = {{8640, 9600, 6400}};

constexpr MatchFile kGroundFiles[] = {
    MatchFile::RenderParameters, MatchFile::StadiumModel, MatchFile::StadiumShapes,
    MatchFile::BoardsModel,      MatchFile::BoardShapes,  MatchFile::SecondBoardShapes,
    MatchFile::PitchModel,       MatchFile::PitchShapes,  MatchFile::Turf,
    MatchFile::NetShadowShapes,  MatchFile::MiscShapes,   MatchFile::PropModels,
    MatchFile::StadiumPalette,   MatchFile::EraPalette,   MatchFile::BallShapes,
    MatchFile::TeamFlags,        MatchFile::WeatherShapes};

// Assigns the whole snapshot, so the fields not named here go back to their defaults and nothing
// of an earlier test's ball or positions stays.
void measurePitch() {
    PITCH_setgeometry(0);
    matchsnapshot = {.pitchLength = pitch.length,
                     .pitchWidth = pitch.width,
                     .penaltyAreaDepth = pitch.penaltyareadepth,
                     .penaltyAreaWidth = pitch.penaltyareawidth,
                     .goalAreaDepth = pitch.goalareadepth,
                     .goalAreaWidth = pitch.goalareawidth,
                     .centreCircleRadius = pitch.centrecircleradius};
}

// Reads row by row, the layout that Frame::at relies on: index 641 is column 1 of row 1. readpixel
// gives the value as the window stores it, so getargb has to turn it into a colour.
Frame readFrame() {
    Frame frame;
    selectbackwindow();
    for (int index = 0; index < Frame::kWidth * Frame::kHeight; ++index)
        frame.pixels.push_back(getargb(readpixel(index % Frame::kWidth, index / Frame::kWidth)));
    releasecurrentwindow();
    return frame;
}

// Writes nothing without the folder variable or a name. The back end's name goes into the file
// name, so that runs on different cards don't overwrite each other's frames.
void saveFrame(const Frame& frame, std::string_view name) {
    const char* folder = std::getenv("VANT_FRAME_FOLDER");
    if (!folder || name.empty()) return;
    const char* backEnd = R3D_isd3d() ? "glyda" : R3D_ispowervr() ? "orbita" : "software";
    std::ofstream file(std::string(folder) + "/" + std::string(name) + "_" + backEnd + ".ppm", std::ios::binary);
    file << "P6 " << Frame::kWidth << " " << Frame::kHeight << " 255\n";
    for (const uint32_t pixel : frame.pixels) file << char(pixel >> 16) << char(pixel >> 8) << char(pixel);
}

}  // namespace

// Coordinates are cut toward zero: (10.9, 3.2) reads column 10 of row 3. An index beyond the frame
// throws, but an x of 640 lands on the next row, so x has to be kept within the width.
Vec3 Frame::at(Vec2f point) const {
    const uint32_t pixel = pixels.at(static_cast<int>(point.y) * kWidth + static_cast<int>(point.x));
    return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
}

// Expects a fresh working directory: creating the link throws if "data" is already there. The
// settings file and the link come before the calls that load settings and set up files and paths.
void GroundTest::startDisplay(CardType card) {
    if (card == CardType::Software) {
        ASSERT_TRUE(selectdisplaymode(Frame::kWidth, Frame::kHeight, 8));
    } else {
        start(card);
    }
    zoneinit([] {}, 100);
    std::ofstream(std::string(platform::kSettingsFileName)) << "Language = English\nCD Drive = .\n";
    std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
    platform::loadSettings();
    FILE_init();
    PATH_init();
}

// Snow and training are played by day, and training in clear weather. The settings and the pitch's
// measures are set before the modules are initialised, and the file names before MDATA_load runs
// over kGroundFiles.
void GroundTest::loadFiles(Conditions conditions) {
    const bool night = conditions == Conditions::Night;
    matchsettings.gametype = conditions == Conditions::Training ? GameType::Training : GameType::Friendly;
    matchsettings.weather = conditions == Conditions::Snow ? Weather::Snow : Weather::Clear;
    matchsettings.pitchRow = 1;
    const auto weather = static_cast<int32_t>(matchsettings.weather);
    measurePitch();

    R3DSTAD_setfiles(1, static_cast<int32_t>(night ? TimeOfDay::Night : TimeOfDay::Day), weather);
    MDATA_setname(MatchFile::MiscShapes, R3D_ishardware() ? "misc16.fsh" : "misc8.fsh");
    R3DBALL_init();
    R3DPITCH_init();
    R3DSTAD_init();
    for (const MatchFile file : kGroundFiles) MDATA_load(file);
    scenesettings = {.parameters = R3DPARM_get(night ? kNightRenderParameters : kDayRenderParameters, weather),
                     .detailLevel = detailLevel};
    // From here on freeGround has something to release, even if the test stops before loadGround.
    loaded_ = true;
}

// The game's palette is built from the colours gathered between R3DPAL_histinit and R3DPAL_build,
// so whatever adds colours has to run between the two.
void GroundTest::loadGround() {
    R3DPAL_histinit();
    R3DPAL_histadd(0xFFFFFF, ColourPriority::Protected);
    R3DTEX_reset();
    R3DPIPE_init(kScenePoints, kScenePolygons, false, kMemLargest);
    R3DVIEW_init();
    R3D_initstates();
    // The array's order is the order of the calls.
    for (const auto load : {R3DPITCH_load, R3DSHAD_load, R3DSTAD_load, R3DLINE_addcolours, R3DCFLAG_load, R3DARROW_load,
                            R3DBALL_load, R3DSPOT_load, R3DTFLAG_load, R3DSTAD_setfog}) {
        load();
    }
    R3DPAL_histaddshape(*R3DSHAD_find("sa00")->shape, 0, R3D_ishardware() ? 0 : kTransparentIndex,
                        ColourPriority::Protected);
    MDATA_free(MatchFile::PropModels);
    R3DPAL_setgame(R3DPAL_build(kGameColourCount));
}

// Does both load steps and then starts the modules. The replay recorder is allocated here because
// film records a frame before it draws.
void GroundTest::startGround(Conditions conditions) {
    // As at the engine's start: no kick is aimed (an earlier case may have left its taker's address here).
    setpieceaim = {};
    loadFiles(conditions);
    loadGround();
    for (const auto start : {R3DSTAD_start, R3DBALL_start, R3DSPOT_start, R3DLINE_start, R3DPITCH_start, R3DCFLAG_start,
                             R3DARROW_start, R3DTFLAG_start}) {
        start();
    }
    R3DTEX_upload(R3DSHAD_slot());
    RPL_allocrecorder(kReplayRingSize, kMemLargest);
    R3DPAL_shadetable(0xCCCC, shadetable);
}

// The flag is read and cleared in one step, so the destructor's call does nothing after a test has
// already freed the ground itself.
void GroundTest::freeGround() {
    if (!std::exchange(loaded_, false)) return;
    for (const auto release : {RPL_freerecorder, R3DLINE_free, R3DPITCH_free, R3DSTAD_free, R3DBALL_free, R3DCFLAG_free,
                               R3DARROW_free, MDATA_freeall, R3DTEX_free, R3DPIPE_free, freeinversetable}) {
        release();
    }
}

// Angles are 16-bit, 65536 to a full turn, and the mask wraps negative ones: looking along +x
// gives -16384, kept as 49152. From (0, 300, -3000) to (0, 1400, 3000) the heading is 0 and the
// pitch 1891.
CameraView GroundTest::lookingAt(const Vec3& eye, const Vec3& target, int32_t fov) {
    const Vec3 sight = target - eye;
    const auto angle = [](double y, double x) {
        return static_cast<int32_t>(std::atan2(y, x) * 32768 / std::numbers::pi) & 0xFFFF;
    };
    return {angle(-sight.x, sight.z), angle(sight.y, std::hypot(sight.x, sight.z)), eye, fov};
}

// The rotation has to be in view_ before the translation is worked out, as the negated eye is
// turned by it. That puts the eye at the origin of the view.
void GroundTest::aim(const CameraView& camera) {
    framecamera = camera;
    R3DVIEW_setfov(camera.fov);
    view_ = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
    view_.t = R3DMATH_rotate(toWorld(-camera.eye.x, -camera.eye.y, -camera.eye.z), view_);
}

Frame GroundTest::filmSky(const CameraView& camera) {
    aim(camera);
    R3DVIEW_selecttarget();
    R3DVIEW_clear();
    R3DSKY_draw(view_);
    R3DVIEW_flush();
    releasecurrentwindow();
    return readFrame();
}

Frame GroundTest::filmCleared() {
    R3DVIEW_selecttarget();
    R3DVIEW_clear();
    R3DVIEW_flush();
    releasecurrentwindow();
    return readFrame();
}

// The ball is placed from the positions of the frame just recorded, so recording must come before
// RPLFRAME_positions. The window is released before readFrame, which selects the back window
// itself.
Frame GroundTest::film(const CameraView& camera, std::string_view name) {
    aim(camera);
    RPLREC_recordframe();
    const ShownPositions shown = RPLFRAME_positions();
    R3DBALL_setstate(shown.ball, shown.ballSprite);

    R3DVIEW_selecttarget();
    R3DVIEW_clear();
    drawScene();
    R3DVIEW_flush();
    releasecurrentwindow();
    Frame frame = readFrame();
    saveFrame(frame, name);
    return frame;
}

Vec2f GroundTest::onScreen(const Vec3& point) const {
    return R3DMATH_project(R3DMATH_transform(view_, toWorld(point.x, point.y, point.z)));
}

// The sky, pitch, lines and spots are drawn without the depth buffer, so each covers what came
// before it and their order matters. The stands and the moving things then use depth.
void GroundTest::drawScene() {
    R3D_fogoff();
    setdriverstate(DriverStateId::Shading, DriverShading::Gouraud);
    setdriverstate(DriverStateId::Filter, DriverFilter::Bilinear);
    setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::On);
    setdriverstate(DriverStateId::PvrTranslucentSort, DriverTranslucentSort::Full);
    setdriverstate(DriverStateId::DepthBuffer, false);
    R3DSKY_draw(view_);
    // The marking points are in pitch units, so the translation is scaled down from world units;
    // the rotation needs no change.
    R3DLINE_project({view_.m, view_.t * (1.0f / kWorldUnitsPerPitchUnit)});
    if (R3DPIPE_is3d()) R3DPITCH_draw3d(view_);
    if (!R3DPIPE_is3d() && scenesettings.texturedPitch) R3DPITCH_drawsoft();
    R3DLINE_draw();
    R3DSPOT_draw(view_);
    setdriverstate(DriverStateId::DepthBuffer, true);
    R3DSTAD_draw(view_);
    setdriverstate(DriverStateId::Cull, DriverCull::None);
    setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::On);
    drawMovingThings();
    setdriverstate(DriverStateId::Filter, DriverFilter::Nearest);
    R3DSTAD_drawlate(view_);
}

// Shadows are drawn before the things themselves, so that flags, ball and arrow cover them. A key
// holds the flag's number above its low 16 bits: 0x00021234 means flag 2.
void GroundTest::drawMovingThings() {
    std::array<uint32_t, kCornerFlagCount> keys{};
    const size_t flagCount = R3DCFLAG_sort(view_, keys, 0);
    R3DCFLAG_drawshadows(view_);
    if (R3DPIPE_is3d()) R3DNET_drawshadows(view_);
    R3DBALL_project(view_);
    R3DBALL_drawshadow(view_);
    R3DARROW_drawshadow(view_);
    for (const uint32_t key : std::span(keys).first(flagCount)) R3DCFLAG_draw(view_, key >> 16);
    // With the ball in a goal, ball and arrow are left out here, though their shadows are already
    // drawn.
    if (R3DSTAD_ballingoal()) return;
    R3DBALL_draw();
    R3DARROW_draw(view_, true);
}

// clang-format off
int64_t MATCH_cpurating() { return 3'000'000'000; }
std::span<const Vec3f> R3DPLYR_lights() { return kLights; }
bool R3DPLYR_lightshadows() { return true; }
// The second argument is ignored, so the slant is the same wherever the thing stands; the position
// becomes the translation.
Matrix34 R3DPLYR_lightmatrix(const Vec3f& position, const Vec3f&) { return {{1, 0, 0, -0.7f, 0, -0.7f, 0, 0, 1}, position}; }
// clang-format on
