// The header that every element of a screen starts with, the table of object types, and the behaviour that all types
// share. Screens mostly go through the typed handles of game/fe/objects/widgets.h. Main thread only.
#pragma once

#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/string_numbers.h"
#include "game/fe/core/message.h"
#include "game/fe/core/utilities.h"
#include "game/match/engine/flags.h"

enum class FeFlag : uint16_t {
    Hilitable = 0x0001,  // may take the focus
    Focused = 0x0002,
    Hidden = 0x0004,
    Disabled = 0x0008,
    Pressed = 0x0010,
    ShowHilite = 0x0020,
    SkipDraw = 0x0040,
    NoRepair = 0x0080,  // drawing it repairs no neighbour, and its clip rectangle is in screen coordinates
    Redraw = 0x0100,
    Marked = 0x0200,
    Destroyed = 0x0400,  // deaf to messages, and freed when the outermost one returns
    ClipGiven = 0x0800,
    AskHitTest = 0x1000,
    Sounds = 0x2000,
    Drawn = 0x4000,
    Locked = 0x8000,
};

// "When this object gets `trigger` with `triggerValue`, send `message` to `target`."
struct FeEventEntry {
    std::optional<int32_t> toggleState;  // none: in any state
    FeSound sound = FeSound::None;
    FeMsg trigger{};
    int32_t triggerValue = 0;
    FeId target = kNoFeId;  // none: the object's screen
    FeMsg message{};
    int32_t data = 0;
    int32_t value = 0;
};

struct FEObject {
    FEObject();
    FEObject(const FEObject&) = delete;
    virtual ~FEObject() = default;

    FEScreen* screen = nullptr;
    FeType type{};
    FeObjectHandler handler = nullptr;  // a screen may put another in front of the type's own
    FeId id = kNoFeId;
    Flags<FeFlag> flags;

    float x = 0;
    float y = 0;
    float z = 0;  // orders 3D drawing
    float width = 0;
    float height = 0;
    FeRect clip;  // from the object's position, unless NoRepair is set
    uint32_t drawMode = 0;
    int32_t toggleState = 0;

    std::vector<FeEventEntry> events;
    size_t eventCursor = 0;  // shared by nested dispatches, so that an inner one ends the outer
    std::vector<LangString> helpTexts;
    size_t currentHelp = 0;
    FeId groupId = kNoFeId;
    FeId belongId = kNoFeId;
    FeSound effectSound = FeSound::Back;
    uint8_t forbiddenSounds = 0;  // a bit for each sound

    FePoint corner() const { return {x, y}; }
    FeRect bounds() const { return FeRect::sized(corner(), {width, height}); }
    FeRect placedClip() const { return clip.movedBy(corner()); }
};

// Null unless the object is of that type's record.
template <typename Record>
Record* objectAs(FEObject* object) {
    return dynamic_cast<Record*>(object);
}

// Nothing happens for null, and the result is then empty.
FeArg FEOBJ_send(FEObject* object, FeMsg message, FeArg data = {}, FeArg param = {});
FeArg FEOBJ_basehandler(FEObject& object, const FeMessage& message);

// Null when no object of the screen has the id.
FEObject* FEOBJ_find(const FEScreen& screen, FeName name);
FEObject* FEOBJ_focused(const FEScreen& screen);
// The id that is the number in four digits.
FeId FEOBJ_findnumbered(int32_t number);
void FEOBJ_buildindex(FEScreen& screen);
void FEOBJ_freeindex(FEScreen& screen);

inline bool FEOBJ_isfocused(const FEObject& object) {
    return object.flags.has(FeFlag::Focused);
}
inline bool FEOBJ_ispressed(const FEObject& object) {
    return object.flags.has(FeFlag::Pressed);
}
inline bool FEOBJ_isdisabled(const FEObject& object) {
    return object.flags.has(FeFlag::Disabled);
}
inline bool FEOBJ_ishidden(const FEObject& object) {
    return object.flags.has(FeFlag::Hidden);
}
inline bool FEOBJ_ishilitable(const FEObject& object) {
    return object.flags.has(FeFlag::Hilitable);
}
// Shown and enabled.
inline bool FEOBJ_isusable(const FEObject& object) {
    return !object.flags.has(FeFlag::Hidden, FeFlag::Disabled);
}
inline void FEOBJ_setredraw(FEObject& object) {
    object.flags.set(FeFlag::Redraw);
}

// Not while it is hidden, disabled or locked.
void FEOBJ_toggle(FEObject& object);

// Enables each of a list's two arrows while the list answers `question` (CanMove or CanScroll) for its direction.
enum class FeAxis { Horizontal, Vertical };
void FEOBJ_wirearrows(FEScreen& screen, FeName list, FeName backArrow, FeName forwardArrow, FeMsg question,
                      FeAxis axis);

// The type table.

struct FeTypeEntry {
    FeType type{};
    FEObject* (*create)() = nullptr;  // a record with the type's defaults, or null
    FeObjectHandler handler = nullptr;
};

void FEOBJ_init(int32_t capacity);
void FEOBJ_registertypes();
void FEOBJ_registertype(const FeTypeEntry& entry);
const FeTypeEntry* FEOBJ_findtype(FeType type);
// Frees the symbol table too. It may be called again.
void FEOBJ_free();

void* FEOBJ_reserve(std::string_view blockName, size_t size);
// Takes the object off its screen. Its memory goes when no message is under way any more.
void FEOBJ_basefree(FEObject& object);

// A type is a record with a block name and a function `handle`.
template <typename Record>
void FEOBJ_registertype(FeType type) {
    static_assert(alignof(Record) <= 8);
    const auto create = []() -> FEObject* {
        void* memory = FEOBJ_reserve(Record::kBlockName, sizeof(Record));
        return memory ? new (memory) Record : nullptr;
    };
    const auto handler = [](FEObject& object, const FeMessage& message) -> FeArg {
        return static_cast<Record&>(object).handle(message);
    };
    FEOBJ_registertype({type, create, handler});
}
