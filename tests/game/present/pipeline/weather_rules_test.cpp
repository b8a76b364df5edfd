// Weather on a 3D card as its rules give it: which load arguments give particles, and the streaks that rain draws
// through the driver's line entry: their depth, colours, length by layer, and heavy rain's second streak.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/pipeline/weather.h"
#include "game/present/textures/texture_manager.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/win/file/file_ops.h"
#include "platform/module.h"
#include "tests/support/folders.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

struct Line {
    DriverVertex start, end;
};

GlavenInterface realDriver;
std::vector<Line> lines;
int flakes = 0;

void recordLine(const DriverVertex& a, const DriverVertex& b) {
    lines.push_back({a, b});
    realDriver.drawline(a, b);
}

float lowestFlake = 0;  // the greatest y of a flake's first corner

std::vector<std::pair<float, float>> flakeCorners;  // the first corner of each flake drawn

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    ++flakes;
    flakeCorners.emplace_back(a.x, a.y);
    lowestFlake = std::max(lowestFlake, a.y);
    realDriver.drawquad(a, b, c, d);
}

class WeatherRules : public SceneTest {
protected:
    void SetUp() override {
        folder_.linkGameData();
        startScene(card());
        // The built flakes, read as the match's load reads them.
        std::ofstream(std::string(platform::kSettingsFileName)) << "Language = English\nCD Drive = .\n";
        platform::loadSettings();
        FILE_init();
        PATH_init();
        ASSERT_TRUE(MDATA_load(MatchFile::WeatherShapes));
        realDriver = glaven;
        glaven.drawline = recordLine;
        glaven.drawquad = recordQuad;
        lines.clear();
        flakes = 0;
    }
    void TearDown() override {
        glaven = realDriver;
        R3DWTHR_free();
        MDATA_freeall();
    }

    virtual CardType card() const { return CardType::Direct3D; }

    ScratchFolder folder_;

    // One frame of weather on its own.
    static void frame() {
        lines.clear();
        flakes = 0;
        flakeCorners.clear();
        R3DWTHR_setelapsed(20);
        drawFrame([] { R3DWTHR_draw(); });
    }
};

