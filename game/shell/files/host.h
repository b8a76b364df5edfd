// What the file services need from the folders above them. The program defines these, and a tool or a test links its
// own. All are called on the main thread, except that a fatal message may come from any.
#pragma once

#include <string_view>

// Called before every load and save, so that a long one does not starve the music.
void fileHostUpdateMusic();

// The text, in the current language, for an essential file that cannot be loaded.
std::string_view fileHostLoadFailureText();

// Both may be called before anything has started.
void fileHostStopSound();
void fileHostStopGame();
