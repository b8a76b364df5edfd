// The handlers of the camera kinds: one runs when a camera takes the kind, the other in every update. They fill the
// camera's key and hand it to the paths. Only the camera's table of kinds and the director call them.
#pragma once

#include "game/present/camera/camera_record.h"

// How far beyond the lines a camera may stand.
constexpr int32_t kCameraRunOff = 320;

// The entry of every kind that only needs its field of view.
void CAM_initfixed(CameraRecord& camera);

// open_play_cameras.cpp
void updatePresetCamera(CameraRecord& camera);
void updateOrbitCamera(CameraRecord& camera);
void updateGoalLineCamera(CameraRecord& camera);
void enterReturnCamera(CameraRecord& camera);
void enterPanoramaCamera(CameraRecord& camera);
void updatePanoramaCamera(CameraRecord& camera);

// end_camera.cpp
void updateEndCamera(CameraRecord& camera);

// grid_cameras.cpp
void updateDiagonalGridCamera(CameraRecord& camera);
void updateSideGridCamera(CameraRecord& camera);

// set_piece_cameras.cpp
void enterRestartCamera(CameraRecord& camera);
void updateRestartCamera(CameraRecord& camera);
void enterSetPieceCamera(CameraRecord& camera);
void updateSetPieceCamera(CameraRecord& camera);
void enterPenaltyCamera(CameraRecord& camera);
void updatePenaltyCamera(CameraRecord& camera);

// aiming_cameras.cpp
void enterTouchlineCamera(CameraRecord& camera);
void updateTouchlineCamera(CameraRecord& camera);
void updateGantryCamera(CameraRecord& camera);
void enterTwoPointCamera(CameraRecord& camera);
void updateTwoPointCamera(CameraRecord& camera);

// scenario_camera.cpp
void enterScenarioCamera(CameraRecord& camera);
void updateScenarioCamera(CameraRecord& camera);
// Gives back the field of view that the camera had before the scene.
void restoreScenarioFov(CameraRecord& camera);
