// The multiplayer screen over the network and message box stand-ins, on the small layout of setup_layouts.h. The
// screen is entered from "title", which the back keys return to; "matchsel" stands beside it. The stand-ins start
// clean with each case: set what the screen reads on entry (the modems, the files of the save folder) before
// `enter()`. The calls that send a message act at once, without a frame, so that the calls logged after them are
// the screen's own; `frames()` also logs the front end's own calls of every frame.
#pragma once

#include <string>
#include <string_view>

#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "tests/game/screens/setup/message_box_stand_in.h"
#include "tests/game/screens/setup/network_stand_in.h"
#include "tests/support/front_end/front_end_fixture.h"

struct MultiplayerScreenCase : FrontEndTest {
    MultiplayerScreenCase();

    // Opens the screen and runs the frame that enters it.
    void enter();

    static FEScreen& screen();
    static bool onTop();  // the current screen; no box is ever drawn over it (see messageBoxStandIn.open)
    static bool shown(std::string_view id);
    static bool enabled(std::string_view id);
    // The first column's text of a list's item; empty past its end.
    static std::string itemText(std::string_view list, int32_t item);

    // The messages that an object of the screen sends it: "value changed" with its parameter, and "activated".
    static void change(std::string_view id, int32_t param = 0);
    static void activate(std::string_view id);
    // The answer message, as a box sends it when it closes.
    static void answer(int32_t reply, FeAnswer given);
};
