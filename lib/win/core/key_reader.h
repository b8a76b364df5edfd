// Reading keys on the main thread, through a replaceable reader, with hot keys in between. The waits run the system
// tasks, and times are ticks.
#pragma once

#include <cstdint>

#include "lib/win/core/key_codes.h"

void setkeyreader(KeyCode (*reader)());
// `kNoKey` without a reader.
KeyCode readkey();
// The game's reader: the next key that is no hot key.
KeyCode readkeyhot();

// Waits for a key.
KeyCode inkey();
// Polls once before the `settimeout` deadline; after it, waits for a key.
KeyCode keyticks();
// `kNoKey` when the time runs out.
KeyCode waitkey(int32_t ticks);

using HotKeyHandler = void (*)(KeyCode key);

// Returns the handler's entry, 1 to 64, or 0 when the table is full.
int32_t addhotkey(KeyCode key, HotKeyHandler handler);
void removehotkey(KeyCode key);
// Calls the key's handler and returns `kNoKey`; returns the key when it has none or a handler is running.
KeyCode hotkeydispatch(KeyCode key);
