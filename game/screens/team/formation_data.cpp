/*
 * Holds one team sheet under edit in a file-wide state and translates between the sheet's packed
 * slots and styles and the counts, options and screen offsets that screens change. TMFORM_create
 * comes first, then TMFORM_load fills a saved copy, a working copy and the unpacked values. Edits
 * of lines, strategies and positions change the unpacked values, which TMFORM_store writes back;
 * player swaps and kick takers change the working sheet directly. TMFORM_apply also passes the
 * sheet through the database's check or the running match and unpacks the result. TMFORM_save
 * hands the sheet on and makes it the saved copy that TMFORM_changed compares with.
 */
#include "game/screens/team/formation_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/team_sheets.h"
#include "game/data/match_setup.h"
#include "game/match/control/sheet.h"

namespace {

// Places on a pitch of 1000 x 1000 units, y towards the opponents' goal.
constexpr float kPitchUnits = 1000;
// Stored slot offsets count 32 to one state.unit, so a stored 16 moves a marker by half a unit.
constexpr float kOffsetUnitsPerMarker = 32;

struct PlaceBase {
    int line;
    FePoint at;
};

// The index is the sheet's slot number. After the goalkeeper and the sweeper come three groups of
// five, each from x 150 to 850; TMFORM_positions finds a place's column by a remainder of five, so
// neither the order nor the group size may change alone.
constexpr std::array<PlaceBase, kFormationPlaceCount> kPlaceBases = {{
    {kGoalkeeperLine, {500, 110}},
    {kDefenceLine, {500, 225}},
    {kDefenceLine, {150, 325}},
    {kDefenceLine, {325, 325}},
    {kDefenceLine, {500, 325}},
    {kDefenceLine, {675, 325}},
    {kDefenceLine, {850, 325}},
    {kMidfieldLine, {150, 490}},
    {kMidfieldLine, {325, 490}},
    {kMidfieldLine, {500, 490}},
    {kMidfieldLine, {675, 490}},
    {kMidfieldLine, {850, 490}},
    {kAttackLine, {150, 715}},
    {kAttackLine, {325, 715}},
    {kAttackLine, {500, 715}},
    {kAttackLine, {675, 715}},
    {kAttackLine, {850, 715}},
}};

// How a staggered line of so many players moves its five places.
using LineShift = std::array<FePoint, kPlacesPerLine>;
// Indexed by the number of players in the line, then by column, in pitch units. With four
// midfielders the second place goes from (325, 490) to (500, 434) and the fourth from (675, 490)
// to (500, 546), so the inner pair stands one behind the other in the centre.
constexpr std::array<LineShift, 6> kStaggerShifts = {{
    {},
    {},
    {{{0, 0}, {175, -56}, {0, 0}, {-175, 56}, {0, 0}}},
    {{{0, 0}, {0, 0}, {0, -56}, {0, 0}, {0, 0}}},
    {{{0, 0}, {175, -56}, {0, 0}, {-175, 56}, {0, 0}}},
    {{{0, 0}, {0, 28}, {0, -56}, {0, 28}, {0, 0}}},
}};

constexpr std::array<int32_t, kLineCount> kMaxPerLine = {1, 5, 5, 5};
constexpr std::array<int32_t, kLineCount> kMinPerLine = {1, 1, 1, 1};
// With fewer players than this, TMFORM_setlines lets a line be empty, the goalkeeper's included.
constexpr int32_t kFewestForFullLines = 8;

// The lines that give to, or take from, a line that the user changed: first the one that gives first.
constexpr std::array<std::array<int, 2>, kLineCount> kPartnerLines = {{{0, 0}, {3, 2}, {1, 3}, {2, 1}}};

struct Formations {
    bool exists = false;
    FormationSource source = FormationSource::Database;
    int32_t team = -1;
    int32_t formation = 0;
    KddbTeamSheet saved;
    KddbTeamSheet working;
    // Unpacked from the working sheet by readSheet and packed again by storeInto; between the two
    // calls they may differ from it.
    LineRecords lines{};
    StrategyValues strategies{};
    int32_t playerCount = 0;
    FeRect markerBox{-1, -1, -1, -1};
    // Screen size of 32 stored offset units. It stays negative until TMFORM_setpitchsize is
    // called, and storeInto then leaves the sheet's offsets alone.
    FePoint unit{-1, -1};
    std::array<std::array<FePoint, kFormationPlaceCount>, kTacticSetCount> offsets{};
};

Formations state;

// Keeps options in step with counts: a defence under three or another line under two has no
// choice. When the line grows again it starts plain, so a sweeper lost by going from three
// defenders to two does not return with the third.
void applyOptionRules(LineRecord& record) {
    record.options[kGoalkeeperLine] = kLineNoChoice;
    int32_t& defence = record.options[kDefenceLine];
    if (record.counts[kDefenceLine] < 3) {
        defence = kLineNoChoice;
    } else if (defence == kLineNoChoice) {
        defence = kLinePlain;
    }
    for (const int line : {kMidfieldLine, kAttackLine}) {
        int32_t& option = record.options[line];
        if (record.counts[line] <= 1) {
            option = kLineNoChoice;
        } else if (option == kLineNoChoice) {
            option = kLinePlain;
        }
    }
}

// The sweeper counts as one of the defence: a sweeper and four defenders give a count of 5 with
// the sweeper option. styleOf splits them again.
LineRecord lineRecordOf(const TacticSet& set) {
    const TeamStyle& style = set.style;
    LineRecord record;
    record.counts = {style.goalkeeper, style.sweeper + style.defenders, style.midfielders, style.forwards};
    record.options = {kLineNoChoice, style.sweeper ? kLineWithSweeper : kLinePlain,
                      style.midfieldShape ? kLineStaggered : kLinePlain,
                      style.attackShape ? kLineStaggered : kLinePlain};
    applyOptionRules(record);
    return record;
}

// Turns stored offsets into screen offsets, with x negated because the two run in opposite
// directions. With a unit 16 wide, a stored x of 8 becomes -(8 * 16) / 32 = -4. Unused slots get
// zero.
void readOffsets(const KddbTeamSheet& sheet) {
    for (int set = 0; set < kTacticSetCount; ++set) {
        for (int place = 0; place < kFormationPlaceCount; ++place) {
            const FormationSlot& slot = sheet.sets[set].slots[place];
            state.offsets[set][place] = slot.used ? FePoint{-(slot.x * state.unit.x) / kOffsetUnitsPerMarker,
                                                            slot.y * state.unit.y / kOffsetUnitsPerMarker}
                                                  : FePoint{};
        }
    }
}

void readSheet(const KddbTeamSheet& sheet) {
    for (int set = 0; set < kTacticSetCount; ++set) {
        state.lines[set] = lineRecordOf(sheet.sets[set]);
        state.strategies[set] = sheet.sets[set].formation;
        // Each pass overwrites the number, so the last formation's total stands for all of them.
        state.playerCount = sheet.sets[set].style.players();
    }
    readOffsets(sheet);
}

TeamStyle styleOf(const LineRecord& record, const TeamStyle& before) {
    TeamStyle style = before;
    style.goalkeeper = static_cast<uint8_t>(record.counts[kGoalkeeperLine]);
    style.midfielders = static_cast<uint8_t>(record.counts[kMidfieldLine]);
    style.forwards = static_cast<uint8_t>(record.counts[kAttackLine]);
    const bool sweeper = record.options[kDefenceLine] == kLineWithSweeper;
    style.sweeper = sweeper ? 1 : 0;
    style.defenders = static_cast<uint8_t>(record.counts[kDefenceLine] - (sweeper ? 1 : 0));
    style.midfieldShape = record.options[kMidfieldLine] == kLineStaggered ? 1 : 0;
    style.attackShape = record.options[kAttackLine] == kLineStaggered ? 1 : 0;
    return style;
}

// The sheet must already be a copy of the working sheet, or be that sheet itself, because
// TMFORM_positions takes the used slots from the working sheet. Unused slots keep their stored
// offsets.
void storeInto(KddbTeamSheet& sheet) {
    for (int set = 0; set < kTacticSetCount; ++set) {
        TacticSet& tactics = sheet.sets[set];
        tactics.style = styleOf(state.lines[set], tactics.style);
        tactics.formation = static_cast<uint8_t>(std::clamp(state.strategies[set], 0, kMaxStrategy));
        for (const FormationMarker& marker : TMFORM_positions(set).markers) {
            if (marker.slot < 0 || marker.slot >= kFormationPlaceCount) continue;
            const FePoint offset = state.offsets[set][marker.slot];
            FormationSlot& slot = tactics.slots[marker.slot];
            if (state.unit.x <= 0 || state.unit.y <= 0) continue;
            // Reverses readOffsets and drops the fraction: a drag of 3 with a unit of 20 gives -96
            // / 20 = -4.8, stored as -4. The clamp comes before the cast so that a long drag
            // cannot overflow the eight bits.
            slot.x = static_cast<int8_t>(std::clamp(std::trunc(-(kOffsetUnitsPerMarker * offset.x) / state.unit.x),
                                                    float{kMinSlotOffset}, float{kMaxSlotOffset}));
            slot.y = static_cast<int8_t>(std::clamp(std::trunc(kOffsetUnitsPerMarker * offset.y / state.unit.y),
                                                    float{kMinSlotOffset}, float{kMaxSlotOffset}));
        }
    }
}

bool loadSheet(int32_t team, KddbTeamSheet& sheet) {
    if (state.source == FormationSource::Match) {
        if (team != 0 && team != 1) return false;
        SHEET_copytactics(sheet, team);
        return true;
    }
    const std::optional<KddbTeamSheet> stored = KDDB_getteamsheet(static_cast<TeamId>(team));
    if (!stored) return false;
    sheet = *stored;
    return true;
}

// Two sheets differ for the user only in what the screens edit.
bool sameTactics(const KddbTeamSheet& a, const KddbTeamSheet& b) {
    // The current set is not compared, since TMFORM_apply rewrites it and looking at another
    // formation is no change.
    return a.sets == b.sets && a.takers == b.takers && a.leftOut == b.leftOut;
}

// Makes a changed line fit by wrapping it round at its limits and letting the other two outfield
// lines give or take players. From 1-5-4-1, asking for six defenders wraps to one; the midfield
// takes what it can up to five, the attack gets the other three, and the result is 1-1-5-4, still
// eleven.
void balance(LineRecord& record, const LineRecord& before, std::span<const int32_t, kLineCount> minimum,
             std::span<const int32_t, kLineCount> maximum) {
    int changedLine = -1;
    for (int line = 0; line < kLineCount; ++line) {
        if (record.counts[line] != before.counts[line]) changedLine = line;
    }
    // Covers both no change (-1) and a changed goalkeeper count (0), neither of which moves
    // players between lines.
    if (changedLine <= kGoalkeeperLine) return;
    int32_t& chosen = record.counts[changedLine];
    if (chosen > maximum[changedLine]) {
        chosen = minimum[changedLine];
    } else if (chosen < minimum[changedLine]) {
        chosen = maximum[changedLine];
    }
    const int32_t old = before.counts[changedLine];
    const int32_t difference = std::abs(chosen - old);
    const auto [first, second] = kPartnerLines[changedLine];
    int32_t& a = record.counts[first];
    int32_t& b = record.counts[second];
    // The partners restart from their old counts, so that the exchange is reckoned from a
    // formation whose total was right even if several lines came in altered.
    a = before.counts[first];
    b = before.counts[second];
    if (chosen > old) {
        a -= std::min(difference, a + b);
        // What the first partner cannot give comes from the second: raising the defence in 1-4-5-1
        // would empty the attack, so the midfield gives the player and 1-5-4-1 results.
        if (a < minimum[first]) {
            b -= minimum[first] - a;
            a = minimum[first];
        }
    } else if (chosen < old) {
        // No more players are handed over than the two lines have room for together, so the
        // surplus passed to the first partner below still fits.
        b += std::min(difference, maximum[first] + maximum[second] - (a + b));
        if (b > maximum[second]) {
            a += b - maximum[second];
            b = maximum[second];
        }
    }
}

bool breaksLimits(const LineRecord& record, std::span<const int32_t, kLineCount> minimum,
                  std::span<const int32_t, kLineCount> maximum, int32_t players) {
    int32_t sum = 0;
    for (int line = 0; line < kLineCount; ++line) {
        sum += record.counts[line];
        if (record.counts[line] < minimum[line] || record.counts[line] > maximum[line]) return true;
    }
    return sum != players;
}

}  // namespace

