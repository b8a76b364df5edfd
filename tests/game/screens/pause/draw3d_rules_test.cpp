// A pause screen drawn as textured quads over the running replay on a 3D card: which picture of the pause art each
// object shows, where and at what depth, when nothing is drawn, and how the flags and the logo follow the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/fe/core/front_end.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/pause/draw_3d.h"
#include "game/screens/pause/pause_state.h"
#include "game/shell/files/match_data.h"
#include "tests/game/screens/pause/pause_art_record.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

TestShape placed(int width, int height, uint32_t colour, int x, int y) {
    TestShape shape(ShapeType::Indexed8, width, height, {1});
    shape.withTable(ShapeType::ClutRgb, {0, colour});
    shape.shape().setPosition(x, y);
    return shape;
}

// The screen's five objects, in this order: the backdrop, two pictures, a flag and a dark panel.
constexpr int kObjects = 5;

struct PauseDrawing3d : FrontEndTest {
    PauseDrawing3d() {
        restart(FeMode::Pause);
        pauseArt = {};
        // The match's pause art, loaded as the match loads it.
        writeFileBytes("pauseart/pmart.fsh", shapeFileOf({{"FLGA", placed(16, 8, 0x0000FF, 32, 48)},
                                                          {"FLGH", placed(16, 8, 0x00FF00, 64, 48)},
                                                          {"LOGO", placed(24, 24, 0xFF0000, 0, 64)},
                                                          {"BALL", placed(20, 10, 0xFFFFFF, 0, 0)},
                                                          {"WIDE", placed(30, 10, 0xFFFFFF, 32, 0)},
                                                          {"BUFF", placed(8, 8, 0xFFFF00, 64, 0)}}));
        MDATA_setfolder(MatchFolder::PauseArt, "pauseart");
        MDATA_setname(MatchFile::PauseShapes, "pmart.fsh", MatchFolder::PauseArt);
        EXPECT_TRUE(MDATA_load(MatchFile::PauseShapes));
        writeArt("global/pause.fsh",
                 shapeFileOf({{"BALL", placed(20, 10, 0xFFFFFF, 0, 0)}, {"WIDE", placed(24, 10, 0xFFFFFF, 0, 0)}}));
        writeArt("global/flags.fsh",
                 shapeFileOf({{"0017", placed(16, 8, 0x00FFFF, 0, 0)}, {"0140", placed(16, 8, 0xFFFF00, 0, 0)}}));
        addScreen(
            "pmreplay",
            layoutBackdrop() +
                layoutObject(FeType::Picture, "BALL", {100, 120, 120, 130}, "FNAME=pause.fsh|SHAPEID=BALL") +
                layoutObject(FeType::Picture, "WIDE", {300, 120, 324, 130}, "FNAME=pause.fsh|SHAPEID=WIDE") +
                layoutObject(FeType::Picture, "FLGA", {400, 20, 416, 28}, "FNAME=flags.fsh|SHAPEID=0017|LOADALL=1") +
                layoutObject(FeType::FilledRectangle, "DARK", {200, 210, 260, 240}, "COLOUR=0x80102030"));
        PAUSE_createmenutexture();
        FE_gotoscreen("pmreplay");
        frames(2);
    }
    ~PauseDrawing3d() override {
        PAUSE_releasemenutexture();
        MDATA_free(MatchFile::PauseShapes);
        pauseArt = {};
    }

    static FEScreen& screen() { return *FE_currentscreen(); }
    static FEObject& object(std::string_view id) { return *FEOBJ_find(screen(), id); }
    // Draws the screen once, and gives what it drew.
    void drawOnce() {
        pauseArt.sprites.clear();
        pauseArt.rects.clear();
        pauseArt.textFonts.clear();
        for (FEObject* each : screen().objects) each->flags.set(FeFlag::Redraw);
        frames(1);
    }
    static const DrawnSprite* sprite(std::string_view name) {
        const auto found = std::ranges::find(pauseArt.sprites, name, &DrawnSprite::name);
        return found == pauseArt.sprites.end() ? nullptr : &*found;
    }
    // The dark panel as drawn; the backdrop is a rectangle too.
    static const FilledRect* panel() {
        const auto found = std::ranges::find(pauseArt.rects, 200, &FilledRect::x);
        return found == pauseArt.rects.end() ? nullptr : &*found;
    }
    // The shape that the last upload of the pause art put in under the name, if any.
    static const ShapeRecord* uploaded(std::string_view name) {
        if (pauseArt.uploads.empty()) return nullptr;
        for (const UploadedShape& shape : pauseArt.uploads.back())
            if (shape.name == name) return shape.shape;
        return nullptr;
    }
};

