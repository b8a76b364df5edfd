/*
 * Sends packets under growing 32-bit sequence numbers and hands them to the receiving filters in
 * that order. A sent packet stays in its slot until an acknowledgement covers it, and the
 * processing pass sends it again whenever its timer has run out. On arrival, frames are read one
 * by one, early packets wait in receive slots, and the run without a gap is delivered; a gap or
 * garbage then leads to a NAK. Both directions share one state record, and each frame written
 * carries the newest acknowledgement, so traffic in one direction also confirms the other.
 */
#include "lib/cmn/net/reliable_packets.h"

#include <algorithm>
#include <memory>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/net/filter_layers.h"
#include "lib/cmn/net/network.h"
#include "lib/cmn/net/packet_link.h"

namespace {

// The two field bytes are the code and the acknowledgement, in the order that `writeFrame` puts
// them and `takeFrame` reads them. Closing needs no special length, as it has its own code.
constexpr FrameFormat kFormat{.typeFieldBytes = 2, .skipAfterBadCrc = 3, .closeLength = std::nullopt};

// A frame's code is a sequence number's low bits (of its data or, without data, of a packet asked for again), or:
constexpr uint8_t kAcknowledgementOnly = 251;
constexpr uint8_t kUnsequenced = 252;
constexpr uint8_t kClose = 255;
// Must be more than twice the largest window, 63: a late duplicate from the window before then
// reads as a number past the receive limit and is dropped, not taken for a new packet.
constexpr uint32_t kWireSequences = 128;

// An exponent of 1 would give a window of 0, and the slot lookup divides by the window.
constexpr int32_t kSmallestWindowExponent = 2;
constexpr int32_t kLargestWindowExponent = 7;

struct PacketSlot {
    bool filled = false;
    bool wentOut = false;  // a sent packet that the driver took at least once
    uint8_t length = 0;
    int32_t timer = 0;  // ticks until it is sent again; for a missing packet, chances until the next NAK
    std::array<uint8_t, kMaxPacketBytes> bytes{};

    std::span<const uint8_t> packet() const { return std::span(bytes).first(length); }
    // The packet must fit in `bytes`. The timer is left alone: `writeSequenced` sets it for a sent
    // packet, and `deliverInOrder` clears it for a received one.
    void store(std::span<const uint8_t> packet) {
        filled = true;
        wentOut = false;
        length = static_cast<uint8_t>(packet.size());
        std::ranges::copy(packet, bytes.begin());
    }
};

// The slots follow this record in its block. A packet's sequence number picks its slot.
struct ReliableState : PacketLink {
    uint32_t window = 0;
    std::span<PacketSlot> sendSlots;
    std::span<PacketSlot> receiveSlots;
    // The packets after `lastAcknowledged` and before `nextSend` are under way, at most `window`
    // of them. With 5 and 9 these are 6, 7 and 8, and `unacknowledged` gives 9 - 1 - 5 = 3.
    uint32_t nextSend = 1;
    uint32_t lastAcknowledged = 0;
    uint32_t nextDeliver = 1;
    int32_t passesUnacknowledged = 0;
    int32_t acknowledgementTimer = 0;
    bool gapChecked = false;

    // Numbers that lie less than a window apart never share a slot, so a slot is free for reuse
    // once its number has left the window.
    PacketSlot& sent(uint32_t sequence) const { return sendSlots[sequence % window]; }
    PacketSlot& expected(uint32_t sequence) const { return receiveSlots[sequence % window]; }
    uint32_t unacknowledged() const { return nextSend - 1 - lastAcknowledged; }
    uint32_t receiveLimit() const { return nextDeliver + window; }

