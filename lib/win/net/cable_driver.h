// Connections over a null-modem cable. The owner sets the port and the line in `connection.serial`, and then uses the
// CONN_ calls. Opening first spends some seconds making sure that there is no modem on the port.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/cmn/net/connection.h"
#include "lib/win/net/serial_ports.h"

bool SERCONN_create(Connection& connection, size_t packetSize, int32_t windowExponent);
size_t SERCONN_statesize(int32_t windowExponent);
