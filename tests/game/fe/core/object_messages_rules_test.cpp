// What the messages every object understands do to its state, what they report, and what they set off.
#include <gmock/gmock.h>

#include "game/fe/core/focus.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The layouts here use MESSAGE entries that send ACTIVATED with a number of their own. Reading
// back those numbers tells which entries ran, how often and in what order.
struct ObjectMessages : FrontEndTest {
    // A rectangle that may take the focus, away from the pointer.
    FEObject& box(std::string_view keys = {}) {
        // Further keys are joined to the first with the layout's own separator, so a test can pass
        // several entries in one string.
        std::string all = "ENABLEHILITE=1";
        if (!keys.empty()) all += "|" + std::string(keys);
        FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "BOX1", {100, 100, 140, 120}, all));
        // The pointer would give the box the focus if it rested on it. After two frames away from
        // it the records are emptied, so a test sees only what it sets off itself.
        moveTo(620, 460);
        frames(2);
        FEObject* object = FEOBJ_find(screen, "BOX1");
        // ASSERT_NE needs a function that returns nothing, and this one returns the object.
        EXPECT_NE(object, nullptr);
        frontEndRecord.messages.clear();
        frontEndRecord.sounds.clear();
        return *object;
    }
    static std::vector<int32_t> activatedValues() {
        std::vector<int32_t> values;
        for (const HeardMessage& heard : frontEndRecord.messages) {
            if (heard.kind == FeMsg::Activated) values.push_back(heard.param);
        }
        return values;
    }
};

TEST_F(ObjectMessages, StateMessagesChangeOnlyWhatTheySay) {
    struct Row {
        const char* rule;
        // In a row that clears a flag this is that very flag, so that the clearing can be seen.
        // The other rows use Focused, which none of the set and clear lists names.
        FeFlag before;
        FeMsg message;
        int32_t param;
        std::vector<FeFlag> set;
        std::vector<FeFlag> clear;
        // The toggle starts each row at 1. Only locking, hiding and disabling bring it to 0; the
        // opposite messages leave it as it was.
        int32_t toggleAfter;
    };
    const std::vector<Row> rows = {
        {"showing a hidden object keeps it switched on",
         FeFlag::Hidden,
         FeMsg::Show,
         0,
         {FeFlag::Redraw},
         {FeFlag::Hidden},
         1},
        {"enabling a disabled object keeps it switched on",
         FeFlag::Disabled,
         FeMsg::Enable,
         0,
         {FeFlag::Redraw},
         {FeFlag::Disabled},
         1},
        {"unlocking keeps the object switched on", FeFlag::Locked, FeMsg::Unlock, 0, {}, {FeFlag::Locked}, 1},
        {"marking with 1 sets the mark and asks for a redraw",
         FeFlag::Focused,
         FeMsg::Mark,
         1,
         {FeFlag::Marked, FeFlag::Redraw},
         {},
         1},
        {"marking with 0 clears the mark", FeFlag::Marked, FeMsg::Mark, 0, {FeFlag::Redraw}, {FeFlag::Marked}, 1},
        {"sounds on lets the object make sounds", FeFlag::Focused, FeMsg::SoundsOn, 0, {FeFlag::Sounds}, {}, 1},
        {"sounds off silences the object", FeFlag::Sounds, FeMsg::SoundsOff, 0, {}, {FeFlag::Sounds}, 1},
        {"a redraw request sets the redraw flag", FeFlag::Focused, FeMsg::Redraw, 0, {FeFlag::Redraw}, {}, 1},
        {"locking freezes the object switched off", FeFlag::Focused, FeMsg::Lock, 0, {FeFlag::Locked}, {}, 0},
        {"hiding switches the object off", FeFlag::Focused, FeMsg::Hide, 0, {FeFlag::Hidden, FeFlag::Redraw}, {}, 0},
        {"disabling switches the object off",
         FeFlag::Focused,
         FeMsg::Disable,
         0,
         {FeFlag::Disabled, FeFlag::Redraw},
         {},
         0},
    };
    FEObject& object = box();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Flags and toggle are rebuilt for every row, since the rows share one object and the
        // flags of one message would otherwise count for the next.
        object.flags = {};
        object.flags.set(FeFlag::Hilitable);
        object.flags.set(row.before);
        object.toggleState = 1;
        // The common handling itself: the rectangle hides in a way of its own.
        FEOBJ_basehandler(object, FeMessage{row.message, {}, row.param});
        for (FeFlag flag : row.set) {
            EXPECT_TRUE(object.flags.has(flag)) << static_cast<int>(flag);
        }
        for (FeFlag flag : row.clear) {
            EXPECT_FALSE(object.flags.has(flag)) << static_cast<int>(flag);
        }
        EXPECT_EQ(object.toggleState, row.toggleAfter);
    }
}

