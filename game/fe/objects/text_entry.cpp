/*
 * Edits a string owned by the caller through an EditState, which holds the cursor as an offset
 * into that string along with the limits and the look. Keys, cursor moves and spinning end in
 * OEDIT_fit for one-line entries, which cuts what is too wide and pulls the cursor back into the
 * text. Widths depend on the font selected in the renderer, so the state's font is set before text
 * is wrapped or cut. A refused action plays a sound for the owning object.
 */
#include "game/fe/objects/text_entry.h"

#include "game/fe/core/front_end.h"
#include "game/fe/core/render.h"
#include "game/fe/core/sound.h"

namespace {

constexpr FePoint kCursorOffset{-4, -2};

void refuse(const FEObject& owner) {
    FESND_request(&owner, FeSound::Refused, FeSoundPriority::High);
    FE_clearfirstpress();
}

// The text may be shared, and have been shortened by someone else.
void keepCursorInText(EditState& state) {
    state.position = std::min(state.position, state.text->size());
}

std::vector<std::string> linesOf(const EditState& state) {
    // The font stays selected after the return, and OEDIT_draw relies on that for its own
    // measuring and drawing.
    FER_setfont(state.font);
    return state.lines > 1 ? FEUTIL_wraptext(*state.text, state.width) : std::vector{*state.text};
}

void eraseBeforeCursor(FEObject& owner, EditState& state) {
    if (state.position == 0) return refuse(owner);
    // Moves the cursor first, then removes the character it now stands on: "abc" with the cursor
    // at 2 becomes "ac" with the cursor at 1.
    state.text->erase(--state.position, 1);
}

// Neither the list separator, nor the signs of Latin-1 above ASCII.
bool isSpinCharacter(uint8_t code) {
    constexpr uint8_t kFirstAccentedLetter = 0xC0;
    constexpr uint8_t kDivisionSign = 0xF7;
    return (code >= ' ' && code <= '~' && code != ';') || (code >= kFirstAccentedLetter && code != kDivisionSign);
}

void spin(FEObject& owner, EditState& state, int step) {
    do {
        // The cast wraps round at both ends of the byte: one step back from a blank runs through
        // the control codes to 0 and goes on at 255. The loop ends because the letters are always
        // accepted.
        state.spinCharacter = static_cast<uint8_t>(state.spinCharacter + step);
    } while (!isSpinCharacter(state.spinCharacter));
    FESND_request(&owner, FeSound::Move, FeSoundPriority::High);
    OEDIT_fit(state);
}

}  // namespace

void OEDIT_init(EditState& state, std::string& text) {
    if (!state.text) state = {.text = &text, .cursorShape = state.cursorShape};
}

bool OEDIT_blink(EditState& state, int32_t ticks) {
    // With a period of 30 and a counter of 20, 9 ticks only count up to 29, while 10 or more flip
    // the cursor once and drop the surplus. Comparing with the remainder avoids a sum that could
    // overflow.
    if (ticks < state.blinkPeriod - state.blinkCounter) {
        state.blinkCounter += std::max(ticks, 0);
        return false;
    }
    state.blinkCounter = 0;
    state.cursorVisible = !state.cursorVisible;
    return true;
}

void OEDIT_drawcursor(FePoint lineStart, std::string_view beforeCursor, const EditState& state) {
    if (!state.cursorVisible) return;
    FER_drawshape(state.cursorShape, lineStart + FePoint{FER_measuretext(beforeCursor).x, 0} + kCursorOffset);
}

void OEDIT_draw(FePoint at, const EditState& state, bool showCursor) {
    const std::vector<std::string> lines = linesOf(state);
    FER_selecttextcolour(state.colour);
    for (const std::string& line : lines) {
        const FePoint start{at.x + alignmentOffset(state.align, state.width, FER_measuretext(line).x), at.y};
        // The cursor belongs to the last line only. Its position counts from the start of the
        // whole text, and substr cuts it to the line's length, so a larger one puts the cursor at
        // the line's end.
        if (showCursor && &line == &lines.back()) OEDIT_drawcursor(start, line.substr(0, state.position), state);
        FER_drawtext(line, start);
        at.y += state.lineHeight;
    }
}

bool OEDIT_key(FEObject& owner, EditState& state, KeyCode key, FeKeyFilter filter) {
    // Needed before the replacement below, since std::string throws for a position beyond its end.
    keepCursorInText(state);
    if (key == kKeyBackspace) {
        eraseBeforeCursor(owner, state);
        return true;
    }
    // A cursor key has no character at all, and must not end the text for a filter that takes anything.
    const auto character = static_cast<uint8_t>(key);
    if (key == kKeyEnter || character == 0 || (!filter && character < ' ')) return false;
    if (state.position >= state.maxLength) {
        refuse(owner);
        return false;
    }
    if (filter && !filter(character)) return false;

    // Overwrites inside the text and appends at its end: typing x into "abc" at 1 gives "axc", at
    // 3 "abcx".
    state.text->replace(state.position++, 1, 1, static_cast<char>(character));
    if (state.lines <= 1) {
        OEDIT_fit(state);
    } else if (linesOf(state).size() > state.lines) {
        --state.position;
    }
    return true;
}

void OEDIT_settext(EditState& state, std::string_view text) {
    *state.text = text.substr(0, state.maxLength);
    state.position = state.text->size();
}

void OEDIT_clear(EditState& state) {
    OEDIT_settext(state, "");
    state.spinCharacter = ' ';
}

std::string_view OEDIT_trim(std::string_view text) {
    // For a text of blanks alone the search gives npos, and adding 1 wraps to 0, which yields an
    // empty view.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Only a one-line entry is cut: a wrapped one is meant to be wider than its width, and moving its cursor must not
// lose its text.
bool OEDIT_fit(EditState& state) {
    std::string& text = *state.text;
    const size_t length = text.size();
    FER_setfont(state.font);
    while (state.lines <= 1 && !text.empty() && FER_measuretext(text).x >= state.width) text.pop_back();
    keepCursorInText(state);
    return text.size() < length;
}

void OEDIT_spinprev(FEObject& owner, EditState& state) {
    spin(owner, state, -1);
}

void OEDIT_spinnext(FEObject& owner, EditState& state) {
    spin(owner, state, 1);
}

void OEDIT_cursorleft(FEObject& owner, EditState& state) {
    if (state.position == 0) {
        refuse(owner);
    } else {
        --state.position;
    }
    OEDIT_fit(state);
}

void OEDIT_cursorright(FEObject& owner, EditState& state) {
    // Taken before the move, so the step that reaches the maximum length is silent and only the
    // next one is refused. At the end of a shorter text the cursor just stays.
    const bool atLimit = state.position >= state.maxLength;
    if (!atLimit && state.position < state.text->size()) ++state.position;
    // OEDIT_fit stands first so that it runs even at the limit.
    if (OEDIT_fit(state) || atLimit) refuse(owner);
}
