// The screen system: the registry of screens, the stack of open ones, the global context whose objects appear on every
// screen, and the standard handling of screen messages. Main thread only, unless a function says otherwise.
//
//     void handleTitle(FEScreen& screen, const FeMessage& message) {
//         if (message.kind == FeMsg::Activated && message.senderId() == "PLAY"_id) return FE_gotoscreen("matchsel");
//         FE_defaulthandler(screen, message);
//     }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/fe/core/object.h"

constexpr size_t kFeScreenNameLength = 8;
constexpr int32_t kMaxOpenScreens = 5;
constexpr size_t kMaxRegisteredScreens = 110;

enum class FeOpenMode { Switch = 0, Overlay = 1 };
enum class FeDrawPass { Screens = 0, Globals = 2, Invalidate = 3 };

void FE_defaulthandler(FEScreen& screen, const FeMessage& message);
// Hands the message to the screen's own handler, and is the handler of a screen that has none.
void FE_nullhandler(FEScreen& screen, const FeMessage& message);

// A slot of the stack. It stays where it is, so a pointer to a closed screen is harmless, but its objects are gone.
struct FEScreen {
    std::string name;
    bool overlay = false;
    int32_t hotkeys = 1;
    FeId hiliteId = kNoFeId;  // gets the focus when the screen comes to the top
    FeScreenHandler handler = FE_nullhandler;
    std::vector<FEObject*> objects;  // in drawing order
    std::vector<FEObject*> index;    // by id
};

// Nothing happens for null.
void FE_sendscreen(FEScreen* screen, FeMsg message, FeArg data = {}, FeArg param = {});

void FE_initscreens();
void FE_closeall();

// The later of two registrations of a name wins.
void FE_registerscreen(std::string_view name, FeScreenHandler handler);
FeScreenHandler FE_findscreenhandler(std::string_view name);

// These act at once; screens normally queue a change with FE_gotoscreen. Both give the screen that is then on top. An
// overlay for which the stack has no room is not opened.
FEScreen* FE_loadscreen(std::string_view name, FeOpenMode mode);
FEScreen* FE_closescreen();

// Null when the stack is full.
FEScreen* FE_pushcontext(FeOpenMode mode, std::string_view name);
// Closes the top screen, if any, with its files. It is safe inside that screen's own handler.
void FE_popcontext();

// Null when no screen is open or the top one has no objects.
FEScreen* FE_currentscreen();
int32_t FE_screencount();
FEScreen& FE_screenat(int32_t index);  // from the bottom
FEScreen& FE_globalcontext();
bool FE_hasoverlay();
bool FE_overlayontop();  // any thread may ask

FEObject* FE_cursorobject();
FEObject* FE_chatbox();  // null in the pause menus
void FE_createchatbox();
// Enables the global chat box during a network game only.
void FE_updatechatbox();
void FE_setupcursor(FEScreen& screen, FEObject& cursor);

// Null for a type that is not registered.
FEObject* FE_createobject(FEScreen& screen, FeType type);
void FE_appendobject(FEScreen& screen, FEObject& object);

// To every object of the screen, in drawing order.
void FE_requestfiles(FEScreen& screen);
void FE_giveresources(FEScreen& screen, FeOpenMode mode);
void FE_freeresources(FEScreen& screen);
void FE_destroyobjects(FEScreen& screen);
void FE_tickobjects(FEScreen& screen, FeArg pointer, int32_t ticks);
void FE_broadcast55(FEScreen& screen, bool marked);