    // Equals `receiveLimit` when the whole window is filled; callers must test for that before
    // they use its slot, which is then the one of `nextDeliver`.
    uint32_t firstMissing() const {
        uint32_t sequence = nextDeliver;
        while (sequence != receiveLimit() && expected(sequence).filled) ++sequence;
        return sequence;
    }
    uint32_t early() const {
        return static_cast<uint32_t>(std::ranges::count(receiveSlots, true, &PacketSlot::filled));
    }
};

// Holds only for a connection that this type opened, since nothing checks the cast.
ReliableState& stateOf(const Connection& connection) {
    return static_cast<ReliableState&>(*connection.state);
}

// Exponents 2, 4 and 7 give windows of 1, 7 and 63.
uint32_t windowOf(int32_t exponent) {
    return (1u << (exponent - 1)) - 1;
}

uint8_t toWire(uint32_t sequence) {
    return sequence % kWireSequences;
}

// The first sequence number from the reference on that has these low bits.
uint32_t fromWire(uint8_t wire, uint32_t reference) {
    // With reference 130, wire 5 gives 130 + 3 = 133, while wire 1, just behind the reference,
    // gives 130 + 127 = 257. Old numbers thus land far ahead, where the callers' range checks
    // refuse them.
    return reference + (wire - reference) % kWireSequences;
}

bool writeFrame(Connection& connection, uint8_t code, std::span<const uint8_t> payload = {}) {
    ReliableState& state = stateOf(connection);
    // The acknowledgement names the last packet before the first gap. It counts packets that are
    // stored but not yet accepted by the filters, as these need not be sent again.
    const uint8_t fields[] = {code, toWire(state.firstMissing() - 1)};
    // Any frame does the work of a separate acknowledgement, so each one puts that off.
    state.acknowledgementTimer = connection.timeouts.keepAlive;
    FrameBuffer buffer;
    const PacketFrame frame{.length = static_cast<uint8_t>(payload.size()), .fields = fields, .payload = payload};
    if (state.driver->write(connection, buildLinkFrame(state, frame, buffer))) return true;
    traceLink(state, NetTraceLevel::Calls, "nowrite", code);
    return false;
}

bool writeSequenced(Connection& connection, uint32_t sequence) {
    PacketSlot& slot = stateOf(connection).sent(sequence);
    const bool written = writeFrame(connection, toWire(sequence), slot.packet());
    // A refused write leaves the packet due at once, so the next processing pass tries it again.
    slot.timer = written ? connection.timeouts.resend : 0;
    slot.wentOut = slot.wentOut || written;
    return written;
}

// An acknowledgement covers every packet up to its sequence, so the peer cannot truly have seen it while
// one of them has never gone out; believing it would free a packet that can then never be sent.
bool couldHaveArrived(const ReliableState& state, uint32_t sequence) {
    // The caller tests `sequence < nextSend` first, which keeps this walk within the packets under
    // way.
    for (uint32_t covered = state.lastAcknowledged + 1; covered <= sequence; ++covered) {
        if (!state.sent(covered).wentOut) return false;
    }
    return true;
}

void takeAcknowledgement(ReliableState& state, uint8_t wire) {
    // With 5 acknowledged and 9 next to send, wire 7 frees 6 and 7. Wire 5 is a repeat, and wire 4
    // becomes 132, which was never sent.
    const uint32_t sequence = fromWire(wire, state.lastAcknowledged);
    const bool isNew =
        sequence > state.lastAcknowledged && sequence < state.nextSend && couldHaveArrived(state, sequence);
    traceLink(state, NetTraceLevel::Traffic, isNew ? "ackr" : "ack?", sequence);
    if (!isNew) return;
    state.lastAcknowledged = sequence;
    state.passesUnacknowledged = 0;
}

// A packet that has only just gone out has probably crossed the NAK on the way.
void takeNak(Connection& connection, uint8_t wire) {
    ReliableState& state = stateOf(connection);
    const uint32_t sequence = fromWire(wire, state.lastAcknowledged + 1);
    // With a resend time of 10, a NAK counts only once the timer has fallen to 5 or less.
    const bool resend = sequence < state.nextSend && state.sent(sequence).timer <= connection.timeouts.resend / 2;
    traceLink(state, NetTraceLevel::Traffic, resend ? "nakr" : "nak?", sequence);
    // Nothing is written here: `resendOverdue` finds the packet due in the next pass and sends it
    // within its budget.
    if (resend) state.sent(sequence).timer = 0;
}

void takeSequenced(ReliableState& state, uint8_t wire, std::span<const uint8_t> packet) {
    // Even a duplicate allows one new gap check, as it shows that the peer is sending again.
    state.gapChecked = false;
    const uint32_t sequence = fromWire(wire, state.nextDeliver);
    // Drops what lies outside the window and what is already stored, so a packet is never
    // delivered twice.
    if (sequence >= state.receiveLimit() || state.expected(sequence).filled) return;
    state.expected(sequence).store(packet);
    traceLink(state, NetTraceLevel::Traffic, "qdat", sequence);
}

void takeFrame(Connection& connection, const PacketFrame& frame) {
    ReliableState& state = stateOf(connection);
    ByteReader fields(frame.fields);
    const uint8_t code = fields.u8();
    // Comes before the NAK is read, since `takeNak` counts from `lastAcknowledged`. A NAK for 6
    // carries acknowledgement 5 in the same frame.
    takeAcknowledgement(state, fields.u8());

    // Without a payload, a code below 128 is a NAK; with one, it is the number of the data. Codes
    // that match no case still had their acknowledgement taken.
    if (frame.payload.empty()) {
        if (code < kWireSequences) takeNak(connection, code);
        if (code == kClose) {
            traceLink(state, NetTraceLevel::Failures, "closeconnmsg");
            shutDownLink(connection);
        }
    } else if (code < kWireSequences) {
        takeSequenced(state, code, frame.payload);
    } else if (code == kUnsequenced) {
        // An unsequenced packet has no slot, so one that the filters refuse is gone.
        const bool accepted = CONN_filterrecv(connection, frame.payload);
        traceLink(state, NetTraceLevel::Traffic, accepted ? "rcvU" : "dnyU");
    }
}

void deliverInOrder(Connection& connection) {
    ReliableState& state = stateOf(connection);
    while (state.expected(state.nextDeliver).filled) {
        PacketSlot& slot = state.expected(state.nextDeliver);
        const bool accepted = CONN_filterrecv(connection, slot.packet());
        traceLink(state, NetTraceLevel::Traffic, accepted ? "recv" : "deny", state.nextDeliver);
        // A refused packet keeps its slot and its turn, and is offered again at a later arrival.
        // Those behind it wait, or the order would break.
        if (!accepted) return;
        // The slot is freed only after the filters return, so an acknowledgement sent from within
        // them still covers this packet.
        slot.filled = false;
        slot.timer = 0;
        ++state.nextDeliver;
    }
}

bool findNewGap(ReliableState& state) {
    if (state.gapChecked) return false;
    // One check for each sequenced arrival: other frames must not raise the same gap again.
    state.gapChecked = true;
    return state.early() != 0 && !state.expected(state.nextDeliver).filled;
}

void askForMissing(Connection& connection) {
    ReliableState& state = stateOf(connection);
    const uint32_t sequence = state.firstMissing();
    // The timer counts calls, not ticks. It starts at 0, so the first call asks at once; with
    // `repeatNak` at 3, the next two calls pass and the third asks again.
    if (sequence == state.receiveLimit() || --state.expected(sequence).timer > 0) return;
    traceLink(state, NetTraceLevel::Traffic, "NAKt", sequence);
    state.expected(sequence).timer = writeFrame(connection, toWire(sequence)) ? connection.timeouts.repeatNak : 0;
}

void onArrival(Connection& connection) {
    if (connection.activity == 0) return;
    ReliableState& state = stateOf(connection);
    traceLink(state, NetTraceLevel::EveryTick, "recvnotify");
    state.garbage = 0;
    const auto answerGreeting = [](Connection& greeted) { return writeFrame(greeted, kAcknowledgementOnly); };
    while (readFrames(connection, kFormat, takeFrame, answerGreeting)) deliverInOrder(connection);
    // A close frame among those just read may have shut the connection down.
    if (connection.activity == 0) return;

    const bool newGap = findNewGap(state);
    // Garbage may have been the missing packet itself, so it leads to a NAK even when nothing has
    // arrived early.
    if (state.garbage == 0 && !newGap) return;
    traceLink(state, NetTraceLevel::Noise, state.garbage != 0 ? "grbg" : "bad#");
    askForMissing(connection);
}

// The longer the peer stays silent, the more packets go out again in one pass.
void resendOverdue(Connection& connection) {
    ReliableState& state = stateOf(connection);
    // The first pass after a new acknowledgement sends at most one packet again, the second two,
    // and so on.
    int32_t budget = ++state.passesUnacknowledged;
    for (uint32_t sequence = state.lastAcknowledged + 1; sequence != state.nextSend; ++sequence) {
        PacketSlot& slot = state.sent(sequence);
        if (slot.timer > 0) --slot.timer;
        // With the budget spent, the loop still runs on, so that the timers of the later packets
        // keep counting down.
        if (slot.timer > 0 || budget == 0) continue;
        traceLink(state, NetTraceLevel::Traffic, "rsnd", sequence);
        // A refused write ends the sending for this pass, as the driver has no room now.
        budget = writeSequenced(connection, sequence) ? budget - 1 : 0;
    }
}

size_t packet_statesize(int32_t windowExponent) {
    // A size is given for any exponent, by clamping; `packet_openconnection` is what refuses one
    // out of range.
    const int32_t exponent = std::clamp(windowExponent, kSmallestWindowExponent, kLargestWindowExponent);
    return sizeof(ReliableState) + 2 * windowOf(exponent) * sizeof(PacketSlot);
}

ReliableState& buildState(void* block, uint32_t window) {
    auto* state = new (block) ReliableState();
    // The block must have the size that `packet_statesize` gives for the same window: the record,
    // then the send slots, then as many receive slots. Window 7 needs 14 slots.
    auto* slots = reinterpret_cast<PacketSlot*>(state + 1);
    std::uninitialized_value_construct_n(slots, 2 * window);
    state->window = window;
    state->sendSlots = {slots, window};
    state->receiveSlots = {slots + window, window};
    return *state;
}

bool packet_openconnection(Connection& connection, const PacketDriverOps& driver, size_t packetSize,
                           int32_t windowExponent) {
    // Each slot has room for `kMaxPacketBytes`, so a larger packet could not be kept for
    // resending.
    if (packetSize > kMaxPacketBytes) {
        abortmessage("openpacketconnaction - MAXIMUM SUPPORTED PACKET SIZE IS %d.", int{kMaxPacketBytes});
        return false;
    }
    const auto usedSize = checkLinkArguments(connection, driver, kFormat, packetSize, "openpacketconnection");
    if (!usedSize) return false;
    if (windowExponent < kSmallestWindowExponent || windowExponent > kLargestWindowExponent) {
        abortmessage("openpacketconnection - INVALID wndsize (%d).", windowExponent);
        return false;
    }
    void* block = reserveLinkState(connection, packet_statesize(windowExponent));
    if (!block) return false;
    ReliableState& state = buildState(block, windowOf(windowExponent));
    state.acknowledgementTimer = connection.timeouts.keepAlive;
    return openLink(connection, state, driver, *usedSize, onArrival);
}

bool packet_sendconnection(Connection& connection, std::span<const uint8_t> packet, uint8_t flags) {
    // An empty packet would read as a control frame.
    if (connection.activity == 0 || packet.empty()) return false;
    ReliableState& state = stateOf(connection);
    if (!fitsInPacket(state, packet)) return false;
    // Unsequenced packets take no number or slot and are never sent again, so the result is the
    // driver's own answer.
    if (flags & kSendUnsequenced) {
        traceLink(state, NetTraceLevel::Traffic, "sndU");
        return writeFrame(connection, kUnsequenced, packet);
    }
    // Taking another number now would overwrite the slot of the oldest packet that may still have
    // to be resent.
    if (state.unacknowledged() == state.window) {
        traceLink(state, NetTraceLevel::Failures, "nobuffers");
        return false;
    }

    const uint32_t sequence = state.nextSend++;
    // Numbers are compared with a plain `<`, which holds only while they grow; the one after
    // 0xffffffff would be 0.
    if (state.nextSend == 0) {
        abortmessage("sendpacket - SORRY, TOO MANY PACKETS HAVE BEEN SENT DURING THIS CONNECTION. (WOW!)");
    }
    state.sent(sequence).store(packet);
    // The result can be ignored: the packet is stored, and if the driver refused it,
    // `resendOverdue` sends it later. True therefore means accepted, not sent.
    writeSequenced(connection, sequence);
    traceLink(state, NetTraceLevel::Traffic, "sent", sequence);
    return true;
}

bool packet_cansend(Connection& connection) {
    const ReliableState& state = stateOf(connection);
    return state.unacknowledged() < state.window &&
           state.driver->sendSpace(connection) >= state.packetSize + kFormat.headerBytes();
}

void packet_processconnection(Connection& connection) {
    if (!tickLink(connection)) return;
    // Resends go first, since each carries the acknowledgement and makes a separate one needless
    // in this pass.
    resendOverdue(connection);
    ReliableState& state = stateOf(connection);
    // With `keepAlive` at 2, two passes without a frame go by and the third sends one.
    if (state.acknowledgementTimer-- > 0) return;
    traceLink(state, NetTraceLevel::Traffic, "ACKt");
    writeFrame(connection, kAcknowledgementOnly);
}

bool packet_closeconnection(Connection& connection) {
    return closeLink(connection, [](Connection& closing) { return writeFrame(closing, kClose); });
}

}  // namespace

