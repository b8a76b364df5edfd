// The training screens: the kind of practice scene, how many attack and defend and whether a goalkeeper plays, and
// what each side must do, before the scene starts.

#include <algorithm>
#include <array>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/present/players/players.h"
#include "game/screens/host.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int32_t kMostPlayers = 10;

// Holds the one scene that the screens build up step by step: the scene screen stores its kind,
// the number screen its players, and starting it only reads it. It outlives the screens, so the
// same scene can be played again without any choice being made anew.
struct TrainingScreens {
    TrainingScene scene;
};

TrainingScreens training;

// Yes to leaving the match ends it and leaves the pause at once.
void quitIfAnswered(const FeMessage& message) {
    // An answer to another question, or a no to this one, changes nothing and leaves the pause
    // open.
    if (!PAUSE_answeredyes(message, PauseQuestion::QuitMatch)) return;
    MATCH_setend();
    PAUSE_leave();
}

// Penalty breaks out to the last return, so a value outside the four cases also gets the penalty
// title and every path returns a string.
LangString titleOf(DrillType kind) {
    switch (kind) {
        case DrillType::Corner: return LangString::CornerScene;
        case DrillType::FreeKick: return LangString::FreeKickScene;
        case DrillType::OpenPlay: return LangString::OpenPlayScene;
        case DrillType::Penalty: break;
    }
    return LangString::PenaltyScene;
}

void showSceneTitle(const FEScreen& screen) {
    FeWidget(screen, "SUBT").setText(titleOf(training.scene.kind));
}

// The scene kinds as the scene screen lists them.
std::optional<DrillType> kindChosen(FeId id) {
    switch (id) {
        case "LIN1"_id: return DrillType::Penalty;
        case "LIN2"_id: return DrillType::FreeKick;
        case "LIN3"_id: return DrillType::Corner;
        case "LIN4"_id: return DrillType::OpenPlay;
        default: return std::nullopt;
    }
}

void sceneHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return PAUSE_setupscreen(screen);
        case FeMsg::Activated:
            // The kind must be stored before the defaults are set, since PAUSE_scenedefaults
            // switches on it. A penalty skips the number screen because its defaults already fix
            // everything: one attacker against one defender, with a keeper on the defending side
            // only. The other kinds get just their minimums here and still need the number screen.
            if (const std::optional<DrillType> kind = kindChosen(message.senderId())) {
                training.scene.kind = *kind;
                PAUSE_scenedefaults();
                return FE_gotoscreen(*kind == DrillType::Penalty ? "pmobjec2" : "pmnumber");
            }
            if (message.senderId() == "BUT1"_id) return PAUSE_ask(screen, PauseQuestion::QuitMatch);
            if (message.senderId() == "BUT2"_id) return FE_gotoscreen("pmoption");
            break;
        case FeMsg::Answer:
            // The icon and the cancel key ask different questions on this screen, and a yes to
            // either ends the match. The answer stops here and does not reach the default handler.
            if (PAUSE_answeredyes(message, PauseQuestion::QuitMatch) ||
                PAUSE_answeredyes(message, PauseQuestion::LeaveTraining))
                MATCH_setend();
            return;
        default:
            if (PAUSE_iscancelkey(message)) return PAUSE_ask(screen, PauseQuestion::LeaveTraining);
            break;
    }
    FE_defaulthandler(screen, message);
}

// Reads the number from the row's text, not from its position, because the lists start at the
// fewest allowed. With a minimum of 2, the first row is position 0 but means 2 players.
int32_t chosenNumber(const FEScreen& screen, std::string_view id) {
    const FeList list(screen, id);
    return std::atoi(list.cellText(list.cursor()).c_str());
}

struct NumberChoice {
    int32_t attackers = 0;
    int32_t defenders = 0;
    bool keeper = false;
};

// The third list holds On in row 0 and Off in row 1, so a cursor at 0 means that keepers play.
NumberChoice readNumbers(const FEScreen& screen) {
    return {chosenNumber(screen, "SWI1"), chosenNumber(screen, "SWI2"), FeList(screen, "SWI3").cursor() == 0};
}

// Rebuilds the lists on every visit, because the minimums change with the kind and the
// controllers. With minimums of 2 attackers and 1 defender, the first list runs from 2 to 10 in
// nine rows and the second from 1 to 10 in ten. A minimum above kMostPlayers would leave its list
// empty.
void fillNumbers(FEScreen& screen) {
    PAUSE_remapshapes(screen, {"RAR1", "RAR2", "RAR3", "LAR1", "LAR2", "LAR3"});
    const FeList attackers(screen, "SWI1");
    const FeList defenders(screen, "SWI2");
    const FeList keeper(screen, "SWI3");
    for (const FeList& list : {attackers, defenders, keeper}) list.clear();
    for (int32_t count = 0; count <= kMostPlayers; ++count) {
        if (count >= training.scene.fewestAttackers) attackers.append(formattext("%d", count));
        if (count >= training.scene.fewestDefenders) defenders.append(formattext("%d", count));
    }
    // The order matters: readNumbers takes row 0 as On.
    keeper.append(LangString::On);
    keeper.append(LangString::Off);
    PAUSE_setupscreen(screen);
    showSceneTitle(screen);
}

// Copies the choice from the lists into the stored scene. Only the way forward calls it, so going
// back, opening the options or quitting leaves the stored numbers as they were.
void takeNumbers(const FEScreen& screen) {
    const NumberChoice choice = readNumbers(screen);
    TrainingScene& scene = training.scene;
    scene.attackers = choice.attackers;
    scene.defenders = choice.defenders;
    // One switch decides for both sides, so a scene set up here has two keepers or none. Only the
    // penalty defaults give a keeper to one side alone.
    scene.attackersKeeper = scene.defendersKeeper = choice.keeper;
}

