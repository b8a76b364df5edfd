// The crowd engine, as far as its callers can tell: it takes any data and notes what it is asked.
#include "tests/game/audio/crowd_engine_stand_in.h"

#include "lib/cmn/snd/crowd.h"

int32_t SNDcrowdinit(int32_t, ByteSpan) {
    ++crowdengine.inits;
    return 0;
}
bool isSndCrowdData(ByteSpan) {
    return true;
}
int32_t SNDcrowdexit() {
    ++crowdengine.exits;
    return 0;
}
int32_t SNDcrowdstart(int32_t volume) {
    crowdengine.starts.push_back(volume);
    return 0;
}
int32_t SNDcrowdstop() {
    ++crowdengine.stops;
    return 0;
}
int32_t SNDcrowdevent(int32_t) {
    return 0;
}
int32_t SNDcrowdcontrol(int32_t level) {
    crowdengine.controls.push_back(level);
    return 0;
}
int32_t SNDcrowdvol(int32_t volume) {
    crowdengine.volumes.push_back(volume);
    return 0;
}
int32_t SNDcrowdpause(int32_t ticks) {
    crowdengine.pauses.push_back(ticks);
    return 0;
}
int32_t SNDcrowdresume(int32_t ticks) {
    crowdengine.resumes.push_back(ticks);
    return 0;
}
