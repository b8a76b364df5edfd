/*
 * Turns the window's key messages into two kinds of state: flags for keys that are down or were
 * pressed, and a ring of press events. A press passes the task-switching hook first. It is then
 * stored untranslated in raw mode, as an extended code for a cursor or function key, or otherwise
 * by `lib_char` when its character arrives. Untranslated events get their meaning only when read,
 * from the modifiers down at that moment. `ringLock` guards the ring, while the flags are atomics
 * read without it.
 */
#include "lib/win/core/keyboard.h"

#include <algorithm>
#include <optional>

#include "lib/cmn/core/exit_list.h"
#include "lib/win/core/key_tables.h"
#include "lib/win/core/win_messages.h"
#include "lib/win/core/window_trace.h"
#include "platform/process.h"

namespace {

constexpr int32_t kLargestRing = 32;

struct KeyEvent {
    KeyCode code = kNoKey;  // none: translate the scan code when it is read
    ScanCode scan = ScanCode::None;
    bool extended = false;
};

// The oldest event is at `head`, and the next one goes `count` places further on, modulo
// `capacity`. With capacity 32, head 30 and count 5, that is place 3.
struct KeyRing {
    std::array<KeyEvent, kLargestRing> events;
    int32_t capacity = kLargestRing;
    int32_t head = 0;
    int32_t count = 0;
};

struct KeyboardHook {
    std::atomic<bool> installed = false;
    std::atomic<bool> altMode = false;
    std::atomic<KeyboardHookCallback> callback = nullptr;
    bool swallowedLastPress = false;  // the window thread's own; that press's character goes too
};

struct Keyboard {
    std::array<std::atomic<bool>, kScanCodeCount> down{};
    std::array<std::atomic<bool>, kScanCodeCount> pressed{};  // since the key was last asked
    std::atomic<bool> raw = false;
    std::atomic<bool> capsLock = false;
    KeyboardHook hook;
};

// The contents of a key message's `lparam`.
struct KeyMessage {
    // Unpacks the bit fields: 0x011C0002 is two repeats of scan code 0x1C with the extended flag
    // set. `physical` stays unmapped for the hook and `translatevirtualkey`; the key flags and the
    // ring use the mapped `scan`.
    explicit KeyMessage(intptr_t lparam)
        : repeats(lparam & 0xFFFF),
          physical(static_cast<ScanCode>(lparam >> 16 & 0x7F)),
          scan(physical),
          extended(lparam >> 24 & 1) {
        if (const auto* map = scancodemap.load()) scan = (*map)[static_cast<size_t>(physical)];
    }

