/*
 * Runs the main menu: entry clears what the last game left behind, a pressed button is looked up
 * in a table of screen names, and the quick start makes a match at once. Messages the handler does
 * not finish itself go on to the default handler. One state object lasts between messages; it
 * keeps the last focused button and whether the network buttons are locked. Entry sets both again,
 * so neither carries over from an earlier visit.
 */
#include "game/screens/setup/match_selection.h"

#include <array>
#include <utility>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_selection.h"
#include "game/shell/controls/ports.h"

namespace {

constexpr int32_t kQuitReply = 0;
// Must equal the index beside QKBN in the table below, since the accept button compares the two.
constexpr int kQuickStartFocus = 4;
constexpr std::array<FeName, 3> kNetworkLockedButtons = {"MLBN", "HLBN", "IC07"};

// Which button last had the focus; only the quick start's changes what the accept button does.
constexpr std::array<std::pair<FeId, int>, 12> kFocusIndices = {{
    {"FRBN"_id, 0},
    {"SEBN"_id, 1},
    {"GGBN"_id, 2},
    {"ESBN"_id, 3},
    {"QKBN"_id, 4},
    {"TRBN"_id, 5},
    {"OPBN"_id, 6},
    {"PEBN"_id, 7},
    {"TEBN"_id, 8},
    {"IC06"_id, 9},
    {"IC07"_id, 10},
    {"TMBN"_id, 11},
}};

// Where each of the menu's buttons leads.
constexpr std::array<std::pair<FeId, std::string_view>, 13> kDestinations = {{
    {"FRBN"_id, "fteam"},
    {"GGBN"_id, "gteam"},
    {"TRBN"_id, "tteam"},
    {"ESBN"_id, "eteam"},
    {"SEBN"_id, "seasmenu"},
    {"OPBN"_id, "foption"},
    {"TMBN"_id, "tmmenu"},
    {"TEBN"_id, "teamedit"},
    {"PEBN"_id, "plyredit"},
    {"IC06"_id, "loadgame"},
    {"HLBN"_id, "loadhigh"},
    {"MLBN"_id, "mltiplyr"},
    {"IC07"_id, "credits"},
}};

struct MatchSelection {
    int quickStartFocus = 0;
    bool networkLock = false;
};

MatchSelection menu;

void lockNetworkButtons(const FEScreen& screen, bool locked) {
    for (const FeName id : kNetworkLockedButtons) FeWidget(screen, id).enable(!locked);
}

// The competition state is cleared and the options are restored before the default handler sees
// the message; the game mode is set to none only after that.
void enter(FEScreen& screen, const FeMessage& message) {
    FESETUP_setcompetition(CompetitionState::None);
    FESETUP_endcompetition();
    FE_defaulthandler(screen, message);
    menu.quickStartFocus = 0;
    OPTIONS_setgamemode(GameMode::None);
    CTRL_resetports();
    FE_setreplayloaded(false);
    menu.networkLock = NETSYNC_isactive();
    if (menu.networkLock) lockNetworkButtons(screen, true);
}

// Once the network session is over the buttons are enabled a single time; the cleared flag makes
// later ticks return early.
void tick(FEScreen& screen, const FeMessage& message) {
    FE_defaulthandler(screen, message);
    if (!menu.networkLock || NETSYNC_isactive()) return;
    menu.networkLock = false;
    lockNetworkButtons(screen, false);
}

void activated(FEScreen& screen, FeId sender) {
    if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
    if (sender == "QKBN"_id) return MATCHSEL_quickstart();
    for (const auto& [id, name] : kDestinations) {
        if (id == sender) return FE_gotoscreen(name);
    }
}

void handleMatchSelection(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: return enter(screen, message);
        case FeMsg::Tick: return tick(screen, message);
        case FeMsg::Answer:
            if (message.param.as<FeAnswer>() == FeAnswer::Yes) FE_setresult(FeResult::Quit);
            FeWidget(screen, "IL01").hide();
            return;
        case FeMsg::InputPress:
            if ((message.param.bits() & kFeInputAccept) != 0) {
                // The press goes to the focused object, if there is one, and the message itself
                // still reaches the default handler after the break.
                if (FEObject* focused = FEOBJ_focused(screen)) FEOBJ_send(focused, FeMsg::Press, {}, kFeInputSelect);
            }
            break;
        case FeMsg::Accept:
            if (menu.quickStartFocus == kQuickStartFocus) MATCHSEL_quickstart();
            return;
        case FeMsg::Focus:
            // A sender that is not in the table, such as HLBN, leaves the remembered index as it
            // was.
            for (const auto& [id, index] : kFocusIndices) {
                if (id == message.senderId()) menu.quickStartFocus = index;
            }
            return;
        case FeMsg::Activated: return activated(screen, message.senderId());
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void MATCHSEL_register() {
    FE_registerscreen("matchsel", handleMatchSelection);
}

void MATCHSEL_quickstart() {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_defaultteams();
    TEAMSEL_creatematch(true);
    FE_gotoscreen("fcontrol");
}
