/*
 * Turns lofted body parts into the game's model files and light maps, and packs each sort into an
 * archive of its own. For each detail level, buildModels takes one list of parts from partsAtLevel
 * and hands it to both modelFile and lightMapFile, so that the rows of light follow the model's
 * corners. A model begins with its bone nodes, and a mesh node follows for each part. Each vertex
 * is stored in its mesh and again under the bones that move it, measured from their rest pose. The
 * picture names and places chosen here must agree with what the figures' textures hold.
 */
#include "tools/mkdata/kinds/figures/body_models.h"

#include <algorithm>
#include <cmath>

#include "game/match/motion/motion_pose.h"
#include "game/present/pipeline/formats/model_file.h"
#include "game/present/players/kits/figure_art.h"
#include "lib/cmn/core/fixed_point.h"
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/kinds/figures/lofts.h"
#include "tools/mkdata/picture/shapes.h"

namespace mkdata::figures {
namespace {

// Bone translations are in pitch units and the lofted vertices in world units, so inBoneSpace
// scales the former before it subtracts.
constexpr float kWorldUnitsPerPitchUnit = 4;
constexpr size_t kMostPolygonsInPart = 500;
constexpr size_t kMostSkinnedPoints = 2700;
constexpr int kLightDirections = 4;

// The order matters: the code asks for `level <= Low` to choose the distant pictures, and loftBody
// is given the value as well.
enum Level { Lowest, Low, Medium, High };

// The referee's build is given by a bone's index, which fixes this order. The waist is driven by nothing.
constexpr int kWaist = -1;
// addBones makes one node for each entry, so a bone's index here is also its node number in the
// model.
constexpr std::array<int, 15> kModelBones = {BonePelvis,       kWaist,           BoneTorso,       BoneNeck,
                                             BoneHead,         BoneLeftUpperArm, BoneLeftForearm, BoneRightUpperArm,
                                             BoneRightForearm, BoneLeftThigh,    BoneLeftShin,    BoneLeftFoot,
                                             BoneRightThigh,   BoneRightShin,    BoneRightFoot};

// By Surface: the picture's name at high detail, without its first letter, and at low detail.
constexpr std::array<std::array<std::string_view, 2>, 13> kPictureNames = {{
    {"jfr", "ljer"},
    {"ulg", "lulg"},
    {"ulg", "lulg"},
    {"slv", "ljer"},
    {"arm", "lskn"},
    {"leg", "lskn"},
    {"llg", "lllg"},
    {"clt", "lclt"},
    {"hnd", "lskn"},
    {"glv", "lskn"},
    {"ifa", "hair"},
    {"hdw", "shdw"},
    {"jbx", "ljer"},
}};

// The detail's letter goes before the near name: a sleeve is "hslv" or "mslv", but from afar it is
// part of "ljer". The head at medium detail is an exception, as the rule would give "mifa".
std::string pictureName(Surface surface, Level level) {
    const auto& [near, far] = kPictureNames[static_cast<size_t>(surface)];
    if (level <= Low) return std::string(far);
    if (level == Medium && surface == Surface::Head) return "mdfa";
    return (level == High ? "h" : "m") + std::string(near);
}

// Where a corner lies in the picture that its surface has at that level, from the top left.
std::pair<double, double> placeInPicture(Surface surface, Level level, double u, double v) {
    // The game mirrors the larger shirts, so that these run from right to left as seen.
    if (level > Low) return {surface == Surface::ShirtBack ? 1 - u : u, v};
    // Leads to the middle of a texel, counted from 0 to size - 1, so that a surface's edge does
    // not blend with its neighbour in a shared picture.
    const auto texels = [](double first, double last, double share, int size) {
        return std::lerp(first, last, share) / (size - 1);
    };
    // The body ends on row 23 of 0 to 27, so v = 1 gives 23/27, or about 0.85. The sleeves' strip
    // starts at 24/27.
    const double bodyV = texels(0, kLowShirtBodyHeight - 1, v, kLowShirtHeight);
    // The back takes columns 0 to 23 and the front 47 down to 24. The front is reversed here
    // because the small shirt does not get the mirroring of the larger ones. paintLowShirt divides
    // the picture in the same way.
    switch (surface) {
        case Surface::ShirtBack: return {texels(0, kLowShirtWidth / 2 - 1, u, kLowShirtWidth), bodyV};
        case Surface::ShirtFront: return {texels(kLowShirtWidth - 1, kLowShirtWidth / 2, u, kLowShirtWidth), bodyV};
        case Surface::Sleeve: return {u, texels(kLowShirtBodyHeight, kLowShirtHeight - 1, v, kLowShirtHeight)};
        // The distant skin picture is skin above three quarters of its height and glove below.
        // Scaling by 0.6 keeps bare limbs well inside the skin, and a glove takes the bottom edge.
        case Surface::Arm:
        case Surface::Leg:
        case Surface::Hand: return {u, v * 0.6};
        case Surface::Glove: return {u, 1};
        default: return {u, v};
    }
}

// Poses the skeleton with its own offsets and rotations, brought to fixed point, and lets the
// motion library work out the matrices. The skin is thus bound to the same bones that will later
// move it.
BoneMatrices restMatrices() {
    MotionPose pose;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const auto& [x, y, z] = kSkeleton[bone].offset;
        const auto turn = [&](int axis) { return kSkeleton[bone].rotation[axis] * (kFixedOne / kClipQuaternionOne); };
        pose[bone] = {toFixed(Vec3{x, y, z}), {turn(0), turn(1), turn(2), turn(3)}};
    }
    BoneMatrices matrices;
    MO_posematrices(matrices, pose, {});
    return matrices;
}

// Undoes the bone's shift and then its turn. The rows of the rotation are the bone's axes, so a
// dot product with each gives the coordinate along it, and no inverse is needed. The result stays
// in world units.
Vec3f inBoneSpace(const Vec3f& point, const BoneMatrix& bone) {
    const auto vector = [](int32_t x, int32_t y, int32_t z) {
        return Vec3f{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} * (1.0f / kFixedOne);
    };
    const Vec3f offset =
        point - vector(bone.translation.x, bone.translation.y, bone.translation.z) * kWorldUnitsPerPitchUnit;
    const auto along = [&](int axis) {
        return vecdot(offset,
                      vector(bone.rotation[3 * axis], bone.rotation[3 * axis + 1], bone.rotation[3 * axis + 2]));
    };
    return {along(0), along(1), along(2)};
}

// The bone must be in kModelBones. For any other, the result would be 15, which is the node of the
// first mesh.
int32_t nodeOfBone(int bone) {
    return static_cast<int32_t>(std::ranges::find(kModelBones, bone) - kModelBones.begin());
}

// Adds the name at the end if it is new, so that numbers given out earlier stay valid and
// triangles with the same picture share one entry.
int32_t textureNamed(ModelDescription& model, const std::string& name) {
    auto texture = std::ranges::find(model.textures, name, &ModelTexture::name);
    if (texture == model.textures.end()) texture = model.textures.insert(texture, {name});
    return static_cast<int32_t>(texture - model.textures.begin());
}

// Must run on a model without nodes, since nodeOfBone takes a bone's place in kModelBones for its
// node number. The waist has no entry in the skeleton and is hung from the pelvis, which is the
// root.
void addBones(ModelDescription& model) {
    for (const int bone : kModelBones) {
        const int parent = bone == kWaist ? BonePelvis : kSkeleton[bone].parent;
        model.nodes.push_back({.kind = ModelNodeKind::Bone,
                               .name = std::string(bone == kWaist ? "Waist" : kFigureBoneNames[bone]),
                               .parent = bone == BonePelvis ? kNoModelNode : nodeOfBone(parent)});
    }
}

void addPart(ModelDescription& model, const BodyPart& part, Level level, const BoneMatrices& rest) {
    // The number that the mesh will have once it is pushed at the end. No other node may be added
    // in between, or the bones' entries would point to the wrong one.
    const auto node = static_cast<int32_t>(model.nodes.size());
    ModelNode mesh = {.name = part.name};
    for (const BodyVertex& vertex : part.vertices) {
        for (const Bone bone : vertex.bones) {
            // A vertex is shared equally by its bones: with two, each gets an entry with half of
            // the full weight.
            model.nodes[nodeOfBone(bone)].entries.push_back(
                {inBoneSpace(vertex.position, rest[bone]), node, static_cast<int32_t>(mesh.vertices.size()),
                 kModelFullWeight / static_cast<int32_t>(vertex.bones.size())});
        }
        mesh.vertices.push_back(vertex.position);
    }
    for (const BodyTriangle& triangle : part.triangles) {
        ModelPolygon& polygon = mesh.polygons.emplace_back(textureNamed(model, pictureName(triangle.surface, level)));
        for (const BodyCorner& corner : triangle.corners) {
            const auto [u, v] = placeInPicture(triangle.surface, level, corner.u, corner.v);
            // The model counts v from the bottom and placeInPicture from the top, so the top edge,
            // v = 0, is stored as kModelUvOne.
            polygon.corners.push_back(
                {corner.vertex, static_cast<int32_t>(u * kModelUvOne), static_cast<int32_t>((1 - v) * kModelUvOne)});
        }
    }
    model.nodes.push_back(std::move(mesh));
}

Bytes modelFile(const std::vector<BodyPart>& parts, Level level, const Location& source) {
    const BoneMatrices rest = restMatrices();
    ModelDescription model;
    addBones(model);
    size_t points = 0;
    for (const BodyPart& part : parts) {
        // At the lowest level the whole body is one part, so there this limit holds for all its
        // triangles together.
        if (part.triangles.size() > kMostPolygonsInPart) {
            fail(source, "\"", part.name, "\" has ", part.triangles.size(), " triangles; the game takes ",
                 kMostPolygonsInPart);
        }
        // A vertex on one bone costs 1 point, but one on two bones costs 3: one for each bone and
        // one more.
        for (const BodyVertex& vertex : part.vertices) points += vertex.bones.size() + (vertex.bones.size() > 1);
        addPart(model, part, level, rest);
    }
    if (points > kMostSkinnedPoints)
        fail(source, "a model needs ", points, " points; the game has ", kMostSkinnedPoints);
    if (model.textures.size() > kMaxFigureTextures) {
        fail(source, "a model names ", model.textures.size(), " pictures; a figure has room for ", kMaxFigureTextures);
    }
    if (const std::optional<std::string> fault = modelFault(model)) fail(source, *fault);
    return writeModelFile(model);
}

// A row for each corner. The game weighs two columns by the cosine and the sine of the figure's turn within a quarter,
// and stops each channel at white. At 180 or below nothing would be stopped, but a figure would then show only 70% of
// his colours when he faces along a quarter's edge; at 200 he shows 78% to all of them, 96% on average.
Bytes lightMapFile(const std::vector<BodyPart>& parts) {
    constexpr double kLevelLight = 200;
    constexpr double kShadeBelow = 30;
    // Rows are added by part, triangle and corner, in the order in which addPart writes them.
    // Changing one loop without the other would light the wrong corners.
    std::vector<uint8_t> light;
    for (const BodyPart& part : parts) {
        for (const BodyTriangle& triangle : part.triangles) {
            for (const BodyCorner& corner : triangle.corners) {
                // A corner that faces straight down gets 170, a level one 200. Upwards the gain is
                // cut off at 0.1, so that nothing passes 203.
                light.push_back(static_cast<uint8_t>(
                    kLevelLight + kShadeBelow * std::min(part.vertices[corner.vertex].outward.y, 0.1f)));
            }
        }
    }
    // The column is ignored, so all four light directions get the same value.
    const auto grey = [&](int, int y) { return Colour{light[y], light[y], light[y], 255}; };
    const Image image = Image::painted(kLightDirections, static_cast<int>(light.size()), grey);
    return shapeFile(std::array{trueColourShape("lmap", image, ShapeType::Argb8888)});
}

std::vector<BodyPart> partsAtLevel(const std::vector<SourceLine>& source, Level level) {
    std::vector<BodyPart> parts;
    for (const BodyPart& part : loftBody(source, level)) {
        // The first part becomes the whole body, and the later ones are merged into it.
        if (level == Lowest && !parts.empty()) {
            mergeInto(parts.front(), part);
            continue;
        }
        // Only the hair meshes at high detail are repeated, with the same shape under each suffix.
        // Every other part is added once, with the first suffix.
        const bool hasVariants = level == High && std::ranges::count(kHairMeshNames, part.name) != 0;
        for (const std::string_view suffix :
             std::span(kHeadVariantSuffixes).first(hasVariants ? kHeadVariantSuffixes.size() : 1)) {
            parts.emplace_back(part).name += suffix;
        }
    }
    return parts;
}

}  // namespace

