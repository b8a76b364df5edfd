// Stands in for the sound output module: answers as the test scripts it and counts every call.
#include "tests/lib/win/snd/scripted_output_module.h"

namespace {

// Counts and the order string run on from call to call; nothing here clears them.
ScriptedOutputModule script;

}  // namespace

extern "C" {

ScriptedOutputModule* iSNDscript() {
    // Points into the module's static storage, so it holds only while the module stays loaded.
    return &script;
}

uint32_t iSNDdllversion() {
    ++script.versionCalls;
    script.note('v');
    return script.version;
}

void iSNDdirectsetfunctions(const SndModuleCallbacks& callbacks) {
    ++script.setFunctionsCalls;
    script.note('f');
    script.callbacks = callbacks;
}

int32_t iSNDdirectcaps() {
    script.note('c');
    // The old count picks the answer: the first call sees 0 and gets firstCaps, the second sees 1
    // and gets laterCaps.
    return script.capsCalls++ == 0 ? script.firstCaps.load() : script.laterCaps.load();
}

int32_t iSNDdirectstart(uint32_t mode) {
    // The id is a plain field, stored ahead of the atomic count so that a thread which sees the
    // new count can read it.
    script.startThread = std::this_thread::get_id();
    ++script.startCalls;
    script.note('s');
    script.lastStartMode = mode;
    return script.startAnswer;
}

void iSNDdirectstop() {
    script.stopThread = std::this_thread::get_id();
    ++script.stopCalls;
    script.note('p');
}

int32_t iSNDdirectmixlatency() {
    return 0;
}

void iSNDdirectfxinit(int32_t enable, int32_t, int32_t) {
    ++script.fxinitCalls;
    script.note('x');
    script.lastFxEnable = enable;
}

int32_t iSNDdirectrecordstart() {
    return -1;
}

int32_t iSNDdirectrecordpacket() {
    return -1;
}

int32_t iSNDdirectrecordstop() {
    return -1;
}

// Adds no letter: the order string keeps at most 63, and repeated serve calls would crowd out the
// others.
void iSNDdirectserve() {
    script.serveThread = std::this_thread::get_id();
    ++script.serveCalls;
}

intptr_t iSNDdirectcreate3dbuf(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t*) {
    return 0;
}

void iSNDdirectremovebuf(intptr_t) {}

int32_t iSNDdirectplay3d(intptr_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return -1;
}

// These setters leave no trace in the script.
void iSNDdirectpos3d(int32_t, int32_t, int32_t) {}
void iSNDdirectvol(int32_t, int32_t) {}
void iSNDdirectfxlevel(int32_t, int32_t) {}
void iSNDdirectrate(int32_t, int32_t) {}
void iSNDdirectstopbuf(int32_t) {}

}  // extern "C"
