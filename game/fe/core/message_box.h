// The question or notice that any screen can open above itself. The answer comes back as FeMsg::Answer with the
// caller's reply code, or to the callback while one is installed. There is one box at a time. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/fe/core/screen.h"

// A "preset" box opens with the focus on the second button.
enum class FeBoxKind {
    Ok = 0,
    YesNo = 1,
    SecondOnly = 2,
    FirstOnly = 3,
    Cancel = 4,
    OkCancel = 5,
    Timed = 6,
    YesNoPreset = 7,
    OkCancelPreset = 8,
};

enum class FeAnswer : int32_t { No = 0, Yes = 1, TimedOut = 2 };  // Yes is the first button, No the second

struct FeBoxRequest {
    FeBoxKind kind = FeBoxKind::Ok;
    uint32_t timeOut = 0;  // ticks
    int32_t reply = 0;
    std::string_view screenName;  // of another box than the standard one
    bool marked = false;          // none of its objects is drawn
};

void FEMSG_register();
// The caller may be null when nobody waits for the answer.
void FEMSG_show(FEScreen* caller, std::string_view text, const FeBoxRequest& request = {});

// The standard questions: whether to quit the game, to delete an entry, and to return to the main menu.
void FEMSG_ask284(FEScreen& caller, int32_t reply, std::string_view screenName = {});
void FEMSG_ask289(FEScreen& caller, int32_t reply);
void FEMSG_ask277(FEScreen& caller, int32_t reply);

// It runs after the box has closed, and stays until it is replaced. Null removes it.
using FeAnswerCallback = void (*)(FeAnswer answer);
void FEMSG_setcallback(FeAnswerCallback callback);

// Closes the box and tells the caller that it timed out.
void FEMSG_defaultanswer();
void FEMSG_presetdefault(FEScreen& screen);
void FEMSG_fill(FEScreen& box);
void FEMSG_handler(FEScreen& screen, const FeMessage& message);

// One to three lines, measured in the box's font.
std::vector<std::string> FEMSG_splittext(std::string_view text);
