// What the pause screens put over the replay in 3D: each picture of the pause art by its name and size, the
// pointer, a button's picture by its state, and a flat rectangle, each at its place and its depth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/core/front_end.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/simple_objects.h"
#include "game/screens/pause/draw_3d.h"
#include "game/screens/pause/pause_state.h"
#include "game/shell/files/match_data.h"
#include "tests/game/screens/pause/pause_art_record.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Loads a small pause art of its own and builds the texture from it, so each test can send a draw
// and read what was recorded in the shared pauseArt. The record is emptied first, or entries of an
// earlier test would count in this one.
struct PauseQuads : FrontEndTest {
    PauseQuads() {
        pauseArt = {};
        // The four button pictures are 40 x 20, the size of the button boxes below, because a
        // picture of another size is not found. RRN and RED share colour and size, so only the
        // name tells them apart.
        writeArt("pauseart/quads.fsh", plainShapeFile({{"ptr0", 18, 16, kArtWhite},
                                                       {"RRN ", 40, 20, kArtRed},
                                                       {"GRN ", 40, 20, kArtGreen},
                                                       {"WHT ", 40, 20, kArtWhite},
                                                       {"RED ", 40, 20, kArtRed}}));
        MDATA_setfolder(MatchFolder::PauseArt, "art/pauseart");
        // The folder, the name and the load must come before the texture is built, which takes its
        // pictures from the loaded file.
        MDATA_setname(MatchFile::PauseShapes, "quads.fsh", MatchFolder::PauseArt);
        MDATA_load(MatchFile::PauseShapes);
        PAUSE_createmenutexture();
    }
    ~PauseQuads() override {
        // Released in the reverse order of the set-up: the texture goes before the file it was
        // built from.
        PAUSE_releasemenutexture();
        MDATA_free(MatchFile::PauseShapes);
    }

    // Names are cut to four characters and keep their padding, so a three-letter id such as GRN is
    // compared as "GRN " with its space.
    static std::vector<std::string> spriteNames() {
        std::vector<std::string> names;
        for (const DrawnSprite& sprite : pauseArt.sprites) names.push_back(sprite.name.substr(0, 4));
        return names;
    }
};

// A picture is found by its name and its size together.
TEST_F(PauseQuads, APictureIsDrawnOnlyWhereItsNameAndSizeAreFound) {
    // Without this check the three cases that expect no sprite would pass on an empty art.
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
            // The far corner is the place plus the size, 10 + 18 = 28 and 20 + 16 = 36, and the
            // depth is passed through unchanged.
            EXPECT_FLOAT_EQ(sprite.x0, 10);
            EXPECT_FLOAT_EQ(sprite.y0, 20);
            EXPECT_FLOAT_EQ(sprite.x1, 28);
            EXPECT_FLOAT_EQ(sprite.y1, 36);
            EXPECT_FLOAT_EQ(sprite.depth, 1.5f);
        }
    }
}

TEST_F(PauseQuads, TheScreensObjectsAreDrawnAsQuadsOverTheReplay) {
    // Three objects: depth (3 - z) / 3 + 1.9 for each.
    FEScreen& screen = open(layoutObject(FeType::Button, "RAR1", {100, 100, 140, 120}, "FNAME=art.fsh|NSHAPEID=GRN") +
                            layoutObject(FeType::Button, "BTN5", {200, 100, 240, 120}, "FNAME=art.fsh|NSHAPEID=GRN") +
                            layoutObject(FeType::FilledRectangle, "RECT", {300, 200, 340, 230}));
    static_cast<RectangleObject*>(FEOBJ_find(screen, "RECT"_id))->colour = 0x80123456;
    pauseArt.paused = PauseState::Replay;
    PAUSE_use3ddraw(screen);
    // Cleared after the handlers are switched, so that only the three draws sent below are
    // counted, in the order sent.
    pauseArt.sprites.clear();
    pauseArt.rects.clear();
    FEOBJ_send(FEOBJ_find(screen, "RAR1"_id), FeMsg::Draw);
    FEOBJ_send(FEOBJ_find(screen, "BTN5"_id), FeMsg::Draw);
    FEOBJ_send(FEOBJ_find(screen, "RECT"_id), FeMsg::Draw);
    EXPECT_EQ(spriteNames(), (std::vector<std::string>{"RRN ", "GRN "}))
        << "the arrow's picture is named with an R for the shape's first letter";
    // This layout has no backdrop, which would be recorded as a rectangle too, so the panel is the
    // only one.
    ASSERT_EQ(pauseArt.rects.size(), 1u);
    EXPECT_EQ(pauseArt.rects[0].x, 300);
    EXPECT_EQ(pauseArt.rects[0].y, 200);
    EXPECT_EQ(pauseArt.rects[0].width, 40);
    EXPECT_EQ(pauseArt.rects[0].height, 30);
    EXPECT_EQ(pauseArt.rects[0].colour, 0x80123456u);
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
    // The pointer is switched through the global context, not through the open screen.
    PAUSE_use3ddraw(FE_globalcontext());
    pauseArt.sprites.clear();
    FEOBJ_send(pointer, FeMsg::Draw);
    ASSERT_EQ(spriteNames(), (std::vector<std::string>{"ptr0"}));
    const DrawnSprite& arrow = pauseArt.sprites[0];
    EXPECT_FLOAT_EQ(arrow.x1 - arrow.x0, 18);
    EXPECT_FLOAT_EQ(arrow.y1 - arrow.y0, 16);
    EXPECT_FLOAT_EQ(arrow.x0, 50);
    EXPECT_FLOAT_EQ(arrow.y0, 60);
    // 1.9 is the base of the objects' depth (n - z) / n + 1.9; with n = 3 and z = 1 an object lies
    // at about 2.57, behind the pointer.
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
        // Both flags are cleared first, so the state rests on the case's values alone, whatever
        // opening the screen left set.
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
        // Comparing the whole list also proves that one picture is drawn: with both flags set, RED
        // appears without WHT.
        EXPECT_EQ(spriteNames(), (std::vector<std::string>{c.picture}));
    }
}

}  // namespace
