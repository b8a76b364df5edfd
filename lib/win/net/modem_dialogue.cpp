/*
 * Talks to a modem in text: `command` writes a line and waits for its echo, and `response` gathers
 * characters into lines until `match` recognises a result. The waits all go through `pause`, which
 * runs `netIdle` and latches `aborted_` once it is cut short. The public steps are built from
 * these pieces, and because success depends on the echo, `getAttention` and `reset` both switch it
 * on. Starting a call reports just that the command was echoed; its outcome is read afterwards.
 */
#include "lib/win/net/modem_dialogue.h"

#include <charconv>
#include <ranges>
#include <utility>

#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/net/network.h"
#include "lib/win/net/serial_ports.h"

namespace {

struct Response {
    std::string_view words;
    int32_t code;
};

// Searched from the end, so that the longer forms win.
constexpr Response kResponses[] = {
    {"OK", 0},
    {"CONNECT", 1},
    {"RING", 2},
    {"NO CARRIER", 3},
    {"ERROR", 4},
    {"CONNECT 1200", 5},
    {"NO DIALTONE", 6},
    {"NO DIAL TONE", 6},
    {"BUSY", 7},
    {"NO ANSWER", 8},
    {"CONNECT 2400", 10},
    {"CONNECT 9600", 13},
    {"CONNECT 9600/ARQ", 17},
    {"CONNECT 9600/HST", 23},
    {"CONNECT 9600/ARQ/HST", 27},
    {"CONNECT 14400", 25},
    {"CONNECT 14400/ARQ", 26},
    {"CONNECT 14400/HST", 35},
    {"CONNECT 14400/ARQ/HST", 36},
    {"CONNECT 28800", 107},
};

constexpr int32_t kLastPlainCode = 9;
constexpr size_t kLongestCommand = 49;
// Characters beyond this length are dropped, and the line is still matched by its beginning.
constexpr size_t kLongestResponse = 40;
constexpr uint8_t kHighestModemByte = 0x7F;  // a modem's echo and results are seven-bit text

constexpr int32_t kEscapeGuardMs = 1500;  // of silence on either side of "+++"
constexpr int32_t kCommandGapMs = 100;
constexpr int32_t kEchoMs = 200;
constexpr int32_t kResponseMs = 2000;
constexpr int32_t kResponsePauseMs = 250;
constexpr int32_t kConnectionCheckMs = 250;

// Rounds down: at 60 ticks a second, 250 ms is 15 ticks, and anything under 17 ms is none.
int32_t toTicks(int32_t milliseconds) {
    return milliseconds * netTickRate() / 1000;
}

// The whole line must be one non-negative number; "12a", "-1" and an empty line give nothing.
std::optional<int32_t> asNumber(std::string_view line) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(line.begin(), line.end(), number);
    return error == std::errc() && end == line.end() && number >= 0 ? std::optional(number) : std::nullopt;
}

}  // namespace

// Code 5 needs naming because it lies among the plain codes: 10 counts as a connect by its size, 5
// would not.
bool isModemConnect(ModemResult result) {
    return result == ModemResult::Connect || result == ModemResult::Connect1200 ||
           static_cast<int32_t>(result) > kLastPlainCode;
}

// Once `aborted_` is set the loop is not entered again, so each later pause returns false without
// waiting.
bool ModemDialogue::pause(int32_t ticks) {
    for (const TickDeadline end(ticks); !aborted_ && !end.passed();) aborted_ = !netIdle() || (cancel_ && *cancel_);
    return !aborted_;
}

// When nothing has come it waits one tick, which keeps the callers' loops from spinning. The note
// of a byte above 0x7F lasts until the next command clears it.
std::optional<char> ModemDialogue::readCharacter() {
    uint8_t byte = 0;
    if (serialreadexactly(port_, {&byte, 1})) {
        heardNonModemByte_ = heardNonModemByte_ || byte > kHighestModemByte;
        return static_cast<char>(byte);
    }
    pause(1);
    return std::nullopt;
}

void ModemDialogue::write(std::string_view text) {
    serialwriteall(port_, asBytes(text));
}

// Input is discarded after the gap and just before writing, and the half-read line with it, so
// that a late answer to the previous command is not taken for this one's.
bool ModemDialogue::command(std::string_view text, bool purgeTransmit) {
    if (text.size() > kLongestCommand) return false;
    if (purgeTransmit) serialpurgetransmit(port_);
    if (!pause(toTicks(kCommandGapMs))) return false;
    serialpurgereceive(port_);
    line_.clear();
    heardNonModemByte_ = false;
    write(text);
    write("\r");

    std::string echo;
    for (const TickDeadline end(toTicks(kEchoMs)); !end.passed() && !aborted_;) {
        if (const std::optional<char> character = readCharacter()) echo += *character;
        // Comparing the end of what was heard tolerates leftovers before the echo: "\r\nAT" passes
        // for "AT". The echoed return is left to `response`, where it ends an empty line that
        // matches nothing.
        if (!echo.ends_with(text)) continue;
        debuglog(&modemlog, 1, "Modem command [%s]\n", text);
        return true;
    }
    debuglog(&modemlog, 1, "failed to get echo from modem\n");
    return false;
}

