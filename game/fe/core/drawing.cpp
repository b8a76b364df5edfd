/*
 * Redraws changed objects together with whatever overlaps them, and gives the draw handlers their
 * tests for visibility and clipping. FE_drawscreens runs one pass at a time: the Screens pass
 * draws the objects of the open screens, and the Globals pass then draws the global objects on top
 * and clears the redraw flags of the screens' objects. Both rely on the order of the collected
 * objects, in which a later one lies above an earlier one.
 */
#include "game/fe/core/drawing.h"

#include <algorithm>

#include "game/fe/core/dispatch.h"
#include "game/fe/core/render.h"

namespace {

// Of all open screens, from the bottom up.
std::vector<FEObject*> stackedObjects() {
    std::vector<FEObject*> objects;
    for (int32_t index = 0; index < FE_screencount(); ++index) {
        objects.insert(objects.end(), FE_screenat(index).objects.begin(), FE_screenat(index).objects.end());
    }
    return objects;
}

void repair(FEObject& object, const FeRect& area) {
    if (!object.flags.has(FeFlag::SkipDraw) && FEOBJ_hittest(object, area)) FEOBJ_send(&object, FeMsg::DrawInto, &area);
}

// Stops at the upper object itself, so only what lies under it is repaired. Global objects come
// last in the list, so for one of them all the screens' objects are repaired first, then the
// global objects before it.
void repairBelow(const FEObject& upper, const FeRect& area) {
    std::vector<FEObject*> objects = stackedObjects();
    objects.insert(objects.end(), FE_globalcontext().objects.begin(), FE_globalcontext().objects.end());
    for (FEObject* object : objects) {
        if (object == &upper) return;
        repair(*object, area);
    }
}

// With A, B and C overlapping from the bottom up and only B flagged, A is repaired, B drawn and C
// repaired. If C is flagged too, B's turn leaves it out; in C's own turn A and B are repaired and
// C is drawn over them.
void drawOpenScreens() {
    const std::vector<FEObject*> objects = stackedObjects();
    for (auto place = objects.begin(); place != objects.end(); ++place) {
        FEObject& object = **place;
        if (!FEOBJ_needsdraw(object) || object.flags.has(FeFlag::SkipDraw)) continue;
        const FeRect area = object.bounds();
        const bool repairs = !object.flags.has(FeFlag::NoRepair);
        FER_addzone(area);
        if (repairs) repairBelow(object, area);
        FEOBJ_send(&object, FeMsg::Draw);
        object.flags.set(FeFlag::Drawn);
        if (!repairs) continue;
        // Those that need drawing themselves have their turn yet.
        std::for_each(place + 1, objects.end(), [&](FEObject* above) {
            if (!FEOBJ_needsdraw(*above)) repair(*above, area);
        });
    }
}

// A global object keeps its redraw flag, since whatever was drawn in this frame may have covered it.
void drawGlobalObjects() {
    // Walks a copy, so a draw handler may change the global list.
    for (FEObject* object : std::vector(FE_globalcontext().objects)) {
        if (!FEOBJ_needsdraw(*object) || FEOBJ_ishidden(*object)) continue;
        FER_addzone(object->bounds());
        repairBelow(*object, object->bounds());
        FEOBJ_send(object, FeMsg::Draw);
    }
    // Run before the Screens pass, this would drop redraw requests that have not been served yet.
    for (FEObject* object : stackedObjects()) object->flags.clear(FeFlag::Redraw, FeFlag::Drawn);
}

}  // namespace

void FE_drawscreens(FeDrawPass pass) {
    // Keeps the collected pointers valid for the whole pass, even if a draw handler closes a
    // screen.
    const FeDispatchScope scope;
    switch (pass) {
        case FeDrawPass::Screens: return drawOpenScreens();
        case FeDrawPass::Globals: return drawGlobalObjects();
        case FeDrawPass::Invalidate:
            for (int32_t index = 0; index < FE_screencount(); ++index) FEOBJ_redrawall(FE_screenat(index));
    }
}

// With zones off everything counts as needing a draw, whatever its flag says.
bool FEOBJ_needsdraw(const FEObject& object) {
    return !FER_zonemode() || object.flags.has(FeFlag::Redraw);
}

void FEOBJ_clearredraw(FEObject& object) {
    if (FER_zonemode()) object.flags.clear(FeFlag::Redraw);
}

void FEOBJ_redrawall(FEScreen& screen) {
    for (FEObject* object : screen.objects) FEOBJ_setredraw(*object);
}

void FEOBJ_cleardrawn(FEScreen& screen) {
    for (FEObject* object : screen.objects) object->flags.clear(FeFlag::Drawn);
}

bool FEOBJ_hittest(const FEObject& object, const FeRect& area) {
    return FEUTIL_rectsoverlap(object.bounds(), area);
}

void FEOBJ_repaintbelow(const FEObject& object, const FeRect& area) {
    if (FER_zonemode() && !object.flags.has(FeFlag::NoRepair)) repairBelow(object, area);
}

bool FEOBJ_isvisible(const FEObject& object) {
    return !object.flags.has(FeFlag::Hidden, FeFlag::Marked);
}

bool FEOBJ_drawsnow(const FEObject& object, const FeRect* area) {
    // A repair draws the object even when it has not asked for a redraw, since the area under it
    // has just been painted over.
    return FEOBJ_isvisible(object) && (area || FEOBJ_needsdraw(object));
}

FeRect FEOBJ_relativeclip(const FEObject& object, const FeRect* area) {
    return area ? FEUTIL_intersect(object.placedClip(), *area) : object.placedClip();
}

FeRect FEOBJ_clip(const FEObject& object, const FeRect* area) {
    if (!object.flags.has(FeFlag::NoRepair)) return FEOBJ_relativeclip(object, area);
    return area ? FEUTIL_intersect(object.clip, *area) : object.clip;
}

FeClipScope::FeClipScope(const FeRect& rect) {
    FER_setclip(rect);
}

FeClipScope::~FeClipScope() {
    FER_resetclip();
}
