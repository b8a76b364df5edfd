/*
 * Turns stored team sheets into sheets that fit the present squad, and packs them back into their
 * records. One set of mapping templates serves both directions: with a FieldReader they fill the
 * sheet, with a FieldWriter the record. A fetch unpacks or builds the sheet, takes off players who
 * cannot play, resizes the three sets and then refills them, in that order. The first set leads:
 * its players are stored, while the other two are given theirs from it. A store clamps the current
 * set, rearranges it if its style has changed, and then writes.
 */
#include "game/data/database/team_sheets.h"

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_layouts.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"

namespace {

constexpr int kStoredPlaces = static_cast<int>(SideSize::Eleven);
constexpr int kClubMatchSquad = 16;
constexpr int kNationalMatchSquad = 22;
constexpr uint8_t kMaxSpareSetting = 3;
constexpr std::array<uint8_t, kTacticSetCount> kDefaultFormationNumbers = {2, 4, 0};

// The stored sheet is 28 words.
constexpr BitField inWord(int word, int first, int count) {
    return {4 * word, first, count};
}
constexpr BitField playerField(int word, int first = 0) {
    return inWord(word, first, kPlayerIdField.count);
}
constexpr int kFirstLineUpWord = 1;
constexpr int kFirstTakerWord = 12;
constexpr int kFirstStyleWord = 23;
// The left-out players take bits that the other fields leave free. The one in word 24 starts at
// bit 16 because the third set's style fills the lower half, and the one in word 0 ends below the
// spare flag at bit 25.
constexpr std::array<BitField, kMaxLeftOut> kLeftOutFields = {
    playerField(21),     playerField(22), playerField(24, 16), playerField(0, 11), playerField(25),
    playerField(25, 14), playerField(26), playerField(26, 14), playerField(27)};
constexpr BitField kFormationCopyField = inWord(0, 30, 2);

// The offsets fill the upper bits of the words that hold players, three to a word.
constexpr int kOffsetBits = 6;
constexpr int kOffsetsPerWord = 3;

// Offsets are stored from zero up by subtracting kMinSlotOffset, and the last line adds it again,
// which restores the value after a read. Number 25 goes to word 1 + 25 / 3 = 9, in the second
// group of six bits above the player id, since 25 % 3 = 1.
void mapOffset(const auto& field, int number, int8_t& offset) {
    int stored = offset - kMinSlotOffset;
    const int first = kPlayerIdField.count + kOffsetBits * (number % kOffsetsPerWord);
    field(inWord(kFirstLineUpWord + number / kOffsetsPerWord, first, kOffsetBits), stored);
    offset = static_cast<int8_t>(stored + kMinSlotOffset);
}

// A style takes 16 bits, so sets 0, 1 and 2 start at bytes 92, 94 and 96. The fields leave no bit
// over, from the defenders at bit 0 to the formation at bits 13 to 15.
void mapStyle(const auto& field, int setIndex, TacticSet& set) {
    const int byte = 4 * kFirstStyleWord + 2 * setIndex;
    field({byte, 0, 3}, set.style.defenders, kPlacesPerLine);
    field({byte, 3, 3}, set.style.midfielders, kPlacesPerLine);
    field({byte, 6, 3}, set.style.forwards, kPlacesPerLine);
    field({byte, 9, 1}, set.style.goalkeeper);
    field({byte, 10, 1}, set.style.sweeper);
    field({byte, 11, 1}, set.style.midfieldShape);
    field({byte, 12, 1}, set.style.attackShape);
    field({byte, 13, 3}, set.formation, kMaxFormationNumber);
}

// Only the places in use are stored, and only the first set's players.
void mapPlaces(const auto& field, int setIndex, TacticSet& set) {
    // Places are numbered by their order among those the style uses, not by their slot, so the
    // style must be mapped first. A set takes 22 numbers, eleven for x and then eleven for y: the
    // fourth place in use of set 1 has x at 22 + 3 = 25 and y at 36.
    int stored = 0;
    for (int place = 0; place < kFormationPlaceCount && stored < kStoredPlaces; ++place) {
        if (!styleUsesPlace(set.style, place)) continue;
        FormationSlot& slot = set.slots[place];
        mapOffset(field, 2 * kStoredPlaces * setIndex + stored, slot.x);
        mapOffset(field, 2 * kStoredPlaces * setIndex + kStoredPlaces + stored, slot.y);
        if (setIndex == 0) field(playerField(kFirstLineUpWord + stored), slot.player);
        ++stored;
    }
}

void mapStoredSheet(const auto& field, KddbTeamSheet& sheet) {
    field(inWord(0, 25, 1), sheet.spareFlag);
    field(inWord(24, 30, 2), sheet.spareSettings[0]);
    field(inWord(0, 26, 2), sheet.spareSettings[1]);
    field(inWord(0, 28, 2), sheet.spareSettings[2]);
    for (int index = 0; index < kTacticSetCount; ++index) {
        mapStyle(field, index, sheet.sets[index]);
        mapPlaces(field, index, sheet.sets[index]);
    }
    for (int role = 0; role < kSheetTakerCount; ++role) field(playerField(kFirstTakerWord + role), sheet.takers[role]);
    for (int index = 0; index < kMaxLeftOut; ++index) field(kLeftOutFields[index], sheet.leftOut[index]);
}

int availableCount(LineUpCandidates squad) {
    return static_cast<int>(std::ranges::count(squad, true, &LineUpCandidate::available));
}

// Takes the players who have left or cannot play off the pitch, and notes where the others stand. True when a place
// is then empty.
bool dropMissingPlayers(TacticSet& set, std::span<LineUpCandidate> squad) {
    // A player found a second time already has a formerPlace and loses the later place. An empty
    // place counts as changed too, so a new sheet, with nobody on it yet, is sent on to be filled.
    bool changed = false;
    for (uint8_t place = 0; place < kFormationPlaceCount; ++place) {
        FormationSlot& slot = set.slots[place];
        if (!slot.used) continue;
        const auto player = std::ranges::find(squad, slot.player, &LineUpCandidate::id);
        if (player != squad.end() && player->available && !player->formerPlace) {
            player->formerPlace = place;
        } else {
            slot.player = kNoPlayerId;
            changed = true;
        }
    }
    return changed;
}

// The first set is given as many places as the team can fill, and the other two move with it a player at a time,
// so that sets of one size stay of one size. True when the first set changed.
bool resizeSets(KddbTeamSheet& sheet, const TeamStyle& usual, int available, SideSize size) {
    const TeamStyle before = sheet.sets[0].style;
    // A stored sheet holds the places of eleven players a set; a set with more comes from a damaged record.
    for (TacticSet& set : sheet.sets) {
        while (set.style.players() > kStoredPlaces) --*KDDB_linetoreduce(set.style);
    }
    const auto first = [&] { return sheet.sets[0].style.players(); };
    // With 11 in the first set and 9 players available, two rounds turn 11 into 9 and a set of 10
    // into 8. The wanted size only limits the growth below.
    while (first() > available) {
        for (TacticSet& set : sheet.sets) {
            if (uint8_t* line = KDDB_linetoreduce(set.style)) --*line;
        }
    }
    while (first() < std::min(available, static_cast<int>(size))) {
        // Growth stops at the usual shape even when more players are available. The count is
        // compared after the round, because a first set that gained nobody would keep the loop
        // running for ever.
        const int players = first();
        for (TacticSet& set : sheet.sets) {
            uint8_t* line = KDDB_linetoadd(set.style, usual);
            if (line && set.style.players() < kStoredPlaces) ++*line;  // never past the places a sheet stores
        }
        if (first() == players) break;  // the first set already has its usual shape
    }
    for (TacticSet& set : sheet.sets) KDDB_occupyplaces(set);
    return sheet.sets[0].style != before;
}

void clearPlayers(TacticSet& set) {
    for (FormationSlot& slot : set.slots) slot.player = kNoPlayerId;
}

// The other sets rearrange the first set's players and keep its goalkeeper in goal.
void fillFromFirstSet(TacticSet& set, const TacticSet& first, LineUpCandidates squad) {
    // `set` must not be the first set itself, or this would wipe the players before they are read.
    clearPlayers(set);
    KDDB_fillplaces(FillMode::Preferred, KDDB_placedcandidates(squad, first), set);
    const std::optional<int> keeperPlace = placeOfPlayer(set, first.slots[kGoalkeeperPlace].player);
    // A set without a goalkeeper's place keeps the keeper where he is, rather than in a place it does not use.
    if (keeperPlace && set.slots[kGoalkeeperPlace].used) {
        // A swap, not a copy: the player who stood in goal takes the keeper's old place, so nobody
        // is lost or listed twice.
        std::swap(set.slots[*keeperPlace].player, set.slots[kGoalkeeperPlace].player);
    }
}

void fillOtherSets(KddbTeamSheet& sheet, LineUpCandidates squad) {
    for (TacticSet& set : std::span(sheet.sets).subspan(1)) fillFromFirstSet(set, sheet.sets[0], squad);
}

// A club with 20 players asks for 20 - 16 = 4 to be left out, a national team with 23 for one.
void pickLeftOut(KddbTeamSheet& sheet, const KddbTeamInfo& team, LineUpCandidates squad) {
    KDDB_picksubstitutes(sheet, squad, team.squadCount - (team.isClub ? kClubMatchSquad : kNationalMatchSquad));
}

void KDDB_clearsheetplaces(KddbTeamSheet& sheet) {
    for (TacticSet& set : sheet.sets) set.slots = {};
    sheet.takers = {};
    sheet.leftOut = {};
}

// For five a side all three sets start from the team's usual formation; otherwise the second is
// defensive and the third attacking.
void setDefaultStyles(KddbTeamSheet& sheet, const KddbTeamInfo& team, SideSize size) {
    const std::array<uint8_t, kTacticSetCount> entries = {team.formation, kDefensiveFormation, kAttackingFormation};
    for (int index = 0; index < kTacticSetCount; ++index) {
        sheet.sets[index].formation = kDefaultFormationNumbers[index];
        sheet.sets[index].style = kFormationDefaults[size == SideSize::Five ? team.formation : entries[index]];
    }
}

void clampSet(TacticSet& set) {
    const auto atMost = [](uint8_t& value, int most) { value = static_cast<uint8_t>(std::min<int>(value, most)); };
    TeamStyle& style = set.style;
    atMost(set.formation, kMaxFormationNumber);
    for (uint8_t* line : {&style.defenders, &style.midfielders, &style.forwards}) atMost(*line, kPlacesPerLine);
    for (uint8_t* flag : {&style.goalkeeper, &style.sweeper, &style.midfieldShape, &style.attackShape})
        atMost(*flag, 1);
    for (FormationSlot& slot : set.slots) {
        slot.x = std::clamp<int8_t>(slot.x, kMinSlotOffset, kMaxSlotOffset);
        slot.y = std::clamp<int8_t>(slot.y, kMinSlotOffset, kMaxSlotOffset);
    }
}

// A new style is played by the same players, as far as they go.
void rearrangeFirstSet(KddbTeamSheet& sheet, const KddbTeamInfo& team, LineUpCandidates squad) {
    TacticSet& set = sheet.sets[0];
    const std::vector<LineUpCandidate> onPitch = KDDB_placedcandidates(squad, set);
    const PlayerId keeper = set.slots[kGoalkeeperPlace].player;
    clearPlayers(set);
    sheet.players = static_cast<uint8_t>(KDDB_occupyplaces(set));
    if (set.slots[kGoalkeeperPlace].used) set.slots[kGoalkeeperPlace].player = keeper;
    // The players who were on the pitch are offered first; the second call offers the whole squad
    // for places still empty, as when the new style has one player more.
    KDDB_fillplaces(FillMode::Preferred, onPitch, set);
    KDDB_fillplaces(FillMode::Preferred, squad, set);
    KDDB_assignroles(sheet, squad, SideSize::Eleven);
    fillOtherSets(sheet, squad);
    pickLeftOut(sheet, team, squad);
}

// A sheet whose team cannot be read counts towards neither total.
int countSheets(bool ofClubs) {
    return static_cast<int>(std::ranges::count_if(KDDB_listids(KDDB_list(KddbListId::TeamSheets)), [&](TeamId id) {
        const std::optional<KddbTeamInfo> team = KDDB_getteaminfo(id);
        return team && team->isClub == ofClubs;
    }));
}

}  // namespace

