// The state of play and the clocks of a match: the two records that every other module of the simulation reads.
// A tick is a sixtieth of a second. Like the whole simulation they belong to the main thread.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/match_setup.h"
#include "game/match/engine/flags.h"
#include "game/match/engine/kick_kinds.h"
#include "game/match/engine/vec3.h"

struct MatchPlayer;

constexpr int32_t kTicksPerSecond = 60;
// Nobody is offside for this long after a throw-in or a corner.
constexpr int32_t kNoOffsideTicks = 5 * kTicksPerSecond;
constexpr int kTeamCount = 2;
constexpr int kNoTeam = 2;

// The values up to ShootOutKick are set pieces being prepared; they double as restart kinds.
enum class PlayState : int32_t {
    KickOff = 0,
    ThrowIn = 1,
    Corner = 2,
    GoalKick = 3,
    Penalty = 4,
    FreeKick = 5,
    ShootOutKick = 6,
    OtherSetPiece = 7,
    Whistle = 8,  // at the end of a period, and between drills
    InPlay = 9,
    Foul = 10,
    Offence = 11,  // the referee goes to the spot
    KickOffCeremony = 12,
    Goal = 13,
    PeriodOver = 14,  // and the match goes on
    Drawn = 15,
    Won = 16,
    WonByRule = 17,
    Assembly = 18,
    BetweenKicks = 19,
    NearMiss = 20,
    Presentation = 21,
};

enum class PeriodKind : int32_t { FirstHalf = 0, SecondHalf = 1, GoldenGoal = 2, ShootOut = 3, TargetScore = 4 };

enum class WhistleKind : int32_t { None = 0, TwoBlasts = 1, ThreeBlasts = 2 };

enum class MatchFlag : uint8_t {
    BallDead = 0x01,
    NotStarted = 0x02,
    AddedTimeAnnounced = 0x04,
    TimeUp = 0x08,
    MatchOver = 0x10,
    Stopped = 0x20,   // the period has ended; nothing runs until the next is started
    Retained = 0x80,  // the one flag that survives a match reset
};

enum class EngineFlag : uint32_t {
    PlacingPlayers = 1u << 0,
    KeepDistance = 1u << 1,  // from the restart spot
    SubstitutionRunning = 1u << 2,
    ControlsChanged = 1u << 3,  // the team balance is derived again, and a taker starts aiming again
    FoulSequence = 1u << 4,
    SequenceRunning = 1u << 5,
    SkipLevel1 = 1u << 6,  // run ahead to the restart, with the period clock nearly still
    SkipLevel2 = 1u << 7,  // the user's skip
    SkipWaiting = 1u << 8,
    AwaitingGoal = 1u << 9,
    PeriodMark = 1u << 10,
    Halted = 1u << 11,
    HurryToPositions = 1u << 12,
    SkipWanted = 1u << 13,  // set by the controls
    SkipAllowed = 1u << 14,
    CardShown = 1u << 15,
    TrickSucceeded = 1u << 16,
    ShootOutKickScored = 1u << 17,
    ShootOutKickFavouredTeam1 = 1u << 18,
    SubstitutionPhase = 1u << 19,
};

enum class AimStage : int32_t { Idle = 0, TakerAlone = 1, ReceiverControlled = 2, BackWithTaker = 3 };
enum class AimSide : int32_t { None = 0, TakerMovesPoint = 1, ReceiverHoldsControl = 2 };

