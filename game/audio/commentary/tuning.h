// The numbers that balance a match's sound. A file of exactly these fields, in this order, may replace them. Times are
// match ticks, levels and chances percentages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "lib/cmn/core/byte_reader.h"

constexpr size_t kEffectRowCount = 55;
constexpr size_t kCrowdReactionCount = 16;
constexpr size_t kAudioTuningBytes = 474;

struct TickRange {
    int32_t least = 0;
    int32_t most = 0;

    int32_t draw() const;
};

struct AudioTuning {
    TickRange preMatchChantGap{480, 1200};
    TickRange chantGap{600, 1500};  // set anew for each period
    TickRange chantFadeIn{240, 420};
    TickRange chantHold{480, 900};
    TickRange chantFadeOut{540, 840};
    TickRange goalChantGap{240, 504};
    TickRange endChantGap{120, 300};
    TickRange preMatchChantHold{540, 900};
    TickRange endChantHold{1080, 1500};
    int16_t chantLevel = 40;
    TickRange songGap{600, 900};
    TickRange firstEndSong{870, 978};
    TickRange endSongGap{240, 354};
    TickRange preMatchSongLead{174, 258};
    int16_t songLevel = 48;
    std::array<TickRange, 8> shoutGaps{
        {{60, 240}, {60, 300}, {60, 300}, {180, 360}, {180, 360}, {120, 480}, {120, 480}, {180, 480}}};
    std::array<int16_t, 2> shoutLevelsAtCentre{30, 60};  // the least and the most
    std::array<int16_t, 2> shoutLevelsFarOut{60, 100};
    int16_t shoutScale = 40;
    int16_t shoutPanSpread = 75;
    int16_t crowdStartLevel = 55;
    uint8_t levelAtCentre = 25;
    uint8_t levelAtGoal = 100;
    uint8_t levelAtHalfWayFlag = 40;
    uint8_t levelAtCorner = 80;
    std::array<int16_t, kCrowdReactionCount> reactionLevels{45, 65, 100, 50, 65, 99,  99, 50,
                                                            50, 45, 90,  90, 65, 100, 99, 95};
    int16_t reactionMaster = 80;
    std::array<uint8_t, kCrowdReactionCount> reactionRepeats{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    std::array<uint8_t, kEffectRowCount> effectRepeats{3, 3, 3, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                                       3, 3, 3, 6, 3, 3, 3, 6, 6, 3, 3, 3, 3, 3, 3, 0, 0, 6, 3,
                                                       6, 6, 6, 6, 3, 6, 3, 6, 1, 1, 1, 1, 1, 1, 1, 3, 3};
    std::array<int32_t, 3> passPowers{720, 480, 0};  // each row of marks falls
    std::array<int32_t, 3> kickPowers{1680, 960, 0};
    std::array<int32_t, 3> bounceHeights{96, 48, 0};
    std::array<int32_t, 2> kickHeights{32, 0};
    int16_t farthestLevel = 25;
    int16_t nearestLevel = 100;
    int16_t tackleGruntChance = 90;
    int16_t kickGruntChance = 69;
    int16_t goalKickGruntChance = 80;
    std::array<int16_t, kEffectRowCount> effectLevels{70, 70, 82, 90,  84,  73, 76, 90, 90, 43, 43, 43, 43, 43,
                                                      43, 43, 43, 100, 100, 78, 84, 72, 80, 75, 90, 75, 90, 90,
                                                      70, 70, 52, 89,  90,  65, 65, 65, 70, 70, 70, 70, 70, 70,
                                                      90, 65, 75, 90,  80,  80, 80, 80, 80, 80, 80, 50, 50};
    int16_t effectsMaster = 98;
};

inline AudioTuning audiotuning;

// Nothing for a file of another size.
std::optional<AudioTuning> readAudioTuning(ByteSpan file);

// Remembers when a sound was last played, and refuses it again until its repeat class's interval has passed.
class RepeatGuard {
public:
    bool allows(uint8_t repeatClass);

private:
    std::optional<uint32_t> playedAt_;
};
