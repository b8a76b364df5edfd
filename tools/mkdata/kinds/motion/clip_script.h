// What the sources say about one clip: its rows, times, travel, key poses and meeting with the ball.
// assets/motion/README.md explains each field.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/match/motion/motion_clip.h"
#include "game/match/motion/move_id.h"
#include "tools/mkdata/kinds/motion/posture.h"

namespace mkdata::motion {

// How the ball's events lie about the action time.
enum class Timing { None, Strike, Throw, Carry, Window, Catch, Hold, Reach };

enum class PlayStyle { Move, Turn, Gait, Loop };

// What meets the ball.
enum class Striker { None, LeftFoot, RightFoot, LeftHand, RightHand, Hands, Head, Chest, LeftShoulder, RightKnee };

struct TimeSpan {
    double start = 0;
    double end = -1;

    bool holds(double time) const { return time >= start && time <= end; }
};

struct ClipScript {
    std::string name;
    Location where;

    // The second row plays the clip mirrored.
    std::vector<MoveId> rows;
    std::vector<MoveId> followOns{MoveId::Stand};
    PlayStyle play = PlayStyle::Move;
    int facingOffset = 0;  // 1024ths of a turn
    std::optional<int> blend;

    Timing timing = Timing::None;
    int action = -1;
    int release = -1;
    int duration = 0;

    std::optional<double> entrySpeed;
    double exitSpeed = 0;
    double direction = 0;  // of the travel when there is no ball to meet; degrees, like the next two
    std::optional<double> exitDirection;
    double turn = 0;
    TimeSpan turning;
    double settledBy = 0;  // when the exit speed is reached
    double sideShift = 0;
    bool onTheSpot = false;

    double stride = 0;        // ticks for a step with each foot
    double leftFootDown = 0;  // the middle of one of the left foot's stances
    double rightFootLag = 0.5;
    std::vector<PostureKey> keys;

    Striker striker = Striker::None;
    Vector ball{};  // the underside's place at the action time
    std::optional<Vector> aim;
    Vector strikeVelocity{};
    double grip = 0;
    bool bodyStays = false;
    bool ballRidesStriker = false;
    std::optional<Vector> ballEnd;
    std::optional<double> dropTime;
    std::vector<double> bounces;

    TimeSpan reaching;
    TimeSpan showingCard;

    bool hasAction() const { return action >= 0; }
    int contactTime() const;
    int endNearTime() const;  // -1 for none
    // When the ball follows the clip's ball point.
    TimeSpan carrying() const;
    // For messages: "row 271 (PASS0)".
    std::string title() const;
};

struct ClipGroup {
    std::string name;  // the source file's
    std::vector<ClipScript> clips;
};

struct MotionScripts {
    std::vector<ClipGroup> groups;
    std::vector<MoveId> spareRows;
};

MotionScripts readMotionScripts(Sources& sources);

}  // namespace mkdata::motion
