// A slider: its value within its range, the thumb placed from the value and the value read back from the thumb, thumb
// moves with the sound at an end, and the thumb drawn along its track.
#include <gtest/gtest.h>

#include "game/fe/core/layout.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// A red bar of 40 x 8 and a white thumb of 8 x 8, on a track from 0 to 32 and values from 0 to 100.
const std::string kSliderKeys =
    "FNAME=slide.fsh|NBARSHAPEID=BAR|HBARSHAPEID=BAR|PBARSHAPEID=BAR|DBARSHAPEID=BAR|"
    "THUMBSHAPEID=THMB|DIMBAR=40,8|DIMTHUMB=8,8|POSBAR=0,0|POSTHUMB=0,0";

struct SliderRules : FrontEndTest {
    FeSlider openSlider(const std::string& keys = {}) {
        writeArt("global/slide.fsh", plainShapeFile({{"BAR ", 40, 8, kArtRed}, {"THMB", 8, 8, kArtWhite}}));
        FEScreen& screen = open(layoutObject(FeType::Slider, "SLD1", {100, 100, 140, 140}, kSliderKeys + keys));
        frontEndRecord.sounds.clear();
        return FeSlider(screen, "SLD1");
    }
    std::vector<FeSound> sounds() {
        frames();
        std::vector<FeSound> heard = frontEndRecord.sounds;
        frontEndRecord.sounds.clear();
        return heard;
    }
};

TEST_F(SliderRules, IsMadeSilentAndInteractive) {
    const FeTypeEntry* entry = FEOBJ_findtype(FeType::Slider);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    FEObject* made = entry->create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->flags.has(FeFlag::Hilitable));
    EXPECT_TRUE(made->flags.has(FeFlag::Sounds));
    EXPECT_EQ(made->effectSound, FeSound::None);
    EXPECT_EQ(made->drawMode, 9u);
    made->~FEObject();
}

// Every keyword of a slider's section is answered as taken, those of the bar's and the thumb's place too.
TEST_F(SliderRules, TakesEachOfItsKeywords) {
    const FeSlider slider = openSlider();
    for (const char* key : {"POSBAR", "DIMBAR", "POSTHUMB", "DIMTHUMB", "TEXTUREPOS", "POSMIN", "MAXVALUE", "SNAME"}) {
        SCOPED_TRACE(key);
        const LayItem item{.key = key, .value = "0,8"};
        EXPECT_EQ(FEOBJ_send(slider.object(), FeMsg::ParseKey, &item).number(), 1);
    }
    const LayItem other{.key = "XPOSITION", .value = "3"};
    EXPECT_EQ(FEOBJ_send(slider.object(), FeMsg::ParseKey, &other).number(), 0) << "left to the common keys";
}

TEST_F(SliderRules, KeepsItsValueInItsRange) {
    const FeSlider slider = openSlider("|MINVALUE=10|MAXVALUE=90");
    EXPECT_EQ(slider.value(), 0) << "the value is not clamped until it is set";
    slider.setValue(95);
    EXPECT_EQ(slider.value(), 90);
    slider.setValue(5);
    EXPECT_EQ(slider.value(), 10);
    slider.setValue(60);
    slider.setMaximum(40);
    EXPECT_EQ(slider.value(), 40) << "a lower maximum pulls the value down";
}

// The thumb of 8 pixels runs over 24: t = value x 24 / 100, and the value = round(t) x 100 / 24.
constexpr struct {
    const char* name;
    int32_t value;
    FeMsg move;
    int32_t pixels;
    int32_t valueAfter;
    FeSound sound;
} kThumbCases[] = {
    {"forward from the middle", 50, FeMsg::SlideForward, 6, 75, FeSound::Move},
    {"back from the middle", 50, FeMsg::SlideBack, 6, 25, FeSound::Move},
    {"forward past the track's end", 75, FeMsg::SlideForward, 20, 100, FeSound::Refused},
    {"forward may run past the last thumb place", 100, FeMsg::SlideForward, 1, 100, FeSound::Move},
    {"back past the start", 25, FeMsg::SlideBack, 30, 0, FeSound::Refused},
    {"a thumb at 1.24 rounds to 1", 1, FeMsg::SlideForward, 1, 4, FeSound::Move},
    {"a thumb at 1.72 rounds to 2", 3, FeMsg::SlideForward, 1, 8, FeSound::Move},
};

