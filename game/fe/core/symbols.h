// The symbolic names that layouts may use, and the form of "femsg.bin", which gives them their numbers. The data
// builder writes the file from this table; the game only ever reads the file.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/fe/core/names.h"
#include "lib/cmn/core/byte_writer.h"

// A record is an in-use byte, a terminated name and a 32-bit value.
constexpr std::string_view kFeSymbolFile = "femsg.bin";
constexpr size_t kFeSymbolNameBytes = 67;
// 1 + 67 + 4 = 72 bytes, with no padding between the fields or the records.
constexpr size_t kFeSymbolRecordBytes = 1 + kFeSymbolNameBytes + 4;
// The reader stops after this many records, so the tables below must not hold more than 300
// symbols together.
constexpr size_t kMaxFeSymbols = 300;

// The constructor is a template so that enumerators of different types and plain constants can
// stand in one table; each is stored as its 32-bit number.
struct FeSymbol {
    template <typename Value>
    constexpr FeSymbol(std::string_view symbol, Value number) : name(symbol), value(static_cast<int32_t>(number)) {}

    // Only a view: the characters must outlive the symbol, as the string literals of the tables
    // do.
    std::string_view name;
    int32_t value;
};

// All three tables end up in one list that is searched by name alone, with case. A name must
// therefore be unique across them, since the first one found hides any other.
inline constexpr auto kFeMessageSymbols = std::to_array<FeSymbol>({
    {"ACCEPT", FeMsg::Accept},
    {"BACK", FeMsg::Back},
    {"CHANGED", FeMsg::Changed},
    {"FOCUS", FeMsg::Focus},
    {"SCROLL", FeMsg::Scroll},
    {"ACTIVATED", FeMsg::Activated},
    {"PLAYSOUND", FeMsg::PlaySound},
    {"PRESS", FeMsg::Press},
    {"RELEASE", FeMsg::Release},
    {"FOCUSGAINED", FeMsg::FocusGained},
    {"FOCUSLOST", FeMsg::FocusLost},
    {"DISABLE", FeMsg::Disable},
    {"ENABLE", FeMsg::Enable},
    {"SHOW", FeMsg::Show},
    {"HIDE", FeMsg::Hide},
    {"MARK", FeMsg::Mark},
    {"TOGGLE", FeMsg::Toggle},
    {"SETTOGGLE", FeMsg::SetToggle},
    {"REDRAW", FeMsg::Redraw},
    {"PREVIOUSHELP", FeMsg::PreviousHelp},
    {"NEXTHELP", FeMsg::NextHelp},
    {"SETSTRING", FeMsg::SetString},
    {"SELECTSHAPENUMBER", FeMsg::SelectShapeNumber},
    {"NEXTSHAPE", FeMsg::NextShape},
    {"PREVIOUSSHAPE", FeMsg::PreviousShape},
    {"NEXTFRAME", FeMsg::NextFrame},
    {"PREVIOUSFRAME", FeMsg::PreviousFrame},
    {"SETFRAME", FeMsg::SetFrame},
    {"SETCURSOR", FeMsg::SetCursor},
    {"CURSORUP", FeMsg::CursorUp},
    {"CURSORDOWN", FeMsg::CursorDown},
    {"CURSORRIGHT", FeMsg::CursorRight},
    {"CURSORLEFT", FeMsg::CursorLeft},
    {"STOPEDITING", FeMsg::StopEditing},
    {"STEPUP", FeMsg::StepUp},
    {"STEPDOWN", FeMsg::StepDown},
    {"STEPRIGHT", FeMsg::StepRight},
    {"STEPLEFT", FeMsg::StepLeft},
    {"PAGEUP", FeMsg::PageUp},
    {"PAGEDOWN", FeMsg::PageDown},
    {"PAGERIGHT", FeMsg::PageRight},
    {"PAGELEFT", FeMsg::PageLeft},
    {"STEPSLIDER", FeMsg::StepSlider},
    {"SETCHECKED", FeMsg::SetChecked},
    {"CLEAREDIT", FeMsg::ClearEdit},
    {"BACKSPACE", FeMsg::Backspace},
    {"EDITCURSORLEFT", FeMsg::EditCursorLeft},
    {"EDITCURSORRIGHT", FeMsg::EditCursorRight},
});

inline constexpr auto kFeInputSymbols = std::to_array<FeSymbol>({
    {"POINTER1", kFeInputClick},
    {"POINTER2", kFeInputSecondClick},
    {"SELECTBUTTON", kFeInputSelect},
    {"BACKBUTTON", kFeInputBack},
    {"ACCEPTBUTTON", kFeInputAccept},
    {"UP", kFeInputUp},
    {"DOWN", kFeInputDown},
    {"RIGHT", kFeInputRight},
    {"LEFT", kFeInputLeft},
});

// SOUND_NONE stands for Silence, not for FeSound::None. FESND_request ignores None, but takes
// Silence as a real choice, which can displace a pending sound of no higher priority and then
// plays nothing.
inline constexpr auto kFeSoundSymbols = std::to_array<FeSymbol>({
    {"SOUND_BACK", FeSound::Back},
    {"SOUND_FOCUS", FeSound::Focus},
    {"SOUND_SELECT", FeSound::Select},
    {"SOUND_ACCEPT", FeSound::Accept},
    {"SOUND_MOVE", FeSound::Move},
    {"SOUND_SPARE", FeSound::Spare},
    {"SOUND_REFUSED", FeSound::Refused},
    {"SOUND_NONE", FeSound::Silence},
});

// Writes the records back to back in the form that readFeSymbolFile takes apart, so a change to
// the field order or sizes has to be made in both. The 48 messages, 9 inputs and 8 sounds give 65
// records, or 65 * 72 = 4680 bytes.
inline Bytes writeFeSymbolFile() {
    ByteWriter out;
    const auto write = [&](std::span<const FeSymbol> symbols) {
        for (const FeSymbol& symbol : symbols) {
            // Marks the record as in use; the reader skips a record that has 0 here.
            out.u8(1);
            out.fixedText(symbol.name, kFeSymbolNameBytes);
            out.i32(symbol.value);
        }
    };
    write(kFeMessageSymbols);
    write(kFeInputSymbols);
    write(kFeSoundSymbols);
    return out.take();
}
