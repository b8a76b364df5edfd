/*
 * Runs the match overlays (the banner, its texts, the radar and the corner logo) and checks what
 * they draw, either as entries in the global recordedScene or as pixels of an 8-bit window. The
 * fixture brings up files, controls, strings, palette and fonts, and each test then sets the
 * match's globals before it calls an overlay. For the banner, timer ticks become input frames,
 * each frame is followed by one banner tick, and a draw is made only when a position or width is
 * asked for. The banner tests run once in software and once on the driver path, and the same
 * numbers must come out of both.
 */
#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "game/net/net_sync.h"
#include "game/present/overlay/banner.h"
#include "game/present/overlay/banner_text.h"
#include "game/present/overlay/corner_logo.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay_camera.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/font/text.h"
#include "tests/game/present/overlay/recorded_scene.h"
#include "tests/support/drawing.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr uint8_t kGrass = 7;
// Every entry of the shade table is set to this value, so a darkened pixel reads 9 whatever colour
// was there before.
constexpr uint8_t kShadedGrass = 9;
// The panel's offset inside the banner. With the banner at rest at (39, 375) the panel's corner is
// at (91, 413) on the screen.
constexpr ScreenPoint kPanel{52, 38};

// The work is done in the constructor, not in SetUp, so a derived fixture's constructor can
// already load its overlay. The window, folder and strings are members and so exist before the
// body runs, which KDLG_fillindex relies on.
class Overlays : public FilmedMatchTest {
protected:
    Overlays() {
        // The front end counts input frames from nothing as it opens, and the stand-in scene starts empty.
        INP_resetframes();
        // This wipes the whole scene, so a derived fixture has to fill in its layout and hardware
        // flag after this constructor, as Banner does.
        recordedScene = {};
        FILE_init();
        folder_.linkGameData();
        PATH_init();
        inittimer(kDefaultTimerHz);
        NETSYNC_op(NetSyncOp::Init);
        CTRL_op(ControlsOp::Init);
        // The mode has to be set before IGTEXT_loadfonts, as it decides which fonts are loaded: a
        // match leaves slot 5 empty, and a test below checks that.
        CTRL_setmode(ControlsMode::Match);
        KDLG_initindex(kLanguageStringCount);
        KDLG_fillindex(strings_);
        expandrgbpalette(defaultRgbPalette(), libpalette, kPaletteSize);
        shadetable.fill(kShadedGrass);
        matchview = {.screenWidth = 640, .screenHeight = 480, .width = 640, .height = 480};
        IGTEXT_loadfonts();
    }

    ~Overlays() override {
        // Teardown runs against the order of the constructor, fonts first and network last, while
        // the window and folder members are still alive.
        IGTEXT_freefonts();
        exittextstate();
        CTRL_op(ControlsOp::Exit);
        NETSYNC_op(NetSyncOp::Exit);
    }

    TestWindow screen{640, 480, 8, kGrass};

private:
    ScratchFolder folder_;
    Bytes strings_ = readFileBytes(gameFolder() / "data/cmn/fe/kdeng.bin");
};

// The parameter picks the back end: true draws through the driver into the recorded scene, false
// draws in software into the window.
class Banner : public Overlays, public testing::WithParamInterface<bool> {
protected:
    Banner() {
        recordedScene.hardware = GetParam();
        // The layout must be complete before IGBANNER_load and IGBANNER_start. Its last object, a
        // 4 x 4 square with no position given, marks the banner's top left corner for bannerY and
        // the piece test.
        recordedScene.layout.objects = {
            {.code = PopupText::Panel, .x = kPanel.x, .y = kPanel.y, .width = 400, .height = 53},
            {.code = PopupText::Player, .x = 100, .y = 44},
            {.code = PopupText::HomeScore, .x = 400, .y = 44},
            {.code = PopupText::AwayScore, .x = 400, .y = 68},
            {.type = PopupObjectType::FilledRectangle, .width = 4, .height = 4}};
        IGBANNER_load();
        IGBANNER_start();
    }
    ~Banner() override { IGBANNER_free(); }

