// Flags that the machines of one test raise for each other through files, so that each can wait for a step of
// another without a message of the game's own. The folder is made before the machines start, and removed after.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/net/machine_processes.h"

class LobbySignals {
public:
    LobbySignals() : folder_(std::filesystem::temp_directory_path() / ("vant-lobby-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~LobbySignals() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LobbySignals(const LobbySignals&) = delete;

    void raise(std::string_view name) const { std::ofstream(folder_ / std::string(name)) << "1"; }
    bool raised(std::string_view name) const { return std::filesystem::exists(folder_ / std::string(name)); }

    // Runs `meanwhile` (and the system tasks) until the flag is raised; false after that many ticks.
    template <typename Meanwhile>
    bool waitFor(std::string_view name, Meanwhile meanwhile, int32_t ticks = 6000) const {
        return eventually([&] { return meanwhile(), raised(name); }, ticks);
    }
    bool waitFor(std::string_view name, int32_t ticks = 6000) const {
        const auto nothing = [] {};
        return waitFor(name, nothing, ticks);
    }

private:
    std::filesystem::path folder_;
};
