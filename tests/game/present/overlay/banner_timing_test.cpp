// The banner's slides and holds on the input-frame counter, its sliding text panel through the driver, and when the
// radar hides and shows itself.
#include <gtest/gtest.h>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/net/net_sync.h"
#include "game/present/overlay/banner.h"
#include "game/present/overlay/banner_picture.h"
#include "game/present/overlay/banner_text.h"
#include "game/present/overlay/game_text.h"
#include "game/present/overlay/radar.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/replay/recorder.h"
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

constexpr int kPanelX = 20, kPanelY = 30, kPanelWidth = 400;
constexpr int kBannerX = 39;
constexpr float kEdgeU = 0.5f;  // 1/512 of the texture, in columns of 256

class BannerTiming : public FilmedMatchTest {
protected:
    BannerTiming() {
        INP_resetframes();
        recordedScene = {};
        recordedScene.hardware = true;
        FILE_init();
        folder_.linkGameData();
        PATH_init();
        inittimer(kDefaultTimerHz);
        NETSYNC_op(NetSyncOp::Init);
        CTRL_op(ControlsOp::Init);
        CTRL_setmode(ControlsMode::Match);
        KDLG_initindex(kLanguageStringCount);
        KDLG_fillindex(strings_);
        expandrgbpalette(defaultRgbPalette(), libpalette, kPaletteSize);
        matchview = {.screenWidth = 640, .screenHeight = 480, .width = 640, .height = 480};
        IGTEXT_loadfonts();
        recordedScene.layout.objects = {
            {.code = PopupText::Panel, .x = kPanelX, .y = kPanelY, .width = kPanelWidth, .height = 53}};
        IGBANNER_load();
        IGBANNER_start();
    }

    ~BannerTiming() override {
        IGBANNER_free();
        IGTEXT_freefonts();
        exittextstate();
        CTRL_op(ControlsOp::Exit);
        NETSYNC_op(NetSyncOp::Exit);
    }

    // Takes input frames up to the count, ticking the banner at each, then draws it afresh.
    void runTo(int32_t count) {
        while (INP_framecount() < count) {
            const int32_t before = INP_framecount();
            for (int tries = 0; tries < 10 && INP_framecount() == before; ++tries) {
                waitticks(1);
                CTRL_sendlocal();
                INP_takeframe();
            }
            ASSERT_EQ(INP_framecount(), before + 3) << "the fixture could not take an input frame";
            IGBANNER_tick();
        }
        recordedScene.sprites.clear();
        recordedScene.quads.clear();
        IGBANNER_draw();
    }

    // Where the banner's top left piece was drawn; none when it was not.
    std::optional<ScreenPoint> banner() const {
        const auto it = recordedScene.sprites.find("BA_L");
        if (it == recordedScene.sprites.end() || it->second.empty()) return std::nullopt;
        return it->second.back();
    }
    int logoX() const { return recordedScene.sprites.at("LOGO").back().x; }

    static void queue(PopupSlot slot) { recordedScene.requests.push_back({.slot = slot}); }

    TestWindow screen{640, 480, 8, 0};

private:
    ScratchFolder folder_;
    Bytes strings_ = readFileBytes(gameFolder() / "data/cmn/fe/kdeng.bin");
};

// Counter values are multiples of 3, the ticks of the input frames.
// The six pieces of the banner's texture lie where its layout puts them: the banner's top lines at y 0 and 38, the
// text panel's halves at 76 and 129, the logo at (0, 182) and the box beside it at (52, 182).
TEST_F(BannerTiming, LaysItsPiecesOutOnTheTexture) {
    const struct {
        const char* name;
        int x, y, width, height;
    } pieces[] = {{"BA_L", 0, 0, 256, 38},   {"BA_R", 0, 38, 256, 38}, {"TX_L", 0, 76, 256, 53},
                  {"TX_R", 0, 129, 256, 53}, {"LOGO", 0, 182, 52, 66}, {"BOX", 52, 182, 52, 69}};
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const auto it = recordedScene.entries.find(piece.name);
        ASSERT_NE(it, recordedScene.entries.end());
        const ShapeRecord& shape = *it->second.shape;
        EXPECT_EQ(shape.x(), piece.x);
        EXPECT_EQ(shape.y(), piece.y);
        EXPECT_EQ(shape.width(), piece.width);
        EXPECT_EQ(shape.height(), piece.height);
    }
}