// Corners and free kicks have separate texts for attack and defence, which need the two groups of
// lines on pmobjec1. The other kinds show a single text on pmobjec2.
bool opensOwnObjectives(DrillType kind) {
    return kind == DrillType::Corner || kind == DrillType::FreeKick;
}

void numberHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return fillNumbers(screen);
        case FeMsg::Activated:
            switch (message.senderId()) {
                case "BUT2"_id:
                    takeNumbers(screen);
                    return FE_gotoscreen(opensOwnObjectives(training.scene.kind) ? "pmobjec1" : "pmobjec2");
                case "BUT1"_id: return PAUSE_ask(screen, PauseQuestion::QuitMatch);
                case "BUT3"_id: return FE_gotoscreen("pmscene");
                case "BUT4"_id: return FE_gotoscreen("pmoption");
                default: break;
            }
            break;
        case FeMsg::Answer: return quitIfAnswered(message);
        default:
            if (PAUSE_iscancelkey(message)) return FE_gotoscreen("pmscene");
            break;
    }
    FE_defaulthandler(screen, message);
}

// Fills the widgets named by the prefix and a number counted from 1, so "ATK" with 4 lines writes
// ATK1 to ATK4. The prefix is a view that need not end in a null, hence its length is passed to
// the format. The split result must have room for as many lines as are asked for.
void showLines(const FEScreen& screen, std::string_view prefix, LangString text, char separator, int lines) {
    const PauseLines split = PAUSE_splittext(KDLG_text(text), separator);
    for (int line = 0; line < lines; ++line)
        FeWidget(screen, formattext("%.*s%d", static_cast<int>(prefix.size()), prefix.data(), line + 1))
            .setText(split[line]);
}

void showObjectives(FEScreen& screen) {
    // Both objectives screens share this code, so the screen's own name tells which widgets it
    // has.
    if (screen.name == "pmobjec1") {
        showLines(screen, "ATK", LangString::AttackObjectives, ':', 4);
        showLines(screen, "DEF", LangString::DefenceObjectives, ':', 4);
    } else {
        const LangString text =
            training.scene.kind == DrillType::OpenPlay ? LangString::OpenPlayObjectives : LangString::PenaltyObjectives;
        showLines(screen, "ATK", text, ' ', 3);
    }
    PAUSE_setupscreen(screen);
    showSceneTitle(screen);
}

void objectivesHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return showObjectives(screen);
        case FeMsg::Activated:
            switch (message.senderId()) {
                // Nothing is read from this screen: the scene plays with the kind and numbers that
                // the earlier screens stored.
                case "BUT1"_id:
                    PAUSE_leave();
                    PAUSE_setscenestarted(true);
                    return PAUSE_startscene();
                case "BUT2"_id:
                    // Back retraces the way in: a penalty came straight from the scene screen and
                    // never had its numbers chosen.
                    return FE_gotoscreen(training.scene.kind == DrillType::Penalty ? "pmscene" : "pmnumber");
                case "BUT3"_id: return PAUSE_ask(screen, PauseQuestion::QuitMatch);
                case "BUT4"_id: return FE_gotoscreen("pmoption");
                default: break;
            }
            break;
        case FeMsg::Answer: return quitIfAnswered(message);
        default:
            if (PAUSE_iscancelkey(message)) return PAUSE_leave();
            break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

// Hands out the stored scene itself, so what a caller writes through the reference is what the
// next PAUSE_startscene plays.
TrainingScene& PAUSE_trainingscene() {
    return training.scene;
}

void PAUSE_scenedefaults() {
    TrainingScene& scene = training.scene;
    const int32_t home = CTRL_sideport(0);
    const int32_t away = CTRL_sideport(1);
    switch (scene.kind) {
        case DrillType::Corner:
        case DrillType::FreeKick:
            // Home controllers count towards the attackers and away controllers towards the
            // defenders, so the minimum leaves a player for each. With 3 at home and none away,
            // the scene needs at least 3 attackers and 1 defender; with none on either side it
            // needs 2 and 1.
            scene.fewestAttackers = std::max(home, 2);
            scene.fewestDefenders = std::max(away, 1);
            break;
        case DrillType::OpenPlay:
            if (home > 0 && away == 0) {
                scene.fewestAttackers = home;
                scene.fewestDefenders = 1;
            } else if (away > 0 && home == 0) {
                scene.fewestAttackers = 1;
                scene.fewestDefenders = away;
            } else if (away >= 1) {
                scene.fewestAttackers = scene.fewestDefenders = away;
            } else {
                scene.fewestAttackers = 1;
                scene.fewestDefenders = away;
            }
            break;
        case DrillType::Penalty:
            // Sets the numbers themselves and leaves the minimums alone, as only the number screen
            // uses those and a penalty does not open it.
            scene.attackers = 1;
            scene.defenders = 1;
            scene.attackersKeeper = false;
            scene.defendersKeeper = true;
            break;
    }
}

void PAUSE_startscene() {
    const TrainingScene& scene = training.scene;
    PHASE_init(scene.kind, {scene.attackers, scene.attackersKeeper}, {scene.defenders, scene.defendersKeeper});
    PHASE_kickoff();
    R3DPLYR_refresh(false);
}

void PAUSE_registerscene() {
    // Registering also wipes the stored scene back to a corner with no players, so a kind and
    // numbers must be chosen again before PAUSE_startscene has a scene worth playing.
    training = {};
    FE_registerscreen("pmscene", sceneHandler);
}

void PAUSE_registernumber() {
    FE_registerscreen("pmnumber", numberHandler);
}

void PAUSE_registerobjectives() {
    FE_registerscreen("pmobjec1", objectivesHandler);
    FE_registerscreen("pmobjec2", objectivesHandler);
}
