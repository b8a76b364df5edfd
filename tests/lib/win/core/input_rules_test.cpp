// Cases for the device level of input, from its rules: the key-state table, the key ring, raw translation by the five
// tables, the cursor-key substitutions, hot keys, the pointer's clamp and the joysticks. Key and pointer messages are
// handed to the window's handlers directly, on the test's thread, so that each case sees them in order.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/joystick.h"
#include "lib/win/core/key_codes.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/mouse.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/core/win_messages.h"
#include "platform/virtual/simulation.h"
#include "platform/window.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using platform::MessageId;

// Packs a key message's data word: the repeat count in the low 16 bits, the scan code from bit 16
// and the extended flag at bit 24. A (0x1E) repeated three times and extended gives 0x011E0003. A
// count above 0xFFFF would spill into the scan code.
constexpr intptr_t keyData(ScanCode scan, int repeat = 1, bool extended = false) {
    return repeat | static_cast<int>(scan) << 16 | int{extended} << 24;
}

// The scan code goes in twice, as the message's first word and inside the data word. The call
// returns when the handler has run, so a case can check the key state or the ring on its next
// line.
void keyDown(ScanCode scan, int repeat = 1) {
    windowproc(MessageId::KeyDown, static_cast<uintptr_t>(scan), keyData(scan, repeat));
}
void keyUp(ScanCode scan) {
    windowproc(MessageId::KeyUp, static_cast<uintptr_t>(scan), keyData(scan));
}

// Empties the ring through the public reader, where 0 means that nothing is left. An event holds
// its scan code in the upper half and its key code in the lower, so Right reads as 0x004D4D00. Raw
// events are translated here, so any modifier that a case wants applied must still be down when it
// drains.
std::vector<uint32_t> drainEvents() {
    std::vector<uint32_t> events;
    while (const uint32_t event = getkeyevent()) {
        events.push_back(event);
    }
    return events;
}

// The key-state table, the ring's size, Caps Lock and the hot-key maps belong to the program, not to one window: each
// case starts with them as a program that has just opened its window has them, whatever ran before it.
class InputRules : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openmainwindow(640, 480, false));
        // The table cases translate Escape with Ctrl held, which would end the test program if the
        // break switch were on.
        keybreak = false;
        keyrawon();  // starting raw mode clears the key-state table
        keyrawoff();
        // Setting the size also empties the ring, so no event of an earlier case is left to be
        // read.
        setkeybuffersize(32);
        clearcapslock();
    }
    // Hot keys are unmapped here because their maps outlive the window; a key left mapped would be
    // swallowed in a later case that dispatches it.
    void TearDown() override {
        keyrawoff();
        unmapEveryHotKey();
        closemainwindow();
    }

    // Hot keys live in two ranges: characters 0 to 0x7F, and extended codes whose high byte runs
    // from 1 to 132, that is 0x0100 to 0x8400. Both are walked in full, so a case need not
    // remember what it added. The handlers keep their entries in the handler table; only the keys
    // lose them.
    static void unmapEveryHotKey() {
        for (KeyCode key = 0; key < 0x80; ++key) {
            removehotkey(key);
        }
        for (KeyCode high = 1; high <= 132; ++high) {
            removehotkey(static_cast<KeyCode>(high << 8));
        }
    }

    // As a member it is built before SetUp opens the window and destroyed after TearDown has
    // closed it.
    StartedMemory memory;
};

// Both the cursor block and the keypad share a scan code, so one row covers both.
TEST(KeySubstitution, CursorAndFunctionKeysHaveExtendedCodes) {
    // For most of these keys the code is the scan code moved up a byte: Right, 0x4D, gives 0x4D00.
    // F11 and F12 break that pattern with 0x8700 and 0x8800, so the codes cannot simply be
    // computed by a shift. A 0 means no substitution: such a key is left to its character message.
    constexpr struct {
        ScanCode scan;
        KeyCode code;
    } kCases[] = {
        {ScanCode::PageUp, 0x4900}, {ScanCode::PageDown, 0x5100}, {ScanCode::End, 0x4F00},
        {ScanCode::Home, 0x4700},   {ScanCode::Left, 0x4B00},     {ScanCode::Up, 0x4800},
        {ScanCode::Right, 0x4D00},  {ScanCode::Down, 0x5000},     {ScanCode::Insert, 0x5200},
        {ScanCode::Delete, 0x5300}, {ScanCode::Keypad5, 0x4C00},  {ScanCode::F1, 0x3B00},
        {ScanCode::F2, 0x3C00},     {ScanCode::F9, 0x4300},       {ScanCode::F10, 0x4400},
        {ScanCode::F11, 0x8700},    {ScanCode::F12, 0x8800},      {ScanCode::A, 0},
        {ScanCode::Enter, 0},       {ScanCode::Space, 0},         {ScanCode::KeypadPlus, 0},
        {ScanCode::KeypadMinus, 0}, {ScanCode::LeftShift, 0},     {ScanCode::Pause, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.scan));
        EXPECT_EQ(translatevirtualkey(c.scan), c.code);
    }
}

// A held key's repeat count against the ring: a key message adds as many events as it repeats, but never more than
// the ring holds at its present size, whether the key is substituted, typed as a character or stored raw.
enum class HeldKey { Substituted, Character, Raw };