TEST_F(BannerTiming, RisesWithTheLogoOnACubicEaseOutAndOpensThePanel) {
    queue(PopupSlot::Standings);
    IGBANNER_tick();  // at 0: shown, and the rise starts at once
    IGBANNER_draw();
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->x, kBannerX);
    EXPECT_EQ(banner()->y, 480);  // -105 * (-50)^3 / 50^3 + 375
    EXPECT_EQ(logoX(), -52);
    EXPECT_TRUE(recordedScene.requests.empty());
    constexpr struct {
        int32_t count;
        int y, logo;
    } kRise[] = {
        {24, 389, -28},  // -105 * (-26)^3 * 0.000008 + 375 = 389.76; 24 * 52 / 50 - 52
        {48, 375, -3},   // 375.0067; 49 - 52
        {51, 375, 0},    // past 50: the panel starts
    };
    for (const auto& r : kRise) {
        SCOPED_TRACE(r.count);
        runTo(r.count);
        ASSERT_TRUE(banner());
        EXPECT_EQ(banner()->y, r.y);
        EXPECT_EQ(logoX(), r.logo);
    }
    EXPECT_TRUE(recordedScene.quads.empty());  // the panel is still fully out
    // 24 units into the panel's opening: 400 * (-26)^3 * 0.000008 = -56.24, so 344 of its 400 columns show.
    runTo(75);
    ASSERT_EQ(recordedScene.quads.size(), 2u);
    const DrawnQuad& left = recordedScene.quads[0];
    EXPECT_EQ(left.name, "TX_L");
    EXPECT_EQ(left.left, kBannerX + kPanelX);
    EXPECT_EQ(left.right, kBannerX + kPanelX + 200);
    EXPECT_EQ(left.top, 375 + kPanelY);
    EXPECT_EQ(left.bottom, 375 + kPanelY + 53);
    EXPECT_EQ(left.leftColumn, 56);
    EXPECT_EQ(left.rightColumn, 256 - kEdgeU);
    const DrawnQuad& right = recordedScene.quads[1];
    EXPECT_EQ(right.name, "TX_R");
    EXPECT_EQ(right.left, kBannerX + kPanelX + 200);
    EXPECT_EQ(right.right, kBannerX + kPanelX + 344);
    EXPECT_EQ(right.leftColumn, kEdgeU);
    EXPECT_EQ(right.rightColumn, 144);
}

TEST_F(BannerTiming, HoldsThreeHundredUnitsThenClosesThePanelOnAnEaseIn) {
    queue(PopupSlot::Standings);
    IGBANNER_tick();
    runTo(102);  // the rise ends at 51, the opening at 102
    runTo(402);  // 300 units into the hold: not yet past it
    ASSERT_EQ(recordedScene.quads.size(), 2u);
    EXPECT_EQ(recordedScene.quads[0].leftColumn, kEdgeU);
    // Past the hold at 405; 24 units into the closing: -400 * 24^3 * 0.000008 = -44.2.
    runTo(429);
    ASSERT_EQ(recordedScene.quads.size(), 2u);
    EXPECT_EQ(recordedScene.quads[0].leftColumn, 44);
    EXPECT_EQ(recordedScene.quads[0].right, kBannerX + kPanelX + 212);
    // The closing ends at 456; the fall: 24 units in, 105 * 24^3 * 0.000008 + 375 = 386.6, logo -(24 * 52 / 50).
    runTo(480);
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->y, 386);
    EXPECT_EQ(logoX(), -24);
    EXPECT_EQ(recordedScene.bannersEnded, 0);
    runTo(507);  // past 50 units of the fall
    EXPECT_FALSE(banner());
    EXPECT_EQ(recordedScene.bannersEnded, 1);
}

