// The match event bus, through which the simulation tells cameras, replays and overlays what has happened. Plain
// handlers run at the raise; timed handlers are polled by the raiser, which waits until all have finished.
// Handlers run inside the simulation step. Engine start empties the bus, so register after it.
#pragma once

#include <cstdint>

enum class MatchEvent : int32_t {
    PlayResumes = 0,
    PlayStops = 1,
    Goal = 2,
    FoulSequence = 4,
    FoulWithoutCard = 5,
    CardShown = 6,
    SentOffPlayerGone = 7,
    Offside = 8,
    PeriodEnds = 9,
    Abandoned = 10,
    AddedTime = 11,
    SubstitutionsBegin = 12,
    PlayerLeaving = 13,
    PlayerLeft = 14,
    SubstituteEnters = 15,
    SubstitutionsComplete = 16,
    Woodwork = 17,
    KeeperSave = 18,
    ShotWide = 19,
    RestartPresented = 20,
    ShootOutReset = 21,
    AimTakerAlone = 22,
    AimPointMoves = 23,
    AimReceiverChosen = 24,
    RestartTaken = 25,
    CameraHold = 26,  // listened for, never raised
    Injury = 27,
    PenaltyRunUp = 29,
    ReplayCue = 30,  // listened for, never raised
    StepEnds = 31,
    TakerInPosition = 32,
    SkipBegins = 33,
    SkipEnds = 34,
    PresentationReset = 35,  // listened for, never raised by the simulation
    UserSkipBegins = 36,
    UserSkipEnds = 37,
    EngineStops = 38,
    RefereeWalks = 39,
    SkipStep = 40,
    ShootOutMiss = 41,
    CelebrationEnds = 42,
    ScenarioStarts = 45,
    ScenarioEnds = 46,
    ScenarioRequested = 47,
    ScenarioEnding = 48,
};
constexpr int kMatchEventCount = 49;

using MatchEventHandler = void (*)(MatchEvent event);
// `age` is in ticks since the raise. True while the handler is still busy; during a skip only its age moves on.
using TimedEventHandler = bool (*)(MatchEvent event, uint32_t age);

void EVT_init();

// An event takes five handlers of each kind.
bool EVT_register(MatchEvent event, MatchEventHandler handler);
bool EVT_unregister(MatchEvent event, MatchEventHandler handler);
bool EVT_isregistered(MatchEvent event, MatchEventHandler handler);
bool EVT_registertimed(MatchEvent event, TimedEventHandler handler);
bool EVT_unregistertimed(MatchEvent event, TimedEventHandler handler);
bool EVT_istimedregistered(MatchEvent event, TimedEventHandler handler);

void EVT_raise(MatchEvent event);
// Polls the timed handlers of a raised event; true while any of them is busy.
bool EVT_dispatch(MatchEvent event);
