#include "tests/game/screens/setup/multiplayer_screen_case.h"

#include "game/fe/core/front_end.h"
#include "game/screens/setup/multiplayer_screen.h"
#include "tests/game/screens/setup/setup_layouts.h"

MultiplayerScreenCase::MultiplayerScreenCase() {
    networkStandIn = {};
    messageBoxStandIn = {};
    writeText("mltiplyr/mltiplyr.lay", "[Screen]\n" + multiplayerLayout());
    addScreen("matchsel", layoutBackdrop());
    addScreen("title", layoutBackdrop());
    MLT_register();
}

void MultiplayerScreenCase::enter() {
    FE_gotoscreen("title");
    // The title needs its own frames before the next request, so that it is the screen left
    // behind.
    frames();
    FE_gotoscreen("mltiplyr");
    frames();
}

FEScreen& MultiplayerScreenCase::screen() {
    return FE_screenat(0);
}

bool MultiplayerScreenCase::onTop() {
    return FE_currentscreenname() == "mltiplyr" && !FE_hasoverlay();
}

bool MultiplayerScreenCase::shown(std::string_view id) {
    return FeWidget(screen(), FeName(id)).shown();
}

bool MultiplayerScreenCase::enabled(std::string_view id) {
    return FeWidget(screen(), FeName(id)).enabled();
}

std::string MultiplayerScreenCase::itemText(std::string_view list, int32_t item) {
    return std::string(FEOBJ_send(FEOBJ_find(screen(), FeName(list)), FeMsg::GetItemText, {}, item).text());
}

void MultiplayerScreenCase::change(std::string_view id, int32_t param) {
    FE_sendscreen(&screen(), FeMsg::Changed, FEOBJ_find(screen(), FeName(id)), param);
}

void MultiplayerScreenCase::activate(std::string_view id) {
    FE_sendscreen(&screen(), FeMsg::Activated, FEOBJ_find(screen(), FeName(id)));
}

void MultiplayerScreenCase::answer(int32_t reply, FeAnswer given) {
    FE_sendscreen(&screen(), FeMsg::Answer, reply, given);
}
