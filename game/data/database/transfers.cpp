/*
 * Keeps moved players as squad words, which hold a player and the table positions of the team he
 * left and the team he joined. Moves are checked against summaries that already include earlier
 * transfers, then recorded as the net change from the player's first team: A to B and then B to C
 * leaves one word from A to C, and a return to A deletes it. The words of one player stand
 * together in the list, which KDDB_findword relies on.
 */
#include "game/data/database/transfers.h"

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"

namespace {

constexpr uint16_t kUnknownTeamPosition = 0xffff;  // matches no word

KddbList& transfers() {
    return KDDB_list(KddbListId::Transfers);
}

KddbSquadWord wordAt(int index) {
    KddbSquadWord word;
    mapSquadWord(FieldReader{transfers().record(index)}, word);
    return word;
}

// No team and an unknown team give different values: kNoTeam matches words with an open end,
// kUnknownTeamPosition matches none.
uint16_t positionOf(TeamId team) {
    if (team == kNoTeamId) return KddbSquadWord::kNoTeam;
    return static_cast<uint16_t>(KDDB_listfind(KDDB_list(KddbListId::Teams), team).value_or(kUnknownTeamPosition));
}

bool involves(const KddbSquadWord& word, uint16_t position) {
    return word.source == position || word.destination == position;
}

TransferVerdict checkLeaving(PlayerId player, const KddbTeamInfo& from, TeamId to) {
    if (from.squadCount <= kSmallestSquadSize) return TransferVerdict::SquadTooSmall;
    if (!KDDB_findid(player, from.players())) return TransferVerdict::Refused;
    // A club's player must go somewhere; an international can only be dropped.
    return from.isClub == (to != kNoTeamId) ? TransferVerdict::Allowed : TransferVerdict::Refused;
}

TransferVerdict checkJoining(const KddbPlayerInfo& player, const std::optional<KddbTeamInfo>& from,
                             const KddbTeamInfo& to) {
    if (to.squadCount >= kMaxSquadSize) return TransferVerdict::SquadFull;
    if (KDDB_findid(player.id, to.players())) return TransferVerdict::Refused;
    if (!to.isClub) return !from && player.country == to.country ? TransferVerdict::Allowed : TransferVerdict::Refused;
    if (!from || !from->isClub) return TransferVerdict::Refused;
    // A price equal to the balance is still allowed.
    return player.value > to.balance ? TransferVerdict::TooExpensive : TransferVerdict::Allowed;
}

}  // namespace

TransferVerdict KDDB_checktransfer(PlayerId player, TeamId from, TeamId to) {
    using enum TransferVerdict;
    // A full list refuses a return too, although that would only delete a word.
    // KDDB_transferplayer counts on the free entry when it takes value() of the new index.
    if (KDDB_listspace(transfers()) == 0 || from == to) return Refused;
    const std::optional<KddbPlayerInfo> record = KDDB_getplayer(player);
    const std::optional<KddbTeamInfo> source = KDDB_getteaminfo(from);
    const std::optional<KddbTeamInfo> destination = KDDB_getteaminfo(to);
    // An id that the tables do not hold is no team to move from or to.
    if (!record || (from != kNoTeamId && !source) || (to != kNoTeamId && !destination)) return Refused;

    TransferVerdict verdict = source ? checkLeaving(player, *source, to) : Allowed;
    if (verdict == Allowed && destination) verdict = checkJoining(*record, source, *destination);
    if (verdict != Allowed) return verdict;
    // A player may have one word for a source team, since KDDB_transferplayer finds the word to
    // change by player and source.
    return KDDB_findleft(player, from) || KDDB_findjoined(player, to) ? Refused : Allowed;
}

bool KDDB_transferplayer(PlayerId player, TeamId from, TeamId to) {
    if (KDDB_checktransfer(player, from, to) != TransferVerdict::Allowed) return false;
    KddbSquadWord word = KDDB_maketransferword(player, from, to);
    // The player is back where he started, so the earlier word goes and no new one is needed.
    if (word.source == word.destination) {
        KDDB_listdelete(transfers(), player, word.source);
    } else {
        const int index = KDDB_listgetoradd(transfers(), player, word.source).value();
        mapSquadWord(FieldWriter{transfers().record(index)}, word);
    }
    KDDB_movestats(player, to);
    return true;
}

KddbSquadWord KDDB_maketransferword(PlayerId player, TeamId from, TeamId to) {
    const std::optional<KddbSquadWord> earlier = KDDB_findjoined(player, from);
    return {player, earlier ? earlier->source : positionOf(from), positionOf(to)};
}

TransferKind KDDB_transferkind(PlayerId player, TeamId from, TeamId to) {
    const std::optional<KddbSquadWord> earlier = KDDB_findjoined(player, from);
    if (!earlier) return TransferKind::First;
    return earlier->source == positionOf(to) ? TransferKind::Return : TransferKind::Onward;
}

std::optional<KddbSquadWord> KDDB_findword(PlayerId player, TransferEnd end, TeamId team) {
    // A player without words starts the search at the end, so nothing is read. Otherwise the loop
    // stops at the next player's first word.
    for (int index = KDDB_listfind(transfers(), player).value_or(transfers().count); index < transfers().count;
         ++index) {
        const KddbSquadWord word = wordAt(index);
        if (word.player != player) break;
        if ((end == TransferEnd::Source ? word.source : word.destination) == positionOf(team)) return word;
    }
    return std::nullopt;
}

std::optional<KddbSquadWord> KDDB_findleft(PlayerId player, TeamId team) {
    return KDDB_findword(player, TransferEnd::Source, team);
}

std::optional<KddbSquadWord> KDDB_findjoined(PlayerId player, TeamId team) {
    return KDDB_findword(player, TransferEnd::Destination, team);
}

int KDDB_appendjoined(TeamId team, std::span<PlayerId> squad, int count) {
    const uint16_t position = positionOf(team);
    // The search covers the whole list, as its order follows the players and not the destinations.
    // It ends early once the squad is full.
    for (int index = 0; index < transfers().count && count < std::ssize(squad); ++index) {
        const KddbSquadWord word = wordAt(index);
        // A damaged file may bring a player to a squad that has him already: he is not listed twice.
        if (word.destination == position && !KDDB_findid(word.player, squad.first(count))) squad[count++] = word.player;
    }
    return count;
}

void KDDB_dropteamtransfers(TeamId team) {
    const uint16_t position = positionOf(team);
    // Runs backwards, since an erased word moves the later ones down: forwards, the word after it
    // would be passed over.
    for (int index = transfers().count - 1; index >= 0; --index) {
        if (involves(wordAt(index), position)) KDDB_listerase(transfers(), index);
    }
}

int KDDB_countteamtransfers(TeamId team) {
    const uint16_t position = positionOf(team);
    int count = 0;
    for (int index = 0; index < transfers().count; ++index) count += involves(wordAt(index), position);
    return count;
}

int KDDB_countopenwords() {
    // By the rules of KDDB_checktransfer, a word with no team at one end is an international
    // called up or dropped.
    return KDDB_countteamtransfers(kNoTeamId);
}
