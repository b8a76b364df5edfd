// What the figures' code and their art agree on: the colour ramps in which pictures are painted, and the names of the
// models' bones and parts. Shared with the data builder.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/match/motion/skeleton.h"

constexpr int kShadesPerRamp = 16;

// A figure's palette is these ramps in a row, each from dark to light. Unscoped, because they index it.
enum FigureRamp : uint8_t {
    RampSkin,
    RampHair,
    RampShirt1,
    RampShirt2,
    RampShirt3,
    RampShorts1,
    RampShorts2,
    RampSocks1,
    RampSocks2,
    RampLips,
    RampGloves,
    RampAccent,
    RampGrey,
    RampNumber,
    RampNumberOutline,
};
constexpr int kFigureRampCount = 15;

// The bank from which those ramps are filled. It begins with the kit colours.
constexpr int32_t kBankRampCount = 48;
constexpr int32_t kBankRampsPerShape = 16;
constexpr int32_t kBankWhite = 19;
constexpr int32_t kBankSilver = 20;
constexpr int32_t kBankBlack = 22;
constexpr int32_t kBankFirstSkin = 23;
constexpr int32_t kBankFirstHair = 27;
constexpr int32_t kBankGrey = 31;
constexpr int32_t kBankFirstLips = 32;
constexpr int32_t kBankGloves = 36;
constexpr int32_t kBankAccentOfLightKits = 37;
constexpr int32_t kBankAccentOfDarkKits = 38;

// The entries of "skins.fsh" that an 8-bit match keeps in its palette.
constexpr int kProtectedSkinColours = 48;

constexpr int kKeeperKitCount = 10;
constexpr int kRefereeKitCount = 2;
constexpr int kFigureLevelCount = 4;  // of detail, from the coarsest
constexpr int kMaxFigureTextures = 20;

// The model bone that each bone of a pose drives. Hands move with the forearms.
constexpr std::array<std::string_view, kBoneCount> kFigureBoneNames = {
    "TorsoChn_2", "UpperTorso", "Neck",     "Head",    "LUpperArm", "LLowArm",  "",        "RUpperArm",
    "RLowArm",    "",           "LThigh_1", "LLowLeg", "LFoot",     "RThigh_1", "RLowLeg", "RFoot"};

enum class HairMesh { Shaved, Long, Short, Dreadlocks };
constexpr std::array<std::string_view, 4> kHairMeshNames = {"shaved", "long", "hair", "dread"};
// The finest model has each head four times, and a clip's tag chooses.
constexpr std::array<std::string_view, 4> kHeadVariantSuffixes = {"", "b", "n", "w"};

constexpr HairMesh hairMeshOf(int32_t hairStyle) {
    using enum HairMesh;
    constexpr std::array kMeshes = {Short, Shaved, Shaved, Long, Shaved, Short, Shaved, Short, Shaved, Dreadlocks};
    return hairStyle < std::ssize(kMeshes) ? kMeshes[hairStyle] : Shaved;
}

enum class HandKind { Closed, Open, KeeperClosed, KeeperOpen };
constexpr int kHandKindCount = 4;