TEST_F(ObjectMessages, QuestionsAnswerFromTheObject) {
    FEObject& object = box();
    // Both values are tried, so an answer that is always the same could not pass.
    FEOBJ_send(&object, FeMsg::SetToggle, {}, 1);
    EXPECT_EQ(FEOBJ_send(&object, FeMsg::GetToggle).number(), 1);
    FEOBJ_send(&object, FeMsg::SetToggle, {}, 0);
    EXPECT_EQ(FEOBJ_send(&object, FeMsg::GetToggle).number(), 0);

    FePoint far{600, 10};
    const FeMessage hit{FeMsg::HitTest, &far, {}};
    EXPECT_EQ(FEOBJ_basehandler(object, hit).number(), 1) << "the base answer is inside, wherever the point is";

    // Positions travel through the message's pointer in both directions: SetPosition reads the
    // structure and GetPosition fills in the caller's.
    FePosition moved{7, 8, 9};
    FEOBJ_send(&object, FeMsg::SetPosition, &moved);
    EXPECT_EQ(object.x, 7);
    EXPECT_EQ(object.y, 8);
    EXPECT_EQ(object.z, 9);
    FePosition read;
    FEOBJ_send(&object, FeMsg::GetPosition, &read);
    EXPECT_EQ(read.x, 7);
    EXPECT_EQ(read.y, 8);
    EXPECT_EQ(read.z, 9);

    FEOBJ_send(&object, FeMsg::SetEffectSound, {}, static_cast<int32_t>(FeSound::Move));
    EXPECT_EQ(object.effectSound, FeSound::Move);
}

TEST_F(ObjectMessages, ANewObjectIsToldToItsScreenAndClippedToItsSize) {
    FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "BOX1", {100, 100, 140, 120}));
    const FEObject* object = FEOBJ_find(screen, "BOX1");
    ASSERT_NE(object, nullptr);
    // The clip is measured from the object's own corner and not from the screen's: 140 - 100 gives
    // 40 and 120 - 100 gives 20, with 0, 0 at the top left.
    EXPECT_EQ(object->clip.x0, 0);
    EXPECT_EQ(object->clip.y0, 0);
    EXPECT_EQ(object->clip.x1, 40) << "WIDTH sets the clip's right";
    EXPECT_EQ(object->clip.y1, 20) << "HEIGHT sets the clip's bottom";
    EXPECT_EQ(heard(FeMsg::AddObject).size(), 2u) << "the screen hears of the backdrop and the box as each is made";
}

TEST_F(ObjectMessages, EachStateMessageRunsItsOwnEntries) {
    struct Row {
        const char* rule;
        FeMsg message;
        int32_t value;
    };
    const std::vector<Row> rows = {
        {"disabling runs the disable entries", FeMsg::Disable, 1},
        {"enabling runs the enable entries", FeMsg::Enable, 2},
        {"showing runs the show entries", FeMsg::Show, 3},
        {"hiding runs the hide entries", FeMsg::Hide, 4},
        {"losing the focus runs the focus-lost entries", FeMsg::FocusLost, 5},
    };
    // All five entries sit on the same object, each with its own last number. One value heard for
    // one message therefore also shows that the other four entries kept still.
    FEObject& object =
        box("MESSAGE=DISABLE,0,0,0,ACTIVATED,0,1|MESSAGE=ENABLE,0,0,0,ACTIVATED,0,2|MESSAGE=SHOW,0,0,0,ACTIVATED,0,3|"
            "MESSAGE=HIDE,0,0,0,ACTIVATED,0,4|MESSAGE=FOCUSLOST,0,0,0,ACTIVATED,0,5");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        frontEndRecord.messages.clear();
        // The object is not reset between rows, so each message meets the state the one before it
        // left behind.
        FEOBJ_send(&object, row.message);
        EXPECT_THAT(activatedValues(), ElementsAre(row.value));
    }
}