void TMFORM_create(FormationSource source) {
    state = {};
    state.exists = true;
    state.source = source;
}

void TMFORM_free() {
    state = {};
}

bool TMFORM_exists() {
    return state.exists;
}

// The sheet is fetched into a local first, so a failure leaves both the state and the caller's
// values as they were.
bool TMFORM_load(int32_t team, int32_t formation, LineRecords& lines, StrategyValues& strategies) {
    KddbTeamSheet sheet;
    if (!loadSheet(team, sheet)) return false;
    state.team = team;
    state.formation = std::clamp(formation, 0, kTacticSetCount - 1);
    state.saved = sheet;
    state.working = sheet;
    readSheet(sheet);
    lines = state.lines;
    strategies = state.strategies;
    return true;
}

void TMFORM_setformation(int32_t formation) {
    state.formation = std::clamp(formation, 0, kTacticSetCount - 1);
}

int32_t TMFORM_formation() {
    return state.formation;
}

bool TMFORM_setlines(LineRecords& lines) {
    // One player or none leaves nothing to balance, and the limit of players less one below would
    // allow no one in any line.
    if (state.playerCount <= 1) {
        state.lines = lines;
        return true;
    }
    std::array<int32_t, kLineCount> minimum = kMinPerLine;
    std::array<int32_t, kLineCount> maximum = kMaxPerLine;
    for (int line = 0; line < kLineCount; ++line) {
        if (state.playerCount < kFewestForFullLines) minimum[line] = 0;
        maximum[line] = std::min(maximum[line], state.playerCount - 1);
    }
    const LineRecords asGiven = lines;
    for (int set = 0; set < kTacticSetCount; ++set) {
        if (breaksLimits(lines[set], minimum, maximum, state.playerCount)) {
            balance(lines[set], state.lines[set], minimum, maximum);
        }
        applyOptionRules(lines[set]);
    }
    // Assigned only after the loop, because balance needs the previous counts to see which line
    // was changed.
    state.lines = lines;
    // The rebuilt sheet is unpacked again, so the counts handed back are those that it really
    // holds and may differ from the ones balanced above.
    TMFORM_apply(state.working);
    lines = state.lines;
    return lines == asGiven;
}

