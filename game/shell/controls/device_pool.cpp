/*
 * Keeps up to eight input devices, each linked in either the free or the assigned queue once
 * added, and turns their readings into a controls record. Binding moves a device to the assigned
 * queue and notes it in one of the four controller entries; releasing moves it back. In a match
 * the bound devices are packed, during setup the offered ones as well, and in the menus chiefly
 * the keyboard and the mouse. A reading also updates what a device holds down, so a second reading
 * for the same record can lose a release.
 */
#include "game/shell/controls/device_pool.h"

#include <utility>

#include "game/shell/controls/host.h"
#include "lib/cmn/core/queue.h"
#include "lib/win/core/joystick.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/mouse.h"
#include "lib/win/gfx/display.h"

namespace {

constexpr int32_t kMostDevices = 8;
constexpr int32_t kFewestJoystickButtons = 2;

struct ControllerEntry {
    InputDevice* device = nullptr;  // for a free entry, the device on offer on the controller screens
    bool bound = false;
};

struct DevicePool {
    bool initialised = false;
    bool devicesAdded = false;
    std::array<InputDevice, kMostDevices> devices;
    Queue<InputDevice> free;
    Queue<InputDevice> assigned;
    std::array<ControllerEntry, kLocalControllers> entries;
    InputDevice* keyboard = nullptr;
    InputDevice* mouse = nullptr;
    bool keyboardAssigned = false;
    bool holdPointer = false;
    PointerReading heldPointer;
} pool;

// INDEV_add calls INDEV_count while it holds this, so the same thread must be able to enter it
// twice.
CriticalSection inputLock;

InputDevice* moveDevice(int32_t id, Queue<InputDevice>& from, Queue<InputDevice>& to) {
    InputDevice* const device = qfetch(from, [id](const InputDevice& each) { return each.id == id; });
    qbottom(to, device);
    return device;
}

// The range is tested before the entry is indexed. Asking for the wrong bound state also gives
// null, so a second take cannot overwrite a binding and a free entry cannot be released.
ControllerEntry* findEntry(int32_t controller, bool bound) {
    const bool found = controller >= 0 && controller < kLocalControllers && pool.entries[controller].bound == bound;
    return found ? &pool.entries[controller] : nullptr;
}

void readEach(Queue<InputDevice>& devices, ControlsMode mode, DeviceState& state) {
    for (InputDevice* device = devices.head; device; device = device->link) INDEV_read(device, mode, state);
}

// Without a mouse the read fails and the pointer stays at 0, 0 with no button down.
PointerReading readPointer(ControlsMode mode) {
    DeviceState state;
    INDEV_read(pool.mouse, mode, state);
    return state.pointer;
}

// With more free devices than free entries, the rotation offers each of them in turn. The mouse's turn, and an entry
// past the free devices, offer nothing: an earlier offer may since be bound elsewhere and would be read twice.
void offerFreeDevices() {
    // With six free devices and four unbound entries, one call offers the first four and the next
    // call the fifth, sixth, first and second. With two free devices, the last two entries get
    // none.
    int32_t unoffered = qlength(pool.free);
    for (ControllerEntry& entry : pool.entries) {
        if (entry.bound) continue;
        InputDevice* const device = unoffered-- > 0 ? qpop(pool.free) : nullptr;
        qbottom(pool.free, device);
        entry.device = device == pool.mouse ? nullptr : device;
    }
}

void INDEV_packsetup(int32_t controller, ControlsRecord& record) {
    InputDevice* const device = pool.entries[controller].device;
    DeviceState state;
    // A bound mouse is skipped here because reading it takes the presses noted since the last
    // reading, and INDEV_readsetup still needs them for the pointer.
    if (device == pool.mouse || !INDEV_read(device, ControlsMode::Setup, state)) return;
    // The keyboard's letter keys and space also give button bits. Dropping them leaves typing
    // without effect as controller buttons on these screens.
    if (device->kind == DeviceKind::Keyboard) state.controller &= kControllerDirections;
    record.setDescriptor(controller, {.type = device->type,
                                      .id = device->id,
                                      .directions = static_cast<uint8_t>(state.controller & kControllerDirections),
                                      .pause = (state.controller & kPauseButton) != 0});
    // The first device to report a key keeps it, while controller bits from all the devices are
    // merged.
    if (record.functionKey() == FunctionKey::None) record.setFunctionKey(state.functionKey);
    if (record.keyCode() == 0) record.setKeyCode(state.keyCode);
    record.setMenuController(record.menuController() | state.controller);
}

void INDEV_packmatch(int32_t controller, ControlsRecord& record) {
    InputDevice* const device = pool.entries[controller].device;
    DeviceState state;
    // INDEV_take can leave a bound entry without a device. The read then fails and this
    // controller's word stays zero.
    if (!INDEV_read(device, ControlsMode::Match, state)) return;
    if (record.functionKey() == FunctionKey::None) record.setFunctionKey(state.functionKey);
    // The pause button arrives only in the reading where it is let go, so one press gives one
    // Escape. It replaces any function key already in the record.
    if (state.controller & kPauseButton) record.setFunctionKey(FunctionKey::Escape);
    record.setController(controller, state.controller);
    // A record has a single byte of extra keys for the whole machine, so a joystick must not
    // overwrite it with its zero.
    if (device->kind == DeviceKind::Keyboard) record.setExtraKeys(state.extraKeys);
}

}  // namespace

