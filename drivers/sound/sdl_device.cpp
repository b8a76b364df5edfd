// Plays through SDL. The frames are queued, because the mixer may run only on the engine's own thread; the queue's
// fill decides how many, because the timer and the sound card drift apart.

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "drivers/sound/output_device.h"

namespace {

constexpr int32_t kQueuedMs = 60;
constexpr int32_t kFrameMultiple = 16;
constexpr uint16_t kDeviceBufferFrames = 512;

struct Device {
    SDL_AudioDeviceID id = 0;
    OutputFormat format;
    std::optional<bool> exists;
};

Device device;

bool hasSoundCard() {
    std::error_code noSoundFolder;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", noSoundFolder)) {
        if (entry.path().filename().string().starts_with("pcm")) return true;
    }
    return false;
}

// Without a sound card, ALSA (and sndio, which goes through it) could only pass the sound on to a sound server, which
// SDL asks directly anyway, and both print their failure to find the card; so there SDL tries its other drivers only.
// A driver that the player names in SDL_AUDIODRIVER is always tried. The disk and dummy drivers are for those who name
// them.
void chooseDrivers() {
    const char* const named = SDL_getenv("SDL_AUDIODRIVER");
    std::string others;
    if ((!named || !*named) && !hasSoundCard()) {
        for (int index = 0; index < SDL_GetNumAudioDrivers(); ++index) {
            const std::string_view name = SDL_GetAudioDriver(index);
            if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
            others += (others.empty() ? "" : ",") + std::string(name);
        }
    }
    // Set over an empty variable, and taken back for a driver that is named later in the same process.
    if (others.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, others.c_str(), SDL_HINT_OVERRIDE);
    }
}

}  // namespace

bool deviceExists() {
    if (!device.exists) {
        device.exists = openDevice({22050, 2, 2});
        if (*device.exists) closeDevice();
    }
    return *device.exists;
}

bool openDevice(const OutputFormat& format) {
    chooseDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = format.rate;
    wanted.format = format.sampleBytes == 2 ? AUDIO_S16LSB : AUDIO_U8;
    wanted.channels = static_cast<uint8_t>(format.channels);
    wanted.samples = kDeviceBufferFrames;
    device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    device.format = format;
    device.id != 0 ? SDL_PauseAudioDevice(device.id, 0) : SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device.id != 0;
}

void closeDevice() {
    SDL_CloseAudioDevice(device.id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.id = 0;
}

int32_t framesDue() {
    const auto queued = static_cast<int32_t>(SDL_GetQueuedAudioSize(device.id)) / device.format.frameBytes();
    return (device.format.rate * kQueuedMs / 1000 - queued) / kFrameMultiple * kFrameMultiple;
}

void playFrames(std::span<const uint8_t> bytes) {
    SDL_QueueAudio(device.id, bytes.data(), static_cast<uint32_t>(bytes.size()));
}
