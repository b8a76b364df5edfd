// The game's audio started as the shell starts it, on the recording output module, with the built data linked into
// the test's folder: the engine, the audio manager and what it loads at start-up.
#pragma once

#include <gtest/gtest.h>

#include "game/audio/audio.h"
#include "game/shell/files/paths.h"
#include "lib/win/core/main_window.h"
#include "lib/win/snd/output.h"
#include "platform/module.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

class StartedAudio : public testing::Test {
protected:
    StartedAudio() {
        library_.startTimer();
        library_.linkGameData();
        openmainwindow(640, 480, false);
        soundmodulename = gameFolder().parent_path() / "bin/recorder.dll";
        recorder_ = platform::loadModule(soundmodulename);
        reinterpret_cast<void (*)(void (*)(const uint8_t*, size_t))>(
            platform::findEntry(recorder_, "iSNDdirectlisten"))(listenNowhere);
        PATH_init();
        AUD_setsndsyssize(0x400000);
        started_ = AUD_init(400'000'000);
    }
    ~StartedAudio() override {
        AUD_exit();
        PATH_exit();
        platform::freeModule(recorder_);
    }

    bool audioStarted() const { return started_; }

private:
    static void listenNowhere(const uint8_t*, size_t) {}

    StartedLibrary library_;
    platform::Module* recorder_ = nullptr;
    bool started_ = false;
};
