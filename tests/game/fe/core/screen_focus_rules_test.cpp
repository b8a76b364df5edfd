// Where the focus goes, which object a press and a release reach, and what the screens' standard handling does.
#include <gmock/gmock.h>

#include "game/fe/core/focus.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each box tells the screen of its focus and its release with its own number: 10s when gaining the focus, 20s when
// losing it, 30s when released.
std::string box(std::string_view id, int number, FeRect bounds, std::string_view extra = {}) {
    // For box 2 this gives 12 on gaining the focus, 22 on losing it and 32 on release. The release
    // number is passed twice because two entries carry it, one for the pointer and one for input
    // 65, so a test reads the same number whichever of them fired.
    std::string keys = formattext(
        "ENABLEHILITE=1|MESSAGE=FOCUSGAINED,0,0,0,ACTIVATED,0,%d|MESSAGE=FOCUSLOST,0,0,0,ACTIVATED,0,%d|"
        "MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,%d|MESSAGE=RELEASE,0,65,0,ACTIVATED,0,%d",
        10 + number, 20 + number, 30 + number, 30 + number);
    // The separator goes in only with extra keys, so the key list never ends in a bare bar.
    if (!extra.empty()) keys += "|" + std::string(extra);
    return layoutObject(FeType::FilledRectangle, id, bounds, keys);
}

// The two pointers lead into the open screen, so they hold good only after openBoxes and must be
// fetched again whenever it opens a new one.
struct ScreenFocus : FrontEndTest {
    FEScreen* screen = nullptr;
    FEObject* one = nullptr;
    FEObject* two = nullptr;
    // Two boxes apart, and a third over the right half of the first.
    void openBoxes(std::string_view oneExtra = {}) {
        // TOP3 covers x 120 to 140 of ONE1 but starts hidden through SHOW=0, so ONE1 can be
        // reached over its whole width until a test shows TOP3.
        screen = &open(box("ONE1", 1, {100, 100, 140, 120}, oneExtra) + box("TWO2", 2, {300, 100, 340, 120}) +
                       box("TOP3", 3, {120, 100, 140, 120}, "SHOW=0"));
        // The point (620, 460) is outside all three boxes, so the tests begin without a focused
        // object.
        moveTo(620, 460);
        frames(2);
        one = FEOBJ_find(*screen, "ONE1");
        two = FEOBJ_find(*screen, "TWO2");
        // A failed assertion here leaves openBoxes only; the test that called it still runs on.
        ASSERT_NE(one, nullptr);
        ASSERT_NE(two, nullptr);
        // Messages heard while opening are dropped, so told() starts empty for the test.
        frontEndRecord.messages.clear();
    }
    // Gives the numbers of the Activated messages in the order heard and skips other kinds, so one
    // list shows both which box spoke and why: 11, 21 would be box 1 gaining the focus and then
    // losing it.
    static std::vector<int32_t> told() {
        std::vector<int32_t> values;
        for (const HeardMessage& heard : frontEndRecord.messages) {
            if (heard.kind == FeMsg::Activated) values.push_back(heard.param);
        }
        return values;
    }
};

TEST_F(ScreenFocus, SettingTheFocusTellsOnlyTheObjectsItShould) {
    openBoxes();
    FE_setfocus(*screen, nullptr);
    EXPECT_THAT(told(), IsEmpty()) << "no object: nothing";
    ASSERT_EQ(FE_focusedobject(), nullptr) << "the pointer starts over nothing usable";
    FE_setfocus(*screen, one);
    EXPECT_THAT(told(), ElementsAre(11)) << "with no focus the object gains it";
    EXPECT_EQ(FE_focusedobject(), one);

    frontEndRecord.messages.clear();
    FE_setfocus(*screen, one);
    EXPECT_THAT(told(), IsEmpty()) << "the same object: nothing";

    frontEndRecord.messages.clear();
    // Only 21, the loss by box 1, is heard. A 12 from box 2 would mean that a direct change of
    // focus also announces the gain, which happens only when nothing had the focus before.
    FE_setfocus(*screen, two);
    EXPECT_THAT(told(), ElementsAre(21)) << "the old one loses it; the new one is not told again";
    EXPECT_EQ(FE_focusedobject(), two);
    EXPECT_FALSE(one->flags.has(FeFlag::Focused));
}

TEST_F(ScreenFocus, ThePointerLiesOverAnObjectUpToItsFarEdges) {
    struct Row {
        int x;
        int y;
        bool over;
    };
    // ONE1 spans 100 to 140 by 100 to 120. Its first and last corners count as inside, and one
    // pixel past each of the four sides is outside.
    const std::vector<Row> rows = {
        {100, 100, true}, {140, 120, true}, {99, 110, false}, {141, 110, false}, {120, 99, false}, {120, 121, false},
    };
    openBoxes();
    EXPECT_FALSE(FE_hittestpointer(nullptr));
    for (const Row& row : rows) {
        SCOPED_TRACE(formattext("(%d, %d)", row.x, row.y));
        moveTo(row.x, row.y);
        frames(1);
        EXPECT_EQ(FE_hittestpointer(one), row.over);
    }
}

