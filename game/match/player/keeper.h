// The goalkeeper, as the rest of the simulation calls on him, and what he remembers between ticks. A plan is made for
// one launch of the ball, its generation, and lapses with the next. Times in a plan are match times.
#pragma once

#include <array>

#include "game/match/engine/match_player.h"

constexpr int32_t kNoGeneration = -1;
constexpr int32_t kNoPenaltyGuess = -1;

// Where and when he will meet the ball.
struct KeeperPlan {
    int32_t generation = kNoGeneration;
    bool found = false;
    bool stale = false;
    Vec3 contact;
    uint32_t contactTime = 0;
    MoveId motion = MoveId::None;
    Vec3 start;  // of the motion
    uint32_t startTime = 0;
    const MatchPlayer* rival = nullptr;  // whom it was planned against
    uint32_t evaluatedAt = 0;
};

struct KeeperBrain {
    ControlSlot* callslot = nullptr;  // of the human who is calling him off his line
    MoveId savemotion = MoveId::None;
    MoveId rushmotion = MoveId::None;
    int32_t penaltyguess = kNoPenaltyGuess;  // a zone of the goal mouth, 1..9
    ActionId moveid = ACT_KEEPER_READY;      // the save or rush in progress
    int32_t reaction = 0;                    // ticks that he hesitates before the chosen save
    int32_t savecommit = kNoGeneration;      // the launch that his move is sure to meet, so his limbs let it through
    KeeperPlan sweepplan;
    KeeperPlan claimplan;
    KeeperPlan tipplan;
    KeeperPlan shotplan;
    std::array<KeeperPlan, 3> catchplans{};
    bool tipfail = true;  // these four have their plan made afresh
    bool catchstale = true;
    bool overhead = true;
    bool claimblocked = true;
    bool committed = false;    // to a save, and still hesitating
    bool side = false;         // the shot passes on his left
    bool droppedball = false;  // he has put the ball down, and may not pick it up again

    bool holddistribute = false;  // he has walked as far as he may with the ball in his hands
    int32_t walked = 0;
    Vec3 lastHoldPosition;
    uint32_t holdDeadline = 0;
};

KeeperBrain& KEEPER_brain(const MatchPlayer& keeper);

// Measures the save moves, so the animation layer must have been started.
void KEEPER_initmoves();
// Makes him the team's goalkeeper again after he has played with his feet.
void KEEPER_takecharge(MatchPlayer& keeper);
void KEEPER_releasetofeet(MatchPlayer& keeper);
// Lets the ball bounce off a keeper who is not playing it.
void KEEPER_incidentalsave(MatchPlayer& keeper);
bool KEEPER_mayhandle(const MatchPlayer& player);
// A human on the keeper moves to the team-mate nearest to where the ball is aimed.
void KEEPER_givecontrol(MatchPlayer& keeper);
// A long goal kick to nobody in particular.
PlanarVector KEEPER_randomkick(const MatchPlayer& keeper);
// A penalty taken alone, in penalty training or in a shoot-out: the keeper of the kicking side waits beside the area,
// a keeper far from his line comes on from halfway, keepers steer round the players and their saves are not counted.
bool KEEPER_singletaker();
