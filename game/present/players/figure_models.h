// The figures' skinned models. All figures share one model for each level of detail, whose pose, head, hands and
// pictures are set just before each is drawn. Lengths are world units. Main thread only.
#pragma once

#include "game/match/motion/motion_state.h"
#include "game/present/pipeline/object.h"
#include "game/present/players/kits/figure_art.h"
#include "game/present/textures/texture_manager.h"

using FigureBones = std::array<Matrix34, kModelMaxBones>;

// An object with the bones that a pose drives; null where it has none of that name.
struct FigureSkeleton {
    PCOB* object = nullptr;
    std::array<PCOBBone*, kBoneCount> bones{};
};

// Also puts the bones at rest. A model without bones ends the program.
FigureSkeleton loadFigureSkeleton(MatchRow row, CullMode cull, MemType memory);
void applyFigurePose(FigureSkeleton& model, const MotionPose& pose);

// Both are null for a part that the model lacks.
struct FigureVariant {
    PCOBPart* part = nullptr;
    const PCOBSkin* skin = nullptr;
};

struct FigureModel : FigureSkeleton {
    FigureVariant torso;
    std::array<std::array<FigureVariant, kHeadVariantSuffixes.size()>, kHairMeshNames.size()> heads{};
    std::array<std::array<FigureVariant, 2>, kHandKindCount> hands{};  // right, left
    std::array<const PCOBSkin*, 4> activeSkins{};
    std::array<std::span<uint32_t>, kVertexDataArrays> lightMaps{};  // by skin tone
};

enum class FigureUse { Match, Viewer };

// Binds the models to one figure's textures. The viewer gets only the finest model, as its level 0.
void R3DPLYR_loadmodels(FigureUse use, TextureSlotList textures, MemType memory);
void freeFigureModels();
FigureModel& figureModel(int level);
// Whether the models carry light for their vertices.
bool figuresAreLit();

// Does nothing for a model of one piece.
void R3DPLYR_selectvariants(int level, HairMesh hair, int headVariant, HandKind hands);
// Of the model as it was last posed, in turns from 0 up to 1.
float R3DPLYR_facing(int level);
// Gives the bone matrices the referee's stouter build.
void R3DPLYR_refscale(FigureBones& bones);

// What a model's texture references stand for in one figure.
struct FigureMaterial {
    ShapeRecord* shape = nullptr;
    DriverTexture* texture = nullptr;
};
using FigureMaterials = std::array<FigureMaterial, kMaxFigureTextures>;

FigureMaterials findFigureMaterials(int level, TextureSlotList textures);
void R3DPLYR_restorematerials(int level, const FigureMaterials& materials, int32_t skinTone, const void* colourTable);
