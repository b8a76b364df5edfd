// Exchanges, substitutions and sendings-off.
#include <algorithm>
#include <utility>

#include "game/match/control/formations.h"
#include "game/match/control/places.h"
#include "game/match/control/sheet.h"
#include "game/match/rules/foul.h"

namespace {

using LineUp = std::array<uint8_t, kPlayersPerTeam>;

// What a change would mean for one of its two players.
enum class Move { Swaps, StaysOnBench, GoesOff, ComesOn, ReturnsToBench, StaysOnAfterAll };

struct Judgement {
    // Only a swap or a judged move passes as Allowed. Where `verdict` is anything else, `move`
    // keeps its default and must not be read.
    ChangeVerdict verdict = ChangeVerdict::Allowed;
    Move move = Move::Swaps;
};

// Searches only the first `playerCount` positions. A player sent off stays in the array just
// behind them, so he counts as absent from the line-up.
int32_t positionIn(const LineUp& lineUp, const MatchTeam& team, int32_t entry) {
    const auto end = lineUp.begin() + team.playerCount;
    const auto found = std::find(lineUp.begin(), end, entry);
    return found == end ? kNobody : static_cast<int32_t>(found - lineUp.begin());
}

bool isIn(const LineUp& lineUp, const MatchTeam& team, int32_t entry) {
    return positionIn(lineUp, team, entry) != kNobody;
}

// The offender is a figure, the argument a squad entry. They are matched through the attributes
// record, which SHEET_setlineup points at the entry the figure plays.
bool isBeingBooked(const MatchTeam& team, int32_t entry) {
    return enginestate.playstate == PlayState::Foul && foulrecord.card != Card::None && foulrecord.offender &&
           foulrecord.offender->attributes == &team.attributes().players[entry];
}

Judgement judgeSubstitute(const MatchTeam& team, int32_t entry) {
    if (!playerisavailable(team.index, entry)) {
        return {ChangeVerdict::MayNotComeOn};
    }
    if (SHEET_subsleft(team.index) <= 0) return {ChangeVerdict::NoSubstitutionsLeft};
    return {.move = Move::ComesOn};
}

// Judges one player's side of the exchange by where he stands in the three line-ups and whether
// the other is in the pending one. SHEET_checkchange calls it once for each player with the
// arguments turned round.
Judgement judge(const MatchTeam& team, int32_t entry, int32_t other) {
    const SheetState& state = sheetstates[team.index];
    const bool onPitch = isIn(state.onPitch, team, entry);
    const bool pending = isIn(state.pending, team, entry);
    const bool confirmed = isIn(state.confirmed, team, entry);
    const bool otherPending = isIn(state.pending, team, other);
    // On the pitch but not confirmed, or the reverse, means he belongs to a confirmed substitution
    // that still waits, so he can't be edited. Beyond this check `onPitch` equals `confirmed`.
    if (onPitch != confirmed) {
        return {pending == confirmed ? ChangeVerdict::SubstitutionWaiting : ChangeVerdict::NothingToDo};
    }
    if (onPitch && isBeingBooked(team, entry)) return {ChangeVerdict::BeingBooked};
    if (pending && otherPending) return {.move = Move::Swaps};
    // Only he is in the edited line-up, so he drops out of it. If he isn't on the pitch, he was
    // there through an earlier edit, and that edit is taken back.
    if (pending) return {.move = onPitch ? Move::GoesOff : Move::ReturnsToBench};
    if (!otherPending) return {.move = Move::StaysOnBench};
    return onPitch ? Judgement{.move = Move::StaysOnAfterAll} : judgeSubstitute(team, entry);
}

// Swaps and StaysOnBench come out the same for both players, so looking at the first is enough.
// Otherwise one leaves the edited line-up and one enters it. GoesOff with ComesOn is a new
// substitution and ReturnsToBench with StaysOnAfterAll undoes one. A mixed pair, such as
// ReturnsToBench with ComesOn, changes who is involved but not how many substitutions are pending,
// hence Replace.
ChangeEffect effectOf(Move first, Move second) {
    if (first == Move::Swaps) return ChangeEffect::Swap;
    if (first == Move::StaysOnBench) return ChangeEffect::NoChange;
    const auto either = [&](Move move) { return first == move || second == move; };
    const bool makes = either(Move::GoesOff) || either(Move::ComesOn);
    const bool undoes = either(Move::ReturnsToBench) || either(Move::StaysOnAfterAll);
    if (makes == undoes) return ChangeEffect::Replace;
    return makes ? ChangeEffect::Substitute : ChangeEffect::UndoSubstitution;
}

// Works on all sets, so a later change of tactics names the right men too. The XOR turns either
// entry into the other: with 4 and 9 the mask is 13, and 4 ^ 13 = 9, 9 ^ 13 = 4. It holds only for
// a slot that names one of the two.
void exchangeInSets(KddbTeamSheet& sheet, uint16_t first, uint16_t second) {
    for (TacticSet& set : sheet.sets) {
        for (FormationSlot& slot : set.slots) {
            if (slot.used && (slot.player == first || slot.player == second)) slot.player ^= first ^ second;
        }
    }
}

void swapOnPitch(MatchTeam& team, int32_t position) {
    SheetState& state = sheetstates[team.index];
    const uint8_t leaving = state.onPitch[position];
    const uint8_t arriving = state.pending[position];
    const int32_t other = positionIn(state.onPitch, team, arriving);
    // SHEET_setlineup overwrites all three line-ups, so the edit still open at the other position
    // is saved here and put back below. With A B C on the pitch and B C A pending, the first swap
    // gives B A C, and the C kept for the second position lets the next swap finish the rotation.
    const uint8_t pendingThere = state.pending[other];
    SHEET_setlineup(team.index, other, leaving);
    SHEET_setlineup(team.index, position, arriving);
    state.pending[other] = pendingThere;
    exchangeInSets(team.teamsheet, leaving, arriving);
    for (const int32_t changed : {position, other}) {
        // Whoever has just become goalkeeper gives up his kicks, and SHEET_clearrole chooses
        // takers again from the exchanged sets.
        if (team.players[changed]->isGoalkeeper()) SHEET_clearrole(team.index, state.onPitch[changed]);
    }
}

int32_t firstWaitingPosition(const MatchTeam& team) {
    const SheetState& state = sheetstates[team.index];
    for (int32_t position = 0; state.waiting != 0 && position < team.playerCount; ++position) {
        if (state.confirmed[position] != state.onPitch[position]) return position;
    }
    return kNobody;
}

template <typename Element>
void moveBehind(std::array<Element, kPlayersPerTeam>& list, int32_t position, int32_t last) {
    // Rotates left by one: with position 3 and last 10, element 3 ends at 10 and elements 4 to 10
    // move down to 3 to 9, their order kept.
    std::rotate(list.begin() + position, list.begin() + position + 1, list.begin() + last + 1);
}

}  // namespace

