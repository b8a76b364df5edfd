/*
 * Keeps the one record of the next match and everything the menus derive from it. Setting a team
 * also looks up its name and, for side 0, its stadium, so the record can be shown or sent without
 * another lookup. The write and read functions turn it into a fixed byte form and back, and must
 * go through the fields in the same order. The flag, bar and list functions only read the choices.
 * A small state beside the record says whether a finished competition has earned an extra match,
 * and the functions at the end work it out and start that match.
 */
#include "game/screens/setup/match_setup.h"

#include <algorithm>

#include "game/data/database/database.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/net/host.h"
#include "game/screens/screens.h"
#include "game/screens/setup/host.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/text_format.h"

namespace {

// The network layer has its own constant for the size of the record; the build stops if the two
// part ways.
static_assert(kMatchSetupBytes == kNetMatchSetupBytes);
constexpr int16_t kNoneOnTheWire = -1;
constexpr int kHighestTeamId = 0x7FF;
constexpr int kHighestGroupId = 0xFFF;
constexpr int32_t kHighestStadium = 18;

// The emblem number is stored because it does not follow from the row: list 50 in row 8 has emblem
// 9, and list 41 in row 9 has emblem 8.
struct GroupRow {
    GroupId group;
    int emblem;
};
constexpr std::array<GroupRow, kSetupGroupCount> kGroupRows = {{
    {195, 0},
    {39, 1},
    {37, 2},
    {40, 3},
    {48, 4},
    {38, 5},
    {42, 6},
    {196, 7},
    {50, 9},
    {41, 8},
    {52, 10},
    {43, 11},
    {284, 13},
    {45, 12},
}};
using GroupOrder = std::array<uint8_t, kSetupGroupCount>;
// One line for each language, each holding every index into kGroupRows once. In language 2 the
// first row shown is index 4, which is list 48 with emblem 4.
constexpr std::array<GroupOrder, kLanguageCount> kGroupOrders = {{
    {0, 1, 4, 2, 3, 5, 6, 7, 8, 9, 11, 10, 12, 13},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    {4, 2, 0, 1, 8, 9, 11, 3, 5, 6, 7, 10, 12, 13},
    {0, 1, 4, 2, 3, 5, 6, 7, 8, 10, 9, 11, 12, 13},
    {0, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    {4, 0, 1, 8, 9, 11, 3, 6, 2, 5, 7, 10, 12, 13},
    {4, 0, 1, 11, 8, 9, 3, 6, 2, 5, 7, 10, 12, 13},
    {0, 1, 2, 3, 6, 5, 7, 8, 9, 10, 4, 11, 12, 13},
}};

// competitionTeam and competitionSide mean something only while competition is EarnedMatch; side 0
// stands for the winner and 1 for the runner-up.
struct SetupState {
    FEMatchSetup record;
    CompetitionState competition = CompetitionState::None;
    TeamId competitionTeam = kNoTeamId;
    int competitionSide = 0;
    bool replayLoaded = false;
};

SetupState setup;

bool isSide(int side) {
    return side == 0 || side == 1;
}

int16_t onTheWire(uint16_t id) {
    return id == 0 ? kNoneOnTheWire : static_cast<int16_t>(id);
}

// A plain 0 is refused, because none travels as -1 and has no second spelling. With the team limit
// 2047 is accepted and 2048 is not. An empty result means a bad value, while a result holding 0
// means none.
std::optional<uint16_t> fromTheWire(int16_t value, int highest) {
    if (value == kNoneOnTheWire) return uint16_t{0};
    if (value <= 0 || value > highest) return std::nullopt;
    return static_cast<uint16_t>(value);
}

// A team without info leaves the old name and stadium in place. The field is cleared first and at
// most 63 characters are copied, so a terminator always remains. The stadium of side 0 goes into
// the record and the options together, which keeps the two equal.
void nameSide(int side, TeamId team, bool storesStadium) {
    const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(team);
    if (!info) return;
    const std::string name = formattext("%s", info->fullName.view());
    std::array<char, kTeamNameBytes>& field = setup.record.names[side];
    field.fill('\0');
    std::copy_n(name.begin(), std::min(name.size(), kTeamNameBytes - 1), field.begin());
    if (side != 0 || !storesStadium) return;
    setup.record.homeStadium = info->stadium;
    OPTIONS_current().stadium = info->stadium;
}

GameMode gameMode() {
    return OPTIONS_current().gameMode;
}

}  // namespace

// The layout is 2 bytes for the flag, 16 for eight ids, 2 of padding, 4 for the stadium and 2
// times 64 for the names, 152 in all.
std::array<uint8_t, kMatchSetupBytes> FESETUP_write(const FEMatchSetup& record) {
    ByteWriter out;
    out.u16(record.competition ? 1 : 0);
    for (const auto& pair : {record.teams, record.groups, record.fixtureTeams, record.fixtureGroups}) {
        for (const uint16_t id : pair) out.i16(onTheWire(id));
    }
    // The padding brings the stadium to offset 20, a multiple of four; the read skips the same two
    // bytes.
    out.u16(0);
    out.i32(record.homeStadium);
    for (const auto& name : record.names) out.bytes(asBytes(std::string_view(name.data(), name.size())));
    const Bytes bytes = out.take();
    std::array<uint8_t, kMatchSetupBytes> wire{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), wire.size()), wire.begin());
    return wire;
}

