// Ports for tests that play network games on the loopback interface, where every process on the computer draws from
// one set of UDP ports: the test's own machines, the other tests running beside it, and any other program.
#pragma once

#include <cstdint>
#include <string>

// A discovery port for this process and the machines that it starts. It lies outside the kernel's range for sockets
// bound to port 0, so that no other socket is given it by chance, and it is reserved against the other test processes
// for as long as this one lives. Throws when every candidate is taken.
uint16_t reserveDiscoveryPort();

// Whether a socket could be bound to the port on every address, the error if not, and the processes that hold it; for
// the message of a failed test.
std::string describePort(uint16_t port);