// Waiting and edited substitutions are taken off in advance, so no more can be edited than can be
// carried out. With 3 remaining, 1 waiting and 1 pending, 1 is left.
int32_t SHEET_subsleft(int32_t team) {
    const SheetState& state = sheetstates[team];
    return state.remaining - state.waiting - state.pendingCount;
}

ChangeVerdict SHEET_checkchange(int32_t index, int32_t firstEntry, int32_t secondEntry, ChangeEffect& effect) {
    const MatchTeam& team = matchteams[index];
    // The cast turns a negative entry into a huge number, so one comparison rejects both ends of
    // the range.
    const auto inSquad = [&](int32_t entry) { return static_cast<uint32_t>(entry) < team.setup().squadsize; };
    effect = ChangeEffect::None;
    if (firstEntry == secondEntry || !inSquad(firstEntry) || !inSquad(secondEntry)) return ChangeVerdict::NothingToDo;
    const Judgement first = judge(team, firstEntry, secondEntry);
    const Judgement second = judge(team, secondEntry, firstEntry);
    // The first player's refusal is reported ahead of the second's. `effect` stays None whenever
    // either is refused.
    if (first.verdict != ChangeVerdict::Allowed) return first.verdict;
    if (second.verdict == ChangeVerdict::Allowed) effect = effectOf(first.move, second.move);
    return second.verdict;
}

bool SHEET_changeplayers(int32_t index, int32_t firstEntry, int32_t secondEntry) {
    ChangeEffect effect;
    if (SHEET_checkchange(index, firstEntry, secondEntry, effect) != ChangeVerdict::Allowed) return false;
    SheetState& state = sheetstates[index];
    // Both positions are looked up before anything is written. After the first write the second
    // search could find the entry just put there. A player outside the pending line-up has no
    // position, so a substitution writes one element, a swap two, and NoChange none.
    const int32_t first = positionIn(state.pending, matchteams[index], firstEntry);
    const int32_t second = positionIn(state.pending, matchteams[index], secondEntry);
    if (first != kNobody) state.pending[first] = static_cast<uint8_t>(secondEntry);
    if (second != kNobody) state.pending[second] = static_cast<uint8_t>(firstEntry);
    if (effect == ChangeEffect::Substitute) ++state.pendingCount;
    if (effect == ChangeEffect::UndoSubstitution) --state.pendingCount;
    return true;
}

