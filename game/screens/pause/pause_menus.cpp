// The pause and post-match menus, the questions they ask, the chat screen and the network notices.

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_sync.h"
#include "game/screens/host.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/controls_record.h"

namespace {

// Compares the machine whose record the controls hold with this one. In a network game it tells
// the machine that drives the menus from those that only follow.
bool menusAreOurs() {
    return CTRL_op(ControlsOp::OwnRecord) == NETSYNC_ownid();
}

// The pause and post-match menus of a training match, whose restarts are of the training and of its scene.
bool isTrainingMenu(const FEScreen& screen) {
    return screen.name == "pmpaust" || screen.name == "pmpostt";
}

PauseQuestion questionOf(const FeMessage& message) {
    return message.data.as<PauseQuestion>();
}

bool answeredYes(const FeMessage& message) {
    return message.param.as<FeAnswer>() == FeAnswer::Yes;
}

void enterMenu(FEScreen& screen) {
    PAUSE_setupscreen(screen);
    // These two screens have no menu of their own: entering one puts its question at once, and
    // answerInMenu deals with the reply.
    if (screen.name == "pmquit") return PAUSE_ask(screen, PauseQuestion::QuitMatch);
    if (screen.name == "pmexit") return PAUSE_ask(screen, PauseQuestion::ExitProgram);
    if (menusAreOurs()) return;
    if (isTrainingMenu(screen)) {
        // Only the machine that drives the menus may restart, so the others lose the restart
        // buttons. Training menus have two of them, RSTT and RSTS, where the others have REST.
        for (const std::string_view id : {"RSTT", "RSTS"}) FeWidget(screen, id).hide();
    } else {
        FeWidget(screen, "REST").hide();
    }
}

void activateInMenu(FEScreen& screen, FeId id) {
    switch (id) {
        // Only marks the match as ended. The pause itself is closed by the Changed message of the
        // same button, in menuHandler.
        case "CONT"_id: return MATCH_setend();
        case "CAMS"_id: return FE_gotoscreen("pmcamera");
        case "CTRL"_id: return FE_gotoscreen("pmcntrl");
        // The state changes first, so the replay screen is entered with the pause already in
        // Replay.
        case "INST"_id: PAUSE_setpaused(PauseState::Replay); return FE_gotoscreen("pmreplay");
        case "MATC"_id: return FE_gotoscreen("pmmatch");
        case "OPTN"_id: return FE_gotoscreen("pmoption");
        case "TMAN"_id: return FE_gotoscreen("pmteam1");
        case "EXIT"_id: return PAUSE_ask(screen, PauseQuestion::ExitProgram);
        case "QUIT"_id: return PAUSE_ask(screen, PauseQuestion::QuitMatch);
        case "REST"_id: return PAUSE_ask(screen, PauseQuestion::RestartMatch);
        case "RSTT"_id: return PAUSE_ask(screen, PauseQuestion::RestartTraining);
        case "RSTS"_id: return PAUSE_ask(screen, PauseQuestion::RestartScene);
        default: break;
    }
}

// Each answer first sets what the match is to do next, and the shared PAUSE_leave then closes the
// pause. The names cross over here: ExitProgram leads to MATCH_setquit and QuitMatch to
// MATCH_setexit. In a network game PAUSE_netquit decides instead, because the other machines are
// affected too.
void actOnYes(PauseQuestion question) {
    switch (question) {
        case PauseQuestion::ExitProgram: NETSYNC_isactive() ? PAUSE_netquit(NetQuit::Exit) : MATCH_setquit(); break;
        case PauseQuestion::QuitMatch: NETSYNC_isactive() ? PAUSE_netquit(NetQuit::Quit) : MATCH_setexit(); break;
        case PauseQuestion::RestartMatch:
        case PauseQuestion::RestartTraining:
            // Clearing the flag makes the restarted match wait in the pause screens for its scene
            // again.
            PAUSE_setscenestarted(false);
            MATCH_setrestart();
            break;
        case PauseQuestion::RestartScene:
            // Only the scene starts over, without a restart of the match, so the flag is set and
            // there is no new wait.
            PAUSE_setscenestarted(true);
            PAUSE_startscene();
            break;
        case PauseQuestion::LeaveTraining: break;
    }
    PAUSE_leave();
}

// "pmquit" and "pmexit" are only their question.
void answerInMenu(const FEScreen& screen, const FeMessage& message) {
    const PauseQuestion question = questionOf(message);
    if (answeredYes(message)) return actOnYes(question);
    // A No to QuitMatch on "pmquit" leaves the pause, since nothing lies under the question. The
    // same No on "pmpausg" changes nothing, and the player is back at the menu.
    const bool onlyTheQuestion = (screen.name == "pmexit" && question == PauseQuestion::ExitProgram) ||
                                 (screen.name == "pmquit" && question == PauseQuestion::QuitMatch);
    if (message.param.as<FeAnswer>() == FeAnswer::No && onlyTheQuestion) PAUSE_leave();
}

// Shared by the six main menus, which it tells apart by screen name. The cases that leave the
// pause return before the default handler, because PAUSE_leave has by then popped the front end's
// context. An Activated message goes on to the default handler even after its button has been
// acted on.
void menuHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        // The default handler goes first, so that the set-up and the hiding of buttons work on a
        // screen that has been entered.
        case FeMsg::Enter: FE_defaulthandler(screen, message); return enterMenu(screen);
        case FeMsg::Activated: activateInMenu(screen, message.senderId()); break;
        case FeMsg::Changed:
            if (message.senderId() == "CONT"_id || message.senderId() == "RESM"_id) return PAUSE_leave();
            break;
        case FeMsg::Accept: return PAUSE_leave();
        case FeMsg::Answer: return answerInMenu(screen, message);
        default:
            if (PAUSE_iscancelkey(message)) return PAUSE_leave();
            break;
    }
    FE_defaulthandler(screen, message);
}

