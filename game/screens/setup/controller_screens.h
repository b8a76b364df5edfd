// The controller screens, where each player pushes a keyboard or pad to the home or the away side before a match;
// those left in the middle do not play. One handler serves the screen of every road, and the team screens of a
// pause reuse its drawing. Main thread only.
#pragma once

#include "game/fe/core/screen.h"
#include "game/shell/controls/ports.h"

constexpr int32_t kMostControllers = 20;  // the match's control slots
constexpr int32_t kMostOnASide = 11;

void CTRLSCR_handler(FEScreen& screen, const FeMessage& message);
void CTRLSCR_register();

void CTRLSCR_preparepatch(const FEScreen& screen, int side, int entry);
// `device` of None keeps the picture that the icon shows.
void CTRLSCR_showentry(const FEScreen& screen, int side, int entry, bool shown, DeviceType device);
void CTRLSCR_showteam(const FEScreen& screen, int side);
void CTRLSCR_showcounts(const FEScreen& screen);
void CTRLSCR_showall(const FEScreen& screen);
void CTRLSCR_hidelabels(const FEScreen& screen);
bool CTRLSCR_matchdevice(const ControllerPortEntry& entry, uint8_t device);
// One step of the assignment, from every machine's controls.
void CTRLSCR_assign(const FEScreen& screen, std::span<const ControlsRecord> records);
