/*
 * Loads the figure at each level of detail, with light maps for every skin tone and with heads and
 * hands that can be exchanged. Loading binds textures and light to the whole model, then splits
 * off the variants and prepares a skin for each. Every level has a single object that all callers
 * change in place: pose, chosen variants, textures and skin tone stay as last set, so they have to
 * be set again when a different figure is to be drawn.
 */
#include "game/present/players/figure_models.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/data/player_info.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/texture_binding.h"
#include "game/shell/files/command_line.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// Which heads and hands a model has.
enum class VariantSet { None, Few, Most, All };

struct LevelSource {
    MatchRow model;
    MatchRow lightMap;
    VariantSet variants;
};

// From the coarsest to the finest, in the order of the detail levels; the code that loads a single
// model relies on the finest being last.
constexpr std::array<LevelSource, kFigureLevelCount> kLevels = {{
    {MatchRow::LowestModel, MatchRow::LowestLightMap, VariantSet::None},
    {MatchRow::LowModel, MatchRow::LowLightMap, VariantSet::Few},
    {MatchRow::MediumModel, MatchRow::MediumLightMap, VariantSet::Most},
    {MatchRow::HighModel, MatchRow::HighLightMap, VariantSet::All},
}};

// Right hand first, in the order of HandKind. The names are looked up exactly as they stand.
constexpr std::array<std::array<std::string_view, 2>, kHandKindCount> kHandNames = {{
    {"closed_right_hand", "closed_left_hand"},
    {"open_right_hand", "open_left_hand"},
    {"gk_closed_right_han", "gk_closed_left_hand"},
    {"gk_open_right_hand", "gk_open_left_hand"},
}};

// By the bone's index in the model.
constexpr std::array<std::array<float, 3>, 15> kRefereeBuild = {{
    {1, 1, 1},
    {1, 1.24f, 1.15f},
    {1, 1, 0.95f},
    {1, 1, 1.1f},
    {0.97f, 1, 1.02f},
    {1, 1, 1},
    {1, 0.9f, 1.1f},
    {1, 1, 1},
    {1, 0.9f, 1.1f},
    {1, 1, 1.1f},
    {1.1f, 1, 1.05f},
    {1.05f, 1, 1.1f},
    {1, 1, 1.1f},
    {1.1f, 1, 1.05f},
    {1.05f, 1, 1.1f},
}};

constexpr std::array<ColourAdjustment, kSkinToneCount> kSkinLight = {{
    {.hueShift = 10, .saturation = {175, -105, 210}, .value = {465, 80, 260}},
    {.hueShift = 16, .saturation = {225, -25, 285}, .value = {275, -25, 265}},
    {.hueShift = 17, .saturation = {255, 75, 75}, .value = {370, 30, 205}},
    {.hueShift = 7, .saturation = {240, 22, 255}, .value = {369, -20, 225}},
}};
constexpr ToneRange kSkinHues = {220, 50};
constexpr ToneRange kSkinSaturations = {40, 255};
constexpr int32_t kGammaInPoorLight = 205;
constexpr int32_t kGammaInGoodLight = 235;
constexpr int kLightDirections = 4;

constexpr float kHeadScale = 1.03f;
constexpr float kMostExtraHeadScale = 7;
constexpr uint32_t kWhiteTint = 0xFFFFFFFF;
// The torso, every head with every suffix, and two hands of each kind: the most skins one model
// can ask for.
constexpr size_t kMostVariantsInModel = 1 + kHairMeshNames.size() * kHeadVariantSuffixes.size() + 2 * kHandKindCount;

// The skins of all levels come from one block, handed out in order. Models keep pointers into it,
// so it must not move or be freed before them.
struct FigureModels {
    std::array<FigureModel, kFigureLevelCount> levels{};
    std::span<PCOBSkin> skins;
    size_t skinsUsed = 0;
};

FigureModels models;

void R3DPLYR_mapbones(FigureSkeleton& model) {
    for (int slot = 0; slot < kBoneCount; ++slot) {
        // A slot without a name is left as it is, and users of `bones` have to expect a null.
        if (!kFigureBoneNames[slot].empty()) model.bones[slot] = R3DOBJ_findbone(*model.object, kFigureBoneNames[slot]);
    }
}

bool isPoorlyLit(const StadiumChoice& stadium) {
    constexpr int32_t kFirstDullVariant = 2;
    constexpr int32_t kLastDullVariant = 3;
    return stadium.isFloodlit() || (stadium.variant >= kFirstDullVariant && stadium.variant <= kLastDullVariant);
}

