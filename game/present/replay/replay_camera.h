// Lets the replay view use the match camera without disturbing it, and steps through the list of cameras that the
// replay screen and the demonstration offer. Main thread only.
#pragma once

#include <cstdint>

#include "game/present/camera/camera_record.h"

void RPLCAM_init();
void RPLCAM_free();

// Swap the live camera for the one that the replay view last had, and back.
void RPLCAM_enter();
void RPLCAM_leave();

// False when the demonstration's director has the camera.
bool RPLCAM_apply(CameraKind kind);
bool RPLCAM_applypreset();
bool RPLCAM_nextpreset();
// The name of the current preset, as a text id for KDLG_textindex.
int32_t RPLCAM_label();
