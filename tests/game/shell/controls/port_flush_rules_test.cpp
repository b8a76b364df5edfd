// Emptying a machine's port: every controller that it has on a side goes back, off its side, to the free queue, which
// stays in the order of the controllers' numbers. The other ports keep theirs.
#include <gtest/gtest.h>

#include <vector>

#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "tests/support/started_library.h"

namespace {

// The number is both the entry's index in its port and the number that numbersIn reads back.
struct Assignment {
    int32_t port;
    uint8_t number;
    uint8_t side;
};

// Puts one chosen controller on a side by hand. The entry must still be in the free queue: if it
// is not, the assertion returns before the side is counted, so the counts and queues stay in step.
void assign(const Assignment& a) {
    ControllerPort& port = controllerports.ports[a.port];
    ControllerPortEntry& entry = port.entries[a.number];
    ASSERT_TRUE(qremove(port.free, &entry));
    entry.side = a.side;
    ++controllerports.sideCounts[a.side];
    qinsert(port.assigned, &entry);
}

// Follows the links from the head, so the result shows the queue's order as well as its members.
std::vector<int> numbersIn(const Queue<ControllerPortEntry>& queue) {
    std::vector<int> numbers;
    for (const ControllerPortEntry* entry = queue.head; entry; entry = entry->link) {
        numbers.push_back(entry->number);
    }
    return numbers;
}

TEST(PortFlush, FreesEveryAssignedControllerOfThatPortAlone) {
    constexpr int32_t kFlushed = 2;
    constexpr int32_t kOther = 5;
    const struct {
        const char* name;
        // Listed out of order on purpose: 3, 0, 2 must still come back as 0, 1, 2, 3.
        std::vector<Assignment> flushed;   // of port kFlushed
        // Indexed by side. In the first case the counts stand at 2 and 2 before the flush, and
        // only kOther's controller on side 1 is left after it.
        std::array<uint8_t, 3> sidesLeft;  // port kOther keeps its controller 1 on side 1
        bool changed;
    } kCases[] = {
        {"three of four, on both sides", {{kFlushed, 3, 0}, {kFlushed, 0, 0}, {kFlushed, 2, 1}}, {0, 1, 0}, true},
        {"all four on one side",
         {{kFlushed, 1, 1}, {kFlushed, 0, 1}, {kFlushed, 3, 1}, {kFlushed, 2, 1}},
         {0, 1, 0},
         true},
        {"only the last controller", {{kFlushed, 3, 0}}, {0, 1, 0}, true},
        {"nothing assigned frees nothing", {}, {0, 1, 0}, false},
    };
    StartedMemory memory;
    INDEV_init();
    CTRL_initports();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ports are global, so without this kOther's controller 1 would still be assigned from
        // the case before and could not be taken from the free queue again.
        CTRL_resetports();
        assign({kOther, 1, 1});
        for (const Assignment& a : c.flushed) {
            assign(a);
        }
        // Cleared after the setup, so that the flag tells of the flush alone.
        controllerports.changed = false;

        CTRL_flushport(kFlushed);

        const ControllerPort& port = controllerports.ports[kFlushed];
        EXPECT_EQ(port.assigned.count, 0);
        EXPECT_EQ(port.assigned.head, nullptr);
        EXPECT_EQ(numbersIn(port.free), (std::vector<int>{0, 1, 2, 3}));
        // Covers the entries that were never assigned too.
        for (const ControllerPortEntry& entry : port.entries) {
            EXPECT_EQ(entry.side, kNoControllerSide) << "controller " << int(entry.number);
        }
        EXPECT_EQ(controllerports.sideCounts, c.sidesLeft);
        EXPECT_EQ(controllerports.changed, c.changed);

        const ControllerPort& other = controllerports.ports[kOther];
        EXPECT_EQ(numbersIn(other.assigned), std::vector<int>{1});
        EXPECT_EQ(numbersIn(other.free), (std::vector<int>{0, 2, 3}));
        EXPECT_EQ(other.entries[1].side, 1);
    }
    CTRL_exitports();
    INDEV_exit();
}

}  // namespace
