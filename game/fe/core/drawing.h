// Draws only what has changed. An object that wants redrawing has its rectangle rebuilt from the bottom up: whatever
// lies under it and over it is asked to draw into that rectangle. Main thread only.
#pragma once

#include "game/fe/core/screen.h"

void FE_drawscreens(FeDrawPass pass);

bool FEOBJ_needsdraw(const FEObject& object);
void FEOBJ_clearredraw(FEObject& object);  // only while zones are on
void FEOBJ_redrawall(FEScreen& screen);
void FEOBJ_cleardrawn(FEScreen& screen);

// Whether the object's rectangle touches the area.
bool FEOBJ_hittest(const FEObject& object, const FeRect& area);
// Has everything that lies under the object draw into the area.
void FEOBJ_repaintbelow(const FEObject& object, const FeRect& area);

// For the draw handlers of the types, whose `area` is the rectangle of a repair, or null for a plain draw.

// Neither hidden nor marked.
bool FEOBJ_isvisible(const FEObject& object);
// Visible, and either in a repair or in need of drawing.
bool FEOBJ_drawsnow(const FEObject& object, const FeRect* area);

// The object's clip rectangle, placed at its position, within the area.
FeRect FEOBJ_relativeclip(const FEObject& object, const FeRect* area);
// The same, but an object that repairs nothing has its clip rectangle in screen coordinates.
FeRect FEOBJ_clip(const FEObject& object, const FeRect* area);

// Clips drawing while it lives.
class FeClipScope {
public:
    explicit FeClipScope(const FeRect& rect);
    ~FeClipScope();
    FeClipScope(const FeClipScope&) = delete;
};
