// Locking and unlocking the drawing surface in both 3D modules: what each answers with and without a lock, and the
// misuse that ends the program.
#include <gtest/gtest.h>

#include "tests/drivers/started_driver.h"

namespace {

class LockRules : public StartedDriver {};

bool isSurfaceFormat(PixelFormatCode format) {
    return format == PixelFormatCode::Rgb565 || format == PixelFormatCode::Rgb555 || format == PixelFormatCode::Rgb888;
}

// --- Direct3D --------------------------------------------------------------------------------------------------------

TEST_F(LockRules, Direct3DUnlocksWithOrWithoutALockAndAnswersOne) {
    start(CardType::Direct3D);
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    EXPECT_TRUE(glaven.unlockwindow(nullptr)) << "always 1, also without a lock";
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(lock->pixels, nullptr);
    EXPECT_GT(lock->width, 0);
    EXPECT_GT(lock->height, 0);
    EXPECT_GE(lock->pitch, lock->width * 2);
    EXPECT_TRUE(isSurfaceFormat(lock->format));
    EXPECT_TRUE(glaven.unlockwindow(lock));
    EXPECT_TRUE(glaven.unlockwindow(lock)) << "a second unlock finds nothing locked";
    // The lock flag went with the unlock, so the surface can be locked again.
    const DriverLock* again = glaven.lockwindow();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(glaven.unlockwindow(again));
}

using LockRulesDeathTest = LockRules;

TEST_F(LockRulesDeathTest, Direct3DLockingTwiceEndsTheProgram) {
    EXPECT_DEATH(
        {
            start(CardType::Direct3D);
            glaven.window(DriverSurface::Back);
            glaven.lockwindow();
            glaven.lockwindow();
        },
        "D3D lock called while locked");
}

TEST_F(LockRulesDeathTest, Direct3DFlippingWhileLockedEndsTheProgram) {
    EXPECT_DEATH(
        {
            start(CardType::Direct3D);
            glaven.window(DriverSurface::Back);
            glaven.lockwindow();
            glaven.pageflip();
        },
        "D3D pageflip called in while locked");
}

// --- PowerVR ---------------------------------------------------------------------------------------------------------

TEST_F(LockRules, PowerVrUnlockWithoutALockAnswersNought) {
    start(CardType::PowerVr);
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    EXPECT_FALSE(glaven.unlockwindow(nullptr));
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(isSurfaceFormat(lock->format));
    EXPECT_TRUE(glaven.unlockwindow(nullptr)) << "null stands for the module's own record";
    EXPECT_FALSE(glaven.unlockwindow(nullptr)) << "nothing is locked any more";
}

TEST_F(LockRules, PowerVrLockingAgainReturnsTheSameRecord) {
    start(CardType::PowerVr);
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    const DriverLock* first = glaven.lockwindow();
    ASSERT_NE(first, nullptr);
    const DriverLock* second = glaven.lockwindow();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(glaven.unlockwindow(first));
}

// A frame handed to the chip may still be rendering: the lock waits for it and then succeeds.
TEST_F(LockRules, PowerVrLocksAfterTheRenderThatIsUnderWay) {
    start(CardType::PowerVr);
    beginFrame();
    drawSquare(10, 10, 40, 10, kRed);
    ASSERT_TRUE(glaven.flushwindow());
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(glaven.unlockwindow(lock));
    EXPECT_EQ(glaven.sync(DriverSync::Test), 0) << "no render is left pending";
}

}  // namespace
