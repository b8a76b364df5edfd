// Which object has the focus, and how the pointer, presses and releases reach it. Main thread only.
#pragma once

#include "game/fe/core/screen.h"

struct PointerReading;

enum class FeInputSource { Keys = 0, Pointer = 1, Buttons = 2 };

FEObject* FE_focusedobject();
void FE_setfocus(FEScreen& screen, FEObject* object);
void FE_focusunderpointer(FEScreen& screen);
bool FE_hittestpointer(FEObject* object);
// Switches off every usable object that is toggled on.
void FE_defocusall(FEScreen& screen);

void FE_pointermoved(FEScreen& screen, const PointerReading& pointer);
void FE_pressfocused(uint32_t input);
void FE_releasefocused(uint32_t input);

// Where the last input came from. The focus follows the pointer only after pointer input.
FeInputSource FE_inputstate();
void FE_setinputstate(FeInputSource source);

// While text is being typed the focus stays where it is, and gets every release.
bool FE_pointerlocked();
void FE_setpointerlock(bool locked);

// For the screen system. None of them sends a message.
void FE_resetfocus();
void FE_dropfocus();
void FE_endpress();
void FE_forgetobject(const FEObject& object);