void buildModels(Build& build) {
    constexpr std::string_view kBody = "figures/body.txt";
    constexpr std::string_view kShadows = "figures/shadows.txt";
    // "hig" and "shi" are both made at the high level and so have the same contents.
    constexpr std::array<std::pair<std::string_view, Level>, 5> kMembers = {
        {{"slo", Lowest}, {"low", Low}, {"med", Medium}, {"hig", High}, {"shi", High}}};
    Archive models;
    Archive lightMaps;
    for (const auto& [name, level] : kMembers) {
        const std::vector<BodyPart> parts = partsAtLevel(build.sources.lines(kBody), level);
        models.add(std::string(name) + ".xxx", modelFile(parts, level, build.sources.locate(kBody)));
        lightMaps.add(std::string(name) + ".lm", lightMapFile(parts));
    }
    // The shadows' number, 0 or 1, takes the place of the level in loftBody. They use the distant
    // pictures' names and get no light map.
    for (int model = 0; const char* name : {"shmed.xxx", "shhig.xxx"}) {
        models.add(name,
                   modelFile(loftBody(build.sources.lines(kShadows), model++), Lowest, build.sources.locate(kShadows)));
    }
    build.output.write(kModelArchivePath, models.bytes());
    build.output.write("player/models/cmap.big", lightMaps.bytes());
}

}  // namespace mkdata::figures