void INDEV_init() {
    const ScopedLock hold(inputLock);
    if (pool.initialised) return;
    // This replaces the queues along with everything else, so qinit has to follow it.
    pool = {.initialised = true};
    qinit(pool.free);
    qinit(pool.assigned);
}

void INDEV_exit() {
    const ScopedLock hold(inputLock);
    if (!pool.initialised) return;
    qfree(pool.free);
    qfree(pool.assigned);
    pool = {};
}

void INDEV_add(DeviceKind kind, DeviceType type, int32_t value, DeviceReader reader) {
    const ScopedLock hold(inputLock);
    // Devices move between the two queues but never leave both, so the count is the next unused
    // index in the array and serves as the id.
    const int32_t id = INDEV_count();
    if (id == kMostDevices) return;
    InputDevice& device = pool.devices[id];
    device = {.id = static_cast<uint8_t>(id), .kind = kind, .type = type, .value = value, .reader = reader};
    qbottom(pool.free, &device);
    if (type == DeviceType::Keyboard) pool.keyboard = &device;
    if (type == DeviceType::Mouse) pool.mouse = &device;
}

void INDEV_adddevices() {
    if (std::exchange(pool.devicesAdded, true)) return;
    INDEV_add(DeviceKind::Keyboard, DeviceType::Keyboard, 0, INDEV_keyboardreader);
    initmouse(displaysize.width, displaysize.height);
    setmousepresscallback(INDEV_notepointerpress);
    INDEV_add(DeviceKind::Mouse, DeviceType::Mouse, 0, INDEV_mousereader);
    for (int32_t joystick = 0, count = initjoysticks(); joystick < count; ++joystick) {
        const std::optional<JoystickInfo> info = getjoystickinfo(joystick);
        // A skipped joystick uses up no id. Starting from an empty pool, the keyboard is 0 and the
        // mouse 1; if joystick 0 is skipped, joystick 1 gets id 2 but keeps 1 as the value its
        // reader needs.
        if (!info || info->buttonCount < kFewestJoystickButtons) continue;
        INDEV_add(DeviceKind::Joystick, INDEV_joysticktype(info->name, info->buttonCount), joystick,
                  INDEV_joystickreader);
    }
}

void INDEV_forgetdevices() {
    pool.devicesAdded = false;
}

int32_t INDEV_count() {
    const ScopedLock hold(inputLock);
    return qlength(pool.free) + qlength(pool.assigned);
}