TEST_F(PauseDrawing3d, ThePauseArtIsMadeOnceAMatch) {
    EXPECT_EQ(pauseArt.textures, 1);
    EXPECT_EQ(pauseArt.textureName, "pmglaven");
    EXPECT_EQ(pauseArt.textureOptions.width, 128);
    EXPECT_EQ(pauseArt.textureOptions.height, 128);
    EXPECT_EQ(pauseArt.textureOptions.bits, 16);
    PAUSE_createmenutexture();
    EXPECT_EQ(pauseArt.textures, 1) << "already built";
}

TEST_F(PauseDrawing3d, APictureShowsItsArtAtItsPlaceAndItsDepthInTheScreen) {
    ASSERT_EQ(screen().objects.size(), size_t(kObjects));
    PAUSE_use3ddraw(screen());
    object("BALL").z = 1;
    object("DARK").z = 3;
    drawOnce();
    const DrawnSprite* ball = sprite("BALL");
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->x0, 100);
    EXPECT_FLOAT_EQ(ball->y0, 120);
    EXPECT_FLOAT_EQ(ball->x1, 120) << "the art's own size";
    EXPECT_FLOAT_EQ(ball->y1, 130);
    EXPECT_FLOAT_EQ(ball->depth, 2.7f) << "(5 - 1) / 5 + 1.9";
    EXPECT_EQ(sprite("WIDE"), nullptr) << "the art of that name has another size";
    const FilledRect* found = panel();
    ASSERT_NE(found, nullptr);
    const FilledRect& dark = *found;
    EXPECT_EQ(dark.y, 210);
    EXPECT_EQ(dark.width, 60);
    EXPECT_EQ(dark.height, 30);
    EXPECT_EQ(dark.colour, 0x80102030u);
    EXPECT_FLOAT_EQ(dark.depth, 2.3f) << "(5 - 3) / 5 + 1.9";
}

// A bar's fill is the pause art's one 8 x 8 "BUFF" swatch stretched over the filled part, however long that is: a
// scaled bar fills value / maximum of its 200 x 8 box, a bar of steps the width of the current step's picture (BALL 20
// wide, WIDE 24).
TEST_F(PauseDrawing3d, ABarStretchesItsFillOverTheFilledPart) {
    constexpr struct {
        const char* name;
        const char* keys;
        int value;
        float x0, x1;
    } kBarCases[] = {
        {"half of a scaled bar, from the left", "SCALABLE=1|SNAME=BALL", 50, 100, 200},
        {"a quarter of a scaled bar, from the right", "SCALABLE=1|SNAME=BALL|DIRECTION=1", 25, 250, 300},
        {"a full scaled bar", "SCALABLE=1|SNAME=BALL", 100, 100, 300},
        {"a bar of steps at 0 shows the first step", "MAXVALUE=100", 0, 100, 120},
        {"a bar of steps at the maximum shows the last", "MAXVALUE=100", 100, 100, 124},
    };
    int screens = 0;
    for (const auto& c : kBarCases) {
        SCOPED_TRACE(c.name);
        const std::string name = "pmbar" + std::to_string(screens++);
        addScreen(name, layoutBackdrop() + layoutObject(FeType::Bar, "BUFF", {100, 300, 300, 308},
                                                        std::string("FNAME=pause.fsh|") + c.keys));
        FE_gotoscreen(name);
        frames(2);
        FeBar(&object("BUFF")).setValue(c.value);
        PAUSE_use3ddraw(screen());
        drawOnce();
        const DrawnSprite* fill = sprite("BUFF");
        ASSERT_NE(fill, nullptr);
        EXPECT_FLOAT_EQ(fill->x0, c.x0);
        EXPECT_FLOAT_EQ(fill->x1, c.x1);
        EXPECT_FLOAT_EQ(fill->y0, 300);
        EXPECT_FLOAT_EQ(fill->y1, 308);
        PAUSE_drop3ddraw(screen());
    }
}

