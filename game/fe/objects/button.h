// A picture with four looks and a label. It may hold several such sets of pictures, its frames, and show one at a time.
// What a press does is wired in the layout.
#pragma once

#include "game/fe/objects/object_parts.h"

struct ButtonFrame {
    bool enabled = false;
    ShapeSource source;
    std::array<NamedShape, kFeLookCount> looks{{{"BTNN"_id}, {"BTNH"_id}, {"BTNP"_id}, {"BTND"_id}}};
};

struct ButtonObject : FEObject {
    static constexpr std::string_view kBlockName = "pbut";

    ButtonObject();
    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    // Of the current frame; empty when it has none for that look.
    FeShape shapeFor(FeLook look) const;

    FeLabel label;
    std::vector<ButtonFrame> frames;
    size_t currentFrame = 0;
    bool frozen = false;  // neither toggles nor steps through its frames

private:
    void takeResources();
    void draw(const FeRect* area) const;
    bool covers(const FePoint* point) const;
    void stepFrame(bool forwards);
};
