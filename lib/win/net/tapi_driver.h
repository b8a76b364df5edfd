// Connections through a modem chosen from the machine's list, which is the devices of the setting "Modems", separated
// by commas. A thread of the driver's own sets the modem up, makes or answers the call, watches it and hangs up. The
// owner sets the modem and the number in `connection.serial`; there is one call at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/cmn/net/connection.h"

enum class TapiStatus : uint32_t {
    None = 0,
    ThreadNotStarted = 1,
    Calling = 2,  // or waiting for a call
    Connected = 9,
    SetupFailed = 10,
    Disconnected = 11,
    Busy = 12,
    NoAnswer = 13,
    RequestFailed = 15,
    BadModemIndex = 0x80000002,
};

// What a number to dial may hold.
constexpr std::string_view kDialCharacters = "0123456789 -#*,";

// Nothing is probed, so a listed modem may not be there.
int32_t TapiEnumerateModems();
std::optional<std::string> TapiModemName(int32_t modem);

bool TAPICONN_create(Connection& connection, size_t packetSize, int32_t windowExponent);
// Of the current or the last call. Any thread may ask.
TapiStatus TapiCallStatus();