// The expected count is the smaller of repeat and ring size. The rows sit at one under, equal and
// one over because a ring that kept a slot free to tell full from empty would pass at 31 of 32 and
// fail at 32. A repeat of 0 must add nothing, not one event.
constexpr struct {
    const char* name;
    HeldKey kind;
    int32_t ringSize;
    int repeat;
    size_t events;
} kRepeatCases[] = {
    {"a substituted key once", HeldKey::Substituted, 32, 1, 1},
    {"a substituted key, one under the full ring", HeldKey::Substituted, 32, 31, 31},
    {"a substituted key, as many as the full ring holds", HeldKey::Substituted, 32, 32, 32},
    {"a substituted key, more than the full ring holds", HeldKey::Substituted, 32, 50, 32},
    {"a substituted key, one under a small ring", HeldKey::Substituted, 5, 4, 4},
    {"a substituted key, as many as a small ring holds", HeldKey::Substituted, 5, 5, 5},
    {"a substituted key, one more than a small ring holds", HeldKey::Substituted, 5, 6, 5},
    {"a substituted key, far more than a ring of one", HeldKey::Substituted, 1, 40, 1},
    {"a substituted key that does not repeat at all", HeldKey::Substituted, 32, 0, 0},
    {"a character, one under a small ring", HeldKey::Character, 5, 4, 4},
    {"a character, one more than a small ring holds", HeldKey::Character, 5, 6, 5},
    {"a character, more than the full ring holds", HeldKey::Character, 32, 50, 32},
    {"a character that does not repeat at all", HeldKey::Character, 32, 0, 0},
    {"a raw key, one under a small ring", HeldKey::Raw, 3, 2, 2},
    {"a raw key, one more than a small ring holds", HeldKey::Raw, 3, 4, 3},
    {"a raw key, more than the full ring holds", HeldKey::Raw, 32, 33, 32},
};

TEST_F(InputRules, AHeldKeyAddsAtMostWhatTheRingHoldsAtItsSize) {
    for (const auto& c : kRepeatCases) {
        SCOPED_TRACE(c.name);
        // Resizing empties the ring as well, so each row counts its own events alone.
        setkeybuffersize(c.ringSize);
        uint32_t expected = 0;
        switch (c.kind) {
            case HeldKey::Substituted:
                keyrawoff();
                keyDown(ScanCode::Right, c.repeat);
                expected = 0x4Du << 16 | kKeyRight;
                break;
            case HeldKey::Character:
                keyrawoff();
                // A character message brings the character as its first word and the scan code in
                // its data word; the event is put together from both.
                windowproc(MessageId::Char, 'q', keyData(ScanCode::Q, c.repeat));
                expected = 0x10u << 16 | 'q';
                break;
            case HeldKey::Raw:
                // The mode has to be switched before the key goes down, because the message
                // handler decides then whether to store the scan code or wait for a character. Raw
                // mode stays on until the events are drained.
                keyrawon();
                keyDown(ScanCode::Q, c.repeat);
                expected = 0x10u << 16 | 'q';  // stored as its scan code and translated when read
                break;
        }
        // Comparing whole vectors checks the number of events and the content of each one at once.
        EXPECT_EQ(drainEvents(), std::vector<uint32_t>(c.events, expected));
        // Both keys are released whichever one the row pressed, so the next row starts with
        // neither held.
        keyUp(ScanCode::Right);
        keyUp(ScanCode::Q);
    }
    keyrawoff();
    setkeybuffersize(32);
}

TEST_F(InputRules, AFullRingDropsItsOldestEvents) {
    setkeybuffersize(4);
    // A std::string is walked rather than the bare literal, whose closing zero would be put into
    // the ring as a seventh event and push out one more letter.
    for (const char letter : std::string("abcdef")) {
        putkeyevent(static_cast<KeyCode>(letter), ScanCode::None, false);
    }
    std::string kept;
    // The loop ends at the first key code of 0. With six letters put into four places, a and b are
    // lost and c is the oldest left.
    while (const KeyCode code = getkeycode()) {
        kept += static_cast<char>(code);
    }
    EXPECT_EQ(kept, "cdef");
}

TEST_F(InputRules, TheRingSizeIsClampedAndEmptiesTheRing) {
    constexpr struct {
        int32_t asked;
        // Sizes are held to 1 through 32: 0 and -5 both become 1, and 33 and 100 both become 32.
        size_t holds;
    } kCases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {31, 31}, {32, 32}, {33, 32}, {100, 32}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.asked);
        // An event is put in before the resize so that the check for an empty ring has something
        // to find if the resize leaves the contents alone.
        putkeyevent('z', ScanCode::Z, false);
        setkeybuffersize(c.asked);
        EXPECT_EQ(peekkeycode(), kNoKey) << "emptied";
        // Forty events overflow even the largest ring, so the number drained is its capacity and
        // not the number put in.
        for (int i = 0; i < 40; ++i) {
            putkeyevent('q', ScanCode::Q, false);
        }
        EXPECT_EQ(drainEvents().size(), c.holds);
    }
    // A ring of one holds its first event too, before any has been dropped.
    setkeybuffersize(1);
    putkeyevent('q', ScanCode::Q, false);
    EXPECT_EQ(getkeycode(), 'q');
    setkeybuffersize(32);
}

TEST_F(InputRules, TranslatedModeRingsOnlySubstitutedKeysAndCharacters) {
    // The key goes into the key-state table at once, but no event is stored for it; the character
    // message that follows supplies that. Storing both would make one press read as two keys.
    keyDown(ScanCode::A);
    EXPECT_TRUE(keystate(ScanCode::A));
    EXPECT_EQ(peekkeyevent(), 0U) << "a plain key waits for its character";
    // The extended flag is set on purpose: it sits just above the scan code's eight bits, and the
    // event must still carry 0x1E and not 0x11E.
    windowproc(MessageId::Char, 'a', keyData(ScanCode::A, 3, true));
    EXPECT_EQ(drainEvents(), (std::vector<uint32_t>(3, (0x1Eu << 16) | 'a'))) << "one event per repeat";
    keyDown(ScanCode::Right);
    EXPECT_EQ(drainEvents(), (std::vector<uint32_t>{(0x4Du << 16) | 0x4D00}));
}

