// A key typed into a text as wide as its width, and what an edit field does with the releases and toggles it is sent.
#include <gmock/gmock.h>

#include "game/fe/core/focus.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/text_entry.h"
#include "game/fe/objects/widgets.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The entry functions are tried here with an owner that is no edit field, so what they do cannot
// come from the edit field's own message handling.
struct TextTyping : FrontEndTest {
    FEObject* owner = nullptr;
    std::string text;
    EditState state;
    void SetUp() override {
        FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "OWNR", {10, 10, 20, 20}));
        // The pointer is parked far from the rectangle, so that it does not rest on the owner
        // during the tests.
        moveTo(620, 460);
        frames(2);
        owner = FEOBJ_find(screen, "OWNR");
        ASSERT_NE(owner, nullptr);
        // Set by hand, so the tests do not depend on which flags a rectangle starts with.
        owner->flags.set(FeFlag::Sounds);
        OEDIT_init(state, text);
        state.width = 400;
    }
    void start(std::string_view with, size_t position, size_t maxLength = 256) {
        // The order matters. Setting the text cuts it at the maximum length, so the limit comes
        // first, and it puts the cursor at the end, so the wanted position comes last.
        state.maxLength = maxLength;
        OEDIT_settext(state, with);
        state.position = position;
        frames(1);
        frontEndRecord.sounds.clear();
    }
};

// Unlike the fit at the default width, this types a fourth key at widths one pixel either side of four characters.
TEST_F(TextTyping, AOneLineTextAsWideAsItsWidthLosesItsLastCharacter) {
    struct Row {
        float width;
        const char* after;
        size_t position;
    };
    // The font's characters are 8 pixels wide: four of them are 32.
    const std::vector<Row> rows = {{31, "ABC", 3}, {32, "ABC", 3}, {33, "ABCD", 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        start("ABC", 3);
        // Set after `start`, which leaves the width alone, so each row replaces the width of the
        // row before. With 'D' the text is 32 pixels: at 31 and 32 it is cut back to 24, at 33 it
        // stays.
        state.width = row.width;
        EXPECT_TRUE(OEDIT_key(*owner, state, 'D', nullptr));
        EXPECT_EQ(text, row.after);
        EXPECT_EQ(state.position, row.position);
    }
}

struct EditFieldTyping : FrontEndTest {
    FEObject* field = nullptr;
    void openField(std::string_view keys) {
        // The two entries added at the end tell the releases apart: 13, enter, tells 1 and 65,
        // which is 'A', tells 2. A test passes its own keywords in between.
        const std::string all = "FNAME=art.fsh|NSHAPEID=RED|TEXTWIDTH=400|" + std::string(keys) +
                                "|MESSAGE=RELEASE,0,13,0,ACTIVATED,0,1|MESSAGE=RELEASE,0,65,0,ACTIVATED,0,2";
        FEScreen& screen = open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 120}, all));
        moveTo(620, 460);
        frames(2);
        field = FEOBJ_find(screen, "EDIT");
        ASSERT_NE(field, nullptr);
        frontEndRecord.messages.clear();
    }
    // Picks the parameters of the Activated messages in the order they were heard, and so shows
    // which table entries ran and in what order.
    std::vector<int32_t> told() const {
        std::vector<int32_t> values;
        for (const HeardMessage& heard : frontEndRecord.messages) {
            if (heard.kind == FeMsg::Activated) values.push_back(heard.param);
        }
        return values;
    }
};

TEST_F(EditFieldTyping, EveryReleaseReachesTheTableButOnlyEditingTypes) {
    openField("TEXTLENGTH=8");
    FeEditField edit(field);
    edit.setText("AB");
    FEOBJ_send(field, FeMsg::Release, {}, 'A');
    EXPECT_EQ(edit.text(), "AB") << "not editing: the key is not typed";
    EXPECT_THAT(told(), ElementsAre(2));
    FEOBJ_send(field, FeMsg::Toggle);
    // Drops the 2 told by the first 'A', so that the next check sees only the releases sent while
    // editing.
    frontEndRecord.messages.clear();
    FEOBJ_send(field, FeMsg::Release, {}, 'A');
    FEOBJ_send(field, FeMsg::Release, {}, 13);
    EXPECT_EQ(edit.text(), "ABA");
    EXPECT_THAT(told(), ElementsAre(2, 1)) << "enter reaches the table, not the text";
    // The field is disabled while it is still toggled on, so the flag alone has to stop the key.
    // 'Q' has no entry in the table, which leaves the text as the thing to check.
    field->flags.set(FeFlag::Disabled);
    frontEndRecord.messages.clear();
    FEOBJ_send(field, FeMsg::Release, {}, 'Q');
    EXPECT_EQ(edit.text(), "ABA") << "a disabled field takes no key";
}

TEST_F(EditFieldTyping, TogglingSoundsButRunsNoEntries) {
    // The extra entry would tell 9 if a toggle ran the table, so an empty list shows that it did
    // not.
    openField("TEXTLENGTH=8|MESSAGE=TOGGLE,0,0,0,ACTIVATED,0,9");
    frames(1);
    frontEndRecord.sounds.clear();
    FEOBJ_send(field, FeMsg::Toggle);
    EXPECT_THAT(told(), IsEmpty());
    frames(1);
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Select));
    frontEndRecord.sounds.clear();
    // The second toggle ends the editing and must sound exactly like the first, once.
    FEOBJ_send(field, FeMsg::Toggle);
    frames(1);
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Select));
}

}  // namespace
