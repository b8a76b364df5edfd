/*
 * Fills the global `cpuinfo` from the CPUID instruction and works out a rounded clock speed.
 * `getcpuinfo` reads the vendor first, because that decides which leaf the features come from.
 * `getcpuspeed` takes the platform counter's rate, limits it and snaps it to a standard clock; it
 * reads the processor's features too if no time stamp counter is recorded yet. The timer has to be
 * initialized before either speed in Hz is asked for, or the program aborts.
 */
#include "lib/win/core/cpu_info.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "lib/cmn/core/abort_message.h"
#include "lib/win/core/timer.h"
#include "platform/clock.h"
#include "platform/process.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

constexpr uint32_t kVendorLeaf = 0;
constexpr uint32_t kFeatureLeaf = 1;
constexpr uint32_t kExtendedFeatureLeaf = 0x80000001;

constexpr uint32_t kTimeStampCounterBit = 1u << 4;
constexpr uint32_t kConditionalMovesBit = 1u << 15;
constexpr uint32_t kMmxBit = 1u << 23;
constexpr uint32_t kExtendedFeatureBit = 1u << 31;

constexpr int32_t kPentiumFamily = 5;
constexpr int32_t kPentiumProFamily = 6;

constexpr int64_t kHzPerMhz = 1'000'000;
constexpr int64_t kHighestMhz = 900;

struct CpuidRegisters {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

// All zero on a processor without the instruction or the leaf.
CpuidRegisters readcpuid([[maybe_unused]] uint32_t leaf) {
    CpuidRegisters out;
#if defined(__x86_64__) || defined(__i386__)
    // For a leaf that is not supported, `__get_cpuid` leaves the registers alone, so they keep
    // their zeros.
    __get_cpuid(leaf, &out.eax, &out.ebx, &out.ecx, &out.edx);
#endif
    return out;
}

// Returns the highest leaf.
uint32_t readVendor(CpuInfo& info) {
    const CpuidRegisters leaf = readcpuid(kVendorLeaf);
    // The name is spread over the registers in this order: "Genu", "ineI", "ntel". Its 12 letters
    // leave the last of the 13 characters zero, which ends the string.
    const std::array letters = {leaf.ebx, leaf.edx, leaf.ecx};
    std::memcpy(info.vendor.data(), letters.data(), sizeof letters);
    const std::string_view vendor = info.vendor.data();
    info.intel = vendor == "GenuineIntel";
    info.amd = vendor == "AuthenticAMD";
    info.cyrix = vendor == "CyrixInstead";
    return leaf.eax;
}

void readFeatures(CpuInfo& info) {
    const CpuidRegisters leaf = readcpuid(info.amd ? kExtendedFeatureLeaf : kFeatureLeaf);
    // These are the base fields alone: 0x673 gives family 6, model 7 and stepping 3. The extended
    // family and model bits are not added.
    info.family = leaf.eax >> 8 & 0xF;
    info.model = leaf.eax >> 4 & 0xF;
    info.stepping = leaf.eax & 0xF;
    info.pentiumClass = info.family >= kPentiumFamily;
    info.pentiumProClass = info.family >= kPentiumProFamily;
    info.mmx = leaf.edx & kMmxBit;
    info.timeStampCounter = leaf.edx & kTimeStampCounterBit;
    info.conditionalMoves = leaf.edx & kConditionalMovesBit;
    info.extendedFeature = leaf.edx & kExtendedFeatureBit;
}

// Standard clocks are multiples of a bus clock.
int32_t nearestMultiple(int32_t megahertz, double busClock) {
    // Rounds to a whole multiple first and to whole MHz second: 440 at 33.33 gives 13 times the
    // bus clock, 433.
    return std::lrint(std::rint(megahertz / busClock) * busClock);
}

// A measurement tends to fall short, so a clock below it counts eight times as far.
double speeddeviation(int32_t clock, int32_t measured, double weight) {
    return weight * (clock >= measured ? clock - measured : 8 * (measured - clock));
}

}  // namespace

bool hascpuid() {
#if defined(__x86_64__)
    return true;
#elif defined(__i386__)
    return __get_cpuid_max(kVendorLeaf, nullptr) != 0;
#else
    return false;
#endif
}

// A processor without the instruction is no x86 that this system runs on, so it is no Cyrix either.
void getcpuinfo() {
    // Clears what an earlier call found but keeps the measured clock, which is not read here.
    cpuinfo = {.clockHz = cpuinfo.clockHz};
    if (hascpuid() && readVendor(cpuinfo) >= kFeatureLeaf) readFeatures(cpuinfo);
    // Comes last so that it overrides the processor's answer. Text that does not start with a
    // number counts as 0 and turns the flag off.
    if (const auto forced = platform::environmentValue("ISMMX")) cpuinfo.mmx = std::atoi(forced->c_str()) != 0;
}

int64_t getcpuspeed() {
    if (!cpuinfo.timeStampCounter) getcpuinfo();
    if (TIMERHZ == 0) abortmessage("getcpuspeed - INITTIMER MUST BE INITIALIZED TO MEASURE CPU PERFORMANCE\n");
    // The limit comes before the snap; 900 is a multiple of all three bus clocks, so it stays 900.
    cpuinfo.clockHz = snapcpuspeed(std::min(timerdts() / kHzPerMhz, kHighestMhz)) * kHzPerMhz;
    return cpuinfo.clockHz;
}

int32_t snapcpuspeed(int32_t megahertz) {
    struct RarerBus {
        double clock;
        double weight;
    };
    int32_t best = nearestMultiple(megahertz, 100.0 / 3);
    // For 440, the usual bus gives 433, which falls short by 7 and scores 56. The 30 MHz bus gives
    // 450 and scores 10 * 1.1 = 11, so it wins. The 37.5 MHz bus also gives 450, but its 12 does
    // not beat the 10 that 450 now scores at weight 1.
    for (const RarerBus bus : {RarerBus{30.0, 1.1}, RarerBus{37.5, 1.2}}) {
        const int32_t candidate = nearestMultiple(megahertz, bus.clock);
        if (speeddeviation(best, megahertz, 1.0) > speeddeviation(candidate, megahertz, bus.weight)) best = candidate;
    }
    return best;
}

int64_t timerdts() {
    if (TIMERHZ == 0) abortmessage("getcpuspeed - INITTIMER REQUIRED TO DETERMINE CLOCK RATE\n");
    return platform::kCyclesPerSecond;
}
