// "debugger": the result of the coming match entered by hand instead of played, for trying out what follows a
// result. Confirming books it and moves the tournament on; cancelling, or leaving the screen alone, plays the match.
// No screen of the menus leads here. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/data/ids.h"

struct FEScreen;

enum class DebugCard : int32_t { None = 0, Yellow = 1, TwoYellows = 2, Red = 3, YellowAndRed = 4 };
constexpr int kDebugMostGoals = 19;
constexpr uint32_t kDebugIdleTicks = 1000;

struct DebugPlayerRow {
    PlayerId player = kNoPlayerId;
    int32_t squadIndex = 0;  // in the side's match squad; 0 when he is not found
    int32_t goals = 0;
    DebugCard card = DebugCard::None;
    bool injured = false;
};

struct DebugSide {
    TeamId team = kNoTeamId;
    int32_t score = 0;
    std::vector<DebugPlayerRow> rows;  // the used places of the line-up, at most 17
};

void DEBUGGER_register();
const std::array<DebugSide, 2>& DEBUGGER_sides();
// Writes the entered result into the match's records and moves the tournament on.
void DEBUGGER_apply();