    int32_t repeats;
    ScanCode physical;
    ScanCode scan;
    bool extended;
};

Keyboard keyboard;
CriticalSection ringLock;
KeyRing ring;

size_t indexOf(ScanCode scan) {
    return static_cast<size_t>(scan) % kScanCodeCount;
}

// The caller holds `ringLock` and has checked that the ring is not empty.
void dropOldestEvent() {
    ring.head = (ring.head + 1) % ring.capacity;
    --ring.count;
}

enum class Reading { Peek, Take };

// Events that mean nothing are consumed either way.
uint32_t readEvent(Reading reading) {
    const ScopedLock hold(ringLock);
    while (ring.count > 0) {
        const KeyEvent event = ring.events[ring.head];
        const KeyCode code = event.code != kNoKey ? event.code : translatescancode(event.scan);
        // A Caps Lock event toggles the state while it is translated and yields `kNoKey`. Dropping
        // it even on a peek keeps the next read from toggling again.
        if (code == kNoKey || reading == Reading::Take) dropOldestEvent();
        if (code != kNoKey) return indexOf(event.scan) << 16 | code;
    }
    return 0;
}

void putRepeated(KeyCode code, const KeyMessage& key) {
    // More than 32 repeats would only push each other out of the ring.
    for (int32_t i = 0; i < std::min(key.repeats, kLargestRing); ++i) putkeyevent(code, key.scan, key.extended);
}

const KeyTable& tableForModifiers() {
    // The order settles combinations: Ctrl+Alt uses the Alt table, and Shift with Caps Lock still
    // gives capitals.
    if (keystate(ScanCode::Alt)) return kAltKeys;
    if (keystate(ScanCode::Ctrl)) return kCtrlKeys;
    if (keystate(ScanCode::LeftShift) || keystate(ScanCode::RightShift)) return kShiftKeys;
    return keyboard.capsLock ? kCapsKeys : kPlainKeys;
}

// The modifier with which the key switches tasks, if it does.
std::optional<ScanCode> taskSwitchModifier(ScanCode key) {
    using enum ScanCode;
    if (keyboard.hook.altMode && keystate(Alt) && (key == Tab || key == Escape || (key == Space && keystate(Ctrl)))) {
        return Alt;
    }
    return key == Escape && keystate(Ctrl) ? std::optional(Ctrl) : std::nullopt;
}

// True when the press is kept from the game.
bool keyboardhookproc(ScanCode key) {
    const std::optional<ScanCode> modifier = keyboard.hook.installed ? taskSwitchModifier(key) : std::nullopt;
    const KeyboardHookCallback callback = keyboard.hook.callback;
    // Without a callback, each task-switching combination is swallowed.
    return modifier && (!callback || callback(*modifier, key));
}

bool lib_keydown(WinMessageId, uintptr_t, intptr_t lparam, intptr_t&) {
    const KeyMessage key(lparam);
    // The hook comes first, so a swallowed press sets no flags and makes no event.
    keyboard.hook.swallowedLastPress = keyboardhookproc(key.physical);
    if (keyboard.hook.swallowedLastPress) return true;

    keyboard.down[indexOf(key.scan)] = true;
    keyboard.pressed[indexOf(key.scan)] = true;
    if (keybreak && key.scan == ScanCode::Pause && keystate(ScanCode::Alt)) {
        platform::breakIntoDebugger("User break key\n");
    }
    if (keyboard.raw) {
        tracewindow(WindowTrace::Handlers, "lib_keydown xlate");
        putRepeated(kNoKey, key);
        return true;
    }
    const KeyCode code = translatevirtualkey(key.physical);
    if (code == kNoKey) {
        tracewindow(WindowTrace::Handlers, "lib_keydown default");
        return false;  // its character follows
    }
    tracewindow(WindowTrace::Handlers, "lib_keydown substitution");
    putRepeated(code, key);
    return true;
}

// Some keyboards send one release for both Shift keys.
bool lib_keyup(WinMessageId, uintptr_t, intptr_t lparam, intptr_t&) {
    const ScanCode scan = KeyMessage(lparam).scan;
    // `pressed` stays set, so that `keystateorpressed` still reports a tap that is already over.
    keyboard.down[indexOf(scan)] = false;
    if (scan == ScanCode::LeftShift || scan == ScanCode::RightShift) {
        keyboard.down[indexOf(ScanCode::LeftShift)] = false;
        keyboard.down[indexOf(ScanCode::RightShift)] = false;
    }
    tracewindow(WindowTrace::Handlers, "lib_keyup");
    return false;
}

// A press that has made its event already must not make a second one.
bool lib_char(WinMessageId, uintptr_t character, intptr_t lparam, intptr_t&) {
    const KeyMessage key(lparam);
    const bool handled =
        keyboard.raw || keyboard.hook.swallowedLastPress || translatevirtualkey(key.physical) != kNoKey;
    if (!handled) putRepeated(static_cast<uint8_t>(character), key);
    tracewindow(WindowTrace::Handlers, "lib_char");
    return true;
}

}  // namespace

bool keystate(ScanCode scan) {
    // `indexOf` wraps, so without the range check a code past the end would report another key's
    // state.
    return static_cast<size_t>(scan) < kScanCodeCount && keyboard.down[indexOf(scan)];
}

