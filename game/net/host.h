// What network play needs from the folders above it: the front end, its screens and the presentation. The
// program defines these, and a tool or test links its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// These four are also asked from the network's threads, with the network lock held: they must only read flags that
// are safe to read from there.
bool netHostMultiplayerScreenOpen();  // MLT_isactive
bool netHostMultiplayerScreenIdle();  // MLT_isidle
bool netHostOverlayOnTop();           // the top screen exists and is an overlay
bool netHostInPauseMenus();           // FE_ispausemode

// The rest is called on the main thread.
bool netHostScreenOpen();
// A plain message box without a time-out, whose answer callback does nothing but clear itself.
void netHostShowNotice(std::string_view text);
void netHostClearAnswerCallback();

// The match set-up record that the front end is working on, as it travels from the master to the others.
constexpr size_t kNetMatchSetupBytes = 152;
void netHostStoreMatchSetup(std::span<uint8_t, kNetMatchSetupBytes> bytes);
void netHostLoadMatchSetup(std::span<const uint8_t, kNetMatchSetupBytes> bytes);

void netHostResetKeeperKits();  // KIT_resetkeeperkits