void TMFORM_store(KddbTeamSheet& sheet) {
    if (&sheet != &state.working) sheet = state.working;
    storeInto(sheet);
}

void TMFORM_apply(KddbTeamSheet& sheet) {
    TMFORM_store(sheet);
    if (state.source == FormationSource::Database) {
        // The check runs once with each formation as the current set; afterwards the one being
        // edited becomes current again.
        for (uint8_t set = 0; set < kTacticSetCount; ++set) {
            sheet.currentSet = set;
            KDDB_checkteamsheet(sheet, static_cast<TeamId>(state.team));
        }
        sheet.currentSet = static_cast<uint8_t>(state.formation);
    } else {
        // The match receives the sheet and is then read back, so that editing goes on with what
        // the match holds.
        SHEET_setformations(sheet, state.team);
        SHEET_copytactics(sheet, state.team);
    }
    state.working = sheet;
    readSheet(sheet);
}

// The lines, strategies and offsets are not unpacked from the new sheet, so a later TMFORM_store
// writes the old ones over it.
void TMFORM_setsheet(const KddbTeamSheet& sheet) {
    state.working = sheet;
}

void TMFORM_getsheet(KddbTeamSheet& sheet) {
    sheet = state.working;
}

void TMFORM_save() {
    TMFORM_store(state.working);
    if (state.source == FormationSource::Database) {
        KDDB_putteamsheet(state.working, static_cast<TeamId>(state.team));
    } else {
        SHEET_setformations(state.working, state.team);
    }
    state.saved = state.working;
}

