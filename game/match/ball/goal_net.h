// The two goals as the ball meets them: their measurements, their nets from inside and outside, and the crossing of
// the line that makes a goal. Everything is 16.16.
#pragma once

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/impact.h"

// Magnitudes, the same at both ends, of the ball's own coordinates when it touches.
struct GoalShape {
    int32_t line = 0;
    int32_t crossedLine = 0;  // the whole ball is over
    int32_t postX = 0;        // these three are the centres of the frame, for a ball's lowest point
    int32_t frameZ = 0;
    int32_t barY = 0;
    int32_t innerWidth = 0;
    int32_t outerWidth = 0;
    int32_t innerHeight = 0;
    int32_t outerHeight = 0;
    int32_t netbottominner = 0;
    int32_t nettopinner = 0;
    int32_t netbottomouter = 0;
    int32_t nettopouter = 0;
};

inline GoalShape goalshape;

// After the pitch has been measured.
void BALL_netgeometry();

// Each returns the net that the sweep meets before any contact it already has. The first also records a goal.
NetPart BALL_insidegoal(BallSweep& sweep, PathEntry& entry);
NetPart BALL_outsidegoal(BallSweep& sweep);
void BALL_enternet(NetPart part, const BallSweep& sweep, PathEntry& entry);
void BALL_goalcheck(PathEntry& entry);

// While a net holds the ball: keeps it from passing through the others, and pulls it back.
void BALL_netcontain();
void BALL_netmotion();
