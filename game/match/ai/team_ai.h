// The shape of a team in the current step: support and runs with the ball, lines and marking without it.
#pragma once

struct MatchPlayer;
struct MatchTeam;
struct PlanarVector;

// True for the attacking shape.
bool TEAMAI_possession(MatchTeam& team);
void TEAMAI_clearmarks(MatchTeam& team);
void TEAMAI_attackshape(MatchTeam& team);
void TEAMAI_manmarking(MatchTeam& team);
void TEAMAI_cover(MatchTeam& team);
void TEAMAI_countgoalside(MatchTeam& team);
void TEAMAI_lines(MatchTeam& team);

// Nothing happens when either is missing.
void TEAMAI_mark(MatchPlayer* marker, MatchPlayer* opponent);
void TEAMAI_unmark(MatchPlayer* opponent);

// Whether no outfield opponent is nearer than he to the goal that he attacks. Writes the vector to that goal.
bool TEAMAI_breakaway(const MatchPlayer& player, PlanarVector& toGoal);
