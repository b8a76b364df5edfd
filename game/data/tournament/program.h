// The little language in which a competition's shape is written: a list of words, each a token or one of its operands,
// with one segment for each stage. Running a segment sets up that stage's groups and their rules.
#pragma once

#include <cstdint>
#include <vector>

#include "game/data/tournament/records.h"

// Tokens that concern a group act on the one last selected. All take one operand unless said otherwise.
enum class TOURN_token : int32_t {
    Select = 0,
    Format = 1,
    StageCount = 2,
    Bracket = 3,
    GroupCount = 4,
    GroupSize = 5,
    Template = 6,
    FixtureMode = 7,
    WinPoints = 9,
    LossPoints = 10,
    DrawPoints = 11,
    FirstQualifier = 12,  // a position code and a destination code
    LastQualifier = 19,
    FirstTieBreak = 20,
    LastTieBreak = 25,
    Decider = 26,
    FirstSecondQualifier = 27,
    LastSecondQualifier = 31,
    DatabaseGroup = 34,
    Meetings = 35,
    PassRule = 37,          // a competition and a position code
    TakesCarriedTeam = 38,  // no operand
    DrawsFromTeamPool = 39,
    // No operands from here on, but for the three from 45.
    EndOfStage = 40,
    EndOfProgram = 41,
    Pause = 42,
    EndUnlessUserInTeamPool = 43,
    EndIfUsersAreOut = 44,
    SpareWord = 45,
    SpareGroupWord = 46,
    Round = 47,
    NeverStop = 49,
    StopWhenUsersAreOut = 51,
};

// Operands.
constexpr int32_t kFirstRowCode = 14;
constexpr int32_t kFirstGroupCode = 87;
constexpr int32_t kWildcardCode = '/';
constexpr int32_t kTemplateMode = '0';
constexpr int32_t kRoundRobinMode = '1';

// The program of the description's kind; empty for a kind that has none.
std::vector<int32_t> makeCompetitionProgram(const TournDescription& description);

// Makes the state's program and runs its first segment.
void TOURN_runprogram(TMCUP& state);
// Runs the segment at the cursor, and leaves the cursor on the next.
void TOURN_interpret(TMCUP& state);
// Forgets the current stage and sets up the next.
void TOURN_resetstage(TMCUP& state);
