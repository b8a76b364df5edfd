// A slider: how its value and its thumb follow each other, how steps, pushes and drags stop at the ends with the
// refusal sound once, and which look of its bar it draws.
#include <gtest/gtest.h>

#include <string>

#include "game/fe/objects/widgets.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr int kLeft = 100;
constexpr int kTop = 200;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kCyan = 0x00FFFF;

// The bar in each look, and a thumb of 8 x 8 over it.
std::string sliderKeys(std::string_view more) {
    return "FNAME=slider.fsh|NBARSHAPEID=BARN|HBARSHAPEID=BARH|PBARSHAPEID=BARP|DBARSHAPEID=BARD|"
           "THUMBSHAPEID=THMB|POSBAR=0,0|DIMBAR=64,8|POSTHUMB=0,0|DIMTHUMB=8,8|" +
           std::string(more);
}

struct SliderText : FrontEndTest {
    FEScreen* screen = nullptr;

    FeSlider openSlider(std::string_view more = {}) {
        writeArt("global/slider.fsh", plainShapeFile({{"BARN", 64, 8, kArtGreen},
                                                      {"BARH", 64, 8, kArtRed},
                                                      {"BARP", 64, 8, kYellow},
                                                      {"BARD", 64, 8, kCyan},
                                                      {"THMB", 8, 8, kArtWhite}}));
        screen = &open(layoutObject(FeType::Slider, "SLD1", {kLeft, kTop, kLeft + 200, kTop + 60}, sliderKeys(more)));
        frames();
        return FeSlider(*screen, "SLD1");
    }

    // Where the thumb is drawn: its first column (or row) from the object's corner, -1 when it is nowhere.
    int thumbAt(bool vertical = false) {
        frames();
        const platform::simulation::Screenshot picture = RunningFrontEnd::picture();
        for (int along = -10; along < 120; ++along) {
            const int x = vertical ? kLeft + 4 : kLeft + along;
            const int y = vertical ? kTop + along : kTop + 4;
            if (picture.at(x, y) == kArtWhite) return along;
        }
        return -1;
    }

    std::vector<FeSound> soundsOf(const std::function<void()>& action) {
        frames();
        frontEndRecord.sounds.clear();
        action();
        frames();
        return frontEndRecord.sounds;
    }
};

