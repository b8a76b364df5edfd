/*
 * Answers the messages that object types share by changing an object's flags, position, help text
 * and toggle state, and passes several of them on to the object's own event entries. Lookup by id
 * uses a sorted index, so FEOBJ_buildindex has to run once the screen's object list is filled and
 * before FEOBJ_find is asked. The type table needs FEOBJ_init before the first registration. A
 * destroyed object leaves both of its screen's lists at once, while its memory is released later.
 */
#include "game/fe/core/object.h"

#include <algorithm>

#include "game/fe/core/dispatch.h"
#include "game/fe/core/event_table.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/sound.h"
#include "game/fe/core/variables.h"
#include "game/fe/objects/group.h"
#include "lib/cmn/core/debug_output.h"

namespace {

constexpr FeId kHelpLine = "HELP"_id;

// The span is the reserved capacity and count the part filled so far; entries past count hold
// nothing to search.
struct TypeTable {
    std::span<FeTypeEntry> room;
    size_t count = 0;
} types;

void reportNoMemory() {
    debugprintf("Not enough memory\n");
}

bool takesInput(const FEObject& object) {
    return FEOBJ_isusable(object) && FEOBJ_ishilitable(object);
}

// The buttons and the key code of an input word are matched apart.
std::array<uint32_t, 2> halvesOf(uint32_t input) {
    // For 0x0004000D this gives 0x00040000 and 0x0000000D, so an event entry for the button fires
    // whatever key code came along.
    return {input & ~kFeInputKeyCode, input & kFeInputKeyCode};
}

// The button half goes to the event table before the key code half. A zero half is skipped, so an
// input of 0 neither sends anything nor marks the object as pressed.
void press(FEObject& object, uint32_t input) {
    if (!takesInput(object)) return;
    for (const uint32_t half : halvesOf(input)) {
        if (half == 0) continue;
        FEOBJ_sendbytable(object, FeMsg::Press, half);
        object.flags.set(FeFlag::Pressed, FeFlag::Redraw);
    }
    // The whole word is compared here, not its halves: select together with a key code makes no
    // sound.
    if (isSelectInput(input)) FESND_request(&object, object.effectSound);
}

void release(FEObject& object, uint32_t input) {
    if (!takesInput(object)) return;
    // Cleared before the entries run, so they already see the object as released; press() sets the
    // flag only after sending.
    object.flags.clear(FeFlag::Pressed);
    FEOBJ_setredraw(object);
    for (const uint32_t half : halvesOf(input)) {
        if (half != 0) FEOBJ_sendbytable(object, FeMsg::Release, half);
    }
}

void showHelp(const FEObject& object, LangString text) {
    FEOBJ_send(FEOBJ_find(*object.screen, kHelpLine), FeMsg::SetString, {}, text);
}

LangString currentHelp(const FEObject& object) {
    return object.helpTexts.empty() ? LangString::Empty : object.helpTexts[object.currentHelp];
}

void stepHelp(FEObject& object, bool forwards) {
    // On a screen without a help line the position in the texts stays where it was.
    if (!FEOBJ_find(*object.screen, kHelpLine)) return;
    if (const size_t count = object.helpTexts.size()) {
        // Going back adds count - 1 because the unsigned index must not drop below zero: with
        // three texts, 0 becomes (0 + 2) % 3 = 2. The test for a count above zero also keeps the
        // remainder from dividing by zero.
        object.currentHelp = (object.currentHelp + (forwards ? 1 : count - 1)) % count;
    }
    showHelp(object, currentHelp(object));
}

// A hidden or disabled object never gets the Focused flag. A usable one runs its own FocusGained
// entries last, when the flag is set and the screen has been told.
void gainFocus(FEObject& object, uint32_t input) {
    if (!FEOBJ_isusable(object)) {
        // Its entries for the same direction pass the focus on.
        object.toggleState = 0;
        // Only the direction bits are kept, so a focus that arrived with Down looks for the
        // object's Down entries.
        return FEOBJ_sendbytable(object, FeMsg::Release, input & kFeInputDirections);
    }
    FESND_request(&object, FeSound::Focus);
    object.flags.set(FeFlag::Focused, FeFlag::Redraw);
    PGROUP_remember(object);
    FE_sendscreen(object.screen, FeMsg::TakeFocus, &object);
    showHelp(object, currentHelp(object));
    FEOBJ_sendbytable(object, FeMsg::FocusGained, input);
}

void loseFocus(FEObject& object, int32_t value) {
    object.flags.clear(FeFlag::Focused);
    FEOBJ_setredraw(object);
    showHelp(object, LangString::Empty);
    FEOBJ_sendbytable(object, FeMsg::FocusLost, value);
}

// For being hidden and being disabled.
void setOutOfUse(FEObject& object, FeFlag flag, bool on, const FeMessage& message) {
    object.flags.assign(flag, on);
    FEOBJ_setredraw(object);
    if (on) object.toggleState = 0;
    FEOBJ_sendbytable(object, message.kind, message.param.number());
}

void setFlip(FEObject& object, uint32_t bit, bool on) {
    object.drawMode = on ? object.drawMode | bit : object.drawMode & ~bit;
    FEOBJ_setredraw(object);
}

void setPosition(FEObject& object, const FePosition* position) {
    if (!position) return;
    object.x = position->x;
    object.y = position->y;
    object.z = position->z;
}

void setAbsoluteClip(FEObject& object, const FePoint* topLeft, const FePoint* bottomRight) {
    if (!topLeft || !bottomRight) return;
    object.clip = {topLeft->x, topLeft->y, bottomRight->x, bottomRight->y};
    // The corners are screen coordinates, and this flag is what makes the clip rectangle count as
    // such; without it the object's position would be added.
    object.flags.set(FeFlag::NoRepair);
}

}  // namespace

