// The connection type that delivers the packets that arrive intact, as they come, and loses the others. It keeps the
// link alive and notices a silent peer. Owners use it through the CONN_ calls.
#pragma once

#include "lib/cmn/net/connection.h"

extern const ConnectionTypeOps kUnreliableConnection;