// Keeps the squad's order. A player who cannot be read stays in the list with default values.
std::vector<LineUpCandidate> KDDB_listcandidates(const KddbTeamInfo& team) {
    std::vector<LineUpCandidate> squad;
    squad.reserve(team.squadCount);
    for (const PlayerId id : team.players()) {
        const KddbPlayerInfo player = KDDB_getplayer(id).value_or(KddbPlayerInfo{});
        const KddbPlayerStats stats = KDDB_getplayerstats(id);
        squad.push_back({.id = id,
                         .grade = player.grade,
                         .preferredPlace = KDDB_teamplayerposition(player, team),
                         .shotPower = player.skills[PlayerSkill::ShotPower],
                         .shotAccuracy = player.skills[PlayerSkill::ShotAccuracy],
                         .regular = team.isClub ? player.clubRegular : player.nationalRegular,
                         .available = stats.available(),
                         .injured = stats.injury != 0});
    }
    return squad;
}

KddbTeamSheet KDDB_getteamsheet(const KddbTeamInfo& team, SideSize size) {
    KddbTeamSheet sheet{.team = team.id};
    const KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
    const std::optional<int> stored = KDDB_listfind(sheets, team.id);
    if (stored) {
        mapStoredSheet(FieldReader{sheets.record(*stored)}, sheet);
    } else {
        setDefaultStyles(sheet, team, size);
    }

    TacticSet& first = sheet.sets[0];
    std::vector<LineUpCandidate> squad = KDDB_listcandidates(team);
    KDDB_occupyplaces(first);
    // Both calls must run, so their results are kept apart: joining them with || would skip the
    // resizing, which also shapes the other two sets, whenever a player was missing.
    const bool changed = dropMissingPlayers(first, squad);
    const bool resized = resizeSets(sheet, kFormationDefaults[team.formation], availableCount(squad), size);
    sheet.players = static_cast<uint8_t>(first.style.players());
    if (sheet.players == 0) {
        KDDB_clearsheetplaces(sheet);
        return sheet;
    }
    if (changed || resized) {
        // Refit is for a stored sheet whose first set changed its style. A new sheet, or one that
        // only has places to refill, uses Preferred. If neither flag is set, the stored line-up
        // and takers stand.
        KDDB_fillplaces(stored && resized ? FillMode::Refit : FillMode::Preferred, squad, first);
        KDDB_assignroles(sheet, squad, size);
    }
    fillOtherSets(sheet, squad);
    pickLeftOut(sheet, team, squad);
    return sheet;
}

