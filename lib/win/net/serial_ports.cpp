/*
 * Keeps a pair of byte rings for every open port and moves the bytes between them and the lines on
 * one thread. Callers work on the rings and leave commands in the port's record, then wake the
 * thread, which carries out the commands and the transfers in `serveAll`. `tableLock` guards the
 * table and all records, and `OpenPort` holds it for as long as a caller looks at a port. The
 * thread starts with the first port and ends when none is left. Just the thread closes a line that
 * is in the table, so `serialclose` has to wait for it.
 */
#include "lib/win/net/serial_ports.h"

#include <algorithm>
#include <array>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/net/network.h"
#include "lib/win/core/threads.h"
#include "platform/settings.h"

namespace {

// Indexed by small values of `baud`: 9 gives 9600.
constexpr std::array<int32_t, 17> kBaudRates = {300,  600,   1200,  1800,  2000,  2400,   3600,   4800, 7200,
                                                9600, 14400, 19200, 28800, 57600, 115200, 230400, 0};

// A queue in fixed storage, kept as a start and a count so that full and empty differ. With 8
// bytes of storage, start 6 and count 4, the data lies at 6, 7, 0 and 1: `filledStretch` gives the
// first two, and the next two after `taken(2)`.
class ByteRing {
public:
    size_t count() const { return count_; }
    size_t space() const { return kSerialRingBytes - count_; }

    // Each stops at the end of the storage.
    std::span<const uint8_t> filledStretch() const {
        return std::span(bytes_).subspan(start_, std::min(count_, kSerialRingBytes - start_));
    }
    std::span<uint8_t> freeStretch() {
        const size_t end = (start_ + count_) % kSerialRingBytes;
        return std::span(bytes_).subspan(end, std::min(space(), kSerialRingBytes - end));
    }

    // For bytes already placed in `freeStretch`; the count must not exceed that stretch. It
    // returns its argument so that callers can test for zero.
    size_t added(size_t count) {
        count_ += count;
        return count;
    }
    size_t taken(size_t count) {
        start_ = (start_ + count) % kSerialRingBytes;
        count_ -= count;
        return count;
    }

    // Takes as much as fits and returns that number; the rest of the source is left to the caller.
    size_t put(std::span<const uint8_t> source) {
        const size_t count = std::min(source.size(), space());
        for (size_t i = 0; i < count; ++i) bytes_[(start_ + count_ + i) % kSerialRingBytes] = source[i];
        return added(count);
    }
    size_t peek(std::span<uint8_t> destination) const {
        const size_t count = std::min(destination.size(), count_);
        for (size_t i = 0; i < count; ++i) destination[i] = bytes_[(start_ + i) % kSerialRingBytes];
        return count;
    }

private:
    std::array<uint8_t, kSerialRingBytes> bytes_{};
    size_t start_ = 0;
    size_t count_ = 0;
};

// Several may be waiting for the thread at once.
struct PortCommands {
    bool purgeReceive = false;
    bool purgeTransmit = false;
    bool close = false;
};

struct Port {
    platform::SerialLine* line = nullptr;
    PortCommands commands;
    ByteRing receive;
    ByteRing transmit;
};

struct PortTable {
    std::array<Port*, kSerialPorts> ports{};
    platform::SerialWaiter* waiter = nullptr;  // while the thread serves the table
};

// One thread may take it again while holding it, which `serialwriteall` and `serialreadexactly`
// rely on when they call other port functions.
CriticalSection tableLock;
PortTable table;

bool isPortNumber(int32_t number) {
    return number >= 0 && number < kSerialPorts;
}

// Holds the table's lock. Tests false for a port that is not open.
class OpenPort {
public:
    explicit OpenPort(int32_t number) : hold_(tableLock), port_(isPortNumber(number) ? table.ports[number] : nullptr) {}
    // A port whose close has been asked for already counts as not open, though its slot stays
    // occupied until the thread frees it.
    explicit operator bool() const { return port_ && !port_->commands.close; }
    Port* operator->() const { return port_; }
    bool isClosing() const { return port_ && port_->commands.close; }

