/*
 * Times the mixer with 16 looping voices that share one encoded sine wave, each with its own step,
 * and with reverb on.
 */
#include <benchmark/benchmark.h>

#include "lib/mix/mixer.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Each iteration is one second of sound.
void sixteenResampledVoicesWithReverb(benchmark::State& state) {
    ByteWriter out;
    mkdata::AdpcmEncoder(1).encode(sineWave(440, kTestSoundRate), out);
    const Bytes data = out.take();
    iSNDmixinit(kSndStereo16, [](int32_t) {});
    iSNDmixreverb(kTestSoundRate);
    for (int32_t voice = 0; voice < 16; ++voice) {
        // The steps run from 0xC100 to 0x13900, so no two voices move through the data alike.
        iSNDmixstart(voice,
                     {.format = {.coding = SampleCoding::Adpcm},
                      .data = data,
                      .frames = kTestSoundRate,
                      .loopEnd = kTestSoundRate - 1},
                     {.gains = {20, 30}, .step = 0xC100u + 0x800u * voice, .quality = 100, .send = 64});
    }
    std::vector<int16_t> output(2 * kTestSoundRate);
    for (auto _ : state) iSNDmixbuffer(output.data(), kTestSoundRate);
    // The library multiplies the 1 by the iterations and divides by the time: 2 ms an iteration
    // gives 500.
    state.counters["times_real_time"] = {1, benchmark::Counter::kIsIterationInvariantRate};
}

BENCHMARK(sixteenResampledVoicesWithReverb);

}  // namespace
