/*
 * Opens a screen holding a picture, button, bar or animation, changes it by calls, messages or
 * pointer moves, and compares pixels of the drawn screen with the colours of the shapes in its art
 * file. The expected colours put red, green and white at shapes 0, 1 and 2, and blue where nothing
 * covers the backdrop. Two groups need no screen: one reads pixels straight out of shapes built in
 * memory, the other steps animation scripts by hand and notes the frame after every step.
 */
#include <set>

#include "game/fe/core/shape_cache.h"
#include "game/fe/objects/animation_script.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct Pictures : FrontEndTest {
    template <typename Widget = FeWidget>
    Widget openOne(FeType type, const std::string& keys, const std::string& others = "") {
        // FNAME=art.fsh always comes first, so keys that begin with SNAME pick a shape from it,
        // and keys with an FNAME of their own add to it or replace it.
        return Widget(open(layoutObject(type, "IT", {100, 100, 140, 120}, "FNAME=art.fsh|" + keys) + others), "IT");
    }

    // Lets the front end run before reading, so two calls in a row see two successive moments of
    // an animation. For a second pixel of the same picture the tests call colourAt directly.
    uint32_t shown(int x = 110, int y = 110) {
        frames();
        return colourAt(x, y);
    }
};

TEST_F(Pictures, StepRoundTheirShapesAndShowNothingForAMissingOne) {
    const auto picture = openOne<FePicture>(FeType::Picture, "LOADALL=1");
    // The picture starts at the first shape, so a step back wraps round to the last, white, and
    // the next step wraps forward to red.
    picture.send(FeMsg::PreviousShape);
    EXPECT_EQ(shown(), kArtWhite);
    picture.send(FeMsg::NextShape);
    EXPECT_EQ(shown(), kArtRed);
    picture.selectId("NONE");
    // Greying with no shape selected has to leave the backdrop alone.
    picture.grey();
    EXPECT_EQ(shown(), kArtBlue);
}

TEST_F(Pictures, AreRecolouredWithoutTouchingOthersOfTheSameShape) {
    const std::string twin = layoutObject(FeType::Picture, "TWIN", {200, 100, 240, 120}, "FNAME=art.fsh|SNAME=RED");
    const auto picture = openOne<FePicture>(FeType::Picture, "SNAME=RED", twin);
    picture.setPaletteEntry(0, 0xFF000000 | kArtGreen);
    // The twin is drawn again after the palette change, so a change that had reached the shared
    // shape would turn it green too.
    FeWidget(*FE_currentscreen(), "TWIN").redraw();
    EXPECT_EQ(shown(), kArtGreen);
    EXPECT_EQ(colourAt(210, 110), kArtRed);
    picture.redraw();
    EXPECT_EQ(shown(), kArtRed) << "the change lasts for one draw";

    picture.keepWorkPalette();
    picture.savePalette();
    for (int step = 0; step < 2; ++step) {
        picture.fade(0, 128);
        // The shift leaves the red channel, about half of 255. If the second step began from the
        // first one's result it would come to about 63, well outside the tolerance of 8.
        EXPECT_NEAR(shown() >> 16, 127, 8) << "each step starts from the saved colours";
    }
}

TEST_F(Pictures, OfAButtonSkipDisabledFrames) {
    const auto button = openOne<FeButton>(FeType::Button, "SNAME=RED|FNAME=art.fsh|SNAME=GRN|FNAME=art.fsh|SNAME=WHT");
    button.enableFrame(1, false);
    button.nextFrame();
    EXPECT_EQ(shown(), kArtWhite);
    button.enableFrame(0, false);
    button.enableFrame(2, false);
    // With all three frames disabled there is none to go to: the search must still end, and the
    // button stays on frame 2.
    button.nextFrame();
    EXPECT_EQ(button.frame(), 2);
}

// The icons sound alike on every screen, those that leave or drop silently; other buttons keep their own.
TEST_F(Pictures, OfTheIconBarTakeTheIconSounds) {
    const std::pair<const char*, FeSound> cases[] = {
        {"IC01", FeSound::Back},   {"IC02", FeSound::Back},   {"IC03", FeSound::Accept}, {"IC04", FeSound::Back},
        {"IC05", FeSound::Accept}, {"IC14", FeSound::Back},   {"IC17", FeSound::Back},   {"IC18", FeSound::Back},
        {"IC99", FeSound::Accept}, {"IC00", FeSound::Select}, {"ID01", FeSound::Select}, {"BTN1", FeSound::Select},
    };
    for (const auto& [id, sound] : cases) {
        SCOPED_TRACE(id);
        const FeButton button(open(layoutObject(FeType::Button, id, {100, 100, 140, 120}, "FNAME=art.fsh")), id);
        EXPECT_EQ(button.object()->effectSound, sound);
    }
}

