// What network play asks of the multiplayer screen.
#include "game/net/host.h"
#include "game/screens/setup/multiplayer_screen.h"

bool netHostMultiplayerScreenOpen() {
    return MLT_isactive();
}

bool netHostMultiplayerScreenIdle() {
    return MLT_isidle();
}
