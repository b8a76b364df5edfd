// Typing text: keys that overwrite, backspace, the maximum length, the one-line fit, the spin characters, cursor moves
// and their refusals, and the edit field that is typed into while it is toggled on.
#include <gtest/gtest.h>

#include "game/fe/core/focus.h"
#include "game/fe/core/layout_reader.h"
#include "game/fe/objects/text_entry.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The edit field on the screen only serves as the owner handed to the OEDIT functions. The tests
// work on the fixture's own `state` and `text`, so nothing typed here lands in that field. Each
// test gets a new fixture, so no cursor or limit carries over from another.
struct TextEntryRules : FrontEndTest {
    void SetUp() override {
        screen = &open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 120}));
        owner = FEOBJ_find(*screen, "EDIT");
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // `owner` without checking it.
        ASSERT_NE(owner, nullptr);
        OEDIT_init(state, text);
        // A frame is run before the list is emptied, so that a sound from opening the screen is
        // not counted against a test's first key.
        frames();
        frontEndRecord.sounds.clear();
    }

    // The sounds that the requests of this frame gave.
    std::vector<FeSound> soundsOfAFrame() {
        // Sounds reach the record when a frame runs, so the frame has to come before the copy.
        // Emptying the list afterwards makes each call report only what happened since the last
        // one, which lets a loop over cases call it once per row.
        frames();
        std::vector<FeSound> sounds = frontEndRecord.sounds;
        frontEndRecord.sounds.clear();
        return sounds;
    }

    FEScreen* screen = nullptr;
    FEObject* owner = nullptr;
    // The state keeps a pointer to this string, so the string must outlive it. Being declared
    // first, it is destroyed last.
    std::string text;
    EditState state;
};

bool acceptsOnlyDigits(uint8_t character) {
    return character >= '0' && character <= '9';
}
bool acceptsEverything(uint8_t) {
    return true;
}
// Rejecting every character is what shows the order of the checks: a filter rejects silently, so a
// refusal sound with this filter can only come from the length check.
bool acceptsNothing(uint8_t) {
    return false;
}

TEST_F(TextEntryRules, StartsWithTheInitialValues) {
    EXPECT_EQ(state.text, &text);
    EXPECT_FALSE(state.cursorVisible);
    EXPECT_EQ(state.blinkPeriod, 30);
    EXPECT_EQ(state.font, 0);
    EXPECT_EQ(state.colour, 0);
    EXPECT_EQ(state.maxLength, 256u);
    EXPECT_EQ(state.align, FeAlign::Left);
    EXPECT_EQ(state.width, 128.0f);
    EXPECT_EQ(state.lineHeight, 16.0f);
    EXPECT_EQ(state.lines, 1u);
    EXPECT_EQ(state.position, 0u);
    EXPECT_EQ(state.blinkCounter, 0);
    EXPECT_EQ(state.spinCharacter, ' ');

    // A second init with another string must change nothing. The position is moved off 0 first,
    // since a reset to 0 could not be seen otherwise.
    std::string other = "OTHER";
    state.position = 3;
    OEDIT_init(state, other);
    EXPECT_EQ(state.text, &text) << "a state that has a text is left alone";
    EXPECT_EQ(state.position, 3u);
}