FEObject::FEObject() : clip(FER_screenrect()) {}

// Only GetToggle and HitTest return a value here, and GetPosition writes through its data pointer.
// Kinds without a case, such as Draw and Update, do nothing and return an empty result.
FeArg FEOBJ_basehandler(FEObject& object, const FeMessage& message) {
    using enum FeMsg;
    const auto& [kind, data, param] = message;
    switch (kind) {
        case Destroy: FEOBJ_basefree(object); break;
        case Press: press(object, param.bits()); break;
        case Release: release(object, param.bits()); break;
        case FocusGained: gainFocus(object, param.bits()); break;
        case FocusLost: loseFocus(object, param.number()); break;
        case Disable:
        case Enable: setOutOfUse(object, FeFlag::Disabled, kind == Disable, message); break;
        case Show:
        case Hide: setOutOfUse(object, FeFlag::Hidden, kind == Hide, message); break;
        case Mark:
            object.flags.assign(FeFlag::Marked, param.flag());
            FEOBJ_setredraw(object);
            break;
        case SetPosition: setPosition(object, data.record<FePosition>()); break;
        case GetPosition:
            if (auto* position = data.held<FePosition*>()) *position = {object.x, object.y, object.z};
            break;
        case Toggle:
            FEOBJ_toggle(object);
            // Sent after the flip, so entries limited to a toggle state are matched against the
            // new one. It is also sent when a locked object has kept its state.
            FEOBJ_sendbytable(object, Toggle, param.number());
            break;
        // Cut to eight bits, so 256 would store 0. Unlike Toggle, this ignores the lock.
        case SetToggle: object.toggleState = static_cast<uint8_t>(param.number()); break;
        case GetToggle: return object.toggleState;
        case SetClip: setAbsoluteClip(object, data.record<FePoint>(), param.record<FePoint>()); break;
        case Redraw: FEOBJ_setredraw(object); break;
        case HitTest: return true;
        case FlipHorizontally: setFlip(object, kFeDrawFlipX, param.flag()); break;
        case FlipVertically: setFlip(object, kFeDrawFlipY, param.flag()); break;
        case SetEffectSound: object.effectSound = param.as<FeSound>(); break;
        case SoundsOn:
        case SoundsOff: object.flags.assign(FeFlag::Sounds, kind == SoundsOn); break;
        case PreviousHelp:
        case NextHelp: stepHelp(object, kind == NextHelp); break;
        case Unlock: object.flags.clear(FeFlag::Locked); break;
        case Lock:
            object.toggleState = 0;
            object.flags.set(FeFlag::Locked);
            break;
        default: break;
    }
    return {};
}