TEST_F(WeatherRules, OnlyRainHeavyRainAndSnowGiveParticles) {
    struct Row {
        const char* name;
        Weather weather;
        bool particles;
    };
    const std::vector<Row> rows = {
        {"clear", Weather::Clear, false},
        {"hot", Weather::Hot, false},
        {"an argument past snow", static_cast<Weather>(5), false},
        {"rain", Weather::Rain, true},
        {"heavy rain", Weather::HeavyRain, true},
        {"snow", Weather::Snow, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        R3DWTHR_load(row.weather);
        bool drawn = false;
        for (int i = 0; i < 5; ++i) {
            frame();
            drawn = drawn || !lines.empty() || flakes > 0;
        }
        EXPECT_EQ(drawn, row.particles);
        R3DWTHR_free();
    }
}

// Where a streak of a layer ends: (0.75 f, 1.25 f) with f = 6 / (layer + 1) + 3 in whole numbers, each end
// truncated on its own.
bool fitsALayer(const Line& line) {
    for (int layer = 0; layer < 5; ++layer) {
        const auto f = static_cast<float>(6 / (layer + 1) + 3);
        const int dx = static_cast<int>(line.end.x - line.start.x);
        const int dy = static_cast<int>(line.end.y - line.start.y);
        const int across = static_cast<int>(0.75f * f);
        const int down = static_cast<int>(1.25f * f);
        if ((dx == across || dx == across + 1) && (dy == down || dy == down + 1)) return true;
    }
    return false;
}

TEST_F(WeatherRules, RainStreaksFadeInAlongTheirLengthAtDepthEleven) {
    R3DWTHR_load(Weather::Rain);
    size_t most = 0;
    for (int i = 0; i < 10; ++i) {
        frame();
        most = std::max(most, lines.size());
        for (const Line& line : lines) {
            EXPECT_EQ(std::bit_cast<uint32_t>(line.start.z), 0x39403DFDu);
            EXPECT_EQ(std::bit_cast<uint32_t>(line.end.z), 0x39403DFDu);
            EXPECT_NEAR(line.start.rhw, 1.0f / 11, 1e-6f);
            EXPECT_EQ(line.start.colour, 0x007C9194u) << "the start has alpha 0";
            EXPECT_EQ(line.end.colour & 0xFFFFFFu, 0x7C9194u);
            EXPECT_TRUE(fitsALayer(line)) << line.end.x - line.start.x << ", " << line.end.y - line.start.y;
            EXPECT_GE(line.start.x, 0) << "a drop is drawn only inside the view";
            EXPECT_LT(line.start.x, 640);
            EXPECT_GE(line.start.y, 0);
            EXPECT_LT(line.start.y, 480);
            EXPECT_EQ(line.start.x, std::trunc(line.start.x)) << "whole pixels";
        }
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 390u) << "390 drops on a card";
    EXPECT_EQ(flakes, 0);
}

TEST_F(WeatherRules, HeavyRainOnACardDrawsASecondStreakOnePixelRight) {
    R3DWTHR_load(Weather::HeavyRain);
    size_t most = 0;
    for (int i = 0; i < 10; ++i) {
        frame();
        most = std::max(most, lines.size());
        ASSERT_EQ(lines.size() % 2, 0u);
        for (size_t k = 0; k + 1 < lines.size(); k += 2) {
            EXPECT_EQ(lines[k].start.colour, 0x00AEC3C6u);
            EXPECT_FLOAT_EQ(lines[k + 1].start.x, lines[k].start.x + 1);
            EXPECT_FLOAT_EQ(lines[k + 1].start.y, lines[k].start.y);
            EXPECT_FLOAT_EQ(lines[k + 1].end.x, lines[k].end.x + 1);
        }
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 2u * 375) << "375 drops on a card";
}

// Loaded again without being freed, the rain is born along the top edge of the view (outside it); one frame later
// every drop has fallen into the view and is drawn: 390 of rain, 375 of heavy rain with their second streaks, and every
// one of the 55 snowflakes.
TEST_F(WeatherRules, OnACardEveryDropOfItsCountIsDrawnOnceInsideTheView) {
    const struct {
        const char* name;
        Weather weather;
        size_t lines;
    } rows[] = {{"rain", Weather::Rain, 390}, {"heavy rain", Weather::HeavyRain, 2 * 375}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        R3DWTHR_load(row.weather);
        R3DWTHR_load(row.weather);
        frame();
        EXPECT_EQ(lines.size(), row.lines);
        R3DWTHR_free();
    }
    R3DWTHR_load(Weather::Snow);
    R3DWTHR_load(Weather::Snow);
    frame();
    EXPECT_EQ(flakes, 55) << "snow";
}

// A turn of the camera sweeps the rain sideways, and what leaves the view on one side comes back on the other: every
// drop is still drawn, inside the view, for a turn either way and one that sweeps the near drops more than a width;
// in the whole screen and in a view that starts 100 pixels in.
TEST_F(WeatherRules, RainSweptOutOfTheViewComesBackOnTheOtherSide) {
    const MatchView whole = matchview;
    MatchView inset = whole;
    inset.x = 100;
    inset.width = whole.width - 200;
    for (const MatchView& view : {whole, inset}) {
        for (const int32_t turn : {1000, -1000, 3000}) {
            SCOPED_TRACE(testing::Message() << "view from " << view.x << ", turn " << turn);
            matchview = view;
            framecamera = {};
            R3DWTHR_load(Weather::Rain);
            R3DWTHR_load(Weather::Rain);
            frame();
            ASSERT_EQ(lines.size(), 390u);
            framecamera.heading = turn;
            frame();
            EXPECT_EQ(lines.size(), 390u);
            for (const Line& streak : lines) {
                EXPECT_GE(streak.start.x, static_cast<float>(view.left()));
                EXPECT_LE(streak.start.x, static_cast<float>(view.right()));
            }
            R3DWTHR_free();
        }
    }
    matchview = whole;
    framecamera = {};
}

// The first rain is born from the generator's start (state 1, as the standard library's sequence starts unseeded; the
// weather starts it again when freed), spread over the 640 x 480 view. Each heavy raindrop draws in order: the layer
// roll r(100), and r(2) below 40; x r(640); y 10 + r(480); life r(100); speed r(70); below speed 10 the alpha's
// r(50); and its own life r(300). One frame of 20 ms then moves each by speed x 0.625 down and across. The tails,
// heads and head alphas of the first four drops, worked from that sequence: a draw more or less moves every later
// drop. The second drop, of layer 3 at (192.75, 300.75), has f = 6 / 4 + 3 = 4 in whole numbers, as the layer and
// the constants are: its head is at (195, 305), where 4.5 would put it at (196, 306).
TEST_F(WeatherRules, TheFirstRainIsBornInTheOrderOfItsDraws) {
    R3DWTHR_load(Weather::HeavyRain);
    frame();
    const struct {
        float x, y;
        uint32_t alpha;
        float headX, headY;
    } drops[] = {{517, 249, 82, 520, 254}, {192, 300, 87, 195, 305}, {66, 190, 84, 69, 195}, {616, 243, 72, 619, 248}};
    ASSERT_GE(lines.size(), 2 * std::size(drops));
    for (size_t drop = 0; drop < std::size(drops); ++drop) {
        SCOPED_TRACE(drop);
        const Line& streak = lines[2 * drop];
        EXPECT_EQ(streak.start.x, drops[drop].x);
        EXPECT_EQ(streak.start.y, drops[drop].y);
        EXPECT_EQ(streak.end.colour >> 24, drops[drop].alpha);
        EXPECT_EQ(streak.end.x, drops[drop].headX);
        EXPECT_EQ(streak.end.y, drops[drop].headY);
    }
}

// A raindrop lives (r(100) x 16 + 1200) / (layer + 1) units of its fall, so every drop outlives its first frames unless
// it falls out of the view. Light rain on a card draws, for each drop: the layer roll r(100), and r(2) below 40; x
// r(640); y 10 + r(480); life r(100); speed r(80); below speed 10 the alpha's r(20). The first four drops, worked from
// the generator's start: layers 3, 3, 4, 3 at y 245, 359, 73, 241, lives 504, 568, 358, 568, falling 4.8125, 5.875, 6
// and 6.5 a 20 ms frame. Each goes on from where it was, frame after frame.
TEST_F(WeatherRules, ARaindropLivesOnUntilItsFallIsSpent) {
    R3DWTHR_load(Weather::Rain);
    const struct {
        int frame;
        std::array<float, 4> y;
    } frames[] = {{1, {249, 364, 79, 247}}, {2, {254, 370, 85, 254}}, {3, {259, 376, 91, 260}}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        frame();
        ASSERT_GE(lines.size(), f.y.size());
        for (size_t drop = 0; drop < f.y.size(); ++drop) EXPECT_EQ(lines[drop].start.y, f.y[drop]) << drop;
    }
}

// The flakes become a texture on a card only; software mode draws them from their shapes.
TEST_F(WeatherRules, TheFlakesTextureIsMadeOnACard) {
    R3DWTHR_load(Weather::Snow);
    EXPECT_GE(R3DTEX_findslot("3dwthr"), 0);
}

class WeatherInSoftware : public WeatherRules {
protected:
    CardType card() const override { return CardType::Software; }
};

TEST_F(WeatherInSoftware, MakesNoFlakesTexture) {
    R3DWTHR_load(Weather::Snow);
    EXPECT_LT(R3DTEX_findslot("3dwthr"), 0);
}

TEST_F(WeatherRules, SnowOnACardIsFlakesNotStreaks) {
    R3DWTHR_load(Weather::Snow);
    int most = 0;
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_TRUE(lines.empty());
        most = std::max(most, flakes);
    }
    EXPECT_GT(most, 0);
    EXPECT_LE(most, 55) << "55 flakes";
}

