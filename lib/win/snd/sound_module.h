// What passes between the sound engine and its output module, which is loaded at run time and exports each entry as
// "iSNDdirect" followed by its name here. Only `serve` is called with any regularity: on every tick, with the audio
// lock held. Channels are the engine's.
#pragma once

#include <cstdint>

constexpr uint32_t kSndModuleVersion = 0x00120001;

// For a module that plays samples on the sound card: all or some of their frames, as 16-bit mono.
struct SndConversion {
    const uint8_t* source = nullptr;
    int32_t coding = 0;  // a SampleCoding
    int32_t channels = 1;
    int32_t firstFrame = 0;
    int32_t lastFrame = 0;  // 0 takes them all
    int32_t frames = 0;
    int16_t* destination = nullptr;
    int32_t destinationCoding = 0;
    int32_t destinationChannels = 1;
};

struct SndModuleCallbacks {
    void (*mix)(void* buffer, int32_t frames);  // only from within `serve`
    void (*freeChannel)(int32_t channel);
    void (*abort)(const char* text);
    void (*debug)(const char* text);
    void (*serve)();  // exactly once in each `serve`
    void (*print)(const char* text);
    void (*positionTo3d)(int32_t azimuth, int32_t elevation, float* vector);
    int32_t (*convertSample)(const SndConversion& conversion);
};

struct OqksndInterface {
    int32_t (*caps)();  // the modes on offer, or -1
    int32_t (*start)(uint32_t mode);
    void (*stop)();
    int32_t (*mixlatency)();
    void (*fxinit)(int32_t enable, int32_t first, int32_t second);
    int32_t (*recordstart)();
    int32_t (*recordpacket)();
    int32_t (*recordstop)();
    void (*serve)();
    intptr_t (*create3dbuf)(int32_t channels, int32_t coding, int32_t rate, int32_t frames, int32_t loopStart,
                            int32_t loopEnd, const uint8_t* data);
    void (*removebuf)(intptr_t buffer);
    int32_t (*play3d)(intptr_t buffer, int32_t channel, int32_t looped, int32_t frequency, int32_t volume, int32_t send,
                      int32_t azimuth, int32_t elevation);
    void (*pos3d)(int32_t channel, int32_t azimuth, int32_t elevation);
    void (*vol)(int32_t channel, int32_t volume);
    void (*fxlevel)(int32_t channel, int32_t level);
    void (*rate)(int32_t channel, int32_t frequency);
    void (*stopbuf)(int32_t channel);
};

struct SndOutputRate {
    uint32_t flag;
    int32_t hertz;
};

// In the order in which a mode's flags are looked at.
constexpr SndOutputRate kSndOutputRates[] = {
    {0x800, 22050}, {0x400, 16000}, {0x1000, 32000}, {0x2000, 44100}, {0x200, 11025}};

// 0 when the mode has none.
constexpr int32_t sndRateOfMode(uint32_t mode) {
    for (const SndOutputRate& rate : kSndOutputRates) {
        if (mode & rate.flag) return rate.hertz;
    }
    return 0;
}