// A hit test reads the pixel under the pointer, which lies further into a deeper shape's row.
TEST(ShapePixels, AreReadAtTheirOwnDepthAndAreNoneOutside) {
    const PixelValues values = {1, 2, 3, 0x40, 0x50, 0x60};
    for (const ShapeType type : {ShapeType::Argb4444, ShapeType::Rgb888, ShapeType::Argb8888}) {
        TestShape shape(type, 3, 2, values);
        // Row 1, column 2 of a shape 3 wide is value 1 * 3 + 2 = 5, the last. Its pixel starts 4,
        // 6 or 8 bytes into the row at 16, 24 or 32 bits.
        EXPECT_EQ(FER_readpixel(shape.shape(), 2, 1), 0x60u) << static_cast<int>(type);
        EXPECT_EQ(FER_readpixel(shape.shape(), 1, 0), 2u) << static_cast<int>(type);
        // Column 3 is just past the row. Without a check on the width the read would run on into
        // the next row and give 0x40.
        EXPECT_EQ(FER_readpixel(shape.shape(), 3, 0), 0u) << static_cast<int>(type);
        EXPECT_EQ(FER_readpixel(shape.shape(), 0, -1), 0u) << static_cast<int>(type);
    }
    TestShape indexed(ShapeType::Indexed8, 3, 2, {0, 1});
    indexed.withTable(ShapeType::ClutArgb, {0, 0xFF00FF00});
    // An indexed shape answers with the colour from its table, not with the index 1 that the pixel
    // holds.
    EXPECT_EQ(FER_readpixel(indexed.shape(), 2, 1), 0xFF00FF00u);
    EXPECT_EQ(FER_readpixel(indexed.shape(), 0, 2), 0u);
}

TEST_F(Pictures, OfABarGrowWithItsValue) {
    // The box is 20 high, from 100 to 120, so a value of 50 fills 10 rows from the bottom: row 110
    // is the first filled one and row 109 the last empty one.
    openOne<FeBar>(FeType::Bar, "SCALABLE=1|SNAME=RED|DIRECTION=2").setValue(50);
    EXPECT_EQ(shown(110, 109), kArtBlue);
    EXPECT_EQ(shown(110, 110), kArtRed);
    // With a maximum of 0 a stretched bar fills nothing; a bar of steps shows its first picture, as at a value of 0.
    for (const auto& [keys, colour] :
         {std::pair{"SCALABLE=1|SNAME=RED|MAXVALUE=0", kArtBlue}, {"MAXVALUE=0", kArtRed}}) {
        openOne(FeType::Bar, keys);
        EXPECT_EQ(shown(), colour) << keys;
    }
}

// A scaled bar fills its box from the side that its direction names.
TEST_F(Pictures, OfABarFillFromTheSideOfTheirDirection) {
    // At half value the 40 x 20 box splits at x = 120 or y = 110, and the two points lie 5 pixels
    // to either side. Directions 0 to 3 fill from the left, right, bottom and top.
    const struct {
        int direction;
        int filledX, filledY, emptyX, emptyY;
    } cases[] = {{0, 115, 110, 125, 110}, {1, 125, 110, 115, 110}, {2, 110, 115, 110, 105}, {3, 110, 105, 110, 115}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        openOne<FeBar>(FeType::Bar, formattext("SCALABLE=1|SNAME=RED|DIRECTION=%d", c.direction)).setValue(50);
        EXPECT_EQ(shown(c.filledX, c.filledY), kArtRed);
        EXPECT_EQ(colourAt(c.emptyX, c.emptyY), kArtBlue);
    }
}