    // Three units at a time, as a match does.
    static void runUntil(int32_t units) {
        // The loop ends at the first count that reaches the target. The targets used are multiples
        // of three, so they are met exactly: 102 units are 34 frames.
        while (INP_framecount() < units) {
            CTRL_sendlocal();
            delayticks(4);
            // A failed assertion leaves this function at once. Otherwise a frame that never came
            // would keep the count still and the loop would not end.
            ASSERT_TRUE(INP_takeframe());
            IGBANNER_tick();
        }
    }

    // Old sprites, quads and pixels are removed first, so a measurement sees this one draw alone.
    // The texts are left, since they are recorded when a request is composed and not here.
    void draw() {
        recordedScene.sprites.clear();
        recordedScene.quads.clear();
        clearwindow(kGrass);
        IGBANNER_draw();
    }

    // Software shows it by the square in its top left corner.
    std::optional<int> bannerY() {
        draw();
        if (GetParam()) {
            const auto& places = recordedScene.sprites["BA_L"];
            return places.empty() ? std::nullopt : std::optional(places[0].y);
        }
        // The first pixel that is not grass, in row order, belongs to the banner's top row, and
        // its index divided by the window's width of 640 gives that row: 389 * 640 + 39 = 248999
        // gives 389. An untouched window means no banner.
        const PixelValues pixels = screen.pixels();
        const auto ink = std::ranges::find_if(pixels, [](uint32_t pixel) { return pixel != kGrass; });
        if (ink == pixels.end()) return std::nullopt;
        return (ink - pixels.begin()) / 640;
    }

    // Gives the open width of the panel, and is valid only while the banner rests at y 375, since
    // both ways of measuring look at row 413.
    int panelWidth() {
        draw();
        float width = 0;
        for (const DrawnQuad& quad : recordedScene.quads) {
            // Each quad has to begin where the one before it ended, so the sum is the width of one
            // unbroken panel and not of pieces with gaps or overlaps.
            EXPECT_EQ(quad.left, 39 + kPanel.x + width);
            EXPECT_EQ(quad.top, 375 + kPanel.y) << "the panel hangs from its place in the banner";
            EXPECT_EQ(quad.bottom - quad.top, 53);
            // The source columns match the width on the screen to within one, so the panel is
            // uncovered as it opens and not stretched.
            EXPECT_NEAR(quad.rightColumn - quad.leftColumn, quad.right - quad.left, 1);
            width += quad.right - quad.left;
        }
        while (!GetParam() && readpixel(39 + kPanel.x + width, 375 + kPanel.y) == kShadedGrass) ++width;
        return static_cast<int>(width);
    }
};

// The whole course in units: wait until 102, rise until 153, open until 204, hold until 507, then
// close and sink in 51 each until 609. The checks fall inside these spans or on their ends.
TEST_P(Banner, AGoalWaitsRisesOpensHoldsAndLeaves) {
    matchlog.score = {2, 1};
    recordedScene.requests.push_back({.slot = PopupSlot::Goal});
    recordedScene.requests[0].text.assign("K Marsh");
    IGBANNER_tick();
    runUntil(99);
    EXPECT_TRUE(IGBANNER_pending());
    runUntil(102);
    // The texts appear as soon as the wait is over, in the order of the layout's objects, and the
    // scores come from matchlog.
    EXPECT_THAT(recordedScene.texts, ElementsAre("K Marsh", "2", "1"));
    runUntil(102 + 24);
    EXPECT_EQ(bannerY(), 389);

    constexpr int32_t opens = 102 + 51;
    runUntil(opens);
    EXPECT_EQ(bannerY(), 375);
    EXPECT_EQ(panelWidth(), 0);
    runUntil(opens + 9);
    EXPECT_EQ(panelWidth(), 180);

    constexpr int32_t holds = opens + 51;
    runUntil(holds + 303);
    EXPECT_EQ(panelWidth(), 400);
    runUntil(holds + 303 + 24);
    // Closing does not mirror the opening: 24 units take off just 44 of the 400 pixels, while the
    // first 9 units of opening showed 180.
    EXPECT_EQ(panelWidth(), 356);
    runUntil(holds + 303 + 2 * 51);
    EXPECT_EQ(bannerY(), std::nullopt);
    EXPECT_EQ(recordedScene.bannersEnded, 1);
}

