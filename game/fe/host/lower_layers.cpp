// The front end's answers to the folders below it. They are a library of their own, so that a test can link the front
// end together with other answers.
#include "game/data/host.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/sound.h"
#include "game/net/host.h"
#include "game/shell/controls/host.h"

bool netHostOverlayOnTop() {
    return FE_overlayontop();
}

bool netHostInPauseMenus() {
    return FE_ispausemode();
}

bool netHostScreenOpen() {
    return FE_currentscreen() != nullptr;
}

void netHostShowNotice(std::string_view text) {
    FEMSG_setcallback([](FeAnswer) { FEMSG_setcallback(nullptr); });
    FEMSG_show(FE_currentscreen(), text);
}

void netHostClearAnswerCallback() {
    FEMSG_setcallback(nullptr);
}

bool controlsHostInPauseMenus() {
    return FE_ispausemode();
}

void dataHostGoToScreen(std::string_view screen) {
    FE_gotoscreen(screen);
}

void dataHostMenuVolumeChanged(int level) {
    FESND_notify(level);
}
