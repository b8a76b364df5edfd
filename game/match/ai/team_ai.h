// The shape of a team in the current step: support and runs with the ball, lines and marking without it.
#pragma once

struct MatchTeam;

// True for the attacking shape.
bool TEAMAI_possession(MatchTeam& team);
void TEAMAI_clearmarks(MatchTeam& team);
void TEAMAI_attackshape(MatchTeam& team);
void TEAMAI_manmarking(MatchTeam& team);
void TEAMAI_cover(MatchTeam& team);
void TEAMAI_countgoalside(MatchTeam& team);
void TEAMAI_lines(MatchTeam& team);
