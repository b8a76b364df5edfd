// Animated pictures and buttons: the frame a range shows as the ticks pass, pausing on a frame, and the script of the
// button's look.
#include <gtest/gtest.h>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Each of the six frames needs a colour of its own, since the tests tell frames apart by one pixel
// alone.
constexpr uint32_t kArtYellow = 0xFFFF00;
constexpr uint32_t kArtCyan = 0x00FFFF;
constexpr uint32_t kArtMagenta = 0xFF00FF;
// Frame i of the file in colour i.
constexpr std::array<uint32_t, 6> kFrameColours = {kArtRed, kArtGreen, kArtWhite, kArtYellow, kArtCyan, kArtMagenta};

struct AnimatedRules : FrontEndTest {
    void SetUp() override {
        std::vector<PlainShape> shapes;
        for (size_t frame = 0; frame < kFrameColours.size(); ++frame) {
            // The names run from FR00 to FR05; the fixed "FR0" prefix gives two digits only while
            // there are at most ten frames.
            shapes.push_back({"FR0" + std::to_string(frame), 20, 20, kFrameColours[frame]});
        }
        writeArt("global/frames.fsh", plainShapeFile(shapes));
    }
    // The point (110, 110) is the middle of the rectangle 100 to 120 in which every test here
    // places its object, so moving an object means moving this point too.
    uint32_t shown() const { return colourAt(110, 110); }
};

TEST_F(AnimatedRules, APausedPictureKeepsItsFrame) {
    FEScreen& screen =
        open(layoutObject(FeType::AnimatedPicture, "ANI1", {100, 100, 120, 120}, "FNAME=frames.fsh|ANIM=0,5,0.03,1"));
    FEObject* picture = FEOBJ_find(screen, "ANI1");
    ASSERT_NE(picture, nullptr);
    // The last argument is the frame to pause on: 3 picks the fourth colour, yellow.
    FEOBJ_send(picture, FeMsg::PauseAnimation, {}, 3);
    frames(2);
    EXPECT_EQ(shown(), kArtYellow) << "pausing on 3 shows frame 3";
    frames(3);
    EXPECT_EQ(shown(), kArtYellow) << "and keeps it";
    FEOBJ_send(picture, FeMsg::ResumeAnimation);
    frames(2);
    EXPECT_NE(shown(), kArtYellow) << "resumed, it moves on";
    FEOBJ_send(picture, FeMsg::PauseAnimation, {}, -1);
    frames();
    // The frame it stops on depends on the ticks passed, so its colour is read after the pause and
    // compared with itself later.
    const uint32_t frozen = shown();
    frames(3);
    EXPECT_EQ(shown(), frozen) << "-1 freezes the frame it has";
    FEOBJ_send(picture, FeMsg::PauseAnimation, {}, 0);
    frames();
    EXPECT_EQ(shown(), kArtRed) << "frame 0 is a frame to pause on";
    FEOBJ_send(picture, FeMsg::PauseAnimation, {}, -1);
    frames();
    EXPECT_EQ(shown(), kArtRed) << "and -1 keeps it";
}

TEST_F(AnimatedRules, ARangeWithoutALoopStopsOnItsLastFrame) {
    // Frames 0 to 2 with a last value of 0, where the looping picture above has 1; the range ends
    // on frame 2, which is white.
    open(layoutObject(FeType::AnimatedPicture, "ANI1", {100, 100, 120, 120}, "FNAME=frames.fsh|ANIM=0,2,0.03,0"));
    frames(10);
    EXPECT_EQ(shown(), kArtWhite);
}

TEST_F(AnimatedRules, AButtonPlaysTheScriptOfItsLook) {
    // Normal is frame 0 (red), disabled frame 3 (yellow) and pressed frame 4 (cyan); the focused
    // look gets no script.
    FEScreen& screen = open(layoutObject(FeType::AnimatedButton, "ANB1", {100, 100, 120, 120},
                                         "FNAME=frames.fsh|NANIM=0,0,1,1|DANIM=3,3,1,1|PANIM=4,4,1,1"));
    FEObject* button = FEOBJ_find(screen, "ANB1");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->flags.has(FeFlag::Hilitable));
    EXPECT_EQ(button->effectSound, FeSound::Select);
    // Without these flags the red below comes from the normal look itself, not from the focused
    // look falling back to it.
    button->flags.clear(FeFlag::Hilitable, FeFlag::Focused);
    FEOBJ_setredraw(*button);
    frames(2);
    EXPECT_EQ(shown(), kArtRed) << "normal";
    FEOBJ_send(button, FeMsg::Disable);
    frames(2);
    EXPECT_EQ(shown(), kArtYellow) << "disabled";
    // Disabled and pressed now hold together, and yellow rather than cyan shows which one wins.
    button->flags.set(FeFlag::Pressed);
    frames(2);
    EXPECT_EQ(shown(), kArtYellow) << "disabled before pressed";
    FEOBJ_send(button, FeMsg::Enable);
    button->flags.set(FeFlag::Pressed);
    frames(2);
    EXPECT_EQ(shown(), kArtCyan) << "pressed";
    button->flags.clear(FeFlag::Pressed);
    button->flags.set(FeFlag::Focused);
    FEOBJ_setredraw(*button);
    frames(2);
    EXPECT_EQ(shown(), kArtRed) << "a look without a script shows the normal one";
}

// Only a look with no script falls back to the normal one; a script on the file's first frame is a script.
TEST_F(AnimatedRules, ALookWhoseScriptShowsTheFirstFrameShowsIt) {
    // Normal sits on frame 2 here, so if 0,0 were taken for a missing script, the disabled button
    // would show white instead of red.
    FEScreen& screen = open(layoutObject(FeType::AnimatedButton, "ANB1", {100, 100, 120, 120},
                                         "FNAME=frames.fsh|NANIM=2,2,1,1|DANIM=0,0,1,1"));
    FEObject* button = FEOBJ_find(screen, "ANB1");
    ASSERT_NE(button, nullptr);
    button->flags.clear(FeFlag::Hilitable, FeFlag::Focused);
    FEOBJ_setredraw(*button);
    frames(2);
    EXPECT_EQ(shown(), kArtWhite) << "normal";
    FEOBJ_send(button, FeMsg::Disable);
    frames(2);
    EXPECT_EQ(shown(), kArtRed) << "disabled, on frame 0";
}

}  // namespace
