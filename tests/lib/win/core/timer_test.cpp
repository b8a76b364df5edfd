/*
 * Lets the library tick run through stretches of sleep and compares the handler calls and tick
 * counters with the time that passed; the last cases check the processor's speed and feature
 * flags. Handlers leave their traces in the `calls` counters, which a case reads once a sleep or a
 * removal has given the ticks time to happen. Because the handler lists are shared by the whole
 * program, the fixture zeroes the counters before a case and takes the handlers out after it.
 */
#include "lib/win/core/timer.h"

#include <gtest/gtest.h>

#include "lib/win/core/cpu_info.h"
#include "lib/win/core/threads.h"
#include "platform/process.h"
#include "tests/support/recorded_reports.h"

namespace {

template <int kWhich>
int32_t calls = 0;

template <int kWhich>
void countCall() {
    ++calls<kWhich>;
}

void slowHandler();
void runOnce();

// The handler lists live as long as the program, and a new start of the timer keeps them: what one case adds would
// still be called in the next.
class Timer : public testing::Test {
protected:
    Timer() { calls<0> = calls<1> = calls<2> = calls<3> = 0; }
    ~Timer() override {
        stoptimer();
        cleartimers();
        // Not every case adds these, so removing a handler that is not listed has to be harmless.
        for (const TimerHandler handler : {countCall<1>, slowHandler, runOnce}) removelowtimer(handler);
    }
};

TEST_F(Timer, TenSecondsGiveEveryListAllItsTicksWithoutDrift) {
    for (const int32_t rate : {100, 30, 1}) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(inittimer(rate));
        // Moves the start of the ten seconds off the tick that `inittimer` waited for, so that
        // neither end of the window falls on a tick.
        sleepms(3);
        // Zeroed only after the restart: from the second rate on, the first two handlers are still
        // listed from the round before.
        calls<0> = calls<1> = calls<2> = 0;
        addtimer(countCall<0>);
        // A second entry would double the count to 20 * rate.
        addtimer(countCall<0>);
        addlowtimer(countCall<1>);
        settimerservice(countCall<2>);
        sleepms(10'000);
        EXPECT_EQ(calls<0>, 10 * rate);
        EXPECT_EQ(calls<1>, 10 * rate);
        // The service function is called once as soon as it is set, then once a tick.
        EXPECT_EQ(calls<2>, 10 * rate + 1);
        // The slow counter also includes the tick that `inittimer` awaited. At 1 Hz that is a
        // whole second, 18 more slow ticks; at 30 and 100 Hz the integer division gives 0.
        EXPECT_NEAR(biosticks, 182 + 18 / rate, 1);
        settimerservice(nullptr);
    }
}

TEST_F(Timer, ASlowHandlerLosesNoTicksButAHoldDoes) {
    inittimer(0);
    addtimer([] { sleepms(timerticks == 5 ? 200 : 0); });
    sleepms(1003);
    // The awaited first tick and 100 more: the 20 ticks that fell due during the 200 ms sleep were
    // made up. The 500 ms hold below adds nothing, so the last count is 101 + 50 = 151, not 201.
    EXPECT_EQ(timerticks, 101);
    holdtimerhandlers();
    sleepms(500);
    releasetimerhandlers();
    sleepms(500);
    EXPECT_EQ(timerticks, 151);
}

TEST_F(Timer, RefusesImpossibleFrequenciesAndANinthHandler) {
    RecordedReports reports;
    EXPECT_FALSE(inittimer(2000));
    EXPECT_TRUE(reports.take("CANNOT SUPPORT THIS FREQUENCY"));
    EXPECT_EQ(TIMERHZ, 0);
    EXPECT_TRUE(inittimer(20000));
    EXPECT_TRUE(reports.take("BAD TIMER FREQUENCY SPECIFIED 20000"));
    EXPECT_EQ(TIMERHZ, kDefaultTimerHz);

    const auto addEach = []<int... kEach>(std::integer_sequence<int, kEach...>) {
        (addtimer(countCall<kEach>), ...);  // one more than the list holds
    };
    addEach(std::make_integer_sequence<int, 9>());
    EXPECT_TRUE(reports.take("addtimer - LIST FULL"));
    EXPECT_EQ(counttimers(), 8);
}

void slowHandler() {
    calls<0> = 1;
    sleepms(50);
    calls<0> = 2;
}

TEST_F(Timer, RemovingAHandlerWaitsUntilItHasReturned) {
    inittimer(0);
    for (const auto& [add, remove] : {std::pair{&addtimer, &removetimer}, {&addlowtimer, &removelowtimer}}) {
        add(slowHandler);
        // Long enough for a 10 ms tick to have entered the handler, too short for its 50 ms sleep
        // to end, so the removal meets it halfway.
        sleepms(20);
        ASSERT_EQ(calls<0>, 1);
        remove(slowHandler);
        EXPECT_EQ(calls<0>, 2);
    }
}

void runOnce() {
    ++calls<3>;
    // Called from inside the handler itself, so this removal cannot wait for the handler to return
    // as others do.
    removelowtimer(runOnce);
}

TEST_F(Timer, TheSecondaryThreadRestartsAfterItsLastHandlerRemovesItself) {
    inittimer(0);
    for (int32_t round = 1; round <= 40; ++round) {
        addlowtimer(runOnce);
        sleepticks(3);
        ASSERT_EQ(calls<3>, round);
    }
    stoplowtimer();
    stoplowtimer();
}

TEST(CpuSpeed, SnapsToAStandardClock) {
    const std::pair<int32_t, int32_t> cases[] = {{90, 90},
                                                 {99, 100},
                                                 {149, 150},
                                                 {166, 167},
                                                 {199, 200},
                                                 {233, 233},
                                                 {265, 267},
                                                 {301, 300},
                                                 {350, 360},
                                                 {399, 400},
                                                 {450, 450},
                                                 // a clock below the measurement counts eight times, not seven or nine
                                                 {68, 67},
                                                 {212, 225}};
    // For 212, the clock 200 is 12 below and counts 12 * 8 = 96, while 225 is 13 above and counts
    // 13, so 225 wins although 200 is nearer.
    for (const auto& [measured, snapped] : cases) EXPECT_EQ(snapcpuspeed(measured), snapped) << measured;
    inittimer(0);
    EXPECT_EQ(getcpuspeed(), 900'000'000);
}

TEST(CpuInfo, TheEnvironmentOverridesTheMmxFlag) {
    // One of the two values must differ from what the processor itself reports, so the override is
    // seen to work.
    for (const bool forced : {false, true}) {
        platform::setEnvironmentValue("ISMMX", forced ? "1" : "0");
        getcpuinfo();
        EXPECT_EQ(cpuhasmmx, forced);
    }
}

#if defined(__x86_64__)
// Every processor of this kind can be asked what it is, and has a family past the first with a counter and moves.
TEST(CpuInfo, NamesTheMakerAndTheFeaturesOfAModernProcessor) {
    getcpuinfo();
    const std::string_view vendor = cpuinfo.vendor.data();
    EXPECT_EQ(vendor.size(), 12u);
    EXPECT_EQ(cpuinfo.intel, vendor == "GenuineIntel");
    EXPECT_EQ(cpuinfo.amd, vendor == "AuthenticAMD");
    EXPECT_GE(cpuinfo.family, 6);
    EXPECT_TRUE(cpuinfo.pentiumClass && cpuinfo.pentiumProClass);
    EXPECT_TRUE(cpuinfo.timeStampCounter && cpuinfo.conditionalMoves);
}
#endif

}  // namespace
