/*
 * Thin wrappers over POSIX and C library calls, which copy a string_view where the call needs a
 * terminating zero.
 */
#include "platform/process.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform {

// The claim is a name in the kernel's abstract socket space: it needs no writable folder and leaves no file behind.
bool claimInstance(std::string_view name) {
    struct stat folder = {};
    stat(".", &folder);
    // Device and inode identify the folder itself, so two paths to it give the same key.
    const std::string key =
        std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + ":" + std::string(name);
    sockaddr_un address = {.sun_family = AF_UNIX};
    // The first byte stays 0, which marks an abstract name.
    key.copy(address.sun_path + 1, sizeof address.sun_path - 1);

    const int claim = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // On success the socket stays open, since closing it would give up the claim. Without a socket
    // the claim counts as granted.
    if (claim < 0 || bind(claim, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    // Read before close, which may change errno. Any failure but a taken name counts as granted
    // too.
    const bool taken = errno == EADDRINUSE;
    close(claim);
    return !taken;
}

std::optional<std::string> environmentValue(std::string_view name) {
    const char* const value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return value;
}

void setEnvironmentValue(std::string_view name, std::string_view value) {
    setenv(std::string(name).c_str(), std::string(value).c_str(), 1);
}

void breakIntoDebugger(std::string_view text) {
    std::fputs(std::string(text).c_str(), stderr);
    std::raise(SIGTRAP);
}

uint32_t processId() {
    return static_cast<uint32_t>(getpid());
}

void exitProcess(int code) {
    std::exit(code);
}

void exitImmediately(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace platform
