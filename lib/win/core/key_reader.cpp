#include "lib/win/core/key_reader.h"

#include <algorithm>
#include <array>

#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/surface_hooks.h"

namespace {

constexpr KeyCode kCharacterKeyCount = 128;
constexpr int32_t kHighestExtendedKey = 132;

// A key's entry is the number of its handler from 1, or 0.
struct HotKeys {
    std::array<HotKeyHandler, 64> handlers{};
    std::array<uint8_t, kCharacterKeyCount> characters{};
    std::array<uint8_t, kHighestExtendedKey + 1> extended{};
    bool dispatching = false;
};

HotKeys hotKeys;
KeyCode (*keyReader)() = nullptr;

// Null for a key that cannot be a hot key. Latin-1 letters above 127 and extended codes past the map are never hot
// keys, rather than borrowing the entry of the key that their low bits, or the map's last place, would name.
uint8_t* entryOf(KeyCode key) {
    if (key < kCharacterKeyCount) return &hotKeys.characters[key];
    const int32_t extended = key >> 8;
    return extended > 0 && extended <= kHighestExtendedKey ? &hotKeys.extended[extended] : nullptr;
}

KeyCode pollKey() {
    dosystemtasks();
    return readkey();
}

}  // namespace

void setkeyreader(KeyCode (*reader)()) {
    keyReader = reader;
}

KeyCode readkey() {
    return keyReader ? keyReader() : kNoKey;
}

KeyCode readkeyhot() {
    return hotkeydispatch(getkeycode());
}

KeyCode inkey() {
    if (!checksurfacelock("inkey")) return kNoKey;
    KeyCode key = kNoKey;
    while (key == kNoKey) key = pollKey();
    return key;
}

KeyCode keyticks() {
    if (!checksurfacelock("keyticks")) return kNoKey;
    KeyCode key = pollKey();
    while (key == kNoKey && timeoutpassed()) key = pollKey();
    return key;
}

KeyCode waitkey(int32_t ticks) {
    for (const int32_t start = getticks(); ticksince(start) < ticks; dosystemtasks()) {
        if (const KeyCode key = readkey()) return key;
    }
    return kNoKey;
}

int32_t addhotkey(KeyCode key, HotKeyHandler handler) {
    // Entries are never freed, so the first empty one ends the list.
    const auto slot =
        std::ranges::find_if(hotKeys.handlers, [&](HotKeyHandler each) { return !each || each == handler; });
    if (!handler || slot == hotKeys.handlers.end()) return 0;
    *slot = handler;
    const int32_t number = slot - hotKeys.handlers.begin() + 1;
    if (uint8_t* entry = entryOf(key)) *entry = number;
    return number;
}

void removehotkey(KeyCode key) {
    if (uint8_t* entry = entryOf(key)) *entry = 0;
}

KeyCode hotkeydispatch(KeyCode key) {
    const uint8_t* entry = entryOf(key);
    if (hotKeys.dispatching || !entry || *entry == 0) return key;
    hotKeys.dispatching = true;
    hotKeys.handlers[*entry - 1](key);
    hotKeys.dispatching = false;
    return kNoKey;
}
