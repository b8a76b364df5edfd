/*
 * Checks the ground's rules and its drawing, from the marking points and the order of the stands
 * to the light on the grass, the nets, the palette and the handling of damaged files. The plain
 * tests call the rules on small data made by hand, with StartedMemory where a model is built. The
 * others derive from GroundTest: they choose a display, load the ground and look at pixels,
 * palettes or reports. Tests of damaged data change the loaded files between loadFiles and
 * loadGround. Settings and options are globals that outlive a test, so the tests that set option
 * flags clear them again at the end.
 */
#include <algorithm>

#include "game/data/options.h"
#include "game/present/ground/goal_shape.h"
#include "game/present/ground/goals.h"
#include "game/present/ground/light_map.h"
#include "game/present/ground/line_bands.h"
#include "game/present/ground/line_points.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/nets.h"
#include "game/present/ground/pitch_surface.h"
#include "game/present/ground/stadium.h"
#include "game/present/ground/stadium_record.h"
#include "game/present/ground/team_flags.h"
#include "game/present/pipeline/formats/model_file.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/cmn/gfx/triangle.h"
#include "tests/game/present/ground/ground_fixture.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Odd sizes, so that every half is cut toward zero.
TEST(PitchMarkings, LieWhereTheLawsOfTheGamePutThem) {
    MatchSnapshot match;
    match.pitchLength = 5089;
    match.pitchWidth = 3649;
    match.penaltyAreaDepth = 792;
    match.penaltyAreaWidth = 1937;
    match.goalAreaDepth = 264;
    match.goalAreaWidth = 881;
    match.centreCircleRadius = 440;
    std::array<Vec3, kMarkingPointCount> points;
    R3DLINE_points(match, points);

    // Halves cut toward zero: 5089 gives 2544 and 3649 gives 1824. The 968 below is half of 1937,
    // and the 440 in points 83 and 92 is half of the goal area's 881, which only happens to equal
    // the circle's radius.
    constexpr int32_t kL = 2544, kW = 1824, kR = 440;
    // The sine goes to x and the cosine to z, so angle 0 points along +z, where the centre circle
    // begins at point 0.
    const auto around = [](int32_t radius, int32_t angle) {
        return std::pair(fixmul(radius, fixsin(angle)), fixmul(radius, fixcos(angle)));
    };
    // The penalty arc runs from point 33 to point 43 in ten steps of 1450, around a spot 572 from
    // the goal line. The corner arc of radius 48 takes three steps of 5461, from point 55 to point
    // 58. Both are worked out with the same fixed-point functions, so rounding doesn't make them
    // differ.
    const auto [arcX, arcZ] = around(kR, 25520);
    const auto [lastArcX, lastArcZ] = around(kR, 25520 + 10 * 1450);
    const auto [flagX, flagZ] = around(48, 3 * 5461);
    // A sample of the points, chosen at the starts, ends and turns of the markings. Point 32
    // repeats point 0, which closes the circle after 32 steps.
    const std::pair<size_t, Vec3> kExpected[] = {
        {0, {0, 0, kR}},
        {8, {kR, 0, 0}},
        {16, {0, 0, -kR}},
        {24, {-kR, 0, 0}},
        {32, {0, 0, kR}},
        {33, {arcX, 0, arcZ + kL - 572}},
        {43, {lastArcX, 0, lastArcZ + kL - 572}},
        {44, {-arcX, 0, -(arcZ + kL - 572)}},
        {55, {-kW, 0, 48 - kL}},
        {58, {flagX - kW, 0, flagZ - kL}},
        {59, {48 - kW, 0, kL}},
        {63, {kW, 0, kL - 48}},
        {67, {kW - 48, 0, -kL}},
        {71, {kW, 0, kL}},
        {72, {kW, 0, 0}},
        {74, {-kW, 0, -kL}},
        {77, {kW, 0, kL}},
        {78, {968, 0, kL}},
        {79, {968, 0, kL - 792}},
        {80, {-968, 0, kL - 792}},
        {83, {440, 0, kL - 264}},
        {87, {968, 0, 792 - kL}},
        {89, {-968, 0, -kL}},
        {92, {-440, 0, 264 - kL}},
        {94, {kW, 0, 0}},
        {95, {}},
        {96, {-kW, 0, 0}},
        {97, {kW - 480, 0, -kL - 48}},
        {100, {480 - kW, 0, -kL}},
        {101, {kW - 480, 0, kL + 48}},
        {104, {480 - kW, 0, kL}},
    };
    for (const auto& [index, point] : kExpected) EXPECT_EQ(points[index], point) << index;
}