// A line matches by its number or by containing the words. "CONNECT 9600/ARQ" meets its own entry,
// 17, before the bare "CONNECT"; an unlisted speed such as "CONNECT 57600" falls through to that
// one and gives 1.
std::optional<ModemResult> ModemDialogue::match(std::string_view line) {
    const std::optional<int32_t> number = asNumber(line);
    for (const Response& known : kResponses | std::views::reverse) {
        if (number != known.code && line.find(known.words) == line.npos) continue;
        numericMode_ = number.has_value();
        debuglog(&modemlog, 1, "Modem response [%s] matched to [%s]\n", line, known.words);
        return static_cast<ModemResult>(known.code);
    }
    // An unlisted number counts just when the last recognised result was numeric too. Then 12 is
    // taken as a connect and 9 is passed on as it is.
    if (!number || !numericMode_) return std::nullopt;
    return *number > kLastPlainCode ? ModemResult::Connect : static_cast<ModemResult>(*number);
}

// A line is matched once it ends: matched after every character, "CONNECT" would win before the rest of
// "CONNECT 9600/ARQ" had come.
ModemResult ModemDialogue::response(int32_t ticks) {
    for (const TickDeadline end(ticks); !end.passed() && !aborted_;) {
        const std::optional<char> character = readCharacter();
        if (!character) continue;
        // Any control character ends a line, so the second half of a "\r\n" pair merely ends an
        // empty one.
        if (static_cast<uint8_t>(*character) >= ' ') {
            if (line_.size() < kLongestResponse) line_ += *character;
        } else if (const std::optional<ModemResult> result = match(std::exchange(line_, {}))) {
            pause(toTicks(kResponsePauseMs));
            return *result;
        }
    }
    return aborted_ ? ModemResult::Aborted : ModemResult::Timeout;
}

// A missing echo and an abort both make `command` false; `aborted_` tells them apart.
ModemResult ModemDialogue::commandAndResponse(std::string_view text) {
    if (command(text)) return response(toTicks(kResponseMs));
    return aborted_ ? ModemResult::Aborted : ModemResult::NoEcho;
}

bool ModemDialogue::getAttention() {
    debuglog(&modemlog, 1, "getting modem attention\n");
    // The escape needs silence before and after it, or the modem takes it as data. With the pause
    // below, 3250 ms pass before "AT" is tried.
    if (pause(toTicks(kEscapeGuardMs))) write("+++");
    // Written without `command`, because the echo that `command` waits for may still be off.
    if (pause(toTicks(kEscapeGuardMs))) write("ATE1\r");
    pause(toTicks(kResponsePauseMs));
    // Drops the replies to the two writes above, so that an old "OK" cannot answer the "AT".
    serialpurgereceive(port_);
    // On a cable the other end may be this same program: its own "AT" can pass for the echo, and the frames that its
    // link sends once it has found no modem can hold a "0" or "OK" between other bytes. Frames always begin with a byte
    // that no modem sends, so an answer that came with one is not a modem's.
    const bool attentive = commandAndResponse("AT") == ModemResult::Ok && !heardNonModemByte_;
    debuglog(&modemlog, 1, "%s\n", attentive ? "modem is attentive" : "could not get modem attention");
    return attentive;
}

ModemResult ModemDialogue::reset(std::string_view text) {
    const ModemResult result = commandAndResponse(text);
    // The first command may have loaded settings with echo or results off. This one turns both on
    // again, as `command` and `response` depend on them, and asks for the extended result codes.
    return result == ModemResult::Ok ? commandAndResponse("ATE1Q0X4") : result;
}

ModemResult ModemDialogue::hangUp() {
    return commandAndResponse("ATH0");
}

ModemResult ModemDialogue::speakerOff() {
    return commandAndResponse("ATM0");
}

ModemResult ModemDialogue::originate() {
    hangUp();
    return commandAndResponse("ATD");
}

// The result of hanging up is ignored, as there may be no call to end. "ATD" takes 3 of the 49
// characters allowed, so a number longer than 46 fails without being sent.
bool ModemDialogue::dial(std::string_view number) {
    hangUp();
    return command(formattext("ATD%s", number), true);
}

// With prefix "ATD", tone dialling and number 123 the modem is sent "ATDT123"; pulse dialling
// gives "ATDP123".
bool ModemDialogue::dial(std::string_view number, std::string_view prefix, bool tone) {
    hangUp();
    return command(formattext("%s%s%s", prefix, tone ? "T" : "P", number), true);
}

// Tells the modem to answer by itself at the first ring. Its immediate "OK" reads as no news in
// `checkConnection`.
bool ModemDialogue::autoAnswer() {
    hangUp();
    return command("ATS0=1", true);
}

void ModemDialogue::answerNow() {
    write("ATA\r");
}

ModemResult ModemDialogue::checkConnection() {
    const ModemResult result = response(toTicks(kConnectionCheckMs));
    // The modem's "OK" to the command, a ring and silence all mean that the call is still pending.
    // What is left is a connect or a failure, and an abort is reported as `Error` too.
    if (result == ModemResult::Ok || result == ModemResult::Ring || result == ModemResult::Timeout) {
        return ModemResult::Ok;
    }
    return isModemConnect(result) ? result : ModemResult::Error;
}