TEST_F(ObjectMessages, AReleaseRunsItsButtonsPartBeforeItsKeyPart) {
    // The entry for the key part is written first but must run second: the values come as 1, 2.
    // The order is thus set by the handling of a release and not by the order in the layout.
    FEObject& object = box("MESSAGE=RELEASE,0,65,0,ACTIVATED,0,2|MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,1");
    // One input word carries both parts, the pointer's button in its flag bits and the key as 65,
    // so a single release can match both entries.
    FEOBJ_send(&object, FeMsg::Press, {}, kFeInputClick | 65u);
    ASSERT_TRUE(object.flags.has(FeFlag::Pressed));
    frontEndRecord.messages.clear();
    FEOBJ_send(&object, FeMsg::Release, {}, kFeInputClick | 65u);
    EXPECT_THAT(activatedValues(), ElementsAre(1, 2));
    EXPECT_FALSE(object.flags.has(FeFlag::Pressed));
    frontEndRecord.messages.clear();
    // No press comes before this release and the Pressed flag is already clear, yet the key entry
    // still runs: entries do not depend on the object being pressed.
    FEOBJ_send(&object, FeMsg::Release, {}, 65);
    EXPECT_THAT(activatedValues(), ElementsAre(2)) << "a word without buttons runs only its key part";
}

TEST_F(ObjectMessages, APressSoundsOnlyForOneSelectInputOfASoundingObject) {
    struct Row {
        const char* rule;
        bool sounds;
        FeSound effect;
        uint32_t input;
        bool heard;
    };
    const std::vector<Row> rows = {
        {"the pointer's first button sounds", true, FeSound::Move, kFeInputClick, true},
        {"the select button sounds", true, FeSound::Move, kFeInputSelect, true},
        {"both together do not", true, FeSound::Move, kFeInputClick | kFeInputSelect, false},
        {"the back button does not", true, FeSound::Move, kFeInputBack, false},
        {"the pointer's second button does not", true, FeSound::Move, kFeInputSecondClick, false},
        {"an object that makes no sounds is silent", false, FeSound::Move, kFeInputClick, false},
        {"an object without an effect sound is silent", true, FeSound::None, kFeInputClick, false},
        {"the first sound counts as an effect sound", true, FeSound::Back, kFeInputClick, true},
    };
    FEObject& object = box();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        object.flags = {};
        object.flags.set(FeFlag::Hilitable);
        if (row.sounds) object.flags.set(FeFlag::Sounds);
        object.effectSound = row.effect;
        // A sound is asked for at once but played by the frame. This frame plays whatever is still
        // waiting, so that it is not counted for the press below.
        frames(1);
        frontEndRecord.sounds.clear();
        FEOBJ_send(&object, FeMsg::Press, {}, row.input);
        // Without this frame the press's sound would still be a request and the record would be
        // empty in every row.
        frames(1);
        if (row.heard) {
            EXPECT_THAT(frontEndRecord.sounds, ElementsAre(row.effect));
        } else {
            EXPECT_THAT(frontEndRecord.sounds, IsEmpty());
        }
        // Each press is followed by its release, so the next row does not start in the middle of
        // one.
        FEOBJ_send(&object, FeMsg::Release, {}, row.input);
    }
}

