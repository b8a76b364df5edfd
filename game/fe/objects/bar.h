// A gauge for a value between 0 and a maximum. Scaled, it stretches one shape. Otherwise the shapes of its file are the
// steps: ten are shown as they are, and fewer only give the sizes to which the first is stretched.
#pragma once

#include "game/fe/objects/object_parts.h"

enum class BarGrowth : uint8_t { Rightwards = 0, Leftwards = 1, Upwards = 2, Downwards = 3 };

struct BarObject : FEObject {
    static constexpr std::string_view kBlockName = "pbar";

    BarObject() { drawMode = kFeDrawKeyed; }
    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    // On the screen.
    FeRect filledPart() const;

    ShapeSource source;
    FeId shapeId = kNoFeId;
    std::vector<FeShape> pictures;
    int32_t maximum = 100;
    int32_t value = 100;
    BarGrowth growth = BarGrowth::Rightwards;

private:
    bool scaled() const { return (drawMode & kFeDrawScaled) != 0; }
    FeShape currentStep() const;
    void draw(const FeRect* area) const;
};