// The stands are drawn from the farthest part to the nearest and, within a part, from its farthest polygon, as measured
// over the ground from the point; the other order is the reverse.
TEST(StadiumModels, SortPartsAndPolygonsByTheirDistance) {
    const StartedMemory memory;
    // Three equal vertices put a part's place beyond doubt, whichever way its middle is found. The
    // parts made with this lie 300, 2000 and about 849 from the origin over the ground.
    const auto at = [](float x, float z) { return std::vector<Vec3f>(3, Vec3f{x, 900, z}); };
    ModelNode spread = {.name = "spread", .vertices = {{100, 0, 0}, {0, 0, 700}, {0, 0, -400}, {-250, 0, 0}}};
    // Each polygon uses a single corner three times, so its distance is that corner's: 100, 700,
    // 400 and 250 from the origin. Its first vertex index then tells the polygons apart after
    // sorting.
    for (const int32_t corner : {0, 1, 2, 3}) {
        spread.polygons.push_back({0, {{corner}, {corner}, {corner}}});
    }
    ModelDescription model = {{{""}},
                              {{.name = "near", .vertices = at(0, 300)},
                               {.name = "far", .vertices = at(-2000, 0)},
                               {.name = "middle", .vertices = at(600, -600)},
                               spread}};
    PCOB& object = *R3DOBJ_build(model, CullMode::None, kMemLow);
    const auto partOrder = [&] {
        std::vector<std::string> names;
        for (const PCOBPart& part : object.parts()) names.emplace_back(part.name.view());
        return names;
    };
    // Looks the part up by name on every call, because sorting the parts changes its place in the
    // object.
    const auto polygonOrder = [&] {
        std::vector<int32_t> corners;
        for (const PCOBPolygon& polygon : R3DOBJ_findpart(object, "spread", 1)->polygons)
            corners.push_back(polygon.vertices[0]);
        return corners;
    };
    R3DSTAD_sortparts(object, {}, DistanceOrder::FarthestFirst);
    R3DSTAD_sortpolys(object, {}, DistanceOrder::FarthestFirst);
    EXPECT_EQ(partOrder(), (std::vector<std::string>{"far", "middle", "near", "spread"}));
    EXPECT_EQ(polygonOrder(), (std::vector<int32_t>{1, 2, 3, 0}));
    R3DSTAD_sortparts(object, {}, DistanceOrder::NearestFirst);
    R3DSTAD_sortpolys(object, {}, DistanceOrder::NearestFirst);
    EXPECT_EQ(partOrder(), (std::vector<std::string>{"spread", "near", "middle", "far"}));
    EXPECT_EQ(polygonOrder(), (std::vector<int32_t>{0, 3, 2, 1}));
    // From a point up the pitch, (0, 0, 600): the corners lie 370000, 10000, 1000000 and 422500 (squared) from it.
    R3DSTAD_sortpolys(object, {0, 0, 600}, DistanceOrder::FarthestFirst);
    EXPECT_EQ(polygonOrder(), (std::vector<int32_t>{2, 3, 0, 1}));
    R3DOBJ_free(&object);
}

// The light on the grass at a point is the colour of the nearest corner of the ground's polygons; a point of the model
// that is no polygon's corner (here the one at the centre spot) gives none.
TEST(LightMapRules, TakesTheColourOfTheNearestCornerOfAPolygon) {
    const StartedMemory memory;
    constexpr uint32_t kGrass = 0xFF336699;
    // Vertex 0 lies exactly on the point that is asked for but belongs to no polygon. The three
    // real corners share one colour, so the answer doesn't depend on which of them counts as
    // nearest.
    ModelNode grass = {.name = "grass", .vertices = {{0, 0, 0}, {-1000, 0, -1000}, {1000, 0, -1000}, {0, 0, 1000}}};
    grass.polygons.push_back({0, {{1, 0, 0, kGrass}, {2, 0, 0, kGrass}, {3, 0, 0, kGrass}}});
    PCOB& object = *R3DOBJ_build({{{""}}, {grass}}, CullMode::None, kMemLow);
    LightMap map;
    map.bake(object, 64, 64);
    EXPECT_EQ(map.at({0, 0, 0}), kGrass);
    R3DOBJ_free(&object);
}