// Beside following the pointer over usable objects, this stacks boxes, so the topmost usable one wins, and the screen
// is told when the focus is dropped.
TEST_F(ScreenFocus, TheTopmostUsableObjectUnderThePointerTakesTheFocus) {
    openBoxes();
    FEObject* top = FEOBJ_find(*screen, "TOP3");
    ASSERT_NE(top, nullptr);
    // This point lies in both ONE1 and TOP3, so only the order of the boxes and whether they are
    // usable decide between them.
    moveTo(130, 110);
    frames(1);
    EXPECT_EQ(FE_focusedobject(), one) << "the hidden box on top is passed over";

    FEOBJ_send(top, FeMsg::Show);
    // The pointer also moves by one pixel here, so what is checked is the focus after a move, not
    // the effect of Show alone.
    moveTo(131, 111);
    frames(1);
    EXPECT_EQ(FE_focusedobject(), top);

    frontEndRecord.messages.clear();
    moveTo(500, 300);
    frames(1);
    EXPECT_EQ(FE_focusedobject(), nullptr) << "over nothing usable, the focus is dropped";
    // 23 is 20 + 3: the box on top reports the loss, and ONE1 beneath it, which gave up the focus
    // earlier, says nothing.
    EXPECT_THAT(told(), ElementsAre(23));
}

TEST_F(ScreenFocus, TheSpecialButtonsPressNothing) {
    struct Row {
        const char* rule;
        uint32_t input;
        bool pressed;
    };
    // The two refused rows keep the click bit set, so it is the added back or accept bit that
    // stops the press.
    const std::vector<Row> rows = {
        {"the pointer's button presses the object under it", kFeInputClick, true},
        {"the back button is no press", kFeInputBack | kFeInputClick, false},
        {"the accept button is no press", kFeInputAccept | kFeInputClick, false},
    };
    openBoxes();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        moveTo(110, 110);
        frames(1);
        ASSERT_EQ(FE_focusedobject(), one);
        // The flag is cleared before the press and again after the release, so a row cannot pass
        // or fail on what the row before it left behind.
        one->flags.clear(FeFlag::Pressed);
        FE_pressfocused(row.input);
        EXPECT_EQ(one->flags.has(FeFlag::Pressed), row.pressed);
        FE_releasefocused(0);
        one->flags.clear(FeFlag::Pressed);
    }
}

// A press in progress keeps the focus where it is while the pointer moves; one refused by a locked object starts
// none, so the focus follows the pointer as before.
TEST_F(ScreenFocus, APressOnALockedObjectStartsNoPress) {
    struct Row {
        const char* rule;
        bool locked;
        // The rows are built before openBoxes has fetched any object, so they name the member to
        // read; this->* looks it up after the boxes are open.
        FEObject* ScreenFocus::*focusAfterMoving;
    };
    const std::vector<Row> rows = {
        {"an unlocked press holds the focus", false, &ScreenFocus::one},
        {"a locked object's press is no press", true, &ScreenFocus::two},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // The boxes are opened anew for each row, so the lock and the press of one row do not
        // reach the next.
        openBoxes();
        moveTo(110, 110);
        frames(1);
        ASSERT_EQ(FE_focusedobject(), one);
        one->flags.assign(FeFlag::Locked, row.locked);
        FE_pressfocused(kFeInputClick);
        EXPECT_EQ(one->flags.has(FeFlag::Pressed), !row.locked);
        moveTo(310, 110);
        frames(1);
        // For the unlocked row the focused object is still ONE1 while its Focused flag is off:
        // during a press the flag follows the pointer, but the focus itself stays.
        EXPECT_EQ(FE_focusedobject(), this->*row.focusAfterMoving);
        if (!row.locked) {
            EXPECT_FALSE(one->flags.has(FeFlag::Pressed)) << "away from it the press looks called off";
            EXPECT_FALSE(one->flags.has(FeFlag::Focused));
            moveTo(110, 110);
            frames(1);
            EXPECT_TRUE(one->flags.has(FeFlag::Pressed)) << "and taken up again on coming back";
            EXPECT_TRUE(one->flags.has(FeFlag::Focused));
        }
        FE_releasefocused(kFeInputClick);
    }
}

// Unlike a release over the pressed object, the focus here is given by hand to an object away from the pointer.
TEST_F(ScreenFocus, AKeyReleaseReachesTheFocusedObjectWhereverThePointerIs) {
    openBoxes();
    moveTo(110, 110);
    frames(1);
    ASSERT_EQ(FE_focusedobject(), one);
    FE_setfocus(*screen, two);
    ASSERT_EQ(FE_focusedobject(), two);
    frontEndRecord.messages.clear();
    // Input 65 matches the second RELEASE entry of TWO2, which gives 32, although the pointer
    // still rests on ONE1.
    FE_releasefocused(65);
    EXPECT_THAT(told(), ElementsAre(32));
    frontEndRecord.messages.clear();
    FE_pressfocused(kFeInputClick);
    EXPECT_FALSE(two->flags.has(FeFlag::Pressed)) << "a press away from the focused object presses nothing";
    // Only 22, the loss of the focus, is heard. A 32 would mean that the pointer's release fired
    // on an object it was not over.
    FE_releasefocused(kFeInputClick);
    EXPECT_THAT(told(), ElementsAre(22)) << "a pointer release away from the object takes the focus from it";
}

TEST_F(ScreenFocus, TheStandardHandlingOfEnterAndTheNullHandler) {
    openBoxes();
    frontEndRecord.messages.clear();
    FE_defaulthandler(*screen, FeMessage{FeMsg::Reenter, {}, {}});
    EXPECT_EQ(heard(FeMsg::Enter).size(), 1u) << "message 0 asks the screen to enter again";
    EXPECT_FALSE(FE_hasoverlay());
    frontEndRecord.messages.clear();
    // The message names no object, so it is heard with id 0 and its parameter 5 unchanged.
    FE_nullhandler(FE_screenat(FE_screencount() - 1), FeMessage{FeMsg::Activated, {}, 5});
    EXPECT_THAT(heard(FeMsg::Activated), ElementsAre(HeardMessage{FeMsg::Activated, 0, 5}));
}

}  // namespace
