/*
 * Runs each machine as a forked child that executes a body and leaves through endMachine, so that
 * its exit status carries the result of its assertions to the parent's waitpid. Stdio is flushed
 * before each fork, since a child would otherwise inherit unwritten text and print it again. The
 * alarm is set in the child, and its signal also gives a non-zero status.
 */
#include "tests/support/net/machine_processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/core/text_format.h"
#include "platform/settings.h"
#include "tests/support/net/loopback_ports.h"

namespace {

// Skips the destructors and exit handlers that the child copied from the test, hence the flush by
// hand. A failure that the test had before the fork counts as well.
[[noreturn]] void endMachine() {
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

// The telling machine's end of its pipe; set in its own process only.
int wordToTheTest = -1;

}  // namespace

std::string loopbackSettings() {
    return formattext("Network Address = 127.0.0.1\nDiscovery Port = %d\n", reserveDiscoveryPort());
}

StartedMachine::StartedMachine(const std::string& settings) {
    writeFileBytes(path() / platform::kSettingsFileName, asBytes("Language = English\nCD Drive = .\n" + settings));
    platform::loadSettings();
    startTimer();
}

// The condition is tried before any system task runs, so one that already holds returns at once.
bool eventually(const std::function<bool()>& condition, int32_t ticks) {
    for (const int32_t start = getticks(); !condition(); dosystemtasks()) {
        if (ticksince(start) > ticks) return false;
    }
    return true;
}

void MachineProcesses::start(const std::string& settings, const std::function<void()>& body,
                             unsigned longestRunSeconds) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child != 0) return running_.push_back(child);

    alarm(longestRunSeconds);
    {
        // The block destroys the machine before endMachine, whose _exit would skip its destructor.
        const StartedMachine machine(settings);
        body();
    }
    endMachine();
}

void MachineProcesses::expectSuccess() {
    for (size_t machine = 0; machine < running_.size(); ++machine) {
        int status = -1;
        // Should waitpid fail, status stays -1 and counts as a failure.
        waitpid(running_[machine], &status, 0);
        EXPECT_EQ(status, 0) << "machine " << machine;
    }
    // Forgets the ended children, as the destructor calls this again.
    running_.clear();
}

void MachineProcesses::pullPlug() {
    const std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::remove(folder / platform::kSettingsFileName);
    std::error_code ignored;
    // The error code keeps a folder that still holds other files from throwing.
    std::filesystem::remove(folder, ignored);
    endMachine();
}

TellingMachine::TellingMachine(const std::function<void()>& body, unsigned longestRunSeconds) {
    std::array<int, 2> ends{-1, -1};
    // Non-blocking, so that hasTold returns at once when no mark is waiting.
    EXPECT_EQ(pipe2(ends.data(), O_NONBLOCK), 0);
    std::fflush(nullptr);
    child_ = fork();
    if (child_ != 0) {
        close(ends[1]);
        fromChild_ = ends[0];
        return;
    }
    close(ends[0]);
    wordToTheTest = ends[1];
    alarm(longestRunSeconds);
    body();
    endMachine();
}

TellingMachine::~TellingMachine() {
    int status = -1;
    if (child_ > 0) waitpid(child_, &status, 0);
    if (fromChild_ >= 0) close(fromChild_);
    EXPECT_EQ(status, 0) << "the other machine failed (its messages are above)";
}

void TellingMachine::tellTheTest() {
    const char mark = 1;
    EXPECT_EQ(write(wordToTheTest, &mark, 1), 1);
}

// Marks add up in told_ across calls: after two marks hasTold(1) and hasTold(2) both hold, however
// the reads fell.
bool TellingMachine::hasTold(int times) {
    char mark = 0;
    while (fromChild_ >= 0 && read(fromChild_, &mark, 1) == 1) ++told_;
    return told_ >= times;
}
