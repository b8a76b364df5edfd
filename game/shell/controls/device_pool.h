// This machine's input devices, and the four local controllers to which they can be bound. The timer threads read the
// devices into a controls record while the main thread binds and releases them; one lock guards it all.
#pragma once

#include "game/shell/controls/device_readers.h"

void INDEV_init();
void INDEV_exit();

// A ninth device is ignored.
void INDEV_add(DeviceKind kind, DeviceType type, int32_t value, DeviceReader reader);

// The keyboard, the mouse and every joystick with two buttons or more; once, until `INDEV_forgetdevices`.
void INDEV_adddevices();
void INDEV_forgetdevices();
int32_t INDEV_count();

// A free controller counts as bound afterwards even when the device was not to be had. True when it was.
bool INDEV_take(int32_t deviceId, int32_t controller);
bool INDEV_release(int32_t deviceId, int32_t controller);
void INDEV_releaseall();

// While held, the menus see the pointer where it was, with no button down.
void INDEV_holdpointer(bool hold);

// Each fills a record that starts as zeros.
void INDEV_readmenu(ControlsRecord& record);
void INDEV_readsetup(ControlsRecord& record);
void INDEV_readmatch(ControlsRecord& record);

// A key waits to be read, or a pointer button is down.
bool INDEV_anypress();
