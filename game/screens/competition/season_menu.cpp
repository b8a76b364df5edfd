/*
 * Runs the menu that offers a ready or self-made cup or league, and leads to the screen that goes
 * with the choice. A focused option is remembered, so that Accept can start it later, while
 * pressing an option starts it at once. Both ways end in choose, which sets the game mode before
 * changing screen. Entering the menu resets the stored setup and drops what an earlier competition
 * left behind.
 */
#include <array>

#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/exit_list.h"

namespace {

// The values are indexes into kSeasonOptions, so the order here and in that table must stay the
// same.
enum class SeasonChoice : int32_t { ReadyCup = 0, OwnCup = 1, ReadyLeague = 2, OwnLeague = 3 };

struct SeasonOption {
    FeId button;
    GameMode mode;
    std::string_view screen;
};

constexpr std::array<SeasonOption, 4> kSeasonOptions = {{
    {"CUP1"_id, GameMode::Cup, "spfteam"},
    {"CUP2"_id, GameMode::CustomCup, "scpcreat"},
    {"LEG1"_id, GameMode::League, "spfteam"},
    {"LEG2"_id, GameMode::CustomLeague, "slecreat"},
}};

constexpr int32_t kQuitReply = 1;

// The option that Accept will start; it follows the focus.
struct SeasonMenu {
    SeasonChoice choice = SeasonChoice::ReadyCup;
};

SeasonMenu menu;

void choose(SeasonChoice choice) {
    const SeasonOption& option = kSeasonOptions[static_cast<size_t>(choice)];
    OPTIONS_setgamemode(option.mode);
    FE_gotoscreen(option.screen);
}

// Finds the option that belongs to a button. Other objects, such as the icons, give nullopt, which
// lets the handler go on to test for them.
std::optional<SeasonChoice> choiceOf(FeId button) {
    for (size_t at = 0; at < kSeasonOptions.size(); ++at) {
        if (kSeasonOptions[at].button == button) return static_cast<SeasonChoice>(at);
    }
    return std::nullopt;
}

void enter(const FEScreen& screen) {
    FESETUP_setcompetition(CompetitionState::None);
    SEASCR_resetsetup();
    hideObjects(screen, {"ILO1", "ILO2"});
    menu.choice = SeasonChoice::ReadyCup;
    // The knock-out screens set this flag when they are entered. Clearing it here means the
    // options are reloaded once after a competition and not on each later visit to the menu.
    if (FESETUP_record().competition) {
        reloadoptionsifdirty();
        FESETUP_record().competition = false;
    }
}

}  // namespace

void SEASCR_menuhandler(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    switch (message.kind) {
        case FeMsg::Enter: enter(screen); break;
        // The quit question is the only one that this screen asks, and it leaves at once.
        case FeMsg::Answer:
            if (message.param.as<FeAnswer>() == FeAnswer::Yes) exitprogram();
            return;
        case FeMsg::InputPress:
            // The accept button presses the focused option, as on the main menu; the word's low bits are a key code.
            if (message.param.bits() & kFeInputAccept) {
                // The press is only passed on to the focused object; the game mode and the screen
                // change later, if that object reports Activated or the screen gets Accept.
                FEOBJ_send(FEOBJ_focused(screen), FeMsg::Press, {}, kFeInputSelect);
                return;
            }
            break;
        case FeMsg::Accept: debugprintf("SM_FORWARD\n"); return choose(menu.choice);
        case FeMsg::Back: return FE_gotoscreen("matchsel");
        case FeMsg::Focus:
            // Focus on an object that is not an option leaves the last choice in place.
            if (const std::optional<SeasonChoice> choice = choiceOf(sender)) menu.choice = *choice;
            return;
        case FeMsg::Activated:
            if (const std::optional<SeasonChoice> choice = choiceOf(sender)) return choose(*choice);
            if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
            if (sender == "IC02"_id) return FE_gotoscreen("matchsel");
            return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

void SEASCR_registermenu() {
    FE_registerscreen("seasmenu", SEASCR_menuhandler);
    // Resets the setup at registration as well, so it holds its defaults before the menu has first
    // been entered.
    SEASCR_resetsetup();
}
