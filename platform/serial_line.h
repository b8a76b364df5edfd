// Serial devices, opened for this program alone and passing bytes unchanged. Reading and writing never block; one
// thread can wait for several lines with a SerialWaiter. The caller serialises the calls on any one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

enum class Parity { None, Odd, Even };

struct SerialFormat {
    int32_t baud = 0;
    int32_t dataBits = 8;
    Parity parity = Parity::None;
    bool twoStopBits = false;
};

class SerialLine;

// Where the system usually has that port, counted from 0.
std::string defaultSerialDevice(int32_t port);

// Null when it is missing, is no serial device or is held by another program.
SerialLine* openSerialLine(const std::string& device);
void closeSerialLine(SerialLine* line);

// False for a rate or format that the system does not have.
bool setSerialFormat(SerialLine& line, const SerialFormat& format);

// Both return the number of bytes moved.
size_t readSerialLine(SerialLine& line, std::span<uint8_t> buffer);
size_t writeSerialLine(SerialLine& line, std::span<const uint8_t> bytes);
void discardSerialInput(SerialLine& line);
void discardSerialOutput(SerialLine& line);

// A device without modem lines ignores DTR, and has carrier until its other end goes away.
void setSerialDtr(SerialLine& line, bool raised);
bool hasSerialCarrier(SerialLine& line);

struct SerialWatch {
    SerialLine* line = nullptr;
    bool forReading = false;
    bool forWriting = false;
};

class SerialWaiter;

SerialWaiter* createSerialWaiter();
void destroySerialWaiter(SerialWaiter* waiter);
// Returns when a line is ready or the waiter has been woken since the last wait. Other threads may use the lines
// meanwhile, but not close them.
void waitForSerialLines(SerialWaiter& waiter, std::span<const SerialWatch> watches);
void wakeSerialWaiter(SerialWaiter& waiter);

}  // namespace platform
