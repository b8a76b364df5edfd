// One machine of a network game without its screens: it goes through what the multiplayer screen does, and then sends
// and takes frames as the controls do.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/host.h"
#include "game/net/net_sync.h"
#include "tests/support/net/machine_processes.h"

struct Machine;

// What stands for the front end behind game/net/host.h.
struct TestFrontEnd {
    std::atomic<bool> multiplayerScreenOpen = true;
    bool screenOpen = false;
    std::vector<std::string> shownNotices;
    std::array<uint8_t, kNetMatchSetupBytes> matchSetup{};
};

inline TestFrontEnd testfrontend;

class TestMachine {
public:
    explicit TestMachine(std::string_view name);
    ~TestMachine();

    // Both return when the host has started the game and every machine has left the gathering. A client joins once
    // that many players are in.
    void host(size_t players);
    void join(int32_t playersBefore);

    // Sends one record if the exchange has room, and takes what has arrived.
    void step(const std::function<void(const NetSyncPacket& frame)>& onFrame = nullptr);
    // Steps until the condition holds, and then a little longer for the others' sake.
    bool stepUntil(const std::function<bool()>& condition, int32_t ticks = 2000);
    // From a barrier on: every frame must hold the next record of each of these machines, and nothing else.
    void playFrames(int32_t frames, uint8_t machines);

    // Called once the machine's service has started, before it hosts or joins.
    std::function<void()> serviceStarted;

private:
    void nameThisMachine();
    void startService();
    void leaveGathering();

    std::string name_;
    int32_t recordsSent_ = 0;
};

std::string machineName(int32_t id);

// Runs the body on every machine of a game that the first has hosted and the others have joined, in that order.
void playOnLoopback(int32_t players, const std::function<void(TestMachine& machine, int32_t id)>& body,
                    unsigned longestRunSeconds = MachineProcesses::kLongestRunSeconds);

// Puts a bad line between this machine and the peer: one frame in ten is lost, one in ten is overtaken by the next,
// and one in ten comes with a copy that has a bad CRC. For one peer only.
void spoilLine(Machine& peer);
