// Connections through a Hayes modem on a numbered serial port. The owner fills `connection.serial` and then uses the
// CONN_ calls. After the close a system task hangs up, and the port stays open for the next call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/cmn/net/connection.h"

bool MDMCONN_create(Connection& connection, size_t packetSize, int32_t windowExponent);
size_t MDMCONN_statesize(int32_t windowExponent);
