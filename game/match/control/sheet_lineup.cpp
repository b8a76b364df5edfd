// Filling a formation with players, at the start of a match and whenever its shape changes.
#include <algorithm>
#include <bitset>

#include "game/match/control/formations.h"
#include "game/match/control/place_tables.h"
#include "game/match/control/places.h"
#include "game/match/control/sheet.h"

namespace {

// After the passes of the table, one more takes anybody.
constexpr size_t kFillPasses = 6;

using EntrySet = std::bitset<kMatchSquadSize>;
using PositionSet = std::bitset<kPlayersPerTeam>;

// Capped at the size of EntrySet, so every loop over the squad stays inside the bitsets.
int32_t squadSize(const MatchTeam& team) {
    return std::min<int32_t>(team.setup().squadsize, kMatchSquadSize);
}

// The place serves as a shift count in masks and as a table index, so a larger stored value is cut
// to the last place.
int32_t preferredPlace(const MatchTeam& team, int32_t entry) {
    const KddbPlayerInfo& info = team.setup().players[entry];
    return std::min<int32_t>(team.setup().national ? info.nationalPosition : info.clubPosition,
                             kFormationPlaceCount - 1);
}

// Each bit of `mask` stands for a place, and a player qualifies if the bit of his preferred place
// is set. On equal grades the lower squad entry wins, since only a strictly higher grade replaces
// the best.
int32_t SHEET_bestinsquad(const MatchTeam& team, PlaceMask mask, const EntrySet& taken) {
    const auto& players = team.setup().players;
    int32_t best = kNobody;
    for (int32_t entry = 0; entry < squadSize(team); ++entry) {
        if (taken[entry] || (mask >> preferredPlace(team, entry) & 1) == 0) continue;
        if (best == kNobody || players[entry].grade > players[best].grade) best = entry;
    }
    return best;
}

// The order of the masks outranks grade: a man of grade 60 who fits the first mask is chosen
// before one of 85 who fits only the second.
int32_t bestForMasks(const MatchTeam& team, std::span<const PlaceMask> masks, const EntrySet& taken) {
    for (const PlaceMask mask : masks) {
        if (const int32_t entry = SHEET_bestinsquad(team, mask, taken); entry != kNobody) return entry;
    }
    return kNobody;
}

// Matches on the stored slot, not on the present place. SHEET_fillbyslot changes the place but
// leaves the stored slot, so repeated changes of shape all start from the same basis and don't
// drift.
MatchPlayer* SHEET_bestonpitch(const MatchTeam& team, PlaceMask mask, const PositionSet& placed) {
    MatchPlayer* best = nullptr;
    for (MatchPlayer* player : team.onPitch()) {
        if (placed[player->number] || (mask >> player->storedSlot & 1) == 0) continue;
        if (!best || player->info->grade > best->info->grade) best = player;
    }
    return best;
}

// The result of the search is dereferenced directly, so `place` must have a row in the fill order.
const PlaceFilling& fillingOf(int32_t place) {
    return *std::ranges::find(kFillOrder, place, &PlaceFilling::place);
}

// Sets the present and the home place together. `storedSlot` is deliberately not part of this:
// callers that settle a new basis for later refits write it themselves.
void givePlace(MatchTeam& team, MatchPlayer& player, int32_t place) {
    player.position = player.homePosition = player.slot = place;
    player.line = player.homeLine = lineOfPlace(place);
    if (place == kGoalkeeperPlace) team.goalkeeper = &player;
}

using PassMasks = std::array<PlaceMask, 5> PlaceFilling::*;

// Offers every used place, pass by pass, to `fill` (place, mask, players placed so far) until all are placed.
template <typename Fill>
void fillPlaces(MatchTeam& team, PassMasks masks, Fill fill) {
    std::bitset<kFormationPlaceCount> filled;
    // All places get their first mask before any gets its second, so one place's weaker wish can't
    // take a man who is another's first choice. A place that finds nobody stays open and is
    // offered again in the next pass.
    for (size_t pass = 0; pass < kFillPasses; ++pass) {
        for (const PlaceFilling& row : kFillOrder) {
            const auto placed = static_cast<int32_t>(filled.count());
            // A side that is short of men stops here, leaving the used places that come last
            // without a player.
            if (placed == team.playerCount) return;
            if (filled[row.place] || !currentTactics(team).slots[row.place].used) continue;
            filled[row.place] = fill(row.place, pass + 1 < kFillPasses ? (row.*masks)[pass] : kAnyPlace, placed);
        }
    }
}

// `taken` is a copy, so the caller's set is unchanged. Men are dealt to line-up positions in the
// order their places are filled: the first place filled gets position 0. SHEET_setlineup also
// wipes any change waiting at that position, which refitByPreference has to restore.
void SHEET_fillbyposition(MatchTeam& team, EntrySet taken) {
    fillPlaces(team, &PlaceFilling::byPreference, [&](int32_t place, PlaceMask mask, int32_t position) {
        const int32_t entry = SHEET_bestinsquad(team, mask, taken);
        if (entry == kNobody) return false;
        taken.set(entry);
        SHEET_setlineup(team.index, position, entry);
        givePlace(team, *team.players[position], place);
        // Makes this place the basis on which SHEET_fillbyslot matches him at later changes of
        // shape.
        team.players[position]->storedSlot = place;
        FormationSlot& slot = currentTactics(team).slots[place];
        slot.x = slot.y = 0;
        slot.player = static_cast<uint16_t>(entry);
        return true;
    });
}

// Only places move here. Each man keeps his line-up position, so the three line-ups and the
// changes waiting in them stay valid, and the slot is simply given the entry that stands at his
// number.
void SHEET_fillbyslot(MatchTeam& team) {
    PositionSet placed;
    fillPlaces(team, &PlaceFilling::byRefit, [&](int32_t place, PlaceMask mask, int32_t) {
        MatchPlayer* const player = SHEET_bestonpitch(team, mask, placed);
        if (!player) return false;
        placed.set(player->number);
        givePlace(team, *player, place);
        currentTactics(team).slots[place].player = sheetstates[team.index].onPitch[player->number];
        return true;
    });
}

// The players change line-up positions, and each takes the change that waits for him along.
void refitByPreference(MatchTeam& team) {
    SheetState& state = sheetstates[team.index];
    const SheetState before = state;
    // Starts with the whole squad taken and frees only the men on the pitch, so the refit can
    // rearrange them but not bring on anybody else.
    EntrySet taken = EntrySet().set();
    for (int32_t position = 0; position < team.playerCount; ++position) taken.reset(before.onPitch[position]);
    SHEET_fillbyposition(team, taken);
    // A player who changes places takes his changes with him, or a waiting substitution would replace somebody else.
    for (int32_t position = 0; position < team.playerCount; ++position) {
        // If entry 7 moves from position 4 to position 2, what was confirmed and pending at 4 is
        // copied to 2. The search uses the saved state, as the present one has already been
        // overwritten.
        const auto earlier = std::ranges::find(before.onPitch, state.onPitch[position]) - before.onPitch.begin();
        state.confirmed[position] = before.confirmed[earlier];
        state.pending[position] = before.pending[earlier];
    }
}

uint16_t entryOfId(const MatchTeam& team, uint16_t id) {
    for (int32_t entry = 0; entry < squadSize(team); ++entry) {
        if (team.setup().players[entry].id == id) return static_cast<uint16_t>(entry);
    }
    return kNobody;
}

// A place whose player is not in the squad goes to the best one left over, so that every used place has somebody to
// put on the pitch.
void resolveSet(const MatchTeam& team, TacticSet& set) {
    EntrySet taken;
    for (FormationSlot& slot : set.slots) {
        // An unused place gets 0, not kNobody, so that the second loop passes over it.
        slot.player = slot.used ? entryOfId(team, slot.player) : 0;
        // Everybody the set names is marked before any gap is filled. Otherwise a gap could take a
        // man who is named at a later place.
        if (slot.used && slot.player != kNobody) taken.set(slot.player);
    }
    for (const PlaceFilling& row : kFillOrder) {
        FormationSlot& slot = set.slots[row.place];
        if (slot.player != kNobody) continue;
        // Gaps are filled in the order of the table, first by preferred place and then by anyone
        // left. Once the squad is used up the place keeps kNobody.
        int32_t entry = bestForMasks(team, row.byPreference, taken);
        if (entry == kNobody) entry = SHEET_bestinsquad(team, kAnyPlace, taken);
        if (entry != kNobody) taken.set(entry);
        slot.player = static_cast<uint16_t>(entry);
    }
}

// Position follows place number over the used places: if places 0, 2 and 5 are the first used,
// they get positions 0, 1 and 2. The stored slot is set as well, so later refits have a basis.
void lineUpInPlaceOrder(MatchTeam& team) {
    int32_t position = 0;
    for (int32_t place = 0; place < kFormationPlaceCount && position < team.playerCount; ++place) {
        const FormationSlot& slot = currentTactics(team).slots[place];
        if (!slot.used) continue;
        givePlace(team, *team.players[position], place);
        team.players[position]->storedSlot = place;
        SHEET_setlineup(team.index, position++, slot.player);
    }
}

// Gives kNobody when the whole line is in use, and SHEET_substitutefor then proposes nobody.
int32_t firstFreePlace(MatchTeam& team, int32_t firstOfLine) {
    for (int32_t place = firstOfLine; place < firstOfLine + kPlacesPerLine; ++place) {
        if (!currentTactics(team).slots[place].used) return place;
    }
    return kNobody;
}

int32_t SHEET_substitutefor(MatchTeam& team, int32_t leaving, SubstituteKind kind) {
    // Like for like goes by the place the leaving man prefers, not the one he is filling now. The
    // other kinds look for someone to suit a place the formation leaves open in that line.
    const int32_t place = kind == SubstituteKind::LikeForLike ? preferredPlace(team, leaving)
                          : kind == SubstituteKind::Attacker  ? firstFreePlace(team, kFirstAttackPlace)
                                                              : firstFreePlace(team, kFirstDefencePlace);
    if (place == kNobody) return kNobody;
    EntrySet taken;
    for (int32_t entry = 0; entry < squadSize(team); ++entry) {
        const Flags<AttrFlag> flags = team.attributes().players[entry].attrflags;
        taken[entry] = flags.has(AttrFlag::Substituted, AttrFlag::SentOff, AttrFlag::Injured) ||
                       team.setup().stats[entry].injury != 0;
    }
    // The men on the pitch are ruled out after the flags, because the loop above assigns every bit
    // and would erase them.
    for (int32_t position = 0; position < team.playerCount; ++position) {
        taken.set(sheetstates[team.index].onPitch[position]);
    }
    // There is no final pass for anybody here, so the answer is kNobody when no one suits the
    // place.
    return bestForMasks(team, fillingOf(place).byRefit, taken);
}

}  // namespace