std::optional<KddbTeamSheet> KDDB_getteamsheet(TeamId team, SideSize size) {
    const std::optional<KddbTeamInfo> summary = KDDB_getteaminfo(team);
    if (!summary) return std::nullopt;
    return KDDB_getteamsheet(*summary, size);
}

std::optional<KddbTeamSheet> KDDB_teamsheetfor(TeamId team, SideSize size, uint8_t currentSet) {
    std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(team, size);
    // Set after the fetch, so that a sheet built afresh has the set that the caller asked for too.
    if (sheet) sheet->currentSet = currentSet;
    return sheet;
}

// Only the current set is clamped and compared; the other two stay as the caller passed them,
// unless the first set is rearranged, which refills them.
bool KDDB_checkteamsheet(KddbTeamSheet& sheet, TeamId team) {
    const std::optional<KddbTeamInfo> summary = KDDB_getteaminfo(team);
    if (!summary) return false;
    sheet.currentSet = std::min<uint8_t>(sheet.currentSet, kTacticSetCount - 1);
    sheet.spareFlag = std::min<uint8_t>(sheet.spareFlag, 1);
    for (uint8_t& setting : sheet.spareSettings) setting = std::min(setting, kMaxSpareSetting);
    TacticSet& set = sheet.sets[sheet.currentSet];
    clampSet(set);
    if (KDDB_linecounts(set) == set.style) return true;

    const std::vector<LineUpCandidate> squad = KDDB_listcandidates(*summary);
    if (sheet.currentSet == 0) {
        rearrangeFirstSet(sheet, *summary, squad);
    } else {
        KDDB_occupyplaces(set);
        fillFromFirstSet(set, sheet.sets[0], squad);
    }
    return true;
}

