// The score, the logs of goals and cards, and the counting of the match statistics. Teams are given by index, players
// by line-up position unless said otherwise, and times in seconds of the match clock.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"

enum class Card : int32_t { None = 0, Yellow = 1, Red = 2 };

struct GoalLogEntry {
    uint8_t team = 0;      // of the player, even for an own goal
    bool ownGoal = false;  // in a shoot-out: missed
    bool penalty = false;
    bool shootOut = false;
    uint8_t squadindex = 0;
    int16_t time = 0;
};

struct CardLogEntry {
    uint8_t team = 0;
    bool sendsOff = false;
    uint8_t squadindex = 0;
    int16_t time = 0;
};

// A full log drops its oldest entry.
struct MatchLog {
    std::array<uint32_t, kTeamCount> score{};
    std::array<GoalLogEntry, 80> goals{};
    uint32_t goalCount = 0;
    std::array<CardLogEntry, 20> cards{};
    uint32_t cardCount = 0;
};

inline MatchLog matchlog;

// Own goals less the opponents'.
inline int32_t goalDifference(int32_t team) {
    return static_cast<int32_t>(matchlog.score[team] - matchlog.score[1 - team]);
}

void EVLOG_goal(int32_t team, int32_t position, bool owngoal, bool penalty, int32_t time);
void EVLOG_card(int32_t team, int32_t position, bool sendsoff, int32_t time);
// A second yellow card sends the player off.
void EVLOG_book(int32_t team, int32_t squadindex, Card card);
// These two count the offence in the foul record.
void EVLOG_foul();
void EVLOG_offside();
void EVLOG_possession(int32_t ticks, int32_t team, int32_t ballz);
// A side left with fewer players than this forfeits, and the other wins by this many goals, in a match played or
// simulated.
constexpr int32_t kFewestPlayers = 7;
constexpr uint32_t kGoalsForForfeit = 2;

bool teamtoofewplayers(int32_t team);
void EVLOG_forfeit(int32_t team);
