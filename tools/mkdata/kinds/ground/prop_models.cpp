// The goals, the corner flag and the aiming arrow. The game scales each to its size.
#include "game/present/ground/goal_shape.h"
#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

constexpr float kPostRadius = 0.045f;
constexpr float kStayRadius = 0.016f;
constexpr int kNetColumns = 6;

// Four faces around a line, each with its own quarter of the picture. `across` and `deep` lead to one edge.
void addBar(ModelBuilder& builder, const std::string& picture, const Vec3f& from, const Vec3f& to, const Vec3f& across,
            const Vec3f& deep, int lengths = 1) {
    // `across` and `deep` are half-widths, so 0.045 makes a bar 0.09 thick. Two neighbouring
    // entries bound one face, and the modulo below joins the last entry to the first.
    const Vec3f edges[] = {across * -1 - deep, across - deep, across + deep, deep - across};
    for (int face = 0; face < 4; ++face) {
        const Vec3f& left = edges[face];
        const Vec3f& right = edges[(face + 1) % 4];
        const Quad quad = {to + left, to + right, from + right, from + left};
        for (int length = 0; length < lengths; ++length)
            builder.addQuad(picture, pieceOf(quad, gridCell(0, 1, length, lengths)), gridCell(face, 4, 0, 1));
    }
}

// Nothing may stand above the bar or below the grass, as the model's height sets its scale.
void addFrame(ModelBuilder& builder) {
    // The upper side of the bar then lies exactly at the model's height, and `outerX` takes its
    // ends to the outer sides of the posts, so that it covers their tops.
    const float barMiddle = kGoalModelHeight - kPostRadius;
    const float outerX = kGoalModelHalfWidth + kPostRadius;
    // In each call the cross product of `across` and `deep` points against the run from `from` to
    // `to`, which is why y is negative here. Flipping one sign, or swapping the ends, would
    // reverse the winding of the faces.
    addBar(builder, "post", {-outerX, barMiddle, 0}, {outerX, barMiddle, 0}, {.y = -kPostRadius}, {.z = kPostRadius},
           3);
    for (const float x : {-kGoalModelHalfWidth, kGoalModelHalfWidth}) {
        addBar(builder, "post", {x, 0, 0}, {x, barMiddle - kPostRadius, 0}, {.x = kPostRadius}, {.z = kPostRadius});
        const Vec3f shoulder = {x, kGoalModelHeight - kStayRadius, kGoalModelRoofDepth};
        addBar(builder, "post", {x, shoulder.y, 0}, shoulder, {.x = kStayRadius}, {.y = -kStayRadius});
        addBar(builder, "post", {x, 0, kGoalModelDepth}, shoulder, {.x = kStayRadius}, {.z = kStayRadius});
    }
}

ModelDescription makeGoal(GoalPart part) {
    ModelBuilder builder;
    builder.beginPart("goal");
    addFrame(builder);
    // The roof takes its corners from the three panels, so it meets them without a gap, and it
    // stays in each variant. `ball` is the netting's picture; the ball's own frames are called
    // `bl00` and so on.
    builder.addTiled("ball", {kLeftNetPanel[0], kRightNetPanel[1], kBackNetPanel[1], kBackNetPanel[0]}, kNetColumns, 1);
    if (part != GoalPart::WithoutBack) builder.addTiled("ball", kBackNetPanel, kNetColumns, 2);
    if (part != GoalPart::WithoutLeft) builder.addTiled("ball", kLeftNetPanel, 2, 2);
    if (part != GoalPart::WithoutRight) builder.addTiled("ball", kRightNetPanel, 2, 2);
    return builder.model();
}

ModelDescription makeCornerFlag() {
    constexpr float kPoleRadius = 0.017f;
    constexpr float kClothHeight = 0.24f;
    // The cloth's lower edge. 0.76 plus the cloth's 0.24 is 1, so it starts level with the top of
    // the pole and sags to 0.93 at the free end.
    constexpr Vec3f kHem[] = {{0, 0.76f, 0}, {0.07f, 0.74f, 0.15f}, {0.23f, 0.69f, 0.22f}};
    ModelBuilder builder;
    builder.beginPart("flag");
    addBar(builder, "pole", {}, {.y = 1}, {.x = kPoleRadius}, {.z = kPoleRadius});
    for (int fold = 0; fold < 2; ++fold)
        builder.addQuad("clth", upright(kHem[fold], kHem[fold + 1], kClothHeight), gridCell(fold, 2, 0, 1));
    return builder.model();
}

// A strip with a cross-section on each link of a chain of bones, and a head on the last.
ModelDescription makeArrow(DrawKind kind) {
    constexpr int kLinks = 5;
    constexpr float kHalfWidth = 0.4f;
    constexpr Vec3f kHead[] = {{0, -1, 0}, {0, 1, 0}, {2.6f, 0, 0}};
    ModelDescription model{.textures = {{"arro", kind}}, .nodes = {{.name = "arrow"}, {ModelNodeKind::Bone, "root"}}};
    // Adds the vertex to the mesh in the first node and ties it to the newest bone, so a link must
    // be pushed before its corners. The nodes are looked up anew each time, because pushing a link
    // may move them in memory.
    const auto corner = [&](const Vec3f& position, int32_t u, int32_t v) {
        const auto vertex = static_cast<int32_t>(model.nodes.front().vertices.size());
        model.nodes.front().vertices.push_back(position);
        model.nodes.back().entries.push_back({position, 0, vertex});
        return ModelCorner{vertex, u, v};
    };

    std::vector<ModelPolygon> polygons;
    std::array<ModelCorner, 2> behind;
    for (int link = 0; link < kLinks; ++link) {
        // Nodes 0 and 1 are the mesh and the root. Link 0 lands at index 2 and names 1, link 1
        // lands at 3 and names 2, and so each hangs on the node before it.
        model.nodes.push_back({ModelNodeKind::Bone, concat("link", static_cast<char>('a' + link)), link + 1});
        // Multiplying first keeps the integer division from giving 0. The strip ends at four
        // fifths of the picture, and the head takes the last fifth.
        const int32_t u = kModelUvOne * link / kLinks;
        const std::array section = {corner({0, -kHalfWidth, 0}, u, 0), corner({0, kHalfWidth, 0}, u, kModelUvOne)};
        if (link > 0) polygons.push_back({.corners = {behind[0], behind[1], section[1], section[0]}});
        behind = section;
    }
    polygons.push_back({.corners = {corner(kHead[0], behind[0].u, 0), corner(kHead[1], behind[0].u, kModelUvOne),
                                    corner(kHead[2], kModelUvOne, kModelUvOne / 2)}});
    model.nodes.front().polygons = std::move(polygons);
    return model;
}

}  // namespace

std::vector<PropModel> makePropModels() {
    return {{"net.pc", makeGoal(GoalPart::Whole)},
            {"net_b.pc", makeGoal(GoalPart::WithoutBack)},
            {"net_l.pc", makeGoal(GoalPart::WithoutLeft)},
            {"net_r.pc", makeGoal(GoalPart::WithoutRight)},
            {"cflag.pc", makeCornerFlag()},
            {"3darrow.pc", makeArrow(DrawKind::Textured)},
            {"arroshad.pc", makeArrow(DrawKind::Flat)}};
}

ModelDescription makeGoalShadowModel() {
    ModelBuilder builder;
    builder.beginPart("shadow");
    builder.addQuad("nsha", upright({-kGoalModelHalfWidth, 0, 0}, {kGoalModelHalfWidth, 0, 0}, kGoalModelHeight));
    return builder.model();
}

}  // namespace mkdata
