// What a typed key does to a text, which keys are refused with a sound, and how an edit field starts and stops
// editing.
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

bool onlyDigits(uint8_t character) {
    return character >= '0' && character <= '9';
}
bool nothing(uint8_t) {
    return false;
}
bool everything(uint8_t) {
    return true;
}

struct TextTyping : FrontEndTest {
    FEObject* owner = nullptr;
    std::string text;
    EditState state;
    void SetUp() override {
        FEScreen& screen = open(layoutObject(FeType::FilledRectangle, "OWNR", {10, 10, 20, 20}));
        moveTo(620, 460);
        frames(2);
        owner = FEOBJ_find(screen, "OWNR");
        ASSERT_NE(owner, nullptr);
        owner->flags.set(FeFlag::Sounds);
        OEDIT_init(state, text);
        state.width = 400;
    }
    void start(std::string_view with, size_t position, size_t maxLength = 256) {
        state.maxLength = maxLength;
        OEDIT_settext(state, with);
        state.position = position;
        frames(1);
        frontEndRecord.sounds.clear();
    }
    std::vector<FeSound> soundsOfTheFrame() {
        frames(1);
        return frontEndRecord.sounds;
    }
};

TEST_F(TextTyping, EachKeyIsTakenOrRefusedAsItsChecksSay) {
    struct Row {
        const char* rule;
        const char* before;
        size_t position;
        size_t maxLength;
        KeyCode key;
        FeKeyFilter filter;
        bool taken;
        const char* after;
        size_t positionAfter;
        bool refusedSound;
    };
    const std::vector<Row> rows = {
        {"a key in the middle overwrites", "ABCD", 1, 256, 'x', nullptr, true, "AxCD", 2, false},
        {"a key at the end grows the text", "AB", 2, 256, 'c', nullptr, true, "ABc", 3, false},
        {"the lowest typeable character is taken", "", 0, 256, ' ', nullptr, true, " ", 1, false},
        {"a control character is not", "", 0, 256, 31, nullptr, false, "", 0, false},
        {"the highest character is taken", "", 0, 256, 255, nullptr, true, "\xFF", 1, false},
        {"only the low byte of a key is its character", "", 0, 256, 0x0141, nullptr, true, "A", 1, false},
        {"enter never enters the text", "AB", 2, 256, 13, nullptr, false, "AB", 2, false},
        {"enter is refused even by a filter that takes all", "AB", 2, 256, 13, everything, false, "AB", 2, false},
        {"one below the length is taken", "AB", 2, 3, 'c', nullptr, true, "ABc", 3, false},
        {"at the length the key is refused", "ABC", 3, 3, 'd', nullptr, false, "ABC", 3, true},
        {"the length is checked before the filter", "ABC", 3, 3, 'd', nothing, false, "ABC", 3, true},
        {"a key the filter refuses makes no sound", "AB", 2, 256, 'c', onlyDigits, false, "AB", 2, false},
        {"a key the filter takes is typed", "AB", 2, 256, '7', onlyDigits, true, "AB7", 3, false},
        {"a filter may take what the mode would not", "AB", 2, 256, 7, everything, true, "AB\x07", 3, false},
        {"backspace removes the character before the cursor", "ABCD", 2, 256, 8, nullptr, true, "ACD", 1, false},
        {"backspace at the start is refused", "AB", 0, 256, 8, nullptr, true, "AB", 0, true},
        {"backspace ignores the filter", "AB", 2, 256, 8, nothing, true, "A", 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        start(row.before, row.position, row.maxLength);
        EXPECT_EQ(OEDIT_key(*owner, state, row.key, row.filter), row.taken);
        EXPECT_EQ(text, row.after);
        EXPECT_EQ(state.position, row.positionAfter);
        if (row.refusedSound) {
            EXPECT_THAT(soundsOfTheFrame(), ElementsAre(FeSound::Refused));
        } else {
            EXPECT_THAT(soundsOfTheFrame(), IsEmpty());
        }
    }
}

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
        state.width = row.width;
        EXPECT_TRUE(OEDIT_key(*owner, state, 'D', nullptr));
        EXPECT_EQ(text, row.after);
        EXPECT_EQ(state.position, row.position);
    }
}

