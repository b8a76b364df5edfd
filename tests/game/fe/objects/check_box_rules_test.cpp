// A check box: a select release flips it, only 1 is on, and its base and mark show its state.
#include <gtest/gtest.h>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Checks a check box from its creation through its default, its releases and a real pointer click
// to the base and mark it draws. Most tests send messages to the box and then run a frame, since
// the drawn colours follow only with the next drawing. The look tests instead write the state
// flags by hand and ask for the redraw themselves. The base is read at (130, 115) and the mark
// near (104, 104), because the mark covers only the top left 10 x 10 of the box.
constexpr uint32_t kArtYellow = 0xFFFF00;
constexpr uint32_t kArtCyan = 0x00FFFF;
constexpr uint32_t kArtMagenta = 0xFF00FF;

// Bases of 40 x 20 in four colours, and marks of 10 x 10 over their top left corner.
const std::string kBoxKeys =
    "FNAME=box.fsh|NBASESHAPEID=NORM|HBASESHAPEID=HILI|PBASESHAPEID=DEPR|DBASESHAPEID=DISA|ONSHAPEID=ON|"
    "OFFSHAPEID=OFF";

struct CheckBoxRules : FrontEndTest {
    // The art has to be in place before a test opens its screen, as the keys name box.fsh and the
    // shapes in it. Six different colours make each shape recognisable from one pixel.
    void SetUp() override {
        writeArt("global/box.fsh", plainShapeFile({{"NORM", 40, 20, kArtRed},
                                                   {"HILI", 40, 20, kArtGreen},
                                                   {"DEPR", 40, 20, kArtWhite},
                                                   {"DISA", 40, 20, kArtYellow},
                                                   {"ON  ", 10, 10, kArtCyan},
                                                   {"OFF ", 10, 10, kArtMagenta}}));
    }
    int32_t value(const FeCheckBox& box) const { return box.send(FeMsg::GetChecked).number(); }
    void release(const FeCheckBox& box, uint32_t input) const { box.send(FeMsg::Release, {}, input); }
};

TEST_F(CheckBoxRules, IsMadeOffAndHeard) {
    const FeTypeEntry* entry = FEOBJ_findtype(FeType::CheckBox);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    // Made straight from the type's entry, without a screen or layout keys, so the flags, sound
    // and draw mode checked here are the ones creation itself gives.
    FEObject* made = entry->create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->flags.has(FeFlag::Hilitable));
    EXPECT_TRUE(made->flags.has(FeFlag::Sounds));
    EXPECT_EQ(made->effectSound, FeSound::Select);
    EXPECT_EQ(made->drawMode, 9u);
    // The destructor is called directly instead of through delete, so it ends the object without
    // handing its storage to the heap.
    made->~FEObject();
}

// A release flips the value's lowest bit only for a select input alone, while the box is shown and enabled; a click
// also runs the box's event table. The mark drawn afterwards follows the new value.
TEST_F(CheckBoxRules, FlipsOnlyForASelectReleaseWhileShownAndEnabled) {
    constexpr struct {
        const char* name;
        bool hidden;
        bool disabled;
        int32_t start;
        uint32_t input;
        int32_t valueAfter;
        bool tableRuns;
        uint32_t mark;
    } kCases[] = {
        {"the select button flips it", false, false, 0, kFeInputSelect, 1, false, kArtCyan},
        {"a click flips it and runs its table", false, false, 0, kFeInputClick, 1, true, kArtCyan},
        {"the second pointer button is no select", false, false, 0, kFeInputSecondClick, 0, false, kArtMagenta},
        {"the back button is no select", false, false, 0, kFeInputBack, 0, false, kArtMagenta},
        {"a key is no select", false, false, 0, 'A', 0, false, kArtMagenta},
        {"the accept button is no select", false, false, 0, kFeInputAccept, 0, false, kArtMagenta},
        // Read: "one of the select inputs" is the parameter equal to one of them, not one of its bits among others.
        {"select together with another button is no select", false, false, 0, kFeInputSelect | kFeInputClick, 0, false,
         kArtMagenta},
        {"a hidden box ignores a click", true, false, 0, kFeInputClick, 0, false, 0},
        {"a disabled box ignores a click", false, true, 0, kFeInputClick, 0, false, kArtMagenta},
        {"one flipped is nought", false, false, 1, kFeInputSelect, 0, false, kArtMagenta},
        {"two flipped is three, still off", false, false, 2, kFeInputSelect, 3, false, kArtMagenta},
        {"three flipped is two", false, false, 3, kFeInputSelect, 2, false, kArtMagenta},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen =
            open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys + "|" + kClickActivates));
        const FeCheckBox box(screen, "CHK1");
        // The start value is set while the box is still shown and enabled, so hiding or disabling
        // it afterwards can affect only the release.
        box.send(FeMsg::SetChecked, {}, c.start);
        if (c.hidden) box.hide();
        if (c.disabled) box.disable();
        // This frame draws the box with its start value. A changed mark after the release
        // therefore means that the flip itself brought about a new drawing.
        frames();
        frontEndRecord.messages.clear();
        release(box, c.input);
        frames();
        EXPECT_EQ(value(box), c.valueAfter);
        // On means equal to 1, not merely nonzero or odd: 2 flipped gives 3, which has its lowest
        // bit set and still counts as off.
        EXPECT_EQ(box.checked(), c.valueAfter == 1);
        EXPECT_EQ(heard(FeMsg::Activated).size(), c.tableRuns ? 1u : 0u);
        // A hidden box draws no mark, so the 0 in its row is only a filler and is not compared.
        if (!c.hidden) {
            EXPECT_EQ(colourAt(104, 104), c.mark);
        }
    }
}