// Through the window thread itself: a substituted key brings no character with it.
TEST_F(InputRules, ASubstitutedKeyBringsNoCharacter) {
    const platform::WindowMessage down = platform::keyMessage(MessageId::KeyDown, ScanCode::Right);
    ASSERT_TRUE(sendwinmessage(down.id, down.lparam, down.wparam));
    // The message is handled on the window's thread, not in the sending call's own line of work,
    // so the test sleeps to let it finish. A character made from the same key would show up as a
    // second event in the drain.
    sleepms(1);
    EXPECT_EQ(drainEvents(), (std::vector<uint32_t>{(0x4Du << 16) | 0x4D00}));
}

TEST_F(InputRules, ReleasingEitherShiftReleasesBoth) {
    constexpr struct {
        const char* name;
        ScanCode released;
    } kCases[] = {{"right Shift up", ScanCode::RightShift}, {"left Shift up", ScanCode::LeftShift}};
    // Each row presses both Shifts and releases one. The A held beside them shows that the release
    // clears the Shift pair and not the whole table.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        keyDown(ScanCode::LeftShift);
        keyDown(ScanCode::RightShift);
        keyDown(ScanCode::A);
        EXPECT_TRUE(keystate(ScanCode::LeftShift));
        EXPECT_TRUE(keystate(ScanCode::RightShift));
        keyUp(c.released);
        EXPECT_FALSE(keystate(ScanCode::LeftShift));
        EXPECT_FALSE(keystate(ScanCode::RightShift));
        EXPECT_TRUE(keystate(ScanCode::A)) << "other keys stay down";
        keyUp(ScanCode::A);
        EXPECT_FALSE(keystate(ScanCode::A));
    }
}

TEST_F(InputRules, RawModeStartsWithNoKeysDown) {
    keyDown(ScanCode::A);
    ASSERT_TRUE(keystate(ScanCode::A));
    // A was never released, so only the switch to raw mode can have cleared it. A key held across
    // the switch therefore reads as up.
    keyrawon();
    EXPECT_FALSE(keystate(ScanCode::A));
}

TEST_F(InputRules, AScanCodeMapRenamesKeys) {
    std::array<ScanCode, kScanCodeCount> map{};
    // The map starts as the identity, since a zeroed entry would turn its key into scan code 0.
    // Then A alone is pointed at B.
    for (int i = 0; i < kScanCodeCount; ++i) {
        map[i] = static_cast<ScanCode>(i);
    }
    map[static_cast<int>(ScanCode::A)] = ScanCode::B;
    // The library is handed a pointer to a local array, so it must be set back to null before the
    // test returns. The checks in between are EXPECTs, which let a failing test go on to that
    // line.
    scancodemap = &map;
    keyDown(ScanCode::A);
    EXPECT_TRUE(keystate(ScanCode::B));
    EXPECT_FALSE(keystate(ScanCode::A));
    keyUp(ScanCode::A);
    EXPECT_FALSE(keystate(ScanCode::B)) << "a release is mapped the same way";
    scancodemap = nullptr;
}

TEST_F(InputRules, RawKeysAreTranslatedWhenRead) {
    keyrawon();
    // The same key, A, is read under each modifier: its letter, the capital 0x41, control code 1,
    // or with Alt its scan code moved up a byte, 0x1E00. The last two rows hold two modifiers to
    // show which one wins.
    constexpr struct {
        const char* name;
        std::array<ScanCode, 2> held;  // None for none
        KeyCode code;
    } kCases[] = {
        {"A alone", {ScanCode::None, ScanCode::None}, 'a'},
        {"Shift+A", {ScanCode::LeftShift, ScanCode::None}, 0x41},
        {"right Shift+A", {ScanCode::RightShift, ScanCode::None}, 0x41},
        {"Alt+A", {ScanCode::Alt, ScanCode::None}, 0x1E00},
        {"Ctrl+A", {ScanCode::Ctrl, ScanCode::None}, 1},
        {"Alt over Ctrl", {ScanCode::Ctrl, ScanCode::Alt}, 0x1E00},
        {"Ctrl over Shift", {ScanCode::LeftShift, ScanCode::Ctrl}, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const ScanCode held : c.held) {
            if (held != ScanCode::None) keyDown(held);
        }
        // Draining here also leaves A as the sole event, so the comparison below can ask for
        // exactly one.
        drainEvents();  // modifiers ring too, and translate to nothing
        keyDown(ScanCode::A);
        // The modifiers are released only after this read, because a raw event is translated as it
        // is taken out and by the keys down at that moment.
        EXPECT_EQ(drainEvents(), (std::vector<uint32_t>{(0x1Eu << 16) | c.code}));
        for (const ScanCode held : c.held) {
            if (held != ScanCode::None) keyUp(held);
        }
    }
    // Caps Lock, read from the ring, toggles the library's own state and rings nothing itself.
    keyDown(ScanCode::CapsLock);
    keyDown(ScanCode::A);
    // The ring holds Caps Lock and then A. Reading reaches Caps Lock first, which turns the state
    // on and yields no event, so the A behind it becomes 0x41 within the same drain.
    EXPECT_EQ(drainEvents(), (std::vector<uint32_t>{(0x1Eu << 16) | 0x41}));
    keyDown(ScanCode::CapsLock);
    keyDown(ScanCode::A);
    EXPECT_EQ(drainEvents(), (std::vector<uint32_t>{(0x1Eu << 16) | 'a'})) << "toggled off again";
}

