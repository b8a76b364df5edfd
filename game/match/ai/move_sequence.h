// Short chains of moves that a restart taker plays on the spot, and the search for his receiver upfield.
#pragma once

#include <span>

#include "game/match/engine/match_team.h"

enum class SequenceFlag { None, StartAgain, Last };

struct MoveSequenceEntry {
    MoveId move{};
    uint16_t count = 1;  // plays or, when `timed`, ticks for which it is played again and again
    bool timed = false;
    SequenceFlag flag = SequenceFlag::None;
};

// The entries must outlive the sequence.
void MOVESEQ_start(MatchPlayer& player, int32_t facing, std::span<const MoveSequenceEntry> entries);

enum class SequenceState { Playing = 0, Finished = 1, OnLastEntry = 2 };
SequenceState MOVESEQ_state(const MatchPlayer& player);

// Of the players at or beyond z, the one nearest to the opposing goal.
MatchPlayer* SIDE_nearestahead(const MatchTeam& team, int32_t z, int32_t skip);
