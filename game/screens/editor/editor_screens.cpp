/*
 * Calls the registering functions of the editor, credits, file, multiplayer, transfer and debugger
 * screens in turn, so one call covers them all.
 */
#include "game/screens/editor/editor_screens.h"

#include "game/screens/editor/result_debugger.h"
#include "game/screens/files/files.h"
#include "game/screens/setup/multiplayer_screen.h"

void registerEditorScreens() {
    TEAMEDIT_register();
    PLYREDIT_register();
    CREDITS_register();
    LOADGAME_register();
    SAVEGAME_register();
    LOADHIGH_register();
    MLT_register();
    TRANSFERS_register();
    DEBUGGER_register();
}