// Around a view smaller than the screen nothing else redraws the banner's strip, so the banner that leaves notes the
// strip (0, 340), 540 by 140, for erasing; around a full view it notes nothing.
TEST_F(BannerTiming, ALeavingBannerHasItsStripErasedOnlyAroundAShrunkenView) {
    const struct {
        const char* name;
        int width;
        std::vector<std::array<int32_t, 4>> erased;
    } cases[] = {{"a shrunken view", 600, {{0, 340, 540, 140}}}, {"a full view", 640, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        INP_resetframes();
        IGBANNER_reset();
        matchview.width = c.width;
        queue(PopupSlot::Standings);
        IGBANNER_tick();
        runTo(480);  // falling
        recordedScene.erasedAreas.clear();
        recordedScene.bannersEnded = 0;
        runTo(507);  // gone
        EXPECT_FALSE(banner());
        EXPECT_EQ(recordedScene.bannersEnded, 1);
        EXPECT_EQ(recordedScene.erasedAreas, c.erased);
    }
}

TEST_F(BannerTiming, AGoalWaitsAHundredUnitsAtTheFrontOfTheQueue) {
    queue(PopupSlot::Goal);
    IGBANNER_tick();  // at 0: waits until 100
    IGBANNER_draw();
    EXPECT_FALSE(banner());
    runTo(99);
    EXPECT_FALSE(banner());
    EXPECT_EQ(recordedScene.requests.size(), 1u);
    runTo(102);
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->y, 480);
    EXPECT_TRUE(recordedScene.requests.empty());
}

TEST_F(BannerTiming, ASecondRequestDropsTheBannerToTheEdgeAndRisesAgainWithoutTheLogoLeaving) {
    queue(PopupSlot::Standings);
    queue(PopupSlot::Score);
    IGBANNER_tick();
    runTo(456);  // rise, opening, hold and closing
    // Falling before the next: 24 units in, y eases in towards 480 and the logo stays.
    runTo(480);
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->y, 386);
    EXPECT_EQ(logoX(), 0);
    runTo(507);  // at the edge: the second is composed and rises
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->y, 480);
    EXPECT_TRUE(recordedScene.requests.empty());
    EXPECT_EQ(recordedScene.bannersEnded, 0);
    runTo(531);
    EXPECT_EQ(banner()->y, 389);
    EXPECT_EQ(logoX(), 0);
}

TEST_F(BannerTiming, APauseOfTheClockLengthensTheHold) {
    queue(PopupSlot::Standings);
    IGBANNER_tick();
    runTo(150);
    IGBANNER_pauseclock(true);
    runTo(348);
    IGBANNER_pauseclock(false);  // 198 units stood still, the nearest whole frames to 200
    runTo(600);                  // would have closed at 405 and be falling; held until 603
    ASSERT_EQ(recordedScene.quads.size(), 2u);
    EXPECT_EQ(recordedScene.quads[0].leftColumn, kEdgeU);
    runTo(627);
    EXPECT_EQ(recordedScene.quads[0].leftColumn, 44);
}

