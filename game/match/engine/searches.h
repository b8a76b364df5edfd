// Searches over the players of one team, and the passing of human control between them. Distances are octagonal.
// `skip` is a formation place whose holder is passed over, or kNobody. Players who are down or reserved are not found,
// and a search that finds nobody returns null.
#pragma once

#include <cstdint>

#include "game/match/engine/match_team.h"

// These pass over human players; all but SIDE_nearestany also pass over the caller of a one-two.
MatchPlayer* SIDE_nearestoutfield(const Vec3& point, const MatchTeam& team, int32_t skip);
// A human player in the place `allowed` is considered.
MatchPlayer* SIDE_nearestfree(const Vec3& point, const MatchTeam& team, int32_t skip, int32_t allowed,
                              bool outfieldOnly);
MatchPlayer* SIDE_nearestplayer(const Vec3& point, const MatchTeam& team, int32_t allowed, bool outfieldOnly);
MatchPlayer* SIDE_nearestany(const Vec3& point, const MatchTeam& team, int32_t skip);
MatchPlayer* SIDE_nearestcontrollable(const Vec3& point, const MatchTeam& team, int32_t skip);
// The computer's outfield player who is best placed between the ball and his goal.
MatchPlayer* SIDE_bestfacing(const MatchTeam& team, int32_t skip);
MatchPlayer* SIDE_bestfacingor(const Vec3& point, const MatchTeam& team, int32_t skip);

MatchPlayer* SIDE_nearesttoball(const MatchTeam& team, int32_t skip);
MatchPlayer* SIDE_nearestz(int32_t z, const MatchTeam& team, int32_t skip);
MatchPlayer* SIDE_nearest(const Vec3& point, const MatchTeam& team, int32_t skip, int32_t* distance = nullptr);
// By where the players are running to.
MatchPlayer* SIDE_nearesttarget(const Vec3& point, const MatchTeam& team, int32_t skip, int32_t* distance = nullptr);
// Considers players who are down as well.
MatchPlayer* SIDE_nearesttargetall(const Vec3& point, const MatchTeam& team, int32_t skip);
MatchPlayer* SIDE_nearestnotbusy(const Vec3& point, const MatchTeam& team, int32_t skip);
MatchPlayer* SIDE_goalside(const MatchTeam& team, int32_t skip);
MatchPlayer* SIDE_goalsidereach(const Vec3& point, const MatchTeam& team, int32_t skip);

// Without its edges.
struct PitchBox {
    int32_t xmin = 0;
    int32_t xmax = 0;
    int32_t zmin = 0;
    int32_t zmax = 0;
};
MatchPlayer* SIDE_opponentinbox(const MatchPlayer& player, const PitchBox& box, int32_t maxDistance, int32_t skip);

// The player in the goalkeeper's place, even while he has the ball at his feet.
MatchPlayer* SIDE_goalkeeper(const MatchTeam& team);
bool SIDE_hasgoalkeeper(const MatchTeam& team);
MatchPlayer* SIDE_findplayer(const MatchTeam& team, int32_t squadindex);
// The index of the team that attacks the end containing z.
int32_t SIDE_attackerat(int32_t z);
// Somebody is found unless the team is empty.
MatchPlayer* SIDE_takerforrole(const MatchTeam& team, TakerRole role);

void switchcontrol(MatchPlayer* from, MatchPlayer* to);
// Gives the player the control of his farthest human team-mate other than `exclude`.
void SIDE_takecontrol(MatchPlayer& player, const MatchPlayer* exclude = nullptr);
