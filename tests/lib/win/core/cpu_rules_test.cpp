// Cases for processor identification and the clock's snapping to a standard speed, from their rules. The probes read
// the real processor, so only what holds on any processor is asserted of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lib/win/core/cpu_info.h"
#include "lib/win/core/timer.h"
#include "platform/process.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

// Three grids (30, 33.3 and 37.5 MHz steps); a clock below the measurement counts eight times its distance.
TEST(CpuSpeed, AMeasuredClockSnapsToAStandardOne) {
    // At 550 the nearest standard clock is 540, ten below, but that distance counts as 80; 562.5
    // lies 12.5 above and wins, reported without its half. In the same way 50 goes up to 60, since
    // 37.5 below it counts as 100.
    constexpr struct {
        int32_t measured;
        int32_t reported;
    } kCases[] = {
        {90, 90},   {99, 100},  {149, 150}, {166, 167}, {199, 200}, {233, 233}, {265, 267},
        {301, 300}, {350, 360}, {399, 400}, {450, 450}, {16, 30},   {33, 33},   {50, 60},
        {66, 67},   {75, 75},   {120, 120}, {133, 133}, {180, 180}, {266, 267}, {333, 333},
        {500, 500}, {550, 562}, {600, 600}, {733, 733}, {800, 800}, {866, 867}, {0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.measured);
        EXPECT_EQ(snapcpuspeed(c.measured), c.reported);
    }
}

TEST(CpuInfo, FlagsFollowTheIdentification) {
    platform::setEnvironmentValue("ISMMX", "");
    getcpuinfo();
    // Without the identification there is nothing to compare with, so the flags and the family
    // must read as zero and the checks below are left out.
    if (!hascpuid()) {
        EXPECT_FALSE(cpuinfo.intel);
        EXPECT_FALSE(cpuinfo.amd);
        EXPECT_FALSE(cpuinfo.mmx);
        EXPECT_EQ(cpuinfo.family, 0);
        return;
    }
    const std::string vendor(cpuinfo.vendor.data());
    // The string is built up to the first zero byte, so a length of 12 also proves that the vendor
    // field is terminated.
    EXPECT_EQ(vendor.size(), 12U);
    EXPECT_EQ(cpuinfo.intel, vendor == "GenuineIntel");
    EXPECT_EQ(cpuinfo.amd, vendor == "AuthenticAMD");
    EXPECT_EQ(cpuinfo.pentiumClass, cpuinfo.family >= 5);
    EXPECT_EQ(cpuinfo.pentiumProClass, cpuinfo.family >= 6);
    EXPECT_LE(cpuinfo.family, 15);
    EXPECT_LE(cpuinfo.model, 15);
    EXPECT_LE(cpuinfo.stepping, 15);
}

TEST(CpuInfo, TheEnvironmentDecidesMmx) {
    if (!hascpuid()) GTEST_SKIP() << "no identification: the variable is not read";
    // The second "0" shows that MMX can be turned off again: each getcpuinfo call reads the
    // variable afresh.
    constexpr struct {
        const char* value;
        bool mmx;
    } kCases[] = {{"0", false}, {"1", true}, {"0", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        platform::setEnvironmentValue("ISMMX", c.value);
        getcpuinfo();
        EXPECT_EQ(cpuinfo.mmx, c.mmx);
        EXPECT_EQ(cpuhasmmx, c.mmx);
    }
}

TEST(CpuSpeed, MeasuringNeedsTheTimer) {
    StartedMemory memory;
    RecordedReports reports;
    getcpuspeed();
    EXPECT_TRUE(reports.take("getcpuspeed - INITTIMER MUST BE INITIALIZED TO MEASURE CPU PERFORMANCE\n"));
    // After timerdts the same call fails for another reason, so the two reports tell apart how
    // much of the timer is there. Both must be taken before the check below that a successful
    // measurement reports nothing.
    timerdts();
    EXPECT_TRUE(reports.take("getcpuspeed - INITTIMER REQUIRED TO DETERMINE CLOCK RATE\n")) << "counting cycles alone";
    ASSERT_TRUE(inittimer(100));
    const int64_t hz = getcpuspeed();
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(hz % 1000000, 0) << "a whole number of MHz";
    EXPECT_EQ(cpuinfo.clockHz, hz) << "and stored";
    stoptimer();
}

}  // namespace
