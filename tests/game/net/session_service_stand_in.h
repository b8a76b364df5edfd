// Stands in for the session service of a second network that the player may choose. It starts, hosts a game that
// nobody can join, and ends it, and notes each call in `standInServiceCalls`: "start NAME" (the player name it is
// started with), "new game NAME" (the hosted game's name), "end game" and "kill".
#pragma once

#include <string>
#include <vector>

#include "lib/cmn/net/connection.h"
#include "lib/cmn/net/net_service.h"
#include "lib/cmn/net/net_transport.h"

inline std::vector<std::string> standInServiceCalls;

namespace session_service_stand_in {

inline size_t start(NetObject&, const NetServiceSetup& setup) {
    standInServiceCalls.push_back("start " + std::string(setup.playerName));
    return kMaxPacketBytes;
}

inline void kill(NetObject&) {
    standInServiceCalls.emplace_back("kill");
}

inline bool newGame(NetObject&, const NetGameDescription& game, std::string_view, NetJoinCallback) {
    standInServiceCalls.push_back("new game " + std::string(game.name.view()));
    return true;
}

inline void endGame(NetObject&) {
    standInServiceCalls.emplace_back("end game");
}

inline const NetTransport kTransport{.serviceId = {0x5E, 0xC0, 0x2D}};
inline const NetServiceOps kService{.init = start, .kill = kill, .newGame = newGame, .endGame = endGame};

}  // namespace session_service_stand_in

// Lists the stand-in under that name, after the services registered before it.
inline bool registerStandInService(std::string_view name) {
    return NET_registerservice(name, session_service_stand_in::kTransport, session_service_stand_in::kService);
}