// A button shows its art where it has some; one without art draws no picture at all.
TEST_F(PauseDrawing3d, OnlyAButtonWithArtShowsAPicture) {
    addScreen("pmbutton",
              layoutBackdrop() +
                  layoutObject(FeType::Button, "ARTB", {100, 150, 120, 160}, "FNAME=pause.fsh|NSHAPEID=BALL|FONTID=1") +
                  layoutObject(FeType::Button, "BARE", {200, 150, 240, 170}, "FONTID=1"));
    FE_gotoscreen("pmbutton");
    frames(2);
    PAUSE_use3ddraw(screen());
    drawOnce();
    ASSERT_EQ(pauseArt.sprites.size(), size_t{1});
    EXPECT_EQ(pauseArt.sprites[0].name, "BALL");
    EXPECT_FLOAT_EQ(pauseArt.sprites[0].x0, 100);
}

// A list shows the text of its current row alone: an empty current row shows nothing, whatever the other rows hold.
TEST_F(PauseDrawing3d, AListShowsOnlyItsCurrentRow) {
    addScreen("pmlist", layoutBackdrop() + layoutObject(FeType::List, "CAM1", {300, 300, 380, 320},
                                                        "NUMITEMSH=3|NUMITEMSV=1|NUMCOLUMNS=1|NUMLINES=1|ITEMWIDTH=80|"
                                                        "ITEMHEIGHT=20|FONTID=1|FORMAT=\"w80 ac{%s}\""));
    FE_gotoscreen("pmlist");
    frames(2);
    const FeList list(screen(), "CAM1");
    list.fill(std::vector<std::string>{"", "Wide", "Close"});
    list.setCursor(1);
    PAUSE_use3ddraw(screen());
    drawOnce();
    EXPECT_EQ(pauseArt.textFonts.size(), size_t{1}) << "the current row's text";
    list.setCursor(0);
    drawOnce();
    EXPECT_TRUE(pauseArt.textFonts.empty()) << "the current row is empty";
}

TEST_F(PauseDrawing3d, NothingIsDrawnIn3DOutsideTheReplay) {
    PAUSE_use3ddraw(screen());
    for (const PauseState state : {PauseState::Beginning, PauseState::Menu, PauseState::FlatScreen}) {
        SCOPED_TRACE(int(state));
        pauseArt.paused = state;
        drawOnce();
        EXPECT_TRUE(pauseArt.sprites.empty());
        EXPECT_TRUE(pauseArt.rects.empty());
    }
}

TEST_F(PauseDrawing3d, AHiddenObjectIsNotDrawnAndItsOtherMessagesStillReachIt) {
    PAUSE_use3ddraw(screen());
    FeWidget(screen(), "BALL").hide();
    EXPECT_TRUE(FEOBJ_ishidden(object("BALL"))) << "the object's own handling still hides it";
    drawOnce();
    EXPECT_EQ(sprite("BALL"), nullptr);
    EXPECT_NE(panel(), nullptr);
}

TEST_F(PauseDrawing3d, DrawingIntoARectangleDrawsNothing) {
    PAUSE_use3ddraw(screen());
    pauseArt.sprites.clear();
    FEOBJ_send(&object("BALL"), FeMsg::DrawInto);
    EXPECT_TRUE(pauseArt.sprites.empty());
}

TEST_F(PauseDrawing3d, TheObjectsGetTheirOwnHandlingBackAndSoftwareKeepsIt) {
    const FeObjectHandler own = object("BALL").handler;
    PAUSE_use3ddraw(screen());
    EXPECT_NE(object("BALL").handler, own);
    PAUSE_drop3ddraw(screen());
    EXPECT_EQ(object("BALL").handler, own);
    pauseArt.hardware = false;
    PAUSE_use3ddraw(screen());
    EXPECT_EQ(object("BALL").handler, own) << "in software the 2D front end keeps drawing";
}

TEST_F(PauseDrawing3d, TheFlagArtTakesTheScreensFlagAtTheArtsPlace) {
    PAUSE_use3ddraw(screen());
    const ShapeRecord* shown = FePicture(screen(), "FLGA").shape();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(uploaded("FLGA"), shown);
    EXPECT_EQ(shown->x(), 32);
    EXPECT_EQ(shown->y(), 48);
}

