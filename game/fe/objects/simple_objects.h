// The three smallest object types: the on-screen pointer, a rectangle in one colour, and a line of text.
#pragma once

#include "game/fe/objects/object_parts.h"

struct PointerObject : FEObject {
    static constexpr std::string_view kBlockName = "mouse";

    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    ShapeSource source;
    NamedShape arrow;
    int32_t shapeNumber = -1;  // takes precedence over the id

private:
    void takeResources();
    void draw();

    std::optional<FePoint> lastDrawn_;
};

// Filled or outlined, by its type.
struct RectangleObject : FEObject {
    static constexpr std::string_view kBlockName = "rect";

    RectangleObject();
    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    uint32_t colour = 0;

private:
    void draw(const FeRect* area) const;
};

struct TextObject : FEObject {
    static constexpr std::string_view kBlockName = "ptext";

    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    FeCaption caption;
    FeTextStyle style{.align = FeAlign::Centre};
};

// The keys that the static text and the fading text share.
bool parseTextObjectKey(FEObject& object, FeTextStyle& style, const LayItem& item);