constexpr struct {
    const char* name;
    const char* before;
    // Index of the character that the next key overwrites. When it equals the length of the text,
    // the key is appended instead: 'X' at 1 in "ABC" gives "AXC", at 2 in "AB" gives "ABX".
    size_t position;
    // Compared with the cursor position, not with the length of the text: at position 2 of a full
    // "ABC" with a maximum of 3 a key still goes in, at position 3 it is refused.
    size_t maxLength;
    // Wider than a character. Only the low byte is entered, so 0x0141 becomes 0x41, which is 'A'.
    KeyCode key;
    // With nullptr the codes from space to 255 are taken. A filter replaces that range check
    // rather than adding to it, which is why code 7 gets in when the filter accepts it. Enter is
    // turned away before either has a say.
    FeKeyFilter filter;
    int taken;  // -1: a refused backspace, whose answer nothing settles, so the case leaves it unchecked
    const char* after;
    size_t positionAfter;
    // Set for the refusals that are heard: a backspace at the start and a key at the maximum
    // length. A character turned away by the range check or by the filter makes no sound.
    bool refusedSound;
} kKeyCases[] = {
    {"backspace removes the character before the cursor", "ABCDE", 3, 256, kKeyBackspace, nullptr, true, "ABDE", 2,
     false},
    {"backspace at the end", "ABC", 3, 256, kKeyBackspace, nullptr, true, "AB", 2, false},
    {"backspace at the start is refused", "ABC", 0, 256, kKeyBackspace, nullptr, -1, "ABC", 0, true},
    {"backspace ignores the filter", "12", 2, 256, kKeyBackspace, acceptsOnlyDigits, true, "1", 1, false},
    {"a key overwrites in the middle", "ABC", 1, 256, 'X', nullptr, true, "AXC", 2, false},
    {"a key at the end grows the text", "AB", 2, 256, 'X', nullptr, true, "ABX", 3, false},
    {"a space is a character", "AB", 2, 256, ' ', nullptr, true, "AB ", 3, false},
    {"a control code below space is not", "AB", 2, 256, 31, nullptr, false, "AB", 2, false},
    {"code 255 is a character", "AB", 2, 256, 255, nullptr, true, "AB\xFF", 3, false},
    {"the low byte of the key is the character", "AB", 2, 256, 0x0141, nullptr, true, "ABA", 3, false},
    {"enter never enters the text", "AB", 2, 256, kKeyEnter, nullptr, false, "AB", 2, false},
    {"enter is not taken even when the filter would", "AB", 2, 256, kKeyEnter, acceptsEverything, false, "AB", 2,
     false},
    {"one below the maximum length", "AB", 2, 3, 'C', nullptr, true, "ABC", 3, false},
    {"at the maximum length is refused", "ABC", 3, 3, 'D', nullptr, false, "ABC", 3, true},
    {"the length is checked before the filter", "ABC", 3, 3, 'D', acceptsNothing, false, "ABC", 3, true},
    // "At or past the maximum length" read as the position: keys overwrite, so a full text still takes a key before
    // its end.
    {"a full text overwrites below the maximum", "ABC", 2, 3, 'X', nullptr, true, "ABX", 3, false},
    {"a filter takes what it accepts", "1", 1, 256, '2', acceptsOnlyDigits, true, "12", 2, false},
    {"a filter rejects without a sound", "1", 1, 256, 'A', acceptsOnlyDigits, false, "1", 1, false},
    {"a filter may take a control code", "AB", 2, 256, 7, acceptsEverything, true, "AB\x07", 3, false},
};

TEST_F(TextEntryRules, TakesOrRefusesEachKey) {
    for (const auto& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Assigning to the string is enough to set up the row, because the state points at it. The
        // cursor does not follow such an assignment and is set separately.
        text = c.before;
        state.position = c.position;
        state.maxLength = c.maxLength;
        state.width = 1000;  // wide enough that no fit cuts
        const bool taken = OEDIT_key(*owner, state, c.key, c.filter);
        if (c.taken >= 0) {
            EXPECT_EQ(taken, c.taken != 0);
        }
        EXPECT_EQ(text, c.after);
        EXPECT_EQ(state.position, c.positionAfter);
        // The whole list is compared, so a second refusal or some other sound fails the row too.
        // The call also empties the record for the next row.
        EXPECT_EQ(soundsOfAFrame(), c.refusedSound ? std::vector<FeSound>{FeSound::Refused} : std::vector<FeSound>{});
    }
}