bool keystateorpressed(ScanCode scan) {
    if (static_cast<size_t>(scan) >= kScanCodeCount) return false;
    // Cleared in a statement of its own: inside the `||` it would be skipped while the key is
    // down, and the mark would report a press again after the release.
    const bool pressed = keyboard.pressed[indexOf(scan)].exchange(false);
    return keyboard.down[indexOf(scan)] || pressed;
}

uint32_t getkeyevent() {
    return readEvent(Reading::Take);
}

uint32_t peekkeyevent() {
    return readEvent(Reading::Peek);
}

KeyCode getkeycode() {
    return static_cast<KeyCode>(getkeyevent());
}

KeyCode peekkeycode() {
    return static_cast<KeyCode>(peekkeyevent());
}

void flushkeys() {
    // Events are translated on their way out, so a waiting Caps Lock press still toggles the
    // state.
    while (getkeyevent() != 0) {
    }
}

void putkeyevent(KeyCode code, ScanCode scan, bool extended) {
    const ScopedLock hold(ringLock);
    if (ring.count == ring.capacity) dropOldestEvent();
    ring.events[(ring.head + ring.count++) % ring.capacity] = {code, scan, extended};
}

void setkeybuffersize(int32_t size) {
    const ScopedLock hold(ringLock);
    // Head and count start again from 0 with the new capacity, so neither can point past it.
    ring = {.capacity = std::clamp(size, 1, kLargestRing)};
}

void keyrawon() {
    const ScopedLock hold(windowlock);
    keyboard.raw = true;
    clearkeystates();
}

void keyrawoff() {
    keyboard.raw = false;
}

KeyCode translatescancode(ScanCode scan) {
    if (scan == ScanCode::CapsLock) {
        keyboard.capsLock = !keyboard.capsLock;
        return kNoKey;
    }
    const KeyTable& table = tableForModifiers();
    // The table is compared rather than the Ctrl key, so Ctrl+Alt+Escape does not end the program.
    if (keybreak && &table == &kCtrlKeys && scan == ScanCode::Escape) exitprogram();
    const uint8_t value = table[indexOf(scan)];
    if (value < 0x80) return value;
    return (value < 0x90 ? value : value & 0x7F) << 8;
}

KeyCode translatevirtualkey(ScanCode scan) {
    using enum ScanCode;
    if (scan == F11) return kKeyF11;
    if (scan == F12) return kKeyF12;
    const bool functionKey = scan >= F1 && scan <= F10;
    const bool cursorKey = scan >= Home && scan <= Delete && scan != KeypadMinus && scan != KeypadPlus;
    // Modifiers play no part: Shift+F1 is 0x3B00 here, while raw mode makes it 0x5400.
    return functionKey || cursorKey ? indexOf(scan) << 8 : kNoKey;
}

void installkeyboardhook(bool altMode, KeyboardHookCallback callback) {
    keyboard.hook.altMode = altMode;
    keyboard.hook.callback = callback;
    // Set last, so that a window thread that sees a first installation also sees its mode and
    // callback.
    keyboard.hook.installed = true;
}

void removekeyboardhook() {
    keyboard.hook.installed = false;
}

void addkeyboardhandlers() {
    // This also undoes a smaller size set before the handlers were added.
    setkeybuffersize(kLargestRing);
    addwinmessagehandler(WinMessageId::Char, lib_char);
    addwinmessagehandler(WinMessageId::KeyDown, lib_keydown);
    addwinmessagehandler(WinMessageId::SystemKeyDown, lib_keydown);
    addwinmessagehandler(WinMessageId::KeyUp, lib_keyup);
    addwinmessagehandler(WinMessageId::SystemKeyUp, lib_keyup);
}

void clearkeystates() {
    for (std::atomic<bool>& down : keyboard.down) down = false;
    for (std::atomic<bool>& pressed : keyboard.pressed) pressed = false;
}

void clearcapslock() {
    keyboard.capsLock = false;
}
