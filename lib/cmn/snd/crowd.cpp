/*
 * Plays the noise of a crowd as a set of looped patches whose volume and pitch follow one
 * excitement level. The level wanders between a low and a high band, surges on events and is mixed
 * with a level that the game controls. SNDcrowdinit reads the data and registers iSNDcrowdserve,
 * which on each call moves the level and passes it through the loops' curves to their voices.
 * SNDcrowdstart must follow before events or pauses are accepted. The state lies in the one crowd
 * object, shared by the tick and the calls.
 */
#include "lib/cmn/snd/crowd.h"

#include <algorithm>

#include "lib/cmn/snd/channels.h"

namespace {

constexpr int32_t kHighestLevel = kSndCrowdLevels - 1;
constexpr int32_t kControlStep = 4;  // a tick

struct Band {
    int32_t level = 0;
    int32_t levelSpread = 0;
    int32_t ticks = 0;  // to get there
    int32_t ticksSpread = 0;
};

struct CrowdEvent {
    bool present = false;
    int32_t patch = -1;
    int32_t step = 0;
    int32_t peak = 0;
    int32_t riseRate = 0;  // 16.16 levels a tick
    int32_t decayTicks = 1;
};

struct CrowdLoop {
    int32_t patch = -1;
    ByteSpan volumeCurve;
    ByteSpan bendCurve;
    // Negative when the loop does not play, which includes the error of a play that failed;
    // iSNDcrowdapply passes over such a loop.
    int32_t voice = -1;
};

struct SndCrowdData {
    int32_t startEvent = 0;
    int32_t controlShare = 0;  // of kSndCrowdLevels
    Band low;
    Band high;
    std::array<CrowdLoop, kSndCrowdLoops> loops;
    std::array<CrowdEvent, kSndCrowdEvents> events;
};

// The order matters: SNDcrowdstop takes anything after SetUp as started.
enum class CrowdState { None, SetUp, Running, Paused, FadingToPause };
enum class LevelPhase { Surging, Falling, Rising };

struct Crowd {
    CrowdState state = CrowdState::None;
    int32_t bank = kSndNoBank;
    SndCrowdData data;
    int32_t event = 0;
    LevelPhase phase = LevelPhase::Falling;
    int32_t level = 0;  // these three are 16.16
    int32_t target = 0;
    int32_t rate = 0;
    SndRamp master;
    int32_t volumeAfterPause = 0;
    int32_t control = 0;
    int32_t smoothedControl = 0;
};

Crowd crowd;

// Values in braces are evaluated from left to right, so the reads follow the order of the data.
// Swapping fields here would misread it.
Band readBand(ByteReader& in) {
    return {in.i16(), in.i16(), std::clamp(in.i32(), 0, 1 << 24), in.i32()};
}

CrowdEvent readEvent(ByteReader& in) {
    CrowdEvent event{.present = in.u8() != 0, .patch = in.i8()};
    in.skip(2);
    event.step = std::clamp<int32_t>(in.i16(), -kHighestLevel, kHighestLevel);
    event.peak = std::clamp<int32_t>(in.i16(), 0, kHighestLevel);
    event.riseRate = std::clamp(in.i32(), 0, kSndCrowdLevels << 16);
    // Multiplied in 64 bits, as 33 times a 32-bit number may not fit in 32; a stored 65536 becomes
    // 33. At least 1, since iSNDcrowdlevel divides by it.
    event.decayTicks = std::max(static_cast<int32_t>(int64_t{in.i32()} * 33 >> 16), 1);
    return event;
}

ByteSpan readCurve(ByteReader& in, const CrowdLoop& loop) {
    const size_t field = in.position();
    // The offset counts from the field that holds it: a field at byte 200 holding 50 leads to byte
    // 250. The main reader stays at the field and then skips its 4 bytes.
    const ByteSpan curve = in.at(field + in.at(field).i32()).bytes(kSndCrowdLevels);
    in.skip(4);
    // A loop with a patch must have its curves, because iSNDcrowdapply indexes them unchecked. A
    // loop without one never gets a voice, so it may lack them.
    if (curve.empty() && loop.patch >= 0) in.fail();
    return curve;
}

std::optional<SndCrowdData> readCrowd(ByteSpan bytes, SndReport report) {
    const auto refuse = [report](const char* complaint) {
        sndComplain(report, "SNDcrowdinit - CROWD FILE %s.\n", complaint);
        return std::nullopt;
    };
    ByteReader in(bytes);
    if (!in.matches(kSndCrowdMagic)) return refuse("ID INCORRECT");
    if (in.u8() != kSndCrowdVersion) return refuse("VERSION INCORRECT");
    in.skip(1);
    SndCrowdData data{.startEvent = in.u8(),
                      .controlShare = in.u8() * kSndCrowdLevels / 100,
                      .low = readBand(in),
                      .high = readBand(in)};
    for (CrowdLoop& loop : data.loops) loop.patch = in.i8();
    for (CrowdEvent& event : data.events) event = readEvent(in);
    for (CrowdLoop& loop : data.loops) loop.volumeCurve = readCurve(in, loop);
    for (CrowdLoop& loop : data.loops) loop.bendCurve = readCurve(in, loop);
    // The start event is used as an index later, and a share above kSndCrowdLevels would give the
    // crowd's own level a negative weight.
    if (!in.ok() || data.startEvent >= std::ssize(data.events) || data.controlShare > kSndCrowdLevels)
        return refuse("IS DAMAGED");
    return data;
}

void startLoops() {
    for (CrowdLoop& loop : crowd.data.loops) {
        // Starts silent; the next iSNDcrowdapply gives the loop its volume.
        if (loop.patch >= 0) loop.voice = iSNDplay({.patch = loop.patch, .bank = crowd.bank, .volume = 0});
    }
}

void stopLoops() {
    for (CrowdLoop& loop : crowd.data.loops) SNDstop(std::exchange(loop.voice, -1));
}

void aimAt(const Band& band, LevelPhase phase) {
    // The level passes its target by up to a step, so it is put exactly on the old target before a
    // new one is drawn.
    crowd.level = crowd.target;
    crowd.target = std::clamp(band.level + sndRandomSpread(band.levelSpread), 0, kHighestLevel) << 16;
    crowd.phase = phase;
}

int32_t ticksTo(const Band& band) {
    return std::max(band.ticks + sndRandomSpread(band.ticksSpread), 1);
}

void iSNDcrowdlevel() {
    const SndCrowdData& data = crowd.data;
    if (crowd.phase == LevelPhase::Falling) {
        crowd.level -= crowd.rate;
        if (crowd.level > crowd.target) return;
        aimAt(data.high, LevelPhase::Rising);
        // From 20 to 80 in 60 ticks is 1 level a tick, or 65536. If the new target is not above
        // the level, the next tick counts it as reached and turns to falling.
        crowd.rate = (crowd.target - crowd.level) / ticksTo(data.high);
        return;
    }
    crowd.level += crowd.rate;
    if (crowd.level < crowd.target) return;
    // Must be read before aimAt overwrites the phase.
    const bool afterEvent = crowd.phase == LevelPhase::Surging;
    aimAt(data.low, LevelPhase::Falling);
    const int32_t fall = crowd.level - crowd.target;
    // After an event the fall takes that event's decay time. If there is nothing to fall, a drop
    // of one level stands in, and the rate is at least 1.
    crowd.rate = afterEvent ? std::max((fall > 0 ? fall : 1 << 16) / data.events[crowd.event].decayTicks, 1)
                            : fall / ticksTo(data.low);
}

void iSNDcrowdapply() {
    const int32_t share = crowd.data.controlShare;
    // The two weights add up to kSndCrowdLevels, so a share of 0 leaves the crowd's own level
    // alone.
    const int32_t mixed =
        std::clamp(((crowd.level >> 16) * (kSndCrowdLevels - share) + share * crowd.smoothedControl) / kSndCrowdLevels,
                   0, kHighestLevel);
    const auto at = [mixed](ByteSpan curve) { return std::max<int32_t>(static_cast<int8_t>(curve[mixed]), 0); };
    for (const CrowdLoop& loop : crowd.data.loops) {
        if (loop.voice < 0) continue;
        SNDpitchbend(loop.voice, at(loop.bendCurve));
        // The shift removes the 16 fraction bits of the master and divides by 128: a curve value
        // of 100 with the master at 64 gives 50.
        SNDvol(loop.voice, at(loop.volumeCurve) * crowd.master.value >> 23);
    }
}

void iSNDcrowdserve() {
    if (crowd.state != CrowdState::Running && crowd.state != CrowdState::FadingToPause) return;
    crowd.master.advance();
    // A step of 0 means that the fade has arrived. From the next tick on the level stands still,
    // until SNDcrowdresume.
    if (crowd.state == CrowdState::FadingToPause && crowd.master.step == 0) {
        stopLoops();
        crowd.state = CrowdState::Paused;
    }
    // A jump of the control from 0 to 100 thus takes 25 ticks to be heard in full.
    crowd.smoothedControl += std::clamp(crowd.control - crowd.smoothedControl, -kControlStep, kControlStep);
    iSNDcrowdlevel();
    iSNDcrowdapply();
}

// A volume set while the crowd fades out for a pause is the one that it comes back to; taking it at once would cancel
// the fade and leave the crowd playing through the pause.
bool isPausing() {
    return crowd.state == CrowdState::Paused || crowd.state == CrowdState::FadingToPause;
}

// A call out of order changes nothing after its report, so that a crowd that was never started or is not paused is not
// driven as if it were.
int32_t outOfOrder(const char* caller) {
    abortmessage("%s - CALLED OUT OF ORDER.\n", caller);
    return kSndOutOfOrder;
}

}  // namespace