// Packs the pending edits into a scratch copy, so that asking alters nothing.
FormationChange TMFORM_changed() {
    KddbTeamSheet scratch = state.working;
    storeInto(scratch);
    FormationChange change{.changed = !sameTactics(scratch, state.saved)};
    if (state.source == FormationSource::Database) {
        const KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
        change.hasRecord = KDDB_listfind(sheets, static_cast<uint16_t>(state.team)).has_value();
        // A changed team without a record would use one up: with none free the result is -1, which
        // tells the caller that there is no room.
        change.freeRecords = KDDB_listspace(sheets) - (!change.hasRecord && change.changed ? 1 : 0);
    }
    return change;
}

void TMFORM_reload(LineRecords& lines, StrategyValues& strategies) {
    // TMFORM_load reads from the match, so the saved sheet has to be put back there first.
    if (state.source == FormationSource::Match) SHEET_setformations(state.saved, state.team);
    TMFORM_load(state.team, state.formation, lines, strategies);
}

void TMFORM_setmarker(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    state.markerBox = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1)};
}

// Sets the unit that offsets are scaled by, not the box that places are laid out in. The offsets
// are read anew from the working sheet, so drags not yet stored are lost.
void TMFORM_setpitchsize(int32_t width, int32_t height) {
    state.unit = {static_cast<float>(width), static_cast<float>(height)};
    readOffsets(state.working);
}