struct MatchClock {
    uint32_t periodlength = 0;  // seconds
    uint32_t matchseconds = 0;  // finished periods count at their nominal length
    uint32_t periodseconds = 0;
    uint32_t addedseconds = 0;
    uint32_t clockfraction = 0;  // clock ticks not yet counted as a second
    uint32_t ticks = 0;          // simulation ticks since the reset: "match time"
    uint32_t eventclock = 0;     // the event bus's ticks; also runs while a skip waits
    uint32_t eventfraction = 0;
    int32_t stepticks = 0;      // whole ticks in the current step
    uint32_t stepfraction = 0;  // 16.16 simulation time not yet stepped
    uint32_t stoppedseconds = 0;
    uint32_t stoppedticks = 0;
    uint32_t clockticks = 0;  // whole ticks of the period clock in the current step
    uint32_t clockaccum = 0;  // 16.16
    int32_t countdown = 0;    // ticks; nobody is offside while it runs
    uint32_t mentalityticks = 0;
    uint32_t fatigueinterval = 0;
    uint32_t fatigueticks = 0;
    uint32_t lastsubcheck = 0;  // in periodseconds
    int32_t stoppagecountdown = 0;
    PeriodKind periodkind = PeriodKind::FirstHalf;
    uint32_t periodindex = 0;
    Flags<MatchFlag> matchflags;
};

struct EngineState {
    PlayState playstate = PlayState::KickOff;
    PlayState restartstate = PlayState::KickOff;  // the restart that the rules are working towards
    PlayState endState = PlayState::KickOff;      // PeriodOver..WonByRule once a period has ended
    PlayState previousplaystate = PlayState::KickOff;
    int32_t sideorder = 0;  // toggles every step; the team with this index has its turn to think
    int32_t mentalityside = 0;
    int32_t playstateend = 0;   // the restart team's MatchTeam::side
    int32_t playstateteam = 0;  // the restart team's index
    int32_t lastholderteam = 0;
    int32_t kickStyle = 0;  // of the restart taker
    int32_t secondStyle = 0;
    std::array<bool, kTeamCount> goalMarks{};  // the team may not skip the celebration of the other's goal
    uint32_t possessionticks = 0;
    uint32_t slowpossessionticks = 0;
    int32_t trickCount = 0;  // in the current possession
    WhistleKind whistleKind = WhistleKind::None;
    int32_t resultSide = 0;  // the winner's index, or kNoTeam
    Flags<EngineFlag> flags;
    int32_t resetmark = 0;
    uint32_t skipsteps = 0;

    MatchPlayer* ownGoalPlayer = nullptr;
    MatchPlayer* scorer = nullptr;
    bool scorcher = false;                     // the last goal was struck from afar, which the pop-ups celebrate
    MatchPlayer* lastRestartKicker = nullptr;  // until somebody else kicks the ball
    MatchPlayer* substitutedPlayer = nullptr;
    MatchPlayer* refereeFocus = nullptr;
    MatchPlayer* stickOwner = nullptr;   // for whom sticktarget was chosen
    MatchPlayer* sticktarget = nullptr;  // the team-mate at whom a human carrier's stick points in this step
    MatchPlayer* lastplayer = nullptr;   // the intended receiver of the last pass
    MatchPlayer* penaltyTaker = nullptr;
    MatchPlayer* throwInTaker = nullptr;   // until somebody else touches the ball
    MatchPlayer* penaltyKicker = nullptr;  // likewise
    MatchPlayer* currentPlayer = nullptr;  // whose tick is running

    const Vec3* focus = nullptr;  // the point that the cameras and the players' eyes follow
    AimStage aimStage = AimStage::Idle;
    AimSide aimSide = AimSide::None;
    MatchPlayer* controlledReceiver = nullptr;  // while he holds the taker's control
    KickDecision kickDecision = KickDecision::None;
    bool mayAim = false;   // a human taker has not kicked yet
    Vec3 periodstartball;  // in training, the drill's base spot

    uint32_t deflectionLockout = 0;  // match time before which the ball passes through players
    uint32_t blockCheckTime = 0;
    uint16_t randomlast = 0;
};

inline MatchClock matchclock;
inline EngineState enginestate;

inline bool inOpenPlay() {
    return enginestate.playstate == PlayState::InPlay;
}

inline bool inShootOut() {
    return matchclock.periodkind == PeriodKind::ShootOut;
}

inline bool inTraining() {
    return matchsettings.gametype == GameType::Training;
}

// For one of the kRule masks.
inline bool ruleIsOn(uint16_t rule) {
    return (matchsettings.rulebits & rule) != 0;
}
