// Training: repeated short attempts of one kind with reduced teams, team 0 attacking. An outcome counts as a goal for
// one of the teams, and the last twenty are kept for the overlays.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/vec3.h"

struct MatchPlayer;
struct MatchTeam;

enum class DrillType : uint32_t { Corner = 0, FreeKick = 1, OpenPlay = 2, Penalty = 3 };

enum class DrillResult : int32_t { None = 0, Scored = 1, Conceded = 2, PenaltyMissed = 3, TimeUp = 4, Cleared = 5 };

struct DrillOutcome {
    int32_t lastscorer = 0;  // the team credited
    DrillResult lastresult = DrillResult::None;
    int32_t lastminutes = 0;
};

constexpr int kDrillHistoryLength = 20;

struct DrillPhase {
    DrillType drilltype = DrillType::Corner;
    int32_t elapsed = 0;  // seconds; for penalties, 1024 an attempt and 1 for each that the human side won
    int32_t historycount = 0;
    int32_t outcomes = 0;
    uint32_t failures = 0;
    int32_t maxlead = 0;  // of the computer over the human side
    DrillResult result = DrillResult::None;
    int32_t humanside = 0;        // kNoTeam with humans on both
    bool kickoffpending = false;  // no attempt is running
    bool firstsetup = false;
    bool goalScored = false;
    Vec3 ball;
    std::array<DrillOutcome, kDrillHistoryLength> history{};
    bool placepending = false;
    DrillOutcome lastoutcome;
};

inline DrillPhase drillphase;

struct DrillTeam {
    int32_t outfield = 0;
    bool keeper = true;
};

void PHASE_init(DrillType type, const DrillTeam& attackers, const DrillTeam& defenders);
void PHASE_setupteam(MatchTeam& team, const DrillTeam& size);
void PHASE_kickoff();
void PHASE_attemptend();
void PHASE_next();
void PHASE_score(int32_t team);
void PHASE_placeteam(MatchTeam& team, bool deferred);
void PHASE_startmoves();
// None when team 0 is empty.
MatchPlayer* PHASE_penaltytaker();

// The base spot, from which corners and free kicks are taken, is the engine's periodstartball.
void PHASE_outspot();
void PHASE_resetbase();
// Takes a control slot's direction bits: kControlUp picks the corner at -x, kControlDown that at +x.
void PHASE_placebase(uint32_t directionBits);
