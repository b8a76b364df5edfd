// The camera director answers match events by calling up a kind of camera and hands the camera back to the user when
// play resumes. It also keeps the one picture of the match that all cameras read in a tick, and a smoothed look target.
// Its timed handlers make the rules wait, so every machine and every run without a display registers it too.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/present/camera/camera_record.h"

struct DirectorPitch {
    uint32_t type = 0;
    int32_t halfLength = 0;
    int32_t halfWidth = 0;
    int32_t goalHeight = 0;
    std::array<Vec3, 2> penaltySpots{};
};

// Sides are the ends that the teams defend. What belongs to an absent player keeps its last value.
struct DirectorMatch {
    PlayState playState = PlayState::KickOff;
    AimStage aimStage = AimStage::Idle;
    int32_t restartSide = 0;
    Vec3 aimPoint;
    Vec3 ball;
    Vec3 restartSpot;
    Vec3 receiver;
    const MatchPlayer* receiverPlayer = nullptr;
    int32_t takerFacing = 0;  // 1024ths of a turn
    int32_t takerSide = 0;
    bool takerIsHuman = false;
    std::optional<int32_t> holderSide;
    std::optional<int32_t> lastHolderSide;
};

struct DirectorTarget {
    static constexpr int kSampleCount = 20;

    Vec3 raw;
    Vec3 lastPushed;
    Vec3 savedLive;
    Vec3 smoothed;  // the mean of the samples
    std::array<Vec3, kSampleCount> samples{};
    int writeIndex = 0;
    bool inReplay = false;
    bool resetPending = false;
};

// How the camera goes back to the user's kind when play resumes.
struct DirectorReturn {
    bool wanted = true;
    CameraEntry entry = CameraEntry::Glide;
    int32_t delay = 0;
};

struct CameraDirectorState {
    DirectorPitch pitch;
    DirectorMatch match;
    DirectorTarget target;
    DirectorReturn back;
    PlayState situation = PlayState::KickOff;  // the set piece last decided on
};

inline CameraDirectorState cameradirector;

// Once a match, after the engine has started. The camera need not exist yet.
void CAM_registerevents();
void CAMDIR_onevent(MatchEvent event);
// True while the rules must give the camera time to show the event.
bool CAMDIR_eventage(MatchEvent event, uint32_t age);
bool CAMDIR_allowkind();
bool CAMDIR_isbreak();

void CAMDIR_setpitch(uint32_t pitchType);
void CAMDIR_snapshot();

void CAMDIR_inittarget();
void CAMDIR_resettarget(const Vec3& point);
void CAMDIR_pushtarget();
void CAMDIR_smoothtarget();
// Onto the pitch; in a break, onto the centre spot.
Vec3 CAMDIR_clamptarget(const Vec3& point);
