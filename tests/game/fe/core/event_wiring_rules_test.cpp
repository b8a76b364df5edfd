// How a layout's message lines wire an object to others, and what the keys every object takes do to it.
#include <gmock/gmock.h>

#include "game/fe/core/event_table.h"
#include "game/fe/core/layout.h"
#include "game/fe/core/layout_reader.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Opens a screen with two boxes side by side and checks how message lines are parsed into entries,
// how a dispatch through FEOBJ_sendbytable fires them, and how common keys change an object's draw
// mode and flags. A dispatch test gives BOX1 its lines through boxes(), sends that box a message
// and reads what arrived from frontEndRecord. That record keeps growing during a test, so it has
// to be cleared before a second send is judged. The two tests on common keys bypass the layout
// text and hand their items straight to FEOBJ_setcommonkey.
struct EventWiring : FrontEndTest {
    FEScreen* screen = nullptr;
    // Opens a new screen on each call and points screen at it, so other() and the returned box
    // belong to the latest call. Extra keys are joined to the first with "|"; an empty string adds
    // no separator.
    FEObject& boxes(std::string_view keys, std::string_view otherKeys = {}) {
        std::string own = "ENABLEHILITE=1";
        if (!keys.empty()) own += "|" + std::string(keys);
        screen = &open(layoutObject(FeType::FilledRectangle, "BOX1", {100, 100, 140, 120}, own) +
                       layoutObject(FeType::FilledRectangle, "BOX2", {200, 100, 240, 120}, otherKeys));
        // The point lies outside both boxes, which end at 240 across and 120 down, so the pointer
        // rests on neither while the tests run.
        moveTo(620, 460);
        frames(2);
        FEObject* object = FEOBJ_find(*screen, "BOX1");
        EXPECT_NE(object, nullptr);
        // Cleared last, so that nothing heard while the screen opened or the pointer moved is
        // counted as a result of the test.
        frontEndRecord.messages.clear();
        return *object;
    }
    // Needs boxes() to have run first, since screen is null until then.
    FEObject& other() { return *FEOBJ_find(*screen, "BOX2"); }
    // Gives the values in the order heard. The tests number their entries in the last field, so
    // the list shows both which entries fired and in what order.
    static std::vector<int32_t> activatedValues() {
        std::vector<int32_t> values;
        for (const HeardMessage& heard : frontEndRecord.messages) {
            if (heard.kind == FeMsg::Activated) values.push_back(heard.param);
        }
        return values;
    }
};