// Beyond the grid's sides a point takes the light of the first cell (a point short of it) or of the last cell (one
// past it), each at its start: with a 64-wide grid of 32 cells, the grid points at x -32 and 30.
TEST(LightMapRules, APointBeyondTheSidesTakesTheFirstOrLastCellsStart) {
    const StartedMemory memory;
    constexpr uint32_t kRed = 0xFFFF0000;
    constexpr uint32_t kBlue = 0xFF0000FF;
    constexpr uint32_t kGreen = 0xFF00FF00;
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    // Each grid point on x nearest a corner of its own colour: -32 red, -30 blue, 30 green, 32 white.
    ModelNode grass = {.name = "grass",
                       .vertices = {{-32, 0, 0}, {-29, 0, 0}, {-29, 0, 5}, {29, 0, 0}, {32, 0, 0}, {29, 0, 5}}};
    // The blue corners stand at -29 so that the grid point at -30 is 1 from blue and 2 from the
    // red corner at -32, with no tie. On the far side, 30 is likewise nearer to green at 29 than
    // to white at 32.
    grass.polygons.push_back({0, {{0, 0, 0, kRed}, {1, 0, 0, kBlue}, {2, 0, 0, kBlue}}});
    grass.polygons.push_back({0, {{3, 0, 0, kGreen}, {4, 0, 0, kWhite}, {5, 0, 0, kGreen}}});
    PCOB& object = *R3DOBJ_build({{{""}}, {grass}}, CullMode::None, kMemLow);
    LightMap map;
    map.bake(object, 64, 64);
    // White would show that the end of the last cell had been taken instead of its start.
    const struct {
        const char* name;
        float x;
        uint32_t light;
    } cases[] = {{"short of the near side", -40, kRed},
                 {"past the far side", 40, kGreen},
                 // inside by half a unit: a quarter of the way from red to blue, 0.75 * 255 and 0.25 * 255 truncated
                 {"just inside the near side", -31.5f, 0xFFBF003F}};
    for (const auto& c : cases) {
        EXPECT_EQ(map.at({c.x, 0, 0}), c.light) << c.name;
    }
    R3DOBJ_free(&object);
}

// Starts from a friendly without forced conditions, and puts them back, so that it also holds when run again.
TEST(StadiumChoice, FollowsTheForcingRules) {
    // The remembered choice has to be forgotten as well as the settings, or a stadium chosen by an
    // earlier test could decide the result.
    matchsettings = {};
    OPTIONS_inforce().specialFlags = 0;
    forgetStadiumChoice();
    R3DSTAD_setfiles(kPracticeGround, 2, 0);
    EXPECT_EQ(R3DSTAD_current().kind, 1);

    OPTIONS_inforce().specialFlags = kOptionForcedConditions;
    R3DSTAD_setfiles(2, 0, 4);
    EXPECT_EQ(R3DSTAD_current().kind, 3);
    EXPECT_EQ(R3DSTAD_current().variant, 1);
    EXPECT_EQ(R3DSTAD_type(), StadiumType::SideTunnel);

    // R3DSTAD_setfiles isn't called again: R3DSTAD_init alone must move a training match from the
    // stadium chosen above to the practice ground, even with the forced conditions still on.
    matchsettings.gametype = GameType::Training;
    R3DSTAD_init();
    EXPECT_EQ(R3DSTAD_current().stadium, kPracticeGround);
    EXPECT_EQ(R3DSTAD_current().kind, 1);
    matchsettings = {};
    OPTIONS_inforce().specialFlags = 0;
    forgetStadiumChoice();
}