// While a fade holds the picture, frames go by without a tick of the banner; afterwards it goes on where it stood.
TEST_P(Banner, StandsStillWhileItsClockIsPaused) {
    recordedScene.requests.push_back({.slot = PopupSlot::Goal});
    IGBANNER_tick();
    runUntil(102 + 24);
    EXPECT_EQ(bannerY(), 389);

    IGBANNER_pauseclock(true);
    // Thirty frames pass without a tick. Had they counted, the clock would stand at 216, past the
    // end of the rise at 153, and the banner would already be at 375.
    while (INP_framecount() < 102 + 24 + 90) {
        CTRL_sendlocal();
        delayticks(4);
        ASSERT_TRUE(INP_takeframe());
    }
    IGBANNER_pauseclock(false);
    runUntil(INP_framecount() + 3);
    const std::optional<int> y = bannerY();
    ASSERT_TRUE(y);
    EXPECT_LT(*y, 389) << "it still rises";
    EXPECT_GT(*y, 375) << "not yet at rest";
}

TEST_P(Banner, ASecondRequestFollowsWithoutEndingTheBanner) {
    recordedScene.requests.assign(2, {.slot = PopupSlot::Score});
    IGBANNER_tick();
    // Four movements of 51 and the hold of 303 make 507. Two more movements, to 609, bring the
    // second request's panel to its full width.
    constexpr int32_t secondRises = 4 * 51 + 303;
    runUntil(secondRises + 2 * 51);
    EXPECT_FALSE(IGBANNER_pending());
    EXPECT_EQ(panelWidth(), 400);
    EXPECT_EQ(recordedScene.bannersEnded, 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, Banner, testing::Bool(),
                         [](const auto& row) { return row.param ? "Driver" : "Software"; });

// On a card the banner's top 38 lines are copied into its first piece, "BA_L", as each request is composed: the square
// that the layout draws at the banner's top left lands at that piece's top left.
class BannerPieces : public Banner {};

TEST_P(BannerPieces, TheFirstPieceHoldsTheBannersTopLeft) {
    matchlog.score = {2, 1};
    recordedScene.requests.push_back({.slot = PopupSlot::Goal});
    recordedScene.requests[0].text.assign("K Marsh");
    IGBANNER_tick();
    runUntil(102);
    const TextureEntry* piece = R3DTEX_find("BA_L", {});
    ASSERT_NE(piece, nullptr);
    const ShapeRecord& shape = *piece->shape;
    // Row 1, column 1 lies within the 4 x 4 square, so this pixel carries the square's colour only
    // if the copy started at the banner's corner.
    EXPECT_EQ(loadPixel<uint8_t>(shape.pixels(), 1 * shape.width() + 1), 1);
}

// The competition's logo is copied whole into its piece, "LOGO": its first column lands in the piece's first column.
TEST_P(BannerPieces, TheLogoPieceHoldsTheWholeLogo) {
    // One row's pattern serves all 66 rows. The first and last columns differ from the 7 between
    // them, so a copy that is shifted or cut short shows up.
    PixelValues columns(52, 7);
    columns[0] = 5;
    columns[51] = 9;
    TestShape logo(ShapeType::Indexed8, 52, 66, columns);
    recordedScene.competitionLogo = &logo.shape();
    // The fixture started the banner before there was a logo, so it is started again to pick this
    // one up.
    IGBANNER_start();
    recordedScene.requests.push_back({.slot = PopupSlot::Goal});
    IGBANNER_tick();
    runUntil(102);
    const TextureEntry* piece = R3DTEX_find("LOGO", {});
    ASSERT_NE(piece, nullptr);
    const ShapeRecord& shape = *piece->shape;
    ASSERT_EQ(shape.width(), 52);
    // The first and last rows are read, ending with index 65 * 52 + 51 = 3431, the very last pixel
    // of the logo.
    for (const int row : {0, 65}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(loadPixel<uint8_t>(shape.pixels(), row * 52), 5);
        EXPECT_EQ(loadPixel<uint8_t>(shape.pixels(), row * 52 + 1), 7);
        EXPECT_EQ(loadPixel<uint8_t>(shape.pixels(), row * 52 + 51), 9);
    }
    recordedScene.competitionLogo = nullptr;
}

// The six pieces are registered in the group that their slot is laid out with, so that each gets its place.
TEST_P(BannerPieces, AreLaidOutInTheGroupTheyWereAddedIn) {
    ASSERT_EQ(recordedScene.groupsLaidOut.size(), 1u);
    for (const char* name : {"BA_L", "BA_R", "TX_L", "TX_R", "LOGO", "BOX"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(recordedScene.groupsAdded.contains(name));
        EXPECT_EQ(recordedScene.groupsAdded.at(name), recordedScene.groupsLaidOut[0]);
    }
}

// Only the driver path is run, because the software banner is drawn straight into the window and
// needs no pieces.
INSTANTIATE_TEST_SUITE_P(Cards, BannerPieces, testing::Values(true));

TEST_F(Overlays, BannerTextsNameTheRightSideOrdinalAndStage) {
    matchsettings.sides[0].standing = {.position = 3, .goalsAgainst = 8, .goalsFor = 20};
    matchsettings.sides[1].standing = {.points = 31, .lost = 4, .drawn = 1};
    matchsettings.gametype = GameType::Season;
    matchsettings.competitionType = CompetitionType::CustomCup;
    matchsettings.stage = StageType::RoundOf16;
    matchsettings.participants = 16;
    const PopupRequest request{.slot = PopupSlot::Possession, .side = 1, .competitionCount = 12};
    using enum PopupText;
    for (const auto& [code, text] : {std::pair{HomeRank, "3."},
                                     {HomeAgainst, "8"},
                                     {HomeFor, "20"},
                                     {AwayPoints, "31"},
                                     {AwayLost, "4"},
                                     {AwayDrawn, "1"},
                                     {AwayFigure, "40%"},
                                     {SideTeam, "Visitors"},
                                     {CompetitionGoalOrdinal, "12th goal in the cup"},
                                     {Clock, ""}}) {
        EXPECT_EQ(IGBANNER_text(request, {}, code), text);
    }
    // Sides are 0 and 1. The numbers just outside that range must give an empty name.
    for (const int side : {-1, 2}) EXPECT_EQ(IGTEXT_teamname(side, -1), "") << "no side " << side;

    // Each cup names only the stages that it plays; a custom cup's round of 16 opens it when it has 16 teams.
    struct StageCase {
        const char* name;
        GameType type;
        CompetitionType kind;
        uint32_t cup;
        StageType stage;
        uint32_t participants;
        LangString text;
    };
    using enum CompetitionType;
    // Cup numbers count from 0, so 2 is the third cup and 3 is already beyond it. The number of
    // participants matters to the custom cup's rows: the same round of 16 is the first round with
    // 16 teams and the second with 32.
    const StageCase stages[] = {
        {"a custom cup of 16", GameType::Season, CustomCup, 0, StageType::RoundOf16, 16, LangString::FirstRound},
        {"a custom cup of 32", GameType::Season, CustomCup, 0, StageType::RoundOf16, 32, LangString::SecondRound},
        {"no qualifying in a custom cup", GameType::Season, CustomCup, 0, StageType::QualifyingTie, 16,
         LangString::None},
        {"the first cup qualifies", GameType::Season, Cup, 0, StageType::QualifyingTie, 0, LangString::QualifyingTie},
        {"no group in the third cup", GameType::Season, Cup, 2, StageType::League, 0, LangString::None},
        {"the third cup's quarter-final", GameType::Season, Cup, 2, StageType::QuarterFinal, 0,
         LangString::QuarterFinal},
        {"a cup beyond the third", GameType::Season, Cup, 3, StageType::QuarterFinal, 0, LangString::None},
        {"a league has no stages", GameType::Season, League, 0, StageType::Final, 0, LangString::None},
        {"the super league's early rounds", GameType::SuperLeague, Cup, 0, StageType::RoundOf32, 0, LangString::None},
        {"the super league's semi-final", GameType::SuperLeague, Cup, 0, StageType::SemiFinal, 0,
         LangString::SemiFinal},
        {"a friendly", GameType::Friendly, Cup, 0, StageType::Final, 0, LangString::None},
    };
    for (const StageCase& row : stages) {
        matchsettings.gametype = row.type;
        matchsettings.competitionType = row.kind;
        matchsettings.cupIndex = row.cup;
        matchsettings.stage = row.stage;
        matchsettings.participants = row.participants;
        EXPECT_EQ(IGBANNER_text(request, {}, Stage), KDLG_text(row.text)) << row.name;
    }

    // The result is a format that still holds %d. The teens take "th" whatever their last digit,
    // so 13 differs from 103, which ends in 03 and takes "rd".
    for (const auto& [number, format] :
         {std::pair{1, "%dst"}, {10, "%dth"}, {11, "%dth"}, {13, "%dth"}, {22, "%dnd"}, {103, "%drd"}}) {
        EXPECT_EQ(IGTEXT_ordinal(number), format) << number;
    }
}

TEST_F(Overlays, TextKeepsItsColourAcrossFontsAndIsCutToItsWidth) {
    // The colour is asked for on both sides of the font change, so the second request repeats the
    // first and must still leave the ink yellow.
    IGTEXT_setcolour(kGameTextYellow);
    IGTEXT_setfont(3);
    IGTEXT_setcolour(kGameTextYellow);
    const uint32_t yellow = textstate.foreground;
    // The count is one past the last colour, 22, and so the smallest number too large to name one.
    IGTEXT_setcolour(kGameTextColourCount);
    EXPECT_EQ(textstate.foreground, yellow) << "a number that names no colour changes nothing";
    IGTEXT_drawfit("A very long name of a football club", 10, 10, 100);
    EXPECT_THAT(screen.pixels(), Contains(colourtopixel(IGTEXT_colour(kGameTextYellow))));
    // The pen began at 10 with room for 100, so it may not pass 110, and stopping beyond 90 shows
    // that no more was cut than needed.
    EXPECT_THAT(textstate.x, testing::AllOf(testing::Gt(90), testing::Le(110)));
    EXPECT_TRUE(IGTEXT_fontdata(5).empty());
}

// A string is cut only when it is at least as wide as its room: one exactly as wide loses characters from its end
// until the rest and ". . ." fit, and one a pixel narrower is drawn whole. Left-aligned text ends where its width says.
// Text and dots that together fill the room fit it.
TEST_F(Overlays, TextAsWideAsItsRoomIsCutAndOneNarrowerIsNot) {
    IGTEXT_setfont(3);
    const std::string_view name = "Ravensholm";
    const int whole = textwidth(name);
    // This works out the expected cut independently: characters go from the end until the rest and
    // the dots are no wider than the room.
    std::string_view kept = name;
    while (!kept.empty() && textwidth(std::string(kept) + ". . .") > whole) kept.remove_suffix(1);
    ASSERT_LT(kept.size(), name.size());
    struct Case {
        const char* what;
        int room;
        int drawnWidth;
    };
    // Cut to "Ravens", the rest and ". . ." fill a room of their width exactly, and that still fits.
    const int filled = textwidth("Ravens") + textwidth(". . .");
    // The width of the joined string equals the sum of its parts, so the room can be filled to the
    // pixel. The name must also be wider than that room, or it would not be cut at all.
    ASSERT_EQ(textwidth("Ravens. . ."), filled);
    ASSERT_GT(whole, filled);
    for (const Case& c :
         {Case{"exactly as wide", whole, textwidth(std::string(kept) + ". . .")},
          Case{"a pixel narrower", whole + 1, whole}, Case{"the rest and the dots fill the room", filled, filled}}) {
        SCOPED_TRACE(c.what);
        IGTEXT_drawfit(name, 10, 10, c.room);
        EXPECT_EQ(textstate.x, 10 + c.drawnWidth);
    }
}

TEST_F(Overlays, RadarPlacesAndColoursItsDotsAndHidesForScenes) {
    // The top four bits are alpha, so the first pixel is transparent and the other two are opaque.
    // The opaque values are also the two in the "cidx" shape.
    TestShape dot(ShapeType::Argb4444, 3, 1, {0x0001, 0xF002, 0xF001});
    TestShape shades(ShapeType::Argb4444, 2, 1, {0xF001, 0xF002});
    for (const char* name : {"rpit", "rbal", "rpl0", "rpl1", "rsp0", "rsp1", "rsp2", "rsp3", "rsp4"})
        R3DTEX_addshape(0, 0, name, dot.shape());
    R3DTEX_addshape(0, 0, "cidx", shades.shape());
    recordedScene.hardware = true;
    OPTIONS_inforce().showRadar = 1;
    // One player stands on the centre spot and one in a corner of the pitch. Both are placed
    // before the snapshot and the recorded frame are taken, so that these hold the positions
    // expected below.
    player(0, 0).mover.fixedPos = {};
    player(1, 3).mover.fixedPos = toFixed({-pitch.halfwidth, 0, pitch.halflength});
    MATCH_takesnapshot();
    RPLREC_recordframe();
    RADAR_start();
    // RADAR_start recolours the shape in place: 0xF002 becomes 0xFABC and 0xF001 becomes 0xF123,
    // while the transparent pixel keeps its value. All nine names share this one shape, so going
    // over it again must change nothing more.
    EXPECT_EQ(dot.bytes(), TestShape(ShapeType::Argb4444, 3, 1, {0x0001, 0xFABC, 0xF123}).bytes());

    RADAR_draw();
    EXPECT_EQ(recordedScene.sprites["rpl0"].at(0), (ScreenPoint{533, 67}));
    // Against the centre dot at (533, 67), the corner's dot lies 90 pixels to the right and 60 up,
    // so negative x runs to the right on the radar and positive z runs up.
    EXPECT_THAT(recordedScene.sprites["rsp2"], ElementsAre(ScreenPoint{623, 7}));

    EVT_raise(MatchEvent::ScenarioStarts);
    RADAR_draw();
    EVT_raise(MatchEvent::ScenarioEnds);
    for (int frame = 0; frame < 3; ++frame) RADAR_draw();
    // One pitch was drawn before the scenario. Of the four draws since then, one during it and
    // three after it, just one more may have shown the radar.
    EXPECT_EQ(recordedScene.sprites["rpit"].size(), 2u);
    RADAR_free();
}

// Only a demonstration names its camera, on a box darkened from 8 pixels before the name to 16 after it.
TEST_F(Overlays, TheLogoKeepsToItsCornerAndOnlyADemonstrationNamesTheCamera) {
    TestShape logo(ShapeType::Indexed8, 64, 32, PixelValues(64 * 32, 3));
    recordedScene.watermark = R3DTEX_addshape(0, 0, "DEMO", logo.shape());
    const auto darkened = [&] { return std::ranges::count(screen.pixels(), kShadedGrass); };
    matchsettings.gametype = GameType::Friendly;
    PAUSE_drawoverlay();
    EXPECT_THAT(recordedScene.sprites["DEMO"], ElementsAre(ScreenPoint{570, 442}));
    EXPECT_EQ(darkened(), 0);

    matchsettings.gametype = GameType::Demonstration;
    PAUSE_drawoverlay();
    // The caption is measured in font 0, so that font is made current before the width and height
    // are read.
    IGTEXT_setfont(0);
    const std::string_view name = KDLG_text(KDLG_textindex(RPLCAM_label()));
    ASSERT_FALSE(name.empty());
    const int width = textwidth(name);
    // The name is centred in the right half of the 640-pixel screen and then moved 15 to the
    // right: a width of 100 would give 320 + 110 + 15 = 445.
    const int left = 320 + (320 - width) / 2 + 15;
    EXPECT_EQ(readpixel(left - 9, 9), kGrass);
    EXPECT_EQ(readpixel(left - 8, 9), kShadedGrass);
    EXPECT_EQ(readpixel(left + width + 15, 9), kShadedGrass);
    EXPECT_EQ(readpixel(left + width + 17, 9), kGrass);
    EXPECT_EQ(readpixel(left - 8, 7), kGrass);
    // The box is wider and taller than the text, so it must darken more pixels than the text's own
    // rectangle holds.
    EXPECT_GT(darkened(), width * textheight());
    EXPECT_EQ(recordedScene.boxes, 0);

    recordedScene.hardware = true;
    PAUSE_drawoverlay();
    EXPECT_EQ(recordedScene.boxes, 1);
    // The sprites are not cleared between the draws, so all three overlays, one friendly and two
    // demonstrations, have left a logo at the same place.
    EXPECT_THAT(recordedScene.sprites["DEMO"],
                ElementsAre(ScreenPoint{570, 442}, ScreenPoint{570, 442}, ScreenPoint{570, 442}));
}

}  // namespace