// Characters are 8 pixels wide: at 16 characters a text is 128 pixels, as wide as the default width.
TEST_F(TextEntryRules, AOneLineTextNarrowerThanTheWidth) {
    // The limit is strict: 15 characters are 120 pixels and stay, 16 are 128 and lose one. The
    // answer tells whether anything was cut.
    text = std::string(15, 'A');
    state.position = 15;
    EXPECT_FALSE(OEDIT_fit(state)) << "120 pixels fit in 128";
    EXPECT_EQ(text.size(), 15u);

    text = std::string(16, 'A');
    state.position = 16;
    EXPECT_TRUE(OEDIT_fit(state)) << "as wide as the width is too wide";
    EXPECT_EQ(text.size(), 15u);
    EXPECT_EQ(state.position, 15u) << "a cursor at the end follows it";

    // More than one character may go in a single call: 17 characters are 136 pixels, 16 are still
    // 128, and only at 15 does the text fit.
    text = std::string(17, 'A');
    state.position = 3;
    EXPECT_TRUE(OEDIT_fit(state));
    EXPECT_EQ(text.size(), 15u);
    EXPECT_EQ(state.position, 3u) << "a cursor before the end stays";

    // The key function does the fitting itself. 'B' makes the text 128 pixels wide, the fit takes
    // it off again and the cursor returns from 16 to 15. The answer is still true, so a true
    // answer does not mean that the text has grown.
    text = std::string(15, 'A');
    state.position = 15;
    EXPECT_TRUE(OEDIT_key(*owner, state, 'B', nullptr)) << "the key is taken";
    EXPECT_EQ(text, std::string(15, 'A')) << "and the sixteenth character goes again at once";
    EXPECT_EQ(state.position, 15u);
}

TEST_F(TextEntryRules, BlinksAfterItsPeriod) {
    // The second argument is added to the counter: 29 stays below the period of 30, and 1 more
    // reaches it. The counter then starts again from 0 and the answer is true.
    EXPECT_FALSE(OEDIT_blink(state, 29));
    EXPECT_EQ(state.blinkCounter, 29);
    EXPECT_FALSE(state.cursorVisible);
    EXPECT_TRUE(OEDIT_blink(state, 1)) << "at the period the phase flips";
    EXPECT_EQ(state.blinkCounter, 0);
    EXPECT_TRUE(state.cursorVisible);
    EXPECT_TRUE(OEDIT_blink(state, 30));
    EXPECT_FALSE(state.cursorVisible);
}

TEST_F(TextEntryRules, SetsClearsAndTrimsTexts) {
    OEDIT_settext(state, "HELLO");
    EXPECT_EQ(text, "HELLO");
    EXPECT_EQ(state.position, 5u) << "the cursor goes to the end";
    // The buffer holds the maximum length and its end, so a longer text is cut there rather than run past it.
    const size_t longest = state.maxLength;
    // A small limit shows both sides of the cut: four characters fit exactly, and of six the last
    // two are dropped with the cursor at the new end, 4.
    state.maxLength = 4;
    OEDIT_settext(state, "ABCD");
    EXPECT_EQ(text, "ABCD");
    OEDIT_settext(state, "ABCDEF");
    EXPECT_EQ(text, "ABCD");
    EXPECT_EQ(state.position, 4u);
    state.maxLength = longest;
    // Moved off the blank first, so that clearing is seen to reset the spin character along with
    // the text and the cursor.
    state.spinCharacter = 'Q';
    OEDIT_clear(state);
    EXPECT_EQ(text, "");
    EXPECT_EQ(state.position, 0u);
    EXPECT_EQ(state.spinCharacter, ' ');
    // Blanks at the end go and blanks between characters stay. A text of nothing but blanks
    // becomes empty.
    EXPECT_EQ(OEDIT_trim("AB  "), "AB");
    EXPECT_EQ(OEDIT_trim("A B"), "A B");
    EXPECT_EQ(OEDIT_trim("   "), "");
}