// Follows one ball against the back net of goal 1: first which parts of the goals are selected for
// drawing, then the shape of the net at the hit, and last the return to a whole goal when the ball
// leaves.
TEST_F(GroundTest, MovesOnlyTheInsideOfThePanelThatWasHit) {
    startDisplay(CardType::Software);
    startGround(Conditions::Night);
    // The goals stand on their lines, and a ball counts as in one within three quarters of the way to the touchline.
    for (const int end : {0, 1}) {
        // The placement is in units four times finer than the pitch's, so half the length becomes
        // 2 * pitchLength. End 0 lies on the positive side and end 1 on the negative.
        EXPECT_EQ(R3DGOAL_placement(end).goalLine, (end == 0 ? 2 : -2) * matchsnapshot.pitchLength);
        EXPECT_EQ(R3DGOAL_placement(end).reach, 4 * matchsnapshot.pitchWidth / 2 * 75 / 100);
    }
    // Corners 0 and 2 are opposite each other, so half their sum is the panel's middle. The ball
    // is put 60 beyond it along -z, away from the pitch, as goal 1 stands at the negative end.
    const NetPanel& panel = R3DGOAL_placement(1).back;
    const Vec3f ball = (panel[0] + panel[2]) * 0.5f + Vec3f{.z = -60};

    // The same ball counted against the roof must leave the goal whole; it is the part that was
    // hit, not the ball's place, that decides. Counted against the back, it takes the back out of
    // goal 1 and leaves goal 0 alone.
    R3DNET_update(ball, NetMode::Inside, NetPart::RoofInside);
    EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
    R3DNET_update(ball, NetMode::Inside, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(0), GoalPart::Whole);
    EXPECT_EQ(R3DGOAL_selected(1), GoalPart::WithoutBack);

    const NetGrid grid = R3DNET_hitstart(ball, NetPart::BackInside);
    // The loop below indexes 16 * 8 vertices by these sizes, so a grid of another size has to stop
    // the test here.
    ASSERT_EQ(grid.columns, 16);
    ASSERT_EQ(grid.rows, 8);
    // Two edges from corner 0 give the panel's normal, and offPanel measures how far a point lies
    // from the panel along it, with a sign for the side.
    const Vec3f normal = veccrossnorm(panel[1] - panel[0], panel[3] - panel[0]);
    const auto offPanel = [&](const Vec3f& point) { return vecdot(point - panel[0], normal); };
    for (int index = 0; index < 16 * 8; ++index) {
        const int column = index % 16;
        // The first and last columns and rows, that is indices 0 to 15 and 112 to 127 for the
        // rows, must stay on the panel, or the moving net would come away from the rest of the
        // goal.
        const bool onBorder = column == 0 || column == 15 || index < 16 || index >= 16 * 7;
        EXPECT_TRUE(!onBorder || std::abs(offPanel(grid.vertices[index])) < 0.01f) << index;
    }
    // The middle of the net must follow the ball more than half of the way. Dividing the two
    // distances cancels the sign, so it doesn't matter which way the normal points.
    EXPECT_GT(offPanel(grid.at(7, 4)) / offPanel(ball), 0.5f);

    R3DNET_update(ball, NetMode::Leaving, NetPart::BackInside);
    EXPECT_EQ(R3DGOAL_selected(1), GoalPart::Whole);
}

// Netting of level k shows a pixel k eighths of the way to the net's colour, each channel mixed on its own.
TEST_F(GroundTest, SoftwareNettingMixesEachChannelTowardsTheNetsColour) {
    startDisplay(CardType::Software);
    startGround(Conditions::Night);
    constexpr std::array<uint32_t, 3> kNetColour = {144, 168, 101};  // red, green, blue
    const struct {
        const char* name;
        uint32_t colour;
    } behind[] = {{"white", 0xFFFFFF}, {"grass", 0x1E5A2D}, {"a red shirt", 0xC02020}, {"the night sky", 0x101838}};
    for (const auto& c : behind) {
        SCOPED_TRACE(c.name);
        // The palette may lack the colour asked for, so the mix starts from the colour the chosen
        // entry really has.
        const uint8_t under = R3DPAL_nearestindex(c.colour);
        const uint32_t shown = R3DPAL_game()[under];
        for (int level = 1; level < kNettingLevels; ++level) {
            uint32_t mixed = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const int shift = 16 - 8 * channel;
                // Level 4 has a weight of 128 out of 255, so a channel of 255 over a net channel
                // of 144 becomes (255 * 127 + 144 * 128) / 255 = 199. The division comes before
                // the shift, which cuts each channel on its own.
                const uint32_t weight = 32 * level;
                mixed |= (((shown >> shift) & 0xFF) * (255 - weight) + kNetColour[channel] * weight) / 255 << shift;
            }
            const TestWindow window(2, 2, 8, under);
            TestShape netting(ShapeType::Indexed8, 1, 1, {kFirstNettingIndex + level - 1u});
            linmapshape(netting.shape(), QuadCorners{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, MapMode::Blend);
            // The mixed colour may not be in the palette, so the expected pixel is the entry
            // nearest to it. A single netting texel is stretched over the whole window, which
            // makes one pixel enough to check.
            EXPECT_EQ(window.pixels()[0], R3DPAL_nearestindex(mixed)) << "level " << level;
        }
    }
}

