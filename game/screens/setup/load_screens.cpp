/*
 * Works out who plays, shows both sides and hands the match over, and also decides how the menus
 * get from a controller screen to a load screen. Entering fills the screen from the set-up, the
 * replay or the current fixture, depending on the mode; the first tick then sets the menus'
 * result, and leaving prepares the match and frees the tournament. LOADSCR_choose is the way in,
 * by way of a stadium movie when there is one.
 */
#include "game/screens/setup/load_screens.h"

#include <array>
#include <optional>

#include "game/data/database/players.h"
#include "game/data/database/team_sheets.h"
#include "game/data/language_strings.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/resources.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_match.h"
#include "game/screens/setup/host.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/title_screens.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr std::array<std::string_view, 8> kLoadScreens = {"sfload", "efload", "sload", "eload",
                                                          "fload",  "gload",  "tload", "hload"};

// The line-up from the keeper forwards, each line from the right.
constexpr std::array<uint8_t, kFormationPlaceCount> kLineUpOrder = {0, 1, 6, 5,  4,  3,  2,  11, 10,
                                                                    9, 8, 7, 16, 15, 14, 13, 12};
static_assert(kFormationPlaceNames.size() == kFormationPlaceCount);

struct SideObjects {
    FeName name, positions, players;
};
constexpr std::array<SideObjects, 2> kSideObjects = {{{"T1TX", "P1TX", "TMT1"}, {"T2TX", "P2TX", "TMT2"}}};

struct Fixture {
    TeamId home = kNoTeamId;
    TeamId away = kNoTeamId;
};

GameMode gameMode() {
    return OPTIONS_current().gameMode;
}

// The order of the tests decides: a loaded replay brings its own two teams whatever the mode. A
// training or an earned match has only one team, and without a tournament both stay empty.
Fixture teamsOfTheMatch() {
    const GameMode mode = gameMode();
    if (FE_replayloaded()) return {FESETUP_team2(0), FESETUP_team2(1)};
    if (mode == GameMode::Friendly || mode == GameMode::TargetScore) return {FESETUP_team(0), FESETUP_team(1)};
    if (mode == GameMode::Demonstration) return {FESETUP_team2(0), FESETUP_team2(1)};
    if (mode == GameMode::Training) return {FESETUP_team2(0), kNoTeamId};
    if (FESETUP_competitionstate() == CompetitionState::EarnedMatch) return {FESETUP_competitionteam(), kNoTeamId};
    const TMCUP* state = TOURN_current();
    if (!state) return {};
    const TournFixture fixture = TOURN_currentfixture(*state);
    return {fixture.home, fixture.away};
}

void showLineUp(const FEScreen& screen, int side, TeamId team) {
    const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(team);
    const std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(team);
    // A team without its info or its sheet leaves the widgets untouched, lists included.
    if (!info || !sheet) return;
    const SideObjects& objects = kSideObjects[side];
    FeWidget(screen, objects.name).setText(info->fullName.view());
    const FeList positions(screen, objects.positions);
    const FeList players(screen, objects.players);
    positions.clear();
    players.clear();
    // A stored set number outside the range falls back to the first set instead of reading past
    // the array.
    const TacticSet& set = sheet->sets[sheet->currentSet < kTacticSetCount ? sheet->currentSet : 0];
    for (const uint8_t slot : kLineUpOrder) {
        if (!set.slots[slot].used) continue;
        // A player that the database does not know leaves both lists alone, so that they stay in step.
        const std::optional<KddbPlayerInfo> player = KDDB_getplayer(set.slots[slot].player);
        if (!player) continue;
        players.append(player->name.view());
        positions.append(kFormationPlaceNames[slot]);
    }
}

void fillScreen(const FEScreen& screen) {
    // The teams must be read before the competition state changes below, because teamsOfTheMatch
    // recognises an earned match by that same state.
    const auto [home, away] = teamsOfTheMatch();
    FESETUP_prepareflags(screen);
    FESETUP_showflags(screen);
    if (FESETUP_competitionstate() == CompetitionState::EarnedMatch) {
        FESETUP_setcompetition(CompetitionState::MatchStarting);
        const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(home);
        FESETUP_showflag(screen, 0, home, info && !info->isClub ? kNationalTeamsGroup : kNoGroupId);
    }
    if (home != kNoTeamId) showLineUp(screen, 0, home);
    // The mode is tested as well as the team, since a replay loaded in training mode still names a
    // second team.
    if (away != kNoTeamId && gameMode() != GameMode::Training) showLineUp(screen, 1, away);
}

void handleLoad(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            FERES_callhook2();
            FeWidget(FE_chatbox()).hide();
            return fillScreen(screen);
        case FeMsg::Leave:
            // The match is set up from the tournament, so the tournament is freed only afterwards.
            TOURN_startmatch();
            TOURN_free();
            NETM_op(NetMatchOp::MatchPrepared);
            break;
        case FeMsg::Tick: return FE_setresult(FeResult::StartMatch);
        case FeMsg::Changed: return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

// The comparison is made in capitals because screen names are also written in small letters, as in
// "matchsel".
bool isQuickStart() {
    return FEUTIL_upcase(FE_getreturnscreen()) == "MATCHSEL";
}

}  // namespace

void LOADSCR_register() {
    for (const std::string_view name : kLoadScreens) FE_registerscreen(name, handleLoad);
}

std::string_view LOADSCR_screenofmode(GameMode mode) {
    switch (mode) {
        case GameMode::SuperLeague: return "eload";
        case GameMode::TargetScore: return "gload";
        case GameMode::Training: return "tload";
        default: return isSeasonMode(mode) ? "sload" : "fload";
    }
}

// A pause only returns to where it came from. Otherwise a movie number plays first, and kNoMovie
// must be ruled out before the cast, which would turn -1 into movie 255.
void LOADSCR_choose() {
    // Two start presses in one frame would start the match twice.
    if (FE_changespending()) return;
    if (FE_ispausemode()) return FE_gotoreturnscreen();
    if (const int32_t movie = STADSEL_intromovie(); movie != kNoMovie) return FEVIDEO_play(static_cast<uint8_t>(movie));
    FE_gotoscreen(LOADSCR_screenofmode(gameMode()));
}

// Only friendly, super league and target score matches show the introduction, and not even those
// when the menus would return to the match selection.
int32_t STADSEL_intromovie() {
    if (isQuickStart()) return kNoMovie;
    const GameMode mode = gameMode();
    if (mode != GameMode::Friendly && mode != GameMode::SuperLeague && mode != GameMode::TargetScore) return kNoMovie;
    return STADSEL_chosenmovie();
}
