// The keyboard: which keys are down, and a ring of key presses. The window thread fills both; any thread may read them.
// The readers that wait, and hot keys, are in key_reader.h.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "lib/win/core/key_codes.h"

bool keystate(ScanCode scan);
// Down now, or pressed since the last time this key was asked: a tap that falls between two readings of a device is
// not lost. Meant for the one reader of the key's state.
bool keystateorpressed(ScanCode scan);

// The next press as (scan code << 16) | key code, or 0 when there is none.
uint32_t getkeyevent();
uint32_t peekkeyevent();
KeyCode getkeycode();
KeyCode peekkeycode();
void flushkeys();

// With `kNoKey` the scan code is translated when the event is read. A full ring drops its oldest event.
void putkeyevent(KeyCode code, ScanCode scan, bool extended);
// 1 to 32. Empties the ring.
void setkeybuffersize(int32_t size);

// In raw mode the library translates presses by its own tables instead of taking the system's characters.
void keyrawon();
void keyrawoff();

// By the modifiers that are down now. Caps Lock toggles the library's own state.
KeyCode translatescancode(ScanCode scan);
// The extended code of a cursor or function key, else `kNoKey`.
KeyCode translatevirtualkey(ScanCode scan);

// Maps the scan codes of messages to those used here, for unusual keyboards. The table must outlive its use.
inline std::atomic<const std::array<ScanCode, kScanCodeCount>*> scancodemap = nullptr;

// Lets Alt+Pause stop in the debugger, and Ctrl+Escape in raw mode end the program.
inline std::atomic<bool> keybreak = true;

// Keeps task-switching combinations (Ctrl+Escape and, with `altMode`, Alt+Tab, Alt+Escape and Ctrl+Alt+Space) away
// from the game when the desktop passes them on; the desktop itself is never robbed of them. The callback runs on the
// window thread and returns false to let one through.
using KeyboardHookCallback = bool (*)(ScanCode modifier, ScanCode key);
void installkeyboardhook(bool altMode, KeyboardHookCallback callback);
void removekeyboardhook();

// For the window thread: registers the key messages' handlers, forgets the keys that are down, and turns the
// library's own Caps Lock off for a new window.
void addkeyboardhandlers();
void clearkeystates();
void clearcapslock();
