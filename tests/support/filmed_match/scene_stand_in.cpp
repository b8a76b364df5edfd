// Stands for the stadium, the referee and the match driver in tests that draw nothing.
#include "game/match/motion/player_mover.h"
#include "game/match/rules/foul.h"
#include "game/present/ground/stadium.h"
#include "game/present/replay/host.h"

namespace {

StadiumChoice chosenStadium{.stadium = 0};
constexpr PlayerMover kStandingReferee;

}  // namespace

[[gnu::weak]] int32_t R3DSTAD_setfiles(int32_t stadium, int32_t kind, int32_t variant) {
    chosenStadium = {stadium, kind, variant};
    return 0;
}

[[gnu::weak]] StadiumChoice R3DSTAD_current() {
    return chosenStadium;
}

[[gnu::weak]] const PlayerMover& RULES_refereemover() {
    return kStandingReferee;
}

[[gnu::weak]] void MATCH_forgetcamera() {}