TEST_F(SliderRules, TakesItsValueFromTheThumb) {
    const FeSlider slider = openSlider();
    for (const auto& c : kThumbCases) {
        SCOPED_TRACE(c.name);
        slider.step(0);  // inside the range: the thumb is no longer resting at an end
        slider.setValue(c.value);
        frames();
        frontEndRecord.sounds.clear();
        slider.send(c.move, {}, c.pixels);
        EXPECT_EQ(slider.value(), c.valueAfter);
        EXPECT_EQ(sounds(), std::vector<FeSound>{c.sound});
    }
}

TEST_F(SliderRules, DrawsItsThumbAlongItsTrack) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const FeSlider slider = openSlider(vertical ? "|DIRECTION=1|DIMBAR=8,40" : "");
        slider.setValue(50);  // t = 12
        frames();
        const int along = 100 + 12;
        const int x = vertical ? 101 : along;
        const int y = vertical ? along : 101;
        EXPECT_EQ(colourAt(x, y), kArtWhite) << "the thumb starts 12 pixels along";
        EXPECT_NE(colourAt(vertical ? x : x - 1, vertical ? y - 1 : y), kArtWhite) << "and not a pixel before";
        EXPECT_EQ(colourAt(vertical ? x : x + 7, vertical ? y + 7 : y), kArtWhite);
        EXPECT_NE(colourAt(vertical ? x : x + 8, vertical ? y + 8 : y), kArtWhite) << "it is 8 pixels long";
    }
}

// Taking its resources clips the slider to its own box: a bar longer than the box is cut at the box's right edge, and
// the box's first column shows the thumb at the start of its track.
TEST_F(SliderRules, DrawsWithinItsOwnBox) {
    writeArt("global/slide.fsh", plainShapeFile({{"BAR ", 40, 8, kArtRed}, {"THMB", 8, 8, kArtWhite}}));
    FEScreen& screen = open(layoutObject(FeType::Slider, "SLD1", {100, 100, 130, 140}, kSliderKeys));
    FeSlider(screen, "SLD1").setValue(0);
    frames();
    constexpr struct {
        const char* name;
        int x;
        uint32_t colour;
    } kColumns[] = {
        {"the thumb in the first column", 100, kArtWhite},
        {"the thumb's last column", 107, kArtWhite},
        {"the bar after it", 108, kArtRed},
        {"the bar in the last column", 129, kArtRed},
    };
    for (const auto& c : kColumns) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colourAt(c.x, 104), c.colour);
    }
    EXPECT_NE(colourAt(130, 104), kArtRed) << "the bar is cut at the box's edge";
}

// The pointer moves the thumb only of a slider that is usable and has the focus: neither alone is enough.
TEST_F(SliderRules, FollowsThePointerOnlyWhenUsableAndFocused) {
    writeArt("global/slide.fsh", plainShapeFile({{"BAR ", 40, 8, kArtRed}, {"THMB", 8, 8, kArtWhite}}));
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled during a drag" : "usable without the focus");
        FEScreen& screen = open(layoutObject(FeType::Slider, "SLD1", {100, 100, 140, 140}, kSliderKeys) +
                                layoutObject(FeType::Slider, "SLD2", {200, 100, 240, 140}, kSliderKeys));
        const FeSlider slider(screen, "SLD1");
        slider.setValue(50);  // thumb at 112..119
        if (disabled) {
            slider.focus();
            moveTo(114, 104);
            holdButton(true);
            slider.enable(false);
        } else {
            // Not hilitable, so that the pointer over it does not give it the focus.
            slider.object()->flags.clear(FeFlag::Hilitable);
            FeSlider(screen, "SLD2").focus();
            moveTo(114, 104);
            slider.send(FeMsg::Press, {}, kFeInputClick);
        }
        ASSERT_EQ(slider.focused(), disabled);
        moveTo(120, 104);
        EXPECT_EQ(slider.value(), 50);
        holdButton(false);
    }
}

}  // namespace