const ConnectionTypeOps kReliableConnection{.code = ConnectionTypeCode::Reliable,
                                            .stateSize = packet_statesize,
                                            .open = packet_openconnection,
                                            .send = packet_sendconnection,
                                            .canSend = packet_cansend,
                                            .process = packet_processconnection,
                                            .close = packet_closeconnection};

std::string packet_dumpstate(const Connection& connection) {
    const ScopedLock hold(networklock);
    const ReliableState& state = stateOf(connection);
    return formattext("nextsend %08x\nlastack  %08x\nnumfree  %08x\nnumsent  %08x\n", state.nextSend,
                      state.lastAcknowledged, state.window - state.unacknowledged(), state.unacknowledged()) +
           formattext("nextrecv %08x\nnextwait %08x\nnumwait  %08x\nnumokay  %08x\n", state.nextDeliver,
                      state.receiveLimit(), state.window - state.early(), state.early());
}

std::string packet_dumpqueue(const Connection& connection, ReliableQueue queue) {
    const ScopedLock hold(networklock);
    const ReliableState& state = stateOf(connection);
    std::string text;
    if (queue == ReliableQueue::Sent) {
        for (uint32_t sequence = state.lastAcknowledged + 1; sequence != state.nextSend; ++sequence) {
            text += formattext("%08x\n", sequence);
        }
        return text;
    }
    for (uint32_t sequence = state.nextDeliver; sequence != state.receiveLimit(); ++sequence) {
        // With 4 next, a window of 3 and only 5 stored, `Early` lists 5 and `Waiting` lists 4 and
        // 6.
        if (state.expected(sequence).filled == (queue == ReliableQueue::Early)) text += formattext("%08x\n", sequence);
    }
    return text;
}
