// Locking and unlocking the drawing surface in both 3D modules: what each answers with and without a lock, and the
// misuse that ends the program; and the textures that the PowerVR module refuses to make.
#include <gtest/gtest.h>

#include <vector>

#include "tests/drivers/started_driver.h"

namespace {

// These tests drive the modules through the glaven entry points in the order a caller must keep:
// start a module, select a surface with window(), lock it, unlock it. The two modules differ in
// what they forgive: Direct3D ends the program on a second lock, while PowerVR hands back the
// record it already gave. Misuse that ends the program runs inside EXPECT_DEATH, in a child
// process, so each such block starts its own module and leaves the test's process untouched. The
// texture tests separate requests that are answered with null from those that are fatal.
class LockRules : public StartedDriver {};

// These are the formats a lock can name for 16-bit and 32-bit surfaces. A 1555 surface is reported
// as Rgb555, which is why Argb1555 is not accepted. The tests thus hold whichever of these depths
// the display has.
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
    // Two bytes a pixel is the least these formats take, so a row 640 pixels wide needs a pitch of
    // 1280 or more. The bound is not an equality because rows may be padded or hold 32-bit pixels.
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

// GoogleTest runs suites whose names end in DeathTest before the others, which is what the alias
// of the fixture is for: the child processes are made before other tests can leave threads behind.
TEST_F(LockRulesDeathTest, Direct3DLockingTwiceEndsTheProgram) {
    // The text is matched against the child's error output, so a death for another reason, such as
    // a failed start, does not pass.
    EXPECT_DEATH(
        {
            start(CardType::Direct3D);
            glaven.window(DriverSurface::Back);
            glaven.lockwindow();
            glaven.lockwindow();
        },
        "D3D lock called while locked");
}

// PowerVR treats the same order differently: there a flip asked for under a lock stays pending
// until the unlock.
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
    // Direct3D answers true at this same point, so a caller cannot read the result alike for both
    // modules.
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
    // Locks are not counted: a single unlock releases the surface however often it was locked.
    EXPECT_TRUE(glaven.unlockwindow(first));
}

// A frame handed to the chip may still be rendering: the lock waits for it and then succeeds.
TEST_F(LockRules, PowerVrLocksAfterTheRenderThatIsUnderWay) {
    start(CardType::PowerVr);
    beginFrame();
    drawSquare(10, 10, 40, 10, kRed);
    // The flush has to come before the lock, because handing over a frame while the surface is
    // locked ends the program.
    ASSERT_TRUE(glaven.flushwindow());
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    const DriverLock* lock = glaven.lockwindow();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(glaven.unlockwindow(lock));
    // This is asked only after the unlock, since sync() with a surface locked is fatal in this
    // module.
    EXPECT_EQ(glaven.sync(DriverSync::Test), 0) << "no render is left pending";
}

// --- PowerVR textures that cannot be made ----------------------------------------------------------------------------

TEST_F(LockRules, PowerVrMakesSquareTexturesOfTheFormatsItHas) {
    // Each refusal in this table is a null result. A square of an unsupported side is left out
    // because it ends the program instead, and has its own test below.
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        PixelFormatCode format;
        bool made;
    } const kCases[] = {
        {"the smallest side", 32, 32, PixelFormatCode::Rgb565, true},
        {"64", 64, 64, PixelFormatCode::Rgb565, true},
        {"128", 128, 128, PixelFormatCode::Rgb565, true},
        {"the largest side", 256, 256, PixelFormatCode::Rgb565, true},
        {"not square", 64, 32, PixelFormatCode::Rgb565, false},
        {"not square the other way", 32, 64, PixelFormatCode::Rgb565, false},
        {"8-bit palette", 32, 32, PixelFormatCode::Indexed8, true},
        {"888", 32, 32, PixelFormatCode::Rgb888, true},
        {"8888", 32, 32, PixelFormatCode::Argb8888, true},
        {"4444", 32, 32, PixelFormatCode::Argb4444, true},
        {"555", 32, 32, PixelFormatCode::Rgb555, true},
        {"4-bit palette", 32, 32, PixelFormatCode::Indexed4, false},
        {"1555", 32, 32, PixelFormatCode::Argb1555, false},
        {"alpha and intensity", 32, 32, PixelFormatCode::AlphaIntensity44, false},
        {"alpha and index", 32, 32, PixelFormatCode::AlphaIndexed88, false},
        {"the spare code", 32, 32, PixelFormatCode::Spare16, false},
        {"a code outside the interface", 32, 32, static_cast<PixelFormatCode>(12), false},
    };
    // One start serves all the cases, and no texture is given back between them, so a refused
    // request must also leave the module able to make the next.
    start(CardType::PowerVr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(glaven.talloc(c.width, c.height, c.format, ClutFormat::None, 0) != nullptr, c.made);
    }
}

TEST_F(LockRulesDeathTest, PowerVrEndsTheProgramForASquareOfAnotherSide) {
    // The sides cover each way to be wrong: 16 is below the smallest, 48 lies within the range but
    // is no power of two, and 512 is above the largest.
    for (const int32_t side : {16, 48, 512}) {
        SCOPED_TRACE(side);
        EXPECT_DEATH(
            {
                start(CardType::PowerVr);
                glaven.talloc(side, side, PixelFormatCode::Rgb565, ClutFormat::None, 0);
            },
            "POWERVR_talloc - VALID TEXTURE SIZES ARE 32, 64, 128, OR 256.");
    }
}

// Each block gets one step further than the one before: first no texture, then a texture without
// texels, then both but no palette. The expected text tells which check ended the program.
TEST_F(LockRulesDeathTest, PowerVrEndsTheProgramForAnUpdateWithoutItsData) {
    static const std::vector<uint16_t> texels(32 * 32, 0x1234);
    EXPECT_DEATH(
        {
            start(CardType::PowerVr);
            glaven.tupdate(nullptr, texels.data(), nullptr);
        },
        "POWERVR_tupdate - UPDATING NULL TEXTURE.");
    // The texture is a valid 32 by 32 one, so talloc succeeds and the null texels are what is
    // refused.
    EXPECT_DEATH(
        {
            start(CardType::PowerVr);
            glaven.tupdate(glaven.talloc(32, 32, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr, nullptr);
        },
        "POWERVR_tupdate - UPDATING WITH NULL TEXTURE POINTER.");
    // A null palette is normal for a 565 texture. It is fatal here because 8-bit texels are only
    // indices into one.
    EXPECT_DEATH(
        {
            start(CardType::PowerVr);
            glaven.tupdate(glaven.talloc(32, 32, PixelFormatCode::Indexed8, ClutFormat::None, 0), texels.data(),
                           nullptr);
        },
        "POWERVR_tupdate - UPDATING 8 BIT WITH NULL CLUT.");
}

}  // namespace