// The panel of 400 columns: 256 in the left piece, 144 in the right; the visible ones are its last.
TEST_F(BannerTiming, ShowsTheLastColumnsOfTheSlidingPanelFromTheRightPieces) {
    IGBANNER_compose({.slot = PopupSlot::Standings});
    constexpr struct {
        const char* name;
        int offset;
        int leftWidth, rightWidth;
        float leftFrom, rightFrom;
    } kCases[] = {
        {"fully open", 0, 256, 144, kEdgeU, kEdgeU},
        {"the left piece partly", -144, 112, 144, 144, kEdgeU},
        {"the right piece alone", -300, 0, 100, 0, 44},
        {"one column", -399, 0, 1, 0, 143},
        {"fully out", -400, 0, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        recordedScene.quads.clear();
        IGBANNER_render({.y = 375, .logoOffset = 0, .panelOffset = c.offset});
        std::vector<DrawnQuad> left, right;
        for (const DrawnQuad& q : recordedScene.quads) (q.name == "TX_L" ? left : right).push_back(q);
        ASSERT_EQ(left.size(), c.leftWidth > 0 ? 1u : 0u);
        ASSERT_EQ(right.size(), c.rightWidth > 0 ? 1u : 0u);
        if (c.leftWidth > 0) {
            EXPECT_EQ(left[0].left, kBannerX + kPanelX);
            EXPECT_EQ(left[0].right, kBannerX + kPanelX + c.leftWidth);
            EXPECT_EQ(left[0].leftColumn, c.leftFrom);
            EXPECT_EQ(left[0].rightColumn, 256 - kEdgeU);
        }
        if (c.rightWidth > 0) {
            EXPECT_EQ(right[0].left, kBannerX + kPanelX + c.leftWidth);
            EXPECT_EQ(right[0].right, kBannerX + kPanelX + c.leftWidth + c.rightWidth);
            EXPECT_EQ(right[0].leftColumn, c.rightFrom);
            EXPECT_EQ(right[0].rightColumn, 144);
        }
    }
}

// The teens take "th" in every hundred (11th, 12th, 13th, 112th), where reducing by tens alone would say "11st".
TEST_F(BannerTiming, PicksTheOrdinalSuffixOfTheLastDigitsUpToTenAndThForTheTeens) {
    constexpr auto kPlainOrdinals = static_cast<CompetitionType>(6);
    constexpr struct {
        int n;
        int text;
        CompetitionType kind = CompetitionType::Cup;
    } kCases[] = {
        {1, 5345},
        {2, 5346},
        {3, 5347},
        {4, 5348},
        {10, 5348},
        {11, 5348},
        {12, 5348},
        {13, 5348},
        {23, 5347},
        {112, 5348},
        {3, 5347, kPlainOrdinals},  // up to three the competition keeps its suffixes
        {4, 11, kPlainOrdinals},
        {21, 11, kPlainOrdinals},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.n);
        matchsettings.competitionType = c.kind;
        const LangString text =
            c.kind == kPlainOrdinals && c.n > 3 ? static_cast<LangString>(c.text) : KDLG_textindex(c.text);
        EXPECT_EQ(IGTEXT_ordinal(c.n), KDLG_text(text));
    }
    EXPECT_NE(KDLG_text(static_cast<LangString>(11)), KDLG_text(KDLG_textindex(5348)));
}

// Every ramp has 16 colours; a card's dot takes them from the 16-bit bank, as the players' own palettes do on a card,
// and the software path's from the 8-bit bank.
TEST_F(BannerTiming, TheRadarDotsTakeTheirShadesFromTheBankOfTheDisplay) {
    const TestShape dot(ShapeType::Argb4444, 1, 1, {0xF001});
    for (const bool hardware : {true, false}) {
        SCOPED_TRACE(hardware ? "on a card" : "in software");
        recordedScene.hardware = hardware;
        recordedScene.entries.clear();
        recordedScene.rampDepths.clear();
        addRadarPictures(dot, dot);
        RADAR_start();
        EXPECT_EQ(recordedScene.rampDepths, (hardware ? std::vector{16, 16} : std::vector{8, 8}));
        RADAR_free();
    }
}

// On a card a dot's pixel that matches the k-th pixel of the index picture takes the k-th shade's top four bits of each
// channel, its alpha full: 0xFF1E2D2C gives 0xF122 and 0xFFA5B7C8 gives 0xFABC, whatever the lower bits hold.
TEST_F(BannerTiming, TheRadarDotTakesTheTopFourBitsOfEachChannelOfItsShade) {
    recordedScene.hardware = true;
    recordedScene.ramp = {0xFF1E2D2C, 0xFFA5B7C8};
    const TestShape dot(ShapeType::Argb4444, 4, 1, {0x0001, 0xF002, 0xF001, 0xF003});
    const TestShape shades(ShapeType::Argb4444, 2, 1, {0xF001, 0xF002});
    addRadarPictures(dot, shades);
    RADAR_start();
    TestShape recoloured(ShapeType::Argb4444, 4, 1, {0x0001, 0xFABC, 0xF122, 0xF003});
    for (const char* name : {"rpl0", "rpl1"}) {
        SCOPED_TRACE(name);
        const ShapeRecord& shape = *recordedScene.entries.at(name).shape;
        EXPECT_TRUE(std::equal(shape.pixels(), shape.pixels() + 8, recoloured.shape().pixels()));
    }
    RADAR_free();
    recordedScene.hardware = false;
}

}  // namespace