int32_t SNDcrowdinit(int32_t bank, ByteSpan data) {
    return whileSoundRuns([&] {
        if (sndengine.crowdExit) {
            abortmessage("SNDcrowdinit - CROWD ALREADY SET UP.\n");
            // The old crowd goes before the new data is read, so it is lost even if that data is
            // refused.
            SNDcrowdexit();
        }
        const auto read = readCrowd(data, SndReport::Made);
        if (!read) return kSndFailed;
        crowd = {.state = CrowdState::SetUp, .bank = bank, .data = *read};
        iSNDserveradd100hzclient(iSNDcrowdserve);
        sndengine.crowdExit = SNDcrowdexit;
        return 0;
    });
}

bool isSndCrowdData(ByteSpan data) {
    return readCrowd(data, SndReport::Quiet).has_value();
}

int32_t SNDcrowdexit() {
    return whileSoundRuns([] {
        SNDcrowdstop();
        // The pointer doubles as the mark that the client is registered, so a second exit does not
        // remove it again.
        if (std::exchange(sndengine.crowdExit, nullptr)) iSNDserverremove100hzclient(iSNDcrowdserve);
        crowd = {};
        return 0;
    });
}

int32_t SNDcrowdstart(int32_t volume) {
    return whileSoundRuns([&] {
        if (crowd.state != CrowdState::SetUp) return outOfOrder("SNDcrowdstart");
        // Starts afresh but keeps the bank, the data and a control level set before the start; the
        // smoothed control climbs to that from 0.
        crowd = {.state = CrowdState::Running, .bank = crowd.bank, .data = crowd.data, .control = crowd.control};
        SNDcrowdvol(volume);
        startLoops();
        // Comes last because an event needs the running state and plays its patch at the master
        // volume set above.
        SNDcrowdevent(crowd.data.startEvent);
        return 0;
    });
}