// After this call no change waits at the position, yet `waiting` and `pendingCount` are untouched.
// Callers correct those, and save any entry they still need. An entry beyond the squad is ignored
// and leaves the figure and line-ups as they were.
void SHEET_setlineup(int32_t index, int32_t position, int32_t entry) {
    MatchTeam& team = matchteams[index];
    if (entry >= squadSize(team)) return;
    SheetState& state = sheetstates[index];
    state.onPitch[position] = state.confirmed[position] = state.pending[position] = static_cast<uint8_t>(entry);
    MatchPlayer& player = *team.players[position];
    player.info = &team.setup().players[entry];
    player.attributes = &team.attributes().players[entry];
    PLAYER_deriveshape(player);
    PLAYER_derivemovement(player);
}

int32_t SHEET_lineupentry(int32_t team, int32_t position) {
    return sheetstates[team].onPitch[position];
}

std::optional<int32_t> SHEET_slotofentry(int32_t team, int32_t entry) {
    return placeOfEntry(currentTactics(matchteams[team]), entry);
}

void SHEET_resolveplayers(int32_t index) {
    MatchTeam& team = matchteams[index];
    KddbTeamSheet& sheet = team.teamsheet;
    // A sheet names players by id until this has run, and by squad entry afterwards. A second run
    // would look entries up as if they were ids. With an empty squad the sheet stays unresolved,
    // so a later call can still do it.
    if (sheet.resolved || squadSize(team) == 0) return;
    for (TacticSet& set : sheet.sets) resolveSet(team, set);
    for (uint16_t& taker : std::span(sheet.takers).first(inTraining() ? kFirstPenaltyTaker : kSheetTakerCount)) {
        taker = entryOfId(team, taker);
    }
    sheet.resolved = true;
}

