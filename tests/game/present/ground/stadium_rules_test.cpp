// The stadium from its rules: what init chooses when nothing was chosen; the table of stadiums; the board crossing's
// precision and a step that starts beyond the boards; the stands' colours by detail; and the sky band over the horizon
// as the software path paints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/stadium.h"
#include "game/present/ground/stadium_record.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/gfx/window.h"
#include "lib/glavn/driver_interface.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

constexpr int32_t kOne = 65536;

Vec3 at(double x, double y, double z) {
    return {static_cast<int32_t>(x * kOne), static_cast<int32_t>(y * kOne), static_cast<int32_t>(z * kOne)};
}

class StadiumRules : public ::testing::Test {
protected:
    StadiumRules() {
        matchsettings = {};
        OPTIONS_inforce().specialFlags = 0;
        forgetStadiumChoice();
    }
    ~StadiumRules() override {
        OPTIONS_inforce().specialFlags = 0;
        forgetStadiumChoice();
    }
};

TEST_F(StadiumRules, InitTakesTheFirstStadiumWhenNoneIsChosen) {
    R3DSTAD_init();
    const StadiumChoice choice = R3DSTAD_current();
    EXPECT_EQ(choice.stadium, 0);
    EXPECT_EQ(choice.kind, 0);
    EXPECT_EQ(choice.variant, 0);
    // Init applies the rules again to the stadium already chosen.
    R3DSTAD_setfiles(19, 0, 2);
    OPTIONS_inforce().specialFlags = kOptionForcedConditions;
    R3DSTAD_init();
    EXPECT_EQ(R3DSTAD_current().stadium, 19);
    EXPECT_EQ(R3DSTAD_current().kind, 1);
    EXPECT_EQ(R3DSTAD_current().variant, 1);
}

TEST_F(StadiumRules, TableOfStadiums) {
    const char* codes[kStadiumCount] = {"gen1", "manc", "gen6", "mila", "gen5", "gen3", "muni", "gen1", "gen1", "gen5",
                                        "gen4", "pari", "gen3", "gen4", "gen1", "gen2", "gen3", "gen2", "gen2", "prac"};
    const int types[kStadiumCount] = {2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 4, 4, 2};
    for (int32_t stadium = 0; stadium < kStadiumCount; ++stadium) {
        R3DSTAD_setfiles(stadium, 0, 0);
        const StadiumRecord& record = currentStadiumRecord();
        EXPECT_EQ(std::string(record.code), codes[stadium]) << stadium;
        EXPECT_EQ(static_cast<int>(record.type), types[stadium]) << stadium;
        EXPECT_EQ(record.scale, 415.0f) << stadium;
        EXPECT_TRUE(record.hasGoals) << stadium;
        EXPECT_TRUE(record.hasBoards) << stadium;
        EXPECT_EQ(record.opaqueCells, 0) << stadium;
        EXPECT_EQ(record.alphaCells, 3) << stadium;
    }
}

// A step that starts beyond the board crosses none: -1, never the formula's value outside 0..1, which a short step far
// behind the boards would take past 32 bits and could wrap into the hit range.
TEST(StadiumBoards, AStepStartingBeyondTheBoardCrossesNone) {
    const struct Row {
        const char* name;
        Vec3 start, end;
    } rows[] = {
        {"just beyond the near board", at(0, 0, -3230), at(1, 0, -3240)},
        {"a short step far behind the right board", at(3400, 0, 0), at(3400.0001, 0, 0.0001)},
    };
    for (const Row& row : rows) {
        Vec3 normal;
        EXPECT_EQ(R3DSTAD_boardcollide(row.start, row.end, normal), -1) << row.name;
    }
}

TEST(StadiumBoards, FractionKeepsSixteenBitsOfTheRemainder) {
    // (3220 - 3210) / (3223 - 3210) = 10/13 of 65536 = 50412.3, truncated.
    Vec3 normal;
    EXPECT_EQ(R3DSTAD_boardcollide(at(0, 0, -3210), at(3, 0, -3223), normal), 50412);
}

std::vector<uint32_t> standColours;

void keepQuadColours(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    standColours.insert(standColours.end(), {a.colour, b.colour, c.colour, d.colour});
}

void keepTriangleColours(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c) {
    standColours.insert(standColours.end(), {a.colour, b.colour, c.colour});
}

void keepMeshColours(int32_t count, const DriverVertex* vertices, const uint32_t* indices) {
    for (int32_t corner = 0; corner < 3 * count; ++corner) standColours.push_back(vertices[indices[corner]].colour);
}

// At the lowest detail the stands are drawn in plain white, every vertex of them; above it in their own colours. The
// boards keep theirs at every detail, so each vertex of the lowest detail is white or as it is drawn one level above.
class StandColours : public GroundTest {
protected:
    std::vector<uint32_t> drawStands(int detail) {
        detailLevel = detail;
        startGround(Conditions::Night);
        const GlavenInterface real = glaven;
        glaven.drawquad = keepQuadColours;
        glaven.drawtri = keepTriangleColours;
        glaven.drawtrimesh = keepMeshColours;
        const CameraView camera = lookingAt({0, 600, 0}, {0, 200, 4000});
        framecamera = camera;
        R3DVIEW_setfov(camera.fov);
        Matrix34 view = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
        view.t = R3DMATH_rotate(toWorld(-camera.eye.x, -camera.eye.y, -camera.eye.z), view);
        standColours.clear();
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        R3DSTAD_draw(view);
        R3DVIEW_flush();
        releasecurrentwindow();
        glaven = real;
        freeGround();
        return standColours;
    }
};

