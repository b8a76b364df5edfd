// A newcomer at the keyboard, played by a script: he knows the arrows, S and D and nothing else, and uses them as the
// controls table tells him. With the ball he runs at the goal, passes when an opponent closes in and shoots once in
// range; without it he runs at the ball, tackles its holder when he reaches him, and switches to another player when
// the opponents have the ball far from him. He plays no skill move. The tool and the tests share him. Main thread
// only, while the engine holds a match.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"

// The side that the newcomer plays, always the home side.
constexpr int32_t kNewcomerTeam = 0;

// The control word of the keyboard, for the slot that the newcomer drives.
uint32_t newcomerWord(int32_t slot);

// Binds the newcomer's slot to his side; the place for `HeadlessPlay::beforeKickOff`.
void bindNewcomer();

// What the newcomer did, watched between steps. Whether a kick was his is judged at the end of the step that made
// it, before the controls can pass him over for a loose ball; his team-mates' and the other side's own goals are not
// his. A kick-off of his side counts as kept when his side still has the ball a second after it.
struct NewcomerWatch {
    int32_t launches = 0;
    bool lastKickHis = false;
    uint32_t logged = 0;
    uint32_t goals = 0;

    PlayState lastState = PlayState::KickOff;
    uint32_t kickOffAt = 0;
    bool kickOffPending = false;
    uint32_t kickOffs = 0;
    uint32_t kickOffsKept = 0;

    void afterStep();
};
