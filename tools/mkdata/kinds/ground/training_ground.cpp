// The training ground: a fence, a hedge and two belts of trees around the pitch, and a pavilion beside it.
#include "tools/mkdata/core/random.h"
#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

struct Belt {
    std::vector<std::string> pictures;
    float halfWidth;
    float halfLength;
    float pieceWidth;
    float lowest;
    float highest;
};

const Belt kBelts[] = {
    {{"wood"}, 43.5f, 54, 11, 10, 10},
    {{"oak1", "oak2", "pine"}, 40.5f, 47, 7.5f, 7, 10.5f},
    {{"hedg"}, 30.5f, 39, 5, 1.8f, 1.8f},
    {{"fenc"}, 26.5f, 34.5f, 4, 1.4f, 1.4f},
};

void addBelt(ModelBuilder& builder, const Belt& belt) {
    Random random(belt.pictures.front());
    for (const auto& [left, right] : sidesOf(belt.halfWidth, belt.halfLength)) {
        // The game draws the farthest parts first, which blends each side's cut-outs over the belt behind.
        builder.beginPart(belt.pictures.front(),
                          [](const Vec3f& corner) { return shaded(kWhite, corner.y > 0 ? 1 : 0.8); });
        const int count = piecesBetween(left, right, belt.pieceWidth);
        for (int place = 0; place < count; ++place) {
            const auto height = static_cast<float>(random.uniform(belt.lowest, belt.highest));
            builder.addQuad(random.pick(belt.pictures),
                            pieceOf(upright(left, right, height), gridCell(place, count, 0, 1)));
        }
    }
}

}  // namespace

Scenery makeTrainingGround(Sources& sources) {
    ModelBuilder builder;
    for (const Belt& belt : kBelts) addBelt(builder, belt);
    builder.beginPart("pavilion");
    builder.addSliced("pavi", upright({-35.5f, 0, -8}, {-35.5f, 0, 8}, 5), 4, 1);
    Scenery scenery;
    scenery.day = builder.withFirstPartTurned();
    const Node words = sources.toml(kWordsSource);
    setStadiumShapes(scenery, readSheet(sources, "ground/training.svg", {}, &words["training"]));
    return scenery;
}

}  // namespace mkdata
