/*
 * Shows a question or notice as an overlay and brings the answer back to whoever asked. FEMSG_show
 * fills the one box state and queues the overlay; when the box screen is entered, FEMSG_fill puts
 * that state into its objects, and the handler turns a button or the deadline into an answer. The
 * answer goes to the callback if one is set, and otherwise to the calling screen together with its
 * reply number. There is one state for all boxes, so a second FEMSG_show replaces whatever the
 * first one stored.
 */
#include "game/fe/core/message_box.h"

#include <optional>

#include "game/data/language_strings.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/render.h"

namespace {

constexpr std::string_view kBoxScreen = "message";
constexpr FeId kFirstButton = "BTN1"_id;
constexpr FeId kSecondButton = "BTN2"_id;

constexpr int32_t kBoxFont = 1;
constexpr float kLineWidth = 260;
constexpr size_t kMaxLines = 3;
constexpr size_t kLongestLine = 100;
// The text objects for one, two and three lines.
constexpr FeId kLineIds[kMaxLines][kMaxLines] = {
    {"LIN2"_id}, {"LIN4"_id, "LIN5"_id}, {"LIN1"_id, "LIN2"_id, "LIN3"_id}};

struct BoxState {
    FEScreen* caller = nullptr;
    FeBoxKind kind = FeBoxKind::Ok;
    uint32_t timeOut = 0;
    int32_t reply = 0;
    bool marked = false;
    bool presetSecondButton = false;
    // Empty until a timed box is entered, and for every other kind.
    std::optional<uint32_t> deadline;
    std::vector<std::string> lines;
} box;

// It outlasts the boxes.
FeAnswerCallback answerCallback = nullptr;

// Measures in the current font, so FEMSG_splittext sets the font of the box first.
bool fitsLine(std::string_view text) {
    return FER_measuretext(text).x <= kLineWidth;
}

// Takes the longest run of words that fits, and the space after it; or, where not even a word fits, all that a line
// holds.
std::string_view takeLine(std::string_view& text) {
    // The search starts at 1, so a space in front cannot give an empty line. If "one two" fits and
    // "one two three" does not, the line is "one two" and "three" or more is left.
    std::optional<size_t> fitting;
    for (size_t space = text.find(' ', 1); space != text.npos && fitsLine(text.substr(0, space));
         space = text.find(' ', space + 1)) {
        fitting = space;
    }
    const std::string_view line = text.substr(0, fitting.value_or(kLongestLine - 1));
    text.remove_prefix(line.size() + (fitting ? 1 : 0));
    return line;
}

bool hasFirstButton(FeBoxKind kind) {
    return kind != FeBoxKind::SecondOnly && kind != FeBoxKind::Cancel && kind != FeBoxKind::Timed;
}

bool hasSecondButton(FeBoxKind kind) {
    return kind != FeBoxKind::Ok && kind != FeBoxKind::FirstOnly && kind != FeBoxKind::Timed;
}

// SecondOnly and Cancel have no first button to start on.
bool startsOnSecondButton(FeBoxKind kind) {
    return kind == FeBoxKind::YesNoPreset || kind == FeBoxKind::OkCancelPreset ||
           (hasSecondButton(kind) && !hasFirstButton(kind));
}

void answer(FeAnswer given) {
    // Cleared first, so that the box cannot time out as well while its closing is still queued.
    box.deadline.reset();
    FE_closeoverlay();
    // Copied, because the screen changes may run code that sets another callback. They are applied
    // here so that the callback runs with the close already carried out; a calling screen instead
    // gets its message while the close is still queued.
    if (const FeAnswerCallback callback = answerCallback) {
        FE_processscreenchanges();
        callback(given);
    } else {
        FE_sendscreen(box.caller, FeMsg::Answer, box.reply, given);
    }
}

void checkTimeOut() {
    // The deadline itself is still in time: a box entered at tick 300 with a time of 30 closes at
    // 333 at the earliest.
    if (box.deadline && FE_ticks() > *box.deadline) answer(FeAnswer::TimedOut);
}

void ask(FEScreen& caller, LangString question, int32_t reply, std::string_view screenName = {}) {
    FEMSG_show(&caller, KDLG_text(question), {.kind = FeBoxKind::YesNo, .reply = reply, .screenName = screenName});
}

}  // namespace

void FEMSG_register() {
    FE_registerscreen(kBoxScreen, FEMSG_handler);
}

