// Network play in a program without a front end: no screen is ever open, and there is nothing of its own to share.
#include "game/net/host.h"

bool netHostMultiplayerScreenOpen() {
    return false;
}
bool netHostMultiplayerScreenIdle() {
    return false;
}
bool netHostOverlayOnTop() {
    return false;
}
bool netHostInPauseMenus() {
    return false;
}
bool netHostScreenOpen() {
    return false;
}
void netHostShowNotice(std::string_view) {}
void netHostClearAnswerCallback() {}
void netHostStoreMatchSetup(std::span<uint8_t, kNetMatchSetupBytes>) {}
void netHostLoadMatchSetup(std::span<const uint8_t, kNetMatchSetupBytes>) {}
void netHostResetKeeperKits() {}