    // Gives the port to the thread to look at once the lock is free.
    Port* changed() const {
        // Waking before the caller makes its change is no race: the thread needs the lock, which
        // is held until this object is gone.
        platform::wakeSerialWaiter(*table.waiter);
        return port_;
    }

private:
    // Must stay declared before `port_`: members are initialised in this order, and the table may
    // be read only under the lock.
    ScopedLock hold_;
    Port* port_;
};

// The commands are taken and cleared together, so none is carried out twice. A close also discards
// waiting bytes both ways, then closes the line before its record is freed. The emptied slot is
// what `awaitClose` waits for.
void carryOutCommands(Port*& slot) {
    const PortCommands commands = std::exchange(slot->commands, {});
    if (commands.purgeReceive || commands.close) platform::discardSerialInput(*slot->line);
    if (commands.purgeTransmit || commands.close) platform::discardSerialOutput(*slot->line);
    if (!commands.close) return;
    platform::closeSerialLine(slot->line);
    purgememadr(std::exchange(slot, nullptr));
}

// Loops because a ring's data or room may be in two stretches, and stops when the line gives or
// takes nothing more. The watch asks for input just while there is room and for output just while
// bytes remain.
platform::SerialWatch serve(Port& port) {
    while (port.receive.space() > 0) {
        if (port.receive.added(platform::readSerialLine(*port.line, port.receive.freeStretch())) == 0) break;
    }
    while (port.transmit.count() > 0) {
        if (port.transmit.taken(platform::writeSerialLine(*port.line, port.transmit.filledStretch())) == 0) break;
    }
    return {port.line, port.receive.space() > 0, port.transmit.count() > 0};
}

// Returns how many ports are still open. With none, the table is left for a new thread.
size_t serveAll(std::span<platform::SerialWatch> watches) {
    const ScopedLock hold(tableLock);
    size_t open = 0;
    for (Port*& slot : table.ports) {
        if (slot) carryOutCommands(slot);
        // The slot is tested again, since a close has just emptied it. Watches are packed to the
        // front: with ports 0 and 2 open they are entries 0 and 1.
        if (slot) watches[open++] = serve(*slot);
    }
    if (open == 0) platform::destroySerialWaiter(std::exchange(table.waiter, nullptr));
    return open;
}

void serialThread(void* waiter) {
    std::array<platform::SerialWatch, kSerialPorts> watches;
    // After a count of 0 the waiter has been destroyed, so the loop must end without touching it.
    while (const size_t open = serveAll(watches)) {
        platform::waitForSerialLines(*static_cast<platform::SerialWaiter*>(waiter), std::span(watches).first(open));
    }
}

void closeAllPorts() {
    for (int32_t port = 0; port < kSerialPorts; ++port) serialclose(port);
}

// The new thread begins by waiting for the table's lock, which the caller holds.
bool ensureThread() {
    if (table.waiter) return true;
    table.waiter = platform::createSerialWaiter();
    ThreadRecord thread;
    if (table.waiter &&
        createparamthread(serialThread, table.waiter, kDefaultStackSize, ThreadPriority::Highest, thread)) {
        releasethread(thread);
        addexitfunction(closeAllPorts);
        return true;
    }
    // Clearing the waiter marks the table as having no thread, so the next open tries again.
    platform::destroySerialWaiter(std::exchange(table.waiter, nullptr));
    return false;
}

// Without a wanted number, `value_or(port)` makes each port match itself, and the highest free one
// is chosen. With one, the answer is that port or nothing.
std::optional<int32_t> freePort(std::optional<int32_t> wanted) {
    for (int32_t port = kSerialPorts - 1; port >= 0; --port) {
        if (!table.ports[port] && port == wanted.value_or(port)) return port;
    }
    return std::nullopt;
}

// The lock is let go before each sleep, which lets the thread in to finish the close. A caller
// that held `tableLock` itself would wait forever.
void awaitClose(int32_t port) {
    while (OpenPort(port).isClosing()) sleepms(1);
}

platform::Parity parityOf(SerialParity parity) {
    if (parity == SerialParity::Odd) return platform::Parity::Odd;
    return parity == SerialParity::Even ? platform::Parity::Even : platform::Parity::None;
}

// A wait for more bytes than the ring holds could not be satisfied.
bool fitsInRing(std::span<uint8_t> buffer) {
    if (buffer.size() <= kSerialRingBytes) return true;
    abortmessage("waitserialin - SORRY, READING MORE THAN %d BYTES AT ONCE IS NOT SUPPORTED", int{kSerialRingBytes});
    return false;
}

}  // namespace

bool serialopen(int32_t port) {
    if (!isPortNumber(port)) {
        abortmessage("serialopen - INVALID PORT %d\n", port);
        return false;
    }
    // A closing port tests as not open but still fills its slot, so the wait must come before the
    // check and the new open.
    awaitClose(port);
    // False also means that the port was open already; `serialvalid` tells the two cases apart.
    if (serialvalid(port)) return false;
    const std::optional<std::string> device = platform::settingText(formattext("COM%d", port + 1));
    platform::SerialLine* line = platform::openSerialLine(device.value_or(platform::defaultSerialDevice(port)));
    if (line && serialopenhandle(port, line)) return true;
    // The line was not taken over, so it is still this function's to close.
    platform::closeSerialLine(line);
    return false;
}

// On success the port owns the line and the thread will close it; on failure it stays with the
// caller. Without a number, any free port is used.
std::optional<int32_t> serialopenhandle(std::optional<int32_t> port, platform::SerialLine* line) {
    // Starting a thread takes the display lock, which a drawing thread may hold while it asks for a port.
    const ScopedLock display(displaylock);
    const ScopedLock hold(tableLock);
    const std::optional<int32_t> number = line ? freePort(port) : std::nullopt;
    Port* record = number && ensureThread() ? reserveNetRecord<Port>("serialbuf") : nullptr;
    if (!record) return std::nullopt;
    record->line = line;
    // The slot is filled before the lock is released, because a new thread that found the table
    // empty would end at once.
    table.ports[*number] = record;
    platform::wakeSerialWaiter(*table.waiter);
    return number;
}