void attachLightMaps(FigureModel& model, MatchRow row, MemType memory) {
    const ShapeRecord* shape = getshape(MDATA_getparts(row), 0);
    // The rows must be exactly four pixels wide, one for each light direction, or the vertex data
    // below would be cut up wrongly.
    if (!shape || shape->type() != ShapeType::Argb8888 || shape->width() != kLightDirections) {
        return MDATA_reportdamaged(row);
    }
    const size_t count = kLightDirections * shape->height();
    R3DOBJ_sethuerange(kSkinHues);
    R3DOBJ_setsatrange(kSkinSaturations);
    const int32_t gamma = isPoorlyLit(R3DSTAD_current()) ? kGammaInPoorLight : kGammaInGoodLight;
    // The gamma is set once and holds for all tones, while the adjustment within the hue and
    // saturation ranges is replaced for each tone.
    R3DPARM_setcolouradjust({.saturation = {}, .value = {.gamma = gamma}}, ColourScope::All);
    for (int tone = 0; tone < kSkinToneCount; ++tone) {
        R3DPARM_setcolouradjust(kSkinLight[tone], ColourScope::InRanges);
        // Each tone has its own copy of the map, owned by the model and purged in
        // freeFigureModels. A map 300 rows high takes 1200 pixels.
        const std::span<uint32_t> light = model.lightMaps[tone] = reservearray<uint32_t>("skin lmap", count, memory);
        R3DOBJ_adjustpixels({shape->pixels(), light.size_bytes()}, light);
        if (!R3DOBJ_setvertdata(*model.object, tone, light, kLightDirections)) MDATA_reportdamaged(row);
    }
    // Both adjustments go back to their defaults, so that they do not colour whatever pixels are
    // adjusted next.
    for (const ColourScope scope : {ColourScope::InRanges, ColourScope::All}) R3DPARM_setcolouradjust({}, scope);
}

// The first entry of the part among those from `first` on, and how many it has there.
std::pair<int32_t, int32_t> runOfPart(const PCOBBone& bone, int32_t first, int32_t count, int32_t node) {
    // A binary search, so the entries must be sorted by mesh node within the full and the shared
    // run. The index returned counts from the bone's first entry: a match 4 places into a run that
    // starts at 100 comes back as 104.
    const auto run = std::ranges::equal_range(bone.entries.subspan(first, count), node, {}, &BoneEntry::meshNode);
    return {static_cast<int32_t>(run.begin() - bone.entries.begin()), static_cast<int32_t>(run.size())};
}

// Gathers, bone by bone, the entries that move this part, the shared ones lying after the full
// ones. Gives null when no bone touches the part or the block of skins is used up.
const PCOBSkin* R3DPLYR_buildnodegroup(const PCOB& object, const PCOBPart& part) {
    PCOBSkin skin = {.node = part.node, .name = part.name};
    for (const PCOBBone& bone : object.bones()) {
        const auto [firstFull, fullCount] = runOfPart(bone, 0, bone.fullCount, part.node);
        const auto [firstShared, sharedCount] = runOfPart(bone, bone.fullCount, bone.sharedCount, part.node);
        if (fullCount + sharedCount == 0) continue;
        skin.steps[skin.stepCount++] = {&bone, bone.index, firstFull, fullCount, firstShared, sharedCount};
    }
    if (skin.stepCount == 0 || models.skinsUsed == models.skins.size()) return nullptr;
    return &(models.skins[models.skinsUsed++] = skin);
}

// Maps each wanted head to one the model has. Under Few every hair becomes Short, under Most only
// Shaved does, and only All tells the suffixes apart.
std::string headName(VariantSet set, HairMesh hair, size_t variant) {
    if (set == VariantSet::Few || (set == VariantSet::Most && hair == HairMesh::Shaved)) hair = HairMesh::Short;
    std::string name(kHairMeshNames[static_cast<size_t>(hair)]);
    return set == VariantSet::All ? name.append(kHeadVariantSuffixes[variant]) : name;
}

std::string_view handName(VariantSet set, HandKind kind, size_t hand) {
    if (set == VariantSet::Few && kind == HandKind::Open) kind = HandKind::Closed;
    if (set == VariantSet::Few && kind == HandKind::KeeperOpen) kind = HandKind::KeeperClosed;
    return kHandNames[static_cast<size_t>(kind)][hand];
}

