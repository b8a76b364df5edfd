/*
 * Keeps the one focused object and turns pointer movement, presses and releases into messages to
 * it. Movement picks the topmost object under the pointer, a press notes which object took it, and
 * a release becomes a click only if it ends on that same object. An object usually takes the focus
 * from its own FocusGained handler by calling FE_setfocus, so the two call each other and the
 * order of assignments and sends matters.
 */
#include "game/fe/core/focus.h"

#include "game/fe/core/dispatch.h"
#include "game/fe/core/event_table.h"
#include "game/shell/controls/controls_record.h"

namespace {

struct FocusState {
    FEObject* focused = nullptr;
    // Only compared with the focused object, never followed. FE_forgetobject must clear it before
    // the memory is used again, or a new object at the same address could pass for the pressed
    // one.
    const FEObject* pressed = nullptr;
    bool pressInProgress = false;
    bool pointerLocked = false;
    FePoint pointer;
    FeInputSource source = FeInputSource::Keys;
} focus;

// These keep the press when the pointer leaves them.
bool isDragged(const FEObject& object) {
    return object.type == FeType::ScrollBar || object.type == FeType::Slider;
}

// A press can be called off by moving away, and taken up again by coming back.
void followPress(FEObject& object) {
    // Only the flags change; the object remains the focused one, so coming back can light it
    // again.
    const bool over = FE_hittestpointer(&object);
    object.flags.assign(FeFlag::Focused, over);
    object.flags.assign(FeFlag::Pressed, over);
    FEOBJ_send(&object, FeMsg::Redraw);
}

FEObject* topmostUnderPointer(const FEScreen& screen) {
    // Runs backwards, because later objects lie on top.
    for (auto object = screen.objects.rbegin(); object != screen.objects.rend(); ++object) {
        if (FEOBJ_ishilitable(**object) && FEOBJ_isusable(**object) && FE_hittestpointer(*object)) return *object;
    }
    return nullptr;
}

bool completesClick(FEObject& object) {
    return (isDragged(object) || FE_hittestpointer(&object)) && &object == focus.pressed &&
           !object.flags.has(FeFlag::Locked);
}

}  // namespace

FEObject* FE_focusedobject() {
    return focus.focused;
}

void FE_setfocus(FEScreen& screen, FEObject* object) {
    if (!object || object == focus.focused) return;
    const FeDispatchScope scope;
    if (!focus.focused) {
        // Stored before the send: if the handler calls FE_setfocus for the same object again, the
        // check at the top ends it there.
        focus.focused = object;
        FEOBJ_send(object, FeMsg::FocusGained, &screen);
    } else {
        // The new object got here from its own FocusGained.
        FEOBJ_send(focus.focused, FeMsg::FocusLost);
        // The handler of FocusLost may have destroyed the new object. The scope keeps its memory,
        // so the flag can still be read.
        focus.focused = object->flags.has(FeFlag::Destroyed) ? nullptr : object;
    }
}

void FE_focusunderpointer(FEScreen& screen) {
    if (focus.source != FeInputSource::Pointer || focus.pointerLocked) return;
    FEObject* object = topmostUnderPointer(screen);
    if (!object) {
        FEOBJ_send(focus.focused, FeMsg::FocusLost);
        focus.focused = nullptr;
    } else if (object != focus.focused || !FEOBJ_isfocused(*object)) {
        // A press called off by a release elsewhere leaves the object focused but unlit; coming back over it lights
        // it again, as every object under the pointer is lit.
        FEOBJ_send(object, FeMsg::FocusGained, &screen);
    }
}

bool FE_hittestpointer(FEObject* object) {
    if (!object || !FEUTIL_pointinrect(object->bounds(), focus.pointer)) return false;
    // An object that is not a plain rectangle is asked itself, but only once the pointer is within
    // its bounds.
    return !object->flags.has(FeFlag::AskHitTest) || FEOBJ_send(object, FeMsg::HitTest, &focus.pointer).flag();
}

void FE_defocusall(FEScreen& screen) {
    const FeDispatchScope scope;
    for (FEObject* object : std::vector(screen.objects)) {
        if (!FEOBJ_isusable(*object) || object->toggleState != 1) continue;
        // Cleared before the table is walked, so entries limited to toggle state 0 match and those
        // for state 1 do not.
        object->toggleState = 0;
        FEOBJ_sendbytable(*object, FeMsg::FocusLost, 0);
    }
}

void FE_pointermoved(FEScreen& screen, const PointerReading& pointer) {
    const FePoint position{static_cast<float>(pointer.x), static_cast<float>(pointer.y)};
    // A resting pointer does not count as input, so the focus set by keys is not pulled back to it
    // in every frame.
    if (position != focus.pointer) {
        focus.pointer = position;
        focus.source = FeInputSource::Pointer;
    }
    FEOBJ_send(FE_cursorobject(), FeMsg::SetPosition, &pointer);
    if (focus.pressInProgress) {
        if (focus.focused && !isDragged(*focus.focused)) followPress(*focus.focused);
    } else if (!focus.focused || !FEOBJ_ispressed(*focus.focused)) {
        FE_focusunderpointer(screen);
    }
}

void FE_pressfocused(uint32_t input) {
    if (focus.focused && focus.focused->flags.has(FeFlag::Locked)) return;
    // Set even when the press hits nothing, which keeps the focus from following the pointer until
    // the release.
    focus.pressInProgress = true;
    if (!FE_hittestpointer(focus.focused) || (input & (kFeInputBack | kFeInputAccept))) return;
    focus.pressed = focus.focused;
    FEOBJ_send(focus.focused, FeMsg::Press, {}, input);
}

void FE_releasefocused(uint32_t input) {
    if (FEObject* object = focus.focused) {
        // Releases by other inputs, and all releases while the pointer is locked, need no matching
        // press.
        const bool byPointer = (input & (kFeInputClick | kFeInputSecondClick)) && !focus.pointerLocked;
        if (!byPointer || completesClick(*object)) {
            FEOBJ_send(object, FeMsg::Release, {}, input);
        } else {
            // The click was called off. The flag goes first, so the handler of FocusLost finds the
            // object no longer pressed.
            object->flags.clear(FeFlag::Pressed);
            FEOBJ_send(object, FeMsg::FocusLost);
        }
    }
    focus.pressInProgress = false;
}

FeInputSource FE_inputstate() {
    return focus.source;
}

void FE_setinputstate(FeInputSource source) {
    focus.source = source;
}

bool FE_pointerlocked() {
    return focus.pointerLocked;
}

void FE_setpointerlock(bool locked) {
    focus.pointerLocked = locked;
}

void FE_resetfocus() {
    focus = {};
}

void FE_dropfocus() {
    focus.focused = nullptr;
}

void FE_endpress() {
    focus.pressInProgress = false;
    // With no pressed object, a pointer release that follows cannot complete a click.
    focus.pressed = nullptr;
}

void FE_forgetobject(const FEObject& object) {
    if (focus.focused == &object) focus.focused = nullptr;
    if (focus.pressed == &object) focus.pressed = nullptr;
}
