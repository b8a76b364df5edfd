// Stands in for the message box under the multiplayer screen's cases. It keeps every request that it was given and
// opens nothing on the screen: the box stays "open" until a case ends it, and a timed box never ends by itself. As the
// game's box does, it takes the focus from the caller's objects when it opens. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "game/fe/core/message_box.h"

struct ShownBox {
    std::string caller;  // the screen's name; empty when nobody waits for the answer
    std::string text;
    FeBoxKind kind = FeBoxKind::Ok;
    uint32_t timeOut = 0;  // front-end ticks, three a frame
    int32_t reply = 0;
    bool answersCallback = false;  // an answer callback was installed when it was shown

    bool operator==(const ShownBox&) const = default;
};

struct MessageBoxStandIn {
    std::vector<ShownBox> shown;  // oldest first
    bool open = false;            // the last one shown is not yet answered
    FEScreen* caller = nullptr;
    FeAnswerCallback answerCallback = nullptr;
};

// A case starts from `messageBoxStandIn = {}`.
inline MessageBoxStandIn messageBoxStandIn;

// Ends the open box, as its button or its time-out would: the callback hears the answer if one is installed, else the
// caller gets the answer message with the box's reply. Nothing happens while no box is open.
void endMessageBox(FeAnswer answer);
