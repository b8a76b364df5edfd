/*
 * Opens, feeds and closes packet connections by calling the operations of each connection's type.
 * A connection type puts a connection on the open list, may move it to the shut-down list and
 * finally takes it off. While the count of processed connections is above zero, a timer task walks
 * the open list and lets each type do its periodic work. At exit, whatever is still listed gets
 * closed.
 */
#include "lib/cmn/net/connection.h"

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/queue.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/net/filter_layers.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/reliable_packets.h"
#include "lib/cmn/net/unreliable_packets.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"

namespace {

constexpr ConnectionTimeouts kDefaultTimeouts{.keepAlive = 2, .repeatNak = 4, .resend = 6};

struct ConnectionLists {
    bool initialised = false;
    Queue<Connection> open;
    Queue<Connection> shutDown;
    // Changed without the network lock, which relies on one thread doing all opening and closing.
    // A connection that shut down by itself counts until it is closed.
    int32_t processed = 0;  // connections that keep CONN_task on the timer
};

ConnectionLists lists;

void addProcessed() {
    if (lists.processed++ == 0) addlowtimer(CONN_task);
}

void removeProcessed() {
    if (--lists.processed == 0) removelowtimer(CONN_task);
}

void fillMissing(ConnectionCallbacks& callbacks) {
    if (!callbacks.abortCheck) callbacks.abortCheck = [](Connection&) { return false; };
    if (!callbacks.statusHandler) callbacks.statusHandler = [](Connection&) {};
    if (!callbacks.timeoutQuery) callbacks.timeoutQuery = [](Connection&) { return 0; };
    if (!callbacks.receiveHandler) {
        callbacks.receiveHandler = [](Connection&, std::span<const uint8_t>) { return false; };
    }
}

// The lock covers only the look at the lists, because closing must be called without it.
Connection* anyListed() {
    const ScopedLock hold(networklock);
    return lists.open.head ? lists.open.head : lists.shutDown.head;
}

}  // namespace

void CONN_init() {
    if (lists.initialised) return;
    lists.initialised = true;
    qinit(lists.open);
    qinit(lists.shutDown);
    addexitfunction(CONN_restore);
}

const ConnectionTypeOps& CONN_typefor(int32_t windowExponent) {
    return windowExponent == kNoPacketWindow ? kUnreliableConnection : kReliableConnection;
}

void CONN_defaulttimeouts(Connection& connection, const ConnectionTimeouts& defaults) {
    ConnectionTimeouts& timeouts = connection.timeouts;
    // Zero alone is replaced: a keepAlive of 0 becomes 2 under the defaults here, but an owner's
    // 10 stays.
    if (timeouts.keepAlive == 0) timeouts.keepAlive = defaults.keepAlive;
    if (timeouts.repeatNak == 0) timeouts.repeatNak = defaults.repeatNak;
    if (timeouts.resend == 0) timeouts.resend = defaults.resend;
}

bool CONN_open(Connection& connection, const ConnectionTypeOps& type, const PacketDriverOps& driver, size_t packetSize,
               int32_t windowExponent) {
    CONN_init();
    // The type refuses a connection that is in use, which must go on undisturbed.
    if (!connection.state) {
        CONN_defaulttimeouts(connection, kDefaultTimeouts);
        fillMissing(connection.callbacks);
        connection.type = &type;
        CONN_removefilters(connection);
    }
    // Counted before opening, so that the task is already on the timer while the open waits for
    // the peer. A refused second open takes the count from 1 to 2 and back, leaving the first
    // undisturbed.
    addProcessed();
    const bool opened = type.open(connection, driver, packetSize, windowExponent);
    if (!opened) removeProcessed();
    return opened;
}

bool CONN_send(Connection& connection, std::span<const uint8_t> packet, uint8_t flags) {
    const GatherPiece piece{packet, flags};
    return CONN_filtersend(connection, {&piece, 1});
}

bool CONN_cansend(Connection& connection) {
    const ScopedLock hold(networklock);
    // Activity is tested first, as a connection that was never opened has a null type.
    return connection.activity != 0 && connection.type->canSend(connection);
}

bool CONN_close(Connection& connection) {
    // A repeated close stops here, so the count drops once per connection.
    if (!connection.state) return false;
    const bool closed = connection.type->close(connection);
    if (closed) removeProcessed();
    CONN_removefilters(connection);
    if (isthread(kMainThread)) dosystemtasks();
    return closed;
}

void CONN_restore() {
    while (Connection* connection = anyListed()) {
        if (CONN_close(*connection)) continue;
        abortmessage("restorepacketlayer -- CONNECTION %08x NOT REMOVED FROM LIST BY CLOSE.",
                     static_cast<uint32_t>(reinterpret_cast<uintptr_t>(connection)));
        // The same connection would head the list again, and the loop would never end.
        return;
    }
}

void CONN_task() {
    const ScopedLock hold(networklock);
    // Processing may move this connection, but no other, to the other list.
    for (Connection *connection = lists.open.head, *next; connection; connection = next) {
        // Read before processing, since a move to the other list changes the link and the rest of
        // the open connections would be missed.
        next = connection->link;
        connection->type->process(*connection);
    }
}

void CONN_listopen(Connection& connection) {
    qbottom(lists.open, &connection);
}

bool CONN_listshutdown(Connection& connection) {
    // Adding only what was removed keeps a connection from being on both lists.
    if (!qremove(lists.open, &connection)) return false;
    qbottom(lists.shutDown, &connection);
    return true;
}

bool CONN_unlist(Connection& connection) {
    return qremove(lists.shutDown, &connection);
}