void labelButtons(const FEScreen& box) {
    const auto label = [&](std::string_view id, LangString text) {
        FeWidget(box, id).send(FeMsg::SetLabelString, {}, text);
    };
    // "pmover2" is the box with two buttons, for yes and no; the other has a single OK.
    if (box.name == "pmover2") {
        label("BTN1", LangString::AnswerYes);
        label("BTN2", LangString::AnswerNo);
    } else {
        label("BTN1", LangString::AnswerOk);
    }
}

void questionBoxHandler(FEScreen& screen, const FeMessage& message) {
    // Runs before the labels are set, so the texts given here are the ones that stay.
    FEMSG_handler(screen, message);
    if (message.kind == FeMsg::Enter) labelButtons(screen);
}

void chatHandler(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter) {
        FE_defaulthandler(screen, message);
        return PAUSE_setupscreen(screen);
    }
    if ((message.kind == FeMsg::Activated && message.senderId() == "BUT1"_id) || PAUSE_iscancelkey(message))
        return PAUSE_leave();
    FE_defaulthandler(screen, message);
}

std::string noticeText(const FEScreen& screen) {
    if (screen.name == "pmcomm2") return std::string(KDLG_text(LangString::AskLeaveNetworkGame));
    // The name was saved by the pause control when the machine left, so it is still there once
    // that machine's slot is gone.
    if (screen.name == "pmcomm1") return KDLG_format(LangString::MachineLeftGame, PAUSE_getleavingplayer().name.view());
    return std::string(KDLG_text(LangString::NetworkSyncLost));
}

void showNotice(FEScreen& screen) {
    PAUSE_setupscreen(screen);
    const PauseLines lines = PAUSE_splittext(noticeText(screen), ' ');
    // A text that fits in one line goes to TXT3 alone, a longer one to TXT1 and TXT2. Only the
    // first two lines are shown, each of at most 32 characters.
    if (lines[1].empty()) return FeWidget(screen, "TXT3").setText(lines[0]);
    FeWidget(screen, "TXT1").setText(lines[0]);
    FeWidget(screen, "TXT2").setText(lines[1]);
}

// After the session was lost there is no match to go back to.
void closeNotice(const FEScreen& screen) {
    // Requested before the pause is left, so the exit is already set when PAUSE_leave lets the
    // match run on.
    if (screen.name == "pmcomm3") MATCH_setexit();
    PAUSE_leave();
}

void noticeHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return showNotice(screen);
        case FeMsg::Activated:
            if (message.senderId() == "BUT2"_id) {
                // The network match is ended first, while the notice is still open; closeNotice
                // then closes the pause as the other button does.
                PAUSE_netquit(NetQuit::Comms);
                return closeNotice(screen);
            }
            if (message.senderId() == "BUT1"_id) return closeNotice(screen);
            break;
        case FeMsg::Accept:
        case FeMsg::Back: return PAUSE_leave();
        default:
            if (PAUSE_iscancelkey(message)) return PAUSE_leave();
            break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void PAUSE_registermain() {
    // A menu that is missing from this list would never reach menuHandler. A new name may also
    // need a place in isTrainingMenu, which decides the restart buttons that enterMenu looks for.
    for (const std::string_view name : {"pmpausg", "pmpostg", "pmquit", "pmexit", "pmpaust", "pmpostt"})
        FE_registerscreen(name, menuHandler);
}

void PAUSE_registerover() {
    FE_registerscreen("pmover2", questionBoxHandler);
    FE_registerscreen("pmover1", questionBoxHandler);
}

void PAUSE_registerchat() {
    FE_registerscreen("pmchat", chatHandler);
}

void PAUSE_registercomms() {
    for (const std::string_view name : {"pmcomm2", "pmcomm1", "pmcomm3"}) FE_registerscreen(name, noticeHandler);
}
