// Builds a screen from "NAME\NAME.LAY" in the art folder: a header of screen keys, then a section for each object. The
// optional ".inc" and ".vis" files beside it add keys to the header and to named objects. A missing layout leaves the
// screen empty, and whatever a damaged one holds that makes no sense is passed over. Main thread only.
#pragma once

#include "game/fe/core/layout_reader.h"
#include "game/fe/core/screen.h"

// Pushes the screen, unless one is given to read into. Null when the stack is full.
FEScreen* LAY_loadscreen(std::string_view name, FeOpenMode mode, FEScreen* screen = nullptr);
// Adds the header keys and objects of "NAME.LAY".
void LAY_include(FEScreen& screen, std::string_view name);

// The keys that every type takes. False for any other.
bool FEOBJ_setcommonkey(FEObject& object, const LayItem& item);
// Offers a key to the object's type alone, as if its layout held it.
void FEOBJ_sendkey(FEObject& object, std::string_view key, std::string_view value);
