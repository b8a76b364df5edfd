// A check box flips only for a select release while it is usable, and shows the base of its strongest state.
#include <gtest/gtest.h>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Sends press and release messages straight to a check box and reads back its value, its drawn
// colours and whether its event table ran. Each base state and each mark has a colour of its own,
// so a single pixel tells which shape was chosen. Every case opens a new box, which starts at 0
// with no state set, and runs a frame before it looks at the screen.
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kMagenta = 0xFF00FF;

// The base covers 40 x 20 from (100, 100); the mark covers its top-left 8 x 8.
constexpr int kBaseX = 130;
// Together with x = 130 this lies on the base but clear of the mark, which ends at 108 both ways,
// so the mark cannot hide the colour of the base.
constexpr int kBaseY = 115;
constexpr int kMarkX = 103;
constexpr int kMarkY = 103;

struct CheckBoxReleaseRules : FrontEndTest {
    // This hides the inherited open, so the screen has to be opened through the qualified
    // RunningFrontEnd::open. The art is written first because the layout refers to it by name.
    // Names in the shape file are padded with spaces to four characters, while the keys give them
    // without the padding.
    FeCheckBox open() {
        writeArt("global/check.fsh", plainShapeFile({{"NB  ", 40, 20, kArtRed},
                                                     {"HB  ", 40, 20, kArtGreen},
                                                     {"PB  ", 40, 20, kArtWhite},
                                                     {"DB  ", 40, 20, kYellow},
                                                     {"ON  ", 8, 8, kCyan},
                                                     {"OFF ", 8, 8, kMagenta}}));
        const std::string keys =
            "FNAME=check.fsh|NBASESHAPEID=NB|HBASESHAPEID=HB|PBASESHAPEID=PB|DBASESHAPEID=DB|ONSHAPEID=ON|"
            "OFFSHAPEID=OFF|" +
            kClickActivates;
        FEScreen& screen = RunningFrontEnd::open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, keys));
        return FeCheckBox(screen, "CHK1");
    }
};

TEST_F(CheckBoxReleaseRules, FlipsOnlyForASelectReleaseWhileShownAndEnabled) {
    constexpr struct {
        const char* name;
        bool hidden;
        bool disabled;
        uint32_t input;
        int32_t valueAfter;
        bool tableRuns;
    } kCases[] = {
        {"the select button flips it", false, false, kFeInputSelect, 1, false},
        {"a click flips it and runs its table", false, false, kFeInputClick, 1, true},
        {"the second pointer button is no select", false, false, kFeInputSecondClick, 0, false},
        {"a key is no select", false, false, 'A', 0, false},
        {"the accept button is no select", false, false, kFeInputAccept, 0, false},
        {"select together with another button is no select", false, false, kFeInputSelect | kFeInputClick, 0, false},
        {"a hidden box ignores a click", true, false, kFeInputClick, 0, false},
        {"a disabled box ignores a click", false, true, kFeInputClick, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeCheckBox box = open();
        if (c.hidden) box.hide();
        if (c.disabled) box.disable();
        // Cleared after hiding and disabling, so that an Activated heard later can come only from
        // the release.
        frontEndRecord.messages.clear();
        // The input must equal a select input as a whole: select alone and click alone both flip
        // the box, yet the two combined do not. Only the click runs the table, because the event
        // in kClickActivates answers to it.
        box.send(FeMsg::Release, {}, c.input);
        frames();
        EXPECT_EQ(box.send(FeMsg::GetChecked).number(), c.valueAfter);
        EXPECT_EQ(heard(FeMsg::Activated).size(), c.tableRuns ? 1u : 0u);
    }
}

// Only 1 is on; a flip changes bit 0 alone, so 2 becomes 3 and 3 becomes 2, both shown off.
TEST_F(CheckBoxReleaseRules, OnlyTheValueOneShowsTheOnMark) {
    constexpr struct {
        const char* name;
        int32_t set;
        bool flip;
        int32_t value;
        uint32_t mark;
    } kCases[] = {
        {"one is on", 1, false, 1, kCyan},
        {"two is off", 2, false, 2, kMagenta},
        {"two flipped is three", 2, true, 3, kMagenta},
        {"three flipped is two", 3, true, 2, kMagenta},
        {"minus one is off", -1, false, -1, kMagenta},
        {"one flipped is nought", 1, true, 0, kMagenta},
        {"nought flipped is one", 0, true, 1, kCyan},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeCheckBox box = open();
        box.send(FeMsg::SetChecked, {}, c.set);
        // The flip goes through a real release and not a second SetChecked, so it shows the value
        // being changed by its lowest bit: 2 is binary 10 and becomes 11, which is 3, and 1
        // becomes 0.
        if (c.flip) box.send(FeMsg::Release, {}, kFeInputSelect);
        frames();
        EXPECT_EQ(box.send(FeMsg::GetChecked).number(), c.value);
        EXPECT_EQ(colourAt(kMarkX, kMarkY), c.mark);
    }
}

// Focused, then pressed, then disabled: each later state outweighs the earlier.
TEST_F(CheckBoxReleaseRules, ShowsTheBaseOfItsStrongestState) {
    constexpr struct {
        const char* name;
        bool focused;
        bool pressed;
        bool disabled;
        uint32_t base;
    } kCases[] = {
        {"focused and pressed looks pressed", true, true, false, kArtWhite},
        {"pressed and disabled looks disabled", false, true, true, kYellow},
        {"focused and disabled looks disabled", true, false, true, kYellow},
        {"all three look disabled", true, true, true, kYellow},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeCheckBox box = open();
        // The states are added from weakest to strongest, each on top of those already there.
        // Green, the focused base, has to give way in three rows, and white, the pressed one, in
        // two.
        if (c.focused) box.focus();
        if (c.pressed) box.send(FeMsg::Press, {}, kFeInputSelect);
        if (c.disabled) box.disable();
        frames();
        EXPECT_EQ(colourAt(kBaseX, kBaseY), c.base);
    }
}

// A select release ends the press; any other release leaves the box pressed and its value alone.
TEST_F(CheckBoxReleaseRules, ASelectReleaseEndsThePressAndAnotherDoesNot) {
    constexpr struct {
        const char* name;
        uint32_t release;
        uint32_t base;
        int32_t value;
    } kCases[] = {
        {"select ends the press", kFeInputSelect, kArtRed, 1},
        {"a key leaves it pressed", 'B', kArtWhite, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeCheckBox box = open();
        box.send(FeMsg::Press, {}, kFeInputSelect);
        frames();
        // White is confirmed before the release, so red afterwards means the press really ended,
        // and white after a key means it was kept.
        ASSERT_EQ(colourAt(kBaseX, kBaseY), kArtWhite);
        // With the press over the box falls back to red, the normal base, not green, since nothing
        // gave it the focus.
        box.send(FeMsg::Release, {}, c.release);
        frames();
        EXPECT_EQ(colourAt(kBaseX, kBaseY), c.base);
        EXPECT_EQ(box.send(FeMsg::GetChecked).number(), c.value);
    }
}

}  // namespace