TEST_F(TextTyping, TheCursorStopsAtTheEndsOfTheText) {
    struct Row {
        const char* rule;
        bool right;
        const char* before;
        size_t position;
        size_t maxLength;
        size_t after;
        bool refusedSound;
    };
    const std::vector<Row> rows = {
        {"left steps back one", false, "ABC", 2, 256, 1, false},
        {"left at the start is refused", false, "ABC", 0, 256, 0, true},
        {"right steps on over a character", true, "ABC", 1, 256, 2, false},
        {"right at the end of the text neither moves nor sounds", true, "ABC", 3, 256, 3, false},
        {"right at the length is refused", true, "ABC", 3, 3, 3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        start(row.before, row.position, row.maxLength);
        if (row.right) {
            OEDIT_cursorright(*owner, state);
        } else {
            OEDIT_cursorleft(*owner, state);
        }
        EXPECT_EQ(state.position, row.after);
        if (row.refusedSound) {
            EXPECT_THAT(soundsOfTheFrame(), ElementsAre(FeSound::Refused));
        } else {
            EXPECT_THAT(soundsOfTheFrame(), IsEmpty());
        }
    }
}

TEST_F(TextTyping, SpinningSoundsAMoveAndLeavesTheTextAlone) {
    start("AB", 2);
    OEDIT_spinnext(*owner, state);
    EXPECT_EQ(state.spinCharacter, '!');
    EXPECT_EQ(text, "AB");
    EXPECT_THAT(soundsOfTheFrame(), ElementsAre(FeSound::Move));
    OEDIT_clear(state);
    EXPECT_EQ(state.spinCharacter, ' ');
    EXPECT_EQ(state.position, 0u);
    EXPECT_EQ(text, "");
}

struct EditFieldTyping : FrontEndTest {
    FEObject* field = nullptr;
    void openField(std::string_view keys) {
        const std::string all = "FNAME=art.fsh|NSHAPEID=RED|TEXTWIDTH=400|" + std::string(keys) +
                                "|MESSAGE=RELEASE,0,13,0,ACTIVATED,0,1|MESSAGE=RELEASE,0,65,0,ACTIVATED,0,2";
        FEScreen& screen = open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 120}, all));
        moveTo(620, 460);
        frames(2);
        field = FEOBJ_find(screen, "EDIT");
        ASSERT_NE(field, nullptr);
        frontEndRecord.messages.clear();
    }
    std::vector<int32_t> told() const {
        std::vector<int32_t> values;
        for (const HeardMessage& heard : frontEndRecord.messages) {
            if (heard.kind == FeMsg::Activated) values.push_back(heard.param);
        }
        return values;
    }
};

TEST_F(EditFieldTyping, EditingStartsAtTheEndButBeforeTheLastPlace) {
    struct Row {
        const char* rule;
        const char* text;
        const char* typed;
    };
    // The cursor's place shows in where the next key lands.
    const std::vector<Row> rows = {
        {"a short text is typed on at its end", "AB", "ABX"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        openField("TEXTLENGTH=3");
        FeEditField edit(field);
        edit.setText(row.text);
        FEOBJ_send(field, FeMsg::Toggle);
        ASSERT_EQ(field->toggleState, 1);
        EXPECT_TRUE(FE_pointerlocked()) << "editing holds the pointer";
        FEOBJ_send(field, FeMsg::Release, {}, 'X');
        EXPECT_EQ(edit.text(), row.typed);
        FEOBJ_send(field, FeMsg::Toggle);
        EXPECT_FALSE(FE_pointerlocked()) << "and leaving lets it go";
    }
}

TEST_F(EditFieldTyping, EveryReleaseReachesTheTableButOnlyEditingTypes) {
    openField("TEXTLENGTH=8");
    FeEditField edit(field);
    edit.setText("AB");
    FEOBJ_send(field, FeMsg::Release, {}, 'A');
    EXPECT_EQ(edit.text(), "AB") << "not editing: the key is not typed";
    EXPECT_THAT(told(), ElementsAre(2));
    FEOBJ_send(field, FeMsg::Toggle);
    frontEndRecord.messages.clear();
    FEOBJ_send(field, FeMsg::Release, {}, 'A');
    FEOBJ_send(field, FeMsg::Release, {}, 13);
    EXPECT_EQ(edit.text(), "ABA");
    EXPECT_THAT(told(), ElementsAre(2, 1)) << "enter reaches the table, not the text";
    field->flags.set(FeFlag::Disabled);
    frontEndRecord.messages.clear();
    FEOBJ_send(field, FeMsg::Release, {}, 'Q');
    EXPECT_EQ(edit.text(), "ABA") << "a disabled field takes no key";
}

TEST_F(EditFieldTyping, LeavingEditingTrimsTheStoredTextAndAskingTrimsOnlyTheCopy) {
    openField("TEXTLENGTH=8");
    FeEditField edit(field);
    edit.setText("AB  ");
    FEOBJ_send(field, FeMsg::Toggle);
    EXPECT_EQ(edit.text(), "AB") << "the copy is trimmed";
    FEOBJ_send(field, FeMsg::Release, {}, 'C');
    EXPECT_EQ(edit.text(), "AB  C") << "the stored text kept its blanks while editing";
    FEOBJ_send(field, FeMsg::Release, {}, 8);
    FEOBJ_send(field, FeMsg::Toggle);
    ASSERT_EQ(field->toggleState, 0);
    FEOBJ_send(field, FeMsg::Toggle);
    FEOBJ_send(field, FeMsg::Release, {}, 'D');
    EXPECT_EQ(edit.text(), "ABD") << "leaving trimmed the stored text, so typing goes on after AB";
}

TEST_F(EditFieldTyping, TogglingSoundsButRunsNoEntries) {
    openField("TEXTLENGTH=8|MESSAGE=TOGGLE,0,0,0,ACTIVATED,0,9");
    frames(1);
    frontEndRecord.sounds.clear();
    FEOBJ_send(field, FeMsg::Toggle);
    EXPECT_THAT(told(), IsEmpty());
    frames(1);
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Select));
    frontEndRecord.sounds.clear();
    FEOBJ_send(field, FeMsg::Toggle);
    frames(1);
    EXPECT_THAT(frontEndRecord.sounds, ElementsAre(FeSound::Select));
}

}  // namespace