// Leaving the replay marks the flags and the logo to be drawn afresh: the next screen shown over the replay shows its
// own flags, not blank ones nor the last screen's.
TEST_F(PauseDrawing3d, TheFlagArtFollowsTheScreenEachTimeTheReplayIsShown) {
    PAUSE_use3ddraw(screen());
    PAUSE_drop3ddraw(screen());
    // The screen's pictures go with the screen, so the texture must not keep them for a later rebuild.
    EXPECT_NE(R3DTEX_find("FLGA", 0)->shape, FePicture(screen(), "FLGA").shape());
    EXPECT_EQ(R3DTEX_find("FLGA", 0)->group, 0) << "still built with the rest of the art";
    FePicture(screen(), "FLGA").selectId("0140");
    const ShapeRecord* shown = FePicture(screen(), "FLGA").shape();
    ASSERT_NE(shown, nullptr);
    PAUSE_use3ddraw(screen());
    EXPECT_EQ(uploaded("FLGA"), shown);
}

// A text takes the match's font of its own number where the match has one made (its first three); the others stand in
// by size, the headings in the larger bold (font 2) and the small print and tables in the plain text.
TEST_F(PauseDrawing3d, ATextIsDrawnInTheMatchFontOfItsNumberOrTheNearestMade) {
    constexpr struct {
        const char* name;
        int menuFont, matchFont;
    } kFontCases[] = {
        {"the small bold italic, in the match's small bold of its size", 0, 0},
        {"ordinary text", 1, 1},
        {"the bold italic, the same font in the match", 2, 2},
        {"titles, in the larger bold", 3, 2},
        {"small print, in the plain text", 4, 1},
        {"buttons and small headings, in the larger bold", 5, 2},
        {"the italic headings, in the larger bold", 6, 2},
        {"the second titles, in the larger bold", 7, 2},
        {"tables, in the plain text", 8, 1},
    };
    std::string layout = layoutBackdrop();
    for (const auto& c : kFontCases) {
        const std::string id = "TXT" + std::to_string(c.menuFont);
        layout += layoutObject(FeType::Text, id, {100, 100.f + 20 * c.menuFont, 300, 116.f + 20 * c.menuFont},
                               "FONTID=" + std::to_string(c.menuFont));
    }
    addScreen("pmfonts", layout);
    FE_gotoscreen("pmfonts");
    frames(2);
    for (const auto& c : kFontCases) FeWidget(&object("TXT" + std::to_string(c.menuFont))).setText("Score");
    PAUSE_use3ddraw(screen());
    for (const auto& c : kFontCases) {
        SCOPED_TRACE(c.name);
        const FeId shown = FEOBJ_makeid("TXT" + std::to_string(c.menuFont));
        for (FEObject* each : screen().objects) {
            if (each->type != FeType::Text) continue;
            if (each->id == shown) {
                each->flags.clear(FeFlag::Hidden);
            } else {
                each->flags.set(FeFlag::Hidden);
            }
        }
        drawOnce();
        ASSERT_EQ(pauseArt.textFonts.size(), size_t{1});
        EXPECT_EQ(pauseArt.textFonts[0], c.matchFont);
    }
}

// Unlike PauseDrawing3d, these draw each object or picture alone from a pause art of their own, outside the pause
// front end: the art's lookup by name and size, the arrows' letter, the pointer and a button's picture by its state.
struct PauseQuads : FrontEndTest {
    PauseQuads() {
        pauseArt = {};
        writeArt("pauseart/quads.fsh", plainShapeFile({{"ptr0", 18, 16, kArtWhite},
                                                       {"RRN ", 40, 20, kArtRed},
                                                       {"GRN ", 40, 20, kArtGreen},
                                                       {"WHT ", 40, 20, kArtWhite},
                                                       {"RED ", 40, 20, kArtRed}}));
        MDATA_setfolder(MatchFolder::PauseArt, "art/pauseart");
        MDATA_setname(MatchFile::PauseShapes, "quads.fsh", MatchFolder::PauseArt);
        MDATA_load(MatchFile::PauseShapes);
        PAUSE_createmenutexture();
    }
    ~PauseQuads() override {
        PAUSE_releasemenutexture();
        MDATA_free(MatchFile::PauseShapes);
    }

    static std::vector<std::string> spriteNames() {
        std::vector<std::string> names;
        for (const DrawnSprite& sprite : pauseArt.sprites) names.push_back(sprite.name.substr(0, 4));
        return names;
    }
};

