// Stands in for the front end's screen system, which does not exist yet: no screen is ever open. Delete this file when
// it arrives.

#include <atomic>

#include "game/data/host.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/fe/core/sound.h"
#include "game/net/host.h"
#include "game/shell/controls/host.h"

namespace {

// Atomic, so a read on one thread may meet a write on another; the result below is a plain value.
std::atomic<bool> pauseMode = false;
FeResult result = FeResult::Running;

}  // namespace

// Drops the result of an earlier run as well, so that the next one starts as running.
void FE_reset(FeMode mode) {
    pauseMode = mode == FeMode::Pause;
    result = FeResult::Running;
}

// clang-format off
bool FE_ispausemode() { return pauseMode; }
FeResult FE_result() { return result; }
void FE_setresult(FeResult value) { result = value; }
// The result is left as it stands, so it can still be read after the shutdown; FE_reset clears it.
void FE_shutdown() { pauseMode = false; }

void FE_registerscreens() {}
void FE_frame() {}
void FE_redraw(FeDrawPass) {}
void FE_processscreenchanges() {}
void FE_popcontext() {}
// With a game mode set, frontendfirstscreen therefore asks for "matchsel" after TOURN_nextscreen.
bool FE_changespending() { return false; }
int32_t FE_screencount() { return 0; }
FEScreen* FE_currentscreen() { return nullptr; }
std::string_view FE_currentscreenname() { return {}; }
FEObject* FEOBJ_find(const FEScreen&, FeName) { return nullptr; }
void FEOBJ_free() {}
void FER_init() {}
void FER_free() {}
void FER_flipzones() {}
void FER_setzonemode(bool) {}
void FERES_init(int32_t, std::string_view, std::string_view, std::string_view) {}
void FERES_shutdown() {}
void FERES_inittemp(int32_t) {}
void FERES_freetemp() {}
void FERES_setartpath(std::string_view) {}
void FERES_setcallbacks(void (*)(), void (*)()) {}
void FERES_setloadhooks(FeLoader, FeLoader) {}
void FESND_sethook(FeSoundHook, void (*)(int32_t)) {}

// Both answers follow the mode given to FE_reset, not an open screen: true from a reset for pause
// until FE_shutdown or a reset for another mode.
bool controlsHostInPauseMenus() { return pauseMode; }
bool netHostInPauseMenus() { return pauseMode; }
bool netHostOverlayOnTop() { return false; }
bool netHostScreenOpen() { return false; }
void netHostShowNotice(std::string_view) {}
void netHostClearAnswerCallback() {}
void dataHostGoToScreen(std::string_view) {}
void dataHostMenuVolumeChanged(int) {}
// clang-format on