// Lists a marker for each used slot, its base scaled into the marker box and its offset added. In
// a box 200 wide that starts at 10, a place at x 150 has its base at 30 + 10 = 40.
FormationMarkers TMFORM_positions(int32_t formation) {
    FormationMarkers list;
    if (formation < 0 || formation >= kTacticSetCount) return list;
    const TacticSet& set = state.working.sets[formation];
    const LineRecord& lines = state.lines[formation];
    const float width = std::trunc(state.markerBox.x1 - state.markerBox.x0);
    const float height = std::trunc(state.markerBox.y1 - state.markerBox.y0);
    for (int place = 0; place < kFormationPlaceCount && list.count < static_cast<int32_t>(list.markers.size());
         ++place) {
        if (!set.slots[place].used) continue;
        const PlaceBase& base = kPlaceBases[place];
        FePoint at = base.at;
        if ((base.line == kMidfieldLine || base.line == kAttackLine) && lines.options[base.line] == kLineStaggered) {
            const int count = std::clamp(lines.counts[base.line], 0, kPlacesPerLine);
            const int index = (place - kFirstDefencePlace) % kPlacesPerLine;
            at.x += kStaggerShifts[count][index].x;
            at.y += kStaggerShifts[count][index].y;
        }
        FormationMarker& marker = list.markers[list.count++];
        // Unused slots leave no gap in the list, so a marker's index is not its slot number and
        // the slot is kept with it.
        marker.slot = place;
        marker.line = base.line;
        marker.base = {std::round(at.x / kPitchUnits * width) + std::round(state.markerBox.x0),
                       std::round(at.y / kPitchUnits * height) + std::round(state.markerBox.y0)};
        const FePoint offset = state.offsets[formation][place];
        marker.position = {marker.base.x + offset.x, marker.base.y + offset.y};
    }
    return list;
}