TEST_F(InputRules, PeekingLeavesTheKeyAndSkipsWhatGivesNone) {
    keyrawon();
    keyDown(ScanCode::LeftShift);
    keyUp(ScanCode::LeftShift);
    keyDown(ScanCode::Q);
    // The ring holds Shift down, Shift up and Q. The Shift events translate to nothing, so peeking
    // passes over them; returning their 0 would look like an empty ring. Peeking three times and
    // still getting the key shows that nothing was consumed.
    EXPECT_EQ(peekkeycode(), 'q');
    EXPECT_EQ(peekkeycode(), 'q');
    EXPECT_EQ(peekkeyevent(), (0x10u << 16) | 'q');
    EXPECT_EQ(getkeycode(), 'q');
    EXPECT_EQ(getkeycode(), kNoKey);
    EXPECT_EQ(getkeyevent(), 0U);
}

// The five tables, as key codes, for scan codes 0 to 90 (Caps Lock, 58, is left out: reading it toggles).
constexpr std::array<KeyCode, 91> kPlainCodes = {
    0,      27,     49,     50,     51,     52,     53,     54,     55,     56,     57,     48,     45,
    61,     8,      9,      113,    119,    101,    114,    116,    121,    117,    105,    111,    112,
    91,     93,     13,     0,      97,     115,    100,    102,    103,    104,    106,    107,    108,
    59,     39,     96,     0,      92,     122,    120,    99,     118,    98,     110,    109,    44,
    46,     47,     0,      42,     0,      32,     0,      0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00, 0x4000,
    0x4100, 0x4200, 0x4300, 0x4400, 0,      0,      0x4700, 0x4800, 0x4900, 45,     0x4B00, 0x4C00, 0x4D00,
    43,     0x4F00, 0x5000, 0x5100, 0x5200, 0x5300, 0,      0,      0,      0x8700, 0x8800, 0,      0};
// With Shift, letters become capitals (entry 30 is 65 where the plain table has 97) and digits
// become their signs. Function keys move to a range of their own, from 0x5400 at entry 59. The
// cursor and keypad entries, 71 to 83, are the same in all five tables.
constexpr std::array<KeyCode, 91> kShiftCodes = {
    0,      27,     33,     64,     35,     36, 37, 94,     38,     42,     40,  41,     95,     43,     8,      0x8F00,
    81,     87,     69,     82,     84,     89, 85, 73,     79,     80,     123, 125,    13,     0,      65,     83,
    68,     70,     71,     72,     74,     75, 76, 58,     34,     126,    0,   124,    90,     88,     67,     86,
    66,     78,     77,     60,     62,     63, 0,  0,      0,      32,     0,   0x5400, 0x5500, 0x5600, 0x5700, 0x5800,
    0x5900, 0x5A00, 0x5B00, 0x5C00, 0x5D00, 0,  0,  0x4700, 0x4800, 0x4900, 45,  0x4B00, 0x4C00, 0x4D00, 43,     0x4F00,
    0x5000, 0x5100, 0x5200, 0x5300, 0,      0,  0,  0x8900, 0x8A00, 0,      0};
// A mix of the two tables above: entry 16 is the capital 81 as with Shift, but entry 2 stays the
// digit 49 as without. Tab and the function keys take their Shift codes here, so Caps Lock affects
// more than letters.
constexpr std::array<KeyCode, 91> kCapsCodes = {
    0,      27,     49,     50,     51,     52, 53, 54,     55,     56,     57, 48,     45,     61,     8,      0x8F00,
    81,     87,     69,     82,     84,     89, 85, 73,     79,     80,     91, 93,     13,     0,      65,     83,
    68,     70,     71,     72,     74,     75, 76, 59,     39,     96,     0,  92,     90,     88,     67,     86,
    66,     78,     77,     44,     46,     47, 0,  0,      0,      32,     0,  0x5400, 0x5500, 0x5600, 0x5700, 0x5800,
    0x5900, 0x5A00, 0x5B00, 0x5C00, 0x5D00, 0,  0,  0x4700, 0x4800, 0x4900, 45, 0x4B00, 0x4C00, 0x4D00, 43,     0x4F00,
    0x5000, 0x5100, 0x5200, 0x5300, 0,      0,  0,  0x8900, 0x8A00, 0,      0};
// Letters give their place in the alphabet, so entry 30 is 1 and entry 44 is 26. Entry 50, the
// letter m, is the exception: it gives 0x3200, not 13, which is also what Enter gives at entry 28.
// Entry 3 gives no key at all.
constexpr std::array<KeyCode, 91> kCtrlCodes = {
    0,      27,     33,     0,      35,     36, 37, 30,     38,     42,     40, 41,     31,     0x3300, 127,    9,
    17,     23,     5,      18,     20,     25, 21, 9,      15,     16,     27, 29,     13,     0,      1,      19,
    4,      6,      7,      8,      10,     11, 12, 59,     44,     96,     0,  28,     26,     24,     3,      22,
    2,      14,     0x3200, 60,     62,     63, 0,  0,      0,      32,     0,  0x5E00, 0x5F00, 0x6000, 0x6100, 0x6200,
    0x6300, 0x6400, 0x6500, 0x6600, 0x6700, 0,  0,  0x4700, 0x4800, 0x4900, 45, 0x4B00, 0x4C00, 0x4D00, 43,     0x4F00,
    0x5000, 0x5100, 0x5200, 0x5300, 0,      0,  0,  0x8B00, 0x8C00, 0,      0};