// The order matters: entries must be resolved before the line-up reads them, and home places must
// be set before the links are built. The substitution counts are set even when there is no squad.
void SHEET_init(int32_t index) {
    MatchTeam& team = matchteams[index];
    SHEET_resolveplayers(index);
    SheetState& state = sheetstates[index];
    state.waiting = state.pendingCount = 0;
    state.remaining = state.allowed = static_cast<int32_t>(matchsettings.sublimit);
    if (squadSize(team) == 0) return;
    FORM_applystyle(index, currentTactics(team).style);
    lineUpInPlaceOrder(team);
    SHEET_buildlinks(index);
    SHEET_checkroles(index);
    // The sheet is passed as its own record, so the shapes are copied onto themselves. What counts
    // is that every set, not just the current one, gets refitted to the men on the pitch.
    SHEET_setformations(team.teamsheet, index);
}

// Only men sent off are ruled out in advance. The choice runs over the rest of the squad, not just
// over those on the pitch.
void SHEET_autolineup(int32_t index) {
    MatchTeam& team = matchteams[index];
    EntrySet sentOff;
    for (int32_t entry = 0; entry < squadSize(team); ++entry) {
        sentOff[entry] = team.attributes().players[entry].attrflags.has(AttrFlag::SentOff);
    }
    SHEET_fillbyposition(team, sentOff);
    SHEET_buildlinks(index);
}

