// A held key's repeat count against the ring: a key message adds as many events as it repeats, but never more than
// the ring holds at its present size, whether the key is substituted, typed as a character or stored raw.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lib/win/core/key_codes.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/win_messages.h"
#include "platform/window.h"
#include "tests/support/started_library.h"

namespace {

using platform::MessageId;

// Packs a key message's data: the repeat count in the low 16 bits, the scan code from bit 16 and
// the extended flag at bit 24. Q, whose scan code is 0x10, repeated 4 times gives 0x100004. The
// count is not masked, so it must stay below 65536 or it would spill into the scan code.
constexpr intptr_t keyData(ScanCode scan, int repeat, bool extended = false) {
    return repeat | static_cast<int>(scan) << 16 | int{extended} << 24;
}

// Reads until `getkeyevent` returns 0, which leaves the ring empty for the next case.
std::vector<uint32_t> drainEvents() {
    std::vector<uint32_t> events;
    while (const uint32_t event = getkeyevent()) {
        events.push_back(event);
    }
    return events;
}

enum class Kind { Substituted, Character, Raw };

constexpr struct {
    const char* name;
    Kind kind;
    int32_t ringSize;
    int repeat;
    // The smaller of `repeat` and `ringSize`: 6 repeats into a ring of 5 leave 5 events, and 0
    // repeats leave none.
    size_t events;
} kRepeatCases[] = {
    {"a substituted key, one under a small ring", Kind::Substituted, 5, 4, 4},
    {"a substituted key, as many as a small ring holds", Kind::Substituted, 5, 5, 5},
    {"a substituted key, one more than a small ring holds", Kind::Substituted, 5, 6, 5},
    {"a substituted key, far more than a ring of one", Kind::Substituted, 1, 40, 1},
    {"a substituted key that does not repeat at all", Kind::Substituted, 32, 0, 0},
    {"a character, one under a small ring", Kind::Character, 5, 4, 4},
    {"a character, one more than a small ring holds", Kind::Character, 5, 6, 5},
    {"a character, more than the full ring holds", Kind::Character, 32, 50, 32},
    {"a character that does not repeat at all", Kind::Character, 32, 0, 0},
    {"a raw key, one under a small ring", Kind::Raw, 3, 2, 2},
    {"a raw key, one more than a small ring holds", Kind::Raw, 3, 4, 3},
    {"a raw key, more than the full ring holds", Kind::Raw, 32, 33, 32},
};

struct KeyRepeats : testing::Test {
    KeyRepeats() {
        openmainwindow(640, 480, false);
        keybreak = false;
        // The expected events hold a lower-case q, so Caps Lock must not be on.
        clearcapslock();
    }
    ~KeyRepeats() override {
        // The last case leaves raw mode on.
        keyrawoff();
        setkeybuffersize(32);
        closemainwindow();
    }
    StartedMemory memory;
};

TEST_F(KeyRepeats, AddAtMostWhatTheRingHoldsAtItsSize) {
    for (const auto& c : kRepeatCases) {
        SCOPED_TRACE(c.name);
        setkeybuffersize(c.ringSize);
        uint32_t expected = 0;
        switch (c.kind) {
            case Kind::Substituted:
                keyrawoff();
                windowproc(MessageId::KeyDown, static_cast<uintptr_t>(ScanCode::Right),
                           keyData(ScanCode::Right, c.repeat));
                expected = 0x4Du << 16 | kKeyRight;
                break;
            case Kind::Character:
                keyrawoff();
                // `windowproc` is called directly, so no character message follows a key message
                // by itself; this case sends one, with the scan code still in the data.
                windowproc(MessageId::Char, 'q', keyData(ScanCode::Q, c.repeat));
                expected = 0x10u << 16 | 'q';
                break;
            case Kind::Raw:
                keyrawon();
                windowproc(MessageId::KeyDown, static_cast<uintptr_t>(ScanCode::Q), keyData(ScanCode::Q, c.repeat));
                expected = 0x10u << 16 | 'q';  // stored as its scan code and translated when read
                break;
        }
        // Read before the next case changes the mode, since a raw key is translated only at this
        // point.
        const std::vector<uint32_t> events = drainEvents();
        // Parentheses select the count-and-value constructor, so both the number of events and
        // each event's value are compared.
        EXPECT_EQ(events, std::vector<uint32_t>(c.events, expected));
        // Both keys are released whichever one the case pressed, so that none is still held when
        // the next begins.
        windowproc(MessageId::KeyUp, static_cast<uintptr_t>(ScanCode::Right), keyData(ScanCode::Right, 1));
        windowproc(MessageId::KeyUp, static_cast<uintptr_t>(ScanCode::Q), keyData(ScanCode::Q, 1));
    }
}

}  // namespace