int32_t SNDcrowdstop() {
    return whileSoundRuns([] {
        if (crowd.state <= CrowdState::SetUp) return kSndOutOfOrder;
        stopLoops();
        crowd.state = CrowdState::SetUp;
        return 0;
    });
}

int32_t SNDcrowdevent(int32_t number) {
    return whileSoundRuns([&] {
        number = checkSndRange(number, "SNDcrowdevent - CROWD EVENT %i OUT OF RANGE.\n", 0, kSndCrowdEvents - 1);
        if (crowd.state != CrowdState::Running) return kSndOutOfOrder;
        const CrowdEvent& event = crowd.data.events[number];
        if (!event.present) return kSndBadHandle;
        // An event whose peak is not above the present level leaves the level alone, but its patch
        // still plays.
        if (event.peak << 16 > crowd.level) {
            // At level 40, a step of 30 with a peak of 60 aims at 60, not 70.
            crowd.target = std::clamp(crowd.level + (event.step << 16), 0, event.peak << 16);
            crowd.event = number;
            crowd.rate = event.riseRate;
            crowd.phase = LevelPhase::Surging;
        }
        if (event.patch >= 0) iSNDplay({.patch = event.patch, .bank = crowd.bank, .volume = crowd.master.whole()});
        return 0;
    });
}

int32_t SNDcrowdcontrol(int32_t level) {
    return whileSoundRuns([&] {
        crowd.control =
            checkSndRange(level, "SNDcrowdcontrol - controllerlevel OF %i OUT OF RANGE.\n", 0, kHighestLevel);
        return 0;
    });
}

int32_t SNDcrowdvol(int32_t volume) {
    const AudioLock lock;
    crowd.volumeAfterPause = checkSndRange(volume, "SNDcrowdvol - VOL OF %i OUT OF RANGE.\n");
    if (!isPausing()) crowd.master.set(crowd.volumeAfterPause);
    return 0;
}

int32_t SNDcrowdpause(int32_t ticks) {
    return whileSoundRuns([&] {
        if (crowd.state != CrowdState::Running) return outOfOrder("SNDcrowdpause");
        // During a fade its target is the volume to come back to, not the passing value. This must
        // be read before start() sets the new fade.
        crowd.volumeAfterPause = (crowd.master.step != 0 ? crowd.master.target : crowd.master.value) >> 16;
        crowd.master.start(ticks, 0);
        crowd.state = CrowdState::FadingToPause;
        return 0;
    });
}

int32_t SNDcrowdresume(int32_t ticks) {
    return whileSoundRuns([&] {
        if (!isPausing()) return outOfOrder("SNDcrowdresume");
        crowd.master.target = crowd.volumeAfterPause << 16;
        // The step is sized for a rise from 0: to 100 in 50 ticks is 2 levels a tick. The present
        // value is kept, so resuming in the middle of a fade climbs from there.
        crowd.master.step = crowd.master.target / std::max(ticks, 1);
        // In an unfinished fade the loops still play; starting them again would lose their
        // handles.
        if (crowd.state == CrowdState::Paused) startLoops();
        crowd.state = CrowdState::Running;
        return 0;
    });
}