// Forward: 32..58, 60..126, 192..246, 248..255, then 32 again.
constexpr struct {
    // Each row checks both directions from the same character. The codes 59, 127 to 191 and 247
    // are never stopped at, so the rows stand on the borders of those gaps and at the two ends,
    // where the steps wrap.
    const char* name;
    uint8_t from;
    uint8_t next;
    uint8_t previous;
} kSpinCases[] = {
    {"space steps to one above and back to the top", 32, 33, 255},
    {"colon skips the semicolon", 58, 60, 57},
    {"after the semicolon's gap back is colon", 60, 61, 58},
    {"tilde jumps to the accented letters", 126, 192, 125},
    {"the first accented letter goes back to tilde", 192, 193, 126},
    {"the last before the gap", 246, 248, 245},
    {"after the gap", 248, 249, 246},
    {"the top wraps to space", 255, 32, 254},
};

TEST_F(TextEntryRules, SpinsThroughTheCharactersThatCanBeTyped) {
    for (const auto& c : kSpinCases) {
        SCOPED_TRACE(c.name);
        state.spinCharacter = c.from;
        OEDIT_spinnext(*owner, state);
        EXPECT_EQ(state.spinCharacter, c.next);
        EXPECT_EQ(soundsOfAFrame(), std::vector<FeSound>{FeSound::Move});
        // The step forward has moved the character, so it is put back before the step the other
        // way is tried.
        state.spinCharacter = c.from;
        OEDIT_spinprev(*owner, state);
        EXPECT_EQ(state.spinCharacter, c.previous);
        EXPECT_EQ(soundsOfAFrame(), std::vector<FeSound>{FeSound::Move});
        EXPECT_EQ(text, "") << "the spin character stays out of the text";
    }
}

constexpr struct {
    const char* name;
    const char* before;
    size_t position;
    size_t maxLength;
    // True calls OEDIT_cursorright, false OEDIT_cursorleft.
    bool right;
    size_t positionAfter;
    // Stopping at the end of the text and stopping at the maximum length differ only in sound. At
    // position 3 of "ABC" the cursor stays put in both cases, but it is refused aloud only when
    // the maximum is 3 as well.
    bool refused;
} kCursorCases[] = {
    {"left in the middle", "ABC", 2, 256, false, 1, false},
    {"left at the start is refused", "ABC", 0, 256, false, 0, true},
    {"right in the middle", "ABC", 1, 256, true, 2, false},
    {"right at the end neither moves nor sounds", "ABC", 3, 256, true, 3, false},
    {"right at the maximum length is refused", "ABC", 3, 3, true, 3, true},
};

TEST_F(TextEntryRules, MovesTheCursorWithinTheText) {
    for (const auto& c : kCursorCases) {
        SCOPED_TRACE(c.name);
        text = c.before;
        state.position = c.position;
        state.maxLength = c.maxLength;
        if (c.right) {
            OEDIT_cursorright(*owner, state);
        } else {
            OEDIT_cursorleft(*owner, state);
        }
        EXPECT_EQ(state.position, c.positionAfter);
        EXPECT_EQ(soundsOfAFrame(), c.refused ? std::vector<FeSound>{FeSound::Refused} : std::vector<FeSound>{});
    }
}

struct EditFieldRules : FrontEndTest {};

TEST_F(EditFieldRules, IsMadeQuietAndNotEditing) {
    // The object is made straight from the type's entry, without a screen or a layout, so the
    // flags seen are those the type itself gives and not those of a keyword.
    const FeTypeEntry* entry = FEOBJ_findtype(FeType::EditField);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->create, nullptr);
    FEObject* made = entry->create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->flags.has(FeFlag::Hilitable));
    EXPECT_TRUE(made->flags.has(FeFlag::Sounds));
    EXPECT_EQ(made->effectSound, FeSound::None) << "SFX byte 255";
    EXPECT_EQ(made->toggleState, 0);
    // Ends the object's life without touching its storage, which a delete would also try to free.
    made->~FEObject();
}