bool INDEV_take(int32_t deviceId, int32_t controller) {
    const ScopedLock hold(inputLock);
    ControllerEntry* const entry = findEntry(controller, false);
    if (!entry) return false;
    *entry = {.device = moveDevice(deviceId, pool.free, pool.assigned), .bound = true};
    if (entry->device && entry->device->kind == DeviceKind::Keyboard) pool.keyboardAssigned = true;
    return entry->device != nullptr;
}

bool INDEV_release(int32_t deviceId, int32_t controller) {
    const ScopedLock hold(inputLock);
    ControllerEntry* const entry = findEntry(controller, true);
    if (!entry) return false;
    const InputDevice* const device = moveDevice(deviceId, pool.assigned, pool.free);
    if (device && device->kind == DeviceKind::Keyboard) pool.keyboardAssigned = false;
    *entry = {};
    return true;
}

void INDEV_releaseall() {
    const ScopedLock hold(inputLock);
    while (InputDevice* const device = qpop(pool.assigned)) qbottom(pool.free, device);
    pool.entries = {};
    pool.keyboardAssigned = false;
}

void INDEV_holdpointer(bool holdPointer) {
    const ScopedLock hold(inputLock);
    pool.holdPointer = holdPointer;
}

// Outside the pause menus the bound devices are ignored and the menu controller is zero. Inside
// them, bound devices can give the pause button and nothing else of their controller word.
void INDEV_readmenu(ControlsRecord& record) {
    const ScopedLock hold(inputLock);
    const bool paused = controlsHostInPauseMenus();
    DeviceState state;
    if (paused) readEach(pool.assigned, ControlsMode::Menu, state);
    // A bound keyboard was already read with the assigned devices. A second reading would reset
    // the function key just reported as released, and its held copy is gone by then, so the key
    // would be lost.
    if (!paused || !pool.keyboardAssigned) INDEV_read(pool.keyboard, ControlsMode::Menu, state);

    const PointerReading pointer = readPointer(ControlsMode::Menu);
    // The mouse is read even while the pointer is held, so clicks made meanwhile are used up and
    // do not appear afterwards. Held at 300, 200, the record repeats that position with zero
    // buttons wherever the mouse goes.
    pool.heldPointer = pool.holdPointer ? PointerReading{pool.heldPointer.x, pool.heldPointer.y} : pointer;
    record.setFunctionKey(state.functionKey);
    record.setKeyCode(state.keyCode);
    record.setPointer(pool.heldPointer);
    record.setMenuController(paused ? state.controller & kPauseButton : 0);
}

void INDEV_readsetup(ControlsRecord& record) {
    const ScopedLock hold(inputLock);
    offerFreeDevices();
    // Bound controllers go first because INDEV_packsetup keeps the first function key and key code
    // it meets.
    for (const bool bound : {true, false}) {
        for (int32_t controller = 0; controller < kLocalControllers; ++controller) {
            if (pool.entries[controller].bound == bound) INDEV_packsetup(controller, record);
        }
    }
    record.setPointer(readPointer(ControlsMode::Setup));
}

void INDEV_readmatch(ControlsRecord& record) {
    const ScopedLock hold(inputLock);
    // A click made during play must not wait for the next menu.
    readPointer(ControlsMode::Match);
    // An unbound keyboard still gives its function keys during play, but its direction and button
    // keys move nobody.
    if (DeviceState state; !pool.keyboardAssigned && INDEV_read(pool.keyboard, ControlsMode::Match, state)) {
        record.setFunctionKey(state.functionKey);
    }
    for (int32_t controller = 0; controller < kLocalControllers; ++controller) {
        if (pool.entries[controller].bound) INDEV_packmatch(controller, record);
    }
}

bool INDEV_anypress() {
    if (readkey() != kNoKey) return true;
    const ScopedLock hold(inputLock);
    DeviceState state;
    // Match mode stops the keyboard reader from taking a waiting key. The readings still count as
    // readings: noted mouse presses are used up, and a button let go just now is reported here.
    readEach(pool.assigned, ControlsMode::Match, state);
    readEach(pool.free, ControlsMode::Match, state);
    return state.pointer.buttons != 0;
}