void FEOBJ_toggle(FEObject& object) {
    // Swaps 0 and 1.
    if (FEOBJ_isusable(object) && !object.flags.has(FeFlag::Locked)) object.toggleState = 1 - object.toggleState;
}

FEObject* FEOBJ_find(const FEScreen& screen, FeName name) {
    // A binary search, which is right only while the index is sorted by id. Among objects that
    // share an id it finds the first.
    const auto found = std::ranges::lower_bound(screen.index, name.id, {}, &FEObject::id);
    return found != screen.index.end() && (*found)->id == name.id ? *found : nullptr;
}

FEObject* FEOBJ_focused(const FEScreen& screen) {
    const auto found = std::ranges::find_if(screen.objects, [](FEObject* object) { return FEOBJ_isfocused(*object); });
    return found == screen.objects.end() ? nullptr : *found;
}

FeId FEOBJ_findnumbered(int32_t number) {
    // 7 becomes "0007", and 0 becomes "0000", which is a real id, unlike "0". An id holds four
    // characters, so 12345 would give the same id as 1234.
    return FEOBJ_makeid(formattext("%04d", number));
}

// Objects without an id are left out, so that asking for no id finds nothing.
void FEOBJ_buildindex(FEScreen& screen) {
    screen.index = screen.objects;
    std::erase_if(screen.index, [](FEObject* object) { return object->id == kNoFeId; });
    // Stable, so that objects with the same id stay in screen order and FEOBJ_find returns the
    // earliest.
    std::ranges::stable_sort(screen.index, {}, &FEObject::id);
}

void FEOBJ_freeindex(FEScreen& screen) {
    screen.index.clear();
}

void FEOBJ_wirearrows(FEScreen& screen, FeName list, FeName backArrow, FeName forwardArrow, FeMsg question,
                      FeAxis axis) {
    // The list is asked with the direction's input bit: a horizontal forward arrow is enabled if
    // the answer for kFeInputRight is true, and disabled otherwise.
    const auto wire = [&](FeName arrow, uint32_t direction) {
        const bool possible = FEOBJ_send(FEOBJ_find(screen, list), question, {}, direction).flag();
        FEOBJ_send(FEOBJ_find(screen, arrow), possible ? FeMsg::Enable : FeMsg::Disable);
    };
    wire(forwardArrow, axis == FeAxis::Horizontal ? kFeInputRight : kFeInputDown);
    wire(backArrow, axis == FeAxis::Horizontal ? kFeInputLeft : kFeInputUp);
}

void FEOBJ_init(int32_t capacity) {
    FERES_free(types.room.data());
    // Assigning the whole record also sets count back to 0, so types have to be registered again
    // after each call.
    types = {.room = reservearray<FeTypeEntry>("FEOBJ", capacity, FERES_memtype())};
    if (types.room.empty()) reportNoMemory();
}

void FEOBJ_registertype(const FeTypeEntry& entry) {
    // An entry that finds the table full, or not yet reserved, is dropped without a message.
    if (types.count < types.room.size()) types.room[types.count++] = entry;
}

// The first entry registered for a type wins. The pointer leads into the table itself and must not
// be kept across FEOBJ_init or FEOBJ_free.
const FeTypeEntry* FEOBJ_findtype(FeType type) {
    const std::span<const FeTypeEntry> registered = types.room.first(types.count);
    const auto found = std::ranges::find(registered, type, &FeTypeEntry::type);
    return found == registered.end() ? nullptr : &*found;
}

void FEOBJ_free() {
    FERES_free(types.room.data());
    types = {};
    FEVAR_free();
}

void* FEOBJ_reserve(std::string_view blockName, size_t size) {
    void* block = reservememadrquiet(blockName, static_cast<int64_t>(size), FERES_memtype());
    if (!block) reportNoMemory();
    return block;
}

void FEOBJ_basefree(FEObject& object) {
    // A second Destroy ends here, so the object is not handed over for freeing twice.
    if (object.flags.has(FeFlag::Destroyed)) return;
    const FeDispatchScope scope;
    object.flags.set(FeFlag::Destroyed);
    // Leaving both lists now keeps later searches from finding an object whose memory is about to
    // go.
    std::erase(object.screen->objects, &object);
    std::erase(object.screen->index, &object);
    FE_forgetobject(object);
    freeAfterDispatch(object);
}
