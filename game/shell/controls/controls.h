// Sends this machine's controls once an input frame and keeps the records that came back from all machines. Sending
// runs on a timer thread; everything else belongs to the main thread.
#pragma once

#include "game/shell/controls/controls_record.h"

// The operations that take and give plain numbers. Those that pass anything else are the functions below.
enum class ControlsOp {
    Init = 0,
    Exit = 1,
    SendLocal = 2,   // 1 when the mode is one that sends
    ReceiveAll = 3,  // 1 when a frame had arrived
    SetMode = 7,     // value: a ControlsMode
    Mode = 8,
    ResetOwnRecord = 9,
    SetOwnRecord = 10,  // value: the machine whose record the menus follow
    OwnRecord = 11,
    LocalFunctionKey = 12,  // this machine's own, not the master's: its keys change only this machine's picture
    FirstFunctionKey = 13,  // of the lowest-numbered machine that reports one
    FirstPressingMachine = 14,
    LocalKeyCode = 15,
};

int32_t CTRL_op(ControlsOp op, int32_t value = 0);

bool CTRL_sendlocal();
bool CTRL_receiveall();

inline void CTRL_setmode(ControlsMode mode) {
    CTRL_op(ControlsOp::SetMode, static_cast<int32_t>(mode));
}

inline ControlsMode CTRL_mode() {
    return static_cast<ControlsMode>(CTRL_op(ControlsOp::Mode));
}

// The record that the menus follow, carrying the function key of the first machine that pressed one.
ControlsRecord CTRL_ownrecord();
const std::array<ControlsRecord, kMaxMachines>& CTRL_allrecords();

// The hook gives the camera's view quadrant, on the timer thread. Null removes it.
void CTRL_setmatchhook(int32_t (*viewQuadrant)());

// The count advances by 3 for each frame taken, so it runs at about the rate of the timer's ticks.
void INP_resetframes();
bool INP_takeframe();
int32_t INP_framecount();
const ControlsRecord& INP_ownrecord();