// Fills a local record and carries on past a bad field, gathering the verdict in one flag, so the
// module's own record is not touched whatever arrives.
std::optional<FEMatchSetup> FESETUP_read(std::span<const uint8_t, kMatchSetupBytes> bytes) {
    ByteReader in(bytes);
    FEMatchSetup record;
    const uint16_t competition = in.u16();
    record.competition = competition != 0;
    bool sound = competition <= 1;
    for (std::array<uint16_t, 2>* pair : {&record.teams, &record.groups, &record.fixtureTeams, &record.fixtureGroups}) {
        // The two team pairs and the two list pairs share one loop, so the address of the pair
        // decides which limit holds.
        const int highest = pair == &record.teams || pair == &record.fixtureTeams ? kHighestTeamId : kHighestGroupId;
        for (uint16_t& id : *pair) {
            const std::optional<uint16_t> value = fromTheWire(in.i16(), highest);
            sound = sound && value;
            id = value.value_or(0);
        }
    }
    in.skip(2);
    record.homeStadium = in.i32();
    sound = sound && record.homeStadium >= 0 && record.homeStadium <= kHighestStadium;
    for (auto& name : record.names) {
        const ByteSpan field = in.bytes(kTeamNameBytes);
        // A name must have its terminator inside the field, as the names written by nameSide do.
        sound = sound && std::ranges::find(field, 0) != field.end();
        std::ranges::copy(field, name.begin());
    }
    if (!in.ok() || !sound) return std::nullopt;
    return record;
}

// The caller gets the live record. An id written through it brings no name or stadium along; the
// team setters do that.
FEMatchSetup& FESETUP_record() {
    return setup.record;
}

void FESETUP_setteam(int side, TeamId team) {
    if (!isSide(side)) return;
    setup.record.teams[side] = team;
    nameSide(side, team, true);
}

void FESETUP_setkit(int side, GroupId group) {
    if (isSide(side)) setup.record.groups[side] = group;
}

TeamId FESETUP_team(int side) {
    return isSide(side) ? setup.record.teams[side] : kNoTeamId;
}

GroupId FESETUP_kit(int side) {
    return isSide(side) ? setup.record.groups[side] : kNoGroupId;
}

// Both pairs share the names and the home stadium, so whichever team setter ran last for a side
// decides what is shown for it.
void FESETUP_setteam2(int side, TeamId team) {
    if (!isSide(side)) return;
    setup.record.fixtureTeams[side] = team;
    nameSide(side, team, true);
}

void FESETUP_setkit2(int side, GroupId group) {
    if (isSide(side)) setup.record.fixtureGroups[side] = group;
}

TeamId FESETUP_team2(int side) {
    return isSide(side) ? setup.record.fixtureTeams[side] : kNoTeamId;
}

GroupId FESETUP_kit2(int side) {
    return isSide(side) ? setup.record.fixtureGroups[side] : kNoGroupId;
}

// The view points into the record: it has to be copied if it must outlive the next change of that
// side's team.
std::string_view FESETUP_teamname(int side) {
    if (!isSide(side)) return {};
    const auto& name = setup.record.names[side];
    return {name.data(), static_cast<size_t>(std::ranges::find(name, '\0') - name.begin())};
}

int32_t FESETUP_homestadium() {
    return setup.record.homeStadium;
}

