// The ball and its predicted path. Every tick of flight is first predicted into a ring and later consumed from it, so
// what the players see coming is exactly what the ball then does. The ball's y is the height of its lowest point.
// Velocities are 16.16 units a tick; a "step" is a tick of the path, counted from the launch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/match/engine/flags.h"
#include "game/match/engine/kick_kinds.h"
#include "game/match/engine/vec3.h"

struct MatchPlayer;

constexpr int32_t kBallPathLength = 180;
constexpr int32_t kBallRadius = 5;
constexpr int32_t kHighDropHeight = 142;  // where a header meets it
constexpr int32_t kLowDropHeight = 85;    // and a volley or the chest
constexpr int32_t kPlayerHeight = 114;
constexpr int32_t kNoStep = -1;

enum class PathFlag : uint32_t {
    Outside = 0x10,
    Goal = 0x20,
    Bounce = 0x40,
    InPenaltyArea = 0x80,
    InGoalArea = 0x100,
    Descending = 0x200,
    CrossHigh = 0x400,
    CrossLow = 0x800,
    Post = 0x1000,
    Crossbar = 0x2000,
    Boundary = 0x8000,
    AnyNetPart = 0xFF0000,
    InNet = 0x1000000,
    Apex = 0x2000000,
    Rolling = 0x4000000,
    CatchHeight = 0x8000000,
};

// The side nets are told apart by whether x and z have the same sign there.
enum class NetPart : int32_t {
    None = 0,
    RoofInside = 1,
    OppositeSideInside = 2,
    SameSideInside = 3,
    BackInside = 4,
    RoofOutside = 5,
    OppositeSideOutside = 6,
    SameSideOutside = 7,
    BackOutside = 8,
};

constexpr PathFlag pathFlagOf(NetPart part) {
    return static_cast<PathFlag>(0x8000u << static_cast<int32_t>(part));
}

enum class NetMode : int32_t { Free = 0, Leaving = 1, Inside = 2 };

struct PathEntry {
    Vec3 position16;
    Flags<PathFlag> entryflags;
};

// The first step at which each happens, or kNoStep; the first three hold the latest instead.
struct PathMarks {
    int32_t vxTurns = kNoStep;
    int32_t vzTurns = kNoStep;
    int32_t atRest = kNoStep;
    int32_t firstBounce = kNoStep;
    int32_t leftPitch = kNoStep;
    int32_t goal = kNoStep;
    int32_t stadium = kNoStep;
    int32_t woodwork = kNoStep;
    int32_t penaltyArea = kNoStep;
    int32_t goalArea = kNoStep;
    int32_t firstRoll = kNoStep;
};

template <size_t Capacity>
struct StepList {
    std::array<int32_t, Capacity> steps{};
    size_t count = 0;

    std::span<const int32_t> listed() const { return {steps.data(), count}; }
    bool full() const { return count == Capacity; }
    void append(int32_t step) {
        if (!full()) steps[count++] = step;
    }
    void dropFirst() {
        if (count == 0) return;
        --count;
        for (size_t i = 0; i < count; ++i) steps[i] = steps[i + 1];
    }
};

// Positions and velocities in here are all 16.16.
struct BallPath {
    std::array<PathEntry, kBallPathLength> entries{};
    int32_t nextindex = 0;  // the entry that the next tick takes
    int32_t lastindex = -1;
    int32_t free = kBallPathLength;
    int32_t ahead = 0;
    uint32_t launchtime = 0;
    int32_t step = 0;  // steps predicted so far
    int32_t netcountdown = 0;
    NetMode netmode = NetMode::Free;
    NetPart netkind = NetPart::None;
    Vec3 launchposition;
    Vec3 launchvelocity;
    int32_t launchspin = 0;
    Vec3 netanchor;
    Vec3 netentry;
    Vec3 frontvelocity;
    Vec3 frontposition;
    Vec3 frontlast;
    int32_t frontspin = 0;
    Flags<PathFlag> frontflags;  // of the step predicted last
    PathMarks marks;
    StepList<12> apexsteps;  // these two lose their first step as the ball bounces
    StepList<12> bouncesteps;
    StepList<8> highsteps;  // crossings of the two drop heights, either way
    StepList<8> lowsteps;
    bool atrest = false;

    void emptyRing() {
        nextindex = 0;
        lastindex = -1;
        free = kBallPathLength;
        ahead = 0;
    }
    // Gives a mark the step being predicted, unless it has one.
    void markFirst(int32_t& mark) const {
        if (mark == kNoStep) mark = step;
    }
};

enum class BallFlag : uint8_t {
    OutOfPlay = 0x01,
    InGoal = 0x02,
    KickerGoal = 0x04,  // predicted to enter the goal that the kicker attacks
    Rebound = 0x08,
    Held = 0x20,  // in the holder's hands
    Carried = 0x40,
    TableKick = 0x80,
};

constexpr int32_t kRecordedBallTicks = 6;

struct BallState {
    int32_t spin = 0;
    int32_t landdistance = 0;  // from the ball at the launch to its first landing
    int32_t landdx = 0;
    int32_t landdz = 0;
    Vec3 velocity;
    int32_t speed = 0;         // octagonal, over the ground
    int32_t velocityhold = 0;  // ticks for which heldvelocity is left alone
    MatchPlayer* kicker = nullptr;
    int32_t apexheight = 0;
    int32_t arrivalstep = 0;
    int32_t nowstep = 0;
    int32_t highdropstep = 0;
    int32_t lowdropstep = 0;
    Vec3 tickstartposition;  // 16.16, at the start of the simulation step
    int32_t launchcount = 0;
    BallPath path;
    int32_t stepticks = 0;
    std::array<Vec3, kRecordedBallTicks> tickpositions{};
    Vec3 position;
    Vec3 previousposition;
    Vec3 placedposition;
    Vec3 target;  // where it is going: the kick's target, then each landing, then its own position
    Vec3 outposition;
    Vec3 highdropposition;
    Vec3 lowdropposition;
    Vec3 restartspot;
    Vec3 heldposition;
    std::array<MatchPlayer*, 2> teamkicker{};  // by team index
    std::array<int32_t, 2> cell{};             // of the formation grid, as seen from each end
    std::array<int32_t, 2> restartcell{};
    int32_t lastcell = 0;
    uint32_t cellticks = 0;
    int32_t radius = kBallRadius;
    int32_t rollphase = 0;  // 16.16
    int32_t rollframe = 0;
    int32_t heading = 0;
    int32_t contacts = 0;
    int32_t restitution = 0;  // the three 16.16 factors of the surface
    int32_t bouncegrip = 0;
    int32_t rollgrip = 0;
    Flags<PathFlag> tickflags;
    uint32_t possessiontime = 0;
    NetMode netstate = NetMode::Free;
    NetPart netpart = NetPart::None;
    Vec3 position16;
    Vec3 tickstart16;   // before the last consumed tick
    Vec3 heldvelocity;  // the velocity that opponents believe in; a trick falsifies it
    MatchPlayer* reservedby = nullptr;
    Vec3 carrytarget;
    KickValue kickvalue = KickValue::Played;
    StrikeKind kickkind = StrikeKind::Deflection;
    Flags<BallFlag> flags;
    MatchPlayer* holder = nullptr;
    MatchPlayer* lastholder = nullptr;
    MatchPlayer* previousholder = nullptr;

    bool isHeld() const { return flags.has(BallFlag::Held); }
    // The higher of its present height and its next apex.
    int32_t peakHeight() const { return apexheight > position.y ? apexheight : position.y; }
};

inline BallState ball;
