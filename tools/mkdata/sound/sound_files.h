// Writes the sound engine's files: banks, streams, sequences and crowds.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "lib/cmn/snd/sound_format.h"
#include "lib/mix/sample_format.h"
#include "tools/mkdata/sound/encoders.h"

namespace mkdata {

struct EnvelopeSegment {
    int32_t ticks = 1;  // negative holds for ever
    int32_t level = 0;
};

struct Timbre {
    SampleFormat format;
    Samples samples;
    bool loops = false;  // as a whole
    std::map<SndTag, int32_t> tags;
    std::vector<EnvelopeSegment> envelope;

    int32_t frames() const { return static_cast<int32_t>(samples.size()) / format.channels; }
};

using Patch = std::vector<Timbre>;  // an empty one leaves a gap in its bank

Bytes writeSoundBank(const std::vector<Patch>& patches);
// Unless the tags say otherwise, its voice is never stolen.
Bytes writeSoundStream(Timbre sound);

class SequenceWriter {
public:
    // Events may be added in any order. Times are ticks.
    void add(int32_t time, MidiStatus status, int channel, int first, std::optional<int> second = {});
    void note(int32_t time, int32_t length, int channel, int key, int velocity);
    Bytes bytes() const;

private:
    std::multimap<int32_t, Bytes> events_;
};

struct CrowdDescription {
    struct Band {
        int16_t level = 0;
        int16_t levelSpread = 0;
        int32_t ticks = 1;
        int32_t ticksSpread = 0;
    };
    struct Event {
        int8_t patch = -1;
        int16_t step = 0;
        int16_t peak = 0;
        int32_t riseTicks = 1;  // for the whole step
        int32_t decayTicks = 1;
    };
    struct Loop {
        int8_t patch = 0;
        // Evenly spaced points of the curves over the levels.
        std::vector<int> volumes = {0, 127};
        std::vector<int> bends = {64, 64};
    };

    uint8_t startEvent = 0;
    uint8_t controlPercent = 0;
    Band low;
    Band high;
    std::vector<Loop> loops;
    std::map<size_t, Event> events;
};

Bytes writeCrowd(const CrowdDescription& crowd);

}  // namespace mkdata