// Letters give their scan code moved up a byte, as entry 16 gives 0x1000, so they cannot be taken
// for characters. The digit row and punctuation match the Shift table, and the function keys start
// at 0x7800.
constexpr std::array<KeyCode, 91> kAltCodes = {
    0,      27,     33,     64,     35,     36,     37,     94,     38,     42,     40,     41,     95,
    43,     8,      0x8F00, 0x1000, 0x1100, 0x1200, 0x1300, 0x1400, 0x1500, 0x1600, 0x1700, 0x1800, 0x1900,
    123,    125,    13,     0,      0x1E00, 0x1F00, 0x2000, 0x2100, 0x2200, 0x2300, 0x2400, 0x2500, 0x2600,
    58,     34,     126,    0,      124,    0x2C00, 0x2D00, 0x2E00, 0x2F00, 0x3000, 0x3100, 0x3200, 60,
    62,     63,     0,      0,      0,      32,     0,      0x7800, 0x7900, 0x7A00, 0x7B00, 0x7C00, 0x7D00,
    0x7E00, 0x7F00, 0x8000, 0x8100, 0,      0,      0x4700, 0x4800, 0x4900, 45,     0x4B00, 0x4C00, 0x4D00,
    43,     0x4F00, 0x5000, 0x5100, 0x5200, 0x5300, 0,      0,      0,      0x8D00, 0x8E00, 0,      0};

TEST_F(InputRules, EachModifierPicksItsTable) {
    // The rows with several modifiers fix the order of precedence: Alt, then Ctrl, then Shift,
    // then Caps Lock. Where Caps Lock is on as well, a wrong order would pick another table and
    // differ in many entries.
    const struct {
        const char* name;
        std::vector<ScanCode> held;
        bool caps;
        const std::array<KeyCode, 91>* codes;
    } kCases[] = {
        {"plain", {}, false, &kPlainCodes},
        {"left Shift", {ScanCode::LeftShift}, false, &kShiftCodes},
        {"right Shift", {ScanCode::RightShift}, false, &kShiftCodes},
        {"Caps Lock", {}, true, &kCapsCodes},
        {"Shift over Caps Lock", {ScanCode::LeftShift}, true, &kShiftCodes},
        {"Ctrl", {ScanCode::Ctrl}, false, &kCtrlCodes},
        {"Ctrl over Shift", {ScanCode::Ctrl, ScanCode::RightShift}, true, &kCtrlCodes},
        {"Alt", {ScanCode::Alt}, false, &kAltCodes},
        {"Alt over Ctrl", {ScanCode::Alt, ScanCode::Ctrl}, true, &kAltCodes},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Caps Lock is a toggle that outlasts a row. Without clearing it first, the translation
        // below would turn it off again in the second of two rows that ask for it.
        clearcapslock();
        if (c.caps) {
            // The call is made for its side effect: translating Caps Lock turns the state on for
            // the rest of the row.
            EXPECT_EQ(translatescancode(ScanCode::CapsLock), kNoKey) << "Caps Lock itself gives nothing";
        }
        for (const ScanCode held : c.held) {
            keyDown(held);
        }
        for (int scan = 0; scan < 91; ++scan) {
            // Translating this code would flip the state halfway through, and the remaining codes
            // would be checked against the wrong table.
            if (scan == static_cast<int>(ScanCode::CapsLock)) continue;
            const KeyCode code = translatescancode(static_cast<ScanCode>(scan));
            // The comparison is made by hand so that a failure names the scan code with both key
            // codes, and a match adds no output.
            if (code != (*c.codes)[scan]) {
                ADD_FAILURE() << "scan code " << scan << " gives " << code << ", not " << (*c.codes)[scan];
            }
        }
        for (const ScanCode held : c.held) {
            keyUp(held);
        }
    }
    clearcapslock();
}

TEST_F(InputRules, CtrlEscapeEndsTheProgramWhileTheBreakSwitchIsOn) {
    // In this style the death test starts the program again and runs the test from its beginning
    // in the new process, rather than going on in a fork of a process that has other threads. The
    // Ctrl press above the statement is therefore repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    keyDown(ScanCode::Ctrl);
    EXPECT_EQ(translatescancode(ScanCode::Escape), 27) << "with the switch off, Ctrl+Escape is Escape";
    // The break switch is set inside the statement, so it changes in the child process alone and
    // stays off here. If the translation returns instead of ending the program, the exit with
    // status 3 makes the case fail.
    EXPECT_EXIT(
        {
            keybreak = true;
            translatescancode(ScanCode::Escape);
            std::_Exit(3);
        },
        testing::ExitedWithCode(0), "");  // the runtime's normal exit, read as status 0
}

template <int N>
void hotHandler(KeyCode key);

// What the hot-key handlers saw, in order, as handler number and key. When nested is not 0, a
// handler dispatches that key from inside itself and keeps the answer in nestedResult.
struct HotLog {
    std::vector<std::pair<int, KeyCode>> calls;
    KeyCode nested = 0;
    KeyCode nestedResult = 0;
};
// Handlers are plain functions that receive just the key, so they reach their log through this one
// shared object. It lives for the whole program, and each case that uses it must reset it first.
HotLog& hotLog() {
    static HotLog log;
    return log;
}

// Each N makes a separate function with its own address, which is what lets the handler table list
// them as different handlers. The call is logged before any nested dispatch, so the outer one
// comes first.
template <int N>
void hotHandler(KeyCode key) {
    hotLog().calls.emplace_back(N, key);
    if (hotLog().nested) hotLog().nestedResult = hotkeydispatch(hotLog().nested);
}