void R3DPLYR_bindvariants(FigureModel& model, VariantSet set) {
    PCOB& object = *model.object;
    // With no variants the torso stays unset, which later tells R3DPLYR_selectvariants to leave
    // the model whole.
    PCOBPart* torso = set == VariantSet::None ? nullptr : R3DOBJ_findpart(object, "torso");
    if (!torso) return;
    model.torso = {torso, R3DPLYR_buildnodegroup(object, *torso)};

    // Several combinations can share a name, but a part can be detached only once. The map keeps
    // the first result, even an empty one, and hands it to the rest.
    std::map<std::string, FigureVariant, std::less<>> detached;
    const auto variantNamed = [&](std::string_view name) {
        const auto [entry, isNew] = detached.try_emplace(std::string(name));
        PCOBPart* part = isNew ? R3DOBJ_detachpart(object, name) : nullptr;
        if (part) entry->second = {part, R3DPLYR_buildnodegroup(object, *part)};
        return entry->second;
    };
    for (size_t hair = 0; hair < model.heads.size(); ++hair) {
        for (size_t variant = 0; variant < kHeadVariantSuffixes.size(); ++variant) {
            model.heads[hair][variant] = variantNamed(headName(set, static_cast<HairMesh>(hair), variant));
        }
    }
    for (size_t kind = 0; kind < model.hands.size(); ++kind) {
        for (size_t hand = 0; hand < model.hands[kind].size(); ++hand) {
            model.hands[kind][hand] = variantNamed(handName(set, static_cast<HandKind>(kind), hand));
        }
    }
    // Any other part would be drawn from points that nothing moves.
    object.firstPart = torso;
    torso->next = nullptr;
    model.activeSkins = {model.torso.skin};
    // Set only here. R3DPLYR_selectvariants later rewrites `activeSkins` alone and counts on the
    // object seeing the change.
    object.skins = model.activeSkins;
}

void loadLevel(FigureModel& model, const LevelSource& source, FigureUse use, TextureSlotList textures, MemType memory) {
    // Fills only the skeleton part of the model; light maps and variants follow.
    static_cast<FigureSkeleton&>(model) = loadFigureSkeleton(source.model, CullMode::CounterClockwise, memory);
    PCOB& object = *model.object;
    if (object.textures.size() > kMaxFigureTextures) MDATA_reportdamaged(source.model);
    if (figuresAreLit()) attachLightMaps(model, source.lightMap, memory);
    R3DTEX_bindobject(object, textures);
    if (use == FigureUse::Match) R3DOBJ_setcolour(object, kWhiteTint, true);
    if (figuresAreLit()) R3DOBJ_blendlight(object, 0, UINT8_MAX, 1, 0);
    // Comes last because it takes parts out of the object's list, and the steps above are meant
    // for the whole model.
    R3DPLYR_bindvariants(model, source.variants);
}

void R3DPLYR_scalemodels(FigureUse use) {
    float extra = 0;
    if (use == FigureUse::Match) CMD_getfloat(CmdOptionId::PlayerScale, extra);
    for (FigureModel& model : models.levels) {
        // Levels that were not loaded have no head bone and are passed over. The option adds at
        // most 7, so a head grows to 8.03 times its size at most.
        if (PCOBBone* head = model.bones[BoneHead])
            R3DOBJ_scalebone(*head, kHeadScale + std::min(extra, kMostExtraHeadScale));
    }
}

}  // namespace

FigureSkeleton loadFigureSkeleton(MatchRow row, CullMode cull, MemType memory) {
    FigureSkeleton model = {.object = R3DOBJ_load(row, cull, memory)};
    if (model.object->boneCount == 0) MDATA_reportdamaged(row);
    for (PCOBBone& bone : model.object->bones()) {
        // Starts every bone unturned and at the origin, so bones that a pose does not reach stay
        // neutral.
        bone.pose = kIdentityQuaternion;
        bone.pivot = {};
    }
    R3DPLYR_mapbones(model);
    return model;
}

void applyFigurePose(FigureSkeleton& model, const MotionPose& pose) {
    const auto inWorldUnits = [](int32_t fixed) {
        return static_cast<float>(fixed) / kFixedOne * kWorldUnitsPerPitchUnit;
    };
    for (int slot = 0; slot < kBoneCount; ++slot) {
        PCOBBone* bone = model.bones[slot];
        // Coarser models may lack some bones; their part of the pose is simply dropped.
        if (!bone) continue;
        const auto& [position, rotation] = pose[slot];
        bone->pose = {rotation.x, rotation.y, rotation.z, rotation.w};
        bone->pivot = {inWorldUnits(position.x), inWorldUnits(position.y), inWorldUnits(position.z)};
    }
}