// The special match, which has no stands, sets the horizon 50 rows lower; one under the view leaves the view all sky.
TEST_F(GroundTest, SpecialMatchLowersTheHorizon) {
    startDisplay(CardType::Software);
    startGround(Conditions::Night);
    // Counts the rows down column 320 that keep the colour of the top one. A column without a
    // change gives the full height, which is how a view of nothing but sky shows.
    const auto horizon = [](const Frame& frame) {
        int row = 0;
        while (row < Frame::kHeight && frame.pixels[row * Frame::kWidth + 320] == frame.pixels[320]) ++row;
        return row;
    };
    const struct {
        const char* name;
        Vec3 target;
        int normal, special;
    } views[] = {{"level", {0, 300, 3000}, 282, 332}, {"looking up", {0, 1400, 3000}, 468, Frame::kHeight}};
    // The level view moves from 282 to 332. Looking up, 468 would become 518, which is below the
    // last row, so the count stops at 480.
    for (const auto& c : views) {
        SCOPED_TRACE(c.name);
        const CameraView camera = lookingAt({0, 300, -3000}, c.target);
        OPTIONS_inforce().specialFlags = 0;
        EXPECT_EQ(horizon(filmSky(camera)), c.normal);
        OPTIONS_inforce().specialFlags = kOptionSpecialMatch;
        EXPECT_EQ(horizon(filmSky(camera)), c.special);
    }
    OPTIONS_inforce().specialFlags = 0;
}

TEST_F(GroundTest, LightsThingsByTheGrassUnderThem) {
    startDisplay(CardType::Direct3D);
    startGround(Conditions::Night);
    // The grass's light comes from the loaded data, so these checks compare places with a margin
    // instead of fixing exact values.
    const int32_t inPool = R3DPITCH_brightness({4500, 0, 7500});
    const int32_t onTouchline = R3DPITCH_brightness({8160, 0, 0});
    EXPECT_GT(inPool, onTouchline + 30);
    EXPECT_GT(onTouchline, 150);
    // A point far outside the pitch must take the light found at the touchline on its side.
    EXPECT_EQ(R3DPITCH_brightness({-90000, 0, 0}), R3DPITCH_brightness({-8160, 0, 0}));
}

// Draws four bands one below the other in a view that covers rows and columns 10 to 109, then
// reads columns 48 to 51 of chosen rows. The window is cleared to 0, so rows 9 and 110 show
// whether a band left the view.
TEST_F(GroundTest, BlendsTheEdgesOfABandAndKeepsItInTheView) {
    startDisplay(CardType::Software);
    matchview = {.x = 10, .y = 10, .width = 100, .height = 100};
    AntiAliasTable table{.pixel = 99};
    // Each level writes its own number plus one, so a pixel tells which level was used: a quarter
    // covered gives 4 and half covered gives 8. A 99 is the full line colour.
    for (int level = 0; level < kAntiAliasLevels; ++level) table.rows[level].fill(level + 1);
    const auto rowAt = [](int y) {
        return std::vector{readpixel(48, y), readpixel(49, y), readpixel(50, y), readpixel(51, y)};
    };
    // Positions and widths are 16.16 fixed point. The far ends at -20000 and 30000 still fit into
    // 32 bits, and make the clipping work over a long distance.
    const auto end = [](double x, int y, double width) {
        return BandEnd{{int32_t(x * 65536), y * 65536}, int32_t(width * 65536)};
    };
    selectbackwindow();
    clearwindow(0);

    // A band is centred on its line: 2.5 wide at x 50 it runs from 48.75 to 51.25, covering
    // columns 49 and 50 fully and a quarter of 48 and 51. The next one lies wholly within column
    // 50.
    R3DLINE_raster(end(50, -20000, 2.5), end(50, 30, 2.5), table);
    R3DLINE_raster(end(50.5, 30, 0.25), end(50.5, 40, 0.25), table);
    R3DLINE_edgeraster(end(50, 40, 1.5), end(50, 50, 1.5), table, BandSide::Right);
    // This band's ends are given from the bottom up, which turns its right side round: it covers
    // 50 to 51.5, where the one above it covers 48.5 to 50.
    R3DLINE_edgeraster(end(50, 30000, 1.5), end(50, 50, 1.5), table, BandSide::Right);
    EXPECT_EQ(rowAt(9), (std::vector{0u, 0u, 0u, 0u}));
    EXPECT_EQ(rowAt(10), (std::vector{4u, 99u, 99u, 4u}));
    EXPECT_EQ(rowAt(35), (std::vector{0u, 0u, 4u, 0u}));
    EXPECT_EQ(rowAt(45), (std::vector{8u, 99u, 0u, 0u}));
    EXPECT_EQ(rowAt(109), (std::vector{0u, 0u, 16u, 8u}));
    EXPECT_EQ(rowAt(110), (std::vector{0u, 0u, 0u, 0u}));
    releasecurrentwindow();
}

