// The player of the match, by the points that the commentary has given.

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/state.h"

std::optional<BestPlayer> COMMENT_bestplayer() {
    std::optional<BestPlayer> best;
    int32_t most = 0;
    for (const MatchTeam& team : matchteams) {
        for (const MatchPlayer* player : team.onPitch()) {
            const int32_t points = pointsOf(*player).attack + pointsOf(*player).defence;
            if (points < most) continue;
            most = points;
            best = {team.index, player->attributes->squadindex};
        }
    }
    return best;
}