int32_t SHEET_applychanges(int32_t index) {
    MatchTeam& team = matchteams[index];
    SheetState& state = sheetstates[index];
    // True where an edit differs from the pitch and no confirmed substitution already waits.
    // Without the second condition a waiting one would be counted again at every confirmation.
    const auto changesAt = [&](int32_t position) {
        return state.pending[position] != state.onPitch[position] &&
               isIn(state.onPitch, team, state.confirmed[position]);
    };
    // Swaps between men on the pitch happen at once and must come before the confirmations. With A
    // B on the pitch and X A pending, the swap makes it B A, and X is then confirmed for B, not
    // for A.
    for (int32_t position = 0; position < team.playerCount; ++position) {
        if (changesAt(position) && isIn(state.onPitch, team, state.pending[position])) swapOnPitch(team, position);
    }
    int32_t confirmations = 0;
    for (int32_t position = 0; position < team.playerCount; ++position) {
        if (!changesAt(position)) continue;
        state.confirmed[position] = state.pending[position];
        ++confirmations;
    }
    state.waiting += confirmations;
    state.pendingCount = 0;
    return confirmations;
}

// Goes back to the confirmed line-up, so substitutions already waiting survive. Edited swaps are
// dropped as well, but the returned number doesn't include them.
int32_t SHEET_cancelchanges(int32_t team) {
    sheetstates[team].pending = sheetstates[team].confirmed;
    return std::exchange(sheetstates[team].pendingCount, 0);
}

MatchPlayer* SHEET_findwaiting() {
    const MatchTeam& team = matchteams[sheetstates[0].waiting != 0 ? 0 : 1];
    const int32_t position = firstWaitingPosition(team);
    return position == kNobody ? nullptr : team.players[position];
}

bool SHEET_dowaiting(int32_t index) {
    MatchTeam& team = matchteams[index];
    SheetState& state = sheetstates[index];
    const int32_t position = firstWaitingPosition(team);
    if (position == kNobody) return false;

    // Both entries are read first, because SHEET_setlineup makes the three line-ups equal at this
    // position and the waiting change can no longer be seen there.
    const uint8_t leaving = state.onPitch[position];
    const uint8_t arriving = state.confirmed[position];
    const bool limited = state.remaining != static_cast<int32_t>(kUnlimitedSubstitutions);
    if (team.attributes().players[leaving].attrflags.has(AttrFlag::Injured)) --team.injuredonpitch;
    markplayersubstituted(index, leaving);
    SHEET_setlineup(index, position, arriving);
    --state.waiting;
    // `waiting` and `remaining` fall together, so SHEET_subsleft stays the same: 3 remaining with
    // 1 waiting leaves 2, and so does 2 with none. An unlimited match keeps its marker value
    // uncounted.
    if (limited) --state.remaining;
    exchangeInSets(team.teamsheet, leaving, arriving);
    // Runs after the sets name the newcomer. The check inside finds no place for the man who left,
    // clears his roles and fills them again.
    SHEET_clearrole(index, arriving);
    return true;
}

void SHEET_removeplayer(int32_t index, int32_t position) {
    MatchTeam& team = matchteams[index];
    SheetState& state = sheetstates[index];
    const MatchPlayer* const removed = team.players[position];
    const uint8_t entry = state.onPitch[position];
    // A substitution waiting for this position lapses with him, whether he was to be the one taken
    // off or not is settled by the line-ups alone.
    if (state.confirmed[position] != entry) --state.waiting;
    // The edit not yet confirmed goes too: it would bring somebody on for a man who has left the pitch.
    state.confirmed[position] = state.pending[position] = entry;

    // `last` is both the new count and the index of the final old position, which puts the removed
    // figure directly behind the players who remain.
    const int32_t last = --team.playerCount;
    moveBehind(team.players, position, last);
    for (LineUp* lineUp : {&state.onPitch, &state.confirmed, &state.pending}) moveBehind(*lineUp, position, last);
    // A figure's number is its line-up position and indexes the line-ups elsewhere, so it must
    // follow the move. The removed figure, at `last`, is renumbered too.
    for (int32_t moved = position; moved <= last; ++moved) team.players[moved]->number = moved;

    for (TacticSet& set : team.teamsheet.sets) FORM_repackline(placeOfEntry(set, entry), set);
    --team.teamsheet.players;
    SHEET_clearrole(index, entry);
    if (team.goalkeeper == removed) team.goalkeeper = nullptr;
}