// A bar of ten pictures shows the one of its value's tenth, the first up to a fifth.
TEST_F(Pictures, OfABarOfTenShowThePictureOfTheirValue) {
    std::vector<PlainShape> steps;
    // Shifting by 19 puts step + 1 into the top five bits of red, so shifting back gives the
    // step's number, and a pixel without red reads 0, which is no step.
    for (uint32_t step = 0; step < 10; ++step) steps.push_back({formattext("ST%02u", step), 40, 20, (step + 1) << 19});
    writeArt("global/steps.fsh", plainShapeFile(steps));
    const auto bar = openOne<FeBar>(FeType::Bar, "FNAME=steps.fsh");
    // The picture is value / 10 - 1 held within 0 and 9: 19 gives 0, 20 gives 1, 99 gives 8, and
    // 150 stays at 9.
    for (const auto& [value, step] : {std::pair{0u, 0u}, {19u, 0u}, {20u, 1u}, {99u, 8u}, {100u, 9u}, {150u, 9u}}) {
        bar.setValue(int32_t(value));
        EXPECT_EQ(shown() >> 19, step + 1) << value;
    }
    // A value of 0 is the first picture whatever the maximum, also one of 0 that leaves nothing to divide by.
    openOne<FeBar>(FeType::Bar, "FNAME=steps.fsh|MAXVALUE=0").setValue(0);
    EXPECT_EQ(shown() >> 19, 1u);
}

TEST_F(Pictures, OfAnAnimatedButtonRunTheScriptOfItsLook) {
    openOne(FeType::AnimatedButton, "NANIM=0,0,1,0|HANIM=1,2,0.06,0");
    EXPECT_EQ(shown(), kArtRed);
    // The pointer coming over the button changes it from the NANIM script, which holds shape 0, to
    // HANIM, which starts at shape 1 and goes on to 2.
    moveTo(130, 110);
    EXPECT_EQ(shown(), kArtGreen);
    EXPECT_EQ(shown(), kArtWhite);
}

// A paused animation holds the frame it is given, or its own with -1, until it is resumed.
TEST_F(Pictures, OfAnAnimationHoldTheFrameThatPausesThem) {
    const auto animation = openOne(FeType::AnimatedPicture, "ANIM=0,2,0.03,1");
    animation.send(FeMsg::PauseAnimation, {}, 2);
    EXPECT_EQ(shown(), kArtWhite);
    animation.send(FeMsg::PauseAnimation, {}, -1);
    EXPECT_EQ(shown(), kArtWhite);
    animation.send(FeMsg::PauseAnimation, {}, 0);
    EXPECT_EQ(shown(), kArtRed);
    EXPECT_EQ(shown(), kArtRed);
    animation.send(FeMsg::ResumeAnimation);
    std::set<uint32_t> colours;
    // A set is enough, since the order depends on where the animation resumes: three draws must
    // show three different shapes.
    for (int frame = 0; frame < 3; ++frame) colours.insert(shown());
    EXPECT_EQ(colours.size(), 3u) << "it runs again";
}

TEST(AnimationScripts, ShowTheirFramesInTimeAndAlwaysReturn) {
    const auto framesOf = [](auto prepare, const char* text) {
        AnimScript script;
        (script.*prepare)(text);
        std::string frames;
        for (int step = 0; step < 6; ++step) {
            // One step is 5 hundredths of a second: a range at 0.05 moves on at every step, one at
            // 0.1 at every second step. The frame is noted after the run, so the first digit
            // already includes one step.
            script.run(5);
            frames += std::to_string(script.frame);
        }
        return frames;
    };
    EXPECT_EQ(framesOf(&AnimScript::setRange, "2,4,0.05,0"), "234444");
    EXPECT_EQ(framesOf(&AnimScript::setRange, "0,1,0.1,1"), "001100");
    EXPECT_EQ(framesOf(&AnimScript::setText, "var n n=1 {draw(7) wait(.05)}n draw(8) end"), "788888");
    EXPECT_EQ(framesOf(&AnimScript::setText, "draw(1)"), "111111");
    EXPECT_EQ(framesOf(&AnimScript::setText, "draw(1) wait(.05) draw(2) wait(.05) draw(3) end"), "123333")
        << "a wait of one step holds its frame for that step";
    // The loop has no wait, so a run that tried to finish it would go round two billion times; it
    // has to give up and return with frame 3 showing.
    EXPECT_EQ(framesOf(&AnimScript::setText, "var n n=2000000000 {draw(3)}n"), "333333");
}

}  // namespace
