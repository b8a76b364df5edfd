// The Hayes command set, spoken to a modem on an open serial port. Every step waits, on whatever thread calls it. Once
// a wait has been cut short, all further steps of that dialogue fail at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/cmn/core/debug_output.h"

// Raise its level to 1 to see the dialogue in the debug log.
inline DebugChannel modemlog;

// A modem's numeric result codes. Those above 9 are all forms of CONNECT.
enum class ModemResult : int32_t {
    Aborted = -3,
    NoEcho = -2,
    Timeout = -1,
    Ok = 0,
    Connect = 1,
    Ring = 2,
    NoCarrier = 3,
    Error = 4,
    Connect1200 = 5,
    NoDialTone = 6,
    Busy = 7,
    NoAnswer = 8,
};

bool isModemConnect(ModemResult result);

class ModemDialogue {
public:
    static constexpr std::string_view kDefaultReset = "ATZS7=60S11=55";

    // Another thread can cut the waits short by setting `cancel`.
    explicit ModemDialogue(int32_t port, const std::atomic<bool>* cancel = nullptr) : port_(port), cancel_(cancel) {}

    bool aborted() const { return aborted_; }

    // True when the modem echoed it.
    bool command(std::string_view text, bool purgeTransmit = false);
    // Reads no further than the end of the first line that holds a result.
    ModemResult response(int32_t ticks);

    // Brings a modem back to its command state; false when there is none, also when what answered sent bytes that no
    // modem sends, as the other machine on a cable does. It takes more than three seconds.
    bool getAttention();
    ModemResult reset(std::string_view text = kDefaultReset);
    ModemResult hangUp();
    ModemResult speakerOff();
    ModemResult originate();

    // These start a call, whose outcome `response` or `checkConnection` tells.
    bool dial(std::string_view number);
    bool dial(std::string_view number, std::string_view prefix, bool tone);
    bool autoAnswer();
    void answerNow();
    // Ok while there is nothing to tell, a form of Connect, or Error.
    ModemResult checkConnection();

    void write(std::string_view text);

private:
    bool pause(int32_t ticks);
    std::optional<char> readCharacter();
    std::optional<ModemResult> match(std::string_view line);
    ModemResult commandAndResponse(std::string_view text);

    int32_t port_;
    const std::atomic<bool>* cancel_;
    bool aborted_ = false;
    bool numericMode_ = false;
    bool heardNonModemByte_ = false;  // since the last command was written
    std::string line_;                // a result may arrive across two calls
};