bool KDDB_putteamsheet(KddbTeamSheet& sheet, TeamId team) {
    if (!KDDB_teamexists(team)) return false;
    KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
    // The record is claimed before the check, so a full list leaves the caller's sheet untouched.
    const std::optional<int> index = KDDB_listgetoradd(sheets, team);
    if (!index) return false;
    KDDB_checkteamsheet(sheet, team);
    mapStoredSheet(FieldWriter{sheets.record(*index)}, sheet);
    writeBits(sheets.record(*index), kFormationCopyField, sheet.sets[0].formation);
    return true;
}

bool KDDB_storeteamsheet(KddbTeamSheet& sheet, TeamId team, uint8_t currentSet) {
    // Set before storing, because the check works on the current set. On failure the caller's
    // sheet gets its earlier value back.
    const uint8_t before = std::exchange(sheet.currentSet, currentSet);
    if (KDDB_putteamsheet(sheet, team)) return true;
    sheet.currentSet = before;
    return false;
}

// Those on the pitch pass without a look at their statistics. Membership of the squad is not
// tested, so callers must ask only about the team's own players.
bool KDDB_playerusable(PlayerId player, const KddbTeamSheet& sheet) {
    if (placeOfPlayer(sheet.sets[0], player)) return true;
    return !KDDB_findid(player, sheet.leftOut) && KDDB_getplayerstats(player).available();
}

int KDDB_countclubsheets() {
    return countSheets(true);
}

int KDDB_countnationalsheets() {
    return countSheets(false);
}
