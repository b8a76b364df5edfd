#include "game/screens/editor/editor_screens.h"

void registerEditorScreens() {
    CREDITS_register();
}