TEST_F(StandColours, OnlyTheLowestDetailDrawsTheStandsWhite) {
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    startDisplay(CardType::Direct3D);
    const std::vector<uint32_t> plain = drawStands(0);
    const std::vector<uint32_t> lit = drawStands(1);
    ASSERT_EQ(plain.size(), lit.size());
    ASSERT_FALSE(plain.empty());
    int whitened = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_TRUE(plain[i] == kWhite || plain[i] == lit[i]) << "vertex " << i;
        whitened += plain[i] == kWhite && lit[i] != kWhite ? 1 : 0;
    }
    EXPECT_GT(whitened, 0);
}

std::vector<DriverStateValue> shadings;
GlavenInterface realModule;

DriverStateValue keepShading(DriverStateId id, DriverStateValue value) {
    if (id == DriverStateId::Shading) shadings.push_back(value);
    return realModule.setstate(id, value);
}

// The stands are shaded smoothly at the scene's detail levels 1 to 3 and flat at level 0.
TEST_F(StandColours, TheStandsAreShadedSmoothlyAboveTheLowestDetail) {
    startDisplay(CardType::Direct3D);
    for (const int detail : {0, 1, 2, 3}) {
        SCOPED_TRACE(detail);
        detailLevel = detail;
        startGround(Conditions::Night);
        scenesettings.detailLevel = detail;
        realModule = glaven;
        glaven.setstate = keepShading;
        shadings.clear();
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        R3DSTAD_draw(Matrix34{R3DMATH_anglesmatrix(0, 0, 0)});
        R3DVIEW_flush();
        releasecurrentwindow();
        glaven = realModule;
        freeGround();
        const auto smooth = toDriverStateValue(DriverShading::Gouraud);
        const auto flat = toDriverStateValue(DriverShading::Flat);
        ASSERT_FALSE(shadings.empty());
        EXPECT_EQ(shadings.front(), detail == 0 ? flat : smooth);
    }
}

class SkyRules : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
        scenesettings.texturedPitch = false;  // the ground below the horizon is filled
    }
    void TearDown() override { OPTIONS_inforce().specialFlags = 0; }

    static CameraView from(const Vec3& eye, const Vec3& target) { return lookingAt(eye, target); }

    // The first row, down the middle column, that is not the colour of the top row; the height when none.
    static int firstRowBelowTheSky(const Frame& frame) {
        const uint32_t sky = frame.pixels[320];
        for (int y = 0; y < Frame::kHeight; ++y) {
            if (frame.pixels[static_cast<size_t>(y * Frame::kWidth + 320)] != sky) return y;
        }
        return Frame::kHeight;
    }

    static bool allLike(const Frame& frame, uint32_t colour) {
        for (const uint32_t pixel : frame.pixels) {
            if (pixel != colour) return false;
        }
        return true;
    }
};

TEST_F(SkyRules, SpecialMatchLowersTheHorizonBy50Rows) {
    const CameraView level = from({0, 300, -3000}, {0, 250, 0});
    const int horizon = firstRowBelowTheSky(filmSky(level));
    ASSERT_GT(horizon, 0);
    ASSERT_LT(horizon, Frame::kHeight - 50);
    OPTIONS_inforce().specialFlags = kOptionSpecialMatch;
    EXPECT_EQ(firstRowBelowTheSky(filmSky(level)), horizon + 50);
}

TEST_F(SkyRules, HorizonOutsideTheViewGivesAllSkyOrAllGround) {
    const Frame up = filmSky(from({0, 300, -3000}, {0, 3300, -2900}));
    const Frame down = filmSky(from({0, 3000, -3000}, {0, 0, -2900}));
    const Frame level = filmSky(from({0, 300, -3000}, {0, 250, 0}));
    const uint32_t sky = level.pixels[320];
    const uint32_t ground = level.pixels[static_cast<size_t>((Frame::kHeight - 1) * Frame::kWidth + 320)];
    ASSERT_NE(sky, ground);
    EXPECT_TRUE(allLike(up, sky)) << "a horizon below the view fills all of it with sky";
    EXPECT_TRUE(allLike(down, ground)) << "a horizon above the view draws no sky, and the ground fills it";
}

// Below the horizon the ground colour is filled only while the textured pitch is off; with it on, the pitch draws
// those rows and the sky leaves them as the clear left them.
TEST_F(SkyRules, TheGroundIsFilledOnlyWithoutTheTexturedPitch) {
    const CameraView down = from({0, 3000, -3000}, {0, 0, -2900});
    const uint32_t cleared = filmCleared().pixels[320];
    EXPECT_FALSE(allLike(filmSky(down), cleared)) << "the ground colour fills the view";
    scenesettings.texturedPitch = true;
    EXPECT_TRUE(allLike(filmSky(down), cleared)) << "nothing is filled";
}

}  // namespace
