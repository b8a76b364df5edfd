/*
 * Drives serial devices as raw, non-blocking terminals. Reads and writes return at once with the
 * number of bytes moved, and the waiter sleeps in poll until a watched line is ready or another
 * thread wakes it. A hang-up seen by a transfer or a poll is latched in the line, which then
 * counts as without carrier and is no longer polled.
 */
#include "platform/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/host/descriptor.h"

namespace platform {

class SerialLine {
public:
    explicit SerialLine(int descriptor) : device(descriptor) {}

    Descriptor device;
    std::atomic<bool> hungUp = false;  // polling such a device would return at once, for ever
};

class SerialWaiter {
public:
    WakeDescriptor wake;
    std::vector<pollfd> watched;
};

namespace {

struct Rate {
    int32_t baud;
    speed_t code;
};

// A rate of 0 asks the line to hang up.
constexpr Rate kRates[] = {{0, B0},         {300, B300},       {600, B600},      {1200, B1200},   {1800, B1800},
                           {2400, B2400},   {4800, B4800},     {9600, B9600},    {19200, B19200}, {38400, B38400},
                           {57600, B57600}, {115200, B115200}, {230400, B230400}};

constexpr int32_t kFewestDataBits = 5;
constexpr tcflag_t kCharacterSizes[] = {CS5, CS6, CS7, CS8};

// CLOCAL keeps the modem's carrier line from governing the device, and CREAD enables the receiver.
// The input flags cleared here are ones that cfmakeraw leaves alone.
bool makeRaw(int descriptor) {
    termios modes{};
    if (tcgetattr(descriptor, &modes) != 0) return false;
    cfmakeraw(&modes);
    modes.c_iflag &= ~(IXOFF | IXANY | INPCK);
    modes.c_cflag |= CLOCAL | CREAD;
    return tcsetattr(descriptor, TCSANOW, &modes) == 0;
}

// Must follow the transfer directly, while errno is still its own. An empty or full queue also
// gives 0, so 0 does not mean a hang-up.
size_t bytesMoved(SerialLine& line, ssize_t result) {
    if (result < 0 && errno == EIO) line.hungUp = true;
    return result < 0 ? 0 : static_cast<size_t>(result);
}

}  // namespace

std::string defaultSerialDevice(int32_t port) {
    return "/dev/ttyS" + std::to_string(port);
}

SerialLine* openSerialLine(const std::string& device) {
    auto line = std::make_unique<SerialLine>(open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    const int descriptor = line->device.get();
    // The lock turns away a second opener that asks for it too, even in this process; closing the
    // descriptor releases it.
    if (!line->device.valid() || flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !makeRaw(descriptor)) return nullptr;
    return line.release();
}

void closeSerialLine(SerialLine* line) {
    delete line;
}

bool setSerialFormat(SerialLine& line, const SerialFormat& format) {
    const Rate* rate = std::ranges::find(kRates, format.baud, &Rate::baud);
    // Too few bits wrap to a huge value, so one comparison checks both ends: 8 gives index 3, CS8,
    // while 4 gives -1 and is refused.
    const auto size = static_cast<size_t>(format.dataBits - kFewestDataBits);
    termios modes{};
    if (rate == std::end(kRates) || size >= std::size(kCharacterSizes)) return false;
    if (tcgetattr(line.device.get(), &modes) != 0) return false;

    // Only these bits and the speed are replaced in the modes just read, so what makeRaw set
    // survives and nothing of an earlier format lingers.
    modes.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD);
    modes.c_cflag |= kCharacterSizes[size];
    if (format.twoStopBits) modes.c_cflag |= CSTOPB;
    if (format.parity != Parity::None) modes.c_cflag |= PARENB;
    if (format.parity == Parity::Odd) modes.c_cflag |= PARODD;
    return cfsetspeed(&modes, rate->code) == 0 && tcsetattr(line.device.get(), TCSANOW, &modes) == 0;
}

size_t readSerialLine(SerialLine& line, std::span<uint8_t> buffer) {
    return bytesMoved(line, read(line.device.get(), buffer.data(), buffer.size()));
}

size_t writeSerialLine(SerialLine& line, std::span<const uint8_t> bytes) {
    return bytesMoved(line, write(line.device.get(), bytes.data(), bytes.size()));
}

void discardSerialInput(SerialLine& line) {
    tcflush(line.device.get(), TCIFLUSH);
}

void discardSerialOutput(SerialLine& line) {
    tcflush(line.device.get(), TCOFLUSH);
}

void setSerialDtr(SerialLine& line, bool raised) {
    const int dtr = TIOCM_DTR;
    ioctl(line.device.get(), raised ? TIOCMBIS : TIOCMBIC, &dtr);
}

bool hasSerialCarrier(SerialLine& line) {
    if (line.hungUp) return false;
    int lines = 0;
    if (ioctl(line.device.get(), TIOCMGET, &lines) == 0) return (lines & TIOCM_CAR) != 0;
    // A device without modem lines, such as a pseudo-terminal, fails with another error and counts
    // as connected.
    return errno != EIO;
}

SerialWaiter* createSerialWaiter() {
    auto waiter = std::make_unique<SerialWaiter>();
    return waiter->wake.valid() ? waiter.release() : nullptr;
}

void destroySerialWaiter(SerialWaiter* waiter) {
    delete waiter;
}

void waitForSerialLines(SerialWaiter& waiter, std::span<const SerialWatch> watches) {
    constexpr int kIgnored = -1;
    waiter.watched.clear();
    for (const SerialWatch& watch : watches) {
        const auto events = static_cast<short>((watch.forReading ? POLLIN : 0) | (watch.forWriting ? POLLOUT : 0));
        // poll skips a negative descriptor and reports no events for it; the entry stays so that
        // indices match those of watches.
        waiter.watched.push_back({watch.line->hungUp ? kIgnored : watch.line->device.get(), events, 0});
    }
    waiter.watched.push_back({waiter.wake.get(), POLLIN, 0});

    // A signal can end the wait with nothing ready, so a return is no promise that a line is.
    if (poll(waiter.watched.data(), waiter.watched.size(), -1) <= 0) return;
    for (size_t i = 0; i < watches.size(); ++i) {
        if (waiter.watched[i].revents & (POLLHUP | POLLERR)) watches[i].line->hungUp = true;
    }
    // One read resets the count, however many wakes came. A wake sent before the wait stays in the
    // count and ends it at once.
    waiter.wake.clear();
}

void wakeSerialWaiter(SerialWaiter& waiter) {
    waiter.wake.signal();
}

}  // namespace platform
