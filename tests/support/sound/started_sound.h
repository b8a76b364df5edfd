// The sound engine on the virtual clock, with everything that it plays kept for the test to listen to.
#pragma once

#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/sound.h"
#include "lib/win/core/main_window.h"
#include "lib/win/snd/output.h"
#include "platform/module.h"
#include "tests/support/started_library.h"
#include "tools/mkdata/sound/sound_files.h"

constexpr int32_t kTestSoundRate = 22050;

inline mkdata::Samples sineWave(double hertz, int32_t frames, int32_t rate = kTestSoundRate) {
    mkdata::Samples samples(frames);
    for (int32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hertz * i / rate));
    return samples;
}

class StartedSound {
public:
    StartedSound() {
        library_.startTimer();
        openmainwindow(640, 480, false);
        soundmodulename = gameFolder().parent_path() / "bin/recorder.dll";
        recorder_ = platform::loadModule(soundmodulename);
        reinterpret_cast<void (*)(decltype(&keep))>(platform::findEntry(recorder_, "iSNDdirectlisten"))(keep);
        SNDinit();
    }
    ~StartedSound() {
        SNDrestore();
        platform::freeModule(recorder_);
    }

    struct Heard {
        std::vector<int16_t> left;
        std::vector<int16_t> right;
    };

    // Bytes that the engine plays from, kept until it has stopped: a fixture's own members are gone before then.
    ByteSpan keepForSound(Bytes bytes) { return kept_.emplace_back(std::move(bytes)); }

    Heard listen(int32_t ticks) {
        heard_ = {};
        waitticks(ticks);
        return heard_;
    }

private:
    static void keep(const uint8_t* bytes, size_t count) {
        for (ByteReader in({bytes, count}); !in.atEnd();) {
            heard_.left.push_back(in.i16());
            heard_.right.push_back(in.i16());
        }
    }

    static inline Heard heard_;
    StartedLibrary library_;
    platform::Module* recorder_ = nullptr;
    std::deque<Bytes> kept_;
};
