// The local-network games as a case sets them up, for the multiplayer screen's cases (see network_stand_in.h).
#include <utility>

#include "tests/game/screens/setup/network_stand_in.h"

namespace {

// Each routine appends an entry to networkStandIn.calls before it does anything else; those with a
// result then return a field the case set beforehand, or a constant. The entries share the one
// routine kind Game and are told apart by the routine's name in the game field, with the text or
// value argument beside it.
void logged(std::string_view routine, std::optional<std::string_view> text = std::nullopt, int32_t value = 0) {
    networkStandIn.calls.push_back({.routine = NetRoutine::Game,
                                    .value = value,
                                    .text = text ? std::optional<std::string>(*text) : std::nullopt,
                                    .game = std::string(routine)});
}

}  // namespace

void NETGAME_primeservice() {
    logged("NETGAME_primeservice");
}

void NETGAME_settag(std::string_view tag) {
    logged("NETGAME_settag", tag);
}

void NETGAME_setplayername(std::string_view name) {
    logged("NETGAME_setplayername", name);
}

NameRecord NETGAME_getownplayer() {
    logged("NETGAME_getownplayer");
    return networkStandIn.ownPlayer;
}

bool NETGAME_host() {
    logged("NETGAME_host");
    return networkStandIn.hostSucceeds;
}

std::vector<ListedNetGame> NETGAME_refreshgames() {
    logged("NETGAME_refreshgames");
    return networkStandIn.games;
}

bool NETGAME_join(int32_t game) {
    logged("NETGAME_join", std::nullopt, game);
    return networkStandIn.joinSucceeds;
}

int32_t NETGAME_pendingcount() {
    logged("NETGAME_pendingcount");
    return networkStandIn.pendingJoins;
}

bool NETGAME_closejoining() {
    logged("NETGAME_closejoining");
    return true;
}

std::optional<std::vector<NameRecord>> NETGAME_exchangenames() {
    logged("NETGAME_exchangenames");
    // Swapping in an empty optional hands the list over, so a second exchange answers none until
    // the case sets newPlayers again. A list that is present but has no players still counts as an
    // answer.
    return std::exchange(networkStandIn.newPlayers, std::nullopt);
}

void NETGAME_setnameschanged(bool changed) {
    logged("NETGAME_setnameschanged", std::nullopt, changed ? 1 : 0);
}