// Its own keywords answer 1; the rest are left to the common keywords with 0.
TEST_F(EditFieldRules, TakesItsOwnKeywords) {
    FEScreen& screen = open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 120}));
    FEObject* field = FEOBJ_find(screen, "EDIT");
    ASSERT_NE(field, nullptr);
    // The last row is the counterexample: XPOSITION is a keyword that the edit field does not
    // claim, so it answers 0.
    constexpr struct {
        const char* key;
        const char* value;
        int32_t answer;
    } kKeys[] = {
        {"FNAME", "art.fsh", 1}, {"CURFNAME", "art.fsh", 1}, {"CURSHAPEID", "WHT", 1},
        {"NSHAPEID", "RED", 1},  {"DSHAPEID", "GRN", 1},     {"TEXTOFFSET", "4,2", 1},
        {"TEXTUREPOS", "1", 1},  {"FONTID", "1", 1},         {"XPOSITION", "120", 0},
    };
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.key);
        // The message carries a pointer to this item, so the item has to live until the send
        // returns.
        const LayItem item{.key = c.key, .value = c.value};
        EXPECT_EQ(FEOBJ_send(field, FeMsg::ParseKey, &item).number(), c.answer);
    }
}

TEST_F(EditFieldRules, IsTypedIntoWhileToggledOn) {
    FEScreen& screen = open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 120}, "TEXTWIDTH=200"));
    const FeEditField field(screen, "EDIT");
    // The field has the focus before the first key, so the ignored "C" is down to the field not
    // being toggled on and not to the key going elsewhere.
    field.focus();
    field.setText("AB");
    type("C");
    EXPECT_EQ(field.text(), "AB") << "keys do nothing until it is toggled on";
    frontEndRecord.sounds.clear();
    field.toggle();
    EXPECT_TRUE(field.toggled());
    EXPECT_TRUE(FE_pointerlocked()) << "editing locks the pointer";
    frames();
    EXPECT_EQ(frontEndRecord.sounds, std::vector<FeSound>{FeSound::Select});
    type("CD");
    EXPECT_EQ(field.text(), "ABCD") << "the cursor went to the end of the text";
    field.send(FeMsg::Backspace);
    EXPECT_EQ(field.text(), "ABC");
    // The cursor goes from 3 to 2, onto the 'C', so the 'X' replaces it and leaves the cursor at
    // the end again.
    field.send(FeMsg::EditCursorLeft);
    type("X");
    EXPECT_EQ(field.text(), "ABX") << "typing in the middle overwrites";
    type(" ");
    type(" ");  // apart, or the two frames are one key held
    EXPECT_EQ(field.text(), "ABX") << "getting the text trims its trailing blanks";
    type("Y");
    EXPECT_EQ(field.text(), "ABX  Y") << "the blanks stayed in the text itself";
    // Takes off the 'Y' but leaves the two blanks stored, "ABX  ". The last check depends on them:
    // if toggling off did not trim, the 'Z' would come after the blanks.
    field.send(FeMsg::Backspace);
    frontEndRecord.sounds.clear();
    field.toggle();
    EXPECT_FALSE(field.toggled());
    EXPECT_FALSE(FE_pointerlocked()) << "leaving lets the pointer go";
    frames();
    EXPECT_EQ(frontEndRecord.sounds, std::vector<FeSound>{FeSound::Select});
    field.toggle();
    type("Z");
    EXPECT_EQ(field.text(), "ABXZ") << "leaving trimmed the stored text, so the cursor comes back right after it";
}

TEST_F(EditFieldRules, EditsAFullTextFromItsLastCharacter) {
    FEScreen& screen =
        open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 120}, "TEXTLENGTH=3|TEXTWIDTH=200"));
    const FeEditField field(screen, "EDIT");
    field.focus();
    field.setText("ABC");
    // The text already fills its maximum of 3. Toggling on puts the cursor at 2 instead of 3, so
    // the first key replaces the 'C' where it would otherwise be refused.
    field.toggle();
    type("X");
    EXPECT_EQ(field.text(), "ABX") << "the cursor is put at most one before the maximum length";
    frontEndRecord.sounds.clear();
    type("Y");
    EXPECT_EQ(field.text(), "ABX") << "at the maximum a key is refused";
    // Only the refusals are counted, so other sounds of these frames do not matter.
    EXPECT_EQ(std::ranges::count(frontEndRecord.sounds, FeSound::Refused), 1);
    field.clear();
    EXPECT_EQ(field.text(), "");
}

