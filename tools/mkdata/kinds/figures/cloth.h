// Shirts, shorts and socks from the layered patterns of assets/figures/kits.txt, shaded with folds; and the boots,
// gloves, bare skin and numbers that go with them. Each painter takes (u, v) over its picture, from the top left.
#pragma once

#include <vector>

#include "tools/mkdata/kinds/figures/ramps.h"

namespace mkdata::figures {

enum class LayerKind {
    // These also cover the sleeves.
    Stripes,
    Hoops,
    Checks,
    Diamonds,
    Slants,
    Band,
    Bar,
    Bars,
    Yoke,
    Chevron,
    Zigzag,
    Sash,
    Half,
    Quarters,
    Split,
    Collar,
    VNeck,
    // And these only them.
    Sleeves,
    Cuffs,
    ArmStripes,
};

struct Layer {
    LayerKind kind;
    int colour;  // from 0
    std::array<double, 2> sizes;
};

struct Pattern {
    Location where;
    std::vector<Layer> layers;
};

// Those of one kind, which must be numbered from 0 and use no more than so many colours.
std::vector<Pattern> readPatterns(Sources& sources, std::string_view kind, size_t count, int colours);
// The share of a shirt's front that has that colour.
double shareOfShirt(const Pattern& pattern, int colour);

enum class ShirtSide { Front, Back };

// As seen from outside.
Paint paintShirt(const Pattern& pattern, ShirtSide side, double u, double v);
// Round a limb from its inner side, by way of the front.
Paint paintSleeve(const Pattern& pattern, double u, double v);
Paint paintShorts(const Pattern& pattern, double u, double v);
Paint paintSock(const Pattern& pattern, double u, double v);
Paint paintArm(double u, double v);
Paint paintLeg(double u, double v);
Paint paintHand(double u, double v);
Paint paintGlove(double u, double v);
// From the side, with the toe on the right.
Paint paintBoot(double u, double v);

IndexedImage paintDigit(int digit, int width, int height, bool outlined);

}  // namespace mkdata::figures
