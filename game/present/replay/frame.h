// A replay frame holds all that moves in one tick of a match. The scene draws from the displayed frame and never from
// the simulation, so the same code shows live and replayed play. Positions are whole pitch units. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/match_team.h"
#include "game/match/motion/motion_library.h"
#include "game/present/replay/pose_record.h"

// Figures are numbered team by team in line-up order, and the referee comes last.
constexpr int kRefereeFigure = kTeamCount * kPlayersPerTeam;

struct FrameFigure {
    int16_t x = 0, y = 0, z = 0;
    int16_t facing = 0;

    bool operator==(const FrameFigure&) const = default;
};

// Replay files hold it as 378 little-endian words in this order.
struct ReplayFrame {
    std::array<PoseRecord, kMotionFigureCount> poses{};
    std::array<FrameFigure, kMotionFigureCount> figures{};
    int16_t ballX = 0, ballY = 0, ballZ = 0;
    int16_t ballRow = 0;
    int16_t ballHeading = 0;
    uint16_t nibbles = 0;  // from the lowest: the two teams' player counts, the net state, the net part
    int32_t clock = 0;     // ticks; negated in the first frame after a cut
    uint32_t spare = 0;

    bool followsCut() const { return clock < 0; }
    bool operator==(const ReplayFrame&) const = default;
};

constexpr size_t kReplayFrameSize = 756;
static_assert(sizeof(ReplayFrame) == kReplayFrameSize);

void RPLFRAME_fill(ReplayFrame& frame);

struct ShownFigure {
    Vec3 position;
    int32_t facing = 0;  // 1024ths of a turn
};

constexpr int32_t kBallSpriteMirrored = 0x80;

struct ShownPositions {
    std::array<int32_t, kTeamCount> playerCounts{};
    std::array<std::array<ShownFigure, kPlayersPerTeam>, kTeamCount> players{};
    ShownFigure referee;
    Vec3 ball;
    int32_t ballSprite = 0;  // the picture as the match camera sees it, with kBallSpriteMirrored
    NetMode netState = NetMode::Free;
    NetPart netPart = NetPart::None;
};

// Of the displayed frame.
ShownPositions RPLFRAME_positions();

// Overwrites `pose` with the figure's pose at his size, and gives the frame's tag. In live play it comes from `state`,
// and `sampleOnly` leaves out the cross-fade and the head's turn.
uint16_t RPLFRAME_pose(int figure, MotionState* state, MotionPose& pose, bool sampleOnly);