void R3DPLYR_loadmodels(FigureUse use, TextureSlotList textures, MemType memory) {
    // Outside the match only the finest model is loaded, and it then sits at level 0, not at its
    // usual place.
    const std::span<const LevelSource> sources = std::span(kLevels).last(use == FigureUse::Match ? kLevels.size() : 1);
    // Overwrites the old models without freeing them, so freeFigureModels has to come first when
    // some are loaded.
    models = {.skins = reservearray<PCOBSkin>("geonodeinfo", sources.size() * kMostVariantsInModel, memory)};
    for (size_t level = 0; level < sources.size(); ++level) {
        loadLevel(models.levels[level], sources[level], use, textures, memory);
    }
    R3DPLYR_scalemodels(use);
}

void freeFigureModels() {
    for (const FigureModel& model : models.levels) {
        R3DOBJ_free(model.object);
        for (const std::span<uint32_t> light : model.lightMaps) purgememadr(light.data());
    }
    purgememadr(models.skins.data());
    models = {};
}

FigureModel& figureModel(int level) {
    return models.levels[level];
}

bool figuresAreLit() {
    return R3DPIPE_is3d() && scenesettings.playerLighting != 0;
}

// Rebuilds the object's list as torso, head, right hand, left hand, and the active skins in the
// same order. Call it before drawing a figure whose hair or hands differ from the last one's.
void R3DPLYR_selectvariants(int level, HairMesh hair, int headVariant, HandKind hands) {
    FigureModel& model = models.levels[level];
    PCOBPart* last = model.torso.part;
    if (!last) return;
    const FigureVariant& head = model.heads[static_cast<size_t>(hair)][headVariant];
    const auto& [right, left] = model.hands[static_cast<size_t>(hands)];
    model.activeSkins = {model.torso.skin, head.skin, right.skin, left.skin};
    for (PCOBPart* part : {head.part, right.part, left.part}) {
        // Links the part behind the last one and moves on to it; a missing part leaves no gap in
        // the list.
        if (part) last = last->next = part;
    }
    // The last part may still point to a neighbour from an earlier choice, which would be drawn as
    // well.
    last->next = nullptr;
}

float R3DPLYR_facing(int level) {
    const float turns = R3DMATH_quatangle(models.levels[level].object->firstBone->pose);
    // Keeps the fraction of a turn, from 0 up to 1: -0.25 becomes 0.75.
    return turns - std::floor(turns);
}

void R3DPLYR_refscale(FigureBones& bones) {
    for (size_t bone = 0; bone < kRefereeBuild.size(); ++bone) {
        Mat3f& rotation = bones[bone].m;
        // Three cells in a row share a factor. For bone 1, cells 3 to 5 grow by 1.24 and cells 6
        // to 8 by 1.15, while the first three stay.
        for (size_t cell = 0; cell < rotation.size(); ++cell) rotation[cell] *= kRefereeBuild[bone][cell / 3];
    }
}

FigureMaterials findFigureMaterials(int level, TextureSlotList textures) {
    PCOB& object = *models.levels[level].object;
    // Binds the shared object to these textures and reads the result back, so the object is left
    // bound to them. The copy lets R3DPLYR_restorematerials switch figures without searching
    // again.
    R3DTEX_rebindclone(object, textures);
    FigureMaterials materials{};
    for (size_t index = 0; index < std::min(object.textures.size(), materials.size()); ++index) {
        materials[index] = {object.textures[index].shape, object.textures[index].texture};
    }
    return materials;
}

void R3DPLYR_restorematerials(int level, const FigureMaterials& materials, int32_t skinTone, const void* colourTable) {
    PCOB& object = *models.levels[level].object;
    // The tone is the same index under which attachLightMaps stored its light.
    if (R3DPIPE_is3d()) R3DOBJ_selectvertdata(object, skinTone);
    // Without palette textures the colour table is ignored and any earlier palette is cleared.
    const void* palette = R3DPIPE_usepaltex() ? colourTable : nullptr;
    for (size_t index = 0; index < std::min(object.textures.size(), materials.size()); ++index) {
        TextureRef& reference = object.textures[index];
        reference.shape = materials[index].shape;
        reference.texture = materials[index].texture;
        reference.palette = palette;
    }
}
