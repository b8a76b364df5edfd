/*
 * Loads the audio tuning from a fixed-size binary file and decides which sound hooks stay active
 * in each kind of match. readAudioTuning walks the file block by block through the read overloads,
 * which clamp the numbers wider than a byte as they arrive. TickRange and RepeatGuard supply the
 * timing: a random delay within a range, and a minimum gap between repeats.
 */
#include "game/audio/commentary/tuning.h"

#include "game/audio/commentary/hooks.h"
#include "game/match/engine/engine_state.h"
#include "lib/cmn/core/random.h"

namespace {

constexpr int32_t kLargestMark = 1 << 16;

// Every 16-bit value is a percent or a pan spread, which the sound hooks take within 0..100.
// clang-format off
void read(ByteReader& in, uint8_t& value) { value = in.u8(); }
void read(ByteReader& in, int16_t& value) { value = std::clamp<int16_t>(in.i16(), 0, 100); }
void read(ByteReader& in, int32_t& value) { value = std::clamp(in.i32(), 0, kLargestMark); }
// clang-format on

void read(ByteReader& in, TickRange& range) {
    read(in, range.least);
    read(in, range.most);
}

// The overloads for plain numbers must stay above this template, which finds functions for
// built-in types only if they are declared before it.
template <typename Item, size_t Count>
void read(ByteReader& in, std::array<Item, Count>& items) {
    for (Item& item : items) read(in, item);
}

// The comma fold reads from left to right, so the order of the arguments is the order in the file.
template <typename... Fields>
void readThenSkip(ByteReader& in, size_t padding, Fields&... fields) {
    (read(in, fields), ...);
    in.skip(padding);
}

}  // namespace

// Both ends are included: 10 to 12 gives rnd() % 3, hence 10, 11 or 12. A reversed range yields
// its least value.
int32_t TickRange::draw() const {
    return most >= least ? least + static_cast<int32_t>(rnd() % (most - least + 1)) : least;
}

// A refusal does not restart the wait. Class 3 played at tick 100 is refused at 129 and allowed at
// 130. The first request passes, and classes above 11 share the last interval.
bool RepeatGuard::allows(uint8_t repeatClass) {
    constexpr std::array<uint32_t, 12> kIntervals = {0, 15, 20, 30, 40, 45, 60, 90, 120, 150, 180, 240};
    if (playedAt_ && matchclock.ticks - *playedAt_ < kIntervals[std::min<size_t>(repeatClass, kIntervals.size() - 1)])
        return false;
    playedAt_ = matchclock.ticks;
    return true;
}

std::optional<AudioTuning> readAudioTuning(ByteSpan file) {
    if (file.size() != kAudioTuningBytes) return std::nullopt;
    ByteReader in(file);
    AudioTuning to;
    readThenSkip(in, 2, to.preMatchChantGap, to.chantGap, to.chantFadeIn, to.chantHold, to.chantFadeOut,
                 to.goalChantGap, to.endChantGap, to.preMatchChantHold, to.endChantHold, to.chantLevel);
    readThenSkip(in, 2, to.songGap, to.firstEndSong, to.endSongGap, to.preMatchSongLead, to.songLevel);
    readThenSkip(in, 2, to.shoutGaps, to.shoutLevelsAtCentre, to.shoutLevelsFarOut, to.shoutScale);
    readThenSkip(in, 2, to.shoutPanSpread);
    readThenSkip(in, 2, to.crowdStartLevel, to.levelAtCentre, to.levelAtGoal, to.levelAtHalfWayFlag, to.levelAtCorner);
    readThenSkip(in, 2, to.reactionLevels, to.reactionMaster, to.reactionRepeats);
    readThenSkip(in, 1, to.effectRepeats);
    readThenSkip(in, 0, to.passPowers, to.kickPowers, to.bounceHeights, to.kickHeights, to.farthestLevel,
                 to.nearestLevel, to.tackleGruntChance, to.kickGruntChance, to.goalKickGruntChance, to.effectLevels,
                 to.effectsMaster);
    return to;
}

void installAudioHooks(const AudioHooks& hooks) {
    audiohooks = hooks;
    if (!inTraining() && matchsettings.gametype != GameType::ShootOut) return;
    // Training and shoot-outs keep only the variant count of the speech hooks; the rest fall back
    // to their defaults.
    audiohooks.speech = {.variantCount = hooks.speech.variantCount};
    audiohooks.chants = {};
    audiohooks.crowd.song = AudioHooks::Crowd().song;
    // Training goes further than a shoot-out: of the crowd hooks, only start remains.
    if (inTraining()) audiohooks.crowd = {.start = hooks.crowd.start};
}
