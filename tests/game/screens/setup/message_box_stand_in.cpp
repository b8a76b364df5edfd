// The message box as the multiplayer screen's cases see it (see message_box_stand_in.h).
#include "tests/game/screens/setup/message_box_stand_in.h"

#include "game/data/language_strings.h"
#include "game/fe/core/focus.h"

namespace {

// Requests go in through FEMSG_show and answers come out through endMessageBox, and both work on
// this one shared record. A case therefore resets it before it reads what was shown.
MessageBoxStandIn& box = messageBoxStandIn;

void ask(FEScreen& caller, LangString question, int32_t reply) {
    FEMSG_show(&caller, KDLG_text(question), {.kind = FeBoxKind::YesNo, .reply = reply});
}

}  // namespace

// The box is marked closed before the answer goes out, so a callback that shows another box leaves
// that one open. The callback stays installed afterwards. While open is true, shown has at least
// one entry, which back() relies on.
void endMessageBox(FeAnswer given) {
    if (!box.open) return;
    box.open = false;
    if (const FeAnswerCallback callback = box.answerCallback) return callback(given);
    FE_sendscreen(box.caller, FeMsg::Answer, box.shown.back().reply, given);
}

// There is no box screen.
void FEMSG_register() {}
void FEMSG_presetdefault(FEScreen&) {}

// A null caller is recorded as an empty name, and no focus is touched.
void FEMSG_show(FEScreen* caller, std::string_view text, const FeBoxRequest& request) {
    box.shown.push_back({.caller = caller ? caller->name : std::string(),
                         .text = std::string(text),
                         .kind = request.kind,
                         .timeOut = request.timeOut,
                         .reply = request.reply,
                         .answersCallback = box.answerCallback != nullptr});
    box.caller = caller;
    box.open = true;
    if (caller) {
        FEOBJ_send(FEOBJ_focused(*caller), FeMsg::FocusLost);
        FE_defocusall(*caller);
    }
}

// The text argument is ignored; the question is AskQuit whatever is passed.
void FEMSG_ask284(FEScreen& caller, int32_t reply, std::string_view) {
    ask(caller, LangString::AskQuit, reply);
}

void FEMSG_ask289(FEScreen& caller, int32_t reply) {
    ask(caller, LangString::AskAreYouSure, reply);
}

void FEMSG_setcallback(FeAnswerCallback callback) {
    box.answerCallback = callback;
}