// Does nothing for a port that is not open or is closing already.
void serialbeginclose(int32_t port) {
    if (const OpenPort open{port}) open.changed()->commands.close = true;
}

// Returns once the thread has closed the line and freed the slot, so the number can be used again.
void serialclose(int32_t port) {
    serialbeginclose(port);
    awaitClose(port);
}

bool serialvalid(int32_t port) {
    return static_cast<bool>(OpenPort(port));
}

bool serialset(int32_t port, const SerialLineSettings& settings) {
    // Values from 0 to 16 pick from the table and others are rates themselves: 9 means 9600, and
    // so does 9600. A negative value becomes a huge index and is passed on unchanged.
    const auto index = static_cast<size_t>(settings.baud);
    const platform::SerialFormat format{index < kBaudRates.size() ? kBaudRates[index] : settings.baud,
                                        settings.dataBits, parityOf(settings.parity), settings.twoStopBits};
    if (const OpenPort open{port}) return platform::setSerialFormat(*open->line, format);
    abortmessage("serialset - WIN95 VERSION OF SERIALSET()\nMUST BE CALLED WITH AN OPEN PORT.\n");
    return false;
}

// The rings are emptied at once, so that a purge cannot take what is written after it or leave what came before.
void serialpurgereceive(int32_t port) {
    const OpenPort open(port);
    if (!open) return;
    open->receive = {};
    open.changed()->commands.purgeReceive = true;
}

void serialpurgetransmit(int32_t port) {
    const OpenPort open(port);
    if (!open) return;
    open->transmit = {};
    open.changed()->commands.purgeTransmit = true;
}

void serialsetdtr(int32_t port, bool raised) {
    if (const OpenPort open{port}) platform::setSerialDtr(*open->line, raised);
}

bool serialcarrier(int32_t port) {
    const OpenPort open(port);
    return open && platform::hasSerialCarrier(*open->line);
}

size_t serialreceivecount(int32_t port) {
    const OpenPort open(port);
    return open ? open->receive.count() : 0;
}

size_t serialtransmitcount(int32_t port) {
    const OpenPort open(port);
    return open ? open->transmit.count() : 0;
}

size_t serialtransmitspace(int32_t port) {
    const OpenPort open(port);
    return open ? open->transmit.space() : 0;
}

// May write just part of the bytes, and returns how many went in.
size_t serialwritesome(int32_t port, std::span<const uint8_t> bytes) {
    const OpenPort open(port);
    return open ? open.changed()->transmit.put(bytes) : 0;
}

// Writes all or nothing. The lock is held from the check to the write, so no other writer can use
// up the room in between.
bool serialwriteall(int32_t port, std::span<const uint8_t> bytes) {
    const OpenPort open(port);
    return open && bytes.size() <= open->transmit.space() && serialwritesome(port, bytes) == bytes.size();
}

size_t serialpeek(int32_t port, std::span<uint8_t> buffer) {
    const OpenPort open(port);
    return open ? open->receive.peek(buffer) : 0;
}

size_t serialread(int32_t port, std::span<uint8_t> buffer) {
    const OpenPort open(port);
    if (!open || open->receive.count() == 0) return 0;
    // The copy is made before `taken` moves the start. The thread is woken because the room this
    // makes may let it read more.
    return open.changed()->receive.taken(open->receive.peek(buffer));
}

// With too few bytes waiting it takes none, so they are still there for the next try.
bool serialreadexactly(int32_t port, std::span<uint8_t> buffer) {
    const OpenPort open(port);
    return open && buffer.size() <= open->receive.count() && serialread(port, buffer) == buffer.size();
}

bool serialwritewaiting(int32_t port, std::span<const uint8_t> bytes, int32_t ticks) {
    const TickDeadline end(ticks);
    // No lock is held between checks, so the thread can drain the ring. When time runs out with
    // too little room, the write below fails and nothing is sent.
    while (serialtransmitspace(port) < bytes.size() && !end.passed() && netIdle()) {
    }
    return serialwriteall(port, bytes);
}

size_t waitserialin(int32_t port, std::span<uint8_t> buffer, int32_t ticks) {
    if (!fitsInRing(buffer)) return 0;
    const TickDeadline end(ticks);
    while (serialreceivecount(port) < buffer.size() && !end.passed() && netIdle()) {
    }
    // After a timeout this hands over the bytes that did arrive, so the count may be short.
    return serialread(port, buffer);
}

bool serialreadblocking(int32_t port, std::span<uint8_t> buffer) {
    if (!fitsInRing(buffer)) return false;
    while (!serialreadexactly(port, buffer)) {
        // There is no time limit; just a closed port or a false `netIdle` ends the wait early.
        if (!serialvalid(port) || !netIdle()) return false;
    }
    return true;
}
