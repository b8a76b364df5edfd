// The typing of text, shared by the edit field, the list box and the chat box. A typed character overwrites the one at
// the cursor. Each operation that can be refused takes the owning object, for its sounds.
#pragma once

#include <string>

#include "game/fe/core/object.h"
#include "game/fe/core/shape_cache.h"
#include "lib/win/core/key_codes.h"

struct EditState {
    std::string* text = nullptr;  // the owner's
    size_t maxLength = 256;
    size_t position = 0;

    int32_t font = 0;
    int32_t colour = 0;
    FeAlign align = FeAlign::Left;
    float width = 128;
    float lineHeight = 16;
    size_t lines = 1;

    FeShape cursorShape;
    bool cursorVisible = false;
    int32_t blinkPeriod = 30;  // ticks
    int32_t blinkCounter = 0;
    uint8_t spinCharacter = ' ';
};

// Starts afresh on that text, but keeps the cursor's shape. A state that has a text is left alone. Every other
// operation needs the text.
void OEDIT_init(EditState& state, std::string& text);

// True when the cursor has changed its phase.
bool OEDIT_blink(EditState& state, int32_t ticks);
void OEDIT_draw(FePoint at, const EditState& state, bool showCursor);
// In the current font, for a line that starts at `lineStart`; only in the visible phase.
void OEDIT_drawcursor(FePoint lineStart, std::string_view beforeCursor, const EditState& state);

// True when the key was taken. Without a filter every printable character is.
bool OEDIT_key(FEObject& owner, EditState& state, KeyCode key, FeKeyFilter filter);
// Cut to the maximum length.
void OEDIT_settext(EditState& state, std::string_view text);
void OEDIT_clear(EditState& state);
// Without its trailing blanks.
std::string_view OEDIT_trim(std::string_view text);
// Shortens a one-line text until it is narrower than the width; true when it had to.
bool OEDIT_fit(EditState& state);

// They choose a character for the owner to use, and do not put it into the text.
void OEDIT_spinprev(FEObject& owner, EditState& state);
void OEDIT_spinnext(FEObject& owner, EditState& state);
void OEDIT_cursorleft(FEObject& owner, EditState& state);
void OEDIT_cursorright(FEObject& owner, EditState& state);
