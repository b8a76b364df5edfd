// A check box: a select release flips it, only 1 is on, and its base and mark show its state.
#include <gtest/gtest.h>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kArtYellow = 0xFFFF00;
constexpr uint32_t kArtCyan = 0x00FFFF;
constexpr uint32_t kArtMagenta = 0xFF00FF;

// Bases of 40 x 20 in four colours, and marks of 10 x 10 over their top left corner.
const std::string kBoxKeys =
    "FNAME=box.fsh|NBASESHAPEID=NORM|HBASESHAPEID=HILI|PBASESHAPEID=DEPR|DBASESHAPEID=DISA|ONSHAPEID=ON|"
    "OFFSHAPEID=OFF";

struct CheckBoxRules : FrontEndTest {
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
    FEObject* made = entry->create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->flags.has(FeFlag::Hilitable));
    EXPECT_TRUE(made->flags.has(FeFlag::Sounds));
    EXPECT_EQ(made->effectSound, FeSound::Select);
    EXPECT_EQ(made->drawMode, 9u);
    made->~FEObject();
}

TEST_F(CheckBoxRules, FlipsOnASelectRelease) {
    FEScreen& screen = open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys));
    const FeCheckBox box(screen, "CHK1");
    EXPECT_EQ(value(box), 0);
    release(box, kFeInputSelect);
    EXPECT_EQ(value(box), 1);
    EXPECT_TRUE(box.checked());
    release(box, kFeInputClick);
    EXPECT_EQ(value(box), 0);
    release(box, kFeInputBack);
    EXPECT_EQ(value(box), 0) << "another button does nothing";
    release(box, 'A');
    EXPECT_EQ(value(box), 0) << "nor a key";
    box.send(FeMsg::SetChecked, {}, 2);
    EXPECT_EQ(value(box), 2);
    EXPECT_FALSE(box.checked()) << "only 1 is on";
    release(box, kFeInputSelect);
    EXPECT_EQ(value(box), 3) << "a flip changes bit 0 only";
    box.send(FeMsg::SetChecked, {}, 0);
    box.disable();
    release(box, kFeInputSelect);
    EXPECT_EQ(value(box), 0) << "a disabled box ignores it";
    box.enable();
    box.hide();
    release(box, kFeInputSelect);
    EXPECT_EQ(value(box), 0) << "and a hidden one";
}

TEST_F(CheckBoxRules, StartsFromItsDefault) {
    FEScreen& screen = open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys + "|DEFAULT=1"));
    EXPECT_EQ(value(FeCheckBox(screen, "CHK1")), 1);
    frames();
    EXPECT_EQ(colourAt(102, 102), kArtCyan) << "the on mark is shown before any input";
}

TEST_F(CheckBoxRules, TellsItsScreenOnlyOfASelect) {
    FEScreen& screen =
        open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys + "|" + kClickActivates));
    frontEndRecord.messages.clear();
    click(130, 115);
    EXPECT_EQ(value(FeCheckBox(screen, "CHK1")), 1);
    EXPECT_EQ(heard(FeMsg::Activated).size(), 1u);
    frontEndRecord.messages.clear();
    FeCheckBox(screen, "CHK1").send(FeMsg::Release, {}, kFeInputBack);
    EXPECT_TRUE(heard(FeMsg::Activated).empty()) << "another release does not reach the event table";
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
    {"focused", true, false, false, 0, kArtGreen, kArtMagenta},
    {"pressed over focused", true, true, false, 1, kArtWhite, kArtCyan},
    {"disabled over pressed", false, true, true, 0, kArtYellow, kArtMagenta},
    {"disabled over focused", true, false, true, 0, kArtYellow, kArtMagenta},
};

TEST_F(CheckBoxRules, ShowsItsBaseAndMark) {
    FEScreen& screen = open(layoutObject(FeType::CheckBox, "CHK1", {100, 100, 140, 120}, kBoxKeys));
    FEObject* box = FEOBJ_find(screen, "CHK1");
    ASSERT_NE(box, nullptr);
    for (const auto& c : kLookCases) {
        SCOPED_TRACE(c.name);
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
        FEOBJ_setredraw(*box);
        frames();
        EXPECT_EQ(colourAt(130, 115), c.base);
        EXPECT_EQ(colourAt(104, 104), c.mark);
    }
}

TEST_F(CheckBoxRules, FallsBackToTheNormalBase) {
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