TEST_F(EditFieldRules, TakesOnlyWhatItsFilterAccepts) {
    FEScreen& screen = open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 120}, "TEXTWIDTH=200"));
    const FeEditField field(screen, "EDIT");
    field.focus();
    field.setKeyFilter(acceptsOnlyDigits);
    field.toggle();
    type("1A2");
    EXPECT_EQ(field.text(), "12");
    field.send(FeMsg::Backspace);
    EXPECT_EQ(field.text(), "1") << "backspace is not filtered";
}

// A field 200 wide with a text width of 100: the field aligns the text box within itself, and the entry aligns the
// text within the box, so "WW" (16 pixels) centred starts at 50 + 42 and right-aligned at 100 + 84.
constexpr struct {
    const char* name;
    // Written into the layout as ALIGN, and also used to number the field's name and to place it,
    // so the values must differ from row to row.
    int align;
    int firstColumn;
} kFieldAlignCases[] = {
    {"left", 0, 0},
    {"centred twice", 1, 50 + 42},
    {"right twice", 2, 100 + 84},
    {"3 is left", 3, 0},
};

// A field of one line shows its text on that line whole, however much wider than the field's width it was set: the
// third word of "WW WW WW" still stands 48 to 64 pixels in, on the first line.
TEST_F(EditFieldRules, AOneLineFieldNeverWrapsItsText) {
    // The eight characters take 64 pixels against a text width of 40. The text is set rather than
    // typed.
    FEScreen& screen = open(layoutObject(FeType::EditField, "EDIT", {100, 100, 300, 140}, "TEXTWIDTH=40"));
    FeEditField(screen, "EDIT").setText("WW WW WW");
    frames(2);
    const auto shot = picture();
    bool drawn = false;
    // Searches the first line only, 16 pixels high, from 100 + 48 to 100 + 64. A wrapped third
    // word would stand lower and leave this patch in the background colour.
    for (int y = 100; y < 116 && !drawn; ++y) {
        for (int x = 148; x < 164 && !drawn; ++x) {
            drawn = shot.at(x, y) != kArtBlue;
        }
    }
    EXPECT_TRUE(drawn);
}

TEST_F(EditFieldRules, AlignsItsTextInTheFieldAndInTheTextBox) {
    std::string layout;
    for (const auto& c : kFieldAlignCases) {
        // The fields start at 100, 140, 180 and 220 and are 20 high, so they do not overlap and
        // each can be searched alone.
        const float top = 100 + 40.f * static_cast<float>(c.align);
        layout += layoutObject(FeType::EditField, "EDT" + std::to_string(c.align), {100, top, 300, top + 20},
                               "TEXTWIDTH=100|ALIGN=" + std::to_string(c.align));
    }
    FEScreen& screen = open(layout);
    for (const auto& c : kFieldAlignCases) {
        FeEditField(screen, "EDT" + std::to_string(c.align)).setText("WW");
    }
    frames(2);
    const auto shot = picture();
    for (const auto& c : kFieldAlignCases) {
        SCOPED_TRACE(c.name);
        const int top = 100 + 40 * c.align;
        int first = -1;
        // Goes column by column, so the first pixel that is not background lies in the leftmost
        // column of the text. The inner break leaves one column, and `first` then ends the outer
        // loop.
        for (int x = 100; x < 320 && first < 0; ++x) {
            for (int y = top; y < top + 20; ++y) {
                if (shot.at(x, y) != kArtBlue) {
                    first = x;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0) << "no text drawn";
        EXPECT_GE(first - 100, c.firstColumn);
        // A letter's ink need not begin at the very edge of its cell, so two pixels are allowed:
        // the centred text may start at x 192 to 194.
        EXPECT_LE(first - 100, c.firstColumn + 2);
    }
}

}  // namespace
