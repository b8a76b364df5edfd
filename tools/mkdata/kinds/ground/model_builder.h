// Puts a rigid model together from textured faces, sharing the vertices that coincide. Seen from its front, a face's
// corners run clockwise.
#pragma once

#include <functional>
#include <string>

#include "game/present/pipeline/formats/model_file.h"
#include "tools/mkdata/picture/colour.h"

namespace mkdata {

// Top left, top right, bottom right, bottom left.
using Quad = std::array<Vec3f, 4>;

// Shares of a picture, from its bottom left.
struct PictureArea {
    float left = 0;
    float right = 1;
    float bottom = 0;
    float top = 1;
};

struct FaceCorner {
    Vec3f position;
    float u = 0;
    float v = 0;
};

inline Vec3f between(const Vec3f& from, const Vec3f& to, float share) {
    return from + (to - from) * share;
}

Quad upright(const Vec3f& bottomLeft, const Vec3f& bottomRight, float height);
// The piece that shows that area when the whole quad shows the whole picture.
Quad pieceOf(const Quad& quad, const PictureArea& area);
PictureArea gridCell(int column, int columns, int row, int rows);

class ModelBuilder {
public:
    // Gives the light that is baked into a corner.
    using Lighting = std::function<Colour(const Vec3f&)>;

    void beginPart(std::string name, Lighting lighting = {});
    // Corners that coincide are merged, so a quad may become a triangle.
    void addFace(const std::string& picture, std::span<const FaceCorner> corners);
    void addQuad(const std::string& picture, const Quad& quad, const PictureArea& area = {});
    // Each piece shows the whole picture.
    void addTiled(const std::string& picture, const Quad& quad, int columns, int rows);
    // One picture over several pieces, which keeps the software renderer from bending it.
    void addSliced(const std::string& picture, const Quad& quad, int columns, int rows);

    const ModelDescription& model() const { return model_; }
    // For the models whose first part the game turns half round as it loads them.
    ModelDescription withFirstPartTurned() const;

private:
    ModelDescription model_;
    Lighting lighting_;
};

// The four sides of a rectangle around the centre spot, clockwise from +z. Each is given as seen from inside: from its
// left end to its right.
std::array<std::pair<Vec3f, Vec3f>, 4> sidesOf(float halfWidth, float halfLength);
// Into how many pieces of about that width a side is cut.
int piecesBetween(const Vec3f& from, const Vec3f& to, float width);

}  // namespace mkdata
