// Serial hardware made of pseudo-terminals: a null-modem cable, and two modems on one telephone line.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The game opens `device()`, and the test is what is plugged into it.
class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;

    const std::string& device() const { return device_; }
    std::string read() const;
    void write(std::string_view bytes) const;

private:
    int master_ = -1;
    int slave_ = -1;  // held open, so that the terminal survives the game's closing it
    std::string device_;
};

class SerialRig {
public:
    enum class Kind { Cable, Modems };

    // Dialling one of these numbers gets its answer; any other number rings the other modem.
    static constexpr std::string_view kBusyNumber = "555 0000";
    static constexpr std::string_view kUnansweredNumber = "555 0001";
    static constexpr std::string_view kNoCarrierNumber = "555 0002";
    static constexpr std::string_view kRefusedNumber = "555 0003";  // the modem answers ERROR
    static constexpr std::string_view kNoDialToneNumber = "555 0004";

    explicit SerialRig(Kind kind) : kind_(kind) {}
    ~SerialRig();

    const std::string& device(size_t end) const { return ends_[end].terminal.device(); }
    // Starts the rig's thread.
    void switchOn();
    // Every command that this end's modem has been given.
    std::vector<std::string> commands(size_t end) const;

private:
    struct End {
        Terminal terminal;
        bool online = false;
        bool autoAnswer = false;
        std::string line;
        std::vector<std::string> commands;
    };

    void serve(End& end, End& other);
    void obey(End& end, End& other, const std::string& command);

    Kind kind_;
    std::array<End, 2> ends_;
    End* ringing_ = nullptr;
    mutable std::mutex guard_;
    std::atomic<bool> on_ = false;
    std::thread thread_;
};
