// The match engine's entry points. The driver calls initmatchengine, setstadiumpoints, resetmatch, setperiodschedule
// and then, for each period, startmatchperiod and advancematch until MatchFlag::Stopped is set. Times are 16.16 ticks.
// The engine allocates nothing and reads no clock while a match runs. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/vec3.h"

struct MatchTeam;

enum class EngineFault {
    None,
    NoRoom,  // the motion states could not be had
    Formations,
    Motions,
    MoveTable,
};

// What starting the engine found; true when it started.
struct EngineLoad {
    EngineFault fault = EngineFault::None;
    std::string member;  // the member of that file's archive at fault, or empty when the whole file is

    explicit operator bool() const { return fault == EngineFault::None; }
};

// The three files must outlive the engine. When one of them is damaged no match can be played, and the result tells
// which it is.
EngineLoad initmatchengine(std::span<const uint8_t> formations, std::span<const uint8_t> motions,
                           std::span<const uint8_t> movetable, uint32_t memoryclass);
void exitmatchengine();
void resetmatch(uint32_t seed);
void setstadiumpoints(const Vec3& refereeEntrance, const Vec3& tunnel0, const Vec3& tunnel1, const Vec3& spare);

// Kept for the driver; the simulation calls neither. A null argument leaves that hook as it is.
using MatchHook = int32_t (*)();
struct MatchHooks {
    MatchHook first = [] { return 2; };
    MatchHook second = [] { return 0; };
};
inline MatchHooks matchhooks;
void setmatchhooks(MatchHook first, MatchHook second);

enum class ScheduleKind : int32_t {
    GoldenGoalMatch = 0,  // two halves, golden-goal extra time and a shoot-out
    FullExtraTimeMatch = 1,
    ShootOut = 2,
    ExtraTime = 3,
    Drill = 4,
    TargetScore = 5,
};

struct PeriodRecord {
    PeriodKind kind = PeriodKind::FirstHalf;
    int32_t length = 0;   // seconds
    int32_t side = 0;     // the end that team 0 defends
    int32_t kickoff = 0;  // team index
};

constexpr uint32_t kPeriodCount = 6;
constexpr uint32_t kShootOutPeriod = 4;  // its index in a whole match

// The whole-match kinds ignore the index; the others ignore the call when it is outside the schedule.
void setperiodschedule(uint32_t index, ScheduleKind kind);
const PeriodRecord& ENG_period(uint32_t index);
// The engine never starts a period by itself. False for an index outside the schedule.
bool startmatchperiod(uint32_t index);
void ENG_resetperiodstate();

// The driver passes the same time twice. Runs at most one step, except that a skip runs to its end.
void advancematch(int32_t simticks, int32_t clockticks);
// Asks for a step to end exactly that many whole ticks from the start of the current tick. False when it cannot.
bool ENG_scheduletime(int32_t ticks);

enum class SkipLevel : uint32_t { Level1 = 1, Level2 = 2, Both = 3 };
void ENG_requestskip(SkipLevel level);
void ENG_cancelskip(SkipLevel level);

// Enters a play state and sends both teams to their places for it. kNoTeam counts as team 0.
void ENG_setplaystate(PlayState state, int32_t team);

// `team` is kNoTeam to free the slot. The third argument is unused; the device kind selects the control set.
void ENG_bindcontrolslot(int32_t slot, int32_t team, int32_t unused, int32_t deviceKind);
void ENG_setcomputerflag(int32_t team);

void updateteambalance(bool spread);
void ENG_leadboost();

// The ball passes through players for at least that long. Returns the match time at which the ticks are up.
uint32_t ENG_lockdeflections(int32_t ticks);