TEST_F(InputRules, HotKeysCallTheirHandlerAndSwallowTheKey) {
    hotLog() = {};
    // Entries are numbered from 1 in the order in which handlers are first listed, and they are
    // never freed. The numbers expected here hold only if this process has listed no other handler
    // earlier; the other cases that add some in this process also begin with handler 1 and then 2.
    EXPECT_EQ(addhotkey('h', hotHandler<1>), 1);
    EXPECT_EQ(addhotkey(kKeyF1, hotHandler<2>), 2);
    EXPECT_EQ(addhotkey('j', hotHandler<1>), 1) << "a listed handler keeps its entry";
    EXPECT_EQ(addhotkey(0x8400, hotHandler<3>), 3) << "the last extended code that is mapped";
    EXPECT_EQ(addhotkey(0xE9, hotHandler<4>), 4) << "entered, but a character above 127 is not mapped";
    EXPECT_EQ(addhotkey('v', hotHandler<5>), 5);
    // The rows above 127 guard against masking. 0xE9 without its top bit is 'i', and 0xF6 without
    // it is 'v', which does have a handler; neither may reach the other. F11, 0x8700, has a high
    // byte of 135, past the last mapped one, 132, and must come back unchanged.
    constexpr struct {
        const char* name;
        KeyCode key;
        KeyCode result;
        int handler;  // 0: none
    } kCases[] = {
        {"a character hot key", 'h', kNoKey, 1},
        {"another key to the same handler", 'j', kNoKey, 1},
        {"a function key", kKeyF1, kNoKey, 2},
        {"an ordinary key", 'x', 'x', 0},
        {"nothing maps the low bits of a character above 127", 'i', 'i', 0},
        // Kept sound: a character above 127 does not borrow the handler of its low seven bits.
        {"a character above 127 is not its low bits' hot key", 0xF6, 0xF6, 0},
        {"an extended code from 132", 0x8400, kNoKey, 3},
        // Kept sound: a key never added does not borrow the map's last entry (F11 is not swallowed by 0x8400's).
        {"extended codes above 132 are not hot keys", kKeyF11, kKeyF11, 0},
        {"another extended key", kKeyF2, kKeyF2, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        hotLog().calls.clear();
        // Dispatch answers kNoKey when a handler took the key and gives the key itself back when
        // none did.
        EXPECT_EQ(hotkeydispatch(c.key), c.result);
        if (c.handler) {
            // The list must hold exactly one call, with the right handler and the key as it was
            // dispatched, so a handler run twice fails too.
            EXPECT_EQ(hotLog().calls, (std::vector<std::pair<int, KeyCode>>{{c.handler, c.key}}));
        } else {
            EXPECT_TRUE(hotLog().calls.empty());
        }
    }
    // The letters h and j share entry 1. Removing h clears its mapping but not the entry, or j
    // would lose its handler as well.
    removehotkey('h');
    EXPECT_EQ(hotkeydispatch('h'), 'h');
    EXPECT_EQ(hotkeydispatch('j'), kNoKey) << "only that key lost its handler";
}

TEST_F(InputRules, AHotKeyInsideAHandlerIsReturnedUnhandled) {
    hotLog() = {};
    addhotkey('a', hotHandler<1>);
    addhotkey('b', hotHandler<2>);
    hotLog().nested = 'b';
    EXPECT_EQ(hotkeydispatch('a'), kNoKey);
    // Getting the key itself back means that it was not handled: while one handler runs, dispatch
    // calls no other. This keeps a handler that reads keys from being entered again.
    EXPECT_EQ(hotLog().nestedResult, 'b');
    EXPECT_EQ(hotLog().calls.size(), 1U) << "b's handler did not run inside a's";
    // The log is reset by hand because b's handler would otherwise dispatch b once more from
    // inside itself.
    hotLog().nested = 0;
    EXPECT_EQ(hotkeydispatch('b'), kNoKey) << "outside a handler it runs again";
}

// Lists 64 different handlers, numbers 100 to 163, and returns the entry each one got. The comma
// fold runs the calls in rising order of N. Keys are reused, '0' to '9' over and over, because the
// table fills by handler and not by key.
template <int... N>
std::vector<int32_t> addSixtyFour(std::integer_sequence<int, N...>) {
    std::vector<int32_t> entries;
    (entries.push_back(addhotkey(static_cast<KeyCode>('0' + N % 10), hotHandler<N + 100>)), ...);
    return entries;
}

// Hot-key entries are never freed, so a full table is seen from an empty one.
TEST_F(InputRules, AFullHotKeyTableMapsNothing) {
    inAFreshProgram([] {
        const std::vector<int32_t> entries = addSixtyFour(std::make_integer_sequence<int, 64>());
        for (int32_t i = 0; i < 64; ++i) {
            EXPECT_EQ(entries[i], i + 1);
        }
        // The 65th handler finds no place and gets 0, which is never a valid entry number. The key
        // must then stay unmapped, so dispatching it returns it like an ordinary key.
        EXPECT_EQ(addhotkey('z', hotHandler<999>), 0);
        EXPECT_EQ(hotkeydispatch('z'), 'z');
    });
}

TEST_F(InputRules, TheGamesReaderSkipsHotKeys) {
    hotLog() = {};
    EXPECT_EQ(readkey(), kNoKey) << "no reader installed";
    setkeyreader(readkeyhot);
    addhotkey('h', hotHandler<1>);
    putkeyevent('h', ScanCode::H, false);
    putkeyevent('k', ScanCode::K, false);
    // The reader takes one key per call. A hot key uses up that call and yields kNoKey even though
    // k is still waiting, so kNoKey from this reader does not mean that the ring is empty.
    EXPECT_EQ(readkey(), kNoKey) << "the hot key was handled";
    EXPECT_EQ(hotLog().calls.size(), 1U);
    EXPECT_EQ(readkey(), 'k');
    // The installed reader is shared by the whole program, and the first check of this test relies
    // on none being installed.
    setkeyreader(nullptr);
}

TEST_F(InputRules, TheWaitingReadersReturnTheKeyOrGiveUp) {
    // The waits below are counted in timer ticks, so the timer must be running; without ticks the
    // wait for a missing key would have nothing to end it.
    ASSERT_TRUE(inittimer(100));
    setkeyreader(getkeycode);
    putkeyevent('w', ScanCode::W, false);
    EXPECT_EQ(waitkey(50), 'w');
    const int32_t before = timerticks;
    EXPECT_EQ(waitkey(5), kNoKey);
    // At least five ticks must have passed. An exact count would be too strict, as another tick
    // may come between the end of the wait and this check.
    EXPECT_GE(timerticks - before, 5);
    putkeyevent('i', ScanCode::I, false);
    EXPECT_EQ(inkey(), 'i');
    // With the deadline 100 ticks away, keyticks must return at once from an empty ring instead of
    // waiting for it.
    settimeout(100);
    EXPECT_EQ(keyticks(), kNoKey) << "before the deadline: one poll";
    putkeyevent('t', ScanCode::T, false);
    EXPECT_EQ(keyticks(), 't');
    setkeyreader(nullptr);
    stoptimer();
}

// The refusal needs both conditions: the check switched on and the hook saying that a surface is
// locked. The steps change one of them at a time, and the final look at the reports shows that the
// two permitted calls said nothing.
TEST_F(InputRules, KeyReadersRefuseWhileASurfaceIsLocked) {
    surfacehooks.surfaceLocked = [] { return true; };
    surfacehooks.lockCheck = true;
    RecordedReports reports;
    EXPECT_FALSE(checksurfacelock("inkey"));
    EXPECT_TRUE(reports.take("inkey - DO NOT CALL WITH SURFACE LOCKED\n"));
    surfacehooks.lockCheck = false;
    EXPECT_TRUE(checksurfacelock("inkey")) << "the check is off";
    surfacehooks.lockCheck = true;
    surfacehooks.surfaceLocked = [] { return false; };
    EXPECT_TRUE(checksurfacelock("inkey")) << "nothing locked";
    EXPECT_TRUE(reports.empty());
    surfacehooks.surfaceLocked = nullptr;
    surfacehooks.lockCheck = false;
}

// The press callback captures nothing, so it records into this list, which is shared between cases
// and cleared before use.
std::vector<uint32_t>& presses() {
    static std::vector<uint32_t> seen;
    return seen;
}

TEST_F(InputRules, ThePointerIsClampedToItsRectangle) {
    initmouse(640, 480);
    const MouseLimits limits = getmouselimits();
    EXPECT_EQ(limits.minX, 0);
    EXPECT_EQ(limits.minY, 0);
    EXPECT_EQ(limits.maxX, 640);
    EXPECT_EQ(limits.maxY, 480);
    // The limits are inclusive: 640 by 480 is kept as it is, and 641 by 481 comes back to it. Each
    // axis is clamped alone, so in the row at 700, -5 one goes to its maximum and the other to its
    // minimum.
    constexpr struct {
        const char* name;
        int32_t x;
        int32_t y;
        int32_t keptX;
        int32_t keptY;
    } kCases[] = {
        {"inside", 320, 200, 320, 200},
        {"beyond right, above", 700, -5, 640, 0},
        {"on the far corner", 640, 480, 640, 480},
        {"one beyond it", 641, 481, 640, 480},
        {"left and below", -1, 900, 0, 480},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        updatemouse(c.x, c.y, 0, false);
        EXPECT_EQ(getmouse().x, c.keptX);
        EXPECT_EQ(getmouse().y, c.keptY);
    }
    // New limits re-apply to where the pointer is.
    updatemouse(600, 10, 0, false);
    // The arguments are left, top, right and bottom. The pointer at 600, 10 lies outside the new
    // rectangle on both axes and must move to 300, 20 without a new pointer message.
    setmouselimits(100, 20, 300, 200);
    EXPECT_EQ(getmouse().x, 300);
    EXPECT_EQ(getmouse().y, 20);
    setmouse(5, 500);
    EXPECT_EQ(getmouse().x, 100);
    EXPECT_EQ(getmouse().y, 200);
    EXPECT_EQ(publishedmouse().x, 100) << "setmouse stores the public copy too";
    EXPECT_EQ(publishedmouse().y, 200);
}

TEST_F(InputRules, ThePointersShowCountStartsAtNoneAndCountsBothWays) {
    initmouse(640, 480);
    // Both calls return the count after the change. It has no floor, so hiding too often must be
    // made up by as many extra shows.
    EXPECT_EQ(showmousecount(), 1);
    EXPECT_EQ(showmousecount(), 2);
    EXPECT_EQ(hidemousecount(), 1);
    EXPECT_EQ(hidemousecount(), 0);
    EXPECT_EQ(hidemousecount(), -1) << "hidden more often than shown";
    initmouse(640, 480);
    EXPECT_EQ(showmousecount(), 1) << "starting again starts the count at 0";
}

TEST_F(InputRules, PointerMessagesMoveAndPressAndArePublishedOnRequest) {
    initmouse(640, 480);
    presses().clear();
    setmousepresscallback([](uint32_t buttons) { presses().push_back(buttons); });
    // Brings the public copy into step with the pointer before the first message.
    refreshmouse();
    // The rows form one sequence. Buttons are a mask, 1 for left, 2 for right and 4 for middle,
    // and a message carries the state after it: right joining left gives 3. The callback gets that
    // whole mask on a press and is not called for a move or a release. The last row also shows
    // that a message's position is clamped, from 900 to 640.
    const struct {
        const char* name;
        platform::WindowMessage message;
        int32_t x;
        int32_t y;
        uint32_t buttons;
        std::vector<uint32_t> pressed;
    } kCases[] = {
        {"a move", platform::pointerMessage(MessageId::PointerMove, 30, 40, 0), 30, 40, 0, {}},
        {"a left press", platform::pointerMessage(MessageId::LeftDown, 31, 41, platform::kLeftButton), 31, 41, 1, {1}},
        {"right joins it", platform::pointerMessage(MessageId::RightDown, 31, 41, 3), 31, 41, 3, {3}},
        {"a release", platform::pointerMessage(MessageId::LeftUp, 32, 42, platform::kRightButton), 32, 42, 2, {}},
        {"a middle press",
         platform::pointerMessage(MessageId::MiddleDown, 900, 42, platform::kMiddleButton),
         640,
         42,
         4,
         {4}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        presses().clear();
        // The copy is taken before the message so that the check below can show that the public
        // position has not followed the pointer yet.
        const MouseState published = publishedmouse();
        windowproc(c.message.id, c.message.wparam, c.message.lparam);
        EXPECT_EQ(getmouse().x, c.x);
        EXPECT_EQ(getmouse().y, c.y);
        EXPECT_EQ(getmouse().buttons, c.buttons);
        EXPECT_EQ(presses(), c.pressed);
        EXPECT_EQ(publishedmouse().x, published.x) << "the public copy waits for a refresh";
        refreshmouse();
        EXPECT_EQ(publishedmouse().x, c.x);
        EXPECT_EQ(publishedmouse().buttons, c.buttons);
    }
    setmousepresscallback(nullptr);
}

// The joysticks stay counted once they are, for the rest of the program.
TEST_F(InputRules, NoJoystickAnswersBeforeTheJoysticksAreCounted) {
    inAFreshProgram([] {
        // A device is plugged in on purpose: the refusals below then come from the missing count
        // and not from an empty port.
        platform::simulation::plugJoystick(0, platform::JoystickInfo{"Twin Stick", 10, 4, true});
        platform::simulation::moveJoystick(0, platform::JoystickState{});
        sleepms(1);
        EXPECT_FALSE(readjoystick(0).has_value()) << "no number is in range before the joysticks are counted";
        EXPECT_FALSE(getjoystickinfo(0).has_value());
    });
}

TEST_F(InputRules, JoysticksAreReadByNumber) {
    platform::simulation::plugJoystick(0, platform::JoystickInfo{"Twin Stick", 10, 4, true});
    platform::simulation::plugJoystick(2, platform::JoystickInfo{"Paddle", 2, 2, false});
    platform::simulation::plugJoystick(3, platform::JoystickInfo{"Full Pad", 12, 6, false});
    platform::JoystickState state;
    state.buttons = 0b101;
    state.axes = {0, 0xFFFF, 0x8000, 0x1234, 0x8000, 0x8000};
    state.hat = 9000;
    platform::simulation::moveJoystick(0, state);
    sleepms(1);
    const int32_t count = initjoysticks();
    // Port 1 is left empty, yet number 3 must be in range, so the count covers ports and not the
    // devices present. It may be larger than four.
    ASSERT_GE(count, 4);

    const std::optional<JoystickReading> reading = readjoystick(0);
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->buttons, 0b101U);
    EXPECT_EQ(reading->axes[0], 0);
    EXPECT_EQ(reading->axes[1], 0xFFFF);
    EXPECT_EQ(reading->axes[3], 0x1234);
    EXPECT_EQ(reading->hat, 9000);

    // The low six flag bits stand for the axes in order and 0x40 for the hat: four axes with a hat
    // give 0x4F, two axes 0x03 and six 0x3F. Port 1 lies within the count but has no device, so it
    // must give no answer rather than an empty description.
    constexpr struct {
        const char* name;
        int32_t number;
        bool answers;
        const char* deviceName;
        int32_t buttons;
        uint32_t flags;
    } kCases[] = {
        {"four axes and a hat", 0, true, "Twin Stick", 10, 0x01 | 0x02 | 0x04 | 0x08 | 0x40},
        {"no device", 1, false, "", 0, 0},
        {"two axes", 2, true, "Paddle", 2, 0x01 | 0x02},
        {"six axes", 3, true, "Full Pad", 12, 0x3F},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<JoystickInfo> info = getjoystickinfo(c.number);
        EXPECT_EQ(info.has_value(), c.answers);
        EXPECT_EQ(readjoystick(c.number).has_value(), c.answers);
        // Reading through an empty optional is undefined, so the fields are compared only when
        // there is an answer; the check above has already recorded a missing one.
        if (info) {
            EXPECT_EQ(info->name, c.deviceName);
            EXPECT_EQ(info->buttonCount, c.buttons);
            EXPECT_EQ(info->flags, c.flags);
        }
    }
    // Numbers run from 0 to count - 1, so count itself is the first one outside. A test with <=
    // instead of < would let it through.
    for (const int32_t outside : {-1, count, count + 1}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(readjoystick(outside).has_value());
        EXPECT_FALSE(getjoystickinfo(outside).has_value());
    }
}

}  // namespace
