// Hosting, finding and joining games on the local network, as the multiplayer screen does it. Players who join become
// machines of the synchronisation module. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/name_record.h"
#include "game/net/sync_packet.h"

constexpr size_t kMaxListedGames = 32;

struct ListedNetGame {
    std::string name;
    int32_t players = 0;
};

// The synchronisation module calls these four as it comes, goes, starts and stops.
void NETGAME_initservices();
void NETGAME_freeservices();
bool NETGAME_startservice();
void NETGAME_stopservice();

bool NETGAME_hasservices();
int32_t NETGAME_servicecount();
std::optional<std::string> NETGAME_servicename(int32_t service);
bool NETGAME_selectservice(int32_t service);
// Once per run, hosts a nameless game for a moment, so that the first real one starts without delay.
void NETGAME_primeservice();

// The name of the game that this machine hosts, and of its player. Set both before the service starts.
void NETGAME_settag(std::string_view tag);
void NETGAME_setplayername(std::string_view name);
NameRecord NETGAME_getownplayer();

bool NETGAME_host();
// Searches for a third of a second. Games that are still there keep their order; new ones follow.
std::vector<ListedNetGame> NETGAME_refreshgames();
bool NETGAME_join(int32_t game);
// Machines accepted but not yet connected.
int32_t NETGAME_pendingcount();
// False unless this is the master and somebody has joined.
bool NETGAME_closejoining();

// Call it every frame while hosting or joined: it connects the machines that have joined, and returns the players,
// the host first, whenever the host has sent a new list.
std::optional<std::vector<NameRecord>> NETGAME_exchangenames();
void NETGAME_setnameschanged(bool changed);
// On the master: every machine's name at its id.
std::array<NameRecord, kMaxMachines> NETGAME_nametable();

// Appends " 1", " 2" ... until no player of that listed game has the name.
std::string NETGAME_uniquename(int32_t game, std::string_view name);
void NETGAME_kickplayer(int32_t player);
