// Locking a display surface while the game is not the active application: refused in full screen with nothing held,
// traced once for a run of refusals, and traced as restored at the first lock that works again.

#include <gtest/gtest.h>

#include <string>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/win_messages.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/display_setup.h"
#include "lib/win/gfx/display_surfaces.h"
#include "platform/window.h"
#include "tests/support/started_library.h"

namespace {

constexpr const char* kRefused = "[DDRAW] locksurface - FAILED TO LOCK SURFACE (00eacbad)\n";
constexpr const char* kRestored = "[DDRAW] locksurface - RESTORED\n";

void setActive(bool active) {
    windowproc(platform::MessageId::ActivateApp, active ? 1 : 0, 0);
}

size_t timesIn(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

class SurfaceLock : public testing::Test {
protected:
    void start(bool fullscreen) {
        graphicssettings = {};
        if (!fullscreen) graphicssettings.flags &= static_cast<uint8_t>(~kGraphicsFullScreen);
        ASSERT_TRUE(selectdisplaymode(640, 480, 16));
        displaylog.level = 99;  // the display's trace goes to standard output
    }
    bool lockThePrimary() { return locksurface(maindisplay, maindisplay.primary.get(), nullptr); }
    void TearDown() override {
        displaylog.level = 0;
        setActive(true);
        runexitfunctions();
        freerow();
        graphicssettings = {};
    }
    StartedMemory memory;
};

}  // namespace

TEST_F(SurfaceLock, InFullScreenAnInactiveGameGetsNoLockAndHoldsNothing) {
    start(true);
    setActive(false);
    ASSERT_FALSE(isappactive());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(lockThePrimary());
    EXPECT_EQ(maindisplay.locked.load(), nullptr);
    EXPECT_EQ(maindisplay.lockptr, nullptr);
    EXPECT_FALSE(lockThePrimary());
    const std::string refusals = testing::internal::GetCapturedStdout();
    EXPECT_EQ(timesIn(refusals, kRefused), 1U) << "only the first of a run of refusals is traced:\n" << refusals;

    setActive(true);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(lockThePrimary());
    EXPECT_EQ(maindisplay.locked.load(), maindisplay.primary.get());
    EXPECT_NE(maindisplay.lockptr, nullptr);
    unlocksurface(maindisplay);
    EXPECT_TRUE(lockThePrimary());
    unlocksurface(maindisplay);
    const std::string after = testing::internal::GetCapturedStdout();
    EXPECT_EQ(timesIn(after, kRestored), 1U) << "restored once, at the first lock after the refusals:\n" << after;
    EXPECT_EQ(maindisplay.locked.load(), nullptr);
}

TEST_F(SurfaceLock, AWindowedGameIsLockedWhetherActiveOrNot) {
    start(false);
    ASSERT_FALSE(maindisplay.fullscreen);
    setActive(false);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(lockThePrimary());
    unlocksurface(maindisplay);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(timesIn(trace, kRefused), 0U);
    EXPECT_EQ(timesIn(trace, kRestored), 0U) << "nothing failed before, so nothing is restored";
}

// A run of refusals ends only at a lock that works: the display is one record for the whole program, and giving it
// back to the desktop releases its surfaces and modes, not what its last lock did.
TEST_F(SurfaceLock, ARunOfRefusalsLastsAcrossARestartOfTheDisplay) {
    testing::internal::CaptureStdout();
    for (int restart = 0; restart < 2; ++restart) {
        start(true);
        setActive(false);
        EXPECT_FALSE(lockThePrimary());
        restoregraphics();
        setActive(true);  // a display is started only for an active game
    }
    start(false);
    EXPECT_TRUE(lockThePrimary());
    unlocksurface(maindisplay);
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(timesIn(trace, kRefused), 1U) << trace;
    EXPECT_EQ(timesIn(trace, kRestored), 1U) << trace;
}

// Asking for no surface lets go of the one that is locked and succeeds with nothing held.
TEST_F(SurfaceLock, LockingNoSurfaceUnlocksTheLockedOneAndSucceeds) {
    start(false);
    ASSERT_TRUE(lockThePrimary());
    EXPECT_TRUE(locksurface(maindisplay, nullptr, nullptr));
    EXPECT_EQ(maindisplay.locked.load(), nullptr);
    EXPECT_EQ(maindisplay.lockptr, nullptr);
    EXPECT_TRUE(locksurface(maindisplay, nullptr, nullptr)) << "with nothing locked as well";
}