// On a card a flake is drawn only inside the view: with the view cut to the screen's top half, the flakes spread over
// the whole screen at their birth are drawn only above its bottom.
TEST_F(WeatherRules, AFlakeOutsideTheViewIsNotDrawn) {
    R3DWTHR_load(Weather::Snow);
    const MatchView whole = matchview;
    matchview.height = whole.height / 2;
    lowestFlake = 0;
    frame();
    matchview = whole;
    EXPECT_GT(flakes, 0);
    EXPECT_LT(lowestFlake, static_cast<float>(whole.y + whole.height / 2));
}

// The camera's sweep is measured from where it stood when the snow was loaded: a camera that has not moved since sweeps
// nothing, so the first flakes lie where they were born whichever way it looks.
TEST_F(WeatherRules, TheFirstSnowLiesWhereItWasBornUnderACameraThatHasNotMoved) {
    std::vector<std::vector<std::pair<float, float>>> drawn;
    for (const int32_t heading : {0, 10000}) {
        SCOPED_TRACE(heading);
        framecamera = {};
        framecamera.heading = heading;
        R3DWTHR_load(Weather::Snow);
        frame();
        ASSERT_GT(flakes, 0);
        drawn.push_back(flakeCorners);
        R3DWTHR_free();
    }
    framecamera = {};
    EXPECT_EQ(drawn[0], drawn[1]);
}

// A particle leaves the view above it only when it lies above the view's top, not on it: rain born again at the top
// edge (after a frame so long that every drop fell out below) stays there through a frame of no time, and the next
// 20 ms frame finds every drop a few pixels below the top, none born again lower in the view.
TEST_F(WeatherRules, RainOnTheTopEdgeOfTheViewHasNotLeftIt) {
    R3DWTHR_load(Weather::Rain);
    frame();
    R3DWTHR_setelapsed(100'000);
    drawFrame([] { R3DWTHR_draw(); });
    R3DWTHR_setelapsed(0);
    lines.clear();
    drawFrame([] { R3DWTHR_draw(); });
    EXPECT_TRUE(lines.empty()) << "on the top edge, not inside the view";
    frame();
    ASSERT_FALSE(lines.empty());
    const float top = static_cast<float>(matchview.top());
    for (const Line& streak : lines) {
        EXPECT_GT(streak.start.y, top);
        EXPECT_LT(streak.start.y, top + 10);
    }
}

// A flake is drawn only inside the view, and one that falls out of it is born again at the top: after a frame so long
// that every flake falls out below, none is drawn, and the next frame draws the flakes born again.
TEST_F(WeatherRules, AFlakeThatFallsOutOfTheViewIsBornAgainAtTheTop) {
    R3DWTHR_load(Weather::Snow);
    frame();
    lines.clear();
    flakes = 0;
    R3DWTHR_setelapsed(100'000);
    drawFrame([] { R3DWTHR_draw(); });
    EXPECT_EQ(flakes, 0) << "all below the view";
    frame();
    EXPECT_GE(flakes, 50) << "of 55, born again just below the top";
}

}  // namespace