// A select release ends the press; any other release leaves the box pressed and its value alone.
TEST_F(CheckBoxRules, ASelectReleaseEndsThePressAndAnotherDoesNot) {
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
        FEScreen& screen = open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys));
        const FeCheckBox box(screen, "CHK1");
        // The box is pressed with a select input in both rows; only the release differs, so a
        // difference in the outcome comes from the release alone.
        box.send(FeMsg::Press, {}, kFeInputSelect);
        frames();
        // Makes sure the press is visible first; without it the key row, which expects white
        // afterwards, would say nothing about the release.
        ASSERT_EQ(colourAt(130, 115), kArtWhite);
        release(box, c.release);
        frames();
        EXPECT_EQ(colourAt(130, 115), c.base);
        EXPECT_EQ(value(box), c.value);
    }
}

TEST_F(CheckBoxRules, StartsFromItsDefault) {
    // No SetChecked is sent in this test, so the value of 1 and the on mark can come only from the
    // DEFAULT key.
    FEScreen& screen = open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys + "|DEFAULT=1"));
    EXPECT_EQ(value(FeCheckBox(screen, "CHK1")), 1);
    frames();
    EXPECT_EQ(colourAt(102, 102), kArtCyan) << "the on mark is shown before any input";
}

// Only this case clicks through the pointer, so the box hears the front end's own press and release.
TEST_F(CheckBoxRules, TellsItsScreenOfAClick) {
    constexpr struct {
        const char* name;
        bool disabled;
        int32_t valueAfter;
        size_t told;
    } kCases[] = {{"an enabled box flips and tells", false, 1, 1}, {"a disabled box does neither", true, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen =
            open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys + "|" + kClickActivates));
        const FeCheckBox box(screen, "CHK1");
        if (c.disabled) box.disable();
        frames();
        frontEndRecord.messages.clear();
        // The point is inside the box but off the mark. The front end works out the target and
        // sends the press and the release itself, which the other tests do by hand.
        click(130, 115);
        EXPECT_EQ(value(box), c.valueAfter);
        // A disabled box must fail on both counts: its value stays 0 and its event table does not
        // run, so the screen hears nothing.
        EXPECT_EQ(heard(FeMsg::Activated).size(), c.told);
    }
}

// Later tests override earlier ones: focused, then pressed, then disabled.
constexpr struct {
    const char* name;
    bool focused, pressed, disabled;
    int32_t value;
    uint32_t base;
    uint32_t mark;
} kLookCases[] = {
    {"plain and off", false, false, false, 0, kArtRed, kArtMagenta},
    {"on", false, false, false, 1, kArtRed, kArtCyan},
    {"two is off", false, false, false, 2, kArtRed, kArtMagenta},
    {"minus one is off", false, false, false, -1, kArtRed, kArtMagenta},
    {"focused", true, false, false, 0, kArtGreen, kArtMagenta},
    {"pressed over focused", true, true, false, 1, kArtWhite, kArtCyan},
    {"disabled over pressed", false, true, true, 0, kArtYellow, kArtMagenta},
    {"disabled over focused", true, false, true, 0, kArtYellow, kArtMagenta},
    {"disabled over pressed and focused", true, true, true, 0, kArtYellow, kArtMagenta},
};

TEST_F(CheckBoxRules, ShowsItsBaseAndMark) {
    FEScreen& screen = open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys));
    FEObject* box = FEOBJ_find(screen, "CHK1");
    ASSERT_NE(box, nullptr);
    for (const auto& c : kLookCases) {
        SCOPED_TRACE(c.name);
        // One box serves every row, so the flags of the row before must be cleared or they would
        // add up. Hilitable is cleared too and never set again, yet the focused row expects green:
        // the look goes by Focused alone.
        box->flags.clear(FeFlag::Hilitable, FeFlag::Focused, FeFlag::Pressed, FeFlag::Disabled);
        if (c.focused) {
            box->flags.set(FeFlag::Focused);
        }
        if (c.pressed) {
            box->flags.set(FeFlag::Pressed);
        }
        if (c.disabled) {
            box->flags.set(FeFlag::Disabled);
        }
        FEOBJ_send(box, FeMsg::SetChecked, {}, c.value);
        // Setting flags directly sends the box no message, so the redraw is requested here to have
        // the next frame show the new state.
        FEOBJ_setredraw(*box);
        frames();
        EXPECT_EQ(colourAt(130, 115), c.base);
        EXPECT_EQ(colourAt(104, 104), c.mark);
    }
}

TEST_F(CheckBoxRules, FallsBackToTheNormalBase) {
    // Only SNAME names a base here. The art does contain the yellow DISA shape, but no key refers
    // to it, so a disabled box has nothing of its own to show and uses NORM.
    FEScreen& screen = open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120},
                                         "FNAME=box.fsh|SNAME=NORM|ONSHAPEID=ON|OFFSHAPEID=OFF"));
    FEObject* box = FEOBJ_find(screen, "CHK1");
    ASSERT_NE(box, nullptr);
    box->flags.clear(FeFlag::Hilitable);
    box->flags.set(FeFlag::Disabled);
    FEOBJ_setredraw(*box);
    frames();
    EXPECT_EQ(colourAt(130, 115), kArtRed) << "a missing disabled base gives the normal one";
}

}  // namespace
