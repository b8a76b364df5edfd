// What a test tells the stand-in output module to answer, and what it saw. The module and the test share one copy:
// the test loads the module itself, so it stays the same copy while the engine loads and frees it.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "lib/win/snd/sound_module.h"

struct ScriptedOutputModule {
    // Answers.
    std::atomic<uint32_t> version = kSndModuleVersion;
    std::atomic<int32_t> firstCaps = 0x80C;  // stereo and mono 16-bit at 22050 Hz
    std::atomic<int32_t> laterCaps = 0x80C;  // every caps question after the first
    std::atomic<int32_t> startAnswer = 0;

    // Calls seen.
    std::atomic<int32_t> versionCalls = 0;
    std::atomic<int32_t> setFunctionsCalls = 0;
    std::atomic<int32_t> capsCalls = 0;
    std::atomic<int32_t> startCalls = 0;
    std::atomic<int32_t> stopCalls = 0;
    std::atomic<int32_t> serveCalls = 0;
    std::atomic<int32_t> fxinitCalls = 0;
    std::atomic<uint32_t> lastStartMode = 0;
    std::atomic<int32_t> lastFxEnable = -1;
    SndModuleCallbacks callbacks{};

    // The threads of the latest calls, each written before its count goes up.
    std::thread::id startThread;
    std::thread::id stopThread;
    std::thread::id serveThread;

    // One letter for each call but serve, in order: v version, f set-functions, c caps, s start, p stop, x fxinit.
    char order[64]{};
    std::atomic<int32_t> orderLength = 0;

    void note(char call) {
        const int32_t at = orderLength.fetch_add(1);
        if (at < static_cast<int32_t>(sizeof order) - 1) order[at] = call;
    }
};

// The one extra export through which a test reaches the script.
using ScriptEntry = ScriptedOutputModule* (*)();
constexpr const char* kScriptEntryName = "iSNDscript";