FormationMarkers TMFORM_convertcurrent() {
    return TMFORM_positions(state.formation);
}

// The values are a screen offset from the marker's base, not a position, and reach the sheet only
// with the next TMFORM_store.
void TMFORM_setposition(int32_t slot, int32_t dx, int32_t dy) {
    if (slot < 0 || slot >= kFormationPlaceCount) return;
    state.offsets[state.formation][slot] = {static_cast<float>(dx), static_cast<float>(dy)};
}

std::optional<KddbPlayerInfo> TMFORM_slotplayer(int32_t slot) {
    if (slot < 0 || slot >= kFormationPlaceCount) return std::nullopt;
    const FormationSlot& place = state.working.sets[state.formation].slots[slot];
    if (!place.used) return std::nullopt;
    if (state.source == FormationSource::Match) {
        if (state.team != 0 && state.team != 1) return std::nullopt;
        const MatchSide& side = matchsettings.sides[state.team];
        if (place.player >= side.squadsize) return std::nullopt;
        return side.players[place.player];
    }
    return KDDB_getsquadplayer(place.player, static_cast<TeamId>(state.team));
}

int32_t TMFORM_slotsquadnumber(int32_t slot) {
    const std::optional<KddbPlayerInfo> player = TMFORM_slotplayer(slot);
    return player ? player->shirtNumber : 0;
}

void TMFORM_setvalues(const StrategyValues& strategies) {
    state.strategies = strategies;
}

int32_t TMFORM_currentvalue() {
    return state.strategies[state.formation];
}

// Replaces rather than moves: when only one of the two stands on the sheet, the other simply takes
// his place.
void TMFORM_swapplayers(uint16_t first, uint16_t second) {
    const auto swapped = [&](uint16_t& player) {
        if (player == first) {
            player = second;
        } else if (player == second) {
            player = first;
        }
    };
    for (FormationSlot& slot : state.working.sets[0].slots) swapped(slot.player);
    for (uint16_t& player : state.working.leftOut) swapped(player);
    if (state.source == FormationSource::Database) KDDB_checkteamsheet(state.working, static_cast<TeamId>(state.team));
}

TakerRoles TMFORM_getroles() {
    TakerRoles roles{};
    std::ranges::copy(state.working.takers, roles.begin());
    return roles;
}

bool TMFORM_setrole(int32_t role, int32_t player) {
    if (role < 0 || role >= kSheetTakerCount) return false;
    if (state.source == FormationSource::Match) {
        // A match's sheet names its squad entries, not players.
        if (state.team != 0 && state.team != 1) return false;
        const MatchSide& side = matchsettings.sides[state.team];
        int32_t entry = -1;
        for (uint32_t at = 0; at < side.squadsize && at < side.players.size(); ++at) {
            if (side.players[at].id == player) entry = static_cast<int32_t>(at);
        }
        if (entry < 0) return false;
        player = entry;
    }
    const auto isPenaltyRole = [](int32_t r) { return r >= kFirstPenaltyTaker; };
    if (isPenaltyRole(role)) {
        // The role itself is skipped, so giving a penalty to the player who already has it
        // succeeds. Corners and free kicks may share a player.
        for (int other = kFirstPenaltyTaker; other < kSheetTakerCount; ++other) {
            if (other != role && state.working.takers[other] == player) return false;
        }
    }
    state.working.takers[role] = static_cast<uint16_t>(player);
    return true;
}

int32_t TMFORM_playercount() {
    return state.playerCount;
}

int32_t TMFORM_team() {
    return state.team;
}

FormationSource TMFORM_source() {
    return state.source;
}
