/*
 * Answers network operations from `driverWorld`: the activity question leaves no line, a barrier
 * is logged without its value, and other operations are logged with it and give 0.
 */
#include "game/net/net_sync.h"
#include "tests/support/match_driver/match_driver_world.h"

int32_t NETSYNC_op(NetSyncOp op, int32_t value) {
    if (op == NetSyncOp::IsActive) return driverWorld.network ? 1 : 0;
    if (op == NetSyncOp::Barrier) {
        noteCall("NETSYNC_op " + number(op));
        return driverWorld.barrierMet ? 1 : 0;
    }
    noteCall("NETSYNC_op " + number(op) + " " + number(value));
    return 0;
}