// Loads the flags by themselves, without the rest of loadGround. Side 0 is a club and gets a flag
// painted from its kit's colours, while side 1 is a nation whose flag is looked up by its number,
// padded to four digits.
TEST_F(GroundTest, PaintsAClubsFlagAndFindsANationsOwn) {
    startDisplay(CardType::Software);
    loadFiles(Conditions::Night);
    matchsettings.sides[0].team.homeKit = {.shirtColours = {1, 19, 5}, .shortsColours = {19, 0}};
    matchsettings.sides[1].national = true;
    matchsettings.sides[1].team.id = 701;
    R3DTFLAG_load();
    const PaletteView painted = SHP_palette(*R3DTFLAG_get(0));
    EXPECT_EQ((std::vector{painted.colour(0), painted.colour(1), painted.colour(2)}),
              (std::vector{0xFFFFFFu, 0xB8212Eu, 0xFFFFFFu}));
    EXPECT_EQ(R3DTFLAG_get(1), findshape(MDATA_getparts(MatchRow::TeamFlags), "0701"));
    // Without this check, two null pointers would also pass the comparison above.
    EXPECT_NE(R3DTFLAG_get(1), nullptr);

    // No flag is found for this number, and R3DTFLAG_start must still run with the flag missing.
    matchsettings.sides[1].team.id = 999;
    R3DTFLAG_load();
    R3DTFLAG_start();
    EXPECT_EQ(R3DTFLAG_get(1), nullptr);
}

// Both files pass as shape files, but would be read beyond their ends.
TEST_F(GroundTest, RefusesPicturesOfTheWrongKind) {
    startDisplay(CardType::Software);
    loadFiles(Conditions::Night);
    // The pictures are changed in memory after loading: the first turf becomes 8 by 8 and the
    // fourth ball picture 4 bits a pixel. One loadGround must report both, so the first refusal
    // may not end the loading.
    getshape(MDATA_getparts(MatchRow::Turf), 0)->setSize(8, 8);
    getshape(MDATA_getparts(MatchRow::BallShapes), 3)->setType(ShapeType::Indexed4);
    RecordedReports reports;
    loadGround();
    EXPECT_TRUE(reports.contains("turfs__c.fsh"));
    EXPECT_TRUE(reports.contains("b08_90.fsh"));
}