std::optional<KddbTeamInfo> FESETUP_teaminfo(TeamId team) {
    if (!FE_ispausemode()) return KDDB_getteaminfo(team);
    if (team > 1) return std::nullopt;
    return matchsettings.sides[team].team;
}

// Only the first pair and the competition flag are cleared; the second pair, the names and the
// stadium stay. The pause menus leave everything as it is.
void FESETUP_reset() {
    if (FE_ispausemode()) return;
    setup.record.teams = {kNoTeamId, kNoTeamId};
    setup.record.groups = {kNoGroupId, kNoGroupId};
    setup.record.competition = false;
    EDITOR_clearunsaved();
}

// Only the away side is tested, so a home team chosen without an opponent is replaced by the
// default as well.
void FESETUP_defaultteams() {
    if (FESETUP_team(1) != kNoTeamId) return;
    FESETUP_setkit(0, kDefaultHomeGroup);
    FESETUP_setteam(0, kDefaultHomeTeam);
    FESETUP_setkit(1, kDefaultAwayGroup);
    FESETUP_setteam(1, kDefaultAwayTeam);
}

// Does nothing unless a competition was entered or the options are dirty, so the main menu can
// call it on each entry. The defaults go in first, the reload comes after them, and the match,
// language and audio settings are applied last so that they take the final values.
void FESETUP_endcompetition() {
    const bool reload = optionsdirty();
    if (!setup.record.competition && !reload) return;
    OPTIONS_setdefaults(OPTIONS_current());
    KDDB_clearstats();
    reloadoptionsifdirty();
    TMSCR_clearchanged();
    setup.record.competition = false;
    OPTIONS_applytomatch(OPTIONS_current());
    OPTIONS_applylanguage(OPTIONS_current());
    OPTIONS_applyaudio(OPTIONS_current());
}

// The averages of real squads run from about 28 to 47; the halving truncates before the scaling.
int FESETUP_barvalue(uint8_t average) {
    constexpr int kLowestAverage = 27;
    // An average of 40 gives 13, halved to 6, and so 60. At 28 or below the halving gives 0, which
    // is raised to 10; at 47 the result of 100 is cut to 99.
    const int value = std::max(average - kLowestAverage, 1) / 2 * 10;
    return std::clamp(value, 10, 99);
}

// A team without info gets bars of 0, a value that no real average can give.
TeamBars FESETUP_teambars(TeamId team) {
    const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(team);
    if (!info) return {};
    const auto bar = FESETUP_barvalue;
    const TeamAverages& averages = info->averages;
    return {bar(averages.overall), bar(averages.defending), bar(averages.shooting), bar(averages.passing),
            bar(averages.speed)};
}

// Two equal colours are kept apart by putting the third between them: shirt 1 and 2 with shorts 1
// gives 1, 2, 1, and with shorts 2 it gives 2, 1, 2. Equal shirt colours need no case of their
// own, as the shorts already stand in the middle.
std::array<uint8_t, 3> FESETUP_teamcolours(const KddbTeamInfo& team) {
    const uint8_t x = team.homeKit.shirtColours[0];
    const uint8_t z = team.homeKit.shirtColours[1];
    const uint8_t y = team.homeKit.shortsColours[0];
    if (x == y) return {x, z, y};
    if (y == z) return {y, x, z};
    return {x, y, z};
}

uint32_t FESETUP_flagcolour(uint8_t colour) {
    return kitcolours[colour < kitcolours.size() ? colour : 0];
}

void FESETUP_prepareflags(const FEScreen& screen) {
    for (const char* flag : {"FLG1", "FLG2"}) {
        const FePicture picture(screen, flag);
        picture.savePalette();
        picture.keepWorkPalette();
    }
}

// National teams have a picture each, found by team number. Other teams share picture "0000",
// which is recoloured through three palette entries.
void FESETUP_showflag(const FEScreen& screen, int side, TeamId team, GroupId group) {
    const FePicture picture(screen, side == 0 ? "FLG1" : "FLG2");
    if (!picture) return;
    if (group == kNationalTeamsGroup) return picture.selectId(FEOBJ_findnumbered(team));
    picture.selectId("0000");
    // In the pause menus the lookup expects a side of the running match, so the side replaces the
    // team id.
    const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(FE_ispausemode() ? side : team);
    if (!info) return;
    const std::array<uint8_t, 3> colours = FESETUP_teamcolours(*info);
    // The entries run backwards: the first colour goes into entry 2 and the last into entry 0.
    for (int entry = 0; entry < 3; ++entry) picture.setPaletteEntry(2 - entry, FESETUP_flagcolour(colours[entry]));
}

