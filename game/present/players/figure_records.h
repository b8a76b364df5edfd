// What the files of this folder share about each figure of a match. Figures are numbered team by team in line-up order,
// and the referee comes last. Main thread only.
#pragma once

#include <ranges>

#include "game/data/player_info.h"
#include "game/present/players/figure_models.h"
#include "game/present/players/players.h"
#include "game/present/replay/frame.h"
#include "game/present/textures/texture_manager.h"

// Unscoped, because they index a figure's slots.
enum PersonalTexture { HighFaceTexture, HighBackTexture, MediumFaceTexture, MediumBackTexture, LowTexture };
using PersonalTextures = std::array<int32_t, 5>;
constexpr PersonalTextures kNoPersonalTextures = {kNoTextureSlot, kNoTextureSlot, kNoTextureSlot, kNoTextureSlot,
                                                  kNoTextureSlot};

constexpr int32_t kLocalMarkerKinds = 4;
constexpr int32_t kRemoteMarkerKind = 4;

struct FigureControl {
    bool human = false;
    bool remote = false;
    int32_t number = 0;  // of the controller, or of the other machine
    bool holdsBall = false;

    int32_t markerKind() const { return remote ? kRemoteMarkerKind : std::min(number, kLocalMarkerKinds - 1); }
    bool isFirstControllersWithoutBall() const { return human && !remote && number == 0 && !holdsBall; }
    bool operator==(const FigureControl&) const = default;
};

enum class ShadowKind { Blob, Stick, Coarse, Fine, FineWithArms };

struct Blinker {
    int32_t changedAt = 0;  // in timer ticks
    bool on = false;
};

struct PlayerRenderRecord {
    std::optional<PlayerId> id;
    int32_t shirtNumber = 0;
    PlayerAppearance looks;
    MatchPlayer* player = nullptr;  // none for the referee

    std::span<uint8_t> colourTable;  // software: a RemapTable into the game palette; 3D: an ArgbPalette
    PersonalTextures personalTextures = kNoPersonalTextures;
    std::array<FigureMaterials, kFigureLevelCount> materials{};

    // Of the current frame.
    FigureControl control;
    Vec3f position = {65536, 65536, 65536};  // in world units; out of sight until the first frame
    Vec3f cameraPosition;
    Vec2f screenPosition;
    bool visible = false;
    bool wasVisible = false;
    int level = 0;
    ShadowKind shadow = ShadowKind::Blob;
    FigureBones bones{};
    uint16_t poseTag = 0;
    float facing = 0;  // in turns, smoothed
    Blinker tacticMark;
};

struct PlayerTeamBlock {
    int32_t keeper = 0;   // the shown count when the side has none
    int32_t shown = 0;    // on the pitch now
    int32_t dressed = 0;  // for whom textures were made, and so the most that can be shown
};

struct FigureRecords {
    bool loaded = false;
    MatchKits kits;
    std::array<PlayerTeamBlock, kTeamCount> teams{};
    std::array<PlayerRenderRecord, kMotionFigureCount> records{};
    int32_t referencePlayer = 0;  // whose looks the referee borrows
    std::span<uint8_t> colourTables;
};

inline FigureRecords figures;

constexpr int figureOf(int side, int index) {
    return side == kRefereeSide ? kRefereeFigure : side * kPlayersPerTeam + index;
}

constexpr int sideOfFigure(int figure) {
    return figure == kRefereeFigure ? kRefereeSide : figure / kPlayersPerTeam;
}

using FigureCount = int32_t PlayerTeamBlock::*;

inline bool figureIsWithin(int figure, FigureCount count) {
    return figure == kRefereeFigure || figure % kPlayersPerTeam < figures.teams[sideOfFigure(figure)].*count;
}

inline bool figureKeepsGoal(int figure) {
    return figure != kRefereeFigure && figure % kPlayersPerTeam == figures.teams[sideOfFigure(figure)].keeper;
}

// The numbers of the figures that pass a test.
template <typename Test>
auto figuresWhere(Test test) {
    return std::views::iota(0, kMotionFigureCount) | std::views::filter(test);
}

inline auto shownFigures() {
    return figuresWhere([](int figure) { return figureIsWithin(figure, &PlayerTeamBlock::shown); });
}

inline auto dressedFigures() {
    return figuresWhere([](int figure) { return figureIsWithin(figure, &PlayerTeamBlock::dressed); });
}

inline const KitRecord& kitOfFigure(int figure) {
    return R3DPLYR_kitrecord(sideOfFigure(figure), !figureKeepsGoal(figure));
}

// Poses a model as the figure stands in the displayed frame, and gives the frame's tag. A coarse pose leaves out
// cross-fades and the turn of the head.
uint16_t R3DPLYR_posemodel(int figure, FigureSkeleton& model, bool coarse);