// The stadium's palette colours 1..100 are offered to the game's palette, and kept, only when the first picture of the
// stadium's file is palettised: 4 or 8 bits a pixel. Colours of its table that nothing else has show which: those put
// at entries 1 and 100, and not those at 0 and 101.
TEST_F(GroundTest, OffersTheStadiumsColoursOnlyFromAPalettisedFirstPicture) {
    const struct {
        int entry;
        uint32_t colour;
        bool fromAPalettisedPicture;
    } marks[] = {{0, 0x0C2238, false}, {1, 0x10243C, true}, {100, 0x142840, true}, {101, 0x182C44, false}};
    const struct {
        ShapeType type;
        bool palettised;
    } rows[] = {{ShapeType::Indexed8, true}, {ShapeType::Indexed4, true}, {ShapeType::Mono1, false}};
    startDisplay(CardType::Software);
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        // Each round loads the files afresh, so that the picture type and table changed in the
        // round before don't carry over; freeGround at the end of the round makes room for that.
        loadFiles(Conditions::Night);
        ShapeRecord* first = getshape(MDATA_getparts(MatchRow::StadiumShapes), 0);
        ASSERT_NE(first, nullptr);
        ShapeRecord* table = getshapeclut(first);
        ASSERT_NE(table, nullptr);
        const ShapeType tableType = table->type();
        // VGA tables hold their channels shifted down, so the marks are stored the same way. The
        // size of an entry and the places of red, green and blue in it also depend on the table's
        // type.
        const int shift = tableType == ShapeType::ClutVga ? kVgaShift : 0;
        for (const auto& mark : marks) {
            uint8_t* entry = table->pixels() + mark.entry * R3DPAL_entrysize(tableType);
            entry[R3DPAL_redindex(tableType)] = static_cast<uint8_t>((mark.colour >> 16 & 0xFF) >> shift);
            entry[R3DPAL_greenindex(tableType)] = static_cast<uint8_t>((mark.colour >> 8 & 0xFF) >> shift);
            entry[R3DPAL_blueindex(tableType)] = static_cast<uint8_t>((mark.colour & 0xFF) >> shift);
            // Reads the mark back through the game's own palette code, so a colour missing later
            // can't be blamed on how it was written here.
            ASSERT_EQ(SHP_palette(*first).colour(mark.entry) & 0xFFFFFF, mark.colour);
        }
        first->setType(row.type);
        const RecordedReports reports;
        loadGround();
        for (const auto& mark : marks) {
            SCOPED_TRACE(mark.entry);
            const bool offered =
                std::ranges::any_of(R3DPAL_game(), [&](uint32_t colour) { return (colour & 0xFFFFFF) == mark.colour; });
            // Entry 100 is expected even from a 4-bit picture, whose pixels can reach no further
            // than entry 15: the picture's type decides, not the entries it uses.
            EXPECT_EQ(offered, row.palettised && mark.fromAPalettisedPicture);
        }
        freeGround();
    }
}

// The set-piece arrow bends along a root and the five links after it; a model with fewer is damaged.
TEST_F(GroundTest, RefusesAnArrowOfFewerThanFiveLinks) {
    startDisplay(CardType::Direct3D);
    loadFiles(Conditions::Night);
    ModelDescription arrow{.textures = {{"arro", DrawKind::Textured}},
                           .nodes = {{.name = "arrow",
                                      .vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                      .polygons = {{.corners = {{0}, {1, kModelUvOne}, {2, 0, kModelUvOne}}}}},
                                     {ModelNodeKind::Bone, "root"}}};
    // Ties all three vertices to the root, which is still the last node at this point, so this has
    // to run before the links are added.
    for (int32_t vertex = 0; vertex < 3; ++vertex) {
        arrow.nodes.back().entries.push_back({arrow.nodes.front().vertices[vertex], 0, vertex});
    }
    for (const char* link : {"linka", "linkb", "linkc", "linkd"}) {
        // Taken before the new link is added, so each link hangs on the node before it: linka on
        // the root at index 1, and so on to linkd, whose parent is 4. That makes four links after
        // the root, one too few.
        const auto parent = static_cast<int32_t>(arrow.nodes.size() - 1);
        arrow.nodes.push_back({ModelNodeKind::Bone, link, parent});
    }
    // The model has no fault in itself, so a report can come only from the arrow's own need for
    // five links.
    ASSERT_EQ(modelFault(arrow), std::nullopt);
    const Bytes file = writeModelFile(arrow);
    const std::span<uint8_t> member = MDATA_get(MatchRow::Arrow);
    // The new file is written over the loaded one in place, so it must not be longer; the rest of
    // the space is zeroed to leave nothing of the old model.
    ASSERT_LE(file.size(), member.size());
    std::ranges::fill(member, 0);
    std::ranges::copy(file, member.begin());
    RecordedReports reports;
    loadGround();
    EXPECT_TRUE(reports.contains("3darrow.pc"));
}

TEST_F(GroundTest, GivesBackAllItsMemory) {
    startDisplay(CardType::Software);
    // Measured after the display has started, so that its own memory doesn't count. Freeing the
    // ground must bring the amount back exactly.
    const auto freeBefore = availmem();
    startGround(Conditions::Snow);
    freeGround();
    EXPECT_EQ(availmem(), freeBefore);
}

}  // namespace
