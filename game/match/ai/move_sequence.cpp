/*
 * Plays a list of moves on one player by handing the animation a callback, MOVESEQ_next, that
 * picks the following move whenever it is asked. MOVESEQ_start stores a pointer to the entries and
 * resets the player's counters, and the callback then repeats or advances through them.
 * MOVESEQ_state reads the same fields to report progress. A separate search finds the available
 * team-mate nearest to the opposing goal.
 */
#include "game/match/ai/move_sequence.h"

#include "game/match/ai/team_frame.h"

namespace {

MoveId playLast(MatchPlayer& player) {
    player.moveseqlast = true;
    return player.moveseq[player.moveseqindex++].move;
}

MoveId MOVESEQ_next(MoveId, MoveId suggested, MoveChain& next) {
    MatchPlayer& player = *enginestate.currentPlayer;
    if (!player.moveseqplaying || player.moveseqindex >= player.moveseqlength) return suggested;
    if (!player.moveseq[player.moveseqindex].timed) ++player.moveseqplays;
    for (;;) {
        const MoveSequenceEntry& entry = player.moveseq[player.moveseqindex];
        // An untimed entry with count 2 was started once already: the first call counts 1 and
        // repeats it, the second counts 2 and moves on.
        if ((entry.timed ? player.moveseqcount : player.moveseqplays) < entry.count) {
            next = {MOVESEQ_next};
            return entry.move;
        }
        player.moveseqplaying = ++player.moveseqindex < player.moveseqlength;
        if (!player.moveseqplaying) return suggested;
        player.moveseqcount = player.moveseqplays = 0;
        const SequenceFlag flag = player.moveseq[player.moveseqindex].flag;
        if (flag == SequenceFlag::Last) {
            // Stays true only if another entry follows this one; otherwise MOVESEQ_state reports
            // Finished as soon as the last move is handed out.
            player.moveseqplaying = player.moveseqindex + 1 < player.moveseqlength;
            return playLast(player);
        }
        // The entry carrying StartAgain is a mere marker; its own move is not played.
        if (flag == SequenceFlag::StartAgain) player.moveseqindex = 0;
    }
}

}  // namespace

void MOVESEQ_start(MatchPlayer& player, int32_t facing, std::span<const MoveSequenceEntry> entries) {
    player.moveseq = entries.data();
    player.moveseqlength = static_cast<uint16_t>(entries.size());
    player.moveseqplaying = true;
    player.moveseqlast = false;
    player.moveseqcount = player.moveseqplays = player.moveseqindex = 0;
    // Needs at least one entry, since front() on an empty span is undefined.
    if (entries.front().flag == SequenceFlag::Last) {
        ANIM_playmove(player.anim, playLast(player), {}, facing);
    } else {
        ANIM_playmove(player.anim, entries.front().move, {MOVESEQ_next}, facing);
    }
}

SequenceState MOVESEQ_state(const MatchPlayer& player) {
    if (!player.moveseqplaying) return SequenceState::Finished;
    return player.moveseqlast ? SequenceState::OnLastEntry : SequenceState::Playing;
}

MatchPlayer* SIDE_nearestahead(const MatchTeam& team, int32_t z, int32_t skip) {
    MatchPlayer* nearest = nullptr;
    int32_t least = UINT16_MAX;
    for (MatchPlayer* player : team.onPitch()) {
        const Vec3& at = player->pos();
        const int32_t distance = std::abs(opposingGoalLine(team) - at.z) + std::abs(at.x);
        // Subtracting z shifts the halfway line to z, so the own-half test rejects whoever is
        // short of it.
        if (!player->isAvailable() || player->position == skip || PITCH_inownhalf(team.side, at.z - z) ||
            distance >= least) {
            continue;
        }
        least = distance;
        nearest = player;
    }
    return nearest;
}
