// A player unpacked from the database: name, looks, positions and skills. The screens and the match work on copies
// of it. Values are in pounds and skills run from 0 to 15.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/data/ids.h"
#include "lib/cmn/core/fixed_text.h"

// In stored order: the first is byte 21 of the record and the last byte 37.
enum class PlayerSkill : uint8_t {
    Acceleration,
    Agility,
    ShotBias,  // how readily he shoots
    Awareness,
    BallControl,
    Creativity,
    Stamina,
    Heading,
    Passing,
    Reactions,
    ShotPower,
    ShotAccuracy,
    Speed,
    Tackling,
    Aggression,  // a temperament: it costs no points in the editor and is no part of the rating
    PassBias,    // this and the next cannot be edited
    Composure,
};
constexpr int kPlayerSkillCount = 17;
constexpr uint8_t kMaxPlayerSkill = 15;

struct PlayerSkills {
    std::array<uint8_t, kPlayerSkillCount> values{};

    constexpr uint8_t& operator[](PlayerSkill skill) { return values[static_cast<size_t>(skill)]; }
    constexpr uint8_t operator[](PlayerSkill skill) const { return values[static_cast<size_t>(skill)]; }

    constexpr int rating() const {
        int sum = 0;
        for (uint8_t value : values) sum += value;
        return sum - (*this)[PlayerSkill::Aggression];
    }

    bool operator==(const PlayerSkills&) const = default;
};

constexpr int kSkinToneCount = 4;
constexpr int kHairColourCount = 4;
constexpr int kHairStyleCount = 14;
constexpr int kFacialHairCount = 7;
constexpr uint8_t kNoFacialHair = 6;
constexpr int kFaceCount = 9;
constexpr uint8_t kMaxShirtNumber = 99;

struct PlayerAppearance {
    uint8_t skin = 0;
    uint8_t hairColour = 0;
    uint8_t hairStyle = 0;
    uint8_t facialHair = 0;
    uint8_t face = 0;

    bool operator==(const PlayerAppearance&) const = default;
};

// Positions are the formation places of team_sheet.h; place 0 is the goalkeeper's.
struct KddbPlayerInfo {
    PlayerId id = kNoPlayerId;
    PlayerId nameId = kNoPlayerId;  // the player whose spoken name fits; none once renamed
    uint16_t rating = 0;            // of the shipped skills; the editor's points allowance
    uint16_t value = 0;
    uint16_t country = 0;
    uint8_t build = 0;  // size class 0..3
    PlayerAppearance appearance;
    bool spareFlag = false;  // stored, but read by nothing
    uint8_t clubPosition = 0;
    uint8_t nationalPosition = 0;
    uint8_t shippedClubPosition = 0;
    uint8_t shippedNationalPosition = 0;
    PlayerSkills skills;
    uint8_t shirtNumber = 0;  // preferred; the number actually worn when read as a member of a squad
    uint8_t grade = 0;        // 0..127; the automatic line-up prefers the higher
    FixedText<18> name;
    char initial = 0;  // a space once renamed
    bool nationalRegular = false;
    bool clubRegular = false;

    bool operator==(const KddbPlayerInfo&) const = default;
};

// Replay files and network peers carry the record in this layout.
static_assert(sizeof(KddbPlayerInfo) == 62);
static_assert(offsetof(KddbPlayerInfo, rating) == 4 && offsetof(KddbPlayerInfo, build) == 10);
static_assert(offsetof(KddbPlayerInfo, appearance) == 11 && offsetof(KddbPlayerInfo, clubPosition) == 17);
static_assert(offsetof(KddbPlayerInfo, skills) == 21 && offsetof(KddbPlayerInfo, shirtNumber) == 38);
static_assert(offsetof(KddbPlayerInfo, name) == 40 && offsetof(KddbPlayerInfo, initial) == 58);