// The first pair counts only in a friendly or target score game without a loaded replay; otherwise
// the second pair is shown. An earned match shows one flag, so the second is hidden.
void FESETUP_showflags(const FEScreen& screen) {
    const GameMode mode = gameMode();
    const bool firstPair = (mode == GameMode::Friendly || mode == GameMode::TargetScore) && !setup.replayLoaded;
    for (int side = 0; side < 2; ++side) {
        FESETUP_showflag(screen, side, firstPair ? FESETUP_team(side) : FESETUP_team2(side),
                         firstPair ? FESETUP_kit(side) : FESETUP_kit2(side));
    }
    if (setup.competition == CompetitionState::EarnedMatch) FePicture(screen, "FLG2").hide();
}

// A row outside 0 to 13 becomes index 0 whatever the language, and a language without an order of
// its own keeps the rows as they are. The result is therefore always a valid index into
// kGroupRows.
int FESETUP_grouprow(int row) {
    if (row < 0 || row >= kSetupGroupCount) return 0;
    const size_t language = OPTIONS_current().language;
    return language < kGroupOrders.size() ? kGroupOrders[language][row] : row;
}

GroupId FESETUP_groupid(int row) {
    return kGroupRows[FESETUP_grouprow(row)].group;
}

int FESETUP_groupemblem(int row) {
    return kGroupRows[FESETUP_grouprow(row)].emblem;
}

void FE_showlistnumber(const FEScreen& screen, FeName list, FeName picture) {
    const int32_t state = FeWidget(screen, list).send(FeMsg::GetToggle).number();
    FePicture(screen, picture).selectNumber(state + 1);
}

void FESETUP_setcompetition(CompetitionState state) {
    setup.competition = state;
}

CompetitionState FESETUP_competitionstate() {
    return setup.competition;
}

TeamId FESETUP_competitionteam() {
    return setup.competitionTeam;
}

// None and MatchStarting are returned untouched. Any other state is dropped and worked out afresh,
// so FixtureLeft turns into None unless the competition is finished and has earned a match.
CompetitionState FESETUP_checkcompetitionend() {
    if (setup.competition == CompetitionState::None || setup.competition == CompetitionState::MatchStarting)
        return setup.competition;
    setup.competition = CompetitionState::None;
    const GameMode mode = gameMode();
    TMCUP* state = TOURN_current();
    if (!(mode == GameMode::SuperLeague || isSeasonMode(mode)) || !state || !TOURN_isfinished(*state))
        return setup.competition;
    // The remaining matches are simulated before the winner and runner-up are asked for.
    TOURN_simulaterest(*state);
    const TeamId winner = TOURN_groupwinner(*state);
    const TeamId runnerUp = TOURN_grouprunnerup(*state);
    const bool runnerUpCounts =
        (mode == GameMode::SuperLeague || mode == GameMode::CustomCup || mode == GameMode::Cup) &&
        TOURN_stageformat(*state) == StageDisplay::Bracket;
    // The winner is tried first. The runner-up gets a turn only in a super league, cup or custom
    // cup whose stage is shown as a bracket.
    if (TOURN_hasteam(*state, winner)) {
        setup.competition = CompetitionState::EarnedMatch;
        setup.competitionTeam = winner;
        setup.competitionSide = 0;
    } else if (runnerUpCounts && TOURN_hasteam(*state, runnerUp)) {
        setup.competition = CompetitionState::EarnedMatch;
        setup.competitionTeam = runnerUp;
        setup.competitionSide = 1;
    }
    return setup.competition;
}

// Without a tournament or an earned match the way leads back to the main menu. Otherwise the match
// is set up from the team and side that the check has just stored, so the check has to come first.
void FESETUP_competitionnext() {
    TMCUP* state = TOURN_current();
    if (FESETUP_checkcompetitionend() != CompetitionState::EarnedMatch || !state) return FE_gotoscreen("matchsel");
    TOURN_setupsinglematch(*state, setup.competitionTeam, setup.competitionSide);
    FE_gotoscreen(gameMode() == GameMode::SuperLeague ? "efload" : "sfload");
}

bool FE_replayloaded() {
    return setup.replayLoaded;
}

void FE_setreplayloaded(bool loaded) {
    setup.replayLoaded = loaded;
}
