// Several machines on one computer. The network modules exist once in a process, so each machine is a process with
// its own folder and settings, and they meet on the loopback interface.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/started_library.h"

// Settings for the loopback interface, with a discovery port that is this process's alone (see loopback_ports.h).
std::string loopbackSettings();

// The library with its timer running, under these settings.
class StartedMachine : public StartedLibrary {
public:
    explicit StartedMachine(const std::string& settings);
};

// Runs the system tasks until the condition holds; false after that many ticks.
bool eventually(const std::function<bool()>& condition, int32_t ticks = 1000);

// Start all machines before the test starts any thread. One that hangs is ended after two minutes.
class MachineProcesses {
public:
    static constexpr unsigned kLongestRunSeconds = 120;

    ~MachineProcesses() { expectSuccess(); }

    // The body may use the test's assertions. A machine still running after that many seconds is ended.
    void start(const std::string& settings, const std::function<void()>& body,
               unsigned longestRunSeconds = kLongestRunSeconds);
    // Waits for every machine, and fails the test for each one that failed.
    void expectSuccess();

    // Ends the calling machine as a power cut would, without a word to its peers.
    [[noreturn]] static void pullPlug();

private:
    std::vector<pid_t> running_;
};

// One more machine in a child process of its own, which tells the test each time it reaches the next point of a case,
// so that the test's own machine can wait for it. Made where no thread of the test runs yet.
class TellingMachine {
public:
    // The body runs in the child, which ends when it returns; a machine still running after that many seconds is
    // ended.
    TellingMachine(const std::function<void()>& body, unsigned longestRunSeconds);
    // Waits for the child, and fails the test if it failed.
    ~TellingMachine();
    TellingMachine(const TellingMachine&) = delete;
    TellingMachine& operator=(const TellingMachine&) = delete;

    // In the child's body: one more point reached.
    static void tellTheTest();
    // True once the child has told the test this many times.
    bool hasTold(int times);

private:
    pid_t child_ = -1;
    int fromChild_ = -1;
    int told_ = 0;
};