// The fields of a line are trigger, one unread field, trigger value, target, message, data and
// value, then an optional state and sound. "OWN1" is passed as the object's own id, so a row that
// expects it shows that "this" was resolved.
TEST_F(EventWiring, EachFieldOfAMessageLineIsReadAsItsKind) {
    boxes({});
    struct Row {
        const char* rule;
        const char* line;
        // Lists state and sound first, although they come last in a line; a state of nullopt means
        // that the entry fires in any state.
        FeEventEntry expected;
    };
    const std::vector<Row> rows = {
        {"seven fields fire in any state without a sound, and the second is not read",
         "PRESS,5,POINTER1,BOX2,HIDE,0,0",
         {std::nullopt, FeSound::None, FeMsg::Press, static_cast<int32_t>(kFeInputClick), "BOX2"_id, FeMsg::Hide, 0,
          0}},
        {"the word this targets the object itself",
         "RELEASE,0,0,this,SHOW,0,0",
         {std::nullopt, FeSound::None, FeMsg::Release, 0, "OWN1"_id, FeMsg::Show, 0, 0}},
        {"a target of 0 is the screen",
         "RELEASE,0,0,0,ACTIVATED,0,0",
         {std::nullopt, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"an empty target is the screen",
         "RELEASE,0,0,,ACTIVATED,0,0",
         {std::nullopt, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"data is read in any base",
         "RELEASE,0,0,0,ACTIVATED,0x1F,0b101",
         {std::nullopt, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 31, 5}},
        {"a minus before a symbol negates its value",
         "RELEASE,0,-POINTER1,0,ACTIVATED,0,-5",
         {std::nullopt, FeSound::None, FeMsg::Release, -static_cast<int32_t>(kFeInputClick), kNoFeId, FeMsg::Activated,
          0, -5}},
        {"a value that is no symbol is a number",
         "RELEASE,0,12,0,ACTIVATED,0,0o17",
         {std::nullopt, FeSound::None, FeMsg::Release, 12, kNoFeId, FeMsg::Activated, 0, 15}},
        {"state 1 fires only when on",
         "RELEASE,0,0,0,ACTIVATED,0,0,1",
         {1, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"state 0 fires only when off",
         "RELEASE,0,0,0,ACTIVATED,0,0,0",
         {0, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"any other state fires in any state",
         "RELEASE,0,0,0,ACTIVATED,0,0,2",
         {std::nullopt, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"a negative state fires in any state",
         "RELEASE,0,0,0,ACTIVATED,0,0,-1",
         {std::nullopt, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"a sound after the state is kept",
         "RELEASE,0,0,0,ACTIVATED,0,0,1,SOUND_MOVE",
         {1, FeSound::Move, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"a sound after any state is kept",
         "RELEASE,0,0,0,ACTIVATED,0,0,5,SOUND_ACCEPT",
         {std::nullopt, FeSound::Accept, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
        {"a value may be a symbol, and a minus before a trigger symbol negates it",
         "PRESS,0,-DOWN,this,TOGGLE,0b11,LEFT",
         {std::nullopt, FeSound::None, FeMsg::Press, -static_cast<int32_t>(kFeInputDown), "OWN1"_id, FeMsg::Toggle, 3,
          static_cast<int32_t>(kFeInputLeft)}},
        {"a state that begins with a minus is no word, so no sound is read after it",
         "RELEASE,0,0,0,ACTIVATED,0,0,-1,SOUND_ACCEPT",
         {std::nullopt, FeSound::None, FeMsg::Release, 0, kNoFeId, FeMsg::Activated, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        const std::optional<FeEventEntry> entry = parseEventEntry(row.line, "OWN1"_id);
        EXPECT_TRUE(entry.has_value());
        // EXPECT_TRUE does not stop the test, so this keeps the empty optional from being read
        // below and lets the remaining rows run.
        if (!entry) continue;
        EXPECT_EQ(entry->toggleState, row.expected.toggleState);
        EXPECT_EQ(entry->sound, row.expected.sound);
        EXPECT_EQ(entry->trigger, row.expected.trigger);
        EXPECT_EQ(entry->triggerValue, row.expected.triggerValue);
        EXPECT_EQ(entry->target, row.expected.target);
        EXPECT_EQ(entry->message, row.expected.message);
        EXPECT_EQ(entry->data, row.expected.data);
        EXPECT_EQ(entry->value, row.expected.value);
    }
}

// The click matches the trigger and value of entries 1, 3 and 4. Entry 3 names NONE, which is no
// object here, so 1 and 4 are heard; entry 2 waits for another value and entry 5 for another
// trigger.
TEST_F(EventWiring, EveryMatchingEntryFiresInTableOrder) {
    FEObject& box = boxes(
        "MESSAGE=PRESS,0,POINTER1,0,ACTIVATED,0,1|MESSAGE=PRESS,0,SELECTBUTTON,0,ACTIVATED,0,2|"
        "MESSAGE=PRESS,0,POINTER1,NONE,ACTIVATED,0,3|MESSAGE=PRESS,0,POINTER1,0,ACTIVATED,0,4|"
        "MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,0,5");
    FEOBJ_sendbytable(box, FeMsg::Press, static_cast<int32_t>(kFeInputClick));
    EXPECT_THAT(activatedValues(), ElementsAre(1, 4)) << "an entry whose target is nowhere sends nothing";
    // Without this the 1 and 4 from the first send would still be in the record and the check for
    // an empty list would fail.
    frontEndRecord.messages.clear();
    FEOBJ_sendbytable(box, FeMsg::Press, static_cast<int32_t>(kFeInputClick | kFeInputSelect));
    EXPECT_THAT(activatedValues(), IsEmpty()) << "the value must be equal, not merely share a bit";
}

// The heard message carries BOX1 as its sender and 12, the line's last field, as its value; the 77
// in the data field does not appear in it.
TEST_F(EventWiring, TheScreenHearsTheSenderAndTheEntrysValue) {
    FEObject& box = boxes("MESSAGE=RELEASE,0,POINTER1,0,ACTIVATED,77,12");
    FEOBJ_sendbytable(box, FeMsg::Release, static_cast<int32_t>(kFeInputClick));
    EXPECT_THAT(heard(FeMsg::Activated), ElementsAre(HeardMessage{FeMsg::Activated, "BOX1"_id, 12}));
}

// Unlike the focus-passing case, which hears what the named object is sent, this checks that the named object acts
// on it and that "this" changes the sender alone.
TEST_F(EventWiring, AnEntryActsOnTheObjectItNames) {
    // Both entries wait for the same release, so a single send must disable BOX2 and set the
    // toggle of BOX1.
    FEObject& box = boxes("MESSAGE=RELEASE,0,POINTER1,BOX2,DISABLE,0,0|MESSAGE=RELEASE,0,POINTER1,this,SETTOGGLE,0,1");
    // Checked beforehand, so that the flag found later can only have been set by the dispatch.
    EXPECT_FALSE(other().flags.has(FeFlag::Disabled));
    FEOBJ_sendbytable(box, FeMsg::Release, static_cast<int32_t>(kFeInputClick));
    EXPECT_TRUE(other().flags.has(FeFlag::Disabled));
    EXPECT_EQ(box.toggleState, 1);
    EXPECT_EQ(other().toggleState, 0);
}

// In the first row HIDE reaches the box whose table is running, and the entry after it is never
// reached, so no 7 is heard. In the second row HIDE goes to BOX2 and the 7 follows.
TEST_F(EventWiring, ADispatchBackIntoTheSameObjectEndsTheOuterRun) {
    struct Row {
        const char* rule;
        const char* target;
        std::vector<int32_t> heard;
    };
    const std::vector<Row> rows = {
        {"hiding the object itself runs its table again and ends the outer run", "this", {}},
        {"hiding another object lets the outer run go on", "BOX2", {7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Each row opens its own screen, so a box hidden by one row is not still hidden in the
        // next.
        FEObject& box = boxes(std::string("MESSAGE=PRESS,0,POINTER1,") + row.target +
                              ",HIDE,0,0|MESSAGE=PRESS,0,POINTER1,0,ACTIVATED,0,7");
        FEOBJ_sendbytable(box, FeMsg::Press, static_cast<int32_t>(kFeInputClick));
        EXPECT_THAT(activatedValues(), testing::ContainerEq(row.heard));
    }
}

// Unlike the common-key table, which starts from a clear mode, this also starts from every bit set and tries values
// around exactly one.
TEST_F(EventWiring, AFlagKeySetsItsBitOnlyForExactlyOne) {
    struct Row {
        const char* key;
        const char* value;
        uint32_t bit;
        bool set;
    };
    const std::vector<Row> rows = {
        {"SCALABLE", "1", 0x40, true},
        {"SCALABLE", "2", 0x40, false},
        {"SCALABLE", "0", 0x40, false},
        {"TRANSPARENT_100_PLUS_100", "1", 0x08, true},
        {"TRANSPARENT_100_PLUS_100", "-1", 0x08, false},
        {"TRANSPARENT_50_PLUS_50", "1", 0x80, true},
        {"TRANSPARENT_100_MUNUS_100", "1", 0x800, true},
        {"TRANSPARENT_100_MUNUS_100", "2", 0x800, false},
        {"TRANSPARENT_100_PLUS_25", "1", 0x1000, true},
        {"TRANSPARENT_100_PLUS_25", "0x11", 0x1000, false},
    };
    FEObject& box = boxes({});
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + "=" + row.value);
        // Starts from the opposite of the expected result, so a key that did nothing would fail.
        // SCALABLE=1 takes 0 to 0x40; SCALABLE=2 takes 0xFFFFFFFF to 0xFFFFFFBF.
        box.drawMode = row.set ? 0 : 0xFFFFFFFF;
        // True comes back for values that clear the bit too, so the result says that the key was
        // taken, not that a bit was set.
        EXPECT_TRUE(FEOBJ_setcommonkey(box, LayItem{row.key, row.value}));
        EXPECT_EQ((box.drawMode & row.bit) != 0, row.set);
        EXPECT_EQ(box.drawMode & ~row.bit, row.set ? 0u : ~row.bit) << "no other bit changes";
    }
    // MODE replaces the whole word. The last row leaves every bit but 0x1000 set, and none of
    // those outside 0x1234 survives.
    EXPECT_TRUE(FEOBJ_setcommonkey(box, LayItem{"MODE", "0x1234"}));
    EXPECT_EQ(box.drawMode, 0x1234u);
}

// Unlike the common-key table, this gives SHOW values either side of 0 and 1 on a shown and on a hidden box.
TEST_F(EventWiring, ShowZeroHidesAndNothingElseChangesTheFlag) {
    struct Row {
        const char* value;
        bool hiddenBefore;
        bool hiddenAfter;
    };
    // SHOW=1 does not undo SHOW=0: a hidden box stays hidden.
    const std::vector<Row> rows = {
        {"0", false, true}, {"1", true, true}, {"1", false, false}, {"2", false, false}, {"-1", true, true},
    };
    FEObject& box = boxes({});
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("SHOW=") + row.value + (row.hiddenBefore ? " on a hidden box" : " on a shown box"));
        // The box is shared by the rows and the first one leaves it hidden, so the flag is put in
        // a known state each time.
        if (row.hiddenBefore) {
            box.flags.set(FeFlag::Hidden);
        } else {
            box.flags.clear(FeFlag::Hidden);
        }
        EXPECT_TRUE(FEOBJ_setcommonkey(box, LayItem{"SHOW", row.value}));
        EXPECT_EQ(box.flags.has(FeFlag::Hidden), row.hiddenAfter);
    }
}

}  // namespace