void SHEET_refit(int32_t team, RefitBy method) {
    if (method == RefitBy::PreferredSlots) {
        refitByPreference(matchteams[team]);
    } else {
        SHEET_fillbyslot(matchteams[team]);
    }
    // Either method changes home places, and the links and running order are derived from them.
    SHEET_buildlinks(team);
}

int32_t SHEET_choosesub(int32_t team, int32_t position, SubstituteKind kind) {
    // Looks at `remaining` alone, not SHEET_subsleft, so a substitution that already waits doesn't
    // lower the number here.
    if (sheetstates[team].remaining == 0) return kNobody;
    return SHEET_substitutefor(matchteams[team], SHEET_lineupentry(team, position), kind);
}

// The set is selected first because currentTactics is read for the mentality, the style and the
// refit. The refit by stored slots keeps the same men at the same line-up positions.
void SHEET_selectset(int32_t index, int32_t set) {
    MatchTeam& team = matchteams[index];
    FORM_selectset(index, set);
    TEAM_setmentality(team, currentTactics(team).formation);
    FORM_applystyle(index, currentTactics(team).style);
    SHEET_refit(index, RefitBy::StoredSlots);
}

void SHEET_setformations(KddbTeamSheet& record, int32_t index) {
    KddbTeamSheet& sheet = matchteams[index].teamsheet;
    // Remembered because the loop selects every set in turn: the style and the refit act on the
    // current one.
    const int32_t setInForce = sheet.currentSet;
    for (int32_t set = 0; set < kTacticSetCount; ++set) {
        FORM_selectset(index, set);
        sheet.sets[set].formation = record.sets[set].formation;
        for (int32_t place = 0; place < kFormationPlaceCount; ++place) {
            // Only the shape is taken. The record's player names may show a pending line-up, so
            // the refit below writes the names from the pitch instead.
            sheet.sets[set].slots[place].x = record.sets[set].slots[place].x;
            sheet.sets[set].slots[place].y = record.sets[set].slots[place].y;
        }
        FORM_applystyle(index, record.sets[set].style);
        SHEET_refit(index, RefitBy::StoredSlots);
    }
    SHEET_selectset(index, setInForce);
    for (uint16_t& taker : record.takers) {
        // Checked only once the set in force is back, since the lookup uses the current set. This
        // edits the caller's record too, and SHEET_checkroles then fills the gaps.
        if (!SHEET_slotofentry(index, taker)) taker = kNobody;
    }
    sheet.takers = record.takers;
    SHEET_checkroles(index);
}

void SHEET_copytactics(KddbTeamSheet& record, int32_t index) {
    const SheetState& state = sheetstates[index];
    const auto onPitch = std::span(state.onPitch).first(matchteams[index].playerCount);
    record = matchteams[index].teamsheet;
    for (TacticSet& set : record.sets) {
        for (FormationSlot& slot : set.slots) {
            // Each slot is translated once, from the man on the pitch to the one pending at his
            // position. If 7 stands at position 4 and 14 is pending there, every set shows 14
            // where it named 7.
            const auto playing = std::ranges::find(onPitch, slot.player);
            if (slot.used && playing != onPitch.end()) slot.player = state.pending[playing - onPitch.begin()];
        }
    }
}