// Defaults: track 0 to 32, values 0 to 100, a thumb of 8: t = value x 24 / 100, and value = t x 100 / 24.
TEST_F(SliderText, TheThumbIsPlacedFromTheValue) {
    const struct {
        const char* name;
        const char* keys;
        int32_t set;
        int32_t value;
        int thumb;
    } cases[] = {
        {"half way", "", 50, 50, 12},
        {"the minimum", "", 0, 0, 0},
        {"the maximum leaves room for the thumb", "", 100, 100, 24},
        {"above the maximum is held at it", "", 101, 100, 24},
        {"below the minimum is held at it", "", -5, 0, 0},
        {"a minimum above 0 is not taken off the value", "MINVALUE=50|MAXVALUE=150", 50, 50, 12},
        {"the thumb stops at the track's end", "MINVALUE=50|MAXVALUE=150", 150, 150, 32},
        {"a longer track", "POSMIN=10|POSMAX=58", 25, 25, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FeSlider slider = openSlider(c.keys);
        slider.setValue(c.set);
        EXPECT_EQ(slider.value(), c.value);
        EXPECT_EQ(thumbAt(), c.thumb);
    }
}

TEST_F(SliderText, AFreshSliderKeepsItsThumbAtTheTrackStart) {
    const FeSlider slider = openSlider("POSMIN=6");
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(thumbAt(), 6);
}

TEST_F(SliderText, StepsStopAtTheEndsWithOneRefusal) {
    const FeSlider slider = openSlider();
    slider.setValue(98);
    EXPECT_EQ(soundsOf([&] { slider.step(5); }), std::vector<FeSound>{FeSound::Refused});
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(thumbAt(), 24);
    EXPECT_EQ(soundsOf([&] { slider.step(5); }), std::vector<FeSound>{}) << "already at the end";
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(soundsOf([&] { slider.step(-10); }), std::vector<FeSound>{FeSound::Move});
    EXPECT_EQ(slider.value(), 90);
    EXPECT_EQ(soundsOf([&] { slider.step(-95); }), std::vector<FeSound>{FeSound::Refused}) << "at the other end";
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(soundsOf([&] { slider.step(100); }), std::vector<FeSound>{FeSound::Move}) << "exactly at the end";
    EXPECT_EQ(slider.value(), 100);
}

TEST_F(SliderText, ALowerMaximumBringsTheValueDown) {
    const FeSlider slider = openSlider();
    slider.setValue(60);
    slider.setMaximum(40);
    EXPECT_EQ(slider.value(), 40);
    EXPECT_EQ(thumbAt(), 24) << "the new maximum is the end of the track";
    slider.setMaximum(80);
    EXPECT_EQ(slider.value(), 40);
    EXPECT_EQ(thumbAt(), 12);
}

TEST_F(SliderText, PushingTheThumbSetsTheValueFromIt) {
    const FeSlider slider = openSlider();
    const auto push = [&](FeMsg message, int32_t pixels) { FEOBJ_send(slider.object(), message, {}, pixels); };
    EXPECT_EQ(soundsOf([&] { push(FeMsg::SlideForward, 12); }), std::vector<FeSound>{FeSound::Move});
    EXPECT_EQ(slider.value(), 50) << "12 x 100 / 24";
    push(FeMsg::SlideForward, 5);  // 17 x 100 / 24 is 70, whose thumb is 16.8
    EXPECT_EQ(slider.value(), 70);
    const int thumb = thumbAt();  // a part pixel is drawn at either of its neighbours
    EXPECT_TRUE(thumb == 16 || thumb == 17) << thumb;
    slider.setValue(50);
    // Past the track's end the thumb stops at POSMAX, not POSMAX less the thumb; the value is held at the maximum.
    EXPECT_EQ(soundsOf([&] { push(FeMsg::SlideForward, 30); }), std::vector<FeSound>{FeSound::Refused});
    EXPECT_EQ(slider.value(), 100);
    EXPECT_EQ(thumbAt(), 24);
    slider.setValue(50);
    // A value set by the screen leaves the end flag of the last push, so this end is met without a refusal.
    EXPECT_EQ(soundsOf([&] { push(FeMsg::SlideBack, 20); }), std::vector<FeSound>{});
    EXPECT_EQ(slider.value(), 0);
    push(FeMsg::SlideForward, 12);
    EXPECT_EQ(soundsOf([&] { push(FeMsg::SlideBack, 20); }), std::vector<FeSound>{FeSound::Refused})
        << "after a move inside the track";
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(soundsOf([&] { push(FeMsg::SlideBack, 1); }), std::vector<FeSound>{}) << "already at the start";
    EXPECT_EQ(soundsOf([&] { push(FeMsg::SlideForward, 1); }), std::vector<FeSound>{FeSound::Move});
    EXPECT_EQ(slider.value(), 4) << "1 x 100 / 24";
}

TEST_F(SliderText, DraggingTheThumbMovesItWithThePointer) {
    const FeSlider slider = openSlider();
    moveTo(kLeft + 4, kTop + 4);  // over the thumb, which takes the focus
    holdButton(true);
    frontEndRecord.sounds.clear();
    moveTo(kLeft + 10, kTop + 4);  // 6 pixels along
    EXPECT_EQ(slider.value(), 25) << "6 x 100 / 24";
    EXPECT_EQ(frontEndRecord.sounds, std::vector<FeSound>{FeSound::Move});
    frontEndRecord.sounds.clear();
    moveTo(kLeft + 10, kTop + 30);  // across only: nothing moves
    EXPECT_EQ(slider.value(), 25);
    moveTo(kLeft + 150, kTop + 30);
    EXPECT_EQ(slider.value(), 100) << "the thumb stops where it ends at the track's end";
    EXPECT_EQ(thumbAt(), 24);
    EXPECT_EQ(frontEndRecord.sounds, std::vector<FeSound>{FeSound::Refused});
    holdButton(false);
}

TEST_F(SliderText, APressBesideTheThumbDragsNothing) {
    const FeSlider slider = openSlider();
    moveTo(kLeft + 40, kTop + 4);  // over the bar, not the thumb
    holdButton(true);
    moveTo(kLeft + 60, kTop + 4);
    EXPECT_EQ(slider.value(), 0);
    holdButton(false);
}

TEST_F(SliderText, AVerticalSliderWorksDownwards) {
    const FeSlider slider = openSlider("DIRECTION=1");
    slider.setValue(50);
    EXPECT_EQ(thumbAt(true), 12);
    FEOBJ_send(slider.object(), FeMsg::SlideForward, {}, 6);  // 18 x 100 / 24
    EXPECT_EQ(slider.value(), 75);
}

TEST_F(SliderText, TheBarIsDrawnInTheLookOfItsState) {
    const FeSlider slider = openSlider();
    const auto bar = [&] {
        frames();
        return colourAt(kLeft + 60, kTop + 4);  // clear of the pointer's arrow
    };
    EXPECT_EQ(bar(), kArtGreen) << "normal";
    slider.disable();
    EXPECT_EQ(bar(), kCyan) << "disabled";
    slider.enable();
    moveTo(kLeft + 40, kTop + 4);
    EXPECT_EQ(bar(), kArtRed) << "focused";
    FEOBJ_send(slider.object(), FeMsg::Press, {}, kFeInputDown);
    EXPECT_EQ(bar(), kArtRed) << "the focus comes before the press";
    FEOBJ_send(slider.object(), FeMsg::Release, {}, kFeInputDown);
    FEOBJ_send(slider.object(), FeMsg::SetToggle, {}, 1);
    ASSERT_EQ(slider.object()->toggleState, 1);
    // Setting the toggle state asks for no redraw of its own (the base handler's 61 only stores it); 65 does.
    FEOBJ_send(slider.object(), FeMsg::Redraw);
    EXPECT_EQ(bar(), kYellow) << "toggled on comes before the focus";
    moveTo(kLeft + 300, kTop + 150);  // the focus goes
    EXPECT_EQ(bar(), kYellow) << "toggled on without the focus";
    FEOBJ_send(slider.object(), FeMsg::SetToggle, {}, 0);
    FEOBJ_send(slider.object(), FeMsg::Redraw);
    ASSERT_EQ(bar(), kArtGreen) << "toggled off and unfocused: normal again";
    FEOBJ_send(slider.object(), FeMsg::Press, {}, kFeInputDown);  // a key press: no drag starts
    EXPECT_EQ(bar(), kYellow) << "pressed without the focus";
    slider.disable();
    EXPECT_EQ(bar(), kYellow) << "the press comes before the disabled look";
}

}  // namespace