// The screen's default answer to being told (FE_setfocus) sends the focus gained once more when the focus holds
// nothing yet: the object becomes the focus and is told again, and only that second telling finds it the focus. So
// an object that takes an empty focus runs its entries twice, as it does when the pointer first comes over it; its
// sound is one request of the frame and is heard once. Reached from another focused object, or from itself, it is
// told once.
TEST_F(ObjectMessages, GainingTheFocusTellsTheScreenAndSounds) {
    enum class Holder { Nobody, Another, Itself };
    struct Row {
        const char* rule;
        Holder holder;
        size_t told;
    };
    const std::vector<Row> rows = {
        {"taking an empty focus is told twice", Holder::Nobody, 2},
        {"taking the focus from another object is told once", Holder::Another, 1},
        {"the object already holding the focus is told once", Holder::Itself, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "BOX1", {100, 100, 140, 120},
                                             "ENABLEHILITE=1|MESSAGE=FOCUSGAINED,0,0,0,ACTIVATED,0,6") +
                                layoutObject(FeType::FilledRectangle, "BOX2", {200, 100, 240, 120}, "ENABLEHILITE=1"));
        moveTo(620, 460);
        frames(2);
        FEObject* object = FEOBJ_find(screen, "BOX1");
        FEObject* other = FEOBJ_find(screen, "BOX2");
        ASSERT_NE(object, nullptr);
        ASSERT_NE(other, nullptr);
        // The Nobody row depends on this: opening the new screen and keeping the pointer away must
        // leave the focus empty, whatever the row before did.
        ASSERT_EQ(FE_focusedobject(), nullptr);
        object->flags.set(FeFlag::Sounds);
        if (row.holder == Holder::Another) FE_setfocus(screen, other);
        if (row.holder == Holder::Itself) FE_setfocus(screen, object);
        // With the flag cleared, only the FocusGained below can account for its being set
        // afterwards. The focus itself is still held, as the Itself row shows by being told once
        // and not twice.
        object->flags.clear(FeFlag::Focused);
        // Plays out any sound asked for by the FE_setfocus calls above, so the one sound checked
        // below belongs to FocusGained.
        frames(1);
        frontEndRecord.messages.clear();
        frontEndRecord.sounds.clear();
        FEOBJ_send(object, FeMsg::FocusGained);
        EXPECT_TRUE(object->flags.has(FeFlag::Focused));
        EXPECT_TRUE(object->flags.has(FeFlag::Redraw));
        EXPECT_EQ(FE_focusedobject(), object);
        EXPECT_FALSE(other->flags.has(FeFlag::Focused));
        EXPECT_THAT(heard(FeMsg::TakeFocus),
                    testing::Each(HeardMessage{FeMsg::TakeFocus, static_cast<int32_t>("BOX1"_id), 0}));
        EXPECT_EQ(heard(FeMsg::TakeFocus).size(), row.told);
        // Round brackets make a list of row.told copies of 6, so 2 gives 6, 6 and 1 gives a single
        // 6.
        EXPECT_EQ(activatedValues(), std::vector<int32_t>(row.told, 6));
        frames(1);
        EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Focus));
        FEOBJ_send(object, FeMsg::FocusLost);
        EXPECT_FALSE(object->flags.has(FeFlag::Focused));
    }
}

// An object out of use takes no focus: its release entries for the direction the focus came in pass it on.
TEST_F(ObjectMessages, AnObjectOutOfUsePassesTheFocusOnByItsDirection) {
    // The second release entry's word has one bit more than the first's. The message also carries
    // more than a direction, so hearing 7 without 8 shows that the rest was removed before the
    // entries were matched. Not hearing 6 shows that the object's own focus entries are skipped.
    FEObject& object =
        box("MESSAGE=RELEASE,0,0x08000000,0,ACTIVATED,0,7|MESSAGE=RELEASE,0,0x48000000,0,ACTIVATED,0,8|"
            "MESSAGE=FOCUSGAINED,0,0,0,ACTIVATED,0,6");
    for (const FeFlag outOfUse : {FeFlag::Disabled, FeFlag::Hidden}) {
        SCOPED_TRACE(static_cast<int>(outOfUse));
        object.flags.set(outOfUse);
        // Set to 1 so that the 0 expected below is seen to come from the refused focus.
        object.toggleState = 1;
        frontEndRecord.messages.clear();
        FEOBJ_send(&object, FeMsg::FocusGained, {}, kFeInputDown | kFeInputClick);
        EXPECT_THAT(activatedValues(), ElementsAre(7)) << "only the direction bits are passed";
        EXPECT_THAT(heard(FeMsg::TakeFocus), IsEmpty());
        EXPECT_FALSE(object.flags.has(FeFlag::Focused));
        EXPECT_EQ(object.toggleState, 0);
        // Cleared so that the second round tests Hidden without Disabled.
        object.flags.clear(outOfUse);
    }
}

