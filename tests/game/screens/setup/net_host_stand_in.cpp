// What the network asks of the front end above it, for a test that runs the multiplayer screen itself: the screen's
// own answers to whether it is open and idle, and a front end with no match set-up of its own.
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/net/host.h"
#include "game/screens/setup/multiplayer_screen.h"

bool netHostMultiplayerScreenOpen() {
    return MLT_isactive();
}
bool netHostMultiplayerScreenIdle() {
    return MLT_isidle();
}
bool netHostOverlayOnTop() {
    return false;
}
bool netHostInPauseMenus() {
    return FE_ispausemode();
}
bool netHostScreenOpen() {
    return FE_screencount() > 0;
}
void netHostShowNotice(std::string_view) {}
void netHostClearAnswerCallback() {}
void netHostStoreMatchSetup(std::span<uint8_t, kNetMatchSetupBytes>) {}
void netHostLoadMatchSetup(std::span<const uint8_t, kNetMatchSetupBytes>) {}
void netHostResetKeeperKits() {}
