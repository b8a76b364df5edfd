// A key's state as the devices read it: down now, or pressed since it was last asked. The key-state table says what
// is down, the ring of presses what was pressed; reading the state must leave the ring to the key readers.

#include <gtest/gtest.h>

#include <cstdint>

#include "lib/win/core/key_codes.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/win_messages.h"
#include "platform/window.h"
#include "tests/support/started_library.h"

namespace {

using platform::MessageId;

constexpr intptr_t keyData(ScanCode scan) {
    return 1 | static_cast<int>(scan) << 16;
}
void keyDown(ScanCode scan) {
    windowproc(MessageId::KeyDown, static_cast<uintptr_t>(scan), keyData(scan));
}
void keyUp(ScanCode scan) {
    windowproc(MessageId::KeyUp, static_cast<uintptr_t>(scan), keyData(scan));
}

class KeyTap : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openmainwindow(640, 480, false));
        keybreak = false;
        keyrawon();  // presses go into the ring by scan code alone
        flushkeys();
    }
    void TearDown() override {
        keyrawoff();
        closemainwindow();
    }
    StartedMemory memory;
};

}  // namespace

TEST_F(KeyTap, AKeyNeverPressedIsNotDown) {
    EXPECT_FALSE(keystate(ScanCode::A));
    EXPECT_FALSE(keystateorpressed(ScanCode::A));
}

TEST_F(KeyTap, AKeyHeldDownIsDownAtEveryReading) {
    keyDown(ScanCode::A);
    EXPECT_TRUE(keystate(ScanCode::A));
    EXPECT_TRUE(keystateorpressed(ScanCode::A));
    EXPECT_TRUE(keystateorpressed(ScanCode::A));
    keyUp(ScanCode::A);
    EXPECT_FALSE(keystate(ScanCode::A));
    EXPECT_FALSE(keystateorpressed(ScanCode::A)) << "released, and not pressed again since the last reading";
}

// The table alone loses a tap that falls between two readings; the press is still on record, once.
TEST_F(KeyTap, ATapBetweenTwoReadingsIsSeenOnceAtTheNextReading) {
    EXPECT_FALSE(keystateorpressed(ScanCode::Space));
    keyDown(ScanCode::Space);
    keyUp(ScanCode::Space);
    EXPECT_FALSE(keystate(ScanCode::Space));
    EXPECT_TRUE(keystateorpressed(ScanCode::Space));
    EXPECT_FALSE(keystateorpressed(ScanCode::Space));
    EXPECT_FALSE(keystateorpressed(ScanCode::A)) << "another key's tap is its own";
}

TEST_F(KeyTap, ReadingTheStateLeavesThePressForTheKeyReaders) {
    keyDown(ScanCode::A);
    keyUp(ScanCode::A);
    EXPECT_TRUE(keystateorpressed(ScanCode::A));
    const uint32_t event = getkeyevent();
    EXPECT_EQ(event >> 16, static_cast<uint32_t>(ScanCode::A));
    EXPECT_EQ(getkeyevent(), 0U);
}

// Releasing either Shift clears both Shift entries of the table.
TEST_F(KeyTap, ReleasingTheRightShiftReleasesTheLeftOneToo) {
    keyDown(ScanCode::LeftShift);
    keyDown(ScanCode::RightShift);
    EXPECT_TRUE(keystateorpressed(ScanCode::LeftShift));
    EXPECT_TRUE(keystateorpressed(ScanCode::RightShift));
    keyUp(ScanCode::RightShift);
    EXPECT_FALSE(keystate(ScanCode::LeftShift));
    EXPECT_FALSE(keystateorpressed(ScanCode::LeftShift));
    EXPECT_FALSE(keystateorpressed(ScanCode::RightShift));
}