// Gives one to three lines. The last takes all that is left, even if it is too wide, and every
// line is cut to 100 characters. The font of the box stays set afterwards.
std::vector<std::string> FEMSG_splittext(std::string_view text) {
    FER_setfont(kBoxFont);
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (!rest.empty() && lines.size() + 1 < kMaxLines && !fitsLine(rest)) lines.emplace_back(takeLine(rest));
    // The second of two lines keeps the space in front of it.
    if (lines.size() == 1) rest = text.substr(lines.front().size());
    // An empty text still gives one empty line. FEMSG_fill relies on that when it subtracts 1 from
    // the count.
    if (lines.empty() || !rest.empty()) lines.emplace_back(rest);
    for (std::string& line : lines) line.resize(std::min(line.size(), kLongestLine));
    return lines;
}

void FEMSG_show(FEScreen* caller, std::string_view text, const FeBoxRequest& request) {
    const bool standard = request.screenName.empty();
    // Replaces the whole state, so a deadline left by an earlier box goes too.
    box = {.caller = caller,
           .kind = request.kind,
           .timeOut = request.timeOut,
           .reply = request.reply,
           .marked = request.marked,
           .presetSecondButton = standard && startsOnSecondButton(request.kind),
           .lines = FEMSG_splittext(text)};
    if (caller) {
        // The focused object hears of the loss before the focus is taken away.
        FEOBJ_send(FEOBJ_focused(*caller), FeMsg::FocusLost);
        FE_defocusall(*caller);
    }
    FE_gotoscreen(standard ? kBoxScreen : request.screenName, FeGoto::Overlay);
}

void FEMSG_ask284(FEScreen& caller, int32_t reply, std::string_view screenName) {
    ask(caller, LangString::AskQuit, reply, screenName);
}

void FEMSG_ask289(FEScreen& caller, int32_t reply) {
    ask(caller, LangString::AskAreYouSure, reply);
}

void FEMSG_ask277(FEScreen& caller, int32_t reply) {
    ask(caller, LangString::AskMainMenu, reply);
}

// While a callback is set, calling screens get no Answer message from the buttons or the deadline.
// Null brings those messages back.
void FEMSG_setcallback(FeAnswerCallback callback) {
    answerCallback = callback;
}

// Goes past the callback to the calling screen, which hears of it before the close is queued.
void FEMSG_defaultanswer() {
    box.deadline.reset();
    FE_sendscreen(box.caller, FeMsg::Answer, box.reply, FeAnswer::TimedOut);
    FE_closeoverlay();
}

// Works once for each box. A second call leaves the highlight where it is.
void FEMSG_presetdefault(FEScreen& screen) {
    if (std::exchange(box.presetSecondButton, false)) screen.hiliteId = kSecondButton;
}

void FEMSG_fill(FEScreen& screen) {
    FEOBJ_send(FEOBJ_find(screen, kFirstButton), hasFirstButton(box.kind) ? FeMsg::Show : FeMsg::Hide);
    FEOBJ_send(FEOBJ_find(screen, kSecondButton), hasSecondButton(box.kind) ? FeMsg::Show : FeMsg::Hide);
    // Counted from here and not from FEMSG_show, so the wait for the overlay to open takes nothing
    // off the time.
    if (box.kind == FeBoxKind::Timed) box.deadline = FE_ticks() + box.timeOut;
    for (size_t line = 0; line < box.lines.size(); ++line) {
        // The count picks the row: two lines go to LIN4 and LIN5, while a single one goes to LIN2.
        FEOBJ_send(FEOBJ_find(screen, kLineIds[box.lines.size() - 1][line]), FeMsg::SetText, box.lines[line]);
    }
    if (box.marked) FE_sendscreen(&screen, FeMsg::MarkAll, {}, true);
}

// Enter goes on to the default handler once the box is filled. Ticks and activations end here, and
// an activation from any other object only checks the time.
void FEMSG_handler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FEMSG_fill(screen); break;
        case FeMsg::Tick: return checkTimeOut();
        case FeMsg::Activated:
            if (message.senderId() == kFirstButton) return answer(FeAnswer::Yes);
            if (message.senderId() == kSecondButton) return answer(FeAnswer::No);
            return checkTimeOut();
        default: break;
    }
    FE_defaulthandler(screen, message);
}
