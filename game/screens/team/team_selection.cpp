/*
 * One handler runs three team screens, told apart by a small record of game mode, number of sides
 * and following screen. Entering sets the game mode and builds a list controller for each side in
 * use; the arrow buttons then refresh the side they belong to. Accepting copies the picks from the
 * controllers into the match setup, and leaving builds the tournament from that setup and frees
 * the controllers. The picks must therefore be stored before the screen is left. The controllers
 * sit in one record that the three screens share.
 */
#include "game/screens/team/team_selection.h"

#include <array>
#include <string_view>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/random.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/save_with_status.h"
#include "game/screens/team/team_list.h"

namespace {

// Reply numbers go out with a question and come back in the answer message, where they tell which
// question was answered.
constexpr int32_t kQuitReply = 1;
constexpr int32_t kStoreDefaultsReply = 2;

struct SideObjects {
    FeName groupList;
    FeName teamList;
    FeName flag;
    FeName emblem;
    std::array<FeName, 5> bars;  // all, defence, shooting, passing, speed
    FeName previousGroup, nextGroup, previousTeam, nextTeam;
};

// Indexed by side, as the match setup is. The list numbers don't follow the sides: side 0 has its
// groups in LI02 and its teams in LI01, side 1 in LI00 and LI03.
const std::array<SideObjects, 2> kSides = {{
    {"LI02", "LI01", "FLG1", "LEG1", {"ALL1", "DEF1", "SHT1", "PAS1", "SPD1"}, "BTL1", "BTR1", "BTL2", "BTR2"},
    {"LI00", "LI03", "FLG2", "LEG2", {"ALL2", "DEF2", "SHT2", "PAS2", "SPD2"}, "BTL3", "BTR3", "BTL4", "BTR4"},
}};

// Which of a team screen's families this is.
struct TeamScreenKind {
    GameMode mode;
    int sides;
    // The screen that accepting opens.
    std::string_view next;
};
constexpr TeamScreenKind kFriendly{GameMode::Friendly, 2, "fstadium"};
constexpr TeamScreenKind kTargetScore{GameMode::TargetScore, 2, "gstadium"};
constexpr TeamScreenKind kTraining{GameMode::Training, 1, "tcontrol"};

struct TeamScreens {
    // A null entry means that the side has no list, as side 1 in training; the functions that read
    // a controller return early on it.
    std::array<TeamListController*, 2> lists{};
};

TeamScreens state;

void createLists(FEScreen& screen, int sides) {
    for (int side = 0; side < sides; ++side) {
        const SideObjects& objects = kSides[side];
        // The group goes in as the setup's kit number, and storeSide writes it back the same way,
        // so the two must stay a pair.
        state.lists[side] = TMLIST_create(screen, objects.groupList, objects.teamList, objects.flag, FESETUP_kit(side),
                                          FESETUP_team(side), TeamListKind::Groups, nullptr, false);
    }
}

void freeLists() {
    for (TeamListController*& list : state.lists) {
        TMLIST_free(list);
        list = nullptr;  // so that a second free, as the quick start makes, finds nothing
    }
}

void showEmblem(FEScreen& screen, int side) {
    const FeList groups(screen, kSides[side].groupList);
    FePicture(screen, kSides[side].emblem).selectNumber(FESETUP_groupemblem(groups.cursor()));
}

void showBars(FEScreen& screen, int side) {
    if (!state.lists[side]) return;
    const TeamBars bars = FESETUP_teambars(TMLIST_current(*state.lists[side]).team);
    // The order must match the bars in SideObjects, since both are read with one index: for side
    // 0, index 2 puts the shooting value into SHT1.
    const std::array<int, 5> values = {bars.all, bars.defence, bars.shooting, bars.passing, bars.speed};
    for (size_t bar = 0; bar < values.size(); ++bar) FeBar(screen, kSides[side].bars[bar]).setValue(values[bar]);
}

// The emblem is chosen by the group list's cursor, read after the refresh. The bars are left alone
// here, so callers go on to stepTeam.
void stepGroup(FEScreen& screen, int side) {
    if (!state.lists[side]) return;
    TMLIST_refresh(*state.lists[side]);
    showEmblem(screen, side);
}

void stepTeam(FEScreen& screen, int side) {
    if (!state.lists[side]) return;
    TMLIST_refreshteam(*state.lists[side]);
    showBars(screen, side);
}

void storeSide(int side) {
    if (!state.lists[side]) return;
    const ChosenTeam chosen = TMLIST_current(*state.lists[side]);
    FESETUP_setkit(side, chosen.group);
    FESETUP_setteam(side, chosen.team);
}

// Training keeps its pick in the setup's second pair, so the first pair, which the two-sided
// screens store, stays as it was.
void storeSecondPair(int side) {
    if (!state.lists[side]) return;
    const ChosenTeam chosen = TMLIST_current(*state.lists[side]);
    FESETUP_setkit2(side, chosen.group);
    FESETUP_setteam2(side, chosen.team);
}

void hideLabels(FEScreen& screen) {
    for (const std::string_view label : {"IL01", "IL02", "IL03", "IL05"}) FeWidget(screen, label).hide();
}

// The pair written here must be the one that singleMatchOf names for the same mode, or the match
// would be built from teams that weren't picked here.
void accept(const TeamScreenKind& kind) {
    for (int side = 0; side < kind.sides; ++side) {
        if (kind.mode == GameMode::Training) {
            storeSecondPair(side);
        } else {
            storeSide(side);
        }
    }
    FE_gotoscreen(kind.next);
}

void answer(FEScreen& screen, const TeamScreenKind& kind, const FeMessage& message) {
    const int32_t reply = message.data.number();
    const bool yes = message.param.as<FeAnswer>() == FeAnswer::Yes;
    if (reply == kQuitReply) {
        if (yes) FE_setresult(FeResult::Quit);
        return hideLabels(screen);
    }
    // Training is left out because storeSide writes the first pair, which is not the one its
    // screen picks.
    if (reply == kStoreDefaultsReply && kind.mode != GameMode::Training) {
        if (yes) {
            // Both picks go into the setup before the save starts. No screen change follows, so
            // the player stays here.
            storeSide(0);
            storeSide(1);
            SAVE_savewithmessage(screen, SaveKind::DefaultTeams);
        }
        hideLabels(screen);
    }
}

void changed(FEScreen& screen, const TeamScreenKind& kind, FeId sender) {
    for (int side = 0; side < kind.sides; ++side) {
        const SideObjects& objects = kSides[side];
        // The sender alone tells the side: BTR3 is the next-group button of side 1, so only that
        // side is refreshed. A new group brings other teams, so the team step follows; the team
        // buttons need that step alone.
        if (sender == objects.previousGroup.id || sender == objects.nextGroup.id) {
            stepGroup(screen, side);
            return stepTeam(screen, side);
        }
        if (sender == objects.previousTeam.id || sender == objects.nextTeam.id) return stepTeam(screen, side);
    }
}

void activated(FEScreen& screen, const TeamScreenKind& kind, FeId sender) {
    switch (sender) {
        case "IC01"_id: return FEMSG_ask284(screen, kQuitReply);
        case "IC02"_id: return FE_gotoscreen("matchsel");
        case "IC03"_id: return accept(kind);
        case "IC05"_id:
            if (kind.mode == GameMode::Training) return;
            return FEMSG_show(&screen, KDLG_text(LangString::AskKeepTeams),
                              {.kind = FeBoxKind::YesNo, .reply = kStoreDefaultsReply});
        default: return;
    }
}

void handle(FEScreen& screen, const FeMessage& message, const TeamScreenKind& kind) {
    switch (message.kind) {
        case FeMsg::Enter:
            OPTIONS_setgamemode(kind.mode);
            FESETUP_defaultteams();
            // The lists must exist before the two loops below, whose steps do nothing for a side
            // without one.
            createLists(screen, kind.sides);
            FESETUP_prepareflags(screen);
            for (int side = 0; side < kind.sides; ++side) stepGroup(screen, side);
            for (int side = 0; side < kind.sides; ++side) stepTeam(screen, side);
            return FE_defaulthandler(screen, message);
        // The match is built from the stored setup, not from the lists on screen. Going back
        // stores nothing, so picks that weren't accepted don't reach it.
        case FeMsg::Leave: TEAMSEL_creatematch(true); return FE_defaulthandler(screen, message);
        case FeMsg::Answer: return answer(screen, kind, message);
        case FeMsg::Accept: return accept(kind);
        case FeMsg::Back: return FE_gotoscreen("matchsel");
        case FeMsg::Changed: return changed(screen, kind, message.senderId());
        case FeMsg::Focus: return;
        case FeMsg::Activated: return activated(screen, kind, message.senderId());
        default: return FE_defaulthandler(screen, message);
    }
}

struct SingleMatch {
    TournKind kind;
    uint8_t teams;
    bool secondPair;
};

// Gives the kind of tournament, the number of teams and the pair to read for a mode. A single
// match counts as a friendly but reads the second pair; a mode that isn't listed gives nothing,
// and then no tournament is made.
std::optional<SingleMatch> singleMatchOf(GameMode mode) {
    switch (mode) {
        case GameMode::Demonstration: return SingleMatch{TournKind::Demonstration, 2, true};
        case GameMode::Friendly: return SingleMatch{TournKind::Friendly, 2, false};
        case GameMode::TargetScore: return SingleMatch{TournKind::TargetScore, 2, false};
        case GameMode::Training: return SingleMatch{TournKind::Training, 1, true};
        case GameMode::SingleMatch: return SingleMatch{TournKind::Friendly, 2, true};
        default: return std::nullopt;
    }
}

}  // namespace

void TEAMSEL_register() {
    FE_registerscreen("fteam", [](FEScreen& screen, const FeMessage& message) { handle(screen, message, kFriendly); });
    FE_registerscreen("gteam",
                      [](FEScreen& screen, const FeMessage& message) { handle(screen, message, kTargetScore); });
    FE_registerscreen("tteam", [](FEScreen& screen, const FeMessage& message) { handle(screen, message, kTraining); });
}

void TEAMSEL_creatematch(bool freeingLists) {
    TournDescription description;
    // Drawn before the mode is looked at, so the game's generator moves on by the same number of
    // draws whether or not a tournament follows.
    for (uint16_t& seed : description.seed) seed = gamerandom();
    if (const std::optional<SingleMatch> match = singleMatchOf(OPTIONS_current().gameMode)) {
        description.kind = match->kind;
        description.userTeamCount = match->teams;
        for (int side = 0; side < match->teams; ++side) {
            // In training the loop runs once and sets only userTeams[0], from the second pair's
            // side 0.
            description.userTeams[side] = match->secondPair ? FESETUP_team2(side) : FESETUP_team(side);
        }
        TOURN_create(TOURN_alloc(), description);
    }
    if (freeingLists) freeLists();
}