TEST_F(ObjectMessages, ThePointerComingOverAnObjectWithNothingFocusedRunsItsEntriesTwice) {
    FEObject& object = box("MESSAGE=FOCUSGAINED,0,0,0,ACTIVATED,0,6");
    // An empty focus is the condition for being told twice. box() leaves it so by keeping the
    // pointer away from the object.
    ASSERT_EQ(FE_focusedobject(), nullptr);
    // Inside the box, which spans 100 to 140 across and 100 to 120 down. No message is sent by
    // hand here: the pointer alone sets off what the Nobody row above does directly.
    moveTo(120, 110);
    frames(1);
    EXPECT_EQ(FE_focusedobject(), &object);
    EXPECT_EQ(heard(FeMsg::TakeFocus).size(), 2u);
    EXPECT_THAT(activatedValues(), ElementsAre(6, 6));
}

TEST_F(ObjectMessages, TheFocusedObjectIsTheFirstWithTheFlag) {
    FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "BOXA", {100, 100, 140, 120}) +
                            layoutObject(FeType::FilledRectangle, "BOXB", {200, 100, 240, 120}) +
                            layoutObject(FeType::FilledRectangle, "BOXC", {300, 100, 340, 120}));
    FEObject* b = FEOBJ_find(screen, "BOXB");
    FEObject* c = FEOBJ_find(screen, "BOXC");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    // The flags are set and cleared directly, without going through FE_setfocus, which makes it
    // possible to have two objects flagged at once.
    for (FEObject* object : screen.objects) object->flags.clear(FeFlag::Focused);
    EXPECT_EQ(FEOBJ_focused(screen), nullptr);
    c->flags.set(FeFlag::Focused);
    EXPECT_EQ(FEOBJ_focused(screen), c);
    // C keeps its flag, so both now have one. B is returned because it comes earlier in the
    // layout, although it was flagged later.
    b->flags.set(FeFlag::Focused);
    EXPECT_EQ(FEOBJ_focused(screen), b);
}

// Beside finding by the whole id, this gives a screen nine ids out of order and asks for ids just either side of them.
TEST_F(ObjectMessages, TheIndexFindsEveryIdOfAScreenInAnyOrder) {
    const std::vector<std::string> ids = {"MMMM", "BBBB", "ZZZZ", "AAAA", "QQQQ", "CCCC", "XXXX", "DDDD", "0007"};
    std::string objects;
    float x = 0;
    for (const std::string& id : ids) {
        // The boxes are 10 wide and start 20 apart, so none overlaps another.
        objects += layoutObject(FeType::FilledRectangle, id, {x, 300, x + 10, 310});
        x += 20;
    }
    FEScreen& screen = open(objects);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const FEObject* found = FEOBJ_find(screen, id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->id, FEOBJ_makeid(id));
    }
    // The number 7 has to lead to the object whose id is written with leading zeros, \"0007\".
    EXPECT_EQ(FEOBJ_find(screen, FEOBJ_findnumbered(7)), FEOBJ_find(screen, "0007"));
    // \"AAA\" is one character short of an id, \"0006\" and \"ZZZY\" come just before one, and
    // \"ZZZ[\" just after the last, since [ follows Z in ASCII. \"NNNN\" falls between MMMM and
    // QQQQ. A search that settled for the nearest entry would return an object for these.
    for (const char* missing : {"AAA", "0006", "NNNN", "ZZZY", "ZZZ["}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(FEOBJ_find(screen, missing), nullptr);
    }
}

}  // namespace