// A picture is found by its name and its size together.
TEST_F(PauseQuads, APictureIsDrawnOnlyWhereItsNameAndSizeAreFound) {
    ASSERT_FALSE(pauseArt.entries.empty()) << "the pause art was built";
    const struct {
        const char* name;
        const char* picture;
        float width, height;
        bool drawn;
    } cases[] = {
        {"name and size", "ptr0", 18, 16, true},
        {"a pixel narrower", "ptr0", 17, 16, false},
        {"a pixel lower", "ptr0", 18, 15, false},
        {"no such name", "ptr1", 18, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pauseArt.sprites.clear();
        PAUSE_3dsprite(c.picture, 10, 20, c.width, c.height, 1.5f);
        ASSERT_EQ(pauseArt.sprites.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            const DrawnSprite& sprite = pauseArt.sprites[0];
            EXPECT_FLOAT_EQ(sprite.x0, 10);
            EXPECT_FLOAT_EQ(sprite.y0, 20);
            EXPECT_FLOAT_EQ(sprite.x1, 28);
            EXPECT_FLOAT_EQ(sprite.y1, 36);
            EXPECT_FLOAT_EQ(sprite.depth, 1.5f);
        }
    }
}

// The right arrow "RAR1" shows its picture under a name whose first letter is R.
TEST_F(PauseQuads, AnArrowsPictureIsNamedWithAnR) {
    FEScreen& screen = open(layoutObject(FeType::Button, "RAR1", {100, 100, 140, 120}, "FNAME=art.fsh|NSHAPEID=GRN") +
                            layoutObject(FeType::Button, "BTN5", {200, 100, 240, 120}, "FNAME=art.fsh|NSHAPEID=GRN"));
    pauseArt.paused = PauseState::Replay;
    PAUSE_use3ddraw(screen);
    pauseArt.sprites.clear();
    FEOBJ_send(FEOBJ_find(screen, "RAR1"_id), FeMsg::Draw);
    FEOBJ_send(FEOBJ_find(screen, "BTN5"_id), FeMsg::Draw);
    EXPECT_EQ(spriteNames(), (std::vector<std::string>{"RRN ", "GRN "}));
    PAUSE_drop3ddraw(screen);
}

// The pointer is the art's own arrow, 18 x 16, where the player points and in front of every object.
TEST_F(PauseQuads, ThePointerIsTheArtsArrowInFront) {
    open(layoutBackdrop());
    moveTo(50, 60);
    frames(1);
    FEObject* pointer = FE_cursorobject();
    ASSERT_NE(pointer, nullptr);
    pauseArt.paused = PauseState::Replay;
    PAUSE_use3ddraw(FE_globalcontext());
    pauseArt.sprites.clear();
    FEOBJ_send(pointer, FeMsg::Draw);
    ASSERT_EQ(spriteNames(), (std::vector<std::string>{"ptr0"}));
    const DrawnSprite& arrow = pauseArt.sprites[0];
    EXPECT_FLOAT_EQ(arrow.x1 - arrow.x0, 18);
    EXPECT_FLOAT_EQ(arrow.y1 - arrow.y0, 16);
    EXPECT_FLOAT_EQ(arrow.x0, 50);
    EXPECT_FLOAT_EQ(arrow.y0, 60);
    EXPECT_FLOAT_EQ(arrow.depth, 1.9f);
    PAUSE_drop3ddraw(FE_globalcontext());
}

// A button shows its pressed picture, else its focused one, else its normal one.
TEST_F(PauseQuads, AButtonShowsThePictureOfItsState) {
    const struct {
        const char* name;
        bool pressed, focused;
        const char* picture;
    } cases[] = {
        {"normal", false, false, "GRN "},
        {"focused", false, true, "WHT "},
        {"pressed", true, false, "RED "},
        {"pressed beats focused", true, true, "RED "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = open(layoutObject(FeType::Button, "BTN5", {200, 100, 240, 120},
                                             "FNAME=art.fsh|NSHAPEID=GRN|HSHAPEID=WHT|PSHAPEID=RED"));
        FEObject* button = FEOBJ_find(screen, "BTN5"_id);
        ASSERT_NE(button, nullptr);
        button->flags.clear(FeFlag::Pressed);
        button->flags.clear(FeFlag::Focused);
        if (c.pressed) {
            button->flags.set(FeFlag::Pressed);
        }
        if (c.focused) {
            button->flags.set(FeFlag::Focused);
        }
        pauseArt.paused = PauseState::Replay;
        PAUSE_use3ddraw(screen);
        pauseArt.sprites.clear();
        FEOBJ_send(button, FeMsg::Draw);
        PAUSE_drop3ddraw(screen);
        EXPECT_EQ(spriteNames(), (std::vector<std::string>{c.picture}));
    }
}

}  // namespace
